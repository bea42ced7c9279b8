/*
 * Checks how ReadCfgSettings, ReadCfgFields and ReadCfgButtons fill the program's global state
 * from a CFG file that each test writes into a temporary folder, and how WriteCfgFile writes that
 * state back. Reading is checked for the spelling of options and names, blanks and range in
 * numbers, duplicate sections and the field limit. Writing is checked for the exact bytes of the
 * layout and for what a rewrite carries over from the file it replaces. Tests that write and then
 * read again call ResetState in between, so only what the file holds comes back. The reads go
 * settings, fields, buttons, since button presets point at fields by their index.
 */
#include "cfg_file.h"
#include "cfg_keys.h"
#include "files.h"
#include "ini_section.h"
#include "screen_layout.h"
#include "scripted_prompter.h"
#include "state.h"

#include <QTemporaryDir>
#include <climits>
#include <gtest/gtest.h>

using namespace Ostrel;

// The prompter collects the messages the code shows, so tests can check them. write joins the
// lines with CRLF, the line ending the writer itself uses.
class CfgFile : public testing::Test {
protected:
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    void SetUp() override { CFGFile = dir.filePath("site.cfg"); }
    void write(std::initializer_list<const char*> lines) { writeFile(CFGFile, crlf(lines)); }
    void readAll()
    {
        ReadCfgSettings();
        ReadCfgFields();
        ReadCfgButtons();
    }
};

TEST_F(CfgFile, InstrumentKeepsItsSpellingOrReadsEmpty)
{
    struct Case { const char* value; const char* expected; };
    // Only instruments the program knows keep their spelling; an unknown one such as Leica reads
    // as empty, and neither case shows a message.
    for (const Case& c : {Case{"simulate", "simulate"}, Case{"TOPCON", "TOPCON"}, Case{"Wild", "Wild"},
                          Case{"Leica", ""}, Case{"", ""}}) {
        write({"[OSTREL]", (QByteArray("Instrument=") + c.value).constData()});
        ReadCfgSettings();
        EXPECT_EQ(Instrument, c.expected) << c.value;
    }
    EXPECT_TRUE(prompter.messages.isEmpty());
}

// The database's folder and name, in either edition's layout.
TEST_F(CfgFile, TheDatabaseKeysGiveItsFolderAndName)
{
    struct Case {
        Edition edition;
        const char* database;
        const char* dbPath;
        const char* folder;
        const char* name;
    };
    // Database and DBPath are trimmed. In V11, DBPath is the folder only when Database names none,
    // and a folder in Database wins over DBPath; V10 ignores DBPath altogether.
    const Case cases[] = {
        {Edition::V11, " site.mdb ", " /dig/ ", "/dig/", "site.mdb"},
        {Edition::V11, "site.mdb", "", "", "site.mdb"},
        {Edition::V11, "/dig/site.mdb", "", "/dig/", "site.mdb"},
        {Edition::V11, "/dig/site.mdb", "/elsewhere/", "/dig/", "site.mdb"},
        {Edition::V10, "/dig/site.mdb", "/elsewhere/", "/dig/", "site.mdb"},
        {Edition::V10, "site.mdb", "/elsewhere/", "", "site.mdb"},
    };
    for (const Case& c : cases) {
        CurrentEdition = c.edition;
        const DatabaseLocation at = DatabasePathOf(c.database, c.dbPath);
        // Restored right after the call, so the other cases and the later tests run in V11.
        CurrentEdition = Edition::V11;
        EXPECT_EQ(at.folder, c.folder) << c.database << " in " << c.dbPath;
        EXPECT_EQ(at.name, c.name) << c.database << " in " << c.dbPath;
    }
}

