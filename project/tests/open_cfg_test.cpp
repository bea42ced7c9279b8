#include "edition.h"
#include "cfg_keys.h"
#include "files.h"
#include "refused_cfg_files.h"
#include "ini_section.h"
#include "db/database.h"
#include "open_cfg.h"
#include "points_notice.h"
#include "reporting.h"
#include "site_database.h"
#include "scripted_prompter.h"
#include "state.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace Ostrel;

class OpenCfg : public testing::Test {
protected:
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    QString cfg = dir.filePath("Site.CFG");
    void open(const QString& path)
    {
        CFGFile = path;
        OstrelWindows::OpenCfg();
    }
};

TEST_F(OpenCfg, AMissingFileLeavesNoProjectAndFourWarnings)
{
    RecentFile[1] = "/p/a.cfg";
    RecentVisible[1] = true;
    open(dir.filePath("none.cfg"));
    EXPECT_EQ(prompter.messages, QStringList({"CFG file not found: " + dir.filePath("none.cfg")
                                              + "\rOpen a CFG file with File > Open CFG, or choose one from the "
                                                "recent files in the File menu."}));
    EXPECT_TRUE(CancelFlag);
    EXPECT_EQ(CFGFile, "");
    EXPECT_EQ(FieldCount, 0);
    for (Warning w : {Warning::CFG, Warning::DB, Warning::Points, Warning::Pole})
        EXPECT_TRUE(warning(w));
    EXPECT_FALSE(RecordBoxesEnabled);
    EXPECT_EQ(RecentFile[1], "/p/a.cfg");
    EXPECT_FALSE(RecentVisible[2]);
}

TEST_F(OpenCfg, AMissingDatabaseIsReportedAndTheFieldsStay)
{
    writeFile(cfg, crlf({"[OSTREL]", "DBPath=" , "Database=nowhere/site", "PointTable=dig", "[ID]", "Type=TEXT"}));
    open(cfg);
    EXPECT_EQ(prompter.messages, QStringList({"Database given in " + cfg + " not found."}));
    EXPECT_EQ(SiteDBFile, "");
    EXPECT_EQ(DBFileName, "");
    EXPECT_EQ(PointsTable, "dig");
    EXPECT_TRUE(warning(Warning::DB));
    EXPECT_FALSE(warning(Warning::CFG));
    EXPECT_EQ(FieldCount, 1);
    EXPECT_EQ(StatusPanel[3], "CFG: site.cfg  ");
    EXPECT_EQ(CFGFileName, "Site.CFG");
    EXPECT_EQ(CFGFolder, dir.path() + "/");
    EXPECT_EQ(RecentFile[1], cfg);
    EXPECT_EQ(PCCFGPath, cfg);
    EXPECT_FALSE(CancelFlag);
}

// A database named by the CFG file that is no regular file is told as what
// it is, without waiting on a FIFO; the fields stay read, as for a missing one.
TEST_F(OpenCfg, ADatabaseThatIsNoRegularFileIsToldAsWhatItIs)
{
    const QString database = dir.filePath("site.mdb");
    const struct {
        std::function<void()> make;
        const char* kind;
    } cases[] = {{[&] { ASSERT_EQ(mkfifo(QFile::encodeName(database).constData(), 0600), 0); }, "a FIFO (named pipe)"},
                 {[&] { QDir().mkpath(database); }, "a folder"}};
    for (const auto& c : cases) {
        QFile::remove(database);
        QDir(database).removeRecursively();
        c.make();
        prompter.messages.clear();
        writeFile(cfg, crlf({"[OSTREL]", ("DBPath=" + dir.path().toUtf8() + "/").constData(), "Database=site",
                             "PointTable=dig", "[ID]", "Type=TEXT"}));
        open(cfg);
        EXPECT_EQ(prompter.messages, QStringList({database + " was not opened: it is not a regular file but " + c.kind
                                                  + ".  " + cfg + " names it as its database."}));
        EXPECT_EQ(SiteDBFile, "");
        EXPECT_TRUE(warning(Warning::DB));
        EXPECT_EQ(FieldCount, 1);
        EXPECT_EQ(CFGFile, cfg);
    }
}

