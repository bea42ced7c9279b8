// The site database as each edition makes and reads it: the fixed tables,
// the record counter of a points table, and the earlier edition's opening.
#include "db_fixture.h"
#include "earlier_edition.h"
#include "files.h"
#include "ini_section.h"
#include "points_table.h"
#include "site_database.h"

using namespace Ostrel;
using namespace OstrelWindows;

namespace {

// One column's shape as the database reports it; the defaulted equality lets a whole vector of
// columns be compared in one expectation, and the order of members matches the braced lists in the
// cases below, so {"ID", T::Text, 40} leaves both flags false.
struct Column {
    QString name;
    Dao::Type type;
    int size = 0;
    bool zeroLength = false;
    bool autoIncrement = false;
    bool operator==(const Column&) const = default;
};

// Prints a column into gtest failure output: the type as its integer, and the two flags only when
// set, so a mismatch shows which property differs.
std::ostream& operator<<(std::ostream& os, const Column& c)
{
    return os << c.name.toStdString() << " type " << int(c.type) << " size " << c.size << (c.zeroLength ? " zero-length" : "")
              << (c.autoIncrement ? " numbered" : "");
}

// Reads the fields of a table from the open SiteDB in the order it returns them and keeps the five
// properties the tests compare; SiteDB must already point at a database.
std::vector<Column> columnsOf(const QString& table)
{
    std::vector<Column> out;
    for (const Dao::Field& f : SiteDB->fields(table))
        out.push_back({f.name, f.type, f.size, f.allowZeroLength, f.autoIncrement});
    return out;
}

// Returns the fields of the named index, or an empty list when the table has no index by that
// name, so a missing index fails the comparison instead of stopping the test.
QStringList indexFields(const QString& table, const QString& index)
{
    for (const Dao::Index& i : SiteDB->indexes(table))
        if (i.name == index)
            return i.fields;
    return {};
}

// The tests read prompter.messages and set prompter.answers to see and steer what the user would
// be asked.
class EditionTables : public TempFolder {
protected:
    ScriptedPrompter prompter;
    RecordingScreens screens;
};

// One expected table: the edition in force, the columns in order, and an index with its one field;
// a null index means the table is not checked for an index.
struct TableCase {
    Edition edition;
    const char* table;
    std::vector<Column> columns;
    const char* index;
    const char* indexField;
};

} // namespace

TEST_F(EditionTables, EachEditionMakesItsOwnFixedTables)
{
    using T = Dao::Type;
    const std::vector<Column> units10{{"Unit", T::Text, 40, false}, {"ID", T::Text, 40}, {"SUFFIX", T::Integer},
                                      {"MinX", T::Double}, {"MaxX", T::Double}, {"MinY", T::Double},
                                      {"MaxY", T::Double}, {"CenterX", T::Double}, {"CenterY", T::Double},
                                      {"Radius", T::Double}};
    // The later edition's unit table equals the earlier one except that its first column, Unit,
    // allows a zero-length value.
    std::vector<Column> units11 = units10;
    units11[0].zeroLength = true;
    // Each fixed table is checked under both editions: the later one keys poles and datums by a
    // 20-character Name and splits the datum's date into day and time, while the earlier one uses
    // a 40-character Pole or Datum and a single Creation Date column.
    const TableCase cases[] = {
        {Edition::V11, "Ostrel_Poles", {{"Name", T::Text, 20}, {"Height", T::Double}, {"Offset", T::Double}}, "PoleName", "Name"},
        {Edition::V10, "Ostrel_Poles", {{"Pole", T::Text, 40}, {"Height", T::Double}, {"Offset", T::Double}}, "PoleName", "Pole"},
        {Edition::V11, "Ostrel_Datums",
         {{"Name", T::Text, 20}, {"day", T::Date}, {"time", T::Date}, {"X", T::Double}, {"Y", T::Double}, {"Z", T::Double}},
         "DatumName", "Name"},
        {Edition::V10, "Ostrel_Datums",
         {{"Datum", T::Text, 40}, {"Creation Date", T::Date}, {"X", T::Double}, {"Y", T::Double}, {"Z", T::Double}},
         "DatumName", "Datum"},
        {Edition::V11, "Ostrel_Units", units11, "UnitName", "Unit"},
        {Edition::V10, "Ostrel_Units", units10, "UnitName", "Unit"},
        {Edition::V11, "Ostrel_CFG", {{"Field", T::Text, 40}, {"Value", T::Text, 40}}, nullptr, nullptr},
        {Edition::V10, "Ostrel_CFG", {{"Field", T::Text, 40}, {"Value", T::Text, 40}}, nullptr, nullptr},
    };
    // n gives each case a database file of its own, site1.mdb to site8.mdb, so no case reads
    // tables made by another.
    int n = 0;
    for (const TableCase& c : cases) {
        // The edition is set before the database is made, since the expected columns depend on the
        // edition in force at creation.
        CurrentEdition = c.edition;
        SiteDB = CreateSiteDatabase(path(QString("site%1.mdb").arg(++n)));
        EXPECT_EQ(columnsOf(c.table), c.columns) << c.table << " edition " << int(c.edition);
        if (c.index)
            EXPECT_EQ(indexFields(c.table, c.index), QStringList{c.indexField}) << c.table;
        // The database is released before the next case replaces SiteDB.
        ReleaseDatabase();
    }
}