TEST_F(CfgFile, OptionsReadFromTheirWords)
{
    struct Case { const char* line; bool* option; bool expected; };
    // The yes-words are YES, yes and y; "true" is not one of them. UpdateAlerts is held inverted
    // in NoUpdateAlert, and blanks around '=' are allowed. With neither key present, SQID is off
    // and NoUpdateAlert is on.
    const Case cases[] = {
        {"SQID=YES", &SQIDOption, true},          {"SQID=yes", &SQIDOption, true},
        {"SQID=y", &SQIDOption, true},            {"SQID=NO", &SQIDOption, false},
        {"SQID=true", &SQIDOption, false},        {"Limitchecking=Yes", &LimitChecking, true},
        {"Limitchecking=No", &LimitChecking, false}, {"PrismPrompt=YES", &PrismPrompt, true},
        {"UpperCase=yes", &UpperCaseEntries, true}, {"UpdateAlerts=YES", &NoUpdateAlert, false},
        {"UpdateAlerts=No", &NoUpdateAlert, true}, {"UpdateAlerts = yes", &NoUpdateAlert, false},
    };
    for (const Case& c : cases) {
        write({"[OSTREL]", c.line});
        ReadCfgSettings();
        EXPECT_EQ(*c.option, c.expected) << c.line;
    }
    write({"[OSTREL]"});
    ReadCfgSettings();
    EXPECT_FALSE(SQIDOption);
    EXPECT_TRUE(NoUpdateAlert);
}

TEST_F(CfgFile, SettingsSectionFillsFilesPortAndStation)
{
    write({"[OSTREL]", "Database= site.mdb ", "DBPath=/dig/", "PointTable= trench ", "COMport=COM2",
           "Settings=9600,N,8,1", "CurrentStation=D1", "StationX=1000.5", "stationY=2000", "stationZ=10",
           "ReferenceDatum=D2", "SetupType=2.5", "Unitfields=LEVEL,AREA"});
    // Database is trimmed and joined with DBPath into SiteDBFile. PPPath takes "My Documents\"
    // when the file has none, and SetupType 2.5 reads as 2. CurrentStation fills LastStation, and
    // the station keys fill CfgStation, held as text.
    ReadCfgSettings();
    EXPECT_EQ(SiteDBFile, "/dig/site.mdb");
    EXPECT_EQ(DBFileName, "site.mdb");
    EXPECT_EQ(DBFolder, "/dig/");
    EXPECT_EQ(PointsTable, "trench");
    EXPECT_EQ(PPPath, "My Documents\\");
    EXPECT_EQ(COMPort, "COM2");
    EXPECT_EQ(COMSettings, "9600,N,8,1");
    EXPECT_EQ(LastStation, "D1");
    EXPECT_EQ(CfgStation.x, "1000.5");
    EXPECT_EQ(ReferenceDatum, "D2");
    EXPECT_EQ(SetupType, 2);
    EXPECT_EQ(UnitFieldsText, "LEVEL,AREA");
    EXPECT_FALSE(warning(Warning::Ostrel));
}

TEST_F(CfgFile, NoInstrumentAndNoPortShowsTheInstrumentWarning)
{
    // The warning comes from an instrument read as empty, as Leica is, with no COMport;
    // Instrument=None shows no warning.
    write({"[OSTREL]", "Instrument=Leica", "Settings=9600,N,8,1"});
    ReadCfgSettings();
    EXPECT_TRUE(warning(Warning::Ostrel));
    write({"[OSTREL]", "Instrument=None"});
    ReadCfgSettings();
    EXPECT_FALSE(warning(Warning::Ostrel));
}

