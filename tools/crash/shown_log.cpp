/*
 * Writes the shown log through a raw descriptor opened for appending and reads it back into
 * ShownRecords. The constructor first counts the shots already logged, then opens the file, and
 * ends a last line that has no line end. Each record is built by append into one buffer of
 * tab-joined, percent-encoded values and sent in a single write. The reader skips lines it does
 * not recognise, and a later edit or shooting of the same RecNo replaces an earlier one.
 */
#include "shown_log.h"

#include "textfile.h"

#include <QFile>
#include <QUrl>
#include <fcntl.h>
#include <unistd.h>

namespace {

QList<QByteArray> wholeLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // An empty file still splits into one empty element, so removeLast never meets an empty list.
    QList<QByteArray> lines = f.readAll().split('\n');
    lines.removeLast();   // empty after the last line end, or a line cut off
    return lines;
}

QString decoded(const QByteArray& field) { return QUrl::fromPercentEncoding(field); }

} // namespace

ShownLog::ShownLog(const QString& path)
{
    // The count is taken before the descriptor opens, so shots() continues from what earlier runs
    // logged.
    shotCount = ReadShownLog(path).shots.size();
    fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        throw Ostrel::FileError(path + QStringLiteral(": cannot be opened"));
    // A line cut off by the last kill is ended, so that it stays apart.
    QFile f(path);
    if (f.open(QIODevice::ReadOnly) && f.size() > 0 && f.seek(f.size() - 1) && f.read(1) != "\n")
        append({QStringLiteral("cut")});
}

ShownLog::~ShownLog()
{
    if (fd >= 0)
        ::close(fd);
}

void ShownLog::append(const QStringList& values)
{
    QByteArray line;
    for (const QString& v : values)
        line += (line.isEmpty() ? "" : "\t") + QUrl::toPercentEncoding(v);
    line += '\n';
    // A failed or short write throws, so callers count nothing that was not written whole.
    if (::write(fd, line.constData(), size_t(line.size())) != line.size())
        throw Ostrel::FileError(QStringLiteral("the shown log could not be written"));
}

void ShownLog::shot(const ShownShot& s)
{
    append({QStringLiteral("shot"), QString::number(s.recNo), s.unit, s.id, s.suffix, s.xyz[0], s.xyz[1], s.xyz[2]});
    ++shotCount;
}

void ShownLog::edit(int recNo, const QString& notes)
{
    append({QStringLiteral("edit"), QString::number(recNo), notes});
}

void ShownLog::shooting(int recNo, ShotKind kind, int button)
{
    append({QStringLiteral("shooting"), QString::number(recNo), QString::number(int(kind)), QString::number(button)});
}

ShownRecords ReadShownLog(const QString& path)
{
    ShownRecords out;
    for (const QByteArray& line : wholeLines(path)) {
        const QList<QByteArray> f = line.split('\t');
        // Split always yields at least one element, so f[0] exists; a field count other than the
        // one each writer sends drops the line.
        if (f[0] == "shot" && f.size() == 8)
            out.shots.append({f[1].toInt(), decoded(f[2]), decoded(f[3]), decoded(f[4]),
                              {decoded(f[5]), decoded(f[6]), decoded(f[7])}});
        else if (f[0] == "edit" && f.size() == 3)
            out.notes[f[1].toInt()] = decoded(f[2]);
        else if (f[0] == "shooting" && f.size() == 4)
            out.shootings[f[1].toInt()] = {ShotKind(f[2].toInt()), f[3].toInt()};
    }
    return out;
}
