/*
 * Shows windows inside the main window's MDI area or on their own, and reaches a shown window's
 * QMdiSubWindow frame through its parent widget to activate or close it.
 */
#include "child_window.h"

#include "exchange.h"

#include <QMdiArea>
#include <QPushButton>
#include <QMdiSubWindow>
#include <QShortcut>

void ShowChildWindow(QMdiArea* area, QWidget* window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (!area) {
        window->show();
        return;
    }
    QMdiSubWindow* frame = area->addSubWindow(window, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->show();
    // The window's texts were fitted as it showed: the frame takes its size,
    // in the middle of the area.
    frame->adjustSize();
    // When the frame is larger than the viewport the room is negative, and the max pins the frame
    // to the area's top-left corner.
    const QSize room = area->viewport()->size() - frame->size();
    frame->move(std::max(room.width() / 2, 0), std::max(room.height() / 2, 0));
    window->setFocus();
}

void BringForward(QWidget* window)
{
    // A window added to an area has its frame as parent; one shown on its own does not, and only
    // gets the focus.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        frame->mdiArea()->setActiveSubWindow(frame);
    window->setFocus();
}

void CloseChildWindow(QWidget* window)
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        frame->close();
    else
        window->close();
}

void EnabledWhileInstrumentIdle(QPushButton* button)
{
    button->setEnabled(!OstrelWindows::InstrumentBusy());
    // With the button as receiver, the connection ends when the button is deleted.
    QObject::connect(&OstrelWindows::exchangeSignals(), &OstrelWindows::ExchangeSignals::busyChanged, button,
                     [button](bool busy) { button->setEnabled(!busy); });
}

void EscapeRuns(QWidget* window, const std::function<void()>& command)
{
    auto* esc = new QShortcut(Qt::Key_Escape, window);
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(esc, &QShortcut::activated, window, command);
}
