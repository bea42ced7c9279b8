// Placing the instrument windows' controls by their places in twips.
#pragma once

#include "twips.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace OstrelWindows {

constexpr int Px(int twips) { return Ostrel::Pixels(twips); }

inline void PlaceTwips(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(Px(left), Px(top), Px(width), Px(height));
}

// A label and a command button at their places in twips.
QLabel* PlacedLabel(const QString& text, QWidget* parent, int left, int top, int width, int height = 285);
QPushButton* PlacedButton(const QString& caption, QWidget* parent, int left, int top, int width, int height = 375);
// A text that explains a window: wrapped, from the top left of its place.
QLabel* HelpText(const QString& text, QWidget* parent, int left, int top, int width, int height);

// A dialog window with a title bar and no close box.
constexpr Qt::WindowFlags NoControlBox = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

// Centres the dialog on a rectangle of the main window's size at the screen's
// origin (the main window is maximised: the middle of the screen).
void CenterOnMain(QWidget* dialog);

} // namespace OstrelWindows
