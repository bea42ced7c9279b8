// The units editor's rules without its window: the checks of a store, the
// overlap of rectangles, the rows that hold each shape, replacing a unit in
// one step, and the last ID found in the stored points.
#include "points_table.h"
#include "site_fixture.h"
#include "unit_queries.h"
#include "unit_rules.h"

using namespace Ostrel;

namespace {

// Builds the entry the editor would hand over for a rectangle, with the corners as the typed text.
// The last ID is the valid "0", so only the name, shape and corners can decide a case.
UnitEntry rectangle(const char* name, const char* x1, const char* y1, const char* x2, const char* y2)
{
    UnitEntry e;
    e.name = QString::fromLatin1(name);
    e.shape = UnitShape::Rectangle;
    e.x1 = QString::fromLatin1(x1), e.y1 = QString::fromLatin1(y1);
    e.x2 = QString::fromLatin1(x2), e.y2 = QString::fromLatin1(y2);
    e.lastID = QStringLiteral("0");
    return e;
}

// Builds the same kind of entry for a circle and leaves the rectangle corners unset. The last ID
// is again "0", so only the centre and radius decide a case.
UnitEntry circle(const char* name, const char* x, const char* y, const char* radius)
{
    UnitEntry e;
    e.name = QString::fromLatin1(name);
    e.shape = UnitShape::Circle;
    e.centerX = QString::fromLatin1(x), e.centerY = QString::fromLatin1(y), e.radius = QString::fromLatin1(radius);
    e.lastID = QStringLiteral("0");
    return e;
}

UnitEntry noLimits(const char* name)
{
    UnitEntry e;
    e.name = QString::fromLatin1(name);
    e.shape = UnitShape::NoLimits;
    e.x1 = QStringLiteral("-");   // what the boxes hold does not count
    // The last ID is right-justified to five characters. The case "no limits, whatever the boxes
    // hold" stores this entry although x1 is a lone minus, so a unit without limits passes by the
    // coordinate checks.
    e.lastID = QStringLiteral("    0");
    return e;
}

// Both messages are shared by several cases. The case with X1 above X2 and Y1 above Y2 expects
// only XRange, so X is compared before Y.
const char* const XRange = "Invalid range:  X1 corner is lower left boundary in plan view.";
const char* const YRange = "Invalid range:  Y1 corner is lower left boundary in plan view.";

} // namespace

