// Windows that the main window shows as its children (the field editor, the
// imports): shown in its window area, closed with their frame, and Esc for
// their Cancel or Close while they have the focus.
#pragma once

#include <QWidget>
#include <functional>

class QMdiArea;

// Shows the window in the area, with a title bar and no close box, deleted
// with its frame when it closes; without an area it shows on its own.
void ShowChildWindow(QMdiArea* area, QWidget* window);

// Closes the window, and its frame in the area.
void CloseChildWindow(QWidget* window);

// Esc runs command while the focus is in the window (on the recording
// screen Esc cancels a shot).
void EscapeRuns(QWidget* window, const std::function<void()>& command);
