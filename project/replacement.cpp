#include "replacement.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Ostrel {

namespace {

QByteArray local(const QString& path) { return QFile::encodeName(path); }

// Makes the folder's list of names survive a crash after a rename.
void syncFolder(const QString& path)
{
    const int dir = ::open(local(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return;
    ::fsync(dir);
    ::close(dir);
}

// The file that path names: a link that names a file keeps pointing at it,
// so that file is what changes, wherever it lies; a link to a file that is
// not there yet (at the end of a chain of links) has that file made.
QString fileNamedBy(const QString& path)
{
    QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    if (info.exists())
        return info.isFile() ? info.canonicalFilePath() : path;
    // As many links as the system follows; a loop names no file.
    for (int links = 0; info.isSymLink() && links < 40; ++links)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.absoluteFilePath();
}

} // namespace

int ReadWholeFile(const QString& path, QByteArray& bytes)
{
    bytes.clear();
    // Without waiting: a FIFO would hold the program until another program
    // wrote into it. Only a regular file is read.
    const int fd = ::open(local(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno;
    struct stat st;
    int error = ::fstat(fd, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    if (error) {
        ::close(fd);
        return error;
    }
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            error = errno;
        if (n <= 0)
            break;
        bytes.append(buffer, n);
    }
    ::close(fd);
    if (error)
        bytes.clear();
    return error;
}

Replacement::Replacement(const QString& path) : target(fileNamedBy(path))
{
    if (target.isEmpty()) {
        failure = ENOENT;
        return;
    }
    const QString folder = QFileInfo(target).absolutePath() + u'/';
    const QString name = QFileInfo(target).fileName();
    // O_EXCL: a name that some other file holds is never taken over.
    do {
        temporary = folder + u'.' + name + u'.' + QString::number(QRandomGenerator::global()->generate64(), 36);
        fd = ::open(local(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EEXIST);
    if (fd < 0) {
        failure = errno;
        temporary.clear();
        return;
    }
    // The old file's permissions, and its owner may always read and write
    // the new one: the program reads what it wrote at the next opening and
    // replaces it at the next change, so a file written over one that no
    // one could read (mode 000) must not stay unreadable.
    struct stat st;
    const bool replacing = ::stat(local(target).constData(), &st) == 0 && S_ISREG(st.st_mode);
    const mode_t mode = replacing || ::fstat(fd, &st) == 0 ? st.st_mode & 07777 : 0;
    ::fchmod(fd, mode | S_IRUSR | S_IWUSR);
}

Replacement::~Replacement()
{
    closeFile();
    if (!committed && !temporary.isEmpty())
        ::unlink(local(temporary).constData());
}

int Replacement::write(const char* data, qint64 count, qint64* written)
{
    qint64 done = 0;
    int error = fd < 0 ? EBADF : 0;
    while (!error && done < count) {
        const ssize_t n = ::write(fd, data + done, size_t(count - done));
        if (n < 0 && errno != EINTR)
            error = errno;
        else if (n == 0)
            error = EIO;   // nothing taken: never wait for a write that cannot go on
        else if (n > 0)
            done += n;
    }
    if (written)
        *written = done;
    return error;
}

void Replacement::closeFile()
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

int Replacement::commit()
{
    if (temporary.isEmpty())
        return failure ? failure : EBADF;
    if (fd < 0)
        fd = ::open(local(temporary).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        const int error = errno;
        closeFile();
        return error;
    }
    // Some file systems tell a failed write only when the file is closed.
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0)
        return errno;
    if (::rename(local(temporary).constData(), local(target).constData()) != 0)
        return errno;
    committed = true;
    syncFolder(target);
    return 0;
}

int ReplaceFile(const QString& path, const QByteArray& bytes)
{
    Replacement file(path);
    if (file.error())
        return file.error();
    if (const int error = file.write(bytes.constData(), bytes.size()))
        return error;
    return file.commit();
}

} // namespace Ostrel
