// The fields with fixed roles (UNIT, ID, SUFFIX, PRISM, X, Y, Z, DATE, TIME)
// as the field editor treats them.
#pragma once

#include "cfg_fields.h"

namespace Ostrel {

// What the field editor lets the user change of a field.
struct FieldRole {
    bool deletable = true;
    bool typeAndCarry = true;   // the type options and the carry box
    bool length = true;
};
// dateAndTime: DATE and TIME have their fixed roles (else they are fields
// like any other, as in the earlier edition).
FieldRole RoleOf(const QString& name, bool dateAndTime = true);

// The fields as the field editor opens them: the fields with fixed roles get
// their type, length and carry (UNIT "UNIT" and ID "TEXT" with their lengths;
// SUFFIX, PRISM, X, Y, Z "NUMERIC" of length 10; DATE and TIME "TEXT" of
// length 12 keeping their carry; none of the others carried), and those of
// UNIT, ID, SUFFIX, PRISM, X, Y, Z that are missing are appended in this
// order with their default prompts. A field that would be one past the limit
// of MaxFields is told and left out.
QVector<CfgField> FieldsToEdit(const QVector<CfgField>& model, bool dateAndTime = true);

} // namespace Ostrel