TEST_F(CfgFile, FieldsInFileOrderWithTheirKeys)
{
    // Names are upper-cased, and so are the types UNIT and MENU; an unknown type such as memo is
    // kept as written. UNIT's and ID's lengths also fill UnitLength and IDLength. Length 2.5 reads
    // as 2 and an empty Length as 0, and Carry=True and Increment=yes each turn their flag on.
    write({"[OSTREL]", "[Unit]", "Type=unit", "Length=6", "[ID]", "Type=TEXT", "Length=2.5", "Prompt=Find no",
           "[Material]", "Type=Menu", "Menu=BONE,LITHIC", "Carry=True", "Increment=yes", "Unique=no",
           "[Notes]", "Type=memo", "Length="});
    ReadCfgFields();
    ASSERT_EQ(FieldCount, 4);
    EXPECT_EQ(FieldName[1], "UNIT");
    EXPECT_EQ(FieldType[1], "UNIT");
    EXPECT_EQ(UnitLength, 6);
    EXPECT_EQ(IDLength, 2);
    EXPECT_EQ(FieldPrompt[2], "Find no");
    EXPECT_EQ(FieldType[3], "MENU");
    EXPECT_EQ(FieldMenu[3], "BONE,LITHIC");
    EXPECT_TRUE(FieldCarry[3]);
    EXPECT_TRUE(FieldIncrement[3]);
    EXPECT_FALSE(FieldUnique[3]);
    EXPECT_EQ(FieldType[4], "memo");
    EXPECT_EQ(FieldLength[4], 0);
}

// A name longer than a new field's can be is the file's already: it is read.
TEST_F(CfgFile, ANameLongerThanTheScreenLaysOutIsRead)
{
    // MaxFieldNameLength plus five, so the name is too long for a field made in the editor, yet it
    // is still read as it stands.
    const QByteArray name(MaxFieldNameLength() + 5, 'L');
    write({"[OSTREL]", "[ID]", "Type=TEXT", ("[" + name + "]").constData(), "Type=TEXT"});
    ReadCfgFields();
    ASSERT_EQ(FieldCount, 2);
    EXPECT_EQ(FieldName[2], name);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
}

TEST_F(CfgFile, LengthAndSetupTypeAreReadWithTheirBlanksIgnored)
{
    // Blanks anywhere in a number are dropped before it is read: "1 0" is 10, and " 1 " is 1.
    write({"[OSTREL]", "SetupType= 1 ", "[ID]", "Length=1 0"});
    readAll();
    EXPECT_EQ(FieldLength[1], 10);
    EXPECT_EQ(IDLength, 10);
    EXPECT_EQ(SetupType, 1);
}

// A number too large for a length is held at the largest one.
TEST_F(CfgFile, HugeLengthAndSetupTypeStopAtTheirRange)
{
    // Values far beyond an int, with blanks inside, clamp to INT_MAX or INT_MIN instead of
    // wrapping.
    write({"[OSTREL]", "SetupType=-901234567890123456789", "[ID]", "Length=99 999 999 999 999 999 999"});
    readAll();
    EXPECT_EQ(FieldLength[1], INT_MAX);
    EXPECT_EQ(IDLength, INT_MAX);
    EXPECT_EQ(SetupType, INT_MIN);
}

TEST_F(CfgFile, ADuplicateFieldIsReportedOnceAndOnlyItsFirstSectionIsRead)
{
    // NOTES and notes name one field. The first section's Length 10 stands, the second section's
    // Length and Carry are ignored, and one message names the file.
    write({"[OSTREL]", "[NOTES]", "Type=TEXT", "Length=10", "[notes]", "Length=30", "Carry=True"});
    ReadCfgFields();
    ASSERT_EQ(FieldCount, 1);
    EXPECT_EQ(FieldName[1], "NOTES");
    EXPECT_EQ(FieldLength[1], 10);
    EXPECT_FALSE(FieldCarry[1]);
    EXPECT_EQ(prompter.messages, QStringList({"Duplicate field names in " + CFGFile + "."}));
}

TEST_F(CfgFile, FieldsPastTheLimitAreLeftOutWithOneMessage)
{
    QByteArray text = "[OSTREL]\r\n";
    // MaxFields+3 fields, of which the first MaxFields are kept. Reading the buttons afterwards
    // adds no message, so the single message is the limit's.
    for (int i = 1; i <= MaxFields + 3; ++i)
        text += QByteArray("[F") + QByteArray::number(i) + "]\r\nType=TEXT\r\n";
    writeFile(CFGFile, text);
    ReadCfgFields();
    ReadCfgButtons();
    EXPECT_EQ(FieldCount, MaxFields);
    EXPECT_EQ(FieldName[MaxFields], "F100");
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].contains("100"));
}

