// The points table: its layout from the field model, opening it against the
// CFG fields, resizing text columns, listing candidates, appending records.
#include "db_fixture.h"
#include "earlier_edition.h"
#include "files.h"
#include "helpers.h"
#include "ini_section.h"
#include "points_table.h"
#include "screen_layout.h"
#include "site_database.h"
#include "suspending_events.h"
#include "value_checks.h"

#include <QRegularExpression>

using namespace Ostrel;
using namespace OstrelWindows;

namespace {

// Each test starts from a new site database marked open and a five-field model. FieldLength slot 1
// is UNIT, 2 is ID, 5 is CODE (a 6-character MENU). The resize tests change those slots.
class PointsTableTest : public TempFolder {
protected:
    void SetUp() override
    {
        SiteDB = CreateSiteDatabase(path("site.mdb"));
        DatabaseOpen = true;
        setFields({{"UNIT", "UNIT", 10}, {"ID", "TEXT", 8}, {"SUFFIX", "NUMERIC", 0}, {"X", "NUMERIC", 0},
                   {"CODE", "MENU", 6}});
    }

    // A points table of the field model holding records 1..n.
    void makeTable(const QString& name, int records)
    {
        // CreatePointsTable takes the name by reference and trims or clears it (see the tests
        // below), so it is given a copy.
        QString n = name;
        CreatePointsTable(n);
        // Record r gets RecNo r, ID "r" and CODE "c<r>"; with three records that reads back as
        // 1/c1, 2/c2, 3/c3.
        for (int r = 1; r <= records; ++r)
            SiteDB->execute(QString("INSERT INTO %1 (RecNo, UNIT, ID, CODE) VALUES (?, 'A', ?, ?)").arg(Dao::quoteName(name)),
                            {r, QString::number(r), QString("c%1").arg(r)});
    }

    // OpenPointsTable works from the global PointsTable, so the name must be set first.
    void open(const QString& name)
    {
        PointsTable = name;
        OpenPointsTable();
    }

    // The prompter answers questions from its queued answers and keeps each message and its icon.
    // The screens object records each call and the names and counts shown, for the tests to read.
    ScriptedPrompter prompter;
    RecordingScreens screens;
};

} // namespace

// With length 0 for UNIT and the TEXT-typed ID, FieldLength[2], IDLength and UnitLength all become
// 20. PadID then right-aligns to that width: "7" becomes 19 spaces and "7".
TEST_F(PointsTableTest, AnIdOrUnitFieldWithoutLengthGetsTwentyForItsIdsToo)
{
    setFields({{"UNIT", "UNIT", 0}, {"ID", "TEXT", 0}});
    QString name = "Trench1";
    CreatePointsTable(name);
    EXPECT_EQ(FieldLength[2], 20);
    EXPECT_EQ(IDLength, 20);
    EXPECT_EQ(UnitLength, 20);
    EXPECT_EQ(OstrelWindows::PadID("7"), QString(19, ' ') + "7");
}

TEST_F(PointsTableTest, LayoutFollowsTheFieldModel)
{
    setFields({{"UNIT", "UNIT", 10}, {"NOTE", "", 0}, {"LEVEL", "NUMERIC", 0}, {"SQID", "6", 0},
               {"HANGLE", "INSTRUMENT", 0}, {"Kind", "MENU", 12}, {"low", "text", 5}});
    QString name = "  Trench1 ";
    // The name is trimmed in place: "  Trench1 " comes back as "Trench1".
    CreatePointsTable(name);
    EXPECT_EQ(name, "Trench1");
    struct Column {
        const char* name;
        Dao::Type type;
        int size;
    };
    // RecNo comes first as a Long. NOTE, with an empty type, becomes Text 20. SQID, typed "6", and
    // low, typed "text" in lower case, get no column at all.
    const Column expected[] = {
        {"RecNo", Dao::Type::Long, 0},    {"UNIT", Dao::Type::Text, 10},  {"NOTE", Dao::Type::Text, 20},
        {"LEVEL", Dao::Type::Double, 0},  {"HANGLE", Dao::Type::Double, 0}, {"Kind", Dao::Type::Text, 12},
    };
    const QVector<Dao::Field> columns = SiteDB->fields("Trench1");
    ASSERT_EQ(columns.size(), std::size(expected));
    for (int i = 0; i < columns.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(columns[i].name, expected[i].name);
        EXPECT_EQ(columns[i].type, expected[i].type);
        EXPECT_EQ(columns[i].size, expected[i].size);
        // Empty strings are allowed on text columns and only on them.
        EXPECT_EQ(columns[i].allowZeroLength, expected[i].type == Dao::Type::Text);
    }
    // Slot 2 here is NOTE, and its 20 is written back into the model.
    EXPECT_EQ(FieldLength[2], 20);
    const QVector<Dao::Index> indexes = SiteDB->indexes("Trench1");
    ASSERT_EQ(indexes.size(), 1);
    EXPECT_EQ(indexes[0].name, "RecordCounter");
    EXPECT_EQ(indexes[0].fields, QStringList{"RecNo"});
    // The only index is RecordCounter over RecNo, and it is primary, required and unique.
    EXPECT_TRUE(indexes[0].primary && indexes[0].required && indexes[0].unique);
}

