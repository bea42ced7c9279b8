/*
 * Maps handheld paths onto files below a mounted folder, and keeps every open file, new file and
 * find in one table of numbered handles owned by a single connection. CeRapiInit checks the mount
 * point and sets the root. LocalPath turns a handheld path into a local one below that root, and
 * CeCreateFile and CeFindFirstFile build on it. Reads go straight to a file descriptor, while
 * writes go to a Replacement that CeCloseHandle commits only when no write to that handle failed.
 * Each failing call stores its error number in the connection for CeGetLastError.
 */
#include "remote.h"

#include "replacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace Handheld {

using Ostrel::Replacement;

namespace {

// An open handle: a file being read, a new file being written, or a find.
struct OpenFile {
    // -1 unless the handle reads; the destructor closes the descriptor, so erasing a handle from
    // the table closes its file.
    int readFd = -1;
    // Set only for a handle made with GenericWrite and CreateAlways; CeCloseHandle commits it.
    std::unique_ptr<Replacement> written;
    int writeError = 0;   // a write failed: the new file is dropped at close
    // A find handle carries nothing but this flag; CeCloseHandle refuses it and only CeFindClose
    // ends it.
    bool find = false;
    ~OpenFile()
    {
        if (readFd >= 0)
            ::close(readFd);
    }
};

// An empty root means not connected, and LocalPath then fails with ENODEV.
struct Connection {
    QString mountPoint;
    QString root;   // "" while not connected
    std::map<CeHandle, std::unique_ptr<OpenFile>> handles;
    // Starts at 1 and only grows, even across CeRapiUninit, so a number is not given out twice in
    // one run and never equals InvalidHandle.
    CeHandle nextHandle = 1;
    int lastError = 0;
} connection;

// Returns false so bool calls can end with return fail(...); lastError is never cleared on
// success, so it means something only after a failure.
bool fail(int error)
{
    connection.lastError = error;
    return false;
}

CeHandle failHandle(int error)
{
    fail(error);
    return InvalidHandle;
}

CeHandle add(std::unique_ptr<OpenFile> file)
{
    const CeHandle h = connection.nextHandle++;
    connection.handles[h] = std::move(file);
    return h;
}

OpenFile* handle(CeHandle h)
{
    const auto it = connection.handles.find(h);
    return it == connection.handles.end() ? nullptr : it->second.get();
}

QByteArray local(const QString& path) { return QFile::encodeName(path); }

CeHandle openForReading(const QString& path)
{
    const int fd = ::open(local(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return failHandle(errno);
    // The descriptor belongs to file from here on, so the early returns below close it through the
    // destructor.
    auto file = std::make_unique<OpenFile>();
    file->readFd = fd;
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return failHandle(errno);
    // A folder can be opened read-only; it is refused here rather than failing at the first read.
    if (S_ISDIR(st.st_mode))
        return failHandle(EISDIR);
    return add(std::move(file));
}

CeHandle openForWriting(const QString& path)
{
    // Checked before the Replacement exists, so the caller gets EISDIR, which copies.cpp reports
    // as a folder standing at the path.
    if (QFileInfo(path).isDir())
        return failHandle(EISDIR);
    auto file = std::make_unique<OpenFile>();
    file->written = std::make_unique<Replacement>(path);
    // A Replacement that could not be started reports it through error(); the OpenFile is then
    // destroyed with it.
    if (const int error = file->written->error())
        return failHandle(error);
    return add(std::move(file));
}

} // namespace

void SetMountPoint(const QString& folder) { connection.mountPoint = folder; }

int CeRapiInit()
{
    // A second init first drops the earlier connection's handles, and the root stays empty if any
    // check below fails.
    CeRapiUninit();
    const QString folder = connection.mountPoint;
    struct stat st;
    int error = 0;
    if (folder.isEmpty())
        error = ENODEV;
    else if (::stat(local(folder).constData(), &st) != 0)
        error = errno;
    else if (!S_ISDIR(st.st_mode))
        error = ENOTDIR;
    else if (::access(local(folder).constData(), R_OK | W_OK | X_OK) != 0)
        error = errno;
    if (error) {
        fail(error);
        return error;
    }
    // Made absolute now, so the local paths given out later do not change with the working folder.
    connection.root = QDir(folder).absolutePath();
    return 0;
}

void CeRapiUninit()
{
    // Destroys every OpenFile: read descriptors close, and each Replacement is destroyed without
    // commit.
    connection.handles.clear();
    connection.root.clear();
}

int CeGetLastError() { return connection.lastError; }

QString LocalPath(const QString& handheldPath)
{
    if (connection.root.isEmpty()) {
        fail(ENODEV);
        return QString();
    }
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    // For "\My Documents\.\site.cfg" the parts are "My Documents", "." and "site.cfg"; dropping
    // "." gives root + "/My Documents/site.cfg".
    QStringList parts = handheldPath.split(separators, Qt::SkipEmptyParts);
    parts.removeAll(QStringLiteral("."));
    // Nothing above the root is on the handheld.
    if (parts.isEmpty() || parts.contains(QStringLiteral(".."))) {
        fail(EINVAL);
        return QString();
    }
    return connection.root + u'/' + parts.join(u'/');
}

CeHandle CeCreateFile(const QString& path, unsigned access, int, int creation, int)
{
    const QString file = LocalPath(path);
    if (file.isEmpty())
        return InvalidHandle;
    // Only these two pairs are served; share mode and attributes are ignored, and any other pair
    // fails with EINVAL.
    if (access == GenericRead && creation == OpenExisting)
        return openForReading(file);
    if (access == GenericWrite && creation == CreateAlways)
        return openForWriting(file);
    return failHandle(EINVAL);
}

bool CeWriteFile(CeHandle h, const char* buffer, qint64 count, qint64& written)
{
    written = 0;
    OpenFile* file = handle(h);
    if (!file || !file->written)
        return fail(EBADF);
    // Kept in the handle so the close drops the new file even when the caller ignores this result.
    if (const int error = file->written->write(buffer, count, &written)) {
        file->writeError = error;
        return fail(error);
    }
    return true;
}

bool CeReadFile(CeHandle h, char* buffer, qint64 count, qint64& read)
{
    read = 0;
    OpenFile* file = handle(h);
    if (!file || file->readFd < 0)
        return fail(EBADF);
    ssize_t n;
    // Retries a read interrupted by a signal; a short read is returned as it is, and 0 bytes means
    // the end of the file.
    do
        n = ::read(file->readFd, buffer, size_t(count));
    while (n < 0 && errno == EINTR);
    if (n < 0)
        return fail(errno);
    read = n;
    return true;
}

bool CeCloseHandle(CeHandle h)
{
    const auto it = connection.handles.find(h);
    if (it == connection.handles.end() || it->second->find)
        return fail(EBADF);
    // Taken out of the table before the commit, so the handle is gone whether or not the commit
    // succeeds.
    const std::unique_ptr<OpenFile> file = std::move(it->second);
    connection.handles.erase(it);
    // A read handle: its descriptor closes when file goes out of scope.
    if (!file->written)
        return true;
    if (file->writeError)
        return fail(file->writeError);
    if (const int error = file->written->commit())
        return fail(error);
    return true;
}

CeHandle CeFindFirstFile(const QString& path, CeFindData& found)
{
    const QString file = LocalPath(path);
    if (file.isEmpty())
        return InvalidHandle;
    struct stat st;
    // stat follows the path, so a folder is found too; the handle opens nothing.
    if (::stat(local(file).constData(), &st) != 0)
        return failHandle(errno);
    found.fileName = QFileInfo(file).fileName();
    found.size = st.st_size;
    auto find = std::make_unique<OpenFile>();
    find->find = true;
    return add(std::move(find));
}

bool CeFindClose(CeHandle h)
{
    const auto it = connection.handles.find(h);
    if (it == connection.handles.end() || !it->second->find)
        return fail(EBADF);
    connection.handles.erase(it);
    return true;
}

} // namespace Handheld
