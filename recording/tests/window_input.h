// Keys and clicks as the window system delivers them: to a window, and
// there to the widget that has that window's focus, whether or not the
// window is the active one. On an X display without a window manager a
// closed message leaves no window active: the keys typed still reach the
// window under the pointer, and a click asks for the activation of its
// window as the button goes down, which comes once the press has been
// taken.
#pragma once

#include "until.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>

namespace WindowInput {

// A key pressed and released in the window of w.
inline void Key(const QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(w->window()->windowHandle(), key, modifiers);
    QApplication::processEvents();
}

// Characters typed one by one into the window of w.
inline void Type(const QWidget* w, const QString& text)
{
    for (QChar c : text) {
        QTest::keyClick(w->window()->windowHandle(), c.toLatin1());
        QApplication::processEvents();
    }
}

// Until the window system has said where the activation went after a
// window closed (a message): the application's focus is then in the active
// window, or nowhere. Before that Qt still takes the widget that had the
// focus to have it, and a click into that widget gives it no focus: its
// window's focus stays where it was, and the activation, when it comes,
// brings the focus back there.
inline bool Settled()
{
    return Until([] {
        const QWidget* focus = QApplication::focusWidget();
        return !focus || focus->isActiveWindow();
    });
}

// A click in the middle of w, as the X platform makes it: the press, the
// window made active (which a window left inactive by a closed message
// becomes only now), the release.
inline void Click(QWidget* w)
{
    QPointer<QWidget> target(w);
    QWindow* window = w->window()->windowHandle();
    const QPoint at = w->mapTo(w->window(), w->rect().center());
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
    window->requestActivate();
    Until([&] { return !target || target->isActiveWindow(); });
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
}

} // namespace WindowInput
