// The CFG file and the settings file as the earlier edition reads and writes
// them, and its opening of a CFG file.
#include "cfg_file.h"
#include "db/database.h"
#include "earlier_edition.h"
#include "files.h"
#include "ini_section.h"
#include "open_cfg.h"
#include "scripted_prompter.h"
#include "settings_file.h"
#include "site_database.h"
#include "state.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Ostrel;

namespace {

// The fixture holds an EarlierEdition object for the whole test, a temporary folder and a scripted
// prompter for the questions that opening a file asks.
class EarlierFiles : public testing::Test {
protected:
    EarlierEdition earlier;
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    QString cfg = dir.filePath("dig.cfg");

    // The read functions take no path, so CFGFile is pointed at dig.cfg before each test.
    void SetUp() override { CFGFile = cfg; }
    // Reads the settings first, then the fields, then the buttons.
    void readAll()
    {
        ReadCfgSettings();
        ReadCfgFields();
        ReadCfgButtons();
    }
};

} // namespace

TEST_F(EarlierFiles, TheSettingsSectionNamesTheSiteAndTheDatabasesFullPath)
{
    // Several keys here are not taken in: DBPath, CurrentStation, both ReferenceDatum keys,
    // SetupType, PPPath and the button's Shortcut all leave their defaults, while the blanks
    // around the Sitename, Database and StationName values are trimmed.
    writeFile(cfg, crlf({"[OSTREL]", "Sitename= Kastro Tigani ", "Database= /digs/kt/site.mdb ", "DBPath=/other/",
                         "PointTable=trench", "StationName=D1   ", "CurrentStation=D9", "StationX=10", "stationY=20",
                         "stationZ=3", "ReferenceDatum=D2", "ReferenceDatum2=D3", "SetupType=2", "PPPath=\\PPC\\",
                         "[BUTTON1]", "Title=Bone", "Shortcut=B", "CODE=bone", "[CODE]", "Type=TEXT", "Length=8"}));
    readAll();
    EXPECT_EQ(SiteName, "Kastro Tigani");
    // The full Database path is split: site.mdb becomes the file name and /digs/kt/, with its
    // trailing slash, the folder.
    EXPECT_EQ(SiteDBFile, "/digs/kt/site.mdb");
    EXPECT_EQ(DBFileName, "site.mdb");
    EXPECT_EQ(DBFolder, "/digs/kt/");
    EXPECT_EQ(PointsTable, "trench");
    EXPECT_EQ(CfgStation.name, "D1");
    EXPECT_EQ(CfgStation.x, "10");
    EXPECT_EQ(LastStation, "");
    EXPECT_EQ(ReferenceDatum, "");
    EXPECT_EQ(ReferenceDatum2, "");
    EXPECT_EQ(SetupType, 0);
    EXPECT_EQ(PPPath, "My Documents\\");
    EXPECT_EQ(ButtonKey[1], "");
    // The caption is built from the button number and its Title, and the button's CODE value is
    // stored uppercased.
    EXPECT_EQ(ButtonCaption(1), "&1 Bone");
    EXPECT_EQ(ButtonField[1][1].value, "BONE");
}

