// Making and opening a site database with its fixed tables.
#include "db_fixture.h"
#include "files.h"
#include "ini_section.h"
#include "other_edition_texts.h"
#include "site_database.h"
#include "suspending_events.h"

#include <QDir>
#include <QFile>

using namespace Ostrel;

namespace {

// Tests run in a temporary folder. prompter collects what the program tells the user, and screens
// records, in order, the calls made to the screens.
class SiteDatabase : public TempFolder {
protected:
    // A site database made by the program, released again.
    QString newDatabase(const QString& name = "site.mdb")
    {
        CreateSiteDatabase(path(name));
        return path(name);
    }

    // The unit names listed by the last opening.
    QStringList unitNames() const { return UnitNameList; }

    ScriptedPrompter prompter;
    RecordingScreens screens;
};

// Reads one key's value from the [OSTREL] section of a CFG file, through the program's own section
// reader.
QString cfgValue(const QString& cfg, const char* key)
{
    KeyTable keys = Keys({key});
    ReadIniSection(cfg, "[OSTREL]", keys);
    return keys[0].value;
}

} // namespace

TEST_F(SiteDatabase, NewDatabaseHasTheFourFixedTables)
{
    // Kept open in SiteDB so the checks below can read its structure.
    SiteDB = CreateSiteDatabase(path("site.mdb"));
    ASSERT_TRUE(SiteDB);
    // The four fixed tables come in this order. Unit holds 40 characters and may be empty, while
    // ID may not. SUFFIX is an integer, day a date, and a pole's Name 20 characters; the units
    // table has 10 fields.
    EXPECT_EQ(SiteDB->tableNames(), QStringList({"Ostrel_Datums", "Ostrel_Poles", "Ostrel_Units", "Ostrel_CFG"}));
    const Dao::Field unit = fieldOf("Ostrel_Units", "Unit");
    EXPECT_EQ(unit.size, 40);
    EXPECT_TRUE(unit.allowZeroLength);
    EXPECT_FALSE(fieldOf("Ostrel_Units", "ID").allowZeroLength);
    EXPECT_EQ(fieldOf("Ostrel_Units", "SUFFIX").type, Dao::Type::Integer);
    EXPECT_EQ(fieldOf("Ostrel_Datums", "day").type, Dao::Type::Date);
    EXPECT_EQ(fieldOf("Ostrel_Poles", "Name").size, 20);
    EXPECT_EQ(SiteDB->fields("Ostrel_Units").size(), 10);
    struct Case {
        const char* table;
        const char* index;
        const char* field;
    };
    // Each name column has exactly one index of its own, unique but not primary. The CFG table has
    // none.
    for (const Case& c : {Case{"Ostrel_Datums", "DatumName", "Name"}, Case{"Ostrel_Poles", "PoleName", "Name"},
                          Case{"Ostrel_Units", "UnitName", "Unit"}}) {
        const QVector<Dao::Index> indexes = SiteDB->indexes(c.table);
        ASSERT_EQ(indexes.size(), 1) << c.table;
        EXPECT_EQ(indexes[0].name, c.index);
        EXPECT_EQ(indexes[0].fields, QStringList{c.field});
        EXPECT_TRUE(indexes[0].unique);
        EXPECT_FALSE(indexes[0].primary);
    }
    EXPECT_TRUE(SiteDB->indexes("Ostrel_CFG").isEmpty());
    // Making a database over an existing file throws rather than replacing the file.
    EXPECT_THROW(CreateSiteDatabase(path("site.mdb")), Dao::Error);
}

TEST_F(SiteDatabase, MissingFixedTablesAreMadeAndNamed)
{
    // A database with only a table of its own and none of the fixed ones.
    Dao::Database::create(path("bare.mdb"))->createTable("Trench", {Dao::Field{"RecNo", Dao::Type::Long}});
    ASSERT_TRUE(OpenSiteDatabase(path("bare.mdb")));
    // The message names the tables made, in the order they are made, with a blank after each. That
    // order puts Units before Poles, unlike a new database.
    EXPECT_EQ(prompter.messages, QStringList{"The following tables were created: Datums Units Pole CFG "});
    EXPECT_EQ(SiteDB->tableNames(),
              QStringList({"Trench", "Ostrel_Datums", "Ostrel_Units", "Ostrel_Poles", "Ostrel_CFG"}));
    ReleaseDatabase();
    // Opened again, every table exists, so no second message is added.
    ASSERT_TRUE(OpenSiteDatabase(path("bare.mdb")));
    EXPECT_EQ(prompter.messages.size(), 1);
}

