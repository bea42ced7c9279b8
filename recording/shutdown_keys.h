// The keys of the CFG file's settings section written when the program ends.
#pragma once

#include "ini_section.h"

namespace Ostrel {

// Database, PointTable, Instrument, COMport, Settings, SQID, Unitfields,
// DBPath and Limitchecking from the program's state; the earlier edition
// writes Sitename first and Database with the full path, and no DBPath.
KeyTable ShutdownKeys();

// The rows that change the settings section of the CFG file at path. A row
// with an empty value is left out: the shut-down removes no key, so a
// database or points table that could not be opened keeps its name in the
// file. So is a row whose setting the file already holds, as the CFG reader
// reads it ("SQID=yes" holds SQID on; Database and DBPath that name the
// same database, in either edition's layout), so that a session that
// changed nothing leaves the file as it was.
KeyTable KeysToWrite(const QString& path, const KeyTable& keys);

} // namespace Ostrel
