#include "ini_section.h"

#include "cfg_file.h"
#include "state.h"
#include "textfile.h"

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

// Key of a key line (text before the first "="), or a null text.
QString keyOf(const QString& trimmed)
{
    const qsizetype eq = trimmed.indexOf(u'=');
    return eq < 0 ? QString() : trimmed.left(eq);
}

bool listed(const KeyTable& keys, const QString& key)
{
    const QString k = key.toUpper();
    for (const IniKey& row : keys)
        if (row.name.toUpper() == k)
            return true;
    return false;
}

// The copy of the file with the section's listed keys replaced; found tells
// whether the section was there.
QStringList replaceKeys(const QStringList& lines, const QString& section, const KeyTable& keys, bool& found)
{
    QStringList out;
    bool current = false;
    found = false;
    for (const QString& line : lines) {
        const QString t = line.trimmed();
        if (isHeader(t)) {
            out << line;
            current = sameHeader(t, section);
            if (!current)
                continue;
            found = true;
            for (const IniKey& row : keys)
                if (!row.name.trimmed().isEmpty() && !row.value.trimmed().isEmpty())
                    out << row.name + u'=' + row.value;
            continue;
        }
        const QString key = keyOf(t);
        if (current && !key.isNull() && listed(keys, key))
            continue;
        out << line;
    }
    return out;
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
    bool current = false;
    for (const QString& line : ReadLines(path)) {
        const QString t = line.trimmed();
        if (isHeader(t)) {
            current = sameHeader(t, section);
            continue;
        }
        const QString key = keyOf(t);
        if (!current || key.isNull())
            continue;
        const QString value = t.mid(key.size() + 1);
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
    QStringList lines;
    if (FileExists(path))
        lines = ReadLines(path);
    else {
        // The file is gone: write the whole configuration, then the keys.
        WriteCfgFile(path);
        lines = ReadLines(path);
    }
    bool found = false;
    QStringList out = replaceKeys(lines, section, keys, found);
    if (!found) {
        lines << QStringLiteral(" ") << section;
        out = replaceKeys(lines, section, keys, found);
    }
    WriteLines(path, out);
}

void RemoveButtonSections()
{
    if (CFGFile.isEmpty())
        return;
    QStringList out;
    bool skipping = false;
    for (const QString& line : ReadLines(CFGFile)) {
        const QString t = line.trimmed();
        if (isHeader(t))
            skipping = IsButtonHeader(t);
        if (!skipping)
            out << line;
    }
    WriteLines(CFGFile, out);
}

} // namespace Ostrel