TEST(UnitChecks, TheFirstFailingCheckIsTold)
{
    struct Case {
        const char* situation;
        UnitEntry entry;
        // The focus defaults to Stay, so only the cases that move the cursor name a focus.
        const char* message;   // nullptr: stored
        UnitFocus focus = UnitFocus::Stay;
    };
    // Every box is empty, yet only the name is refused. The name check therefore comes before the
    // checks of shape, corners and last ID.
    UnitEntry unnamed = rectangle("", "", "", "", "");
    UnitEntry noShape = rectangle("A1", "1", "1", "2", "2");
    // The name and corners are valid, so "Select type of unit" can come only from the shape left
    // at None.
    noShape.shape = UnitShape::None;
    // The entry is taken by value, so each call changes its own copy and not the noLimits entry it
    // was given.
    const auto withLastID = [](UnitEntry e, const char* id) {
        e.lastID = QString::fromLatin1(id);
        return e;
    };
    const Case cases[] = {
        {"no name, no shape, no corners", unnamed, "Input Unit Name.", UnitFocus::Name},
        {"no shape", noShape, "Select type of unit", UnitFocus::Rectangle},
        {"a name one too long", rectangle("ABCDEFG", "", "", "", ""),
         "Unit Name too long. Maximum of 6 characters allowed", UnitFocus::Name},
        {"a name as long as the field", rectangle("ABCDEF", "1", "1", "2", "2"), nullptr},
        {"an empty corner", rectangle("A1", "1", "1", "2", ""), "All coordinates must be entered"},
        {"an empty centre", circle("C1", "", "5", "x"), "Center point of circle unit must be entered"},
        {"a lone minus", rectangle("A1", "-", "1", "2", "2"), "Enter coordinates as numeric values."},
        {"two decimal points", circle("C1", "1.2.3", "5", "1"), "Enter coordinates as numeric values."},
        {"a pasted word", rectangle("A1", "1", "1", "2", "2 m"), "Enter coordinates as numeric values."},
        {"an empty radius", circle("C1", "1", "5", ""), "Enter the radius as a number above 0."},
        {"a radius of 0", circle("C1", "1", "5", "0"), "Enter the radius as a number above 0."},
        {"a negative radius", circle("C1", "1", "5", "-2"), "Enter the radius as a number above 0."},
        {"a radius in words", circle("C1", "1", "5", "two"), "Enter the radius as a number above 0."},
        {"a circle", circle("C1", "-1.5", "5", ".5"), nullptr},
        {"X1 equal to X2", rectangle("A1", "10", "1", "10", "2"), XRange},
        {"X1 above X2 and Y1 above Y2", rectangle("A1", "11", "3", "10", "2"), XRange},
        {"Y1 equal to Y2", rectangle("A1", "10", "2", "11", "2"), YRange},
        {"a millimetre wide", rectangle("A1", "10", "-2", "10.001", "-1.5"), nullptr},
        {"no limits, whatever the boxes hold", noLimits("SURF"), nullptr},
        {"an emptied last ID", withLastID(noLimits("SURF"), ""), "Enter the last ID as a whole number.",
         UnitFocus::LastID},
        {"a last ID in words", withLastID(noLimits("SURF"), "4a"), "Enter the last ID as a whole number.",
         UnitFocus::LastID},
        {"a negative last ID", withLastID(noLimits("SURF"), "-4"), "Enter the last ID as a whole number.",
         UnitFocus::LastID},
        {"a last ID wider than the field", withLastID(noLimits("SURF"), "123456"),
         "Last ID too long. Maximum of 5 digits allowed", UnitFocus::LastID},
        {"a last ID as wide as the field, right-justified", withLastID(noLimits("SURF"), " 12345 "), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        // The limits are 6 for a name and 5 for a last ID, as the messages quote. "ABCDEF" has 6
        // characters and is stored, "ABCDEFG" has 7 and is refused. " 12345 " is stored, so the
        // blanks around the digits do not count toward the 5.
        const std::optional<UnitRefusal> refusal = CheckUnitEntry(c.entry, 6, 5);
        // This is an ASSERT rather than an EXPECT, so a missing refusal ends the case before
        // `refusal->` is read.
        ASSERT_EQ(refusal.has_value(), c.message != nullptr);
        if (refusal) {
            EXPECT_EQ(refusal->message, c.message);
            EXPECT_EQ(refusal->focus, c.focus);
        }
    }
}

TEST(UnitChecks, RectanglesOverlapOnlyWhenTheyShareGround)
{
    // The boxes run x1, y1, x2, y2, so `a` is the square from (0,0) to (10,10).
    const Bounds a{0, 0, 10, 10};
    const struct {
        const char* situation;
        Bounds b;
        bool overlap;
    } cases[] = {
        {"beside, sharing an edge", {10, 0, 20, 10}, false},
        {"below, sharing an edge", {0, -10, 10, 0}, false},
        {"sharing a corner", {10, 10, 11, 11}, false},
        {"apart", {11, 0, 12, 1}, false},
        {"a corner inside", {9, 9, 12, 12}, true},
        {"inside", {2, 2, 3, 3}, true},
        {"around", {-1, -1, 11, 11}, true},
        {"across, no corner inside", {-1, 4, 11, 6}, true},
        {"the same", {0, 0, 10, 10}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        // Each pair is checked in both orders, so the result must not depend on which rectangle
        // comes first. An edge or a corner alone, as in {10,0,20,10} or {10,10,11,11}, is not an
        // overlap; only shared area is.
        EXPECT_EQ(RectanglesOverlap(a, c.b), c.overlap);
        EXPECT_EQ(RectanglesOverlap(c.b, a), c.overlap);
    }
}

class UnitRows : public SiteDatabase {
protected:
    void SetUp() override
    {
        // SURF has all four bounds at -99999, and the read-back test shows it as a unit without
        // limits. HALF lacks MaxX, so it has no complete rectangle.
        SiteDatabase::SetUp();
        // A rectangle, a circle, a unit without limits and a row with a bound missing.
        execute("INSERT INTO Ostrel_Units (Unit, ID, SUFFIX, MinX, MinY, MaxX, MaxY) VALUES "
                "('A1', '    7', 2, 0, 0, 10, 10), ('SURF', '    1', 0, -99999, -99999, -99999, -99999), "
                "('HALF', '    1', 0, 20, 20, NULL, 30)");
        execute("INSERT INTO Ostrel_Units (Unit, ID, SUFFIX, CenterX, CenterY, Radius) VALUES "
                "('C1', '    3', 0, 50, 50, 5)");
    }
    // `row` joins the columns with '|' and shows NULL as "-", as the expected strings show.
    static QString unitRow(const char* unit)
    {
        return row("SELECT Unit, ID, SUFFIX, MinX, MinY, MaxX, MaxY, CenterX, CenterY, Radius FROM Ostrel_Units "
                   "WHERE Unit = ?",
                   {QString::fromLatin1(unit)});
    }
};

// The CFG's lengths, within the columns of the units table (40 characters).
TEST_F(UnitRows, TheLimitsOfANameAndALastID)
{
    // The lengths are the globals UnitLength and IDLength. Above 40 they are held to 40, the width
    // of the table's columns. An ID length of 0 leaves the last ID at 40 as well.
    const struct {
        int unitLength, idLength, nameLimit, lastIDLimit;
    } cases[] = {{6, 5, 6, 5}, {60, 50, 40, 40}, {6, 0, 6, 40}};
    for (const auto& c : cases) {
        UnitLength = c.unitLength;
        IDLength = c.idLength;
        EXPECT_EQ(UnitNameLimit(), c.nameLimit);
        EXPECT_EQ(LastIDLimit(), c.lastIDLimit);
    }
    // IDLength stays set after this test, so it is put back to 5 before padding is checked. "12"
    // becomes "   12", three blanks and two digits.
    IDLength = 5;
    EXPECT_EQ(StoredLastID("12"), "   12");
    // With a length of 0 the leading blank of " 12" is dropped and nothing is padded.
    IDLength = 0;
    EXPECT_EQ(StoredLastID(" 12"), "12");
}

// A store replaces a stored unit unasked only when it is the one shown;
// names are looked up without regard to case.
TEST_F(UnitRows, WhatAStoreDoesFollowsTheNameAsItStands)
{
    // The name is stored in small letters so that "LOW" must match it without regard to case.
    execute("INSERT INTO Ostrel_Units (Unit, ID) VALUES ('low', '    1')");
    // An empty `shown` means no unit is shown. ShownUnitGone comes when the shown name is no
    // longer stored. Update needs the name to match the shown one, and "A1" matches "a1".
    const struct {
        const char* situation;
        const char* name;
        const char* shown;
        UnitStore store;
    } cases[] = {
        {"a new name", "NEW", "", UnitStore::Add},
        {"a new name while a unit is shown", "NEW", "A1", UnitStore::Add},
        {"a stored name", "A1", "", UnitStore::Replace},
        {"a name stored in small letters", "LOW", "", UnitStore::Replace},
        {"another unit than the one shown", "C1", "A1", UnitStore::Replace},
        {"the unit shown", "A1", "a1", UnitStore::Update},
        {"the unit shown, gone since", "GONE", "GONE", UnitStore::ShownUnitGone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        EXPECT_EQ(UnitStoreFor(QString::fromLatin1(c.name), QString::fromLatin1(c.shown)), c.store);
    }
}

TEST_F(UnitRows, OnlyOtherUnitsRectanglesCountForAnOverlap)
{
    // Only one corner of EDGE sits at the -99999 that SURF uses in all four bounds, so EDGE still
    // counts as a rectangle for the overlap.
    execute("INSERT INTO Ostrel_Units (Unit, MinX, MinY, MaxX, MaxY) VALUES ('EDGE', -99999, 400, -99998, 401)");
    // `except` is the unit being replaced, found without regard to case, as the "a1" case shows.
    // Circles, SURF's bounds and the HALF row with a missing bound are never counted.
    const struct {
        const char* situation;
        Bounds r;
        const char* except;
        bool overlap;
    } cases[] = {
        {"over A1", {5, 5, 6, 6}, "NEW", true},
        {"over A1, which is being replaced", {5, 5, 6, 6}, "a1", false},
        {"beside A1", {10, 0, 11, 1}, "NEW", false},
        {"over the circle's square", {48, 48, 52, 52}, "NEW", false},
        {"over the bounds of the unit without limits", {-100000, -100000, 0, 0}, "NEW", false},
        {"over a row with a bound missing", {21, 21, 22, 22}, "NEW", false},
        {"over a rectangle with a corner at the mark of no limits", {-99998.5, 400.5, -99990, 402}, "NEW", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        EXPECT_EQ(OverlapsAnotherUnit(c.r, QString::fromLatin1(c.except)), c.overlap);
    }
}

TEST_F(UnitRows, ARowHoldsExactlyOneShape)
{
    // The last ID is passed already right-justified and is stored as it comes. The circle columns
    // stay NULL.
    ReplaceUnit(rectangle("R1", "100", "200", "101", "201.5"), "   12");
    EXPECT_EQ(unitRow("R1"), "R1|   12|0|100|200|101|201.5|-|-|-");
    // A unit without limits is stored as -99999 in all four bounds.
    ReplaceUnit(noLimits("N1"), "    0");
    EXPECT_EQ(unitRow("N1"), "N1|    0|0|-99999|-99999|-99999|-99999|-|-|-");
    // An update to another shape empties the columns of the former one.
    UpdateUnit(rectangle("C1", "40", "40", "41", "41"), "    4", {});
    EXPECT_EQ(unitRow("C1"), "C1|    4|0|40|40|41|41|-|-|-");
    UpdateUnit(circle("A1", "1", "2", "3"), "    7", {});
    // A1 was seeded with SUFFIX 2, and the update writes 0. The update also empties the four
    // bounds when the unit becomes a circle.
    EXPECT_EQ(unitRow("A1"), "A1|    7|0|-|-|-|-|1|2|3");
    UpdateUnit(noLimits("A1"), "    7", {});
    EXPECT_EQ(unitRow("A1"), "A1|    7|0|-99999|-99999|-99999|-99999|-|-|-");
}

TEST_F(UnitRows, StoredShapesReadBackAsTheEditorShowsThem)
{
    // Neither CenterX nor ID is given. The expected boxes show them read back as "0".
    execute("INSERT INTO Ostrel_Units (Unit, CenterY, Radius) VALUES ('C2', 7.25, 2)");
    execute("INSERT INTO Ostrel_Units (Unit, MinX, MinY, MaxX, MaxY) VALUES ('EDGE', -99999, -99999, -99998, 401)");
    // HALF's missing MaxX reads as "0". EDGE has two bounds at -99999 yet reads as a Rectangle,
    // while SURF with all four reads as NoLimits.
    const struct {
        const char* unit;
        UnitShape shape;
        QStringList boxes;   // x1, y1, x2, y2, centre x, centre y, radius, last ID
    } cases[] = {
        {"a1", UnitShape::Rectangle, {"0", "0", "10", "10", "", "", "", "    7"}},
        {"C1", UnitShape::Circle, {"", "", "", "", "50", "50", "5", "    3"}},
        {"C2", UnitShape::Circle, {"", "", "", "", "0", "7.25", "2", "0"}},
        {"SURF", UnitShape::NoLimits, {"", "", "", "", "", "", "", "    1"}},
        {"HALF", UnitShape::Rectangle, {"20", "20", "0", "30", "", "", "", "    1"}},
        {"EDGE", UnitShape::Rectangle, {"-99999", "-99999", "-99998", "401", "", "", "", "0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        const std::optional<StoredUnit> u = ReadUnit(QString::fromLatin1(c.unit));
        ASSERT_TRUE(u);
        EXPECT_EQ(u->shape, c.shape);
        EXPECT_EQ(QStringList({u->x1, u->y1, u->x2, u->y2, u->centerX, u->centerY, u->radius, u->lastID}), c.boxes);
    }
    // An unknown unit gives an empty optional, not a blank unit.
    EXPECT_FALSE(ReadUnit("NONE"));
}

TEST_F(UnitRows, ReplacingAUnitIsOneStep)
{
    // Any case of the name replaces the unit.
    ReplaceUnit(rectangle("A1", "0", "0", "5", "5"), "    1");
    // Exactly one A1 row remains, so a replace does not leave the old row beside the new one.
    EXPECT_EQ(scalar("SELECT count(*) FROM Ostrel_Units WHERE Unit = 'A1'").toInt(), 1);
    EXPECT_EQ(unitRow("a1"), "A1|    1|0|0|0|5|5|-|-|-");
    // A write that fails keeps the unit that was there.
    const struct {
        // The first failure is a last ID of 41 nines, one more than the 40-character column. The
        // second is a trigger that aborts every UPDATE on the units table.
        const char* situation;
        QString lastID;
        std::function<void()> prepare;
    } failures[] = {
        {"a last ID longer than its column", QString(41, u'9'), [] {}},
        {"a refused change", "    2",
         [] { execute("CREATE TRIGGER refuse BEFORE UPDATE ON Ostrel_Units BEGIN SELECT RAISE(ABORT, 'disk full'); END"); }},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.situation);
        // The trigger created here stays in the database. It is the last case, so no case after it
        // meets it.
        f.prepare();
        EXPECT_THROW(ReplaceUnit(rectangle("A1", "7", "7", "8", "8"), f.lastID), Dao::Error);
        EXPECT_EQ(unitRow("A1"), "A1|    1|0|0|0|5|5|-|-|-");
        // After each failed write, A1 can still be found by SeekUnit.
        ASSERT_TRUE(SeekUnit("A1"));
    }
}

// What the user did not give stays as the replaced unit had it: its unit
// default values always, its last ID when none is given.
TEST_F(UnitRows, AReplacedUnitKeepsWhatWasNotGiven)
{
    SiteDB->appendField("Ostrel_Units", {"DIGGER", Dao::Type::Text, 10});
    // The table is opened again after DIGGER is added, so that the new column is part of what
    // UnitsRS holds.
    UnitsRS = SiteDB->openTable("Ostrel_Units");
    // The 'low' row has ID 12, SUFFIX 3 and DIGGER 'ANN'. Replacing it as "LOW" keeps ANN and the
    // ID, takes the new case of the name and sets SUFFIX to 0.
    execute("INSERT INTO Ostrel_Units (Unit, ID, SUFFIX, MinX, MinY, MaxX, MaxY, DIGGER) VALUES "
            "('low', '   12', 3, 30, 30, 31, 31, 'ANN')");
    execute("UPDATE Ostrel_Units SET DIGGER = 'PAT' WHERE Unit = 'A1'");
    // When the last ID is nullopt, the stored ID is kept; a new unit gets "    0". DIGGER is never
    // given, so a new unit has it NULL.
    const struct {
        const char* unit;
        std::optional<QString> lastID;
        const char* stored;   // name, last ID, suffix, the bounds, the circle, DIGGER
    } cases[] = {
        {"A1", std::nullopt, "A1|    7|0|0|0|5|5|-|-|-|PAT"},
        {"A1", "    9", "A1|    9|0|0|0|5|5|-|-|-|PAT"},
        {"LOW", std::nullopt, "LOW|   12|0|0|0|5|5|-|-|-|ANN"},
        {"NEW", std::nullopt, "NEW|    0|0|0|0|5|5|-|-|-|-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        ReplaceUnit(rectangle(c.unit, "0", "0", "5", "5"), c.lastID);
        EXPECT_EQ(row("SELECT Unit, ID, SUFFIX, MinX, MinY, MaxX, MaxY, CenterX, CenterY, Radius, DIGGER "
                      "FROM Ostrel_Units WHERE Unit = ?",
                      {QString::fromLatin1(c.unit)}),
                  c.stored);
        // A name that differs only in case never leaves two rows.
        EXPECT_EQ(scalar("SELECT count(*) FROM Ostrel_Units WHERE Unit = ?", {QString::fromLatin1(c.unit)}).toInt(), 1);
    }
}

TEST_F(UnitRows, AnUpdateWritesTheUnitFieldValues)
{
    SiteDB->appendField("Ostrel_Units", {"LEVEL", Dao::Type::Double});
    SiteDB->appendField("Ostrel_Units", {"DIGGER", Dao::Type::Text, 10});
    UnitsRS = SiteDB->openTable("Ostrel_Units");
    execute("UPDATE Ostrel_Units SET LEVEL = 3, DIGGER = 'PAT' WHERE Unit = 'A1'");
    // The empty DIGGER value is stored as NULL, shown as "-".
    UpdateUnit(rectangle("A1", "0", "0", "10", "10"), "    8", {{"LEVEL", "4.5"}, {"DIGGER", ""}});
    EXPECT_EQ(row("SELECT ID, LEVEL, DIGGER FROM Ostrel_Units WHERE Unit = 'A1'"), "    8|4.5|-");
    // A refused value changes nothing.
    EXPECT_THROW(UpdateUnit(rectangle("A1", "0", "0", "10", "10"), "    9", {{"DIGGER", "TOO LONG A NAME"}}),
                 Dao::Error);
    // "TOO LONG A NAME" has 15 characters, over DIGGER's 10. The whole update is refused, and the
    // ID written before it stays "    8".
    EXPECT_EQ(row("SELECT ID, LEVEL, DIGGER FROM Ostrel_Units WHERE Unit = 'A1'"), "    8|4.5|-");
    // An update of a unit that is not stored throws instead of adding it.
    EXPECT_THROW(UpdateUnit(rectangle("NONE", "0", "0", "1", "1"), "    1", {}), Dao::Error);
}

TEST_F(UnitRows, TheLastIDIsSetAsItStands)
{
    // The ID is written as given, "12" without padding, to the row found without regard to case.
    EXPECT_TRUE(SetLastID("a1", "12"));
    EXPECT_EQ(scalar("SELECT ID FROM Ostrel_Units WHERE Unit = 'A1'"), "12");
    EXPECT_FALSE(SetLastID("NEW", "3"));
    // The count is still the fixture's four units, so SetLastID returned false without adding NEW.
    EXPECT_EQ(scalar("SELECT count(*) FROM Ostrel_Units").toInt(), 4);
    // The delete, too, finds "C1" from "c1".
    DeleteUnit("c1");
    EXPECT_EQ(scalar("SELECT count(*) FROM Ostrel_Units WHERE Unit = 'C1'").toInt(), 0);
}

class LastIDs : public SiteDatabase {
protected:
    void SetUp() override
    {
        SiteDatabase::SetUp();
        // The field arrays are filled from index 1, since FieldCount is raised before each use.
        // SUFFIX, the third field, is NUMERIC; the others are TEXT, all of width 8.
        FieldCount = 0;
        for (const char* name : {"UNIT", "ID", "SUFFIX"}) {
            ++FieldCount;
            FieldName[FieldCount] = QString::fromLatin1(name);
            FieldType[FieldCount] = FieldCount == 3 ? "NUMERIC" : "TEXT";
            FieldLength[FieldCount] = 8;
        }
        // Two points tables get the same fields, so the lookup has to search more than one table.
        QString table = "points";
        CreatePointsTable(table);
        table = "second";
        CreatePointsTable(table);
    }
    static void addPoint(const char* table, const char* unit, const char* id)
    {
        // RecNo is the count of rows plus one, numbering each table's points 1, 2, 3 in the order
        // they are added.
        const int recNo = scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toInt() + 1;
        execute(QStringLiteral("INSERT INTO %1 (RecNo, UNIT, ID, SUFFIX) VALUES (?, ?, ?, 0)").arg(QLatin1String(table)),
                {recNo, QString::fromLatin1(unit), QString::fromLatin1(id)});
    }
};

TEST_F(LastIDs, TheHighestNumericIDOfTheUnitInEveryTable)
{
    EXPECT_EQ(LookupLastID("A1"), 0);   // no points at all
    // "  ABC" is not a number and is passed over. A1's last ID is 10, the higher of 9 and 10.
    for (const char* id : {"    9", "   10", "  ABC"})
        addPoint("points", "A1", id);
    addPoint("points", "B2", "   99");
    // This point is in the second table under "a1". Its 8 is below 10, yet it would count for A1,
    // since names are matched without regard to case.
    addPoint("second", "a1", "    8");
    // The quote in "O'B" must not break the lookup; the case expects 4.
    addPoint("points", "O'B", "    4");
    // A unit whose only ID is not a number gets 0, like a unit with no points.
    addPoint("points", "LETTERS", "    X");
    const struct {
        const char* unit;
        long long last;
    } cases[] = {{"A1", 10}, {"a1", 10}, {"B2", 99}, {"O'B", 4}, {"LETTERS", 0}, {"NONE", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(LookupLastID(QString::fromLatin1(c.unit)), c.last) << c.unit;

    // The plotting program's tables count too; a table without an ID is passed over.
    execute("CREATE TABLE Context (Unit TEXT(8), ID TEXT(8))");
    // Context has Unit and ID columns, and its 12 beats the 10 from the points tables.
    execute("INSERT INTO Context VALUES ('A1', '   12')");
    // The third table has no ID column and is passed over.
    execute("CREATE TABLE third (RecNo INTEGER, UNIT TEXT(8))");
    EXPECT_EQ(LookupLastID("A1"), 12);
    // Passing over the third table tells the user nothing.
    EXPECT_TRUE(prompter.messages.isEmpty());
}
