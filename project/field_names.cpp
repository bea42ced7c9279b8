#include "field_names.h"

namespace Ostrel {

namespace {

bool unfitCharacter(QChar c)
{
    return c == u'[' || c == u']' || c == u'=' || c == u'"' || c.category() == QChar::Other_Control;
}

// Sections of the CFG file that are no fields, and the points table's own column.
bool reserved(const QString& upper)
{
    static const QStringList names{"OSTREL", "BUTTON1", "BUTTON2", "BUTTON3", "BUTTON4", "BUTTON5", "BUTTON6",
                                   "RECNO"};
    return names.contains(upper);
}

} // namespace

QString FieldNameRefusal(const QString& name, const QStringList& fields)
{
    if (std::any_of(name.begin(), name.end(), unfitCharacter))
        return QStringLiteral("A field name cannot hold [, ], =, a double quote or a control character.");
    if (reserved(name.toUpper()))
        return name.toUpper() + QStringLiteral(" is a name the CFG file or the points table uses itself; "
                                               "give the field another name.");
    if (fields.contains(name, Qt::CaseInsensitive))
        return QStringLiteral("Duplicate field name.");
    return QString();
}

} // namespace Ostrel
