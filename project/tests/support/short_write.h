// Another program that writes to the site database for a short while, as a
// viewer saving an edit or a backup tool marking the file: it holds the
// write lock, with its change made and not yet committed, until the program
// is seen waiting for the lock (asleep in its busy wait); then it commits and
// lets go. A change that the program does not wait for is refused while the
// lock is still held. The other program runs on a thread of its own, since
// the program waits on the test's thread.
#pragma once

#include <QString>
#include <condition_variable>
#include <mutex>
#include <thread>

class ShortWrite {
public:
    // Returns once the other program holds the lock with its change (sql,
    // one statement) made.
    ShortWrite(const QString& path, const QString& sql);
    // Commits, if it has not yet, and closes.
    ~ShortWrite();
    ShortWrite(const ShortWrite&) = delete;
    ShortWrite& operator=(const ShortWrite&) = delete;

    // The program waited for the lock.
    bool waitedFor() const;

private:
    void run(const QString& path, const QString& sql);
    static int watchingSleep(struct sqlite3_vfs* vfs, int microseconds);

    mutable std::mutex mutex;
    std::condition_variable changed;
    bool holding = false;
    bool waited = false;
    bool stopping = false;
    std::thread::id watched;
    std::thread other;
};