TEST_F(EarlierFiles, TheWholeFileLayout)
{
    SiteName = "Kastro";
    SiteDBFile = "/digs/kt/site.mdb";
    DBFileName = "site.mdb";
    DBFolder = "/digs/kt/";
    PointsTable = "trench";
    UnitFieldsText = "Unit,ID,SUFFIX,LEVEL";
    LimitChecking = true;
    // These two are set, but neither has a key in the expected output.
    NoUpdateAlert = PrismPrompt = true;
    Instrument = "Topcon";
    COMPort = "COM2";
    CurrentStation = "D1";
    StationX = 1000.5;
    StationY = -2;
    StationZ = 0.25;
    FieldCount = 1;
    FieldName[1] = "LEVEL";
    FieldType[1] = "NUMERIC";
    FieldPrompt[1] = "level";
    FieldLength[1] = 10;
    WriteCfgFile(cfg, {});
    // StationName is written from CurrentStation and padded with 48 blanks.
    const QByteArray station = "StationName=D1" + QByteArray(48, ' ');
    // Numbers get a blank before a non-negative value and one after, and 0.25 loses its leading
    // zero; each section ends with a blank line, and the field keys come as Prompt, Length, Type.
    EXPECT_EQ(readFile(cfg),
              crlf({"[OSTREL]", "Sitename=Kastro", "Database=/digs/kt/site.mdb", "PointTable=trench", "SQID=NO",
                    "Unitfields=Unit,ID,SUFFIX,LEVEL", "Limitchecking=Yes", "Instrument=Topcon", "COMport=COM2",
                    station.constData(), "StationX= 1000.5 ", "stationY=-2 ", "stationZ= .25 ", "", "[LEVEL]",
                    "Prompt=level", "Length= 10 ", "Type=NUMERIC", ""}));
}

TEST_F(EarlierFiles, ARewriteKeepsTheKeysItsLayoutLeavesOut)
{
    // UpdateAlerts, PrismPrompt and Settings lie outside the written layout; the rewrite must
    // carry them over unchanged while Sitename takes its new value.
    writeFile(cfg, crlf({"[OSTREL]", "Sitename=Old", "Database=/d/site.mdb", "UpdateAlerts=YES", "PrismPrompt=YES",
                         "Settings=1200,E,7,1", "[ID]", "Type=TEXT", "Length=5"}));
    readAll();
    SiteName = "New";
    WriteCfgFile(cfg, {});
    KeyTable keys = Keys({"Sitename", "UpdateAlerts", "PrismPrompt", "Settings", "Database"});
    ReadIniSection(cfg, "[OSTREL]", keys);
    EXPECT_EQ(keys[0].value, "New");
    EXPECT_EQ(keys[1].value, "YES");
    EXPECT_EQ(keys[2].value, "YES");
    EXPECT_EQ(keys[3].value, "1200,E,7,1");
    EXPECT_EQ(keys[4].value, "/d/site.mdb");
}

TEST_F(EarlierFiles, TheLegacySiteKeywordNamesTheSite)
{
    // A file in the older line format, where the site name follows a SITE: keyword.
    writeFile(cfg, crlf({"SITE: Kastro Tigani", "FIELD: ID", "ID: INPUT TEXT"}));
    ReadLegacyCfg();
    EXPECT_EQ(SiteName, "Kastro Tigani");
    // Under V11 the same file leaves SiteName empty, so the SITE keyword is read only in the
    // edition the fixture starts in.
    CurrentEdition = Edition::V11;
    SiteName.clear();
    ReadLegacyCfg();
    EXPECT_EQ(SiteName, "");
}

