/*
 * Checks the program's settings file. ReadProgramIni loads key=value lines into shared program
 * globals: the recent CFG files, the last CFG and database paths, and the data grid's size and
 * place. WriteProgramIni writes those globals back as CRLF lines in a fixed order, and
 * AddRecentCfg keeps the recent list. Each test works on a file in a temporary folder, and what
 * the code tells the user lands in prompter.messages. Several tests call ResetState between
 * writing and reading, so values can only come back from the file.
 */
#include "files.h"
#include "scripted_prompter.h"
#include "settings_file.h"
#include "state.h"
#include "textfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <climits>
#include <gtest/gtest.h>

using namespace Ostrel;

class SettingsFile : public testing::Test {
protected:
    // Removed with its contents when the fixture is destroyed. path names a file in it that does
    // not exist until a test writes it.
    QTemporaryDir dir;
    QString path = dir.filePath("ostrel.ini");
    ScriptedPrompter prompter;
};

TEST_F(SettingsFile, LivesInTheUsersConfigurationFolder)
{
    // qputenv changes the environment for the rest of the test process.
    qputenv("XDG_CONFIG_HOME", "/tmp/cfghome");
    EXPECT_EQ(SettingsPath(), "/tmp/cfghome/ostrel/ostrel.ini");
}

TEST_F(SettingsFile, RecentEntryKeepsItsCaseAndAnEmptyCfgOpensNothing)
{
    // Recent entries are numbered from 1. The empty CFGFILE value, the unknown key and the line
    // without '=' are all passed over without a message.
    writeFile(path, crlf({"Filename1=/home/Dig/Site.cfg", "CFGFILE=", "Bogus=1", "no equals"}));
    ReadProgramIni(path);
    EXPECT_TRUE(RecentVisible[1]);
    EXPECT_EQ(RecentFile[1], "/home/Dig/Site.cfg");
    EXPECT_FALSE(RecentVisible[2]);
    EXPECT_EQ(CFGFile, "");
    EXPECT_EQ(GridWidth, 0);
    EXPECT_TRUE(prompter.messages.isEmpty());
}

// A value beyond any screen is told, naming the file and the key, and
// read as 0 is.
TEST_F(SettingsFile, GridValuesAndTheirDefaults)
{
    // Each case gives the single line written, the global it should set, the value expected, and
    // the key and value quoted in the message, or null for no message. Width and height fall back
    // to 9525 and 3165, and top and left fall back to 0. 120.5 gives 120. Keys match in any case,
    // but a blank before '=' matches no key, and ±150000 itself is accepted.
    struct Case { const char* line; int* var; int expected; const char* told; };
    const Case cases[] = {
        {"GridWidth=0", &GridWidth, 9525, nullptr},
        {"Gridheight=x", &GridHeight, 3165, nullptr},
        {"Gridtop=0", &GridTop, 0, nullptr},
        {"Gridleft=120.5", &GridLeft, 120, nullptr},
        {"GRIDWIDTH=5000", &GridWidth, 5000, nullptr},
        {"GridWidth =5000", &GridWidth, 0, nullptr},
        {"GridWidth=150000", &GridWidth, 150000, nullptr},
        {"Gridtop=-150000", &GridTop, -150000, nullptr},
        {"GridWidth=2000000000", &GridWidth, 9525, "GRIDWIDTH=2000000000"},
        {"Gridheight=150001", &GridHeight, 3165, "GRIDHEIGHT=150001"},
        {"Gridtop=-99999999999999999999", &GridTop, 0, "GRIDTOP=-99999999999999999999"},
        {"GridLeft=901234567890123456789", &GridLeft, 0, "GRIDLEFT=901234567890123456789"},
    };
    for (const Case& c : cases) {
        *c.var = 0;
        prompter.messages.clear();
        writeFile(path, crlf({c.line}));
        ReadProgramIni(path);
        EXPECT_EQ(*c.var, c.expected) << c.line;
        const QStringList told =
            c.told ? QStringList{path + ": " + c.told
                                 + " is no size or place of a window on a screen (at most 150000 twips); the data grid "
                                   "takes its usual one."}
                   : QStringList();
        EXPECT_EQ(prompter.messages, told) << c.line;
    }
}

TEST_F(SettingsFile, AMissingFileLeavesEverythingAsItWas)
{
    // Reading a file that does not exist sets nothing.
    ReadProgramIni(dir.filePath("none.ini"));
    EXPECT_FALSE(RecentVisible[1]);
    EXPECT_EQ(CFGFile, "");
}

