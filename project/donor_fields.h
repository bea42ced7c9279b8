// Recording fields taken over from another project's CFG file (the donor).
#pragma once

#include "cfg_fields.h"

#include <QString>
#include <QVector>

#include <optional>

namespace Ostrel {

// The donor list holds at most this many fields.
constexpr int MaxDonorFields = 51;

// The fields the donor defines that a project can take over, in file order:
// every section but the settings, the shot buttons and the fields that
// every project has already (UNIT, ID, SUFFIX, PRISM, X, Y, Z and the raw
// measurement VANGLE, HANGLE, SLOPED); a name that repeats is listed once.
// Type upper-cased; Length rounded, 0 when not given; Carry on for "true"
// or "yes". A field is not offered when the field editor would refuse its
// name with addedPrefix before it (the name the merge gives it), when its
// name begins or ends with a blank, when its Length is no number or when its
// prompt, type or menu holds a control character (CfgFieldRefusal); fields
// past the limit are left out; each is told in a message. A donor that
// cannot be opened as a CFG file (CfgRefusal) is refused in the words of its
// opening, and nothing is read from it. Throws FileError when the donor
// cannot be read.
std::optional<QVector<CfgField>> ReadDonorFields(const QString& donor, const QString& addedPrefix = QString());

// Merges the donor fields into fields, in order. A name the project has
// already is asked about: Yes replaces that field's definition where it
// stands, Cancel skips it, and No adds it anyway; any other field is added
// at the end. A field is added under its name with addedPrefix before it
// (the earlier edition's "Copy of "); one whose name the project has already
// is told that a CFG file holds a field once and skipped. False when the
// merge would take the project past MaxFields fields: after the message,
// fields are as they were.
bool MergeDonorFields(QVector<CfgField>& fields, const QVector<CfgField>& donor,
                      const QString& addedPrefix = QString());

} // namespace Ostrel
