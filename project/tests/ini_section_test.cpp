/*
 * Exercises the CFG file's INI-style reading and writing on real files in a temporary folder:
 * ReadIniSection fills a KeyTable from one section, WriteIniSection rewrites one section, and
 * RemoveButtonSections, WriteButtonSections and WriteCfgFile write the file as well. Most tests
 * compare the exact bytes after a write: section and key names match whatever their case, only the
 * first copy of a section is touched, a write that changes nothing leaves the file untouched, and
 * a value with a line break is refused before anything is written. Several tests set the shared
 * CFGFile and field arrays, which the whole-file and button writers read.
 */
#include "button_sections.h"
#include "cfg_file.h"
#include "files.h"
#include "ini_section.h"
#include "state.h"
#include "textfile.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace Ostrel;

class IniSection : public testing::Test {
protected:
    // Each test gets its own temporary folder, so path names a site.cfg that does not exist until
    // a test writes it.
    QTemporaryDir dir;
    QString path = dir.filePath("site.cfg");
};

TEST_F(IniSection, RepeatedKeyReadsBothValuesJoinedByCode1)
{
    // "[notes]" finds [NOTES] whatever its case; the two Menu lines in it are joined by QChar(1),
    // and the Menu line under [OTHER] is not read.
    writeFile(path, crlf({"[NOTES]", "Menu=A,B", "Menu=C", "[OTHER]", "Menu=D"}));
    KeyTable keys = Keys({"Menu"});
    ReadIniSection(path, "[notes]", keys);
    EXPECT_EQ(keys[0].value, QString("A,B") + QChar(1) + "C");
}

TEST_F(IniSection, ReadingAMissingFileCreatesItWithTheSectionLine)
{
    KeyTable keys = Keys({"Database"});
    // With no file, the key reads empty and the file is made holding only the section line, ending
    // in CR LF.
    ReadIniSection(path, "[OSTREL]", keys);
    EXPECT_EQ(keys[0].value, "");
    EXPECT_EQ(readFile(path), "[OSTREL]\r\n");
}

TEST_F(IniSection, ReadsTrimmedLinesAndIgnoresBlanksAroundTheEqualsSign)
{
    // The header matches after trimming, keys match whatever their case ("LENGTH" finds "Length"),
    // blanks around "=" are dropped, and a line with no "=" such as "Carry" reads as an empty
    // value.
    writeFile(path, crlf({"  [ostrel]  ", "Type = TEXT", "  Prompt= Find  ", "Length=20", "Menu =", "Carry"}));
    KeyTable keys = Keys({"Type", "Prompt", "LENGTH", "Menu", "Carry"});
    ReadIniSection(path, "[OSTREL]", keys);
    EXPECT_EQ(keys[0].value, "TEXT");
    EXPECT_EQ(keys[1].value, "Find");
    EXPECT_EQ(keys[2].value, "20");
    EXPECT_EQ(keys[3].value, "");
    EXPECT_EQ(keys[4].value, "");
}

TEST_F(IniSection, ARepeatedSectionIsReadAndWrittenAtItsFirstOccurrenceOnly)
{
    // Both reading and writing stop at the first [OSTREL]: SQID reads NO, the write replaces it
    // there and removes PointTable, whose new value is empty, while the second copy keeps its
    // lines.
    writeFile(path, crlf({"[OSTREL]", "PointTable=pts", "SQID=NO", "[ID]", "[ostrel]", "PointTable=pts", "SQID=YES"}));
    KeyTable keys = Keys({"PointTable", "SQID"});
    ReadIniSection(path, "[OSTREL]", keys);
    EXPECT_EQ(keys[0].value, "pts");
    EXPECT_EQ(keys[1].value, "NO");
    WriteIniSection(path, "[OSTREL]", {{"SQID", "YES"}, {"PointTable", ""}});
    EXPECT_EQ(readFile(path), crlf({"[OSTREL]", "SQID=YES", "[ID]", "[ostrel]", "PointTable=pts", "SQID=YES"}));
}

TEST_F(IniSection, AKeyWrittenWithBlanksAroundTheEqualsSignIsReplacedByOneLine)
{
    writeFile(path, crlf({"[OSTREL]", "Instrument = Wild", "COMport=COM1"}));
    // "Instrument = Wild" counts as the key and is replaced by one line with no blanks.
    WriteIniSection(path, "[OSTREL]", {{"Instrument", "Simulate"}});
    EXPECT_EQ(readFile(path), crlf({"[OSTREL]", "Instrument=Simulate", "COMport=COM1"}));
}

