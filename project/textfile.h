// Text files the way the program reads and writes them: the encoding is
// decided line by line (a line that is valid UTF-8 is UTF-8, any other line
// Windows-1252), lines end at CR LF, LF or CR; new text is written as UTF-8
// with CR LF, whole or not at all: into a new file in the same folder, every
// write checked, synced to the disk, and only then renamed over the
// original; a failure leaves the original as it was and names the file.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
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

// The lines of a file with the bytes each line was read from, so that a
// rewrite keeps the lines it copies exactly as they stood (a Windows-1252
// line stays Windows-1252).
struct FileLines {
    QStringList text;
    QHash<QString, QByteArray> bytes;   // a line's text -> its bytes as first read
};

// The most that a text file the program reads may hold, and its longest
// line: CFG and settings files hold a few kilobytes, in lines of a few
// hundred characters (a menu of a thousand terms is some 20 KB). Each is read
// whole for every section of it that is read, so a larger file, or a line
// beyond any CFG file's, is refused at once rather than read for minutes.
// A line's bytes are counted as they stand in the file, its end (CR LF) not
// counted. The writers hold to the same bounds, and so do the boxes whose
// text becomes a line (KeyLineRefusal): the program never writes a file
// that it would then refuse to read.
constexpr qint64 MaxTextFileBytes = 1024 * 1024;
constexpr qint64 MaxTextLineBytes = 64 * 1024;

bool FileExists(const QString& path);            // a normal file is there
// Throws FileError, also for a file past the bounds above (naming it).
FileLines ReadFileLines(const QString& path);
FileLines SplitLines(const QByteArray& data);    // the lines of a file's bytes
QStringList ReadLines(const QString& path);      // as ReadFileLines
// Throws FileError naming the file when a line holds a line break (CR or
// LF): written, it would be read back as two lines, the second of them one
// the program never wrote (a key, a section); and when a line written as
// UTF-8 would be longer than MaxTextLineBytes, which the reader refuses. The
// message names the key of a key line.
void CheckLinesWhole(const QString& path, const QStringList& lines);
// Writes the lines; a line that kept holds is written with its bytes as read,
// every other line as UTF-8. A line holding a line break, a line longer than
// MaxTextLineBytes as written and a file larger than MaxTextFileBytes are
// refused, before anything is written. Throws FileError.
void WriteLines(const QString& path, const QStringList& lines, const FileLines& kept = {});
// Why value cannot be kept as the value of key in a line of a CFG or settings
// file, in a sentence that names what (as the user knows it: "A button's
// caption", "The prompt of NOTES"), or none: it holds a line break or another
// control character (ControlCharacterRefusal), or the line key=value would
// be longer than the reader takes. Every box whose text the program keeps in
// such a line is held to it, whichever way its text changed.
std::optional<QString> KeyLineRefusal(const QString& what, const QString& key, const QString& value);
// Replaces the file by the bytes, whole or not at all. Throws FileError
// naming the file, why it could not be written, and that the old file is as
// it was (or that none was made).
void WriteWholeFile(const QString& path, const QByteArray& bytes);
// Why a file could not be written, from the system's error number: the
// program's words for a full disk and the like, the system's text after them.
QString WriteFailureCause(int error);
// One line's text: UTF-8 when valid, otherwise Windows-1252.
QString DecodeLine(const QByteArray& bytes);

} // namespace Ostrel
