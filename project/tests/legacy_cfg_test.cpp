/*
 * Feeds ReadLegacyCfg files in the older keyword format, one "KEYWORD: value" or "FIELD: attribute
 * value" per line, and checks the shared field, settings and legacy prism, datum and limit arrays
 * it fills, together with the messages it gives through the scripted prompter. The fixture's read
 * writes the lines to old.cfg with CR LF endings, points CFGFile at it and sets FieldCount to 0
 * first, so each read starts with no fields.
 */
#include "cfg_file.h"
#include "files.h"
#include "screen_layout.h"
#include "scripted_prompter.h"
#include "state.h"

#include <QTemporaryDir>
#include <climits>
#include <gtest/gtest.h>

using namespace Ostrel;

class LegacyCfg : public testing::Test {
protected:
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    void read(std::initializer_list<const char*> lines)
    {
        CFGFile = dir.filePath("old.cfg");
        writeFile(CFGFile, crlf(lines));
        FieldCount = 0;
        ReadLegacyCfg();
    }
};

TEST_F(LegacyCfg, FieldsAndTheirAttributes)
{
    // The quoted comment line is skipped; "notes" and "NOTES" are one field, stored upper-cased,
    // so the fields are NOTES, ID and SQ. The backslash carries the menu onto the next line,
    // giving "A,B,C,D"; the prompt is cut to 60 characters; VARLEN 6.5 rounds to the even 6 and
    // also sets IDLength. Lines for an undeclared field, without a colon, or with an unknown
    // attribute change nothing, and the last message asks for conversion.
    read({"' a comment: FIELD: NOT", "FIELD: notes", "FIELD: NOTES", "FIELD: ID", "FIELD: sq",
          "notes: MENULIST a   b \\", "c d", "NOTES: INPUT menu", "notes: PROMPT "
          "0123456789012345678901234567890123456789012345678901234567890123456789",
          "ID: VARLEN 6.5", "ID: CARRY", "ID: increment", "ID: DEFAULT 1", "ID: PRINT yes", "ID: VARLOC 3",
          "sq: INPUT sqid", "UNKNOWN: INPUT TEXT", "no colon here", "ID: BOGUS x"});
    ASSERT_EQ(FieldCount, 3);
    EXPECT_EQ(FieldName[1], "NOTES");
    EXPECT_EQ(FieldMenu[1], "A,B,C,D");
    EXPECT_EQ(FieldType[1], "MENU");
    EXPECT_EQ(FieldPrompt[1].size(), 60);
    EXPECT_EQ(FieldLength[2], 6);
    EXPECT_EQ(IDLength, 6);
    EXPECT_TRUE(FieldCarry[2]);
    EXPECT_TRUE(FieldIncrement[2]);
    EXPECT_EQ(FieldDefault[2], "1");
    EXPECT_EQ(FieldPrint[2], "Y");
    EXPECT_EQ(FieldType[3], "6");
    EXPECT_EQ(FieldLength[3], 11);
    EXPECT_EQ(prompter.messages.last(),
              "The configuration file should be converted to Windows Ostrel format.  "
              "Use the File|Save CFG as ... menu option.");
}

TEST_F(LegacyCfg, SettingsKeywords)
{
    Instrument = "Topcon";
    COMPort = "COM1";
    // The points table name is upper-cased; "GTS-301 COM2" changes only the port, so Instrument
    // stays Topcon; a second read with NONE leaves COM2 in place.
    read({"POINTSFILE: trench1", "OSTREL: GTS-301 COM2", "UNITFIELDS: Level,Area", "SITE: x", "TAMISRATE: 3"});
    EXPECT_EQ(PointsTable, "TRENCH1");
    EXPECT_EQ(COMPort, "COM2");
    EXPECT_EQ(Instrument, "Topcon");
    EXPECT_EQ(UnitFieldsText, "Level,Area");
    read({"OSTREL: NONE"});
    EXPECT_EQ(COMPort, "COM2");
}

TEST_F(LegacyCfg, PrismsDatumsAndLimits)
{
    // The PRISMDEF with only a name is not counted; prism and limit unit names are upper-cased.
    read({"PRISMDEF: pole1 1.5 -0.03", "PRISMDEF: short 2", "PRISMDEF: nothing", "DATUMDEF: D1 100 200 10 x",
          "DATUMDEF: D2 1 2 3", "LIMIT: n12 rect 10 20 30 40", "LIMIT: c1 CIRCLE 5 5 2"});
    ASSERT_EQ(LegacyPrismCount, 2);
    EXPECT_EQ(LegacyPrismName[1], "POLE1");
    EXPECT_DOUBLE_EQ(LegacyPrismHeight[1], 1.5);
    EXPECT_DOUBLE_EQ(LegacyPrismOffset[1], -0.03);
    EXPECT_EQ(LegacyPrismName[2], "SHORT");
    ASSERT_EQ(LegacyDatumCount, 1);
    EXPECT_EQ(LegacyDatumName[1], "D1");
    EXPECT_DOUBLE_EQ(LegacyDatumZ[1], 10);
    ASSERT_EQ(LegacyLimitCount, 2);
    EXPECT_EQ(LegacyLimitUnit[1], "N12");
    EXPECT_DOUBLE_EQ(LegacyLimitMaxY[1], 40);
    EXPECT_EQ(LegacyLimitUnit[2], "C1");
    EXPECT_DOUBLE_EQ(LegacyLimitMinX[2], 0);
}

