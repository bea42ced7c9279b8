// Which texts can name a new recording field. A field's name is the header of
// its CFG section and the name of its column in the points table, so it must
// stay readable as both.
#pragma once

#include <QString>
#include <QStringList>

namespace Ostrel {

// Why name cannot be the name of a new field beside the fields listed, or ""
// when it can. The name is given trimmed and not empty. Refused: a name that
// holds "[", "]", "=", a double quote or a control character (the CFG file
// could not hold it as a header), the names of the CFG file's own sections
// and of the points table's counter, and a name listed already (any case).
QString FieldNameRefusal(const QString& name, const QStringList& fields);

} // namespace Ostrel