TEST_F(PointsTableTest, RecordNumbersReachOneHundredThousand)
{
    makeTable("Trench1", 0);
    PointsTable = "Trench1";
    // On an empty table the next number is 1; otherwise it is the highest RecNo plus 1, so 99999
    // gives 100000.
    EXPECT_EQ(NextRecordNumber(), 1);
    SiteDB->execute("INSERT INTO Trench1 (RecNo) VALUES (99999)");
    EXPECT_EQ(NextRecordNumber(), 100000);
    SiteDB->execute("INSERT INTO Trench1 (RecNo) VALUES (100000)");
    // With 100000 present there is no next number and Dao::Error is thrown, so 100000 is the
    // highest number handed out.
    EXPECT_THROW(NextRecordNumber(), Dao::Error);
}

TEST_F(PointsTableTest, OverwritingAnExistingTableIsAsked)
{
    makeTable("Trench1", 3);
    // Trimmed and compared without case, " trench1" names the existing Trench1, so the overwrite
    // question is asked.
    QString name = " trench1";
    prompter.answers = {Answer::No};
    CreatePointsTable(name);
    // Answering No clears the name and leaves all three records.
    EXPECT_EQ(name, "");
    EXPECT_EQ(prompter.messages, QStringList{"Overwrite existing table?"});
    EXPECT_EQ(SiteDB->scalar("SELECT count(*) FROM Trench1").toInt(), 3);

    name = "TRENCH1";
    prompter.answers = {Answer::Yes};
    CreatePointsTable(name);
    // Answering Yes keeps the name as typed, "TRENCH1", and the table is made again with no
    // records.
    EXPECT_EQ(name, "TRENCH1");
    EXPECT_EQ(SiteDB->scalar("SELECT count(*) FROM Trench1").toInt(), 0);
}

TEST_F(PointsTableTest, OpeningShowsTheLastRecordNumbered)
{
    makeTable("Trench1", 5);
    // Deleting 2 and 3 leaves RecNo 1, 4 and 5, which should take positions 1, 2 and 3.
    SiteDB->execute("DELETE FROM Trench1 WHERE RecNo IN (2, 3)");
    const QString cfg = path("dig.cfg");
    writeFile(cfg, crlf({"[OSTREL]", "PointTable=other"}));
    CFGFile = cfg;
    // These are set opposite to what a successful open leaves, so each check below shows a change
    // made by the open.
    GridShowing = true;
    RecordBoxesEnabled = false;
    warning(Warning::Points) = true;
    open(" Trench1 ");
    ASSERT_TRUE(PointsRS);
    EXPECT_EQ(PointsTable, "Trench1");
    // The current record after opening is the highest RecNo, 5, not the first.
    EXPECT_EQ(PointsRS->value("RecNo").toInt(), 5);
    EXPECT_EQ(RecordPosition[1], 1);
    EXPECT_EQ(RecordPosition[4], 2);
    EXPECT_EQ(RecordPosition[5], 3);
    EXPECT_FALSE(warning(Warning::Points));
    EXPECT_TRUE(RecordBoxesEnabled);
    EXPECT_FALSE(CancelFlag);
    EXPECT_FALSE(EventsSuspended());
    EXPECT_EQ(screens.pointsTableName, "Trench1");
    EXPECT_EQ(screens.totalRecords, "0");
    // The filter keeps only these calls, so their order is checked as well: the notice first, then
    // UpDatePointNo, then ShowValues.
    EXPECT_EQ(screens.calls.filter(QRegularExpression("notice|UpDatePointNo|ShowValues")),
              QStringList({"notice: points table", "UpDatePointNo", "ShowValues"}));
    // The CFG's PointTable key, written as "other", now holds the trimmed name.
    KeyTable keys = Keys({"pointtable"});
    ReadIniSection(cfg, "[OSTREL]", keys);
    EXPECT_EQ(keys[0].value, "Trench1");
}