TEST_F(SettingsFile, TheLinesWrittenInTheirOrder)
{
    for (int n = 1; n <= 2; ++n) {
        RecentFile[n] = QString("/p/%1.cfg").arg(n);
        RecentVisible[n] = true;
    }
    MainWidth = 12000;
    MainHeight = -15;
    SiteDBFile = "/p/Site.mdb";
    DBFileName = "Site.mdb";
    CFGFile = "/p/1.cfg";
    PCDBPath = "/p/Site.mdb";
    GridWidth = 9525;
    GridHeight = 3165;
    GridLeft = 10;
    WriteProgramIni(path);
    // Recent entries come first, only the visible ones. Width carries a blank before its
    // non-negative value, while Height=-15 has none. No PPMOUNT line appears while PPMount is
    // empty, and Gridtop is written even at 0.
    EXPECT_EQ(readFile(path), crlf({"Filename1=/p/1.cfg", "Filename2=/p/2.cfg", "Width= 12000", "Height=-15",
                                    "LASTOPEN=/p/Site.mdb", "CFGFILE=/p/1.cfg", "PCDBPATH=/p/Site.mdb",
                                    "PCCFGPATH=", "PPDBPATH=", "PPCFGPATH=", "GridWidth=9525",
                                    "Gridheight=3165", "Gridleft=10", "Gridtop=0"}));
    SiteDBFile = "/p/ostrel.mdb";
    WriteProgramIni(path);
    // With SiteDBFile at /p/ostrel.mdb, the LASTOPEN line is left out.
    EXPECT_FALSE(readFile(path).contains("LASTOPEN"));
}

TEST_F(SettingsFile, TheHandheldMountPointComesBackAsWritten)
{
    PPMount = "/media/Dig Team/PPC";
    WriteProgramIni(path);
    // The mount point, blanks included, goes between PPCFGPATH and GridWidth. ResetState clears it
    // before reading, so it can only come back from the file.
    EXPECT_TRUE(readFile(path).contains("PPCFGPATH=\r\nPPMOUNT=/media/Dig Team/PPC\r\nGridWidth="));
    ResetState();
    ReadProgramIni(path);
    EXPECT_EQ(PPMount, "/media/Dig Team/PPC");
}

// The CFG file and database last used are where the file dialogs start when
// no project is open; a project opened by this start has named its own.
TEST_F(SettingsFile, TheFilesLastUsedComeBackUnlessThisStartHasItsOwn)
{
    PCCFGPath = "/dig/site.cfg";
    PCDBPath = "/dig/db/site.mdb";
    WriteProgramIni(path);
    ResetState();
    ReadProgramIni(path);
    EXPECT_EQ(PCCFGPath, "/dig/site.cfg");
    EXPECT_EQ(PCDBPath, "/dig/db/site.mdb");
    ResetState();
    // Set before reading, PCCFGPath keeps this start's value, while PCDBPath is still read from
    // the file.
    PCCFGPath = "/now/open.cfg";
    ReadProgramIni(path);
    EXPECT_EQ(PCCFGPath, "/now/open.cfg");
    EXPECT_EQ(PCDBPath, "/dig/db/site.mdb");
}

TEST_F(SettingsFile, AnUnwritableFileIsAnError)
{
    // A plain file used as a folder in the path makes the write fail, which WriteProgramIni
    // reports by throwing FileError.
    writeFile(dir.filePath("blocker"), "x");
    EXPECT_THROW(WriteProgramIni(dir.filePath("blocker/ostrel.ini")), FileError);
}

TEST_F(SettingsFile, RecentListNewestFirstWithoutRepeats)
{
    // Each AddRecentCfg puts CFGFile first. After six calls, slot 1 holds the sixth path and slot
    // 5 holds the second.
    for (int i = 1; i <= 6; ++i) {
        CFGFile = QString("/p/%1.cfg").arg(i);
        AddRecentCfg();
    }
    EXPECT_EQ(RecentFile[1], "/p/6.cfg");
    EXPECT_EQ(RecentFile[5], "/p/2.cfg");
    // The same path in other case counts as already listed: nothing moves, and slot 3 keeps the
    // spelling it had.
    CFGFile = "/P/4.CFG";
    AddRecentCfg();
    EXPECT_EQ(RecentFile[1], "/p/6.cfg");
    EXPECT_EQ(RecentFile[3], "/p/4.cfg");
}

// Written over a settings file that no one could read (mode 000), the new
// file is readable and writable by its owner: the next start reads it.
TEST_F(SettingsFile, WrittenOverAFileWithoutPermissionsItCanBeReadAgain)
{
    writeFile(path, crlf({"Filename1=/dig/old.cfg"}));
    // An empty permission set is mode 000: not even the owner can read or write the file.
    ASSERT_EQ(QFile::setPermissions(path, {}), true);
    RecentFile[1] = "/dig/site.cfg";
    RecentVisible[1] = true;
    WriteProgramIni(path);
    EXPECT_TRUE(QFile::permissions(path).testFlags(QFile::ReadOwner | QFile::WriteOwner));
    ResetState();
    ReadProgramIni(path);
    EXPECT_EQ(RecentFile[1], "/dig/site.cfg");
}