// Each edition names its database, options and station in its own keys: a
// CFG file of the other edition is refused whole, before its station is
// asked about or anything of it is read, and is never written; the project
// open stays open as it was. A file in the edition's own layout opens.
TEST_F(OpenCfg, EachEditionRefusesTheOtherEditionsCfgFile)
{
    for (const Edition edition : {Edition::V11, Edition::V10}) {
        SCOPED_TRACE(edition == Edition::V10 ? "earlier edition" : "current edition");
        CurrentEdition = edition;
        StationInitialized = false;
        const QString db = dir.filePath("kiln.mdb");
        ReleaseDatabase();
        QFile::remove(db);
        CreateSiteDatabase(db);
        const QByteArray own = edition == Edition::V10
            ? crlf({"[OSTREL]", "Sitename=Kiln", ("Database=" + db).toUtf8().constData(), "StationName=KILN A",
                    "StationX=1", "stationY=2", "stationZ=3", "[UNIT]", "Type=UNIT"})
            : crlf({"[OSTREL]", "Database=kiln.mdb", ("DBPath=" + dir.path() + "/").toUtf8().constData(),
                    "CurrentStation=KILN A", "StationX=1", "stationY=2", "stationZ=3", "[UNIT]", "Type=UNIT"});
        writeFile(cfg, own);
        prompter.answers = {Answer::No};
        OstrelWindows::OpenCfgFile(cfg);
        ASSERT_EQ(CFGFile, cfg);
        ASSERT_TRUE(SiteDB);
        const QByteArray ownBytes = readFile(cfg);
        const RefusedCfg other = OtherEditionsRefusedCfg(dir.path());
        const QString path = dir.filePath(other.name);
        writeFile(path, other.bytes);
        prompter.messages.clear();
        prompter.answers = {Answer::No};
        OstrelWindows::OpenCfgFile(path);
        EXPECT_EQ(prompter.messages, QStringList{path + other.afterPath});
        EXPECT_EQ(prompter.iconOf.value(path + other.afterPath), Icon::Exclamation);
        EXPECT_EQ(CFGFile, cfg);
        EXPECT_TRUE(SiteDB);
        EXPECT_EQ(FieldCount, 1);
        EXPECT_EQ(RecentFile[1], cfg);
        EXPECT_EQ(readFile(path), other.bytes);
        // The options go on into the project's own file.
        PrismPrompt = true;
        WriteCfgKeys({{QStringLiteral("PrismPrompt"), QStringLiteral("YES")}});
        EXPECT_EQ(readFile(path), other.bytes);
        EXPECT_NE(readFile(cfg), ownBytes);
    }
    CurrentEdition = Edition::V11;
}

TEST_F(OpenCfg, ADatabaseThatIsNoSiteDatabaseIsReportedAndNothingMoreOpens)
{
    writeFile(dir.filePath("site.mdb"), "Standard Jet DB, not SQLite");
    writeFile(cfg, crlf({"[OSTREL]", ("DBPath=" + dir.path() + "/").toUtf8().constData(), "Database=site.mdb",
                         "PointTable=dig", "[ID]", "Type=TEXT"}));
    open(cfg);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].contains(dir.filePath("site.mdb")));
    EXPECT_EQ(SiteDBFile, "");
    EXPECT_FALSE(SiteDB);
    EXPECT_TRUE(warning(Warning::DB));
    EXPECT_TRUE(warning(Warning::Points));
    EXPECT_EQ(readFile(dir.filePath("site.mdb")), "Standard Jet DB, not SQLite");
}

// A database the program cannot read through is told once and left alone:
// the project opens without a database, as for a missing one, and neither
// the CFG file nor the database is written.
TEST_F(OpenCfg, ADatabaseThatCannotServeIsToldOnceAndTheProjectOpensWithout)
{
    const QString db = dir.filePath("site.mdb");
    CreateSiteDatabase(db);
    Dao::Database::open(db)->execute("ALTER TABLE Ostrel_Units DROP COLUMN CenterX");
    writeFile(cfg, crlf({"[OSTREL]", ("DBPath=" + dir.path() + "/").toUtf8().constData(), "Database=site.mdb",
                         "PointTable=dig", "Unitfields=UNIT,ID", "[UNIT]", "Type=TEXT", "[ID]", "Type=TEXT"}));
    const QByteArray cfgBytes = readFile(cfg), dbBytes = readFile(db);
    open(cfg);
    EXPECT_EQ(prompter.messages,
              QStringList{db + " cannot be used as a site database: its table Ostrel_Units has no column CenterX."});
    EXPECT_EQ(SiteDBFile, "");
    EXPECT_FALSE(SiteDB);
    EXPECT_TRUE(warning(Warning::DB));
    EXPECT_EQ(PointsTable, "dig");
    EXPECT_EQ(FieldCount, 2);
    EXPECT_EQ(readFile(cfg), cfgBytes);
    EXPECT_EQ(readFile(db), dbBytes);
}

