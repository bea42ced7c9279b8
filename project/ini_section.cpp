#include "ini_section.h"

#include "cfg_file.h"
#include "state.h"
#include "textfile.h"

#include <QHash>
#include <QSet>

namespace Ostrel {

KeyTable Keys(std::initializer_list<const char*> names)
{
    KeyTable t;
    for (const char* n : names)
        t.append({QString::fromLatin1(n), QString()});
    return t;
}

QString KeyValue(const KeyTable& keys, const QString& name)
{
    for (const IniKey& k : keys)
        if (k.name.compare(name, Qt::CaseInsensitive) == 0)
            return k.value;
    return QString();
}

namespace {

bool isHeader(const QString& trimmed) { return trimmed.startsWith(u'['); }

bool sameHeader(const QString& trimmed, const QString& section)
{
    return trimmed.toUpper() == section.trimmed().toUpper();
}

// Key of a key line (the text before the first "=", blanks around it
// ignored), or a null text.
QString keyOf(const QString& line)
{
    const QString t = line.trimmed();
    const qsizetype eq = t.indexOf(u'=');
    return eq < 0 ? QString() : t.left(eq).trimmed();
}

// Value of a key line: the text after the first "=", blanks around it ignored.
QString valueOf(const QString& line)
{
    const QString t = line.trimmed();
    return t.mid(t.indexOf(u'=') + 1).trimmed();
}

// The first occurrence of a section: the index of its header and of the line
// after its last line. A section that occurs again later is read and written
// only here; the other occurrences stay as they are.
struct Occurrence {
    qsizetype header = -1;
    qsizetype end = -1;
    bool found() const { return header >= 0; }
};

Occurrence firstOccurrence(const QStringList& lines, const QString& section)
{
    Occurrence o;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString t = lines[i].trimmed();
        if (!isHeader(t))
            continue;
        if (o.found()) {
            o.end = i;
            return o;
        }
        if (sameHeader(t, section))
            o.header = i;
    }
    if (o.found())
        o.end = lines.size();
    return o;
}

// Upper-cased key -> its lines in the section, each as key=value with the
// key spelled as the line spells it and the blanks around both left out.
QHash<QString, QStringList> keyLines(const QStringList& lines, const Occurrence& o)
{
    QHash<QString, QStringList> out;
    for (qsizetype i = o.header + 1; i < o.end; ++i) {
        const QString key = keyOf(lines[i]);
        if (!key.isNull())
            out[key.toUpper()] << key + u'=' + valueOf(lines[i]);
    }
    return out;
}

bool written(const IniKey& row) { return !row.name.trimmed().isEmpty() && !row.value.trimmed().isEmpty(); }

// The copy of the file with the section's listed keys replaced. A key that
// the section already holds in one line, spelled as the row spells it and
// with the value to write, keeps that line where it stands, so that a write
// that changes nothing changes no byte; another spelling is a change, and
// the line is written as the row spells it.
QStringList replaceKeys(const QStringList& lines, const Occurrence& o, const KeyTable& keys)
{
    const QHash<QString, QStringList> present = keyLines(lines, o);
    QSet<QString> listed, unchanged;
    for (const IniKey& row : keys) {
        const QString k = row.name.trimmed().toUpper();
        listed.insert(k);
        if (written(row) && present.value(k) == QStringList{row.name.trimmed() + u'=' + row.value.trimmed()})
            unchanged.insert(k);
    }
    QStringList out = lines.mid(0, o.header + 1);
    for (const IniKey& row : keys)
        if (written(row) && !unchanged.contains(row.name.trimmed().toUpper()))
            out << row.name + u'=' + row.value;
    for (qsizetype i = o.header + 1; i < o.end; ++i) {
        const QString key = keyOf(lines[i]).toUpper();
        if (key.isNull() || !listed.contains(key) || unchanged.contains(key))
            out << lines[i];
    }
    return out + lines.mid(o.end);
}

} // namespace

bool IsButtonHeader(const QString& header)
{
    const QString l = header.trimmed().toLower();
    return l.size() == 9 && l.startsWith(QLatin1String("[button")) && l[7] >= u'1' && l[7] <= u'6'
        && l[8] == u']';
}

void ReadIniSection(const QString& path, const QString& section, KeyTable& keys)
{
    if (!FileExists(path)) {
        WriteLines(path, {section});
        return;
    }
    ReadIniSection(ReadLines(path), section, keys);
}

bool SectionHasKey(const QStringList& lines, const QString& section, const QString& key)
{
    const Occurrence o = firstOccurrence(lines, section);
    for (qsizetype i = o.header + 1; o.found() && i < o.end; ++i)
        if (keyOf(lines[i]).compare(key, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void ReadIniSection(const QStringList& lines, const QString& section, KeyTable& keys)
{
    const Occurrence o = firstOccurrence(lines, section);
    for (qsizetype i = o.header + 1; o.found() && i < o.end; ++i) {
        const QString key = keyOf(lines[i]);
        if (key.isNull())
            continue;
        const QString value = valueOf(lines[i]);
        for (IniKey& row : keys) {
            if (row.name.toUpper() != key.toUpper())
                continue;
            row.value = row.value.isEmpty() ? value : row.value + QChar(1) + value;
            break;
        }
    }
}

void WriteIniSection(const QString& path, QString& section, const KeyTable& keys)
{
    if (path.isEmpty())
        return;
    section = section.trimmed();
    if (!section.startsWith(u'['))
        section = u'[' + section + u']';
    // A section, key or value with a line break is refused before anything
    // is written, before a missing file is made whole too.
    QStringList rows{section};
    for (const IniKey& row : keys)
        rows << row.name + u'=' + row.value;
    CheckLinesWhole(path, rows);
    if (!FileExists(path))
        WriteCfgFile(path);   // the file is gone: the whole configuration, then the keys
    const FileLines old = ReadFileLines(path);
    // The older keyword format is only read: the user is told at its opening
    // to save it in the current format.
    if (!IsCurrentFormat(old.text))
        return;
    QStringList lines = old.text;
    Occurrence o = firstOccurrence(lines, section);
    if (!o.found()) {
        lines << QStringLiteral(" ") << section;
        o = firstOccurrence(lines, section);
    }
    const QStringList out = replaceKeys(lines, o, keys);
    if (out != old.text)
        WriteLines(path, out, old);
}

QStringList WithoutButtonSections(const QStringList& lines)
{
    QStringList out;
    bool skipping = false;
    for (const QString& line : lines) {
        const QString t = line.trimmed();
        if (isHeader(t))
            skipping = IsButtonHeader(t);
        if (!skipping)
            out << line;
    }
    return out;
}

void RemoveButtonSections()
{
    if (CFGFile.isEmpty())
        return;
    const FileLines old = ReadFileLines(CFGFile);
    if (!IsCurrentFormat(old.text))
        return;
    const QStringList out = WithoutButtonSections(old.text);
    if (out != old.text)
        WriteLines(CFGFile, out, old);
}

} // namespace Ostrel