TEST_F(PointsTableTest, AnEmptyTableOpensWithoutNumbering)
{
    makeTable("Trench1", 0);
    open("Trench1");
    ASSERT_TRUE(PointsRS);
    EXPECT_EQ(PointsRS->recordCount(), 0);
    // With no records there is no point number to update, but the values are still shown.
    EXPECT_FALSE(screens.calls.contains("UpDatePointNo"));
    EXPECT_TRUE(screens.calls.contains("ShowValues"));
    EXPECT_FALSE(warning(Warning::Points));
}

TEST_F(PointsTableTest, AMissingTableClosesQuietly)
{
    CancelFlag = false;
    RecordBoxesEnabled = true;
    // A table that does not exist clears the name, raises the warning and disables the record
    // boxes. It asks nothing and leaves CancelFlag false, unlike a refused table.
    open("Nowhere");
    EXPECT_EQ(PointsTable, "");
    EXPECT_TRUE(warning(Warning::Points));
    EXPECT_FALSE(RecordBoxesEnabled);
    EXPECT_FALSE(CancelFlag);
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(PointsTableTest, MismatchInEitherDirectionIsRefused)
{
    struct Case {
        const char* change;
        QStringList sql;
    };
    const Case cases[] = {
        {"a column that is no CFG field", {"ALTER TABLE Trench1 ADD COLUMN DEPTH DOUBLE"}},
        {"a CFG field without a column", {"ALTER TABLE Trench1 DROP COLUMN CODE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // ID is made 8 wide each round, because the round before left slot 2 at 3.
        FieldLength[2] = 8;
        makeTable("Trench1", 2);
        for (const QString& sql : c.sql)
            SiteDB->execute(sql);
        // A column to be resized before the one at fault: a refused table is
        // left as it was.
        FieldLength[2] = 3;
        CancelFlag = false;
        RecordBoxesEnabled = true;
        prompter.messages.clear();
        // The whole database file is compared byte for byte, so any change made before the refusal
        // would show.
        const QByteArray before = readFile(path("site.mdb"));
        open("Trench1");
        EXPECT_EQ(readFile(path("site.mdb")), before);
        EXPECT_EQ(prompter.messages,
                  QStringList{"Points table and CFG file do not match.  Select different Points table or create one."});
        EXPECT_EQ(PointsTable, "");
        EXPECT_FALSE(PointsRS);
        EXPECT_TRUE(CancelFlag);
        EXPECT_TRUE(warning(Warning::Points));
        EXPECT_FALSE(RecordBoxesEnabled);
        EXPECT_EQ(screens.pointsTableName, "");
        // The table is dropped so the next case's makeTable can create it again.
        SiteDB->deleteTable("Trench1");
    }
}

// A field made NUMERIC in the field editor keeps the text column it had:
// the project still opens and records.
TEST_F(PointsTableTest, ANumericFieldOverATextColumnStillOpens)
{
    makeTable("Trench1", 2);
    SiteDB->execute("ALTER TABLE Trench1 DROP COLUMN X");
    // X, NUMERIC in the model, now lies over a TEXT(10) column.
    SiteDB->execute("ALTER TABLE Trench1 ADD COLUMN X TEXT(10)");
    open("Trench1");
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join("|").toStdString();
    EXPECT_EQ(PointsTable, "Trench1");
}

// A column of whole numbers or of Yes/No under a NUMERIC or INSTRUMENT
// field (made so by another program) would change every number stored in
// it, X 1009.801 stored as 1010: in either edition the table does not open,
// the message names the table, the column and its declared type, the file
// stays as it was, and the table that was open stays open (none, when none
// was; none, when it is the one refused). A SINGLE column keeps its numbers
// as a DOUBLE one does: a table with one opens, and a measured X is stored
// as measured.
TEST_F(PointsTableTest, AColumnThatWouldChangeItsFieldsNumbersDoesNotOpen)
{
    struct Case {
        const char *column, *declared, *message;   // no message: it opens
    };
    // Each refusal message is this prefix followed by the case's message.
    const QString refused = "The points table Trench2 was not opened: its column ";
    const Case cases[] = {
        {"X", "INTEGER", "X is declared INTEGER and would round the numbers of the CFG file's field X, which is NUMERIC."},
        {"X", "SMALLINT",
         "X is declared SMALLINT and would round the numbers of the CFG file's field X, which is NUMERIC."},
        {"HANGLE", "BOOLEAN",
         "HANGLE is declared BOOLEAN and would make Yes or No of the numbers of the CFG file's field HANGLE, which is "
         "INSTRUMENT."},
        {"X", "SINGLE", nullptr},
        {"X", "DOUBLE", nullptr},
    };
    // The column of the case made again by another program.
    const auto remade = [](const QString& table, const Case& c) {
        // Only the case's column is replaced; the other columns and the indexes stay.
        SiteDB->execute(QString("ALTER TABLE %1 DROP COLUMN %2").arg(table, c.column));
        SiteDB->execute(QString("ALTER TABLE %1 ADD COLUMN %2 %3").arg(table, c.column, c.declared));
    };
    const auto table = [&](const QString& name, const Case& c) {
        QString made = name;
        CreatePointsTable(made);
        remade(name, c);
        // Two records are added through the counter column, so the next measurement record gets
        // counter 3, as read back below.
        SiteDB->execute(QString("INSERT INTO %1 (%2, UNIT, ID) VALUES (1, 'A', '1'), (2, 'A', '2')").arg(name, CounterColumn()));
    };
    // Each case runs twice: with no EarlierEdition, and with one that lives through the whole
    // inner loop.
    for (const bool earlier : {false, true}) {
        std::optional<EarlierEdition> edition;
        if (earlier)
            edition.emplace();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(earlier ? "earlier edition, " : "") + c.column + " " + c.declared);
            // The model is set again each case; HANGLE is the INSTRUMENT field the BOOLEAN case
            // needs.
            setFields({{"UNIT", "UNIT", 10}, {"ID", "TEXT", 8}, {"X", "NUMERIC", 0}, {"HANGLE", "INSTRUMENT", 0}});
            QString open1 = "Trench1";
            CreatePointsTable(open1);
            // Trench1 is opened first, so a refused Trench2 must leave it open.
            open("Trench1");
            ASSERT_TRUE(PointsRS);
            table("Trench2", c);
            CancelFlag = false;
            prompter.messages.clear();
            const QByteArray before = readFile(path("site.mdb"));
            open("Trench2");
            if (c.message) {
                EXPECT_EQ(prompter.messages, QStringList{refused + c.message});
                // The refusal is shown with the exclamation icon.
                EXPECT_EQ(prompter.iconOf.value(refused + c.message), Icon::Exclamation);
                EXPECT_EQ(readFile(path("site.mdb")), before);
                EXPECT_TRUE(CancelFlag);
                EXPECT_EQ(PointsTable, "Trench1");
                ASSERT_TRUE(PointsRS);
                EXPECT_EQ(PointsRS->tableName(), "Trench1");
                EXPECT_EQ(screens.pointsTableName, "Trench1");
                EXPECT_FALSE(warning(Warning::Points));
                EXPECT_TRUE(RecordBoxesEnabled);
                // With none open, none is.
                PointsRS.reset();
                prompter.messages.clear();
                // PointsTable still reads Trench1 here, but with no recordset the refusal leaves
                // nothing open.
                open("Trench2");
                EXPECT_EQ(prompter.messages, QStringList{refused + c.message});
                EXPECT_EQ(PointsTable, "");
                EXPECT_FALSE(PointsRS);
                EXPECT_TRUE(warning(Warning::Points));
                EXPECT_FALSE(RecordBoxesEnabled);
                EXPECT_EQ(screens.pointsTableName, "");
                EXPECT_EQ(readFile(path("site.mdb")), before);
                // Nor the table open when another program made it so.
                open("Trench1");
                ASSERT_TRUE(PointsRS);
                // The column is replaced while Trench1 is the open table. Reopening it then
                // refuses it once and closes it.
                remade("Trench1", c);
                prompter.messages.clear();
                open("Trench1");
                EXPECT_EQ(prompter.messages.size(), 1);
                EXPECT_EQ(PointsTable, "");
                EXPECT_FALSE(PointsRS);
            } else {
                EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
                EXPECT_EQ(PointsTable, "Trench2");
                ShotData shot;
                shot.X = 1009.801;
                AddMeasurementRecord(shot);
                // Compared as the exact double, so a rounded value such as 1010 would fail.
                EXPECT_EQ(SiteDB->scalar(QString("SELECT X FROM Trench2 WHERE %1 = 3").arg(CounterColumn())),
                          QVariant(1009.801));
                PointsRS->moveLast();
                EXPECT_EQ(PointsRS->value("X"), QVariant(1009.801));
            }
            // The recordset is let go before the tables are dropped.
            PointsRS.reset();
            for (const char* t : {"Trench1", "Trench2"})
                if (SiteDB->tableExists(t))
                    SiteDB->deleteTable(t);
        }
    }
}

// Whether a field holds numbers is one answer for its column, its box on
// the recording screen and the check of its values, whatever the case of
// its type.
TEST_F(PointsTableTest, AFieldHoldsNumbersForItsColumnItsBoxAndItsValuesAlike)
{
    // TEXT and MENU are the non-number types; the others spell NUMERIC and INSTRUMENT in three
    // cases.
    for (const char* type : {"NUMERIC", "numeric", "Numeric", "INSTRUMENT", "instrument", "TEXT", "MENU"}) {
        SCOPED_TRACE(type);
        setFields({{"LEVEL", type, 10}});
        const bool numbers = IsNumberField(1);
        EXPECT_EQ(numbers, QString(type).toUpper() == "NUMERIC" || QString(type).toUpper() == "INSTRUMENT");
        const std::optional<Dao::Field> column = ColumnForField(1, true);
        ASSERT_TRUE(column);
        EXPECT_EQ(column->type == Dao::Type::Double, numbers);
        EXPECT_EQ(BoxKindOf(type) == BoxKind::Number, numbers);
        // The text "ten" is refused with this message only for a number field.
        EXPECT_EQ(FieldValueRefusal(1, "ten") == QString("This field requires numeric input only"), numbers);
    }
}

TEST_F(PointsTableTest, RecNoInAnyCaseIsNeverCompared)
{
    // Every column name differs in case from the model: recno, unit, Id, suffix, x, code.
    SiteDB->createTable("Trench1", {Dao::Field{"recno", Dao::Type::Long}, Dao::Field{"unit", Dao::Type::Text, 10, true},
                                    Dao::Field{"Id", Dao::Type::Text, 8, true}, Dao::Field{"suffix", Dao::Type::Double},
                                    Dao::Field{"x", Dao::Type::Double}, Dao::Field{"code", Dao::Type::Text, 6, true}});
    // The index names RecNo while the column is recno.
    SiteDB->createIndex("Trench1", {"RecordCounter", {"RecNo"}, true, true, true});
    open("Trench1");
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(PointsTable, "Trench1");
}

TEST_F(PointsTableTest, ResizeKeepsValuesAndPermissions)
{
    makeTable("Trench1", 3);
    SiteDB->execute("UPDATE Trench1 SET ID = '' WHERE RecNo = 2");
    // Record 2's ID is empty, to check that an empty value survives the shrink.
    FieldLength[2] = 3;    // ID: TEXT, shorter than its values' room
    FieldLength[5] = 30;   // CODE: MENU, longer
    FieldLength[1] = 40;   // UNIT: never resized
    open("Trench1");
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join("|").toStdString();
    EXPECT_EQ(fieldOf("Trench1", "ID").size, 3);
    EXPECT_TRUE(fieldOf("Trench1", "ID").allowZeroLength);
    EXPECT_EQ(fieldOf("Trench1", "CODE").size, 30);
    EXPECT_EQ(fieldOf("Trench1", "UNIT").size, 10);
    // No column named "*temp" is left in the table after the resize.
    EXPECT_FALSE(SiteDB->field("Trench1", "*temp"));
    EXPECT_EQ(SiteDB->scalar("SELECT group_concat(ID || '/' || CODE, ',') FROM (SELECT * FROM Trench1 ORDER BY RecNo)")
                  .toString(),
              "1/c1,/c2,3/c3");
    // The resized table keeps its RecordCounter index.
    EXPECT_EQ(SiteDB->indexes("Trench1").value(0).name, "RecordCounter");
    ASSERT_TRUE(PointsRS);
    EXPECT_EQ(PointsRS->recordCount(), 3);
}

TEST_F(PointsTableTest, AFailingResizeLeavesTheTableAsItWas)
{
    makeTable("Trench1", 2);
    // Record 2's ID has 8 characters, more than the new length of 4, so the shrink fails.
    SiteDB->execute("UPDATE Trench1 SET ID = '12345678' WHERE RecNo = 2");
    const QVector<Dao::Field> before = SiteDB->fields("Trench1");
    FieldLength[2] = 4;
    open("Trench1");
    // Tried in both passes, reported each time.
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_TRUE(prompter.messages[0].contains("ID")) << prompter.messages[0].toStdString();
    // Every column keeps its name and size, and record 2 its full ID.
    const QVector<Dao::Field> after = SiteDB->fields("Trench1");
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].name, before[i].name);
        EXPECT_EQ(after[i].size, before[i].size);
    }
    EXPECT_EQ(SiteDB->scalar("SELECT ID FROM Trench1 WHERE RecNo = 2").toString(), "12345678");
    // The table still opens; its column keeps the old size.
    EXPECT_EQ(PointsTable, "Trench1");
    ASSERT_TRUE(PointsRS);
    EXPECT_EQ(PointsRS->value("ID").toString(), "12345678");
}

