/*
 * Reads the points table of the open site database through the program's own connection, matching
 * records by the counter column.
 */
#include "points_rows.h"

#include "db/database.h"
#include "points_table.h"
#include "state.h"

QVariantMap PointsRow(int recNo)
{
    QVariantMap out;
    auto rs = Ostrel::SiteDB->openQuery(
        QStringLiteral("SELECT * FROM points WHERE %1 = ?").arg(Dao::quoteName(Ostrel::CounterColumn())), {recNo});
    if (rs->recordCount() == 0)
        return out;
    rs->moveFirst();
    for (const QString& name : rs->fieldNames())
        out[name.toUpper()] = rs->value(name);
    return out;
}

int PointsRowCount()
{
    return Ostrel::SiteDB->scalar(QStringLiteral("SELECT count(*) FROM points")).toInt();
}
