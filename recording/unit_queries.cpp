/*
 * Answers the recording screen's questions about the units table of the site database. These cover
 * whether a unit has no limits, finding a unit's row in UnitsRS, listing unit names, stepping and
 * fitting unit IDs, and finding the rectangle or circle unit that holds a point. Queries are read
 * through forward-only recordsets, with values bound as parameters and the table named by SqlName
 * for the database in use. Overloads without a database or recordset use OpenDatabase() or
 * UnitsRS.
 */
#include "unit_queries.h"

#include "current_record.h"
#include "db/database.h"
#include "fixed_tables.h"
#include "helpers.h"
#include "screen_text.h"
#include "site_database.h"
#include "state.h"

#include <cmath>

namespace Ostrel {

namespace {

std::unique_ptr<Dao::Recordset> query(Dao::Database& db, const QString& sql, const QVariantList& params)
{
    // Forward-only: each result is read once, front to back, from moveFirst.
    return db.openQuery(sql, params, Dao::RecordsetType::ForwardOnly);
}

// The units table as the database keeps it.
QString unitsTable(const Dao::Database& db)
{
    return SqlName(db, UnitsTable);
}

} // namespace

bool WithoutLimits(const std::optional<double>& minX, const std::optional<double>& minY,
                   const std::optional<double>& maxX, const std::optional<double>& maxY)
{
    // A bound counts only when it is present and exactly NoLimit, so one missing bound makes the
    // unit one with limits.
    const auto marked = [](const std::optional<double>& bound) { return bound && *bound == NoLimit; };
    return marked(minX) && marked(minY) && marked(maxX) && marked(maxY);
}

bool WithoutLimits(const QVariant& minX, const QVariant& minY, const QVariant& maxX, const QVariant& maxY)
{
    const auto bound = [](const QVariant& v) -> std::optional<double> {
        bool ok = false;
        const double d = v.isValid() && !v.isNull() ? v.toDouble(&ok) : 0;
        return ok ? std::optional<double>(d) : std::nullopt;
    };
    return WithoutLimits(bound(minX), bound(minY), bound(maxX), bound(maxY));
}

QString WithoutLimitsSql()
{
    // NoLimit is formatted with no decimals, giving -99999 in each of the four comparisons.
    return QStringLiteral("(MinX = %1 AND MinY = %1 AND MaxX = %1 AND MaxY = %1)").arg(NoLimit, 0, 'f', 0);
}

bool SeekUnit(const QString& unit)
{
    return SeekUnit(UnitsRS.get(), unit);
}

bool SeekUnit(Dao::Recordset* units, const QString& unit)
{
    if (!units)
        return false;
    // The index is switched only when it is not already UnitName, compared without case; noMatch
    // after the seek decides the result.
    if (units->index().compare(QLatin1String("UnitName"), Qt::CaseInsensitive) != 0)
        units->setIndex(QStringLiteral("UnitName"));
    units->seek({unit});
    return !units->noMatch();
}

QStringList UnitNames()
{
    QStringList names;
    Dao::Database& db = OpenDatabase();
    db.forEach(QStringLiteral("SELECT Unit FROM %1 WHERE Unit IS NOT NULL ORDER BY Unit COLLATE NOCASE").arg(unitsTable(db)), {},
               [&names](const Dao::Row& row) { names << row.value(0).toString(); });
    return names;
}

std::optional<QString> SteppedBackID(const QString& id, const QVariant& lastID)
{
    return SteppedBackID(id, lastID, IDLength);
}

std::optional<QString> SteppedBackID(const QString& id, const QVariant& lastID, int idLength)
{
    const double v = LeadingNumber(id);
    // An ID of 0 or with no leading number never steps back. For example, id "    5" with lastID "
    // 5" gives "4", padded to "    4", while id "    3" with that lastID gives no value.
    if (v == 0 || v != RoundHalfEven(LeadingNumber(ValueText(lastID))))
        return std::nullopt;
    return OstrelWindows::PadID(ValueText(v - 1), idLength);
}

QString NextNumberAfter(const QVariant& lastID)
{
    // A numeric ID sorts below "A" as the database compares text, without
    // regard to case: right-justified, its blanks and digits come first.
    const QString last = ValueText(lastID);
    const bool numeric = HasValue(lastID) && last.compare(QLatin1String("A"), Qt::CaseInsensitive) < 0;
    // Examples: lastID "    4" gives "5"; "B7", or no value, gives "1".
    return numeric ? ValueText(LeadingNumber(last) + 1) : QStringLiteral("1");
}

QString NextUnitNumber(const QString& unit)
{
    // This moves UnitsRS's current record as a side effect of the seek.
    return NextNumberAfter(SeekUnit(unit) ? UnitsRS->value(QStringLiteral("ID")) : QVariant());
}

QString FittedUnitID(const QString& unit, const QString& next, int idLength)
{
    // For example, with idLength 5, "5" is padded to five characters and "100000" (six) throws.
    // With idLength 0, everything goes to PadID.
    if (idLength == 0 || next.size() <= idLength)
        return OstrelWindows::PadID(next, idLength);
    throw Dao::Error(QStringLiteral("The next ID of unit %1, %2, is longer than the ID field (%3 characters). Make the "
                                    "ID field longer in the CFG file or start a new unit.")
                         .arg(unit, next)
                         .arg(idLength));
}

std::optional<QVariant> RectangleUnitAt(const QVariant& x, const QVariant& y, bool lowerEdgesIn)
{
    return RectangleUnitAt(OpenDatabase(), x, y, lowerEdgesIn);
}

std::optional<QVariant> RectangleUnitAt(Dao::Database& db, const QVariant& x, const QVariant& y, bool lowerEdgesIn)
{
    // Only the lower edges depend on lowerEdgesIn; the upper edges (MaxX, MaxY) are always
    // outside. With MinX 1000, x = 1000 is held only when lowerEdgesIn is true.
    const QString low = lowerEdgesIn ? QStringLiteral("<=") : QStringLiteral("<");
    auto rs = query(db, QStringLiteral("SELECT Unit FROM %2 WHERE MinX %1 ? AND MaxX > ? AND MinY %1 ? "
                                   "AND MaxY > ? ORDER BY rowid LIMIT 1")
                        .arg(low, unitsTable(db)),
                    {x, x, y, y});
    if (rs->recordCount() == 0)
        return std::nullopt;
    rs->moveFirst();
    // The first match by rowid wins even when its Unit is null, which the header distinguishes
    // from no match.
    return rs->value(QStringLiteral("Unit"));
}

std::optional<QString> CircleUnitAt(const QVariant& x, const QVariant& y)
{
    return CircleUnitAt(OpenDatabase(), x, y);
}

std::optional<QString> CircleUnitAt(Dao::Database& db, const QVariant& x, const QVariant& y)
{
    // The square around each circle narrows the candidates; the distance decides.
    auto rs = query(db, QStringLiteral("SELECT Unit, CenterX, CenterY, Radius FROM %1 "
                                   "WHERE abs(CenterX - ?) <= Radius AND abs(CenterY - ?) <= Radius ORDER BY rowid")
                        .arg(unitsTable(db)),
                    {x, y});
    if (rs->recordCount() == 0)
        return std::nullopt;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const QVariant unit = rs->value(QStringLiteral("Unit"));
        // For example, centre (0,0) with radius 2: the point (1.8,1.5) passes the square, but its
        // distance is about 2.34, so the next candidate is tried.
        const double d = std::hypot(rs->value(QStringLiteral("CenterX")).toDouble() - x.toDouble(),
                                    rs->value(QStringLiteral("CenterY")).toDouble() - y.toDouble());
        if (unit.isValid() && !unit.isNull() && d <= rs->value(QStringLiteral("Radius")).toDouble())
            return unit.toString();
    }
    return std::nullopt;
}

QStringList UnitsWithoutLimits()
{
    return UnitsWithoutLimits(OpenDatabase());
}

QStringList UnitsWithoutLimits(Dao::Database& db)
{
    QStringList units;
    auto rs = query(
        db, QStringLiteral("SELECT Unit FROM %1 WHERE %2 ORDER BY rowid").arg(unitsTable(db), WithoutLimitsSql()), {});
    if (rs->recordCount() == 0)
        return units;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        units << ValueText(rs->value(QStringLiteral("Unit")));
    return units;
}

} // namespace Ostrel