TEST_F(SiteDatabase, ALostNameIndexIsRebuiltSilently)
{
    const QString file = newDatabase();
    // Units are added in the order B, A once the index is gone.
    rawSql(file, "DROP INDEX \"Ostrel_Units.UnitName\"; INSERT INTO Ostrel_Units (Unit) VALUES ('B'), ('A');");
    ASSERT_TRUE(OpenSiteDatabase(file));
    EXPECT_TRUE(prompter.messages.isEmpty());
    // The index is made again without a message, the units recordset reads through it, and the
    // list follows its order, A before B.
    EXPECT_EQ(SiteDB->indexes("Ostrel_Units").value(0).name, "UnitName");
    EXPECT_EQ(UnitsRS->index(), "UnitName");
    EXPECT_EQ(unitNames(), QStringList({"A", "B"}));
}

TEST_F(SiteDatabase, AnIndexThatCannotBeRebuiltKeepsTheDatabaseClosed)
{
    const QString file = newDatabase();
    // 'A' and 'a' count as the same name, so the unique index cannot be made again.
    rawSql(file, "DROP INDEX \"Ostrel_Units.UnitName\"; INSERT INTO Ostrel_Units (Unit) VALUES ('A'), ('a');");
    // A marker value: a refused database must leave SiteDBFile as it was.
    SiteDBFile = "previous";
    EXPECT_FALSE(OpenSiteDatabase(file));
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].contains(file)) << prompter.messages[0].toStdString();
    EXPECT_TRUE(prompter.messages[0].contains("UnitName")) << prompter.messages[0].toStdString();
    EXPECT_FALSE(SiteDB);
    EXPECT_FALSE(DatabaseOpen);
    EXPECT_EQ(SiteDBFile, "previous");
    // No screen was told of any change.
    EXPECT_TRUE(screens.calls.isEmpty());
}

TEST_F(SiteDatabase, AFileThatIsNoSiteDatabaseChangesNothing)
{
    // Bytes that are not an SQLite database.
    writeFile(path("old.mdb"), "Standard Jet DB");
    const QString cfg = path("dig.cfg");
    writeFile(cfg, crlf({"[OSTREL]", "Database=keep.mdb"}));
    CFGFile = cfg;
    // The status panel and the CFG's Database line must come through the refusal unchanged.
    StatusPanel[4] = "DB: keep.mdb  ";
    EXPECT_FALSE(OpenSiteDatabase(path("old.mdb")));
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].contains(path("old.mdb")));
    EXPECT_TRUE(prompter.messages[0].contains("file is not a database"));
    EXPECT_FALSE(SiteDB);
    EXPECT_TRUE(SiteDBFile.isEmpty());
    EXPECT_EQ(StatusPanel[4], "DB: keep.mdb  ");
    EXPECT_EQ(cfgValue(cfg, "Database"), "keep.mdb");
}

TEST_F(SiteDatabase, AMissingFileIsReported)
{
    EXPECT_FALSE(OpenSiteDatabase(path("none.mdb")));
    EXPECT_EQ(prompter.messages, QStringList{"Database (" + path("none.mdb") + ") not found."});
    EXPECT_FALSE(SiteDB);
}

TEST_F(SiteDatabase, OpeningRecordsTheDatabase)
{
    // A mixed-case file name shows which values keep the case and which do not.
    const QString file = newDatabase("Site.MDB");
    const QString cfg = path("dig.cfg");
    writeFile(cfg, crlf({"[OSTREL]", "Database=old.mdb", "DBPath=/old/"}));
    CFGFile = cfg;
    ASSERT_TRUE(OpenSiteDatabase(file));
    EXPECT_EQ(SiteDBFile, file);
    // DBFileName keeps the file name's case, and DBFolder ends in a slash. The status panel shows
    // the name lower-cased with two trailing blanks, and the CFG gets both the name and the
    // folder.
    EXPECT_EQ(DBFileName, "Site.MDB");
    EXPECT_EQ(DBFolder, dir.path() + "/");
    EXPECT_EQ(PCDBPath, file);
    EXPECT_TRUE(DatabaseOpen);
    EXPECT_EQ(StatusPanel[4], "DB: site.mdb  ");
    EXPECT_EQ(cfgValue(cfg, "Database"), "Site.MDB");
    EXPECT_EQ(cfgValue(cfg, "DBPath"), dir.path() + "/");
    EXPECT_FALSE(warning(Warning::DB));
    EXPECT_TRUE(screens.calls.contains("EmptyShotBoxes"));
    // These three screen calls, in this order, end the opening.
    EXPECT_EQ(screens.calls.mid(screens.calls.size() - 3),
              QStringList({"EmptyShotBoxes", "StateChanged", "notice: project"}));
}

