// Settings that the database code keeps in the open CFG file.
#pragma once

#include "ini_section.h"

namespace Ostrel {

// Writes the keys into the "[OSTREL]" section of CFGFile (nothing without an
// open CFG file). A file that cannot be written is reported to the user and
// the caller goes on: the database change stands either way.
void WriteCfgKeys(const KeyTable& keys);

} // namespace Ostrel
