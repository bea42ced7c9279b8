// Tables copied from another site database into the open one.
#include "another_program.h"
#include "db_fixture.h"
#include "files.h"
#include "helpers.h"
#include "points_notice.h"
#include "points_table.h"
#include "site_database.h"
#include "table_import.h"

#include <QFile>

using namespace Ostrel;

namespace {

class TableImport : public TempFolder {
protected:
    ScriptedPrompter prompter;
    RecordingScreens screens;
    QString source = path("other.mdb");
    QString target = path("site.mdb");
    QStringList progress;

    // A site database with two prisms, a points table of three records and
    // tables of other kinds.
    void makeSource()
    {
        SiteDB = CreateSiteDatabase(source);
        SiteDB->execute("INSERT INTO Ostrel_Poles (Name, Height, Offset) VALUES ('Short', 1.2, 0), ('Long', 2.5, 0.1)");
        QString table = "points";
        CreatePointsTable(table);
        for (int r : {1, 2, 3})
            SiteDB->execute("INSERT INTO points (RecNo, UNIT, ID, SUFFIX, X) VALUES (?, 'B2', ?, 0, ?)",
                            {r, QString("%1").arg(r, 5), 500.0 + r});
        SiteDB->createTable("Finds", {{"Name", Dao::Type::Text, 30}, {"Weight", Dao::Type::Double}});
        SiteDB->execute("INSERT INTO Finds VALUES ('Flint', 12.5), ('Bone', NULL)");
        SiteDB->createTable("MSysObjects", {{"Id", Dao::Type::Long}});
        SiteDB->execute("CREATE TABLE seq (n INTEGER PRIMARY KEY AUTOINCREMENT)");
        SiteDB->execute("INSERT INTO seq DEFAULT VALUES");
        SiteDB.reset();
    }
    // The open site database: one prism, a points table of one record.
    void openTarget()
    {
        SiteDB = CreateSiteDatabase(target);
        SiteDB->execute("INSERT INTO Ostrel_Poles (Name, Height, Offset) VALUES ('Old', 1.5, 0)");
        QString table = "Points";
        CreatePointsTable(table);
        SiteDB->execute("INSERT INTO Points (RecNo, UNIT, ID, SUFFIX, X) VALUES (1, 'A1', '    1', 0, 10)");
        SiteDB.reset();
        ASSERT_TRUE(OpenSiteDatabase(target));
        PointsTable = "Points";
        OstrelWindows::OpenPointsTable();
        ASSERT_TRUE(PointsRS);
    }
    int import(const QStringList& tables)
    {
        auto from = Dao::Database::openForReading(source);
        return ImportTables(*from, tables, [this](const QString& t) { progress << t; }).copied;
    }
    static QStringList prismNames()
    {
        QStringList out;
        for (const PrismItem& p : PrismList)
            out << p.name;
        return out;
    }
    static int count(const char* table)
    {
        return SiteDB->scalar(QString("SELECT count(*) FROM %1").arg(table)).toInt();
    }
    void SetUp() override
    {
        setFields({{"UNIT", "UNIT", 6}, {"ID", "TEXT", 5}, {"SUFFIX", "NUMERIC", 10}, {"X", "NUMERIC", 10}});
        IDLength = 5;
        makeSource();
        openTarget();
        prompter.messages.clear();
    }
};

} // namespace

TEST_F(TableImport, TheSourceOffersEveryTableButTheEnginesAndTheCfgTable)
{
    auto from = Dao::Database::openForReading(source);
    EXPECT_EQ(ImportableTables(*from),
              QStringList({"ostrel_datums", "ostrel_poles", "ostrel_units", "points", "finds", "seq"}));
}