TEST_F(SiteDatabase, APathWithoutAFolder)
{
    newDatabase();
    const QString cfg = path("dig.cfg");
    writeFile(cfg, crlf({"[OSTREL]", "Database=old.mdb", "DBPath=/old/"}));
    CFGFile = cfg;
    const QString before = QDir::currentPath();
    // Opened by a bare name from the current folder. The folder is restored before the assertion,
    // so a failure does not leave it changed.
    QDir::setCurrent(dir.path());
    const bool opened = OpenSiteDatabase("site.mdb");
    QDir::setCurrent(before);
    ASSERT_TRUE(opened);
    EXPECT_EQ(DBFileName, "site.mdb");
    // A path with no folder gives an empty DBFolder, and the CFG's DBPath line is dropped,
    // whatever its case.
    EXPECT_EQ(DBFolder, "");
    EXPECT_EQ(cfgValue(cfg, "Database"), "site.mdb");
    EXPECT_FALSE(readFile(cfg).toLower().contains("dbpath"));
}

// A CFG file that names the database already keeps its lines as they stand,
// in whichever edition's layout: the earlier one's full path, a name without
// its extension, blanks around the values.
TEST_F(SiteDatabase, OpeningTheDatabaseTheCfgNamesLeavesTheCfgAsItWas)
{
    const QString file = newDatabase();
    const QString folder = dir.path() + "/";
    const QString cfg = path("dig.cfg");
    CFGFile = cfg;
    // Three ways a CFG can already name this file: the whole path in Database; a name without .mdb
    // plus the folder; and blanks around the value and the key.
    const QStringList layouts[] = {
        {"Database=" + file},
        {"Database=site", "DBPath=" + folder},
        {"Database= site.mdb ", "DBPath = " + folder},
    };
    for (const QStringList& lines : layouts) {
        const QStringList all = QStringList{"[OSTREL]", "Sitename=Kastro"} + lines + QStringList{"[ID]"};
        const QByteArray text = (all.join("\r\n") + "\r\n").toUtf8();
        writeFile(cfg, text);
        ASSERT_TRUE(OpenSiteDatabase(file)) << lines.join('|').toStdString();
        // The CFG stays byte for byte the same, CRLFs included. DBFileName and DBFolder still come
        // from the opened path.
        EXPECT_EQ(readFile(cfg), text) << lines.join('|').toStdString();
        EXPECT_EQ(DBFileName, "site.mdb");
        EXPECT_EQ(DBFolder, folder);
    }
}

TEST_F(SiteDatabase, WithoutCfgFileNothingIsWritten)
{
    const QString file = newDatabase();
    ASSERT_TRUE(OpenSiteDatabase(file));
    // Only the database file is in the folder, so no CFG or other file was made.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"site.mdb"});
}

TEST_F(SiteDatabase, ConversionCommandWantsBothPlottingTables)
{
    struct Case {
        const char* tables;
        bool enabled;
    };
    // The conversion command is turned off only when both CONTEXT and Xyz exist. Either table
    // alone, or neither, leaves it on.
    const Case cases[] = {
        {"", true},
        {"CREATE TABLE CONTEXT (Unit TEXT(10));", true},
        {"CREATE TABLE xyz (Unit TEXT(10));", true},
        {"CREATE TABLE CONTEXT (Unit TEXT(10)); CREATE TABLE Xyz (Unit TEXT(10));", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tables);
        const QString file = newDatabase(QString("site%1.mdb").arg(++n));
        if (*c.tables)
            rawSql(file, c.tables);
        // Set to the opposite first, so the expected value can only come from opening.
        ConvertMenuEnabled = !c.enabled;
        ASSERT_TRUE(OpenSiteDatabase(file));
        EXPECT_EQ(ConvertMenuEnabled, c.enabled);
        ReleaseDatabase();
    }
}

