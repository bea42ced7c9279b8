/*
 * Reads the points recordset's current record from shared state, giving no value rather than
 * failing when there is no recordset, record or column.
 */
#include "current_record.h"

#include "db/database.h"
#include "state.h"

#include <cmath>

namespace Ostrel {

PointsReading::PointsReading()
{
    if (SiteDB)
        reading.emplace(*SiteDB);
}

bool HasCurrentRecord()
{
    return PointsRS && !PointsRS->bof() && !PointsRS->eof();
}

bool TableWithRecords()
{
    return PointsTableOpen() && PointsRS && PointsRS->recordCount() > 0;
}

QVariant RecordValue(const QString& column)
{
    if (!HasCurrentRecord() || !PointsRS->hasField(column))
        return QVariant();
    return PointsRS->value(column);
}

bool SameHeight(double a, double b)
{
    // Heights 1.2344 and 1.2336 both round to 1234 and match.
    return std::llround(a * 1000) == std::llround(b * 1000);
}

} // namespace Ostrel
