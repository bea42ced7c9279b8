#include "files.h"
#include "ini_section.h"
#include "screen_fixture.h"
#include "settings_file.h"
#include "shutdown_keys.h"

#include <QDir>
#include <QTemporaryDir>

using namespace Ostrel;

namespace {

class ShutDown : public RecordingScreen {
protected:
    QTemporaryDir dir;
    void SetUp() override
    {
        CFGFile = dir.filePath("site.cfg");
        writeFile(CFGFile, crlf({"[OSTREL]", "Database=site.mdb", "DBPath=/dig/", "CurrentStation=D1",
                                 "StationX=10", "Limitchecking=No", "[NOTES]", "Type=TEXT"}));
    }
    static QString section(const QString& key)
    {
        KeyTable keys = {{key, QString()}};
        ReadIniSection(CFGFile, QStringLiteral("[OSTREL]"), keys);
        return keys[0].value;
    }
};

} // namespace

TEST_F(ShutDown, KeysComeFromTheProgramsState)
{
    DBFileName = QStringLiteral("site.mdb");
    DBFolder = QStringLiteral("/home/dig/");
    PointsTable = QStringLiteral("points");
    Instrument = QStringLiteral("Simulate");
    COMPort = QStringLiteral("COM2");
    COMSettings = QStringLiteral("9600,n,8,1");
    UnitFieldCount = 3;
    UnitFields[1] = QStringLiteral("Unit");
    UnitFields[2] = QStringLiteral("ID");
    UnitFields[3] = QStringLiteral("EXCAVATOR");
    LimitChecking = true;
    SQIDOption = false;
    const KeyTable keys = ShutdownKeys();
    const QStringList expected = {"Database=site.mdb", "PointTable=points", "Instrument=Simulate", "COMport=COM2",
                                  "Settings=9600,n,8,1", "SQID=NO", "Unitfields=Unit,ID,EXCAVATOR",
                                  "DBPath=/home/dig/", "Limitchecking=Yes"};
    QStringList got;
    for (const IniKey& k : keys)
        got << k.name + "=" + k.value;
    EXPECT_EQ(got, expected);
    SQIDOption = true;
    LimitChecking = false;
    EXPECT_EQ(KeyValue(ShutdownKeys(), "SQID"), "YES");
    EXPECT_EQ(KeyValue(ShutdownKeys(), "Limitchecking"), "No");
}