TEST_F(IniSection, AKeyThatAlreadyHoldsItsValueKeepsItsLineAndAnUnchangedFileIsNotWritten)
{
    // LF line ends would become CR LF in a rewrite.
    const QByteArray text = "[OSTREL]\nSettings=9600\nDatabase = site.mdb\nDBPath=/dig/\n";
    // Both keys already hold their values, "Database = site.mdb" with its blanks included, so the
    // file keeps its LF endings; the second write adds PointTable, so the file is rewritten in CR
    // LF with the new key on top and the unchanged DBPath left in its place.
    writeFile(path, text);
    WriteIniSection(path, "[OSTREL]", {{"Database", "site.mdb"}, {"DBPath", "/dig/"}});
    EXPECT_EQ(readFile(path), text);
    WriteIniSection(path, "[OSTREL]", {{"DBPath", "/dig/"}, {"PointTable", "pts"}});
    EXPECT_EQ(readFile(path), crlf({"[OSTREL]", "PointTable=pts", "Settings=9600", "Database = site.mdb",
                                    "DBPath=/dig/"}));
}

// The key is written as the writer spells it: a line that holds the value
// under another spelling of its key is written anew, as any changed key is.
TEST_F(IniSection, AKeySpelledOtherwiseIsWrittenAsTheRowSpellsIt)
{
    // Both keys already hold their values but under other spellings, so both are written anew at
    // the top in the writer's spelling, and SQID follows them.
    writeFile(path, crlf({"[OSTREL]", "SQID=NO", "pointtable=POINTS", "Dbpath=/dig/"}));
    WriteIniSection(path, "[OSTREL]", {{"PointTable", "POINTS"}, {"DBPath", "/dig/"}});
    EXPECT_EQ(readFile(path), crlf({"[OSTREL]", "PointTable=POINTS", "DBPath=/dig/", "SQID=NO"}));
}

TEST_F(IniSection, ARewriteKeepsTheBytesOfTheLinesItCopies)
{
    // One line in Windows-1252, the others in UTF-8.
    const QByteArray cp1252Line = "Prompt=Gr\xf6\xdf" "e";
    const QByteArray utf8Line = "Menu=Gr\xc3\xb6\xc3\x9f" "e";
    writeFile(path, crlf({"[OSTREL]", "SQID=NO", "[SIZE]", cp1252Line.constData(), utf8Line.constData()}));
    // The new value goes out in UTF-8 while the two copied lines under [SIZE] keep their own
    // bytes, so the Windows-1252 line is not re-encoded.
    WriteIniSection(path, "[OSTREL]", {{"SQID", "YES"}, {"Settings", QString::fromUtf8("\xc3\xa9t\xc3\xa9")}});
    EXPECT_EQ(readFile(path), crlf({"[OSTREL]", "SQID=YES", "Settings=\xc3\xa9t\xc3\xa9", "[SIZE]",
                                    cp1252Line.constData(), utf8Line.constData()}));
}

TEST_F(IniSection, AHeaderWithTextAfterItIsAnotherSection)
{
    // "[OSTREL] x" is not the [OSTREL] header, so the Database line under it is not read.
    writeFile(path, crlf({"[OSTREL] x", "Database=a.mdb"}));
    KeyTable keys = Keys({"Database"});
    ReadIniSection(path, "[OSTREL]", keys);
    EXPECT_EQ(keys[0].value, "");
}

TEST_F(IniSection, WritingMovesListedKeysToTheTopAndKeepsTheRest)
{
    // Changed keys go to the top in the order given; Database with an empty value removes both of
    // its lines in [OSTREL] whatever their case, the new Instrument is added, and the comment
    // before the section and the Database key under [ID] are kept.
    writeFile(path, crlf({"; head", "[OSTREL]", "Settings=9600,N,8,1", "Database=old.mdb", "database=dup.mdb",
                          "PointTable=pts", "[ID]", "Database=field key"}));
    WriteIniSection(path, "OSTREL", {{"PointTable", "trench"}, {"Database", ""}, {"Instrument", "Simulate"}});
    EXPECT_EQ(readFile(path), crlf({"; head", "[OSTREL]", "PointTable=trench", "Instrument=Simulate",
                                    "Settings=9600,N,8,1", "[ID]", "Database=field key"}));
}

TEST_F(IniSection, TheSectionArgumentIsBracketedForTheCaller)
{
    writeFile(path, crlf({"[OSTREL]"}));
    // The section is passed by reference and comes back bracketed, so the caller's variable
    // changes too.
    QString section = "OSTREL";
    WriteIniSection(path, section, Keys({"x"}));
    EXPECT_EQ(section, "[OSTREL]");
}

