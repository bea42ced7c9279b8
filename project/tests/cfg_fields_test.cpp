// Writing a CFG file with a list of fields that the editors built.
#include "cfg_fields.h"
#include "files.h"
#include "scripted_prompter.h"
#include "state.h"
#include "textfile.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Ostrel;

namespace {

class CfgFields : public testing::Test {
protected:
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    void SetUp() override
    {
        CFGFile = dir.filePath("site.cfg");
        writeFile(CFGFile, crlf({"; dig 2024", "[OSTREL]", "Database=site.mdb", "GridFields=UNIT,ID", "", "[BUTTON1]",
                                 "Title=Bone", "Shortcut=B", "CODE=bone", "NOTES=nb", "", "[UNIT]", "Type=UNIT",
                                 "Length=6", "[CODE]", "Type=MENU", "Menu=BONE,LITHIC", "Length=10", "Unique=yes",
                                 "[NOTES]", "Type=TEXT", "Length=40", "Increment=no"}));
        ReadCfgSettings();
        ReadCfgFields();
        ReadCfgButtons();
    }
};

} // namespace

TEST_F(CfgFields, TheFileGetsTheListsFieldsAndKeepsWhatTheLayoutDoesNotWrite)
{
    QVector<CfgField> fields = FieldModel();
    ASSERT_EQ(fields.size(), 3);
    fields.remove(2);   // NOTES
    fields.insert(1, {"LEVEL", "NUMERIC", "level", "", 10, true});
    const QByteArray before = readFile(CFGFile);
    WriteCfgFields(fields, {});
    // The program's state is what it was: the caller reads the file again.
    EXPECT_EQ(FieldCount, 3);
    EXPECT_EQ(FieldName[3], "NOTES");
    EXPECT_EQ(ButtonFieldCount[1], 2);
    EXPECT_NE(readFile(CFGFile), before);
    ReadCfgFields();
    ReadCfgButtons();
    ASSERT_EQ(FieldCount, 3);
    EXPECT_EQ(FieldName[2], "LEVEL");
    EXPECT_TRUE(FieldCarry[2]);
    EXPECT_EQ(FieldName[3], "CODE");
    EXPECT_TRUE(FieldUnique[3]);   // carried over from its section
    // The button keeps the preset of the field that remains, found by name.
    ASSERT_EQ(ButtonFieldCount[1], 1);
    EXPECT_EQ(FieldName[ButtonField[1][1].field], "CODE");
    EXPECT_EQ(ButtonField[1][1].value, "BONE");
    EXPECT_EQ(ButtonKey[1], "B");
    const QByteArray text = readFile(CFGFile);
    EXPECT_TRUE(text.startsWith("; dig 2024\r\n[OSTREL]\r\n"));
    EXPECT_TRUE(text.contains("GridFields=UNIT,ID\r\n"));
    EXPECT_FALSE(text.contains("[NOTES]"));
    EXPECT_FALSE(text.contains("Increment"));
}

TEST_F(CfgFields, AFileThatCannotBeWrittenLeavesTheStateAsItWas)
{
    QVector<CfgField> fields = FieldModel();
    fields.append({"LEVEL", "NUMERIC", "level", "", 10, false});
    CFGFile = dir.filePath("gone/site.cfg");   // its folder was removed
    EXPECT_THROW(WriteCfgFields(fields, {}), FileError);
    EXPECT_FALSE(QFileInfo::exists(CFGFile));
    EXPECT_EQ(FieldCount, 3);
    EXPECT_EQ(FieldModel().size(), 3);
    EXPECT_EQ(ButtonFieldCount[1], 2);
}
