// Text files the way the program reads and writes them: read as UTF-8 when
// valid, otherwise Windows-1252; lines end at CR LF, LF or CR; written as
// UTF-8 with CR LF, by an atomic replace (temporary file in the same folder,
// flushed, renamed over the original).
#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace Ostrel {

// A file could not be read or written; what() holds the path and the system's text.
class FileError : public std::runtime_error {
public:
    explicit FileError(const QString& message);
    QString message() const { return text; }

private:
    QString text;
};

bool FileExists(const QString& path);            // a normal file is there
QStringList ReadLines(const QString& path);      // throws FileError
void WriteLines(const QString& path, const QStringList& lines);   // throws FileError
QString DecodeText(const QByteArray& bytes);

} // namespace Ostrel