TEST_F(OpenCfg, TheDatabaseNameTakesTheMdbExtensionAndKeepsItsCase)
{
    // A folder name with dots does not change the rule.
    const QString folder = dir.filePath("dig.2026") + "/";
    QDir().mkpath(folder);
    for (const char* name : {"site.mdb", "my.site.mdb", "Upper.MDB", "Site.Mdb"}) {
        CreateSiteDatabase(folder + name);
    }
    struct Case { const char* database; const char* opened; };
    for (const Case& c : {Case{"Upper.MDB", "Upper.MDB"}, Case{"Site.Mdb", "Site.Mdb"}, Case{"site", "site.mdb"},
                          Case{"site.sqlite", "site.mdb"}, Case{"my.site.db", "my.site.mdb"}}) {
        writeFile(cfg, crlf({"[OSTREL]", ("DBPath=" + folder).toUtf8().constData(),
                             (QByteArray("Database=") + c.database).constData()}));
        open(cfg);
        EXPECT_EQ(SiteDBFile, folder + c.opened) << c.database;
        EXPECT_EQ(DBFileName, c.opened) << c.database;
    }
    EXPECT_TRUE(prompter.messages.isEmpty());
}

// Whatever it finds, an opening announces the project replaced once, so
// that the windows beside the recording screen show what is open now.
TEST_F(OpenCfg, AnOpeningAnnouncesTheProjectReplacedOnce)
{
    CreateSiteDatabase(dir.filePath("site.mdb"));
    QStringList heard;
    QObject listening;
    QObject::connect(&projectNotice(), &ProjectNotice::projectReplaced, &listening, [&] { heard << "project"; });
    QObject::connect(&projectNotice(), &ProjectNotice::pointsTableReplaced, &listening, [&] { heard << "table"; });
    const QByteArray folder = ("DBPath=" + dir.path() + "/").toUtf8();
    const struct {
        const char* situation;
        QByteArray cfgText;   // empty: no CFG file
    } cases[] = {
        {"no CFG file", {}},
        {"no database", crlf({"[OSTREL]", folder.constData(), "Database=none.mdb", "[ID]", "Type=TEXT"})},
        {"a database", crlf({"[OSTREL]", folder.constData(), "Database=site.mdb", "[ID]", "Type=TEXT"})},
    };
    for (const auto& c : cases) {
        heard.clear();
        if (c.cfgText.isEmpty())
            open(dir.filePath("none.cfg"));
        else {
            writeFile(cfg, c.cfgText);
            open(cfg);
        }
        EXPECT_EQ(heard, QStringList{"project"}) << c.situation;
    }
}

TEST_F(OpenCfg, ALegacyFileGivesItsFieldsAndTheConversionMessage)
{
    FieldCount = 2;
    FieldType[1] = "NUMERIC";
    writeFile(cfg, crlf({"FIELD: unit", "FIELD: id", "id: VARLEN 4"}));
    open(cfg);
    EXPECT_EQ(FieldCount, 2);
    EXPECT_EQ(FieldName[1], "UNIT");
    EXPECT_EQ(FieldType[1], "");
    EXPECT_EQ(IDLength, 4);
    EXPECT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].startsWith("The configuration file should be converted"));
    EXPECT_TRUE(warning(Warning::DB));
    EXPECT_TRUE(warning(Warning::Station));
}