TEST_F(ShutDown, UnloadWritesTheSettingsFileAndTheCfgSection)
{
    LimitChecking = true;
    RecentFile[1] = CFGFile;
    RecentVisible[1] = true;
    frm.Form_Unload();
    const QByteArray settings = readFile(SettingsPath());
    EXPECT_TRUE(settings.contains(("Filename1=" + CFGFile + "\r\n").toUtf8()));
    EXPECT_TRUE(settings.contains(("CFGFILE=" + CFGFile + "\r\n").toUtf8()));
    EXPECT_EQ(section("Limitchecking"), "Yes");
    // The file says SQID off already by leaving the key out.
    EXPECT_EQ(section("SQID"), "");
    // With no database open its keys stay as they were, and so does the station.
    EXPECT_EQ(section("Database"), "site.mdb");
    EXPECT_EQ(section("DBPath"), "/dig/");
    EXPECT_EQ(section("CurrentStation"), "D1");
    EXPECT_EQ(section("StationX"), "10");
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(ShutDown, NothingThatCouldNotBeOpenedLosesItsNameAndAnUnchangedCfgStaysAsItWas)
{
    // The database was absent at opening and the points table did not match:
    // the program holds neither, the file still names both.
    const QByteArray text = crlf({"[OSTREL]", "Database = site.mdb", "DBPath=/dig/", "PointTable=pts",
                                  "Instrument=Leica", "SQID=y", "Limitchecking=YES", "Unitfields=UNIT,ID",
                                  "Settings=9600,n,8,1", "COMport=COM2", "[NOTES]", "Type=TEXT"});
    writeFile(CFGFile, text);
    SQIDOption = true;
    LimitChecking = true;
    UnitFieldsText = "UNIT,ID";
    UnitFieldCount = 2;
    UnitFields[1] = "UNIT";
    UnitFields[2] = "ID";
    COMSettings = "9600,n,8,1";
    COMPort = "COM2";
    frm.Form_Unload();
    EXPECT_EQ(readFile(CFGFile), text);
    EXPECT_TRUE(prompter.messages.isEmpty());
}

// The open database is one setting in two keys: a file that names it, in
// either edition's layout, keeps its lines byte for byte; another database
// is written in the current edition's layout.
TEST_F(ShutDown, TheDatabaseKeepsItsLinesWhileTheFileNamesTheOpenOne)
{
    struct Case {
        QStringList before;   // the settings section, the lines that name the database first
        const char* open;     // the database open at Exit, in /dig/
        QStringList after;
    };
    const Case cases[] = {
        {{"Database=/dig/site.mdb", "Sitename=Kastro"}, "site.mdb", {"Database=/dig/site.mdb", "Sitename=Kastro"}},
        {{"Database = site ", "DBPath=/dig/"}, "site.mdb", {"Database = site ", "DBPath=/dig/"}},
        {{"Database=/dig/site.mdb", "Sitename=Kastro"}, "other.mdb",
         {"Database=other.mdb", "DBPath=/dig/", "Sitename=Kastro"}},
    };
    const auto text = [](const QStringList& settings) {
        return (QStringList{"[OSTREL]"} + settings + QStringList{"[NOTES]", ""}).join("\r\n").toUtf8();
    };
    for (const Case& c : cases) {
        writeFile(CFGFile, text(c.before));
        DBFileName = QString::fromLatin1(c.open);
        DBFolder = QStringLiteral("/dig/");
        // What the recording screen's unload writes.
        WriteIniSection(CFGFile, QStringLiteral("[OSTREL]"), KeysToWrite(CFGFile, ShutdownKeys()));
        EXPECT_EQ(readFile(CFGFile), text(c.after)) << c.before.join('|').toStdString();
    }
}

TEST_F(ShutDown, ASettingsFileThatCannotBeWrittenIsReportedOnceAndTheCfgIsStillWritten)
{
    QDir().mkpath(SettingsPath());   // a folder where the file should be
    LimitChecking = true;
    frm.Form_Unload();
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].startsWith("The settings could not be saved."));
    EXPECT_EQ(section("Limitchecking"), "Yes");
}

TEST_F(ShutDown, RunsOnlyOnce)
{
    frm.Form_Unload();
    const QByteArray before = readFile(CFGFile);
    LimitChecking = true;
    frm.Form_Unload();
    EXPECT_EQ(readFile(CFGFile), before);
}

TEST_F(ShutDown, WithNoCfgOpenOnlyTheSettingsFileIsWritten)
{
    const QByteArray before = readFile(CFGFile);
    CFGFile.clear();
    LimitChecking = true;
    frm.Form_Unload();
    EXPECT_EQ(readFile(dir.filePath("site.cfg")), before);
    EXPECT_TRUE(readFile(SettingsPath()).contains("CFGFILE=\r\n"));
    EXPECT_TRUE(prompter.messages.isEmpty());
}

// The earlier edition writes the site's name first and the database by its
// full path, without a folder of its own.
TEST(ShutDownKeys, EachEditionWritesItsOwnRows)
{
    SiteName = QStringLiteral("Kastro");
    SiteDBFile = QStringLiteral("/dig/site.mdb");
    DBFileName = QStringLiteral("site.mdb");
    DBFolder = QStringLiteral("/dig/");
    struct Case {
        Edition edition;
        QStringList names;
        const char* database;
    };
    const Case cases[] = {
        {Edition::V11,
         {"Database", "PointTable", "Instrument", "COMport", "Settings", "SQID", "Unitfields", "DBPath", "Limitchecking"},
         "site.mdb"},
        {Edition::V10,
         {"Sitename", "Database", "PointTable", "Instrument", "COMport", "Settings", "SQID", "Unitfields", "Limitchecking"},
         "/dig/site.mdb"},
    };
    for (const Case& c : cases) {
        CurrentEdition = c.edition;
        const KeyTable keys = ShutdownKeys();
        QStringList names;
        for (const IniKey& k : keys)
            names << k.name;
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(KeyValue(keys, "Database"), c.database);
    }
    EXPECT_EQ(KeyValue(ShutdownKeys(), "Sitename"), "Kastro");
    CurrentEdition = Edition::V11;
}
