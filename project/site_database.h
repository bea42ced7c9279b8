// The site database: making a new one, opening one, its fixed tables.
#pragma once

#include <QString>

namespace Ostrel {

// Opens the database at path as the project's site database. False when it
// could not be opened (the user has been told; nothing changed).
bool OpenSiteDatabase(const QString& path);

} // namespace Ostrel
