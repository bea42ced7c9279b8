// Fuzz target of the INI section reader and writer. The input is a file; the
// value to write is taken from its first line. Properties: reading never
// fails; a write of the settings section, and of the first section the file
// holds, reads back as written (the format keeps no blanks at a value's
// ends); a file of the older keyword format is never changed; and the lines
// outside the section written are left as they stood.
#include "cfg_file.h"
#include "fuzz_support.h"
#include "ini_section.h"
#include "textfile.h"

using namespace Ostrel;

namespace {

// The lines of the file outside the first occurrence of the section.
QStringList outside(const QStringList& lines, const QString& section)
{
    QStringList out;
    bool inside = false, done = false;
    for (const QString& line : lines) {
        const QString t = line.trimmed();
        if (t.startsWith(u'[')) {
            if (inside)
                done = true;
            inside = !done && t.toUpper() == section.toUpper();
        }
        if (!inside)
            out << line;
    }
    return out;
}

QString firstHeader(const QStringList& lines)
{
    for (const QString& line : lines)
        if (line.trimmed().startsWith(u'['))
            return line.trimmed();
    return QString();
}

void writeAndReadBack(const QString& path, const QString& section, const QString& key, const QString& value)
{
    const FileLines before = ReadFileLines(path);
    WriteIniSection(path, section, {{key, value}});
    const QStringList after = ReadLines(path);
    if (!IsCurrentFormat(before.text)) {
        Check(after == before.text, "a file of the keyword format is not written");
        return;
    }
    KeyTable keys{{key, QString()}};
    ReadIniSection(path, section, keys);
    if (!value.trimmed().isEmpty())
        Check(keys[0].value == value.trimmed(), "a key written reads back",
              Shown(section) + u' ' + Shown(key) + QStringLiteral(" wrote ") + Shown(value) + QStringLiteral(" read ")
                  + Shown(keys[0].value));
    const QString bracketed = section.startsWith(u'[') ? section : u'[' + section + u']';
    Check(outside(after, bracketed) == outside(before.text, bracketed) || !before.text.contains(bracketed),
          "the lines outside the section written stay as they stood", Shown(bracketed));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = StartInputFile("fuzz.cfg", data, size);
    KeyTable keys = Keys({"Database", "DBPath", "PointTable", "StationX", "Title", "Type", "Menu"});
    ReadIniSection(path, QStringLiteral("[OSTREL]"), keys);
    const QStringList lines = ReadLines(path);
    const QString value = lines.value(0);
    writeAndReadBack(path, QStringLiteral("[OSTREL]"), QStringLiteral("Database"), value);
    const QString header = firstHeader(lines);
    if (!header.isEmpty())
        writeAndReadBack(path, header, QStringLiteral("Title"), value);
    return 0;
}