// The shots of one object and their highest suffix are found through an
// index, never by reading the whole table; resizing the ID keeps it.
TEST_F(PointsTableTest, AnObjectsRecordsAreFoundThroughAnIndex)
{
    auto plan = [] {
        QStringList steps;
        // Column 3 of each EXPLAIN QUERY PLAN row is the SQLite detail text, which says "USING
        // INDEX" when the lookup goes through an index.
        SiteDB->forEach("EXPLAIN QUERY PLAN SELECT max(SUFFIX) FROM Trench1 WHERE UNIT = ? AND ID = ?", {"A", "1"},
                        [&](const Dao::Row& row) { steps << row.value(3).toString(); });
        return steps.join("|");
    };
    makeTable("Trench1", 3);
    EXPECT_TRUE(plan().contains("USING INDEX")) << plan().toStdString();
    FieldLength[2] = 4;
    open("Trench1");
    EXPECT_EQ(fieldOf("Trench1", "ID").size, 4);
    // The index survives the ID resize to 4.
    EXPECT_TRUE(plan().contains("USING INDEX")) << plan().toStdString();

    // A table made without it gets it when opened.
    SiteDB->createTable("Trench2", SiteDB->fields("Trench1"));
    PointsTable = "Trench2";
    OpenPointsTable();
    QStringList names;
    for (const Dao::Index& i : SiteDB->indexes("Trench2"))
        names << i.name;
    // The names are sorted, so the check does not depend on the order indexes() returns them.
    names.sort();
    EXPECT_EQ(names, QStringList({"RecordCounter", "UnitID"}));
}