TEST_F(OpenCfg, AFileThatCannotBeACfgIsRefusedAndTheOpenProjectStays)
{
    writeFile(cfg, crlf({"[OSTREL]", "[ID]", "Type=TEXT"}));
    OstrelWindows::OpenCfgFile(cfg);
    struct Case { const char* name; QByteArray text; };
    const Case cases[] = {{"empty.cfg", ""},
                          {"blank.cfg", "  \r\n\r\n"},
                          {"photo.cfg", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR[OSTREL]", 24)},
                          {"notes.cfg", "Dig notes: trench 4\r\n"}};
    for (const Case& c : cases) {
        const QString path = dir.filePath(c.name);
        writeFile(path, c.text);
        prompter.messages.clear();
        OstrelWindows::OpenCfgFile(path);
        EXPECT_EQ(prompter.messages, QStringList({path + " is not a CFG file and was not opened."})) << c.name;
        EXPECT_EQ(CFGFile, cfg);
        EXPECT_EQ(FieldCount, 1);
        EXPECT_EQ(FieldName[1], "ID");
        EXPECT_EQ(RecentFile[1], cfg);
        EXPECT_FALSE(RecentVisible[2]);
        EXPECT_EQ(readFile(path), c.text) << c.name;
    }
}

TEST_F(OpenCfg, AFileWithASectionOrAKeywordLineOpens)
{
    // A CFG without fields is still a CFG; the older format is told to be converted.
    struct Case { const char* name; const char* text; int fields; };
    for (const Case& c : {Case{"bare.cfg", "[OSTREL]", 0}, Case{"comment.cfg", "' see [ostrel]", 0},
                          Case{"sections.cfg", "[ID]\r\nType=TEXT", 0}, Case{"old.cfg", "field : id", 1}}) {
        const QString path = dir.filePath(c.name);
        writeFile(path, c.text);
        prompter.messages.clear();
        OstrelWindows::OpenCfgFile(path);
        EXPECT_EQ(CFGFile, path) << c.name;
        EXPECT_EQ(FieldCount, c.fields) << c.name;
        EXPECT_EQ(RecentFile[1], path) << c.name;
        EXPECT_FALSE(prompter.messages.join(' ').contains("not a CFG file")) << c.name;
    }
}

// A length sizes the field's column, its boxes and the IDs padded to it: a
// file that gives a field a length no column can have is refused, in
// either format, naming the file and the field and telling the length as
// the file gives it; the project open stays as it was, and the file is left
// as it was. Opened as the project's own file (a copy put in its place),
// it closes the project.
TEST_F(OpenCfg, AFieldLengthNoColumnCanHaveRefusesTheFile)
{
    struct Case { const char* name; QByteArray text; const char* field; const char* length; };
    const Case cases[] = {
        {"huge.cfg", crlf({"[OSTREL]", "[ID]", "Type=TEXT", "Length=2000000000", "[NOTES]"}), "ID", "2000000000"},
        {"past.cfg", crlf({"[OSTREL]", "[NOTES]", "Type=TEXT", "Length=256"}), "NOTES", "256"},
        {"below.cfg", crlf({"[OSTREL]", "[UNIT]", "Length=-1"}), "UNIT", "-1"},
        {"wide.cfg", crlf({"[OSTREL]", "[UNIT]", "Length=99999999999"}), "UNIT", "99999999999"},
        {"older.cfg", crlf({"FIELD: unit", "FIELD: id", "id: VARLEN 99999999999"}), "ID", "99999999999"},
    };
    writeFile(cfg, crlf({"[OSTREL]", "[ID]", "Type=TEXT", "Length=5"}));
    OstrelWindows::OpenCfgFile(cfg);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(c.name);
        writeFile(path, c.text);
        prompter.messages.clear();
        OstrelWindows::OpenCfgFile(path);
        const QString refusal = path + " was not opened: its field " + c.field + " has the length " + c.length
            + ", and a field's length must be from 0 to 255.";
        EXPECT_EQ(prompter.messages, QStringList{refusal});
        EXPECT_EQ(prompter.iconOf.value(refusal), Icon::Exclamation);
        EXPECT_EQ(CFGFile, cfg);
        EXPECT_EQ(FieldCount, 1);
        EXPECT_FALSE(warning(Warning::CFG));
        EXPECT_EQ(IDLength, 5);
        EXPECT_EQ(RecentFile[1], cfg);
        EXPECT_FALSE(RecentVisible[2]);
        EXPECT_EQ(readFile(path), c.text);
    }
    open(dir.filePath("huge.cfg"));
    EXPECT_EQ(CFGFile, "");
    EXPECT_EQ(FieldCount, 0);
    EXPECT_TRUE(CancelFlag);
    EXPECT_TRUE(warning(Warning::CFG));
    EXPECT_EQ(IDLength, 5);
    // The largest length opens.
    writeFile(cfg, crlf({"[OSTREL]", "[ID]", "Type=TEXT", "Length=255"}));
    prompter.messages.clear();
    OstrelWindows::OpenCfgFile(cfg);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_EQ(IDLength, 255);
}

