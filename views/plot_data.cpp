/*
 * Builds and runs the SQL that the site plot needs against the open site database, streaming each
 * query row by row through forEach into a callback. Table and column names are quoted with
 * Dao::quoteName, and values pass through PlotValue, so an empty or non-numeric cell becomes no
 * value rather than zero. The extent helpers fold aggregates and unit rows into the AxisRange
 * members of a PlotExtents. The record, datum, unit and pick helpers turn rows into the small
 * structs that the picture and the window draw from. Optional label columns are selected as NULL
 * when the points table lacks them, so the same query text works on every table layout.
 */
#include "plot_data.h"

#include "db/database.h"
#include "edition.h"
#include "fixed_tables.h"
#include "points_table.h"
#include "site_database.h"
#include "state.h"
#include "unit_queries.h"

namespace Ostrel {

namespace {

QString points()
{
    return Dao::quoteName(PointsTable);
}

QString counter()
{
    return Dao::quoteName(CounterColumn());
}

// The column of the points table, or NULL when the table lacks it (a CFG
// may leave out the built-in fields that only label a point).
QString columnOrNull(const char* name)
{
    // Looks the column up in the table's schema on each call. A missing column is selected as the
    // literal NULL, which reads back as no value and as an empty caption part.
    const QString column = QLatin1String(name);
    return OpenDatabase().field(PointsTable, column) ? Dao::quoteName(column) : QStringLiteral("NULL");
}

// The numbers of a column: a text stored in it is no coordinate.
QString numbers(const QString& column)
{
    // typeof is SQLite's storage class, so a number stored as text yields NULL under the CASE. max
    // and min then ignore it instead of comparing it as text.
    return QStringLiteral("CASE WHEN typeof(%1) IN ('integer', 'real') THEN %1 END").arg(column);
}

// max and min of X, Y and Z in one row.
void widenByAggregate(PlotExtents& e, const QString& table)
{
    // One SELECT with six aggregates: result columns 2k and 2k+1 are the max and min of axis k, in
    // X, Y, Z order. On an empty table every aggregate is NULL, PlotValue gives no value, and the
    // ranges stay as they were.
    QStringList terms;
    for (const char* axis : {"X", "Y", "Z"})
        terms << QStringLiteral("max(%1), min(%1)").arg(numbers(QLatin1String(axis)));
    OpenDatabase().forEach(QStringLiteral("SELECT %1 FROM %2").arg(terms.join(QStringLiteral(", ")), table), {},
                           [&](const Dao::Row& row) {
                               AxisRange* axes[] = {&e.x, &e.y, &e.z};
                               for (int k = 0; k < 3; ++k) {
                                   axes[k]->widen(PlotValue(row.value(2 * k)));
                                   axes[k]->widen(PlotValue(row.value(2 * k + 1)));
                               }
                           });
}

// The order of these columns fixes the field order of UnitRow in forEachUnit: values 0 to 6 fill
// minX through radius.
const char* const UnitColumns = "MinX, MinY, MaxX, MaxY, CenterX, CenterY, Radius";

struct UnitRow {
    std::optional<double> minX, minY, maxX, maxY, cx, cy, radius;
    bool withoutLimits() const { return WithoutLimits(minX, minY, maxX, maxY); }
};

void forEachUnit(const std::function<void(const UnitRow&)>& onUnit)
{
    OpenDatabase().forEach(
        QStringLiteral("SELECT %1 FROM %2 ORDER BY Unit")
            .arg(QLatin1String(UnitColumns), SqlName(OpenDatabase(), UnitsTable)),
        {},
        [&](const Dao::Row& row) {
            onUnit({PlotValue(row.value(0)), PlotValue(row.value(1)), PlotValue(row.value(2)),
                    PlotValue(row.value(3)), PlotValue(row.value(4)), PlotValue(row.value(5)),
                    PlotValue(row.value(6))});
        });
}

// Gives a plus sign times b, or no value when either side is missing. Signs 1 and -1 give the two
// edges of a circle: centre 10 and radius 2 give 12 and 8.
std::optional<double> sum(const std::optional<double>& a, const std::optional<double>& b, double sign)
{
    if (!a || !b)
        return std::nullopt;
    return *a + sign * *b;
}

QString textOf(const QVariant& v)
{
    // Null and invalid values give an empty string. A double is written in %g form with up to 15
    // significant digits, so 3.0 reads "3".
    if (!v.isValid() || v.isNull())
        return QString();
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// Unit, ID and suffix of the query's row, from its column `first` on.
QString captionOf(const Dao::Row& row, int first)
{
    // Unit A, ID 7 and suffix 2 give "A-7(2)". A NULL column leaves its part empty, as in "A-7()".
    return textOf(row.value(first)) + u'-' + textOf(row.value(first + 1)) + u'(' + textOf(row.value(first + 2)) + u')';
}

QString captionColumns()
{
    return QStringList{columnOrNull("UNIT"), columnOrNull("ID"), columnOrNull("SUFFIX")}.join(QStringLiteral(", "));
}

} // namespace

std::optional<double> PlotValue(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return d;
}

void WidenByPoints(PlotExtents& e)
{
    widenByAggregate(e, points());
}

void WidenByDatums(PlotExtents& e)
{
    widenByAggregate(e, SqlName(OpenDatabase(), DatumsTable));
}

void WidenByUnits(PlotExtents& e, bool rectanglesOnly)
{
    forEachUnit([&](const UnitRow& u) {
        // A unit is skipped when it has no limits or, with rectanglesOnly, when it lacks MaxX or
        // MinX. Otherwise every present corner widens X and Y. The circle's extremes widen them
        // too when both centre and radius are present; a missing value widens nothing.
        if (u.withoutLimits() || (rectanglesOnly && !(u.maxX && u.minX)))
            return;
        for (const auto& v : {u.maxX, u.minX})
            e.x.widen(v);
        for (const auto& v : {u.maxY, u.minY})
            e.y.widen(v);
        e.x.widen(sum(u.cx, u.radius, 1));
        e.x.widen(sum(u.cx, u.radius, -1));
        e.y.widen(sum(u.cy, u.radius, 1));
        e.y.widen(sum(u.cy, u.radius, -1));
    });
}

void ForEachPoint(PlotView view, const std::function<void(const PlotPoint&)>& onPoint)
{
    // continuation is true only for a numeric suffix above 0, so a NULL, zero or text suffix
    // starts a new object. Rows come in counter order, and PointTrail relies on that to join each
    // point to the one before.
    const QString sql = QStringLiteral("SELECT %1, %2, %3 FROM %4 ORDER BY %5")
                            .arg(Dao::quoteName(AcrossField(view)), Dao::quoteName(UpField(view)),
                                 columnOrNull("SUFFIX"), points(), counter());
    OpenDatabase().forEach(sql, {}, [&](const Dao::Row& row) {
        const std::optional<double> suffix = PlotValue(row.value(2));
        onPoint({PlotValue(row.value(0)), PlotValue(row.value(1)), suffix && *suffix > 0});
    });
}

std::optional<LastRecord> LastPointsRecord(PlotView view)
{
    std::optional<LastRecord> last;
    // Sorts by the counter in descending order and keeps one row, so the result is the highest
    // record number. An empty table leaves last unset and returns no value.
    const QString sql = QStringLiteral("SELECT %1, %2, %3 FROM %4 ORDER BY %5 DESC LIMIT 1")
                            .arg(Dao::quoteName(AcrossField(view)), Dao::quoteName(UpField(view)), captionColumns(),
                                 points(), counter());
    OpenDatabase().forEach(sql, {}, [&](const Dao::Row& row) {
        last = LastRecord{PlotValue(row.value(0)), PlotValue(row.value(1)), captionOf(row, 2)};
    });
    return last;
}

QString PointCaption(int recNo)
{
    QString caption;
    // The record number is a bound parameter. With no match the callback never runs and the
    // caption stays empty.
    OpenDatabase().forEach(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(captionColumns(), points(), counter()),
                           {recNo},
                           [&](const Dao::Row& row) { caption = captionOf(row, 0); });
    return caption;
}

std::vector<DatumMark> PlotDatums(PlotView view)
{
    std::vector<DatumMark> datums;
    // The name column comes first, so row.value(0) is the label; positions 1 and 2 are across and
    // up.
    const QString sql = QStringLiteral("SELECT %3, %1, %2 FROM %4 ORDER BY %3")
                            .arg(Dao::quoteName(AcrossField(view)), Dao::quoteName(UpField(view)),
                                 Dao::quoteName(Rules().datumNameColumn), SqlName(OpenDatabase(), DatumsTable));
    OpenDatabase().forEach(sql, {}, [&](const Dao::Row& row) {
        datums.push_back({textOf(row.value(0)), PlotValue(row.value(1)), PlotValue(row.value(2))});
    });
    return datums;
}

std::vector<UnitOutline> PlotUnits()
{
    std::vector<UnitOutline> units;
    forEachUnit([&](const UnitRow& u) {
        // A unit with MinX and limits is drawn as a rectangle only when all four corners are
        // present, and otherwise not at all. A unit without MinX, or without limits, is drawn as a
        // circle when the centre and radius are all present.
        if (u.minX && !u.withoutLimits()) {
            if (u.minY && u.maxX && u.maxY)
                units.push_back({UnitOutline::Rectangle, *u.minX, *u.minY, *u.maxX, *u.maxY});
        } else if (u.radius && u.cx && u.cy) {
            UnitOutline circle;
            circle.shape = UnitOutline::Circle;
            circle.cx = *u.cx;
            circle.cy = *u.cy;
            circle.radius = *u.radius;
            units.push_back(circle);
        }
    });
    return units;
}

std::vector<PickCandidate> PickCandidates(PlotView view, double x, double y)
{
    std::vector<PickCandidate> found;
    const QString across = Dao::quoteName(AcrossField(view)), up = Dao::quoteName(UpField(view));
    const QString sql = QStringLiteral("SELECT %4, %1, %2 FROM %3 WHERE %1 > ? AND %1 < ? AND %2 > ? AND %2 < ? "
                                       "ORDER BY %4")
                            .arg(across, up, points(), counter());
    // Both bounds are strict, so a record exactly 0.1 away is not found. A click at (5, 5) matches
    // across and up values in the open range 4.9 to 5.1. Rows with a missing coordinate or record
    // number are dropped before Nearest sees them.
    OpenDatabase().forEach(sql, {x - 0.1, x + 0.1, y - 0.1, y + 0.1}, [&](const Dao::Row& row) {
        const std::optional<double> a = PlotValue(row.value(1)), u = PlotValue(row.value(2));
        if (a && u && row.value(0).isValid())
            found.push_back({row.value(0).toInt(), *a, *u});
    });
    return found;
}

QString UnitUnderCursor(double x, double y)
{
    // Rectangles win over circles: a circle is asked for only when no rectangle unit holds the
    // point.
    if (const std::optional<QVariant> rectangle = RectangleUnitAt(x, y, false))
        return textOf(*rectangle);
    return CircleUnitAt(x, y).value_or(QString());
}

QStringList OverlayTables()
{
    QStringList tables;
    Dao::Database& db = OpenDatabase();
    for (const QString& name : db.tableNames()) {
        // The sqlite_ prefix is matched without regard to case; the other prefixes are matched
        // with case.
        bool excluded = name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
        for (const char* prefix : {"Vistrum", "MSys", "$$", "Ostrel_"})
            excluded = excluded || name.startsWith(QLatin1String(prefix));
        if (excluded)
            continue;
        bool complete = true;
        for (const char* column : {"X", "Y", "Z", "SUFFIX"})
            complete = complete && db.field(name, QLatin1String(column)).has_value();
        if (complete)
            tables << name.toLower();
    }
    return tables;
}

void ForEachOverlayRow(const QString& table, PlotView view, const std::function<void(const PlotPoint&)>& onRow)
{
    // suffix is named in lower case here; SQLite matches column names without regard to case.
    const QString sql = QStringLiteral("SELECT %1, %2, suffix FROM %3")
                            .arg(Dao::quoteName(AcrossField(view)), Dao::quoteName(UpField(view)),
                                 Dao::quoteName(table));
    OpenDatabase().forEach(sql, {}, [&](const Dao::Row& row) {
        const std::optional<double> suffix = PlotValue(row.value(2));
        onRow({PlotValue(row.value(0)), PlotValue(row.value(1)), suffix && *suffix > 0});
    });
}

} // namespace Ostrel