TEST_F(PointsTableTest, ATableMadeElsewhereGetsItsRecordCounter)
{
    SiteDB->createTable("Trench1", {Dao::Field{"RecNo", Dao::Type::Long}, Dao::Field{"UNIT", Dao::Type::Text, 10, true},
                                    Dao::Field{"ID", Dao::Type::Text, 8, true}, Dao::Field{"SUFFIX", Dao::Type::Double},
                                    Dao::Field{"X", Dao::Type::Double}, Dao::Field{"CODE", Dao::Type::Text, 6, true}});
    // RecNo 2 is inserted before 1, so insertion order and counter order disagree.
    SiteDB->execute("INSERT INTO Trench1 (RecNo) VALUES (2), (1)");
    open("Trench1");
    ASSERT_TRUE(PointsRS);
    // Opening sets the RecordCounter index, and the current record is RecNo 2, the last by that
    // index.
    EXPECT_EQ(PointsRS->index(), "RecordCounter");
    EXPECT_EQ(PointsRS->value("RecNo").toInt(), 2);
}

TEST_F(PointsTableTest, ListerPassesOverPrefixesAsWritten)
{
    const char* tables[] = {"MSysObjects", "msysLower", "$$Temp", "Ostrel_Extra", "ostrel_lower", "Vistrum1",
                            "vistrumLower", "Trench1", "NoCounter"};
    for (const char* t : tables) {
        // NoCounter's only column is Number; every other table has a RecNo.
        Dao::Field f{QString::fromLatin1(t) == "NoCounter" ? "Number" : "RecNo", Dao::Type::Long};
        SiteDB->createTable(t, {f});
    }
    SiteDB->execute("CREATE TABLE seq (id INTEGER PRIMARY KEY AUTOINCREMENT, RecNo INTEGER)");
    // The seq table gets a RecNo column too; it is listed, while sqlite_sequence is not.
    SiteDB->execute("INSERT INTO seq (RecNo) VALUES (1)");   // makes the engine's sqlite_sequence
    ASSERT_TRUE(SiteDB->tableExists("sqlite_sequence"));
    ListPointsTables();
    QStringList listed;
    for (int i = 1; i <= TableCount; ++i)
        listed << TableNames[i];
    // Names are listed in lower case. Those starting with MSys, Ostrel_ or Vistrum as written are
    // passed over, and the lower-case spellings of the same prefixes are not.
    EXPECT_EQ(listed, QStringList({"msyslower", "ostrel_lower", "vistrumlower", "trench1", "seq"}));
}

