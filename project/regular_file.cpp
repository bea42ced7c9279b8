/*
 * Classifies a path by stat's file-type bits, following links, and words any kind that is not a
 * regular file for a message. NotRegularFileRefusal chains NotRegularFile into NotRegularFileText,
 * and NotRegularFileMode serves both paths and already-opened files.
 */
#include "regular_file.h"

#include <QFile>
#include <cerrno>
#include <sys/stat.h>

namespace Ostrel {

std::optional<QString> NotRegularFileMode(mode_t mode)
{
    if (S_ISREG(mode))
        return std::nullopt;
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO (named pipe)");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("a special file");
}

std::optional<QString> NotRegularFile(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    // stat follows links, and never waits on what it looks at.
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ELOOP ? std::optional(QStringLiteral("a loop of symbolic links")) : std::nullopt;
    return NotRegularFileMode(st.st_mode);
}

QString NotRegularFileText(const QString& path, const QString& notDone, const QString& kind)
{
    // "/a/p", "opened" and "a device" give "/a/p was not opened: it is not a regular file but a
    // device."
    return QStringLiteral("%1 was not %2: it is not a regular file but %3.").arg(path, notDone, kind);
}

std::optional<QString> NotRegularFileRefusal(const QString& path, const QString& notDone)
{
    if (const std::optional<QString> kind = NotRegularFile(path))
        return NotRegularFileText(path, notDone, *kind);
    return std::nullopt;
}

} // namespace Ostrel
