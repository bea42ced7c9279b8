// The box in focus. A box is entered when the focus comes to it and left
// when the focus goes elsewhere: entering starts its edit from what it
// shows, leaving asks about what was typed into it (or puts the old value
// back). The screen follows where its window's focus is, not the focus
// events: these come only while the window is the active one, and on a
// display without a window manager nothing makes the window active again
// after a message closes. Keys, Tab and clicks still reach such a window
// and move its focus, and the commands move it to the record bar before
// they act, so a box is left, and asked about, before anything else happens
// to the record.
#include "frm_main.h"

#include "reporting.h"
#include "typed_key.h"

#include <QMenuBar>
#include <QScopedValueRollback>
#include <QWindow>
#include <utility>

using namespace Ostrel;

// The window's focus moves without a focus event while the window is not
// the active one; its focus object changes either way.
void frmMain::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    followWindowFocus();
}

void frmMain::followWindowFocus()
{
    QWindow* window = this->window()->windowHandle();
    if (window == focusWindow)
        return;
    disconnect(focusWatch);
    focusWindow = window;
    if (window)
        focusWatch = connect(window, &QWindow::focusObjectChanged, this, [this] { focusMoved(); });
}

// The widget of this screen that has its window's focus; null when the
// focus is in another part of the window (another window inside the main
// window).
QWidget* frmMain::screenFocus() const
{
    QWidget* focus = KeyWidget(this);
    return focus && isAncestorOf(focus) ? focus : nullptr;
}

// The box left is left before the one the focus came to is entered; what
// either does to the focus is followed in turn. While a shot runs the boxes
// run none of their handlers (nothing done on the screen reaches the shot).
// The menu bar holds the focus only while a menu is chosen with the keys:
// the box stays entered.
void frmMain::focusMoved()
{
    if (followingFocus || unloaded || qobject_cast<QMenuBar*>(KeyWidget(this)))
        return;
    QScopedValueRollback following(followingFocus, true);
    for (QWidget* now = screenFocus(); now != enteredBox; now = screenFocus()) {
        if (QPointer<QWidget> left = std::exchange(enteredBox, nullptr)) {
            if (!shotRunning())
                ReportingFailures(CommandNotCompleted, [&] { boxLeft(left); });
        } else {
            enteredBox = now;
            if (!shotRunning())
                ReportingFailures(CommandNotCompleted, [&] { boxEntered(now); });
        }
    }
}