TEST_F(IniSection, AMissingSectionIsAppendedAfterABlankLine)
{
    // The missing section is added at the end after a line holding one blank, then its header and
    // keys.
    writeFile(path, crlf({"[OSTREL]", "[ID]", "Type=TEXT"}));
    WriteIniSection(path, "[BUTTON2]", {{"Title", "Bags"}});
    EXPECT_EQ(readFile(path), crlf({"[OSTREL]", "[ID]", "Type=TEXT", " ", "[BUTTON2]", "Title=Bags"}));
}

TEST_F(IniSection, AFileInTheOlderKeywordFormatIsNeverWritten)
{
    CFGFile = path;
    // Each text comes back byte for byte after both a key write and a button removal: a
    // keyword-format file, one with sections but no [OSTREL], an empty file and a binary one.
    for (const QByteArray& text : {crlf({"FIELD: ID", "ID: VARLEN 4", "[BUTTON1]", "Title=x"}),
                                   crlf({"[ID]", "Type=TEXT"}), QByteArray(), QByteArray("\x00\x01[OSTRE\x00", 9)}) {
        writeFile(path, text);
        WriteIniSection(path, "[OSTREL]", {{"Limitchecking", "Yes"}, {"Database", ""}});
        RemoveButtonSections();
        EXPECT_EQ(readFile(path), text) << text.toStdString();
    }
}

TEST_F(IniSection, ASectionArgumentWithBlanksStillFindsTheSection)
{
    writeFile(path, crlf({"[OSTREL]", "SQID=NO"}));
    // Blanks around the section argument do not stop it finding the header.
    WriteIniSection(path, " [OSTREL] ", {{"SQID", "YES"}});
    EXPECT_EQ(readFile(path), crlf({"[OSTREL]", "SQID=YES"}));
}

TEST_F(IniSection, AnEmptyPathChangesNothing)
{
    // With an empty path nothing is made, neither in the test folder nor as a scratch file in the
    // current folder.
    const QString before = QDir::currentPath();
    WriteIniSection("", "[OSTREL]", {{"SQID", "YES"}});
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(QFile::exists(before + "/$temp$.ini"));
}

TEST_F(IniSection, RewritingLeavesNoScratchFileBehind)
{
    writeFile(path, crlf({"[OSTREL]"}));
    // The current folder is the test folder, so a scratch file left in the current folder would
    // show in the listing.
    QDir::setCurrent(dir.path());
    WriteIniSection(path, "[OSTREL]", {{"SQID", "YES"}});
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"site.cfg"}));
}

TEST_F(IniSection, ADeletedCfgIsWrittenWholeAndKeepsTheKeyBeingWritten)
{
    // With no file at path, the write makes the whole file from the shared field arrays as well as
    // the keys: SQID reads NO though it was never passed, and [ID] holds Length 6 from
    // FieldLength.
    CFGFile = path;
    FieldCount = 1;
    FieldName[1] = "ID";
    FieldType[1] = "TEXT";
    FieldLength[1] = 6;
    WriteIniSection(path, "[OSTREL]", {{"Settings", "9600,N,8,1"}, {"PointTable", "dig"}});
    KeyTable keys = Keys({"Settings", "PointTable", "SQID"});
    ReadIniSection(path, "[OSTREL]", keys);
    EXPECT_EQ(keys[0].value, "9600,N,8,1");
    EXPECT_EQ(keys[1].value, "dig");
    EXPECT_EQ(keys[2].value, "NO");
    KeyTable field = Keys({"Length"});
    ReadIniSection(path, "[ID]", field);
    EXPECT_EQ(field[0].value, "6");
}

TEST_F(IniSection, RemovingButtonSectionsKeepsEveryOtherSection)
{
    CFGFile = path;
    // [BUTTON2], [button5] and the empty [BUTTON6] go with their lines; [BUTTONS] is not a button
    // section and stays, as does [NOTES].
    writeFile(path, crlf({"[OSTREL]", "SQID=NO", "[BUTTON2]", "TITLE=Bags", "ID=5", "[button5]", "Title=x",
                          "[NOTES]", "Type=TEXT", "[BUTTONS]", "Type=TEXT", "[BUTTON6]"}));
    RemoveButtonSections();
    EXPECT_EQ(readFile(path), crlf({"[OSTREL]", "SQID=NO", "[NOTES]", "Type=TEXT", "[BUTTONS]", "Type=TEXT"}));
}

