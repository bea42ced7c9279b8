// Questions the recording screen asks of the units table: a unit's next ID
// and the unit that holds a point. Coordinates and names are bound to the
// statements as parameters.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace Dao {
class Database;
class Recordset;
}

namespace Ostrel {

// A unit without limits holds NoLimit in all four bounds. A rectangle's
// MinX is always below its MaxX, so no rectangle reads as a unit without
// limits, not even one with a corner at NoLimit; and the units stored
// without limits by earlier runs read as before.
constexpr double NoLimit = -99999;
bool WithoutLimits(const std::optional<double>& minX, const std::optional<double>& minY,
                   const std::optional<double>& maxX, const std::optional<double>& maxY);
// The same of a row's values (an empty or non-numeric value is no bound).
bool WithoutLimits(const QVariant& minX, const QVariant& minY, const QVariant& maxX, const QVariant& maxY);
// The same test as an SQL condition on the units table's columns.
QString WithoutLimitsSql();

// Makes the unit's row the current record of UnitsRS (ordered by unit
// name); false when the unit has none.
bool SeekUnit(const QString& unit);
// The same on the units recordset given (none: no row).
bool SeekUnit(Dao::Recordset* units, const QString& unit);

// The names of the units, in the order of the units table's name index.
QStringList UnitNames();

// The last ID, right-justified, that a unit whose last ID is lastID keeps
// when id steps back: one less when id is that last ID (a numeric ID,
// compared as a whole number); no value when it keeps lastID.
std::optional<QString> SteppedBackID(const QString& id, const QVariant& lastID);
std::optional<QString> SteppedBackID(const QString& id, const QVariant& lastID, int idLength);

// The number after a unit's last ID: one more than it when it is numeric,
// else 1 (no ID, or one of letters); not yet right-justified to the ID width.
QString NextNumberAfter(const QVariant& lastID);
// The number after the last ID of the unit's row (found as SeekUnit finds
// it); 1 when the unit has no row.
QString NextUnitNumber(const QString& unit);

// The numeric ID (text, not yet right-justified) as an ID of the unit,
// right-justified to the ID field. Right-justifying an ID longer than the
// field would cut it ("100000" becomes "00000"), the unit's last ID would
// never move again and every new object would repeat one ID: that is a
// Dao::Error that says so. A CFG without an ID field keeps no IDs.
QString FittedUnitID(const QString& unit, const QString& number, int idLength);

// The first rectangle unit that holds the point. With lowerEdgesIn a point on
// the lower or left edge belongs to the rectangle; otherwise only a point
// strictly inside does. No value: no rectangle holds it; a null QVariant: the
// first that does has no name.
std::optional<QVariant> RectangleUnitAt(const QVariant& x, const QVariant& y, bool lowerEdgesIn);
std::optional<QVariant> RectangleUnitAt(Dao::Database& db, const QVariant& x, const QVariant& y, bool lowerEdgesIn);

// The first named circle unit whose centre lies at most its radius from the point.
std::optional<QString> CircleUnitAt(const QVariant& x, const QVariant& y);
std::optional<QString> CircleUnitAt(Dao::Database& db, const QVariant& x, const QVariant& y);

// The units without limits, in the units table's order.
QStringList UnitsWithoutLimits();
QStringList UnitsWithoutLimits(Dao::Database& db);

} // namespace Ostrel
