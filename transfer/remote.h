// The handheld as a folder. The folder where the handheld is mounted stands
// for its root, and a handheld path ("\My Documents\site.cfg"; "\" or "/"
// between its parts, the leading one optional) names a file below it. The
// calls keep the shape that the transfer window expects of the handheld's
// remote interface: a connection that is initialised and ended, handles for
// open files, results that tell success, and the error number of the last
// failed call, here the system's own (errno) numbers.
#pragma once

#include <QString>

namespace Handheld {

using CeHandle = long;
constexpr CeHandle InvalidHandle = -1;

// Access and creation modes of CeCreateFile, with the values the window passes.
constexpr unsigned GenericRead = 0x80000000u;
constexpr unsigned GenericWrite = 0x40000000u;
constexpr int ShareRead = 1;
constexpr int CreateAlways = 2;   // a new file that replaces an existing one
constexpr int OpenExisting = 3;
constexpr int NormalFile = 128;

// The folder that CeRapiInit takes as the handheld's root.
void SetMountPoint(const QString& folder);

// 0 when the mount point is a folder that can be read and written, which is
// from now on the handheld's root; otherwise the error number (ENODEV: no
// mount point given).
int CeRapiInit();
// Ends the connection: open handles are closed, files not yet complete are
// dropped. Nothing is connected afterwards.
void CeRapiUninit();
// The error number of the last failed call: ENODEV without a connection,
// EINVAL for a path that names no file below the root, EBADF for a handle
// that is not open, otherwise the system's number.
int CeGetLastError();

// Opens a handheld file. GenericWrite with CreateAlways makes a new file
// that replaces the old one (if any) only when its handle is closed after
// every write succeeded; GenericRead with OpenExisting reads a file that is
// there. InvalidHandle on failure.
CeHandle CeCreateFile(const QString& path, unsigned access, int shareMode, int creation, int attributes);
// Writes all count bytes; false on failure.
bool CeWriteFile(CeHandle h, const char* buffer, qint64 count, qint64& written);
// Reads up to count bytes; read is 0 at the end of the file. False on failure.
bool CeReadFile(CeHandle h, char* buffer, qint64 count, qint64& read);
// Closes the handle; for a new file, puts it in place of the old one. False
// when that failed (the old file stays) or a write to the handle had failed.
bool CeCloseHandle(CeHandle h);

// What CeFindFirstFile found.
struct CeFindData {
    QString fileName;
    qint64 size = 0;
};
// A find handle when the file (or folder) is there, else InvalidHandle.
CeHandle CeFindFirstFile(const QString& path, CeFindData& found);
bool CeFindClose(CeHandle h);

// For the database conversion: the local path of a handheld path, or "" with
// the last error set.
QString LocalPath(const QString& handheldPath);

// The system's text for an error number of these calls: SystemErrorText
// (helpers.h).

} // namespace Handheld
