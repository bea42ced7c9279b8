// The CFG file of a project: reading the current format into the program's
// state, and writing the whole file.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace Ostrel {

// The station stored in the settings section as read, for the question
// whether to continue with it.
struct StoredStation {
    QString name, x, y, z;
};
extern StoredStation CfgStation;

// Reads the settings section, the field sections and the button sections of
// CFGFile (current format).
void ReadCfgSettings();
void ReadCfgFields();
void ReadCfgButtons();
// The name of the field that a section header defines: the trimmed header
// without its first and last character, upper-cased ("[Notes]" is NOTES).
// Two headers that give one name define one field.
QString FieldNameOfHeader(const QString& header);
// Whether a line is the header of a field's section: a section that neither
// is the settings or a button's, nor would be read back as one once its
// field is written (a header "[OSTREL" without its bracket names no field).
bool IsFieldHeader(const QString& line);

// A field's length as the file gives it: the text as it stands there and
// the whole number that reading the file makes of it (not yet held to the
// range of a length).
struct LengthInFile {
    QString field;
    QString text;
    long long value = 0;
};
// The lengths of the fields that reading the lines gives, in field order:
// of the current format, and of the older keyword format.
QVector<LengthInFile> CfgFieldLengths(const QStringList& lines);
QVector<LengthInFile> LegacyFieldLengths(const QStringList& lines);

// True when any line of the file holds "[OSTREL]" (in any case); any other
// file is read in the older keyword format.
bool IsCurrentFormat(const QString& path);
bool IsCurrentFormat(const QStringList& lines);

struct CfgWriteOptions {
    bool stationAlways = true;     // station lines also when CurrentStation is empty
    bool upperCaseMenus = false;   // menu terms written upper-cased
    bool carryOver = true;         // carry over what the layout does not write
};

// Writes the whole CFG file from the program's state in the standard layout,
// then carries over from carryFrom (by default the file being replaced) what
// the layout does not write: every key and comment line of a section, the
// lines before the first section, the button sections it does not write, and
// as they stand the sections that the program's state does not hold (a
// repeated section, fields past the limit of 100). Lines carried over keep
// their bytes. Without options.carryOver the file holds the layout alone.
// Throws FileError.
void WriteCfgFile(const QString& path, const CfgWriteOptions& options = {},
                  const QString& carryFrom = QString());

// Reads a legacy (keyword) CFG file: CFGFile.
void ReadLegacyCfg();
// Some line is a keyword line of the legacy format ("FIELD: ID").
bool HasLegacyKeywordLine(const QStringList& lines);

// A file can be a CFG file unless it holds a NUL character (a binary file),
// or none of its lines holds "[OSTREL]", a section header or a keyword line
// of the legacy format (an empty file, some other text).
bool CanBeCfg(const QStringList& lines);

} // namespace Ostrel