TEST_F(TableImport, CopiedTablesReplaceTheOpenDatabasesAndAreOpenedAgain)
{
    const QByteArray sourceBytes = readFile(source);
    EXPECT_EQ(import({"ostrel_poles", "points", "finds"}), 3);
    EXPECT_EQ(progress, QStringList({"ostrel_poles", "points", "finds", ""}));
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('\n').toStdString();
    EXPECT_EQ(readFile(source), sourceBytes);
    EXPECT_EQ(SiteDB->tableNames(),
              QStringList({"Ostrel_Datums", "Ostrel_Units", "Ostrel_CFG", "ostrel_poles", "points", "finds"}));
    // The prism list and the points recordset stand on the copies.
    EXPECT_EQ(prismNames(), QStringList({"Long", "Short"}));
    ASSERT_TRUE(PointsRS);
    EXPECT_EQ(PointsRS->recordCount(), 3);
    EXPECT_EQ(PointsTable, "Points");
    EXPECT_EQ(count("finds"), 2);
    EXPECT_EQ(SiteDB->scalar("SELECT Weight FROM finds WHERE Name = 'Flint'").toDouble(), 12.5);
    EXPECT_FALSE(SiteDB->scalar("SELECT Weight FROM finds WHERE Name = 'Bone'").isValid());
    // Columns as declared in the source; the indexes the program relies on.
    EXPECT_EQ(fieldOf("finds", "Name").size, 30);
    EXPECT_EQ(fieldOf("points", "ID").size, 5);
    const QVector<Dao::Index> counter = SiteDB->indexes("points");
    ASSERT_FALSE(counter.isEmpty());
    EXPECT_EQ(counter[0].name, "RecordCounter");
    EXPECT_TRUE(counter[0].primary && counter[0].unique && counter[0].required);
    const QVector<Dao::Index> names = SiteDB->indexes("ostrel_poles");
    ASSERT_EQ(names.size(), 1);
    EXPECT_EQ(names[0].name, "PoleName");
    EXPECT_TRUE(SiteDB->indexes("finds").isEmpty());
}

// The list offers the names lower-cased; SQLite does not find a name
// lower-cased beyond ASCII, so the copy reads the source's own spelling.
TEST_F(TableImport, ATableNamedWithCapitalsBeyondAsciiIsCopied)
{
    rawSql(source, "CREATE TABLE \"\u00c9T\u00c9 \u00c6\" (n INTEGER); INSERT INTO \"\u00c9T\u00c9 \u00c6\" VALUES (7);");
    auto from = Dao::Database::openForReading(source);
    ASSERT_TRUE(ImportableTables(*from).contains("\u00e9t\u00e9 \u00e6"));
    from.reset();
    EXPECT_EQ(import({"\u00e9t\u00e9 \u00e6"}), 1);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('\n').toStdString();
    EXPECT_EQ(SiteDB->scalar("SELECT n FROM \"\u00e9t\u00e9 \u00e6\"").toInt(), 7);
}

TEST_F(TableImport, ATableThatCannotBeCopiedStaysAsItWasAndTheOthersAreCopied)
{
    // Two prisms of one name, two records of one number: neither the name
    // index nor the counter could be built on the copy.
    rawSql(source, "DROP INDEX \"Ostrel_Poles.PoleName\"; INSERT INTO Ostrel_Poles (Name, Height, Offset) VALUES ('Short', 1.3, 0);"
                   "DROP INDEX \"points.RecordCounter\"; INSERT INTO points (RecNo, UNIT, ID) VALUES (3, 'B2', 'x')");
    EXPECT_EQ(import({"ostrel_poles", "points", "finds"}), 1);
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_TRUE(prompter.messages[0].startsWith("The table ostrel_poles was not imported: "));
    EXPECT_TRUE(prompter.messages[1].startsWith("The table points was not imported: "));
    EXPECT_EQ(prismNames(), QStringList({"Old"}));
    ASSERT_TRUE(PointsRS);
    EXPECT_EQ(PointsRS->recordCount(), 1);
    EXPECT_EQ(count("finds"), 2);
    EXPECT_EQ(SiteDB->tableNames(),
              QStringList({"Ostrel_Datums", "Ostrel_Poles", "Ostrel_Units", "Ostrel_CFG", "Points", "finds"}));
}

