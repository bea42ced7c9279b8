// What the windows beside the recording screen (plot, data grid) share:
// their frame in the main window, the keys they pass on to the recording
// screen, and a refresh that waits until a change of the points table is
// done.
#pragma once

#include <QObject>
#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QWidget;
class frmMain;

namespace Ostrel {

// The window in a frame of its own in the main window's MDI area, hidden;
// no frame without an area (the window is then a window of its own). The
// frame outlives a closing: it is hidden, not deleted.
QMdiSubWindow* FrameIn(QMdiArea* area, QWidget* window, Qt::WindowFlags flags);
// Shows the window, in its frame, on top of the others.
void ShowOnTop(QWidget* window, QMdiSubWindow* frame);
// Closes the window as its close box does.
void CloseWindow(QWidget* window, QMdiSubWindow* frame);

// Page Up, Page Down, Home and End move the recording screen's record; a
// key held with Ctrl alone or Alt alone goes to the recording screen (Ctrl
// and a shot button's letter takes that button's shot). The focus goes to
// the screen's record bar. False for any other key.
bool PassKeyToScreen(frmMain& screen, int keyCode, Qt::KeyboardModifiers shift);

// A refresh run once the command that changed the table has ended, and once
// for the several notices a command may send.
class RefreshOnce {
public:
    RefreshOnce(QObject* owner, std::function<void()> refresh) : owner(owner), refresh(std::move(refresh)) {}
    void request();

private:
    QObject* owner;
    std::function<void()> refresh;
    bool pending = false;
};

} // namespace Ostrel
