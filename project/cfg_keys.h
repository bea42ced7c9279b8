// Settings that the database code keeps in the open CFG file.
#pragma once

#include "ini_section.h"

namespace Ostrel {

// Writes the keys into the "[OSTREL]" section of CFGFile (nothing without an
// open CFG file). A file that cannot be written is reported to the user and
// the caller goes on: the database change stands either way.
void WriteCfgKeys(const KeyTable& keys);

// The path of the site database that the values of Database and DBPath
// name, as the running edition reads them: the current edition puts the
// folder before the file name, unless the name is a full path already (the
// earlier edition's layout, which names no folder); the earlier edition
// takes Database as the full path. Both values are trimmed.
QString DatabasePathOf(const QString& database, const QString& dbPath);

// The site database that a table holding Database and DBPath names, with
// the extension that opening gives it; "" when it names none. Two layouts
// that name the same file give the same text.
QString NamedDatabase(const KeyTable& keys);

// Records the site database just opened (DBFolder and DBFileName) in
// CFGFile's settings section as the current edition names it, unless the
// section names that database already, in either edition's layout: a
// setting that did not change keeps its lines as they stood.
void WriteDatabaseKeys();

} // namespace Ostrel