TEST_F(EditionTables, TheEarlierOpeningReadsItsPrismNamesRebuildsItsIndexesAndWritesNoKeys)
{
    // Kept alive for the whole test, so the making and the opening below both run as the earlier
    // edition.
    EarlierEdition earlier;
    const QString cfg = path("dig.cfg");
    // The CFG file names a database elsewhere; its bytes are compared after the opening to show
    // that nothing was written back.
    const QByteArray cfgText = crlf({"[OSTREL]", "Database=/elsewhere/dig.mdb", "PointTable=dig"});
    writeFile(cfg, cfgText);
    CFGFile = cfg;
    SiteDB = CreateSiteDatabase(path("dig.mdb"));
    // The poles go in out of name order, 'Tall pole' before 'Short', so the sorted PrismList below
    // is the opening's work.
    SiteDB->execute("INSERT INTO Ostrel_Poles (Pole, Height, Offset) VALUES ('Tall pole', 2.5, 0.01), ('Short', 1.2, 0)");
    SiteDB->execute("INSERT INTO Ostrel_Datums (Datum, X, Y, Z) VALUES ('D1', 1, 2, 3)");
    ReleaseDatabase();
    // The name indexes are dropped directly in the file, past the database layer, so the checks
    // below can only pass if the opening makes them again.
    rawSql(path("dig.mdb"), "DROP INDEX \"Ostrel_Poles.PoleName\"; DROP INDEX \"Ostrel_Datums.DatumName\";");

    EXPECT_EQ(PolesTableName, "");
    ASSERT_TRUE(OpenSiteDatabase(path("dig.mdb")));
    // PrismList comes back sorted by name, and each entry's k indexes PoleHeights: Tall pole,
    // second in the list, finds its height 2.5 through k.
    ASSERT_EQ(PrismList.size(), 2u);
    EXPECT_EQ(PrismList[0].name, "Short");
    EXPECT_EQ(PrismList[1].name, "Tall pole");
    EXPECT_DOUBLE_EQ(PoleHeights[PrismList[1].k], 2.5);
    EXPECT_EQ(indexFields("Ostrel_Poles", "PoleName"), QStringList{"Pole"});
    EXPECT_EQ(indexFields("Ostrel_Datums", "DatumName"), QStringList{"Datum"});
    EXPECT_EQ(PolesTableName, "Ostrel_Poles");
    // The status panel shows the database's file name with two trailing blanks, not the path from
    // the CFG file.
    EXPECT_EQ(StatusPanel[4], "DB: dig.mdb  ");
    EXPECT_EQ(readFile(cfg), cfgText);
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(EditionTables, TheEarlierPointsTableIsNumberedByTheDatabase)
{
    EarlierEdition earlier;
    SiteDB = CreateSiteDatabase(path("site.mdb"));
    // The database was made here rather than opened, so the open flag is set by hand before the
    // points table is made and opened.
    DatabaseOpen = true;
    setFields({{"UNIT", "UNIT", 10}, {"ID", "TEXT", 8}, {"SUFFIX", "NUMERIC", 0}, {"X", "NUMERIC", 0},
               {"Y", "NUMERIC", 0}, {"Z", "NUMERIC", 0}});
    QString name = "dig";
    CreatePointsTable(name);
    const std::vector<Column> columns = columnsOf("dig");
    ASSERT_FALSE(columns.empty());
    // The first column is the record counter: a Long the database numbers itself, with its own
    // RecordCounter index.
    EXPECT_EQ(columns[0], (Column{"Ostrel_RecCounter", Dao::Type::Long, 0, false, true}));
    EXPECT_EQ(indexFields("dig", "RecordCounter"), QStringList{"Ostrel_RecCounter"});

    PointsTable = name;
    OpenPointsTable();
    ASSERT_TRUE(PointsRS);
    EXPECT_FALSE(warning(Warning::Points));
    ShotData shot;
    shot.X = 10;
    // Three records get counters 1, 2 and 3; after 2 is deleted the fourth gets 4, so a deleted
    // number is not handed out again, and NextRecordNumber then reports 5.
    for (int k = 1; k <= 3; ++k) {
        shot.Y = k;
        AddMeasurementRecord(shot);
    }
    SiteDB->execute("DELETE FROM dig WHERE Y = 2");
    AddMeasurementRecord(shot);
    QList<int> numbers;
    SiteDB->forEach("SELECT Ostrel_RecCounter FROM dig ORDER BY Ostrel_RecCounter", {},
                    [&](const Dao::Row& r) { numbers << r.value(0).toInt(); });
    EXPECT_EQ(numbers, QList<int>({1, 3, 4}));
    EXPECT_EQ(NextRecordNumber(), 5);
}

TEST_F(EditionTables, EachEditionListsAndOpensOnlyTablesWithItsOwnCounter)
{
    // One database holds both tables: "current" is made under the edition in force at start,
    // "older" inside the block under the earlier edition.
    SiteDB = CreateSiteDatabase(path("site.mdb"));
    setFields({{"UNIT", "UNIT", 10}, {"ID", "TEXT", 8}});
    QString current = "current";
    CreatePointsTable(current);
    {
        EarlierEdition earlier;
        QString older = "older";
        CreatePointsTable(older);
    }
    struct Case {
        Edition edition;
        const char* listed;
        const char* opens;
        const char* refused;
    };
    // Under each edition only its own table is listed (TableNames counts from 1), it opens with no
    // message, and the other table is refused: PointsTable is cleared and exactly one mismatch
    // message is given.
    for (const Case& c : {Case{Edition::V11, "current", "current", "older"}, Case{Edition::V10, "older", "older", "current"}}) {
        CurrentEdition = c.edition;
        ListPointsTables();
        ASSERT_EQ(TableCount, 1) << int(c.edition);
        EXPECT_EQ(TableNames[1], c.listed);
        // Cleared so that only this opening's messages are compared.
        prompter.messages.clear();
        PointsTable = c.opens;
        OpenPointsTable();
        EXPECT_EQ(PointsTable, c.opens);
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
        PointsTable = c.refused;
        OpenPointsTable();
        EXPECT_EQ(PointsTable, "");
        EXPECT_EQ(prompter.messages,
                  QStringList{"Points table and CFG file do not match.  Select different Points table or create one."});
    }
}

TEST_F(EditionTables, TheEarlierOpenerOffersToMakeAMissingPointsTable)
{
    // Records the switch to choosing a points table, so a case can see whether the user was sent
    // there.
    struct ChoosingScreens : RecordingScreens {
        void ChoosePointsTable() override { calls << "ChoosePointsTable"; }
    };
    SiteDB = CreateSiteDatabase(path("site.mdb"));
    setFields({{"UNIT", "UNIT", 10}});
    struct Case {
        Edition edition;
        std::deque<Answer> answers;
        QStringList messages;
        bool chosen;
    };
    const QString question = "Points table not present.  Create one now?";
    // The later edition asks nothing; the earlier asks once and goes on to ChoosePointsTable only
    // on Yes; in every case PointsTable ends empty and the points warning is raised.
    for (const Case& c : {Case{Edition::V11, {}, {}, false}, Case{Edition::V10, {Answer::No}, {question}, false},
                          Case{Edition::V10, {Answer::Yes}, {question}, true}}) {
        CurrentEdition = c.edition;
        // A fresh ChoosingScreens each case, so a call made in an earlier case is not counted.
        ChoosingScreens choosing;
        prompter.messages.clear();
        prompter.answers = c.answers;
        PointsTable = "gone";
        OpenPointsTable();
        EXPECT_EQ(prompter.messages, c.messages);
        EXPECT_EQ(choosing.calls.contains("ChoosePointsTable"), c.chosen);
        EXPECT_EQ(PointsTable, "");
        EXPECT_TRUE(warning(Warning::Points));
    }
}
