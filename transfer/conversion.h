// The conversion of a site database to and from the handheld, which keeps
// the same SQLite file: a checked copy. The copy is made through the
// database engine into a new file beside the target, checked whole, and
// only then renamed over the target; the source is only read.
#pragma once

#include <QString>
#include <functional>

namespace Handheld {

// Each takes the desktop database's path, the tables to copy ("" for all;
// a list is not offered), synchronisation (0: off; it is not offered),
// overwrite (non-zero: an existing target is replaced) and the database's
// path on the handheld (see remote.h; the handheld must be connected).
// The result is 0 when the copy is in place, else the engine's result code:
//   SQLITE_CANTOPEN (14)  the source is missing or cannot be read, the target
//                         folder is missing or cannot be written, a folder
//                         stands at the target, the handheld is not
//                         connected, or the target exists while overwrite
//                         is off;
//   SQLITE_NOTADB (26)    the source is not a database;
//   SQLITE_CORRUPT (11)   the copy fails the engine's integrity check;
//   SQLITE_IOERR (10)     the copy could not be put in place of the target;
//   SQLITE_MISUSE (21)    a table list or synchronisation was asked for;
//   another code          the engine's own, from the copying (SQLITE_FULL...).
// When the handheld's side could not be written (its folder, its disk),
// *systemError (when given) gets the system's error number, else 0.
int DESKTOPTODEVICE(const QString& desktopPath, const QString& tables, int synchronize, int overwrite,
                    const QString& devicePath, int* systemError = nullptr);

// From the handheld, the copy can be looked at once more before it takes the
// desktop file's place: accept (when given) gets the copy's path, once it has
// passed the engine's check, and may refuse it. A refused copy replaces
// nothing and gives SQLITE_ABORT (4). When the desktop side could not be
// written (its folder, the disk), *systemError (when given) gets the system's
// error number, else 0.
using CopyCheck = std::function<bool(const QString& copyPath)>;
int DEVICETODESKTOP(const QString& desktopPath, const QString& tables, int synchronize, int overwrite,
                    const QString& devicePath, const CopyCheck& accept = {}, int* systemError = nullptr);

// The database engine's text for a result of the two.
QString ConversionErrorText(int result);

} // namespace Handheld
