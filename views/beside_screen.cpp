/*
 * Sets up and serves windows that sit beside the recording screen. FrameIn returns a hidden frame
 * that ShowOnTop and CloseWindow then take; with a null frame they act on the window itself.
 * PassKeyToScreen forwards chosen keys, and RefreshOnce merges requests into one queued call.
 */
#include "beside_screen.h"

#include "frm_main.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace Ostrel {

QMdiSubWindow* FrameIn(QMdiArea* area, QWidget* window, Qt::WindowFlags flags)
{
    if (!area)
        return nullptr;
    auto* frame = new QMdiSubWindow;
    frame->setWidget(window);
    frame->setWindowFlags(flags);
    area->addSubWindow(frame);
    frame->hide();
    return frame;
}

void ShowOnTop(QWidget* window, QMdiSubWindow* frame)
{
    if (frame) {
        frame->show();
        frame->raise();
    }
    window->show();
}

void CloseWindow(QWidget* window, QMdiSubWindow* frame)
{
    if (frame)
        frame->close();
    else
        window->close();
}

bool PassKeyToScreen(frmMain& screen, int keyCode, Qt::KeyboardModifiers shift)
{
    // The keypad flag is dropped, so keypad Page Up or Home count as plain keys. Ctrl with Shift
    // is neither Ctrl alone nor Alt alone.
    const Qt::KeyboardModifiers held = shift & ~Qt::KeypadModifier;
    const bool ctrlOrAltAlone = held == Qt::ControlModifier || held == Qt::AltModifier;
    const bool recordKey =
        keyCode == Qt::Key_PageUp || keyCode == Qt::Key_PageDown || keyCode == Qt::Key_Home || keyCode == Qt::Key_End;
    if (recordKey && !ctrlOrAltAlone) {
        // Record keys reach the screen without their modifiers, so Shift+Home acts as Home.
        screen.Form_KeyDown(keyCode, Qt::NoModifier);
        screen.Picture1->setFocus();
        return true;
    }
    if (!ctrlOrAltAlone)
        return false;
    screen.Picture1->setFocus();
    screen.Form_KeyDown(keyCode, shift);
    return true;
}

void RefreshOnce::request()
{
    if (pending)
        return;
    pending = true;
    // While a call is queued, further requests return early. The flag clears before refresh runs,
    // so a change made during refresh queues another call.
    QMetaObject::invokeMethod(
        owner,
        [this] {
            pending = false;
            refresh();
        },
        Qt::QueuedConnection);
}

} // namespace Ostrel
