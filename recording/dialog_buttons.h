// The row of buttons at the foot of a dialog, placed in twips; the first is
// the default button, pressed by Enter.
#pragma once

#include "placement.h"

#include <QDialog>
#include <QPushButton>
#include <QStringList>

inline QList<QPushButton*> DialogButtons(QDialog* dialog, const QStringList& captions, int top, int firstLeft,
                                         int step, int width = 1095)
{
    QList<QPushButton*> buttons;
    for (const QString& caption : captions) {
        auto* b = new QPushButton(caption, dialog);
        OstrelWindows::PlaceTwips(b, firstLeft + step * int(buttons.size()), top, width, 375);
        buttons << b;
    }
    buttons.first()->setDefault(true);
    return buttons;
}
