// Text pasted into a box as the user pastes it: put on the clipboard, then
// Ctrl+V in the box.
#pragma once

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QWidget>

inline void PasteInto(QWidget* box, const QString& text)
{
    QApplication::clipboard()->setText(text);
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(box, &paste);
}