TEST_F(IniSection, RemovingButtonSectionsWithoutACfgDoesNothing)
{
    // With CFGFile empty no file is made in the folder.
    CFGFile.clear();
    RemoveButtonSections();
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// A line break in a value would be read back as two lines, the second a key
// or a section that the program never wrote. Each writer of the CFG file
// refuses it before anything is written: the file stays byte for byte as
// it was, and a missing file is not made.
TEST_F(IniSection, AValueWithALineBreakIsRefusedAndTheFileIsLeftAsItWas)
{
    CFGFile = path;
    FieldCount = 1;
    FieldName[1] = "NOTES";
    FieldType[1] = "TEXT";
    FieldPrompt[1] = "notes";
    FieldLength[1] = 20;
    const QByteArray text = crlf({"[OSTREL]", "Database=site.mdb", "CurrentStation=S0", "[NOTES]", "Type=TEXT"});
    // Each write pairs a plain StationX with the given key and value, so a refusal can only come
    // from that second pair.
    const auto station = [&](const char* key, const char* value) {
        return [=] { WriteIniSection(path, "[OSTREL]", {{"StationX", "1"}, {key, value}}); };
    };
    ButtonDrafts buttons;
    // Button 1 carries a value for notes with line breaks in it, for the button writer's case.
    buttons[1] = {"Bone", "B", {{"notes", "one\n[OSTREL]\nDatabase=evil.mdb"}}};
    const struct {
        const char* name;
        std::function<void()> write;
        const char* refused;   // why, naming the key
    } cases[] = {
        {"LF in a value", station("CurrentStation", "S1\nDatabase=evil.mdb"), "the value of CurrentStation"},
        {"CR in a value", station("CurrentStation", "S1\rDatabase=evil.mdb"), "the value of CurrentStation"},
        {"CR LF in a value", station("ReferenceDatum", "S1\r\n"), "the value of ReferenceDatum"},
        {"a key", station("Current\nStation", "S1"), nullptr},
        {"a section", [&] { WriteIniSection(path, "[NO\nTES]", {{"Menu", "A,B"}}); }, nullptr},
        {"a button's value", [&] { WriteButtonSections(buttons); }, "the value of notes"},
        {"the whole file", [&] { FieldPrompt[1] = "notes\n[OSTREL]"; WriteCfgFile(path); }, "the value of Prompt"},
    };
    // Each case starts from the same text and must throw FileError; the message names the key
    // whose value holds the break, gives the general wording for a break in a key or section name,
    // and the file must still match text.
    for (const auto& c : cases) {
        writeFile(path, text);
        try {
            c.write();
            ADD_FAILURE() << c.name << ": written";
        } catch (const FileError& e) {
            const QString why = c.refused ? c.refused + QString(" holds a line break, which would split its line")
                                          : "a line of it holds a line break, which would split it";
            EXPECT_EQ(e.message(), path + " was not written: " + why + " in two; the file is as it was") << c.name;
        }
        EXPECT_EQ(readFile(path), text) << c.name;
        // The whole-file case changes FieldPrompt[1], so it is put back before the next case.
        FieldPrompt[1] = "notes";
    }
    // With the file removed, the refusal ends by saying no file was made, and none exists
    // afterwards.
    QFile::remove(path);
    try {
        station("CurrentStation", "S1\nDatabase=evil.mdb")();
        ADD_FAILURE() << "a missing file: written";
    } catch (const FileError& e) {
        EXPECT_TRUE(e.message().endsWith("; no file was made")) << e.message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(path));
}

// A key or the buttons written into a CFG file that its owner could only
// read leave it readable and writable by its owner, with its other
// permissions as they were.
TEST_F(IniSection, AWriteLeavesTheFileReadableAndWritableByItsOwner)
{
    CFGFile = path;
    const std::function<void()> writes[] = {
        [&] { WriteIniSection(path, "[OSTREL]", {{"Database", "other.mdb"}}); },
        [&] {
            ButtonDrafts buttons;
            buttons[1] = {"Bone", "B", {{"code", "bone"}}};
            WriteButtonSections(buttons);
        },
    };
    for (const auto& write : writes) {
        writeFile(path, crlf({"[OSTREL]", "Database=site.mdb", "[CODE]", "Type=TEXT"}));
        // The owner and group can only read before the write; after it the owner can read and
        // write and the group can still read. The ReadUser and WriteUser bits are masked because
        // they describe the running user rather than the stored permissions.
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
        write();
        EXPECT_EQ(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser),
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    }
}
