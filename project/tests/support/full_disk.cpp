/*
 * Leaves a test with no room to write and gives the room back afterwards. The constructor tries to
 * mount a 1 MiB tmpfs over the folder. fill then either writes a filler file until writes fail or,
 * without the mount, sets the process's file-size limit to 0. makeRoom undoes whichever of these
 * was done, and the destructor calls it before detaching the mount.
 */
#include "full_disk.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

QString fillerOf(const QString& folder) { return QDir(folder).filePath(QStringLiteral(".filler")); }

// Writes the file until the disk refuses, in ever smaller pieces, so that
// not even a small file finds room afterwards.
void writeUntilFull(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    static const char zeros[65536] = {};
    // A write that returns fewer bytes than asked ends the loop for that size, and the next,
    // halved size is tried, down to one byte, so even small gaps get filled.
    for (size_t piece = sizeof zeros; piece > 0; piece /= 2)
        while (::write(fd, zeros, piece) == ssize_t(piece)) {
        }
    ::fsync(fd);
    ::close(fd);
}

} // namespace

FullDisk::FullDisk(QString folder) : folder(std::move(folder))
{
    // OSTREL_TESTS_WITHOUT_MOUNT tries the fall-back where mounting works.
    if (qEnvironmentVariableIsSet("OSTREL_TESTS_WITHOUT_MOUNT"))
        return;
    tmpfs = ::mount("tmpfs", QFile::encodeName(this->folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    "size=1m,mode=0700")
        == 0;
}

FullDisk::~FullDisk()
{
    makeRoom();
    if (tmpfs)
        ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
}

void FullDisk::fill()
{
    // The full flag lets fill and makeRoom each act once; a second fill would overwrite old with
    // the lowered limit and lose the real one.
    if (full)
        return;
    full = true;
    if (tmpfs) {
        writeUntilFull(fillerOf(folder));
        return;
    }
    getrlimit(RLIMIT_FSIZE, &old);
    // With the limit at 0, a write past it raises SIGXFSZ, which would end the process; while the
    // signal is ignored, the write fails with EFBIG instead.
    previous = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit drops to 0; the hard limit is kept, so makeRoom can raise the soft limit
    // back.
    rlimit none = old;
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
}

void FullDisk::makeRoom()
{
    if (!full)
        return;
    full = false;
    if (tmpfs) {
        QFile::remove(fillerOf(folder));
        return;
    }
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
}
