// How each edition comes up: the current edition's main window shows itself
// and loads the recording screen; in the earlier edition the recording
// screen is the start-up window and the main window, its parent, has no
// start-up of its own.
#pragma once

class mdiMain;

namespace Ostrel {

void StartProgram(mdiMain& main);

} // namespace Ostrel
