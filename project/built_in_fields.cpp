/*
 * Keeps a table of the fields with fixed roles and uses it in two ways: RoleOf reports what the
 * editor may change of a named field, and FieldsToEdit forces those fields' type, length and carry
 * and appends the ones that are missing. Both look names up through builtIn, which ignores case
 * and treats DATE and TIME as ordinary fields when dateAndTime is false.
 */
#include "built_in_fields.h"

#include "prompter.h"
#include "state.h"

namespace Ostrel {

namespace {

struct BuiltIn {
    const char* name;
    const char* type;
    int length;           // 0: as read
    int appendedLength;   // 0: never appended
    const char* prompt;
    FieldRole role;
};

// The row order sets the order in which missing fields are appended. The three flags fill
// FieldRole as deletable, typeAndCarry and length, so UNIT and ID allow only their length to
// change, while DATE and TIME may only be deleted.
const BuiltIn BuiltIns[] = {
    {"UNIT", "UNIT", 0, 6, "Unit", {false, false, true}},
    {"ID", "TEXT", 0, 5, "ID", {false, false, true}},
    {"SUFFIX", "NUMERIC", 10, 10, "Suffix", {false, false, false}},
    {"PRISM", "NUMERIC", 10, 10, "Prism", {false, false, false}},
    {"X", "NUMERIC", 10, 10, "X", {false, false, false}},
    {"Y", "NUMERIC", 10, 10, "Y", {false, false, false}},
    {"Z", "NUMERIC", 10, 10, "Z", {false, false, false}},
    {"DATE", "TEXT", 12, 0, "Date", {true, false, false}},
    {"TIME", "TEXT", 12, 0, "Time", {true, false, false}},
};

const BuiltIn* builtIn(const QString& name, bool dateAndTime)
{
    for (const BuiltIn& b : BuiltIns)
        if (name.compare(QLatin1String(b.name), Qt::CaseInsensitive) == 0)
            return b.appendedLength || dateAndTime ? &b : nullptr;
    return nullptr;
}

} // namespace

FieldRole RoleOf(const QString& name, bool dateAndTime)
{
    const BuiltIn* b = builtIn(name, dateAndTime);
    // An unknown name gets the default role, in which everything can be changed.
    return b ? b->role : FieldRole();
}

QVector<CfgField> FieldsToEdit(const QVector<CfgField>& model, bool dateAndTime)
{
    QVector<CfgField> fields = model;
    for (CfgField& f : fields) {
        const BuiltIn* b = builtIn(f.name, dateAndTime);
        if (!b)
            continue;
        f.type = QLatin1String(b->type);
        // A length of 0, as for UNIT and ID, keeps the length that was read.
        if (b->length)
            f.length = b->length;
        // Only the appendable fields lose their carry; DATE and TIME keep theirs.
        if (b->appendedLength)
            f.carry = false;
    }
    for (const BuiltIn& b : BuiltIns) {
        // DATE and TIME are skipped here, as is any field already present under the same name
        // regardless of case.
        if (!b.appendedLength || CfgFieldIndex(fields, QLatin1String(b.name)) >= 0)
            continue;
        // Once the list is full, each further missing field is told in its own message and
        // skipped.
        if (fields.size() == MaxFields) {
            MsgBox(QStringLiteral("A CFG file holds at most %1 fields; %2 is not added.").arg(MaxFields).arg(QLatin1String(b.name)));
            continue;
        }
        // The field is appended with an empty menu, the row's appended length and no carry.
        fields.append({QLatin1String(b.name), QLatin1String(b.type), QLatin1String(b.prompt), QString(),
                       b.appendedLength, false});
    }
    return fields;
}

} // namespace Ostrel
