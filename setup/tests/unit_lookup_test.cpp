// A new object outside every unit: the recording screen's unit lookup opens
// the units editor on the shot's square metre; a unit defined there takes
// the shot and the next ones, a cancelled editor takes the shot back.
#include "add_units.h"
#include "sample_shots.h"
#include "site_editors.h"
#include "typing.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

using namespace Ostrel;

namespace {

const QString DefineNow = "Object in undefined unit.  Define now?";

// With the station moved off, simulated shots fall within 2009..2011 east
// and 3009.5..3010.5 north of the sample's grid: no unit holds them, and the
// sample's unit without limits is gone.
class DefineOnTheSpot : public SampleShots {
protected:
    void SetUp() override
    {
        SampleShots::SetUp();
        stationOffTheUnits();
        InstallUnitsEditor(frm);
        LimitChecking = true;
        SiteDB->execute("DELETE FROM Ostrel_Units WHERE Unit = 'SURF'");
    }
    // In the editor: a unit named name over the whole area of the shots.
    static void addUnitOverTheShots(AddUnits& editor, const char* name)
    {
        typeInto(editor.txtUnit->lineEdit(), QString::fromLatin1(name));
        const char* const corners[] = {"2000", "3000", "2020", "3020"};
        for (int i = 0; i < 4; ++i)
            editor.XY[i]->setText(QString::fromLatin1(corners[i]));
        editor.cmdAddUpdate_Click();
    }
};

TEST_F(DefineOnTheSpot, TheEditorOpensOnTheShotsSquareMetre)
{
    QStringList corners;
    bool rectangle = false, editing = false, addEnabled = true;
    QString name = "?";
    prompter.answers = {Answer::Yes};
    dialogs.then<AddUnits>([&](AddUnits& editor) {
        for (int i = 0; i < 4; ++i)
            corners << editor.XY[i]->text();
        rectangle = editor.optType[0]->isChecked();
        editing = editor.Editing;
        addEnabled = editor.cmdAddUpdate->isEnabled();
        name = editor.txtUnit->currentText();
        editor.Command7_Click();
    });
    frm.cmdShoot_Click();
    EXPECT_EQ(dialogs.shown, QStringList{"Add Units"});
    EXPECT_TRUE(dialogs.wrongDialogs.isEmpty());
    EXPECT_EQ(prompter.messages, QStringList{DefineNow});
    const double x = std::floor(Shot.X), y = std::floor(Shot.Y);
    EXPECT_EQ(corners, QStringList({QString::number(x), QString::number(y), QString::number(x + 1),
                                    QString::number(y + 1)}));
    EXPECT_TRUE(rectangle);
    EXPECT_TRUE(editing);
    EXPECT_FALSE(addEnabled);
    EXPECT_EQ(name, "");
}

TEST_F(DefineOnTheSpot, TheNewUnitTakesTheShotAndIsFoundByTheNext)
{
    prompter.answers = {Answer::Yes};
    dialogs.then<AddUnits>([](AddUnits& editor) {
        addUnitOverTheShots(editor, "t1");
        editor.Command6_Click();
    });
    frm.cmdShoot_Click();
    EXPECT_EQ(prompter.messages, QStringList{DefineNow});
    EXPECT_EQ(recordCount(), 8);
    EXPECT_EQ(record(8)["UNIT"], "T1");
    EXPECT_EQ(record(8)["ID"], "    1");
    EXPECT_EQ(frm.txtUnit->currentText(), "T1");

    prompter.messages.clear();
    frm.cmdShoot_Click();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(record(9)["UNIT"], "T1");
    EXPECT_EQ(record(9)["ID"], "    2");
    EXPECT_EQ(lastID("T1"), "    2");
}

TEST_F(DefineOnTheSpot, HowTheEditorIsLeftDecidesTheShot)
{
    const struct {
        const char* situation;
        std::deque<Answer> answers;
        std::function<void(AddUnits&)> inEditor;
        QStringList asked;
        const char* unit;   // of record 8; nullptr: the shot is taken back
    } cases[] = {
        {"Cancel", {Answer::Yes}, [](AddUnits& e) { e.Command7_Click(); }, {DefineNow}, nullptr},
        {"Esc", {Answer::Yes}, [](AddUnits& e) { e.reject(); }, {DefineNow}, nullptr},
        {"a unit added, then Cancel",
         {Answer::Yes},
         [](AddUnits& e) {
             addUnitOverTheShots(e, "T2");
             e.Command7_Click();
         },
         {DefineNow},
         "T2"},
        {"Close without a unit, then no unit",
         {Answer::Yes, Answer::No, Answer::No},
         [](AddUnits& e) { e.Command6_Click(); },
         {DefineNow, "Save Changes?", DefineNow},
         "B2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        SetUp();
        prompter.answers = c.answers;
        dialogs.then<AddUnits>(c.inEditor);
        frm.cmdShoot_Click();
        EXPECT_EQ(prompter.messages, c.asked);
        EXPECT_EQ(recordCount(), c.unit ? 8 : 7);
        if (c.unit) {
            EXPECT_EQ(record(8)["UNIT"], c.unit);
        }
        EXPECT_TRUE(dialogs.steps.empty());
    }
}

} // namespace
