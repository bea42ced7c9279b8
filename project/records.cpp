#include "records.h"

#include "db/database.h"
#include "points_table.h"
#include "state.h"

namespace Ostrel {

namespace {

// The recordset whose records were numbered last, and its count of records
// followed then.
const Dao::Recordset* numberedRecords = nullptr;
quint64 numberedFollowing = 0;

} // namespace

// One pass over the record numbers in the order of the record-counter index;
// PointsRS itself does not move.
void RenumberRecords()
{
    if (!SiteDB || !PointsRS)
        return;
    numberedRecords = PointsRS.get();
    numberedFollowing = PointsRS->recordsFollowed();
    if (PointsRS->recordCount() == 0)
        return;
    const QString sql = QStringLiteral("SELECT %2 FROM %1 ORDER BY %2")
                            .arg(Dao::quoteName(PointsRS->tableName()), Dao::quoteName(CounterColumn()));
    int position = 0;
    SiteDB->forEach(sql, {}, [&position](const Dao::Row& row) {
        ++position;
        bool ok = false;
        const qint64 recNo = row.value(0).toLongLong(&ok);
        // Numbers outside the table of positions are never shown.
        if (ok && recNo >= 0 && recNo <= MaxRecords)
            RecordPosition[recNo] = position;
    });
}

void FollowRecordPositions()
{
    if (PointsRS && (PointsRS.get() != numberedRecords || PointsRS->recordsFollowed() != numberedFollowing))
        RenumberRecords();
}

} // namespace Ostrel
