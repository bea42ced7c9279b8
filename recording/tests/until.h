// Waiting on the program's events for a condition, such as a window made
// active by the window system.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <functional>

// Runs the events until the condition holds; false when it does not come
// within ten seconds.
inline bool Until(const std::function<bool()>& condition)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > 10'000)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}