TEST_F(PointsTableTest, MeasurementRecordWritesTheColumnsThereAre)
{
    // Full has every measurement column; Plain, made next, has only UNIT, X, Y and Z.
    setFields({{"UNIT", "UNIT", 10}, {"PRISM", "NUMERIC", 0}, {"X", "NUMERIC", 0}, {"Y", "NUMERIC", 0},
               {"Z", "NUMERIC", 0}, {"VANGLE", "INSTRUMENT", 0}, {"HANGLE", "INSTRUMENT", 0},
               {"SLOPED", "INSTRUMENT", 0}});
    makeTable("Full", 0);
    setFields({{"UNIT", "UNIT", 10}, {"X", "NUMERIC", 0}, {"Y", "NUMERIC", 0}, {"Z", "NUMERIC", 0}});
    makeTable("Plain", 0);
    ShotData shot;
    shot.X = 1000.12345;
    shot.Y = -2.0006;
    shot.Z = 3;
    shot.Vangle = 90.123456;
    shot.Hangle = 359.99996;
    shot.SlopeD = 12.3456;
    shot.PoleHeight = 1.5;
    for (const char* table : {"Full", "Plain"}) {
        SCOPED_TRACE(table);
        PointsTable = table;
        PointsRS = SiteDB->openTable(table);
        // The RecordCounter index makes moveLast land on the highest RecNo.
        PointsRS->setIndex("RecordCounter");
        AddMeasurementRecord(shot);
        AddMeasurementRecord(shot);
        PointsRS->moveLast();
        EXPECT_EQ(PointsRS->value("RecNo").toInt(), 2);
        // X, Y and Z are stored to 3 decimals: 1000.12345 gives 1000.123 and -2.0006 gives -2.001.
        EXPECT_DOUBLE_EQ(PointsRS->value("x").toDouble(), 1000.123);
        EXPECT_DOUBLE_EQ(PointsRS->value("y").toDouble(), -2.001);
        EXPECT_DOUBLE_EQ(PointsRS->value("z").toDouble(), 3);
        // The unit is not written and stays null.
        EXPECT_FALSE(PointsRS->value("UNIT").isValid());
    }
    PointsTable = "Full";
    PointsRS = SiteDB->openTable("Full");
    PointsRS->moveLast();
    // VANGLE is stored to 4 decimals (90.123456 to 90.1235). HANGLE is also stored to 4, so
    // 359.99996 becomes 360.0. SLOPED is stored to 3 (12.3456 to 12.346).
    EXPECT_DOUBLE_EQ(PointsRS->value("VANGLE").toDouble(), 90.1235);
    EXPECT_DOUBLE_EQ(PointsRS->value("HANGLE").toDouble(), 360.0);
    EXPECT_DOUBLE_EQ(PointsRS->value("SLOPED").toDouble(), 12.346);
    // PRISM holds the pole height.
    EXPECT_DOUBLE_EQ(PointsRS->value("PRISM").toDouble(), 1.5);
}

