#include "conversion.h"

#include "db/database.h"
#include "remote.h"
#include "replacement.h"

#include <QFileInfo>
#include <cerrno>
#include <memory>
#include <sqlite3.h>

namespace Handheld {

using Ostrel::Replacement;

namespace {

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, CloseDatabase>;

int openDatabase(const QString& path, int flags, Connection& db)
{
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle, flags, nullptr);
    db.reset(handle);
    return rc;
}

// The engine's own check of every page, index and constraint.
bool passesIntegrityCheck(sqlite3* db)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    const bool ok = sqlite3_step(stmt) == SQLITE_ROW
        && QLatin1String(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) == QLatin1String("ok")
        && sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_finalize(stmt);
    return ok;
}

// The whole source database into the open target.
int copyPages(sqlite3* source, sqlite3* target)
{
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
    if (!backup)
        return sqlite3_errcode(target) & 0xff;
    const int step = sqlite3_backup_step(backup, -1);
    const int finish = sqlite3_backup_finish(backup);
    if (step != SQLITE_DONE)
        return step & 0xff;
    return finish & 0xff;
}

// The system's error number of a failure to write the open database: the
// engine keeps none for a full disk, which it tells by its own code.
int writeError(sqlite3* db, int rc)
{
    const int error = sqlite3_system_errno(db);
    return error == 0 && (rc & 0xff) == SQLITE_FULL ? ENOSPC : error;
}

// The copy into a new file beside the target; systemError gets the system's
// error number of a failure to write on the target's side.
int checkedCopy(const QString& from, const QString& to, bool overwrite, const CopyCheck& accept, int& systemError)
{
    if (from.isEmpty() || to.isEmpty() || (!overwrite && QFileInfo::exists(to)))
        return SQLITE_CANTOPEN;
    const QFileInfo source(from);
    if (!source.isFile() || !source.isReadable())
        return SQLITE_CANTOPEN;
    // A folder of the target's name cannot be replaced by a file.
    if (QFileInfo(to).isDir()) {
        systemError = EISDIR;
        return SQLITE_CANTOPEN;
    }
    // The engine would take an empty file for an empty database.
    if (source.size() == 0)
        return SQLITE_NOTADB;
    Replacement target(to);
    if ((systemError = target.error()))
        return SQLITE_CANTOPEN;
    target.closeFile();
    Connection in, out;
    if (const int rc = openDatabase(from, SQLITE_OPEN_READONLY, in); rc != SQLITE_OK)
        return rc & 0xff;
    if (const int rc = openDatabase(target.temporaryPath(), SQLITE_OPEN_READWRITE, out); rc != SQLITE_OK) {
        systemError = writeError(out.get(), rc);
        return rc & 0xff;
    }
    if (const int rc = copyPages(in.get(), out.get()); rc != SQLITE_OK) {
        systemError = writeError(out.get(), rc);
        return rc;
    }
    if (!passesIntegrityCheck(out.get()))
        return SQLITE_CORRUPT;
    in.reset();
    out.reset();
    if (accept && !accept(target.temporaryPath()))
        return SQLITE_ABORT;
    if ((systemError = target.commit()))
        return SQLITE_IOERR;
    // The engine names a journal after the file that a link names.
    Dao::RemoveJournals(target.replacedPath());
    return SQLITE_OK;
}

int convert(const QString& tables, int synchronize, const QString& from, const QString& to, bool overwrite,
            const CopyCheck& accept, int* systemError)
{
    int error = 0;
    const int rc = !tables.isEmpty() || synchronize != 0 ? SQLITE_MISUSE
                                                         : checkedCopy(from, to, overwrite, accept, error);
    if (systemError)
        *systemError = error;
    return rc;
}

} // namespace

int DESKTOPTODEVICE(const QString& desktopPath, const QString& tables, int synchronize, int overwrite,
                    const QString& devicePath, int* systemError)
{
    return convert(tables, synchronize, desktopPath, LocalPath(devicePath), overwrite != 0, {}, systemError);
}

int DEVICETODESKTOP(const QString& desktopPath, const QString& tables, int synchronize, int overwrite,
                    const QString& devicePath, const CopyCheck& accept, int* systemError)
{
    return convert(tables, synchronize, LocalPath(devicePath), desktopPath, overwrite != 0, accept, systemError);
}

QString ConversionErrorText(int result)
{
    return QString::fromUtf8(sqlite3_errstr(result));
}

} // namespace Handheld
