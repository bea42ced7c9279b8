/*
 * Reads and writes the program's CFG and settings text files under fixed size bounds.
 * ReadFileLines opens the path as a regular file without blocking, checks the size, reads at most
 * one byte past the limit and hands the bytes to SplitLines. SplitLines cuts lines at CR LF, LF or
 * CR and decodes each one alone through DecodeLine. The resulting FileLines can be passed back to
 * WriteLines, which writes unchanged lines with their original bytes. Every writer checks for line
 * breaks and length before WriteWholeFile replaces the file.
 */
#include "textfile.h"

#include "helpers.h"
#include "regular_file.h"
#include "replacement.h"
#include "value_checks.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Ostrel {

FileError::FileError(const QString& message)
    : std::runtime_error(message.toStdString()), text(message)
{
}

// An empty path is refused before QFileInfo is asked, so it never counts as an existing file.
bool FileExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

namespace {

// Windows-1252 characters 0x80..0x9F; the rest of the code page is Latin-1.
constexpr char16_t cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Maps each byte to one UTF-16 unit, so the result has exactly as many characters as there are
// bytes. Bytes 0x80 to 0x9F are looked up in the table; for example, 0x85 uses entry 5. Every
// other byte keeps its own value as the code point, so 0x41 becomes U+0041.
QString fromCp1252(const QByteArray& bytes)
{
    QString s;
    s.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        s += QChar(b >= 0x80 && b < 0xA0 ? cp1252High[b - 0x80] : char16_t(b));
    }
    return s;
}

} // namespace

// The decision covers the whole line: a single invalid UTF-8 sequence makes the entire line
// Windows-1252, including any valid UTF-8 elsewhere in it.
QString DecodeLine(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString s = utf8(bytes);
    if (!utf8.hasError())
        return s;
    return fromCp1252(bytes);
}

// For "a\r\nb\n" this yields "a" and "b": CR LF ends one line, and a final break adds no empty
// line. "\n\n" yields two empty lines. When several lines share the same text, bytes keeps the
// bytes of the first one.
FileLines SplitLines(const QByteArray& data)
{
    FileLines out;
    auto add = [&](qsizetype start, qsizetype end) {
        const QByteArray bytes = data.mid(start, end - start);
        const QString text = DecodeLine(bytes);
        out.text << text;
        if (!out.bytes.contains(text))
            out.bytes.insert(text, bytes);
    };
    // CR and LF never occur inside a UTF-8 sequence, so the lines can be cut
    // before they are decoded.
    qsizetype start = 0;
    for (qsizetype i = 0; i < data.size(); ++i) {
        if (data[i] != '\r' && data[i] != '\n')
            continue;
        add(start, i);
        // Steps over the LF of a CR LF pair so the pair ends one line rather than two.
        if (data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < data.size())
        add(start, data.size());
    return out;
}

namespace {

// A file past the bounds of the text the program reads is refused before it
// is decoded.
void checkTextBounds(const QString& path, qint64 size, const QByteArray& data)
{
    // Checks the size before scanning, so an oversized file is refused without counting its lines.
    if (size > MaxTextFileBytes)
        throw FileError(QStringLiteral("%1 was not read: it holds %2 bytes, and a CFG or settings file holds at most %3.")
                            .arg(path, QString::number(size), QString::number(MaxTextFileBytes)));
    qsizetype start = 0;
    // Runs one step past the end so the last line, which may have no break, is measured too. For
    // "ab\r\n", CR at i=2 measures 2 bytes and LF at i=3 measures 0, so the break itself is never
    // counted.
    for (qsizetype i = 0; i <= data.size(); ++i) {
        if (i < data.size() && data[i] != '\r' && data[i] != '\n')
            continue;
        if (i - start > MaxTextLineBytes)
            throw FileError(QStringLiteral("%1 was not read: a line of it holds %2 bytes, and a line of a CFG or settings "
                                           "file holds at most %3.")
                                .arg(path, QString::number(i - start), QString::number(MaxTextLineBytes)));
        start = i + 1;
    }
}

// The file opened for reading, refused unless it is a regular file. Opened
// without waiting: a FIFO would otherwise hold the program until another
// program wrote into it. What is open is judged, so that a FIFO put in the
// file's place after a look at its name is refused too.
void openRegular(QFile& f, const QString& path)
{
    // O_NONBLOCK keeps a FIFO from holding the open call.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // errno is saved before NotRegularFileRefusal runs, because that call can overwrite it.
        const int error = errno;
        // A path that cannot be opened because it is not a regular file gets that explanation in
        // place of the bare system error.
        if (const std::optional<QString> refusal = NotRegularFileRefusal(path, QStringLiteral("read")))
            throw FileError(*refusal);
        throw FileError(QStringLiteral("%1: %2").arg(path, SystemErrorText(error)));
    }
    struct stat st;
    // Checks the descriptor that was actually opened, not the name, so a file swapped in after the
    // open is still judged by what is open.
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        throw FileError(QStringLiteral("%1: %2").arg(path, SystemErrorText(error)));
    }
    if (const std::optional<QString> kind = NotRegularFileMode(st.st_mode)) {
        ::close(fd);
        throw FileError(NotRegularFileText(path, QStringLiteral("read"), *kind));
    }
    // After a successful open, AutoCloseHandle makes the QFile own the descriptor. Until then it
    // is closed here on each failure path.
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw FileError(QStringLiteral("%1: %2").arg(path, f.errorString()));
    }
}

} // namespace