TEST_F(CfgFile, ButtonsTakeTheirPresetsTitleAndShortcut)
{
    // A button with only a title is hidden and has no presets. The caption is the title with its
    // shortcut in brackets, or, with no shortcut, '&' and the button's number before the title.
    // TITLE is matched in any case, presets name fields by index (SUFFIX is field 2), and values
    // are upper-cased.
    write({"[OSTREL]", "[BUTTON1]", "Title=Only a title", "[BUTTON2]", "Title=Bags", "Shortcut=R", "suffix=0",
           "[BUTTON3]", "TITLE=Soil", "unit=n12", "[UNIT]", "Type=UNIT", "[SUFFIX]", "Type=NUMERIC"});
    readAll();
    EXPECT_FALSE(ButtonVisible[1]);
    EXPECT_EQ(ButtonFieldCount[1], 0);
    ASSERT_TRUE(ButtonVisible[2]);
    EXPECT_EQ(ButtonCaption(2), "Bags (R)");
    EXPECT_EQ(ButtonField[2][1].field, 2);
    EXPECT_EQ(ButtonField[2][1].value, "0");
    EXPECT_EQ(ButtonCaption(3), "&3 Soil");
    EXPECT_EQ(ButtonField[3][1].value, "N12");
}

namespace {
// Fills the global state by hand, for the layout and round-trip tests. Field 3 has an empty prompt
// and a lower-case menu, and button 2 presets field 3.
void sampleModel()
{
    DBFileName = "site.mdb";
    DBFolder = "/dig/";
    PointsTable = "trench";
    SQIDOption = true;
    UnitFieldsText = "LEVEL";
    LimitChecking = true;
    NoUpdateAlert = false;
    PrismPrompt = true;
    Instrument = "Simulate";
    COMPort = "COM1";
    CurrentStation = "D1";
    StationX = 1000.5;
    StationY = -2;
    StationZ = 0.25;
    FieldCount = 3;
    FieldName[1] = "UNIT", FieldType[1] = "UNIT", FieldLength[1] = 6, FieldPrompt[1] = "unit";
    FieldName[2] = "ID", FieldType[2] = "TEXT", FieldLength[2] = 5, FieldPrompt[2] = "id", FieldCarry[2] = true;
    FieldName[3] = "MAT", FieldType[3] = "MENU", FieldLength[3] = 10, FieldPrompt[3] = "", FieldMenu[3] = "bone,lithic";
    ButtonFieldCount[2] = 1;
    ButtonTitle[2] = "Bags";
    ButtonField[2][1] = {3, "BONE"};
}
}

TEST_F(CfgFile, WholeFileLayoutByteForByte)
{
    sampleModel();
    WriteCfgFile(CFGFile, {});
    // The layout is: settings keys in a fixed order, then button sections, then one section per
    // field with Prompt, Length and Type, followed by Carry or Menu only where they apply. Each
    // section is closed by a blank line. A number gets a blank before it unless negative, a blank
    // after it, and loses its leading zero: 0.25 is written " .25 ".
    EXPECT_EQ(readFile(CFGFile),
              crlf({"[OSTREL]", "Database=site.mdb", "DBPath=/dig/", "PointTable=trench", "SQID=YES",
                    "Unitfields=LEVEL", "Limitchecking=Yes", "UpdateAlerts=YES", "PrismPrompt=YES",
                    "Instrument=Simulate", "COMport=COM1", "StationName=D1", "StationX= 1000.5 ",
                    "stationY=-2 ", "stationZ= .25 ", "CurrentStation=D1", "", "[BUTTON2]", "TITLE=Bags", "MAT=BONE", "",
                    "[UNIT]", "Prompt=unit", "Length= 6 ", "Type=UNIT", "", "[ID]", "Prompt=id",
                    "Length= 5 ", "Type=TEXT", "Carry=True", "", "[MAT]", "Prompt=", "Length= 10 ",
                    "Type=MENU", "Menu=bone,lithic", ""}));
}

