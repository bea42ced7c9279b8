// The four copies of the transfer window, with their messages and status
// lines; they need no window. Each names itself in the status line, shows
// the hourglass and lets pending screen events through once before it
// starts, and ends with its outcome in the status line.
#pragma once

#include <QString>
#include <functional>

namespace Transfer {

using StatusLine = std::function<void(const QString&)>;

// The site database to the handheld.
void DatabaseToHandheld(const QString& desktop, const QString& handheld, const StatusLine& status);
// The site database from the handheld, replacing the desktop file only when
// the copy succeeded. When the desktop file is the open site database, it is
// closed first and the project opened again afterwards, whatever the outcome.
void DatabaseFromHandheld(const QString& desktop, const QString& handheld, const StatusLine& status);
// The CFG file to the handheld, whole; nothing on the handheld changes
// unless the desktop file was read.
void CfgToHandheld(const QString& desktop, const QString& handheld, const StatusLine& status);
// The CFG file from the handheld, whole; the desktop file is replaced once
// the handheld's file was read to its end and holds a CFG file. When it is
// the open CFG file, the project is opened again from it.
void CfgFromHandheld(const QString& desktop, const QString& handheld, const StatusLine& status);

} // namespace Transfer
