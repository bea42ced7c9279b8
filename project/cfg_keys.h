// Settings that the database code keeps in the open CFG file.
#pragma once

#include "ini_section.h"

namespace Ostrel {

// Writes the keys into the "[OSTREL]" section of CFGFile (nothing without an
// open CFG file). A file that cannot be written is reported to the user and
// the caller goes on: the database change stands either way.
void WriteCfgKeys(const KeyTable& keys);

// Where the values of Database and DBPath put the site database, as the
// running edition reads them: the current edition takes DBPath as the folder
// and Database as the name in it, unless the name is a full path already
// (the earlier edition's layout, which names no folder); the earlier edition
// takes Database as the full path, split at its last separator. Both values
// are trimmed.
struct DatabaseLocation {
    QString folder;   // with its trailing separator, or ""
    QString name;
    QString path() const { return folder + name; }
};
DatabaseLocation DatabasePathOf(const QString& database, const QString& dbPath);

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