// The windows beside the recording screen are told once the copy of the
// open points table is open; other tables tell them nothing.
TEST_F(TableImport, ReplacingTheOpenPointsTableIsAnnouncedOnceItIsOpen)
{
    int recordsWhenTold = -1, notices = 0;
    QObject listening;
    QObject::connect(&projectNotice(), &ProjectNotice::pointsChanged, &listening, [&] {
        ++notices;
        recordsWhenTold = PointsRS ? PointsRS->recordCount() : -1;
    });
    import({"finds", "ostrel_poles"});
    EXPECT_EQ(notices, 0);
    import({"points"});
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(recordsWhenTold, 3);
}

// Only the table that would take the place of the open points table (its
// name in any case) must match the fields; another points table is copied
// as it is, for a project whose fields it has.
TEST_F(TableImport, OnlyTheOpenPointsTableIsReplacedByATableThatMatchesTheFields)
{
    rawSql(source, "ALTER TABLE points ADD COLUMN COLOUR TEXT(10); CREATE TABLE trench AS SELECT * FROM points");
    EXPECT_EQ(import({"points", "trench"}), 1);
    EXPECT_EQ(prompter.messages,
              QStringList{"The table points of " + source
                          + " was not imported: its column COLOUR is no field of the CFG file, and a table that "
                            "replaces the project's points table Points must match the CFG file's fields."});
    ASSERT_TRUE(PointsRS);
    EXPECT_EQ(PointsTable, "Points");
    EXPECT_EQ(PointsRS->recordCount(), 1);
    EXPECT_EQ(count("trench"), 3);
}

// A source that another program holds is told of, and the open database's
// recordsets are opened again.
TEST_F(TableImport, ASourceHeldByAnotherProgramIsToldOfAndTheSiteIsOpenedAgain)
{
    auto from = Dao::Database::openForReading(source);
    AnotherProgram other(source);
    other.holdWhole();
    EXPECT_EQ(ImportTables(*from, {"ostrel_poles"}, [](const QString&) {}).copied, 0);
    EXPECT_EQ(prompter.messages,
              QStringList{"The table ostrel_poles was not imported: the site database is in use by another program; "
                          "try again when that program has finished with it (database is locked)"});
    EXPECT_TRUE(PointsRS && DatumsRS && UnitsRS && PolesRS);
    EXPECT_EQ(prismNames(), QStringList({"Old"}));
}

// Whatever ends an import, not only a database's refusal: the open
// database's recordsets are back as they were, but for one whose table a
// copy replaced.
TEST_F(TableImport, TheRecordsetsAreBackWhateverEndsTheImport)
{
    auto from = Dao::Database::openForReading(source);
    for (const QStringList& tables : {QStringList{"ostrel_poles"}, QStringList{"finds", "ostrel_poles"}}) {
        SCOPED_TRACE(tables.join(' ').toStdString());
        const auto stopping = [&](const QString& t) {
            if (t == tables.last())
                throw std::runtime_error("stopped");
        };
        EXPECT_THROW(ImportTables(*from, tables, stopping), std::runtime_error);
        EXPECT_TRUE(PointsRS && DatumsRS && UnitsRS && PolesRS);
        EXPECT_EQ(prismNames(), QStringList({"Old"}));
        ASSERT_TRUE(PointsRS);
        EXPECT_EQ(PointsRS->recordCount(), 1);
    }
}

