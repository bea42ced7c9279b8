// Whether a path that the user or the settings file names is a regular file.
// Every file the program opens by such a name (a CFG file, the settings
// file, a site database, the source of an import) is looked at here before
// anything is read and before anything of the project changes: a FIFO would
// hold the program until some other program wrote into it, and a folder, a
// device or a socket holds no file to read or to replace.
#pragma once

#include <QString>
#include <optional>
#include <sys/types.h>

namespace Ostrel {

// What the path names when something is there that is no regular file, in
// words for a message ("a FIFO (named pipe)", "a folder", "a device", "a
// socket", "a loop of symbolic links"). None for a regular file (or a link
// to one) and for a path where nothing is: a missing file is the caller's
// own case.
std::optional<QString> NotRegularFile(const QString& path);

// The same for the mode of a file opened already (fstat's st_mode).
std::optional<QString> NotRegularFileMode(mode_t mode);

// The message that refuses the path: path + " was not " + notDone + ": it is
// not a regular file but " + what it is + "." None when NotRegularFile gives
// none.
std::optional<QString> NotRegularFileRefusal(const QString& path, const QString& notDone = QStringLiteral("opened"));
// The message for what was found.
QString NotRegularFileText(const QString& path, const QString& notDone, const QString& kind);

} // namespace Ostrel
