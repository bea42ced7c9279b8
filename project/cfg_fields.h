// The recording fields of a CFG file as the editors work on them: a list
// that they change freely, written into the file only when the user asks.
#pragma once

#include "cfg_file.h"

#include <QString>
#include <QVector>
#include <optional>

namespace Ostrel {

struct CfgField {
    QString name;     // upper case
    QString type;     // "TEXT", "NUMERIC", "MENU", "UNIT", "INSTRUMENT"; "" until chosen
    QString prompt;
    QString menu;     // terms joined by commas
    int length = 0;
    bool carry = false;

    bool operator==(const CfgField&) const = default;
};

// Fields 1 to FieldCount of the field model.
QVector<CfgField> FieldModel();

// Why the field cannot be written into a CFG file, naming it, or none: its
// prompt, type or menu holds a line break, which would split its line, or
// another control character (a tab; the character that joins the values of
// a key a file gives twice), or its line would be longer than the reader
// takes (KeyLineRefusal).
std::optional<QString> CfgFieldRefusal(const CfgField& field);

// The first field of that name (any case), or -1.
int CfgFieldIndex(const QVector<CfgField>& fields, const QString& name);

// The editors may rewrite the CFG file at path: it is missing (it is then
// written whole) or of the current format. A file of the older keyword
// format is only read: the user is told to save it in the current format
// first, and the answer is false.
bool CfgRewritable(const QString& path);

// Writes the whole CFG file CFGFile, with these fields in the place of the
// field model's, in the standard layout (WriteCfgFile, carrying over from the
// file it replaces). The shot buttons keep the presets of the fields that
// remain, found by name. The program's state is the same afterwards: the
// caller reloads the file. Throws FileError, and the file is then as it was.
void WriteCfgFields(const QVector<CfgField>& fields, const CfgWriteOptions& options);
// The same, written to path in place of CFGFile, carrying over from carryFrom
// (by default the file it replaces).
void WriteCfgFieldsTo(const QString& path, const QVector<CfgField>& fields, const CfgWriteOptions& options,
                      const QString& carryFrom = QString());

} // namespace Ostrel