TEST_F(CfgFile, WriterSwitchesForStationAndMenus)
{
    sampleModel();
    CurrentStation = " ";
    // A blank CurrentStation writes no station lines, and the second switch writes menus in upper
    // case. With a station named, the five station lines come out together.
    WriteCfgFile(CFGFile, {false, true});
    const QByteArray text = readFile(CFGFile);
    EXPECT_FALSE(text.contains("StationX"));
    EXPECT_TRUE(text.contains("Menu=BONE,LITHIC\r\n"));
    CurrentStation = "D1";
    WriteCfgFile(CFGFile, {false, false});
    EXPECT_TRUE(readFile(CFGFile).contains("StationName=D1\r\nStationX= 1000.5 \r\nstationY=-2 \r\n"
                                           "stationZ= .25 \r\nCurrentStation=D1\r\n"));
}

TEST_F(CfgFile, RewritingKeepsEveryKeyTheLayoutDoesNotWrite)
{
    // Keys the layout does not write, such as Settings, VHD, GridFields, Increment and Unique, and
    // a button with only a title and a shortcut, must survive the rewrite and read back the same.
    write({"[OSTREL]", "Database=site.mdb", "Settings=9600,N,8,1", "UpperCase=Yes", "CurrentStation=D9",
           "ReferenceDatum=D2", "ReferenceDatum2=D3", "SetupType=2", "PPPath=\\Docs\\", "VHD=True",
           "GridFields=unit,id", "PointTable=trench", "", "[BUTTON1]", "Title=Keep", "Shortcut=K",
           "[BUTTON2]", "Title=Bags", "Shortcut=B", "MAT=BONE", "[UNIT]", "Type=UNIT", "Length=6",
           "[MAT]", "Type=MENU", "Menu=BONE", "Increment=yes", "Unique=true", "Prompt=material"});
    readAll();
    WriteCfgFile(CFGFile, {});
    ResetState();
    // Set again after ResetState, so the reads find the rewritten file.
    CFGFile = dir.filePath("site.cfg");
    readAll();
    EXPECT_EQ(COMSettings, "9600,N,8,1");
    EXPECT_TRUE(UpperCaseEntries);
    EXPECT_EQ(ReferenceDatum2, "D3");
    EXPECT_EQ(SetupType, 2);
    EXPECT_EQ(PPPath, "\\Docs\\");
    EXPECT_EQ(PointsTable, "trench");
    EXPECT_EQ(ButtonKey[2], "B");
    EXPECT_EQ(ButtonCaption(2), "Bags (B)");
    EXPECT_TRUE(FieldIncrement[2]);
    EXPECT_TRUE(FieldUnique[2]);
    EXPECT_EQ(FieldMenu[2], "BONE");
    EXPECT_EQ(FieldPrompt[2], "material");
    KeyTable keys = Keys({"VHD", "GridFields", "CurrentStation"});
    ReadIniSection(CFGFile, "[OSTREL]", keys);
    EXPECT_EQ(keys[0].value, "True");
    EXPECT_EQ(keys[1].value, "unit,id");
    // The stored name pairs with no coordinates of its own: the layout's
    // station lines replace it.
    EXPECT_EQ(keys[2].value, "");
    KeyTable b1 = Keys({"Title", "Shortcut"});
    ReadIniSection(CFGFile, "[BUTTON1]", b1);
    EXPECT_EQ(b1[0].value, "Keep");
    EXPECT_EQ(b1[1].value, "K");
}

TEST_F(CfgFile, RewritingDoesNotBringBackWhatTheProgramTurnedOff)
{
    // The state wins over the file: carry turned off, a type that is no longer MENU and a field
    // cut off by FieldCount keep their old lines from coming back.
    write({"[OSTREL]", "[MAT]", "Type=MENU", "Menu=BONE", "Carry=True", "[GONE]", "Type=TEXT"});
    readAll();
    FieldCarry[1] = false;
    FieldType[1] = "TEXT";
    FieldCount = 1;
    WriteCfgFile(CFGFile, {});
    const QByteArray text = readFile(CFGFile);
    EXPECT_FALSE(text.contains("Carry"));
    EXPECT_FALSE(text.contains("Menu="));
    EXPECT_FALSE(text.contains("[GONE]"));
}

