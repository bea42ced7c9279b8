/*
 * Holds the units editor's rules for checking a unit entry and for storing, reading and deleting
 * units through the units table. It also finds a unit's highest object ID across the points
 * tables. A caller runs CheckUnitEntry first, then UnitStoreFor to pick a store path. Storing,
 * reading and setting the ID all position UnitsRS with SeekUnit and then read or edit its current
 * row. UnitsRS, SQLText, TableCount and TableNames are shared state used here.
 */
#include "unit_rules.h"

#include "db/database.h"
#include "fixed_tables.h"
#include "helpers.h"
#include "points_table.h"
#include "screen_text.h"
#include "site_database.h"
#include "state.h"
#include "unit_queries.h"
#include "value_checks.h"

namespace Ostrel {

namespace {

// The units table as the database keeps it.
QString unitsTable()
{
    // Every query and field lookup in this file uses the table name as the database stores it.
    return StoredName(OpenDatabase(), UnitsTable);
}

std::optional<UnitRefusal> refusal(const char* message, UnitFocus focus = UnitFocus::Stay)
{
    return UnitRefusal{QString::fromLatin1(message), focus};
}

// An empty list gives false; one empty text gives true.
bool anyEmpty(std::initializer_list<const QString*> boxes)
{
    return std::any_of(boxes.begin(), boxes.end(), [](const QString* t) { return t->isEmpty(); });
}

// Each text must be read by NumberIn; an empty list gives true.
bool allNumbers(std::initializer_list<const QString*> boxes)
{
    return std::all_of(boxes.begin(), boxes.end(), [](const QString* t) { return NumberIn(*t).has_value(); });
}

double number(const QString& text)
{
    // Text that NumberIn cannot read counts as 0.
    return NumberIn(text).value_or(0);
}

// A row value as the editor shows it: "0" for an empty one.
QString shownNumber(const QVariant& v)
{
    const QString text = ValueText(v);
    // An empty or null stored value shows as "0", so no box is left blank.
    return text.isEmpty() ? QStringLiteral("0") : text;
}

// The width of a text column of the units table.
int columnWidth(const QString& column)
{
    const std::optional<Dao::Field> f = OpenDatabase().field(unitsTable(), column);
    // A column that is not found, or has no size above 0, falls back to 255.
    return f && f->size > 0 ? f->size : 255;
}

void setColumns(Dao::Recordset& rs, const QList<std::pair<QString, QVariant>>& values)
{
    for (const auto& [column, value] : values)
        rs.setValue(column, value);
}

// Changes the current row of UnitsRS; a value refused leaves it as it was.
template <typename Set> void editUnitRow(Set set)
{
    // The caller must have placed UnitsRS on the row with SeekUnit. On a Dao::Error the pending
    // edit is cancelled before the error goes on to the caller, so the recordset does not stay in
    // edit mode.
    try {
        UnitsRS->edit();
        set(*UnitsRS);
        UnitsRS->update();
    } catch (const Dao::Error&) {
        UnitsRS->cancelUpdate();
        throw;
    }
}

// The unit's suffix 0 and shape, and its last ID unless none is given.
void setUnit(Dao::Recordset& rs, const UnitEntry& e, const std::optional<QString>& lastID)
{
    // Without a last ID the row keeps its stored ID. SUFFIX is reset to 0 on every store.
    if (lastID)
        rs.setValue(QStringLiteral("ID"), *lastID);
    rs.setValue(QStringLiteral("SUFFIX"), 0);
    setColumns(rs, ShapeColumns(e));
}

} // namespace

int UnitNameLimit()
{
    // The smaller of the two limits applies; for example, UnitLength 20 and a column of 255 give
    // 20.
    return std::min(UnitLength, columnWidth(QStringLiteral("Unit")));
}

int LastIDLimit()
{
    const int column = columnWidth(QStringLiteral("ID"));
    // An IDLength of 0 or below leaves only the column width as the limit.
    return IDLength > 0 ? std::min(IDLength, column) : column;
}

std::optional<QString> LastIDRefusal(const QString& text, int limit)
{
    // Update Last ID stores the box's text as it stands.
    if (std::optional<QString> message = ControlCharacterRefusal(QStringLiteral("The last ID"), text))
        return message;
    // Control characters are checked on the untrimmed text; digits and length on the trimmed text.
    // " 12 " passes, while "", "1.5" and "-3" are refused.
    const QString id = text.trimmed();
    if (id.isEmpty() || std::any_of(id.begin(), id.end(), [](QChar c) { return c < u'0' || c > u'9'; }))
        return QStringLiteral("Enter the last ID as a whole number.");
    if (id.size() > limit)
        return QStringLiteral("Last ID too long. Maximum of %1 digits allowed").arg(limit);
    return std::nullopt;
}

QString StoredLastID(const QString& text)
{
    // With IDLength above 0 the text goes through PadID; otherwise it is only trimmed.
    return IDLength > 0 ? OstrelWindows::PadID(text) : text.trimmed();
}

UnitStore UnitStoreFor(const QString& name, const QString& shown)
{
    const bool stored = SeekUnit(name);
    // A name equal to the shown one, ignoring case, gives Update, or ShownUnitGone if it is no
    // longer found. Any other name gives Replace if stored, else Add. An empty shown name never
    // gives Update.
    if (!shown.isEmpty() && name.compare(shown, Qt::CaseInsensitive) == 0)
        return stored ? UnitStore::Update : UnitStore::ShownUnitGone;
    return stored ? UnitStore::Replace : UnitStore::Add;
}

std::optional<UnitRefusal> CheckUnitEntry(const UnitEntry& e, int unitLength, int lastIDLimit)
{
    // The order of the checks decides which message the user sees first: the name, then the shape,
    // then the name's length, coordinates, radius, ranges and last ID.
    if (e.name.isEmpty())
        return refusal("Input Unit Name.", UnitFocus::Name);
    // A pasted line break would split the name in every list that shows it.
    if (std::optional<QString> message = ControlCharacterRefusal(QStringLiteral("A unit name"), e.name))
        return UnitRefusal{*message, UnitFocus::Name};
    if (e.shape == UnitShape::None)
        return refusal("Select type of unit", UnitFocus::Rectangle);
    if (e.name.size() > unitLength)
        return UnitRefusal{QStringLiteral("Unit Name too long. Maximum of %1 characters allowed").arg(unitLength),
                           UnitFocus::Name};
    // A NoLimits shape skips every coordinate and radius check.
    const bool rectangle = e.shape == UnitShape::Rectangle, circle = e.shape == UnitShape::Circle;
    if (rectangle && anyEmpty({&e.x1, &e.y1, &e.x2, &e.y2}))
        return refusal("All coordinates must be entered");
    if (circle && anyEmpty({&e.centerX, &e.centerY}))
        return refusal("Center point of circle unit must be entered");
    // The boxes take "-" and "." anywhere, and a pasted text as it is.
    if ((rectangle && !allNumbers({&e.x1, &e.y1, &e.x2, &e.y2})) || (circle && !allNumbers({&e.centerX, &e.centerY})))
        return refusal("Enter coordinates as numeric values.");
    // The radius is parsed for any shape but judged only for a circle; 0 and negative values are
    // refused.
    if (const std::optional<double> radius = NumberIn(e.radius); circle && !(radius && *radius > 0))
        return refusal("Enter the radius as a number above 0.");
    // The range must be strict: an X1 of 5 with an X2 of 5 is refused.
    if (rectangle && number(e.x1) >= number(e.x2))
        return refusal("Invalid range:  X1 corner is lower left boundary in plan view.");
    if (rectangle && number(e.y1) >= number(e.y2))
        return refusal("Invalid range:  Y1 corner is lower left boundary in plan view.");
    if (std::optional<QString> message = LastIDRefusal(e.lastID, lastIDLimit))
        return UnitRefusal{*message, UnitFocus::LastID};
    return std::nullopt;
}

bool RectanglesOverlap(const Bounds& a, const Bounds& b)
{
    // Strict comparisons mean rectangles that only share an edge do not overlap; a's maxX 10
    // against b's minX 10 gives 10 < 10, false.
    return a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
}

bool OverlapsAnotherUnit(const Bounds& r, const QString& except)
{
    bool overlaps = false;
    // Only stored rectangles with all four bounds are compared; circles and units without limits
    // are skipped. The unit named except is skipped so an edited unit is not tested against
    // itself. Rows with a NULL Unit are kept by the explicit IS NULL test.
    OpenDatabase().forEach(
        QStringLiteral("SELECT MinX, MinY, MaxX, MaxY FROM %1 WHERE Radius IS NULL AND MinX IS NOT NULL "
                       "AND MinY IS NOT NULL AND MaxX IS NOT NULL AND MaxY IS NOT NULL AND NOT %2 "
                       "AND (Unit IS NULL OR Unit <> ?)")
            .arg(Dao::quoteName(unitsTable()), WithoutLimitsSql()),
        {except}, [&](const Dao::Row& row) {
            const Bounds other{row.value(0).toDouble(), row.value(1).toDouble(), row.value(2).toDouble(),
                               row.value(3).toDouble()};
            // Every row is read, with no early stop once an overlap is found.
            overlaps = overlaps || RectanglesOverlap(r, other);
        });
    return overlaps;
}

Bounds BoundsOf(const UnitEntry& e)
{
    // x1 and y1 become the minimum and x2 and y2 the maximum, which CheckUnitEntry's range checks
    // make true.
    return {number(e.x1), number(e.y1), number(e.x2), number(e.y2)};
}

QList<std::pair<QString, QVariant>> ShapeColumns(const UnitEntry& e)
{
    // Values left unset are stored as null, so storing one shape clears the columns of the others.
    QVariant minX, minY, maxX, maxY, centerX, centerY, radius;
    switch (e.shape) {
    case UnitShape::Rectangle:
        minX = number(e.x1), minY = number(e.y1), maxX = number(e.x2), maxY = number(e.y2);
        break;
    case UnitShape::Circle:
        centerX = number(e.centerX), centerY = number(e.centerY), radius = number(e.radius);
        break;
    case UnitShape::NoLimits:
        minX = minY = maxX = maxY = NoLimit;
        break;
    // With no shape, all seven columns are stored as null.
    case UnitShape::None:
        break;
    }
    return {{QStringLiteral("MinX"), minX},       {QStringLiteral("MinY"), minY},
            {QStringLiteral("MaxX"), maxX},       {QStringLiteral("MaxY"), maxY},
            {QStringLiteral("CenterX"), centerX}, {QStringLiteral("CenterY"), centerY},
            {QStringLiteral("Radius"), radius}};
}

void ReplaceUnit(const UnitEntry& e, const std::optional<QString>& lastID)
{
    // The stored unit is changed in place, which keeps what is not given.
    if (SeekUnit(e.name)) {
        // In place, Unit is rewritten with e.name, so a change of case is kept.
        editUnitRow([&](Dao::Recordset& rs) {
            rs.setValue(QStringLiteral("Unit"), e.name);
            setUnit(rs, e, lastID);
        });
        return;
    }
    auto rs = OpenDatabase().openTable(unitsTable());
    rs->addNew();
    rs->setValue(QStringLiteral("Unit"), e.name);
    // A new row without a given last ID gets StoredLastID("0").
    setUnit(*rs, e, lastID.value_or(StoredLastID(QStringLiteral("0"))));
    rs->update();
    // Only the new-row path requeries, so UnitsRS can find the added unit.
    if (UnitsRS)
        UnitsRS->requery();
}

void UpdateUnit(const UnitEntry& e, const QString& lastID, const QList<std::pair<QString, QString>>& fieldValues)
{
    // The caller gets a Dao::Error when the unit is gone.
    if (!SeekUnit(e.name))
        throw Dao::Error(QStringLiteral("Unit not found"));
    editUnitRow([&](Dao::Recordset& rs) {
        setUnit(rs, e, lastID);
        // A value that was empty is shown as an empty box and stays empty.
        for (const auto& [column, text] : fieldValues)
            rs.setValue(column, text.isEmpty() ? QVariant() : QVariant(text));
    });
}

bool SetLastID(const QString& unit, const QString& id)
{
    // False when the unit is not found. The ID is stored as given, without StoredLastID.
    if (!SeekUnit(unit))
        return false;
    editUnitRow([&](Dao::Recordset& rs) { rs.setValue(QStringLiteral("ID"), id); });
    return true;
}

void DeleteUnit(const QString& unit)
{
    // Every row whose Unit equals the name is deleted, then UnitsRS is requeried.
    OpenDatabase().execute(QStringLiteral("DELETE FROM %1 WHERE Unit = ?").arg(Dao::quoteName(unitsTable())), {unit});
    if (UnitsRS)
        UnitsRS->requery();
}

std::optional<StoredUnit> ReadUnit(const QString& unit)
{
    // An empty name gives nullopt without seeking.
    if (unit.isEmpty() || !SeekUnit(unit))
        return std::nullopt;
    auto v = [](const char* column) { return UnitsRS->value(QLatin1String(column)); };
    StoredUnit u;
    const QVariant radius = v("Radius");
    // A non-null Radius makes the unit a circle whatever its bounds hold. Otherwise WithoutLimits
    // decides, and any other row is shown as a rectangle, with empty bounds shown as "0".
    if (radius.isValid() && !radius.isNull()) {
        u.shape = UnitShape::Circle;
        u.centerX = shownNumber(v("CenterX"));
        u.centerY = shownNumber(v("CenterY"));
        u.radius = ValueText(radius);
    } else if (WithoutLimits(v("MinX"), v("MinY"), v("MaxX"), v("MaxY"))) {
        u.shape = UnitShape::NoLimits;
    } else {
        u.shape = UnitShape::Rectangle;
        u.x1 = shownNumber(v("MinX"));
        u.y1 = shownNumber(v("MinY"));
        u.x2 = shownNumber(v("MaxX"));
        u.y2 = shownNumber(v("MaxY"));
    }
    u.lastID = shownNumber(v("ID"));
    return u;
}

long long LookupLastID(const QString& unit)
{
    QStringList tables;
    // Context and XYZ are searched only where they exist. ListPointsTables then fills TableNames,
    // read from index 1 to TableCount.
    for (const char* t : {"Context", "XYZ"})
        if (TableExists(QLatin1String(t)))
            tables << QLatin1String(t);
    OstrelWindows::ListPointsTables();
    for (int i = 1; i <= TableCount; ++i)
        tables << TableNames[i];
    Dao::Database& db = OpenDatabase();
    long long best = 0;
    for (const QString& table : tables) {
        // A table without a unit or an ID has no object of the unit.
        if (!db.field(table, QStringLiteral("UNIT")) || !db.field(table, QStringLiteral("ID")))
            continue;
        // IDs are compared without their right-justifying blanks: a typed
        // letter ID such as "   AB" sorts above every number as it stands.
        SQLText = QStringLiteral("SELECT max(CAST(trim(ID) AS REAL)) FROM %1 WHERE UNIT = ? AND trim(ID) < 'A'")
                      .arg(Dao::quoteName(table));
        // The query text is kept in the shared SQLText. trim(ID) < 'A' drops letter IDs; IDs "
        // 7", " 12" and "  AB" give 12.
        const QVariant highest = db.scalar(SQLText, {unit});
        // Null means the table has no object of the unit. RoundHalfEven turns 12.5 into 12.
        if (highest.isValid() && !highest.isNull())
            best = std::max(best, RoundHalfEven(highest.toDouble()));
    }
    // 0 when no table has a numeric ID for the unit.
    return best;
}

} // namespace Ostrel