// The earlier edition asks about the stored station as soon as the settings
// are read: before it looks for the database.
TEST_F(EarlierFiles, TheStoredStationIsOfferedFirstInTheEarlierWords)
{
    struct Case {
        Edition edition;
        const char* name;
        QStringList messages;
        int panel;
    };
    const QString missing = "Database given in " + cfg + " not found.";
    const QString earlierQuestion = "Continue with station \r   X: 1000.500\r   Y: 20.000\r   Z: 3.000\r";
    const QString namedEarlier = "Continue with station D1\r   X: 1000.500\r   Y: 20.000\r   Z: 3.000\r";
    const QString namedCurrent = "Continue with station D1\r\r           X: 1000.500\r           Y: 20.000\r"
                                 "           Z: 3.000\r";
    // In V10 the station question comes before the missing-database notice, is answered Yes then
    // OK and is asked even without a name; in V11 the notice comes first and there is no question
    // without a name; panel is the status panel that shows the station, 0 for none.
    const Case cases[] = {
        {Edition::V10, "", {earlierQuestion, missing}, 6},
        {Edition::V10, "D1", {namedEarlier, missing}, 6},
        {Edition::V11, "D1", {missing, namedCurrent}, 5},
        {Edition::V11, "", {missing}, 0},
    };
    for (const Case& c : cases) {
        // Each case starts from reset state, so a station set in one case cannot carry into the
        // next.
        ResetState();
        CurrentEdition = c.edition;
        prompter.messages.clear();
        prompter.answers = {Answer::OK, Answer::Yes};
        if (c.edition == Edition::V10)
            prompter.answers = {Answer::Yes, Answer::OK};
        const QByteArray name = c.name;
        writeFile(cfg, crlf({"[OSTREL]", "Database=" + dir.filePath("none.mdb").toUtf8(),
                             ("StationName=" + name).constData(),
                             ("CurrentStation=" + name).constData(), "StationX=1000.5", "stationY=20", "stationZ=3",
                             "[ID]", "Type=TEXT"}));
        CFGFile = cfg;
        OstrelWindows::OpenCfg();
        EXPECT_EQ(prompter.messages, c.messages) << c.name << int(c.edition);
        EXPECT_EQ(StationInitialized, c.panel != 0);
        // The earlier edition pads the name to 50 characters in panel 6, while V11 puts it
        // unpadded in panel 5.
        if (c.panel == 6)
            EXPECT_EQ(StatusPanel[6], "Current Station: " + QString(c.name).leftJustified(50) + "  ");
        if (c.panel == 5)
            EXPECT_EQ(StatusPanel[5], "Current Station: D1  ");
    }
}

TEST_F(EarlierFiles, NoToTheStationForgetsItsFourKeys)
{
    writeFile(cfg, crlf({"[OSTREL]", "StationName=D1", "StationX=1", "stationY=2", "stationZ=3", "[ID]", "Type=TEXT"}));
    // A No removes StationName and the three coordinate keys from the file, keeps every other
    // line, leaves the station uninitialised and raises the station warning.
    prompter.answers = {Answer::No};
    OstrelWindows::OpenCfg();
    EXPECT_EQ(readFile(cfg), crlf({"[OSTREL]", "[ID]", "Type=TEXT"}));
    EXPECT_FALSE(StationInitialized);
    EXPECT_TRUE(warning(Warning::Station));
}

TEST_F(EarlierFiles, TheSettingsFileHoldsItsOwnLinesAndKeepsTheOthers)
{
    const QString ini = dir.filePath("ostrel.ini");
    // GridWidth and PPMOUNT are not taken into state, yet they survive the rewrite after the lines
    // the program writes itself, while the old Top line is replaced.
    writeFile(ini, crlf({"Filename1=/a.cfg", "CFGFILE=", "GridWidth=9000", "PPMOUNT=/media/ppc", "Top= 5"}));
    ReadProgramIni(ini);
    EXPECT_EQ(RecentFile[1], "/a.cfg");
    EXPECT_EQ(GridWidth, 0);
    EXPECT_EQ(PPMount, "");
    // Filename2 is written because RecentVisible[2] is set; LASTOPEN takes SiteDBFile and CFGFILE
    // takes CFGFile.
    RecentFile[2] = "/b.cfg";
    RecentVisible[2] = true;
    MainWidth = 9000;
    MainHeight = 6000;
    MainTop = 0;
    MainLeft = -15;
    CFGFile = "/b.cfg";
    SiteDBFile = "/d/site.mdb";
    DBFileName = "site.mdb";
    WriteProgramIni(ini);
    // Width, Height and Top get a blank before their non-negative values, and Left=-15 gets none.
    EXPECT_EQ(readFile(ini), crlf({"Filename1=/a.cfg", "Filename2=/b.cfg", "Width= 9000", "Height= 6000", "Top= 0",
                                   "Left=-15", "LASTOPEN=/d/site.mdb", "CFGFILE=/b.cfg", "GridWidth=9000",
                                   "PPMOUNT=/media/ppc"}));
}