TEST_F(SiteDatabase, PrismListInNameOrderWithItsData)
{
    const QString file = newDatabase();
    // Six pole rows. A NULL name, a NULL height or a NULL offset each keep a row out of the list,
    // while an offset of 0 counts.
    rawSql(file, "INSERT INTO Ostrel_Poles VALUES ('Short', 1.2, 0.05), ('Long', 2.5, 0), ('broken', NULL, 0), "
                 "('Mid', 1.8, NULL), (NULL, 1.0, 0), ('alpha', 0.5, 0.01)");
    ASSERT_TRUE(OpenSiteDatabase(file));
    ASSERT_EQ(PoleCount, 3);
    ASSERT_EQ(PrismList.size(), 3u);
    // The three rows left, ordered by name without regard to case: alpha, Long, Short. Each
    // carries a number k from 1 that indexes PoleHeights and PoleOffsets.
    const QStringList expected{"alpha", "Long", "Short"};
    const double heights[] = {0.5, 2.5, 1.2};
    const double offsets[] = {0.01, 0, 0.05};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(PrismList[i].name, expected[i]);
        const int k = PrismList[i].k;
        EXPECT_EQ(k, i + 1);
        EXPECT_DOUBLE_EQ(PoleHeights[k], heights[i]);
        EXPECT_DOUBLE_EQ(PoleOffsets[k], offsets[i]);
    }
    EXPECT_FALSE(warning(Warning::Pole));
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(SiteDatabase, NoPrismsDefinedWhenTheListEndsUpEmpty)
{
    struct Case {
        const char* rows;
    };
    // No rows at all, and rows all left out for want of a height, both end in an empty list.
    const Case cases[] = {
        {""},
        {"INSERT INTO Ostrel_Poles VALUES ('A', NULL, 0), ('B', NULL, 0.1)"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        const QString file = newDatabase(QString("site%1.mdb").arg(++n));
        if (*c.rows)
            rawSql(file, c.rows);
        // Cleared before each opening, so a set warning can only come from that opening.
        warning(Warning::Pole) = false;
        ASSERT_TRUE(OpenSiteDatabase(file));
        EXPECT_EQ(PoleCount, 0);
        EXPECT_TRUE(PrismList.empty());
        EXPECT_TRUE(warning(Warning::Pole));
        ReleaseDatabase();
    }
}

TEST_F(SiteDatabase, UnitListInIndexOrderPassingOverNamelessUnits)
{
    const QString file = newDatabase();
    // A NULL unit name is passed over, but an empty one is listed and sorts first. The order
    // follows the name index, not the IDs 2, 3, 4.
    rawSql(file, "INSERT INTO Ostrel_Units (Unit, ID) VALUES ('b2', '3'), (NULL, '1'), ('A1', '2'), ('', '4')");
    ASSERT_TRUE(OpenSiteDatabase(file));
    EXPECT_EQ(unitNames(), QStringList({"", "A1", "b2"}));
    // Filling the list does not leave events suspended.
    EXPECT_FALSE(EventsSuspended());
}

TEST_F(SiteDatabase, RecordBoxesFollowThePointsTable)
{
    const QString file = newDatabase();
    RecordBoxesEnabled = true;
    ASSERT_TRUE(OpenSiteDatabase(file));
    // With no points table open, opening sets the Points warning and turns the record boxes off.
    EXPECT_TRUE(warning(Warning::Points));
    EXPECT_FALSE(RecordBoxesEnabled);

    // The table import reopens the open database while a points table is open.
    SiteDB->createTable("Trench", {Dao::Field{"RecNo", Dao::Type::Long}});
    SiteDB->execute("INSERT INTO Trench VALUES (1)");
    PointsTable = "Trench";
    PointsRS = SiteDB->openTable("Trench");
    warning(Warning::Points) = false;
    // Kept for comparison: reopening must leave the very same recordset in place.
    Dao::Recordset* points = PointsRS.get();
    ASSERT_TRUE(OpenSiteDatabase(SiteDBFile));
    // The points recordset survives and stays on its row. With it present, the warning stays off
    // and the record boxes come back on.
    EXPECT_EQ(PointsRS.get(), points);
    EXPECT_EQ(PointsRS->value("RecNo").toInt(), 1);
    EXPECT_FALSE(warning(Warning::Points));
    EXPECT_TRUE(RecordBoxesEnabled);
}

TEST_F(SiteDatabase, TableExistsTrimsAndIgnoresCase)
{
    EXPECT_FALSE(TableExists("Ostrel_Units"));   // no database open
    SiteDB = CreateSiteDatabase(path("site.mdb"));
    // Blanks around the name and its case do not matter, but a shorter name does not match.
    EXPECT_TRUE(TableExists("  ostrel_units "));
    EXPECT_TRUE(TableExists("OSTREL_CFG"));
    EXPECT_FALSE(TableExists("Ostrel_Unit"));
}

// Another program may keep a fixed table's name with a blank after it: the
// opener finds it as the check does, and lists its rows.
TEST_F(SiteDatabase, AFixedTableNamedWithABlankAfterItIsOpened)
{
    const QString file = newDatabase();
    // Blanks on both sides of the name, with one unit row in the table.
    rawSql(file, "INSERT INTO Ostrel_Units (Unit) VALUES ('B2'); ALTER TABLE Ostrel_Units RENAME TO \" Ostrel_Units \"");
    ASSERT_TRUE(OpenSiteDatabase(file)) << prompter.messages.join('|').toStdString();
    EXPECT_EQ(unitNames(), QStringList{"B2"});
    // The table keeps its name with the blanks: opening does not rename it.
    EXPECT_EQ(SiteDB->tableNames().filter("units", Qt::CaseInsensitive), QStringList{" Ostrel_Units "});
    EXPECT_TRUE(prompter.messages.isEmpty());
}

// A database the program cannot read through is refused before anything
// changes: not the open database, nor the CFG file, nor the refused file,
// whose missing settings table is not made.
TEST_F(SiteDatabase, ADatabaseThatCannotServeIsRefusedWholeAndTheOpenOneStays)
{
    // Made by the earlier edition, then stripped of its settings table.
    CurrentEdition = Edition::V10;
    const QString earlier = newDatabase("earlier.mdb");
    CurrentEdition = Edition::V11;
    rawSql(earlier, "DROP TABLE Ostrel_CFG");
    const QString open = newDatabase("open.mdb");
    // A pole row in the open database, to show that its recordsets survive the refusal.
    rawSql(open, "INSERT INTO Ostrel_Poles VALUES ('Pole', 1.5, 0)");
    const QString cfg = path("dig.cfg");
    writeFile(cfg, crlf({"[OSTREL]", "Database=open.mdb", "PointTable=dig"}));
    CFGFile = cfg;
    ASSERT_TRUE(OpenSiteDatabase(open));
    const QByteArray cfgBytes = readFile(cfg), earlierBytes = readFile(earlier);
    prompter.messages.clear();
    screens.calls.clear();

    EXPECT_FALSE(OpenSiteDatabase(earlier));
    // The refusal text ends with the other edition's way on.
    EXPECT_EQ(prompter.messages, QStringList{earlier + " cannot be used as a site database: its table Ostrel_Poles has "
                                                       "no column Name." + EarlierEditionsWayOn});
    // The open database, its poles recordset, the CFG file and the refused file all stay as they
    // were, and no screen call was made.
    ASSERT_TRUE(SiteDB);
    EXPECT_EQ(SiteDB->path(), open);
    EXPECT_EQ(SiteDBFile, open);
    ASSERT_TRUE(PolesRS);
    PolesRS->moveFirst();
    EXPECT_EQ(PolesRS->value("Name").toString(), "Pole");
    EXPECT_EQ(PoleCount, 1);
    EXPECT_FALSE(EventsSuspended());
    EXPECT_TRUE(screens.calls.isEmpty());
    EXPECT_EQ(readFile(cfg), cfgBytes);
    EXPECT_EQ(readFile(earlier), earlierBytes);
}

// Switching to another database closes the open one, with its points table,
// only once the new one is open; a refused one leaves both as they were.
TEST_F(SiteDatabase, SwitchingClosesTheOpenDatabaseOnlyOnceTheNewOneIsReady)
{
    const QString open = newDatabase("open.mdb");
    const QString other = newDatabase("other.mdb");
    const QString broken = newDatabase("broken.mdb");
    rawSql(broken, "ALTER TABLE Ostrel_Poles DROP COLUMN Height");
    ASSERT_TRUE(OpenSiteDatabase(open));
    SiteDB->createTable("Trench", {Dao::Field{"RecNo", Dao::Type::Long}});
    PointsTable = "Trench";
    PointsRS = SiteDB->openTable("Trench");
    prompter.messages.clear();

    // The missing Height column is found before anything closes, so the open database and its
    // points table stay.
    EXPECT_FALSE(SwitchToSiteDatabase(broken));
    EXPECT_EQ(prompter.messages, QStringList{broken + " cannot be used as a site database: its table Ostrel_Poles has "
                                                      "no column Height."});
    EXPECT_EQ(SiteDBFile, open);
    EXPECT_EQ(PointsTable, "Trench");
    EXPECT_TRUE(PointsRS);

    // Each switch opens the new database before closing the old one and clears the points table.
    // The second switch goes to the database already open and ends the same way.
    for (const QString& next : {other, other}) {   // the second time the open one itself
        ASSERT_TRUE(SwitchToSiteDatabase(next));
        ASSERT_TRUE(SiteDB);
        EXPECT_EQ(SiteDB->path(), next);
        EXPECT_EQ(SiteDBFile, next);
        EXPECT_EQ(PointsTable, "");
        EXPECT_FALSE(PointsRS);
        EXPECT_TRUE(UnitsRS);
        EXPECT_TRUE(DatabaseOpen);
    }
}
