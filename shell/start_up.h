// How each edition comes up: the current edition's main window shows itself
// and loads the recording screen; in the earlier edition the recording
// screen is the start-up window and the main window, its parent, has no
// start-up of its own.
#pragma once

#include "state.h"

class mdiMain;

namespace Ostrel {

void StartProgram(mdiMain& main);

// Starts the program (StartProgram) once the event loop runs: reading the
// settings file, opening the last project and connecting the instrument
// are a command like every other, inside the application's wall, so that a
// failure that escapes them is told and the program stays up.
void QueueProgramStart(mdiMain& main);

// The whole program of an edition: the application, the dialogs for its
// messages, the main window started as the edition starts it, and the
// event loop until the program ends. Its exit code.
int RunProgram(int argc, char** argv, Edition edition);

} // namespace Ostrel