TEST_F(CfgFile, RewritingDoesNotBringBackPresetsThatAreGone)
{
    write({"[OSTREL]", "[BUTTON1]", "Title=Bags", "Shortcut=B", "MAT=BONE", "NOTES=x", "[BUTTON2]", "Title=Soil",
           "NOTES=y", "[MAT]", "Type=TEXT", "[NOTES]", "Type=TEXT"});
    readAll();
    // The field NOTES is deleted, and with it its presets: button 2 keeps none.
    FieldCount = 1;
    ButtonFieldCount[1] = 1;
    ButtonFieldCount[2] = 0;
    WriteCfgFile(CFGFile, {});
    // Button 1 keeps only MAT and writes Shortcut after its presets. Button 2, with no presets
    // left, comes after the fields with only its title, spelled as in the file, and the NOTES
    // section is gone.
    EXPECT_EQ(readFile(CFGFile).mid(readFile(CFGFile).indexOf("[BUTTON1]")),
              crlf({"[BUTTON1]", "TITLE=Bags", "MAT=BONE", "Shortcut=B", "", "[MAT]", "Prompt=", "Length= 0 ",
                    "Type=TEXT", "", "[BUTTON2]", "Title=Soil", ""}));
}

TEST_F(CfgFile, RewritingCarriesOverWhatTheProgramDoesNotHoldAsItWasWritten)
{
    // Comments before and inside the first [OSTREL] section stay in place. The program holds none
    // of the second [ostrel] section, the fields past MaxFields or the duplicate [Notes].
    QByteArray text = crlf({"' written by hand", "[OSTREL]", "; the dig of 2026", "Database = site.mdb",
                            "Settings = 9600,N,8,1", "[ostrel]", "Database=other.mdb", "", "[NOTES]",
                            "Type = TEXT", "# keep short", "Length=10"});
    for (int i = 2; i <= MaxFields + 2; ++i)
        text += "[F" + QByteArray::number(i) + "]\r\nType=TEXT\r\n";
    text += crlf({"[Notes]", "Length=30"});
    writeFile(CFGFile, text);
    readAll();
    ASSERT_EQ(FieldCount, MaxFields);
    WriteCfgFile(CFGFile, {});
    const QByteArray written = readFile(CFGFile);
    EXPECT_TRUE(written.startsWith(crlf({"' written by hand", "[OSTREL]", "Database=site.mdb"})));
    EXPECT_TRUE(written.contains("\r\n; the dig of 2026\r\nSettings = 9600,N,8,1\r\n"));
    EXPECT_EQ(written.count("Database"), 2);
    EXPECT_TRUE(written.contains(crlf({"[NOTES]", "Prompt=", "Length= 10 ", "Type=TEXT", "# keep short", ""})));
    // The MaxFields Type lines that are written, plus those of F101 and F102, which are carried
    // over; the duplicate [Notes] has no Type line.
    EXPECT_EQ(written.count("Type"), MaxFields + 2);
    // What the program does not hold follows as it stood.
    EXPECT_TRUE(written.endsWith(crlf({"[ostrel]", "Database=other.mdb", "", "[F101]", "Type=TEXT", "[F102]",
                                       "Type=TEXT", "[Notes]", "Length=30"})));
    // A second rewrite changes nothing more.
    prompter.messages.clear();
    readAll();
    WriteCfgFile(CFGFile, {});
    EXPECT_EQ(readFile(CFGFile), written);
}