// A file larger than any CFG file, or with a line longer than any of
// one, is refused at once, naming it; the open project stays.
TEST_F(OpenCfg, AFileBeyondTheBoundsOfACfgIsRefusedAtOnce)
{
    writeFile(cfg, crlf({"[OSTREL]", "[ID]", "Type=TEXT"}));
    OstrelWindows::OpenCfgFile(cfg);
    struct Case { const char* name; QByteArray text; const char* why; };
    const Case cases[] = {
        {"line.cfg", "[OSTREL]\r\n[NOTES]\r\nMenu=" + QByteArray(100 * 1024, 'a') + "\r\n",
         "a line of it holds 102405 bytes, and a line of a CFG or settings file holds at most 65536."},
        {"one.cfg", "[OSTREL]" + QByteArray(20 * 1024 * 1024, ' '),
         "it holds 20971528 bytes, and a CFG or settings file holds at most 1048576."},
        {"long.cfg", QByteArray("[OSTREL]\r\n").repeated(120 * 1024),
         "it holds 1228800 bytes, and a CFG or settings file holds at most 1048576."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(c.name);
        writeFile(path, c.text);
        prompter.messages.clear();
        // As the menus and the settings file open it.
        ReportingFailures(ProjectNotOpened, [&] { OstrelWindows::OpenCfgFile(path); });
        EXPECT_EQ(prompter.messages, QStringList{"The project could not be opened: " + path + " was not read: " + c.why});
        EXPECT_EQ(CFGFile, cfg);
        EXPECT_EQ(FieldCount, 1);
    }
    // At the bounds a file is read.
    QByteArray longest = "[OSTREL]\r\n[NOTES]\r\nMenu=" + QByteArray(64 * 1024 - 5, 'a') + "\r\n";
    writeFile(dir.filePath("menu.cfg"), longest);
    prompter.messages.clear();
    OstrelWindows::OpenCfgFile(dir.filePath("menu.cfg"));
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').left(300).toStdString();
    EXPECT_EQ(FieldMenu[1].size(), 64 * 1024 - 5);
}

class StoredStation : public OpenCfg {
protected:
    void SetUp() override
    {
        // Blanks inside a number are ignored: "1 000.5" is 1000.5.
        writeFile(cfg, crlf({"[OSTREL]", "CurrentStation=D1", "StationName=D1", "StationX=1 000.5",
                             "stationY=abc", "stationZ= 12.3456 ", "Settings=9600"}));
    }
};

TEST_F(StoredStation, TheQuestionShowsTheValuesWithThreeDecimals)
{
    prompter.answers = {Answer::Yes};
    open(cfg);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0], "Continue with station D1\r\r           X: 1000.500\r           Y: 0.000\r"
                                    "           Z: 12.346\r");
    EXPECT_TRUE(StationInitialized);
    EXPECT_EQ(CurrentStation, "D1");
    EXPECT_DOUBLE_EQ(StationX, 1000.5);
    EXPECT_DOUBLE_EQ(StationY, 0);
    EXPECT_EQ(StatusPanel[5], "Current Station: D1  ");
    EXPECT_FALSE(warning(Warning::Station));
}

TEST_F(StoredStation, NoRemovesTheCoordinatesAndTheNextOpeningAsksNothing)
{
    prompter.answers = {Answer::No};
    open(cfg);
    EXPECT_FALSE(StationInitialized);
    EXPECT_TRUE(warning(Warning::Station));
    EXPECT_EQ(readFile(cfg), crlf({"[OSTREL]", "CurrentStation=D1", "Settings=9600"}));
    open(cfg);
    EXPECT_EQ(prompter.messages.size(), 1);
}

// A station in force is kept without a question when the file stores the
// same one (the name in any case, the coordinates to the mm) or none.
TEST_F(StoredStation, AStationInForceIsKeptUnaskedWhenTheFileStoresTheSameOrNone)
{
    const struct {
        const char* situation;
        QByteArray cfgText;
    } cases[] = {
        {"the same station", crlf({"[OSTREL]", "CurrentStation=d7", "StationX=10.0002", "stationY=-5", "stationZ=101.5"})},
        {"no coordinates", crlf({"[OSTREL]", "CurrentStation=D1"})},
        {"no station", crlf({"[OSTREL]", "Settings=9600"})},
    };
    for (const auto& c : cases) {
        StationInitialized = true;
        CurrentStation = "D7";
        StationX = 10;
        StationY = -5;
        StationZ = 101.5;
        StatusPanel[5] = "Current Station: D7  ";
        writeFile(cfg, c.cfgText);
        prompter.messages.clear();
        open(cfg);
        EXPECT_TRUE(prompter.messages.isEmpty()) << c.situation;
        EXPECT_EQ(CurrentStation, "D7") << c.situation;
        EXPECT_DOUBLE_EQ(StationX, 10) << c.situation;
        EXPECT_EQ(StatusPanel[5], "Current Station: D7  ") << c.situation;
        EXPECT_FALSE(warning(Warning::Station)) << c.situation;
        EXPECT_EQ(readFile(cfg), c.cfgText) << c.situation;
    }
}

