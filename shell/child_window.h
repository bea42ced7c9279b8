// Windows that the main window shows as its children (the field editor, the
// imports): shown in its window area, closed with their frame, Esc for their
// Cancel or Close while they have the focus, and their commands that change
// the project held back while the instrument is busy.
#pragma once

#include <QWidget>
#include <functional>

class QMdiArea;
class QPushButton;

// Shows the window in the middle of the area, with a title bar and no close
// box, deleted with its frame when it closes; without an area it shows on
// its own.
void ShowChildWindow(QMdiArea* area, QWidget* window);

// Makes the window the active one of its area again (the recording screen
// takes the focus when it shows a record).
void BringForward(QWidget* window);

// Closes the window, and its frame in the area.
void CloseChildWindow(QWidget* window);

// The button is enabled only while no exchange with the instrument runs (a
// shot waiting for its reply uses the project that the button changes).
void EnabledWhileInstrumentIdle(QPushButton* button);

// Esc runs command while the focus is in the window (on the recording
// screen Esc cancels a shot).
void EscapeRuns(QWidget* window, const std::function<void()>& command);
