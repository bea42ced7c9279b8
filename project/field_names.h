// Which texts can name a new recording field. A field's name is the header of
// its CFG section and the name of its column in the points table, so it must
// stay readable as both; the recording screen labels the field with it, so it
// must fit there too.
#pragma once

#include <QString>
#include <QStringList>

namespace Ostrel {

// Why a name cannot name a new field beside the fields listed, in the order
// the rule looks: a name that holds "[", "]", "=", a double quote or a
// control character (the CFG file could not hold it as a header); one of the
// names of the CFG file's own sections and of the points table's counter;
// a name listed already (any case); a name longer than the recording screen
// lays out (MaxFieldNameLength). The name is given trimmed and not empty.
enum class FieldNameFault { None, Character, Reserved, Listed, TooLong };
FieldNameFault NewFieldNameFault(const QString& name, const QStringList& fields);

// The fault as the field editor tells it, or "" for none.
QString FieldNameRefusal(const QString& name, const QStringList& fields);

// The length rule, as the messages that refuse a longer name state it.
QString FieldNameLengthRule();

} // namespace Ostrel