class StationInForce : public OpenCfg {
protected:
    void SetUp() override
    {
        StationInitialized = true;
        CurrentStation = "KILN A";
        StationX = 0;
        StationY = 0;
        StationZ = 101.5;
        StatusPanel[5] = "Current Station: KILN A  ";
        writeFile(cfg, cfgText);
    }
    const QByteArray cfgText =
        crlf({"[OSTREL]", "CurrentStation=STATION 1", "StationX=-999.5", "stationY=-1000", "stationZ=0"});
    const QString question = "Continue with station STATION 1\r\r           X: -999.500\r           Y: -1000.000\r"
                             "           Z: 0.000\r\rSite.CFG stores this station; the station in force is KILN A\r\r"
                             "           X: 0.000\r           Y: 0.000\r           Z: 101.500\r\r"
                             "No keeps station KILN A.";
    void expectKilnA()
    {
        EXPECT_TRUE(StationInitialized);
        EXPECT_EQ(CurrentStation, "KILN A");
        EXPECT_DOUBLE_EQ(StationX, 0);
        EXPECT_DOUBLE_EQ(StationZ, 101.5);
        EXPECT_EQ(StatusPanel[5], "Current Station: KILN A  ");
        EXPECT_FALSE(warning(Warning::Station));
    }
};

// Another project's file storing another station asks in the start-up
// question's words; Return keeps the station in force and changes no file.
TEST_F(StationInForce, AnotherStoredStationIsAskedAboutAndOneKeyKeepsTheOneInForce)
{
    prompter.answers = {ScriptedPrompter::Return};
    open(cfg);
    EXPECT_EQ(prompter.messages, QStringList{question});
    EXPECT_EQ(prompter.defaultOf.value(question), Answer::No);
    expectKilnA();
    EXPECT_EQ(readFile(cfg), cfgText);
    // Opened again, as the editors do, the same file asks nothing more.
    open(cfg);
    EXPECT_EQ(prompter.messages.size(), 1);
    expectKilnA();
}

TEST_F(StationInForce, YesTakesTheStoredStation)
{
    prompter.answers = {Answer::Yes};
    open(cfg);
    EXPECT_EQ(prompter.messages, QStringList{question});
    EXPECT_TRUE(StationInitialized);
    EXPECT_EQ(CurrentStation, "STATION 1");
    EXPECT_DOUBLE_EQ(StationX, -999.5);
    EXPECT_DOUBLE_EQ(StationY, -1000);
    EXPECT_DOUBLE_EQ(StationZ, 0);
    EXPECT_EQ(StatusPanel[5], "Current Station: STATION 1  ");
    EXPECT_EQ(readFile(cfg), cfgText);
}

// A station kept over a file's is asked about again once the station in
// force has changed.
TEST_F(StationInForce, AnotherStationInForceAsksAgain)
{
    open(cfg);
    CurrentStation = "KILN B";
    StationX = 12;
    open(cfg);
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_TRUE(prompter.messages[1].endsWith("No keeps station KILN B.")) << prompter.messages[1].toStdString();
    EXPECT_EQ(CurrentStation, "KILN B");
}

// The earlier edition asks as soon as the settings are read, in its own
// words, also about a station without a name.
TEST_F(StationInForce, TheEarlierEditionAsksInItsWords)
{
    CurrentEdition = Edition::V10;
    CurrentStation = StationNameField("KILN A");
    writeFile(cfg, crlf({"[OSTREL]", "StationName=", "StationX=-999.5", "stationY=-1000", "stationZ=0"}));
    prompter.answers = {Answer::Yes};
    open(cfg);
    EXPECT_EQ(prompter.messages,
              QStringList{"Continue with station \r   X: -999.500\r   Y: -1000.000\r   Z: 0.000\r\rSite.CFG stores "
                          "this station; the station in force is KILN A\r   X: 0.000\r   Y: 0.000\r   Z: 101.500\r\r"
                          "No keeps station KILN A."});
    EXPECT_EQ(CurrentStation, StationNameField(""));
    EXPECT_DOUBLE_EQ(StationX, -999.5);
    EXPECT_EQ(StatusPanel[6], "Current Station: " + StationNameField("") + "  ");
}
