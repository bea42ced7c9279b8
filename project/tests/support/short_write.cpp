#include "short_write.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The program's busy wait sleeps through its connection's VFS, the default
// one: while a ShortWrite lives, that VFS's sleep tells it first.
ShortWrite* active = nullptr;
int (*systemSleep)(sqlite3_vfs*, int) = nullptr;

void exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << sql << ": " << (error ? error : "");
    sqlite3_free(error);
}

} // namespace

ShortWrite::ShortWrite(const QString& path, const QString& sql) : watched(std::this_thread::get_id())
{
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    systemSleep = vfs->xSleep;
    active = this;
    vfs->xSleep = &ShortWrite::watchingSleep;
    other = std::thread([this, path, sql] { run(path, sql); });
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return holding; });
}

ShortWrite::~ShortWrite()
{
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    other.join();
    sqlite3_vfs_find(nullptr)->xSleep = systemSleep;
    active = nullptr;
}

bool ShortWrite::waitedFor() const
{
    std::lock_guard lock(mutex);
    return waited;
}

int ShortWrite::watchingSleep(sqlite3_vfs* vfs, int microseconds)
{
    // The other program's own waits (for the program's read to end before
    // it commits) are not the program's.
    if (active && std::this_thread::get_id() == active->watched) {
        {
            std::lock_guard lock(active->mutex);
            active->waited = true;
        }
        active->changed.notify_all();
    }
    return systemSleep(vfs, microseconds);
}

void ShortWrite::run(const QString& path, const QString& sql)
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_busy_timeout(db, 60000);
    exec(db, "BEGIN IMMEDIATE");
    exec(db, sql.toUtf8().constData());
    std::unique_lock lock(mutex);
    holding = true;
    changed.notify_all();
    changed.wait(lock, [this] { return waited || stopping; });
    lock.unlock();
    exec(db, "COMMIT");
    sqlite3_close(db);
}