// A value of the measurement that its column refuses stores nothing and is
// told with the column's name.
TEST_F(PointsTableTest, AMeasurementValueItsColumnRefusesStoresNothing)
{
    // X, rounded to 1000.123, has 8 characters against a 5-character column. A pole height of
    // 40000 does not fit the Integer PRISM column.
    const struct {
        Dao::Field column;
        const char* message;
    } cases[] = {
        {{"X", Dao::Type::Text, 5},
         "Error when writing X: The text is too long for field X: it has 8 characters, the field holds 5."},
        {{"PRISM", Dao::Type::Integer}, "Error when writing PRISM: The number 40000 is out of range for field PRISM."},
    };
    ShotData shot;
    shot.X = 1000.12345;
    shot.PoleHeight = 40000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // The recordset is let go before Narrow is dropped and made again.
        PointsRS.reset();
        if (SiteDB->tableExists("Narrow"))
            SiteDB->deleteTable("Narrow");
        SiteDB->createTable("Narrow", {Dao::Field{"RecNo", Dao::Type::Long}, c.column, Dao::Field{"Y", Dao::Type::Double}});
        PointsTable = "Narrow";
        PointsRS = SiteDB->openTable("Narrow");
        try {
            AddMeasurementRecord(shot);
            ADD_FAILURE() << "stored";
        } catch (const Dao::Error& e) {
            EXPECT_EQ(e.description(), c.message);
        }
        // The refused record is not left in edit, and no row is stored.
        EXPECT_FALSE(PointsRS->editing());
        EXPECT_EQ(SiteDB->scalar("SELECT count(*) FROM Narrow").toInt(), 0);
    }
}

TEST_F(PointsTableTest, RenumberingLeavesTheCurrentRecordAlone)
{
    makeTable("Trench1", 6);
    PointsTable = "Trench1";
    PointsRS = SiteDB->openTable("Trench1");
    PointsRS->setIndex("RecordCounter");
    // The first pass numbers all six records in order.
    RenumberRecords();
    SiteDB->execute("DELETE FROM Trench1 WHERE RecNo IN (2, 3)");
    PointsRS->requery();
    // RecNo 4 is made the current record before the second pass.
    PointsRS->seek({4});
    RenumberRecords();
    EXPECT_EQ(RecordPosition[4], 2);
    // After RecNo 2 and 3 are deleted, 4 moves to position 2 and 6 moves to position 4.
    EXPECT_EQ(RecordPosition[6], 4);
    EXPECT_EQ(RecordPosition[2], 2);   // a number no longer in the table keeps its old entry
    // Renumbering does not move the current record off RecNo 4.
    EXPECT_EQ(PointsRS->value("RecNo").toInt(), 4);
}
