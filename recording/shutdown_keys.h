// The keys of the CFG file's settings section written when the program ends.
#pragma once

#include "ini_section.h"

namespace Ostrel {

// Database, PointTable, Instrument, COMport, Settings, SQID, Unitfields,
// DBPath and Limitchecking from the program's state. A key with an empty
// value is removed from the section by the writer.
KeyTable ShutdownKeys();

} // namespace Ostrel
