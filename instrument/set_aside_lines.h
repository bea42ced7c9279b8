// Lines the instrument sent that no request of the program asked for (a
// late reply, a repeat, a line sent from the instrument's keyboard, noise):
// set aside so that no shot takes them, and kept for the user to look at
// (the main window's status bar shows the last ones). Nothing here asks the
// user anything.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace OstrelWindows {

// Why a line was set aside.
enum class SetAside {
    BeforeRequest,   // a measurement that came before the request went out
    AfterRequest,    // a measurement that came after the request and was not taken for the shot
    GivenUp,         // the reply to a measurement given up, come late
    TwoMeasurements, // one request, two measurements: the request is repeated
    Unreadable,      // no line of the instrument's forms
    Noise,           // bytes that can be no measurement (IsNoise)
};

// Keeps a note of the line (blank lines are not kept) and tells the windows.
void NoteSetAside(const QByteArray& line, SetAside why);
// The notes kept, oldest first (the last 50), each "hh:mm:ss  why: line".
QStringList SetAsideNotes();
void ClearSetAsideNotes();

} // namespace OstrelWindows
