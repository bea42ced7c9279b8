// The text layer of INI-like files (the CFG file): read listed keys of one
// section, replace listed keys of one section, remove the shot-button sections.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace Ostrel {

struct IniKey {
    QString name;
    QString value;
};
// Rows 1..n of the design are elements 0..n-1 here.
using KeyTable = QVector<IniKey>;

// Builds a key table of names with empty values.
KeyTable Keys(std::initializer_list<const char*> names);
// Value of the first row of that name (any case), or "".
QString KeyValue(const KeyTable& keys, const QString& name);

// Fills the values of the listed keys found in the section ("[NAME]"). A key
// found twice reads as both values joined by the character with code 1, and a
// row that already holds a value is appended to. Blanks around a key line's
// "=" are ignored. A section that occurs more than once is read at its first
// occurrence only. A missing file is created holding the section line alone.
void ReadIniSection(const QString& path, const QString& section, KeyTable& keys);
// The same, from the lines of a file already read.
void ReadIniSection(const QStringList& lines, const QString& section, KeyTable& keys);
// The section (its first occurrence) holds a line of that key (any case),
// whatever its value.
bool SectionHasKey(const QStringList& lines, const QString& section, const QString& key);

// Replaces the listed keys of the section: rows with a name and a value are
// written right after the header, every line of a listed key is dropped; a
// key that the section holds in one line, spelled as the row spells it
// (letter case included) and with the value to write, keeps that line where
// it stands. Only the first occurrence of a repeated section is
// changed. A missing section is appended; a missing file is written whole
// from the program's state, then given the keys. "" as path does nothing, and
// so does a file in the older keyword format (it is only read). The section
// is bracketed when it is not already, and the caller's variable gets the
// bracketed name. A file whose text does not change is not written; a
// rewrite keeps the bytes of the lines it copies and replaces the file
// atomically; on failure it is left as it was and FileError is thrown. A
// section, key or value that holds a line break is such a failure: the
// line would be read back as two.
void WriteIniSection(const QString& path, QString& section, const KeyTable& keys);
inline void WriteIniSection(const QString& path, const QString& section, const KeyTable& keys)
{
    QString s = section;
    WriteIniSection(path, s, keys);
}

// True for the header of a shot-button section, "[BUTTON1]" to "[BUTTON6]"
// in any case, blanks around it ignored.
bool IsButtonHeader(const QString& header);

// The lines without the shot-button sections (each header with the lines up
// to the next header).
QStringList WithoutButtonSections(const QStringList& lines);

// Deletes the shot-button sections of CFGFile (a file of the current format).
void RemoveButtonSections();

} // namespace Ostrel
