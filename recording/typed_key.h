// What a key types, as the boxes' key press handlers see it.
#pragma once

#include <QKeyEvent>
#include <QWidget>

namespace Ostrel {

// 13 for Enter, 27 for Esc, 8 for Backspace, the character of a printable
// key; 0 for a key that types nothing here (arrows, Tab, function keys and
// shortcuts with Ctrl or Alt, which the widget handles as it does).
inline int TypedChar(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    default: break;
    }
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return 0;
    const QString text = key.text();
    if (text.isEmpty() || text.at(0).unicode() < 0x20 || text.at(0).unicode() == 0x7f)
        return 0;
    return text.at(0).unicode();
}

// The widget of w's window that the keys typed in that window go to. The
// window decides, not the application's active window: keys also reach a
// window that the system has not made the active one (no window manager,
// focus that follows the mouse), and they go to its own focus widget.
inline QWidget* KeyWidget(const QWidget* w)
{
    return w ? w->window()->focusWidget() : nullptr;
}

// The key event reached w where it was typed. A key that widget does not use
// goes on to the widgets that hold it: a window that looks at the keys of all
// its widgets takes each key once, there.
inline bool TypedIn(const QWidget* w)
{
    return w && w == KeyWidget(w);
}

// Whether w has its window's focus, itself or through the widget it passes
// the focus to (the line of an editable list box, whose box takes it).
// QWidget::hasFocus asks the application's focus, which a window that is
// not the active one does not hold, though the keys typed there reach w.
inline bool HasWindowFocus(const QWidget* w)
{
    while (w && w->focusProxy())
        w = w->focusProxy();
    return TypedIn(w);
}

} // namespace Ostrel