// A length that no int holds stops at the largest; one that is no number
// leaves the length as it was.
TEST_F(LegacyCfg, HugeOrNonNumericLengths)
{
    read({"FIELD: ID", "FIELD: UNIT", "FIELD: NOTES", "ID: VARLEN 9e300", "UNIT: VARLEN -901234567890123456789",
          "NOTES: VARLEN 40", "NOTES: VARLEN nan", "NOTES: VARLEN inf"});
    // The ID and UNIT lengths are also kept in IDLength and UnitLength: 9e300 stops at INT_MAX and
    // the negative 21-digit number at INT_MIN.
    EXPECT_EQ(IDLength, INT_MAX);
    EXPECT_EQ(UnitLength, INT_MIN);
    EXPECT_EQ(FieldLength[3], 40);
}

// Names that the field editor refuses: a section of the CFG file would read
// them back as something else.
TEST_F(LegacyCfg, FieldsWhoseNamesACfgFileCannotKeepAreLeftOutWithAMessage)
{
    // Refused names are listed in file order as the file spells them, and once each: "Button1"
    // repeats button1; the attribute line for the refused BUTTON1 is ignored. The second message
    // is the closing one.
    read({"FIELD: UNIT", "FIELD: button1", "BUTTON1: INPUT TEXT", "FIELD: Button1", "FIELD: a=b", "FIELD: RecNo",
          "FIELD: O'B [1]; 50% \xc3\xa9", "FIELD: ID"});
    QStringList names;
    for (int f = 1; f <= FieldCount; ++f)
        names << FieldName[f];
    EXPECT_EQ(names, QStringList({"UNIT", "ID"}));
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_EQ(prompter.messages[0], CFGFile + " declares fields whose names a CFG file cannot keep: button1, a=b, "
                                              "RecNo, O'B [1]; 50% \u00e9. They are left out.");
}

// Saved in the current format, a type, prompt or menu with a control
// character would be a value of the CFG file: its field is left out.
TEST_F(LegacyCfg, FieldsWhoseTextsHoldAControlCharacterAreLeftOutWithAMessage)
{
    // The message names the dropped fields upper-cased, and ID, read after them, keeps its prompt.
    read({"FIELD: UNIT", "FIELD: NOTES", "NOTES: PROMPT Notes\tmore", "FIELD: KIND", "KIND: MENULIST A B\x01C",
          "FIELD: SIZE", "SIZE: INPUT NUM\x1b", "FIELD: ID", "ID: PROMPT Find number"});
    QStringList names;
    for (int f = 1; f <= FieldCount; ++f)
        names << FieldName[f];
    EXPECT_EQ(names, QStringList({"UNIT", "ID"}));
    EXPECT_EQ(FieldPrompt[2], "Find number");
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_EQ(prompter.messages[0], CFGFile + " declares fields whose type, prompt or menu holds a tab or another "
                                              "control character: NOTES, KIND, SIZE. They are left out.");
}

// A name longer than a new field's can be is the file's already: it is read.
TEST_F(LegacyCfg, ANameLongerThanTheScreenLaysOutIsRead)
{
    // The name is five characters over the limit for a new field, yet it is kept whole and no
    // message names it.
    const QByteArray name(MaxFieldNameLength() + 5, 'L');
    read({"FIELD: ID", ("FIELD: " + name).constData()});
    ASSERT_EQ(FieldCount, 2);
    EXPECT_EQ(FieldName[2], name);
    EXPECT_FALSE(prompter.messages.join('|').contains(name)) << prompter.messages.join('|').toStdString();
}

// "\u00df" upper-cased is "SS", which no case of "\u00df" matches: a field
// declared twice so is one field.
TEST_F(LegacyCfg, ANameDeclaredTwiceIsOneFieldWhateverItsLetters)
{
    read({"FIELD: stra\xc3\x9f" "e", "FIELD: STRA\xc3\x9f" "E", "FIELD: Strasse", "STRASSE: PROMPT Street"});
    // "Strasse" matches too, so the one field is named STRASSE and takes the prompt given under
    // that name.
    ASSERT_EQ(FieldCount, 1);
    EXPECT_EQ(FieldName[1], "STRASSE");
    EXPECT_EQ(FieldPrompt[1], "Street");
}

TEST_F(LegacyCfg, APromptCutAtItsLengthKeepsNoBlankAtItsEnd)
{
    // The prompt is 61 characters; cutting it at 60 leaves a trailing blank, which is dropped,
    // leaving 59.
    read({"FIELD: ID", "ID: PROMPT 01234567890123456789012345678901234567890123456789012345678 x"});
    EXPECT_EQ(FieldPrompt[1], "01234567890123456789012345678901234567890123456789012345678");
}

TEST_F(LegacyCfg, AContinuationOnTheLastLineEndsTheFile)
{
    // A backslash on the last line finds no next line: the prompt ends as "find", without the
    // blank or the backslash.
    read({"FIELD: ID", "ID: PROMPT find \\"});
    EXPECT_EQ(FieldPrompt[1], "find");
}

TEST_F(LegacyCfg, TooManyDeclarationsAreCutAtTheLimitWithAMessage)
{
    QByteArray text;
    // MaxLegacy + 5 prism lines: the count stops at MaxLegacy, and two messages are given.
    for (int i = 0; i < MaxLegacy + 5; ++i)
        text += "PRISMDEF: p" + QByteArray::number(i) + " 1 0\r\n";
    CFGFile = dir.filePath("old.cfg");
    writeFile(CFGFile, text);
    ReadLegacyCfg();
    EXPECT_EQ(LegacyPrismCount, MaxLegacy);
    EXPECT_EQ(prompter.messages.size(), 2);
}
