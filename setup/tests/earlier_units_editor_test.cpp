// The units editor as the earlier edition (ostrelwin10) has it, on the
// sample project: no value rows, the lookup's first corner with the second
// following any change of it, no "-" in the coordinates, keys that mark
// nothing changed, the last ID shown but not stored, a Delete that keeps
// the shape, a Close that asks nothing and takes the unit fields' ticks.
#include "add_units.h"
#include "earlier_sample.h"
#include "editor_window.h"
#include "files.h"
#include "ini_section.h"
#include "sample_shots.h"
#include "typing.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

using namespace Ostrel;

namespace {

class EarlierUnitsEditor : public EarlierSampleShots {
protected:
    std::unique_ptr<AddUnits> editor;

    void SetUp() override
    {
        EarlierSampleShots::SetUp();
        editor = std::make_unique<AddUnits>(&frm);
    }
    QStringList corners() const
    {
        return {editor->XY[0]->text(), editor->XY[1]->text(), editor->XY[2]->text(), editor->XY[3]->text()};
    }
    QStringList checkedShapes() const { return CheckedCaptions(editor->optType); }
    void tick(const char* field, bool on)
    {
        const auto found = editor->lstUnitFields->findItems(QString::fromLatin1(field), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << field;
        found[0]->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    static QStringList unitColumns()
    {
        QStringList out;
        for (const Dao::Field& f : SiteDB->fields("Ostrel_Units"))
            out << f.name;
        return out.mid(10);
    }
    QString cfgUnitFields() const
    {
        KeyTable keys = Keys({"Unitfields"});
        ReadIniSection(CFGFile, "[OSTREL]", keys);
        return keys[0].value;
    }
};

TEST_F(EarlierUnitsEditor, TheLookupPresetsTheFirstCornerAndTheSecondFollowsEveryChangeOfIt)
{
    EXPECT_FALSE(editor->findChild<QScrollArea*>()->isVisibleTo(editor.get()));
    editor->Preset(100, 200, 101, 201);
    EXPECT_EQ(corners(), QStringList({"100", "200", "101", "201"}));
    EXPECT_EQ(checkedShapes(), QStringList());
    EXPECT_FALSE(editor->Editing);
    editor->txtSize->setText("2");
    EXPECT_EQ(corners(), QStringList({"100", "200", "102", "202"}));
    // A first corner set by the program (a recorded one) replaces the second.
    editor->XY[0]->setText("105.5");
    EXPECT_EQ(editor->XY[2]->text(), "107.5");
}

TEST_F(EarlierUnitsEditor, KeysKeepTheSignMarkNothingAndANameClearsTheShape)
{
    editor->optType[0]->setChecked(true);
    // The earlier edition dropped the minus: the corner moved without a word.
    typeInto(editor->XY[0], "-12.5x");
    EXPECT_EQ(editor->XY[0]->text(), "-12.5");
    EXPECT_FALSE(editor->Editing);
    typeInto(editor->txtUnit, "c");
    EXPECT_EQ(checkedShapes(), QStringList());
    EXPECT_TRUE(editor->TypeFrame[0]->isHidden());
    EXPECT_TRUE(editor->Editing);
}

TEST_F(EarlierUnitsEditor, AStoreStillNeedsAShapeAndWritesNoUnitValues)
{
    editor->txtUnit->setEditText("C3");
    editor->cmdAddUpdate_Click();
    EXPECT_EQ(prompter.messages, QStringList{"Select type of unit"});
    EXPECT_TRUE(SiteDB->scalar("SELECT count(*) FROM Ostrel_Units WHERE Unit = 'C3'").toInt() == 0);
    // Ticked fields change no column at an Add.
    tick("level", true);
    editor->optType[2]->setChecked(true);
    editor->cmdAddUpdate_Click();
    EXPECT_EQ(SiteDB->scalar("SELECT MinX FROM Ostrel_Units WHERE Unit = 'C3'").toDouble(), -99999);
    EXPECT_EQ(unitColumns(), QStringList({"EXCAVATOR"}));
}

TEST_F(EarlierUnitsEditor, DeleteEmptiesTheNameAndKeepsTheShape)
{
    editor->txtUnit->setCurrentIndex(editor->txtUnit->findText("A1"));
    editor->txtUnit_Click();
    ASSERT_EQ(checkedShapes(), QStringList({"Rectangle"}));
    prompter.answers = {Answer::Yes};
    editor->Command2_Click();
    EXPECT_EQ(SiteDB->scalar("SELECT count(*) FROM Ostrel_Units WHERE Unit = 'A1'").toInt(), 0);
    EXPECT_EQ(editor->txtUnit->currentText(), "");
    EXPECT_EQ(editor->txtLastID->text(), "0");
    EXPECT_EQ(editor->cmdAddUpdate->text(), "Update");
    EXPECT_EQ(checkedShapes(), QStringList({"Rectangle"}));
    EXPECT_FALSE(editor->TypeFrame[0]->isHidden());
}

TEST_F(EarlierUnitsEditor, TheLastIDIsShownButNotStored)
{
    editor->txtUnit->setCurrentIndex(editor->txtUnit->findText("A1"));
    editor->txtUnit_Click();
    editor->txtLastID->setText("12");
    leave(editor->txtLastID);
    EXPECT_EQ(lastID("A1"), "    4");
    SiteDB->execute("UPDATE Ostrel_Units SET ID = '1' WHERE Unit = 'A1'");
    editor->Command3_Click();
    EXPECT_EQ(editor->txtLastID->text(), "4");
    EXPECT_EQ(lastID("A1"), "1");
    // Update Last ID stores it.
    editor->Command4_Click();
    EXPECT_EQ(lastID("A1"), "4");
}

TEST_F(EarlierUnitsEditor, CloseAsksNothingAndTakesTheTicksCancelLeavesThem)
{
    QStringList offered;
    for (int k = 0; k < editor->lstUnitFields->count(); ++k)
        offered << editor->lstUnitFields->item(k)->text();
    EXPECT_TRUE(offered.contains("date") && offered.contains("time"));
    // Ticks change nothing until Close.
    tick("level", true);
    EXPECT_EQ(unitColumns(), QStringList({"EXCAVATOR"}));
    editor->txtUnit->setEditText("C9");
    editor->Editing = true;
    editor->Command7_Click();
    EXPECT_TRUE(CancelFlag);
    EXPECT_EQ(unitColumns(), QStringList({"EXCAVATOR"}));
    EXPECT_EQ(cfgUnitFields(), "Unit,ID,SUFFIX,EXCAVATOR");

    editor = std::make_unique<AddUnits>(&frm);
    tick("level", true);
    editor->txtUnit->setEditText("C9");
    editor->Editing = true;
    editor->Command6_Click();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_FALSE(CancelFlag);
    EXPECT_EQ(unitColumns(), QStringList({"EXCAVATOR", "LEVEL"}));
    EXPECT_EQ(cfgUnitFields(), "EXCAVATOR,LEVEL");
    EXPECT_EQ(SiteDB->scalar("SELECT count(*) FROM Ostrel_Units WHERE Unit = 'C9'").toInt(), 0);
}

} // namespace
