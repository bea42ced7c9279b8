// The shot buttons' sections of a CFG file, rewritten by the buttons editor.
#include "button_sections.h"
#include "cfg_file.h"
#include "files.h"
#include "scripted_prompter.h"
#include "state.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Ostrel;

namespace {

// Each test gets an empty temporary folder with CFGFile pointing into it. readAll reads the
// settings, the fields, then the buttons, since a button's presets are matched against the fields
// already read.
class ButtonSections : public testing::Test {
protected:
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    void SetUp() override { CFGFile = dir.filePath("site.cfg"); }
    void readAll()
    {
        ReadCfgSettings();
        ReadCfgFields();
        ReadCfgButtons();
    }
};

} // namespace

TEST_F(ButtonSections, TheSectionsOfTheButtonsWithPairsReplaceTheOldOnesAtTheEnd)
{
    // A line in a single-byte encoding that is not valid UTF-8, used to check that lines outside
    // the button sections are kept byte for byte.
    const QByteArray cp1252 = "Prompt=Gr\xf6\xdf" "e";
    writeFile(CFGFile, crlf({"[OSTREL]", "SQID=NO", "", "[BUTTON2]", "Title=Old", "CODE=x", "", "[CODE]",
                             cp1252.constData(), "Type=MENU", "Menu=BONE,LITHIC", "", "[button5]", "Title=Gone",
                             "", "[ID]", "Type=TEXT", "", ""}));
    ButtonDrafts buttons;
    buttons[1] = {"Bone", "B", {{"code", "BONE"}, {"id", "Alpha"}, {"notes", ""}}};
    buttons[3] = {"", "", {{"code", "Lithic"}}};
    buttons[4] = {"Nothing yet", "N", {}};   // no pairs: no section
    // Old button sections, in any case and each with the blank line after it, are dropped, and the
    // field sections stay. Buttons with pairs are appended after a line holding one space, with
    // their values lower-cased; pairs with an empty value, an empty title and an empty shortcut
    // are left out.
    WriteButtonSections(buttons);
    const QByteArray expected = crlf({"[OSTREL]", "SQID=NO", "", "[CODE]", cp1252.constData(), "Type=MENU",
                                      "Menu=BONE,LITHIC", "", "[ID]", "Type=TEXT", " ", "[BUTTON1]", "Title=Bone",
                                      "Shortcut=B", "code=bone", "id=alpha", " ", "[BUTTON3]", "code=lithic"});
    EXPECT_EQ(readFile(CFGFile), expected);
    // Written again, the file stays the same length.
    WriteButtonSections(buttons);
    EXPECT_EQ(readFile(CFGFile), expected);
    // Read back, presets come in upper case (bone becomes BONE). Button 3 has a preset but no
    // title, and button 2's old section is gone, so it has no presets.
    readAll();
    EXPECT_EQ(ButtonFieldCount[1], 2);
    EXPECT_EQ(ButtonField[1][1].value, "BONE");
    EXPECT_EQ(ButtonField[1][2].value, "ALPHA");
    EXPECT_EQ(ButtonTitle[1], "Bone");
    EXPECT_EQ(ButtonKey[1], "B");
    EXPECT_EQ(ButtonFieldCount[3], 1);
    EXPECT_EQ(ButtonTitle[3], "");
    EXPECT_EQ(ButtonFieldCount[2], 0);
}

TEST_F(ButtonSections, TheModelListsTheButtonsWithPresetsInLowerCase)
{
    writeFile(CFGFile, crlf({"[OSTREL]", "[BUTTON2]", "Title=Bags", "Shortcut=R", "NOTES=Bag 1", "CODE=lithic",
                             "[BUTTON4]", "Title=Empty", "[CODE]", "Type=MENU", "[NOTES]", "Type=TEXT"}));
    readAll();
    // Pairs follow the order of the fields, not of the keys, so CODE comes before NOTES. Values
    // are lower-cased, and button 4, with a title but no presets, shows neither.
    const ButtonDrafts model = ButtonModel();
    EXPECT_EQ(model[2].title, "Bags");
    EXPECT_EQ(model[2].key, "R");
    ASSERT_EQ(model[2].pairs.size(), 2);
    // In the order of the fields.
    EXPECT_EQ(model[2].pairs[0].field, "code");
    EXPECT_EQ(model[2].pairs[0].value, "lithic");
    EXPECT_EQ(model[2].pairs[1].value, "bag 1");
    EXPECT_EQ(model[4].title, "");
    EXPECT_TRUE(model[4].pairs.isEmpty());
}

TEST_F(ButtonSections, AMissingFileIsWrittenWholeAndAnOlderFormatFileIsLeftAlone)
{
    FieldCount = 1;
    FieldName[1] = "CODE";
    FieldType[1] = "TEXT";
    ButtonDrafts buttons;
    buttons[6] = {"Six", "", {{"code", "x"}}};
    // With no file, the whole file is written from the program's state: the settings first, then
    // the buttons after the single-space line. A file in the older format, which has no [OSTREL]
    // section, is left unchanged.
    WriteButtonSections(buttons);
    const QByteArray text = readFile(CFGFile);
    EXPECT_TRUE(text.startsWith("[OSTREL]\r\n"));
    EXPECT_TRUE(text.contains("[CODE]\r\n"));
    EXPECT_TRUE(text.endsWith(" \r\n[BUTTON6]\r\nTitle=Six\r\ncode=x\r\n"));

    const QByteArray legacy = "FIELD: code\nPOINTSFILE: dig\n";
    writeFile(CFGFile, legacy);
    WriteButtonSections(buttons);
    EXPECT_EQ(readFile(CFGFile), legacy);
}
