// Connecting the instrument when the program starts.
#pragma once

#include <functional>

namespace Ostrel {

// Initialises the instrument link when an instrument type, port and serial
// settings are stored: a Topcon asking the user first, a Wild or Sokkia at
// once, None and Simulate not at all. initializeUntilAnswered(askFirst) is the
// link's retrying initialisation.
void ConnectInstrumentAtStartup(const std::function<bool(bool askFirst)>& initializeUntilAnswered);

} // namespace Ostrel