// Tables copied, another program takes the site database before it is
// opened again: the import tells why and asks nothing (the window asks
// whether to retry); the project is left without the database rather than
// with it half open. Once the other program has let go, the database opens
// again on the copies, with its points table.
TEST_F(TableImport, ADatabaseThatCannotBeOpenedAgainIsLeftClosedAndOpensOnceLetGo)
{
    auto from = Dao::Database::openForReading(source);
    AnotherProgram other(target);
    const TablesImported done = ImportTables(*from, {"ostrel_poles"}, [&](const QString& t) {
        if (t.isEmpty())
            other.holdWhole();
    });
    EXPECT_EQ(done.copied, 1);
    EXPECT_TRUE(done.leftClosed);
    EXPECT_EQ(prompter.messages,
              QStringList{target + " cannot be opened now: the site database is in use by another program; try again "
                                   "when that program has finished with it (database is locked)."});
    EXPECT_FALSE(SiteDB);
    EXPECT_TRUE(SiteDBFile.isEmpty());
    EXPECT_FALSE(PointsRS || DatumsRS || UnitsRS || PolesRS);
    prompter.messages.clear();
    EXPECT_FALSE(ReopenSiteDatabase(target, "Points"));
    EXPECT_FALSE(SiteDB || PointsRS);
    other.letGo();
    EXPECT_TRUE(ReopenSiteDatabase(target, "Points"));
    EXPECT_EQ(SiteDBFile, target);
    EXPECT_EQ(prismNames(), QStringList({"Long", "Short"}));
    ASSERT_TRUE(PointsRS && DatumsRS && UnitsRS && PolesRS);
    EXPECT_EQ(PointsTable, "Points");
    EXPECT_EQ(PointsRS->recordCount(), 1);
}

// A value of the source that its column in the copy cannot take (a table
// made by another program holds what it was given: a number beyond its
// column's range, words in a number column, a text longer than its column)
// is told naming the source, the table, the column and the value. That
// table is not copied; the others are.
TEST_F(TableImport, AValueTheCopysColumnCannotTakeIsToldWithTheFileTheTableAndTheColumn)
{
    rawSql(source, "CREATE TABLE small (n SMALLINT); INSERT INTO small VALUES (12), (70000);"
                   "CREATE TABLE long (n INTEGER); INSERT INTO long VALUES (3000000000);"
                   "CREATE TABLE single (n SINGLE); INSERT INTO single VALUES (1e39);"
                   "CREATE TABLE words (n INTEGER); INSERT INTO words VALUES ('ten');"
                   "CREATE TABLE notes (t TEXT(5)); INSERT INTO notes VALUES ('far too long');");
    EXPECT_EQ(import({"small", "long", "single", "words", "notes", "finds"}), 1);
    const QString of = " of " + source + " was not imported: ";
    EXPECT_EQ(prompter.messages,
              QStringList({"The table small" + of + "The number 70000 is out of range for field n.",
                           "The table long" + of + "The number 3000000000 is out of range for field n.",
                           "The table single" + of + "The number 1e+39 is out of range for field n.",
                           "The table words" + of + "\"ten\" is not a number; field n holds numbers.",
                           "The table notes" + of
                               + "The text is too long for field t: it has 12 characters, the field holds 5."}));
    for (const char* table : {"small", "long", "single", "words", "notes"})
        EXPECT_FALSE(SiteDB->tableExists(table)) << table;
    EXPECT_EQ(count("finds"), 2);
}

TEST(SameFile, OnePathWrittenInManyWays)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("site.mdb");
    writeFile(file, "x");
    writeFile(dir.filePath("Site.mdb"), "y");
    QFile::link(file, dir.filePath("link.mdb"));
    QDir(dir.path()).mkdir("sub");
    struct Case { QString other; bool same; };
    for (const Case& c : {Case{file, true}, Case{dir.path() + "/./site.mdb", true},
                          Case{dir.path() + "//sub/../site.mdb", true}, Case{dir.filePath("link.mdb"), true},
                          Case{dir.filePath("Site.mdb"), false}, Case{dir.filePath("none.mdb"), false}})
        EXPECT_EQ(SameFile(file, c.other), c.same) << c.other.toStdString();
}
