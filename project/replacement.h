// Files read and replaced whole, each failure told by the system's error
// number: a file is replaced by renaming a complete new file over it, so a
// failed copy leaves the old file as it was.
#pragma once

#include <QByteArray>
#include <QString>

namespace Ostrel {

// Reads the file whole, of any length. 0, or the system's error number
// (EINVAL for something that is no regular file, EISDIR for a folder).
int ReadWholeFile(const QString& path, QByteArray& bytes);

// A new file in the folder of the file it is to replace, under a name that
// no other file there has, with the old file's permissions and, whatever
// they were, read and write permission for its owner. Unless it is
// committed, it is removed when the object ends. A symbolic link that names
// a file is kept: the file it names is the one replaced, or made when it is
// not there yet.
class Replacement {
public:
    explicit Replacement(const QString& target);
    ~Replacement();
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    // 0 once the new file is there; otherwise why it could not be made.
    int error() const { return failure; }
    const QString& temporaryPath() const { return temporary; }
    // The file that the commit replaces (the one a link names).
    const QString& replacedPath() const { return target; }

    // Appends all count bytes; 0 or the error number. *written (when given)
    // gets the bytes that did reach the file.
    int write(const char* data, qint64 count, qint64* written = nullptr);
    // Closes the new file, so that another library may write it by its name.
    void closeFile();
    // Flushes the new file to the disk and renames it over the target.
    // 0 or the error number; on failure the target is as it was.
    int commit();

private:
    QString target, temporary;
    int fd = -1;
    int failure = 0;
    bool committed = false;
};

// Replaces the file by the bytes through a Replacement: 0 or the error number.
int ReplaceFile(const QString& path, const QByteArray& bytes);

} // namespace Ostrel