FileLines ReadFileLines(const QString& path)
{
    QFile f;
    openRegular(f, path);
    // This first check uses only the size reported for the open file and no data, so a file
    // already past the limit is refused before anything is read.
    checkTextBounds(path, f.size(), QByteArray());
    // Reading at most one byte past the limit, 1048577 bytes, is enough for the next check to
    // catch a file that grew after the first check.
    const QByteArray data = f.read(MaxTextFileBytes + 1);
    checkTextBounds(path, data.size(), data);
    return SplitLines(data);
}

QStringList ReadLines(const QString& path) { return ReadFileLines(path).text; }

namespace {

QString keptText(const QString& path)
{
    // Checks the disk at the moment the message is built, so the message says whether an earlier
    // file is still there.
    return FileExists(path) ? QStringLiteral("the file is as it was") : QStringLiteral("no file was made");
}

// The key of a key line, for a message; "" for a line without one.
QString messageKey(const QString& line)
{
    // eq > 0 means a line starting with '=' has no key. "Name = x" gives "Name".
    const qsizetype eq = line.indexOf(u'=');
    return eq > 0 ? line.left(eq).trimmed() : QString();
}

void checkBreaks(const QString& path, const QStringList& lines)
{
    const auto breaks = [](const QString& text) { return text.contains(u'\r') || text.contains(u'\n'); };
    for (const QString& line : lines) {
        if (!breaks(line))
            continue;
        const QString key = messageKey(line);
        // The message names the key only when the key itself holds no break. For "a\nb=c" the
        // general wording is used.
        const bool named = !key.isEmpty() && !breaks(key);
        const QString what = named
            ? QStringLiteral("the value of %1 holds a line break, which would split its line").arg(key)
            : QStringLiteral("a line of it holds a line break, which would split it");
        throw FileError(QStringLiteral("%1 was not written: %2 in two; %3").arg(path, what, keptText(path)));
    }
}

// A line of that many bytes would make the file one that the reader refuses.
void checkLength(const QString& path, const QString& line, qint64 bytes)
{
    if (bytes <= MaxTextLineBytes)
        return;
    const QString key = messageKey(line);
    const QString which = key.isEmpty() ? QStringLiteral("a line of it") : QStringLiteral("the line of ") + key;
    throw FileError(QStringLiteral("%1 was not written: %2 would hold %3 bytes, and a line of a CFG or settings file "
                                   "holds at most %4; %5")
                        .arg(path, which, QString::number(bytes), QString::number(MaxTextLineBytes), keptText(path)));
}

} // namespace

// Checks every line for breaks before measuring any length. Lengths are counted as UTF-8 bytes, as
// WriteLines would write a line that kept does not hold.
void CheckLinesWhole(const QString& path, const QStringList& lines)
{
    checkBreaks(path, lines);
    for (const QString& line : lines)
        checkLength(path, line, line.toUtf8().size());
}

void WriteLines(const QString& path, const QStringList& lines, const FileLines& kept)
{
    checkBreaks(path, lines);
    QByteArray bytes;
    for (const QString& l : lines) {
        const auto old = kept.bytes.constFind(l);
        // A line whose text matches a line that was read is written with the bytes read for that
        // text. A Windows-1252 line can therefore be shorter here than its UTF-8 form, and that
        // shorter length is what is checked.
        const QByteArray line = old != kept.bytes.constEnd() ? *old : l.toUtf8();
        checkLength(path, l, line.size());
        bytes += line + "\r\n";
    }
    // The total includes the two bytes of each CR LF. Every check finishes before WriteWholeFile,
    // so a refusal leaves the disk untouched.
    if (bytes.size() > MaxTextFileBytes)
        throw FileError(QStringLiteral("%1 was not written: it would hold %2 bytes, and a CFG or settings file holds at "
                                       "most %3; %4")
                            .arg(path, QString::number(bytes.size()), QString::number(MaxTextFileBytes),
                                 keptText(path)));
    WriteWholeFile(path, bytes);
}

std::optional<QString> KeyLineRefusal(const QString& what, const QString& key, const QString& value)
{
    if (std::optional<QString> refusal = ControlCharacterRefusal(what, value))
        return refusal;
    // Measures the whole line as it would be written, without its line end. Key "Title" with a
    // 10-character ASCII value gives 16 bytes.
    const qint64 bytes = (key + u'=' + value).toUtf8().size();
    if (bytes <= MaxTextLineBytes)
        return std::nullopt;
    return what + QStringLiteral(" is too long to be kept: its line would hold %1 bytes, and a line of a CFG or "
                                 "settings file holds at most %2.")
                      .arg(QString::number(bytes), QString::number(MaxTextLineBytes));
}

QString WriteFailureCause(int error)
{
    switch (error) {
    case ENOSPC: return QStringLiteral("the disk is full (%1)").arg(SystemErrorText(error));
    case EDQUOT: return QStringLiteral("the disk quota is used up (%1)").arg(SystemErrorText(error));
    case EFBIG: return QStringLiteral("the file would be larger than the system allows (%1)").arg(SystemErrorText(error));
    case EROFS: return QStringLiteral("the disk is read-only (%1)").arg(SystemErrorText(error));
    default: return SystemErrorText(error);
    }
}

void WriteWholeFile(const QString& path, const QByteArray& bytes)
{
    // Taken before ReplaceFile, so the message describes the state before the failed attempt.
    const bool existed = FileExists(path);
    if (const int error = ReplaceFile(path, bytes))
        throw FileError(QStringLiteral("%1 could not be written: %2; %3").arg(path, WriteFailureCause(error),
                                                                         existed ? QStringLiteral("the file is as it was")
                                                                                 : QStringLiteral("no file was made")));
}

} // namespace Ostrel
