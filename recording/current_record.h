// The record on the screen is the current record of the points recordset;
// these read it without caring whether there is one.
#pragma once

#include "db/database.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace Ostrel {

// While one lives, the points recordset reads the file as it stood at one
// moment, and follows the records that another program added or deleted
// before it: a Reading of the open site database (none without one). Never
// held across a message.
class PointsReading {
public:
    PointsReading();

private:
    std::optional<Dao::Reading> reading;
};

// What a command on the record shown tells when another program deleted it.
inline QString ShownRecordGone()
{
    return QStringLiteral("The record shown is no longer in the points table: another program deleted it.");
}

// The points recordset stands on a record.
bool HasCurrentRecord();

// A points table is open and holds records.
bool TableWithRecords();

// A column of the current record; no value without a record or such a column.
QVariant RecordValue(const QString& column);

// A value that is there: neither missing nor Null.
inline bool HasValue(const QVariant& v)
{
    return v.isValid() && !v.isNull();
}

// Prism heights match to the millimetre: a height stored as a number in a
// table and one held for the prism list need not be equal to the last bit.
bool SameHeight(double a, double b);

} // namespace Ostrel