// A header that lacks its closing bracket still names a field by its text
// without the last character: "[NOTESx" and "[Notes]" are both NOTES.
TEST_F(CfgFile, HeadersThatGiveOneNameAreOneFieldAlsoAfterARewrite)
{
    // All three headers name NOTES. The first one's Type=TEXT stands, the other two sections' keys
    // are ignored, and two messages are shown.
    write({"[OSTREL]", "[NOTESx", "Type=TEXT", "Increment=yes", "[Notes]", "Type=NUMERIC", "[NOTESx", "Length=3"});
    readAll();
    ASSERT_EQ(FieldCount, 1);
    EXPECT_EQ(FieldName[1], "NOTES");
    EXPECT_EQ(FieldType[1], "TEXT");
    EXPECT_EQ(prompter.messages.size(), 2);
    const QString saved = dir.filePath("saved.cfg");
    // Written to another path, with the third argument naming the file whose unheld lines are
    // carried over. Read back, the new file still holds a single field, NOTES, with the Increment
    // of its first section.
    WriteCfgFile(saved, {}, CFGFile);
    ResetState();
    CFGFile = saved;
    ReadCfgFields();
    ASSERT_EQ(FieldCount, 1);
    EXPECT_EQ(FieldName[1], "NOTES");
    EXPECT_EQ(FieldType[1], "TEXT");
    EXPECT_TRUE(FieldIncrement[1]);   // carried over from the section it was read from
}

// Such a header whose name would be the settings' or a button's names no
// field: written back as "[OSTREL]" it would be read as the settings. The
// rewrite keeps it as it stood.
TEST_F(CfgFile, AHeaderThatWouldReadBackAsTheSettingsOrAButtonNamesNoField)
{
    write({"[OSTREL]", "Database=site.mdb", "[OSTREL;", "Type=TEXT", "[Button2x", "Type=TEXT", "[NOTES]",
           "Type=TEXT"});
    // Neither odd header names a field, so no duplicate message is shown and NOTES is the only
    // field.
    readAll();
    ASSERT_EQ(FieldCount, 1);
    EXPECT_EQ(FieldName[1], "NOTES");
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    const QString saved = dir.filePath("saved.cfg");
    WriteCfgFile(saved, {}, CFGFile);
    EXPECT_TRUE(readFile(saved).contains(crlf({"[OSTREL;", "Type=TEXT", "[Button2x", "Type=TEXT"})));
    ResetState();
    CFGFile = saved;
    readAll();
    ASSERT_EQ(FieldCount, 1);
    EXPECT_EQ(FieldName[1], "NOTES");
    // The carried-over "[OSTREL;" header is not taken for the settings: Database is still read
    // from the real [OSTREL] section.
    EXPECT_EQ(DBFileName, "site.mdb");
}

TEST_F(CfgFile, RoundTripKeepsFieldsButtonsAndOptions)
{
    sampleModel();
    WriteCfgFile(CFGFile, {});
    ResetState();
    CFGFile = dir.filePath("site.cfg");
    // Every field, button preset, option and station value that sampleModel set reads back from
    // the written file.
    readAll();
    EXPECT_EQ(FieldCount, 3);
    EXPECT_EQ(FieldType[3], "MENU");
    EXPECT_EQ(FieldLength[3], 10);
    EXPECT_EQ(FieldMenu[3], "bone,lithic");
    EXPECT_TRUE(FieldCarry[2]);
    EXPECT_EQ(ButtonTitle[2], "Bags");
    EXPECT_EQ(ButtonField[2][1].field, 3);
    EXPECT_TRUE(LimitChecking && PrismPrompt && SQIDOption);
    EXPECT_FALSE(NoUpdateAlert);
    EXPECT_EQ(SiteDBFile, "/dig/site.mdb");
    EXPECT_EQ(Instrument, "Simulate");
    EXPECT_EQ(COMPort, "COM1");
    EXPECT_EQ(CfgStation.name, "D1");
    EXPECT_EQ(CfgStation.x, "1000.5");
}

TEST_F(CfgFile, CurrentFormatIsFoundAnywhereInAnyLine)
{
    // The header [ostrel], in any case and anywhere in a line, even inside a comment, marks the
    // current format; a file without it is in the older format.
    write({"' old file, see [ostrel] below", "FIELD: ID"});
    EXPECT_TRUE(IsCurrentFormat(CFGFile));
    write({"FIELD: ID"});
    EXPECT_FALSE(IsCurrentFormat(CFGFile));
}
