/*
 * Holds the rules for which points-table columns the data grid offers and checks, and how wide the
 * columns and the window start. ParseGridFields reads the stored key. ListedColumns and
 * CheckedAtLoad decide the list and its check marks. GridFieldsValue writes the shown names back.
 */
#include "grid_columns.h"

#include "helpers.h"
#include "points_table.h"
#include "state.h"

#include <algorithm>

namespace Ostrel {

QStringList DefaultGridFields()
{
    return {QStringLiteral("unit"), QStringLiteral("id"), QStringLiteral("suffix"),
            QStringLiteral("x"),    QStringLiteral("y"),  QStringLiteral("z")};
}

QStringList ParseGridFields(const QString& text)
{
    return SplitCommaList(text);
}

QStringList ListedColumns(const QVector<Dao::Field>& columns)
{
    QStringList listed;
    for (const Dao::Field& c : columns)
        if (c.name.compare(CounterColumn(), Qt::CaseInsensitive) != 0)
            listed << c.name.toLower();
    return listed;
}

bool CheckedAtLoad(const QString& column, const QStringList& gridFields)
{
    const QString name = column.toLower();
    // The defaults apply only when GridFields is empty; a list that names none of them leaves them
    // unchecked.
    if (gridFields.isEmpty() && DefaultGridFields().contains(name))
        return true;
    return std::any_of(gridFields.begin(), gridFields.end(), [&](const QString& f) { return f.toLower() == name; });
}

QString GridFieldsValue(const QStringList& shown)
{
    return shown.join(u',');
}

int ColumnWidth(const Dao::Field& column, const QFontMetrics& font)
{
    // A size read from another program's declaration can be any number; no
    // text of a field is longer than the largest.
    if (column.type == Dao::Type::Text)
        return font.horizontalAdvance(QString(std::clamp(column.size - 1, 1, MaxFieldLength - 1), u'W'));
    return font.horizontalAdvance(QStringLiteral("000000000"));
}

QSize GridOpeningSize(int widthTwips, int heightTwips)
{
    // A stored 8000 by 5000 opens at 9525 by 5000.
    return {std::max(widthTwips, 9525), std::max(heightTwips, 3165)};
}

} // namespace Ostrel
