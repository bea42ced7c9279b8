// The unit of a new object found from its position, with Auto-Find Unit on:
// rectangles, circles, the default unit, the units without limits, and a new
// unit. The shots land where a test puts them.
#include "frm_select_unit.h"
#include "topcon_shots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using namespace Ostrel;

namespace {

// The shown record is B2-2 (record 7); each New Object is record 8 and on.
class AutoFindUnit : public TopconShots {
protected:
    void SetUp() override
    {
        TopconShots::SetUp();
        LimitChecking = true;
        // A second rectangle over A1's lower corner, a circle beside B2's, a
        // rectangle without a name over a circle.
        SiteDB->execute("INSERT INTO Ostrel_Units (Unit, ID, SUFFIX, MinX, MaxX, MinY, MaxY) VALUES "
                        "('R2', '    1', 0, 1000, 1010, 2000, 2010)");
        SiteDB->execute("INSERT INTO Ostrel_Units (Unit, ID, SUFFIX, CenterX, CenterY, Radius) VALUES "
                        "('C3', '    1', 0, 1012, 2012, 1), ('C4', '    1', 0, 1100, 2100, 5)");
        SiteDB->execute("INSERT INTO Ostrel_Units (ID, SUFFIX, MinX, MaxX, MinY, MaxY) VALUES "
                        "('    1', 0, 1090, 1110, 2090, 2110)");
    }
    QString foundUnit() const { return record(8)["UNIT"].toString(); }
};

struct PointCase {
    double x, y;
    const char* unit;   // "" when the point lies in no unit with limits
};

void PrintTo(const PointCase& c, std::ostream* os)
{
    *os << c.x << "_" << c.y;
}

class UnitOfAPoint : public AutoFindUnit, public testing::WithParamInterface<PointCase> {};

TEST_P(UnitOfAPoint, IsTheFirstUnitThatHoldsIt)
{
    const PointCase c = GetParam();
    frm.SelectedUnit = "DEF";
    SiteDB->execute("INSERT INTO Ostrel_Units (Unit, ID, SUFFIX) VALUES ('DEF', '    1', 0)");
    shootAt(c.x, c.y);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_DOUBLE_EQ(record(8)["X"].toDouble(), c.x);
    EXPECT_DOUBLE_EQ(record(8)["Y"].toDouble(), c.y);
    EXPECT_EQ(foundUnit(), QString(*c.unit ? c.unit : "DEF"));
    EXPECT_FALSE(CancelFlag);
}

INSTANTIATE_TEST_SUITE_P(
    Points, UnitOfAPoint,
    testing::Values(PointCase{1000, 2002, "A1"},          // on the lower X edge
                    PointCase{1002, 2000, "A1"},          // on the lower Y edge
                    PointCase{1001, 2001, "A1"},          // in A1 and R2: the first wins
                    PointCase{1005, 2002, "R2"},          // on A1's upper X edge, inside R2
                    PointCase{1010, 2011, "B2"},          // in the circle
                    PointCase{1011.6, 2011.6, "C3"},      // in B2's square, not its circle; in C3
                    PointCase{1011.8, 2008.5, ""},        // in B2's square only
                    PointCase{1100, 2100, ""},            // a rectangle without a name over C4
                    PointCase{2000, 3000, ""}));

// The unit box is red when the unit found differs from the shown record's,
// and bold as well for a circle unit.
TEST_F(AutoFindUnit, TheUnitBoxShowsWhetherTheUnitChanged)
{
    const struct {
        double x, y;
        const char* unit;
        bool red, bold;
    } cases[] = {
        {1010, 2011, "B2", false, false},   // the unit the record had
        {1002, 2002, "A1", true, false},
        {1012, 2012, "C3", true, true},      // a circle unit
    };
    for (const auto& c : cases) {
        shootAt(c.x, c.y);
        EXPECT_EQ(frm.txtUnit->currentText(), c.unit);
        EXPECT_EQ(frm.txtUnit->palette().color(QPalette::Text) == QColor(255, 0, 0), c.red) << c.unit;
        EXPECT_EQ(frm.txtUnit->font().bold(), c.bold) << c.unit;
    }
}

TEST_F(AutoFindUnit, MovingToAnotherUnitGivesTheRecordThatUnitsNextID)
{
    shootAt(1002, 2002);
    EXPECT_EQ(record(8)["UNIT"], "A1");
    EXPECT_EQ(record(8)["ID"], "    5");
    EXPECT_EQ(record(8)["EXCAVATOR"], "MARIE");
    EXPECT_EQ(lastID("A1"), "    5");
    // A new object's ID was never its first unit's last ID: nothing to give back.
    EXPECT_EQ(lastID("B2"), "    2");
}

TEST_F(AutoFindUnit, AUnitWithoutLimitsIsPickedAndMayBecomeTheDefault)
{
    SiteDB->execute("INSERT INTO Ostrel_Units (Unit, ID, SUFFIX, MinX, MaxX, MinY, MaxY) VALUES "
                    "('SPOIL', '    1', 0, -99999, -99999, -99999, -99999)");
    QStringList listed;
    dialogs.then<frmSelectUnit>([&](frmSelectUnit& w) {
        for (int i = 0; i < w.txtUnit->count(); ++i)
            listed << w.txtUnit->itemText(i);
        EXPECT_EQ(w.txtUnit->currentText(), "SURF");
        w.txtUnit->setCurrentIndex(1);
        w.chkdefault->setChecked(true);
        w.Command1_Click();
    });
    shootAt(2000, 3000);
    EXPECT_EQ(listed, QStringList({"SURF", "SPOIL"}));
    EXPECT_EQ(foundUnit(), "SPOIL");
    EXPECT_EQ(frm.SelectedUnit, "SPOIL");
    // Left without a unit, the default is forgotten and no shot is stored.
    frm.SelectedUnit.clear();
    dialogs.then<frmSelectUnit>([](frmSelectUnit& w) { w.Command3_Click(); });
    shootAt(2000, 3000);
    EXPECT_TRUE(CancelFlag);
    EXPECT_TRUE(frm.SelectedUnit.isEmpty());
    EXPECT_EQ(recordCount(), 8);
}

TEST_F(AutoFindUnit, WithoutAnyUnitTheUserIsAskedAndMayDefineOne)
{
    SiteDB->execute("DELETE FROM Ostrel_Units WHERE Unit = 'SURF'");
    QList<QList<double>> editorCalls;
    frm.ShowUnitsEditor = [&](double x1, double y1, double x2, double y2) {
        editorCalls.append({x1, y1, x2, y2});
        SiteDB->execute("INSERT INTO Ostrel_Units (Unit, ID, SUFFIX, MinX, MaxX, MinY, MaxY) VALUES "
                        "('NEW', '    4', 0, 12, 13, -4, -3)");
        return true;
    };
    prompter.answers = {Answer::Yes};
    shootAt(12.7, -3.2);
    EXPECT_EQ(prompter.messages, QStringList{"Object in undefined unit.  Define now?"});
    EXPECT_EQ(editorCalls, QList<QList<double>>({{12, -4, 13, -3}}));
    EXPECT_EQ(foundUnit(), "NEW");
    EXPECT_EQ(record(8)["ID"], "    5");
    EXPECT_FALSE(CancelFlag);
}

// No keeps the unit of the screen; Cancel, and Yes without a units editor,
// store no shot.
TEST_F(AutoFindUnit, TheAnswersToTheQuestion)
{
    SiteDB->execute("DELETE FROM Ostrel_Units WHERE Unit = 'SURF'");
    const struct {
        Answer answer;
        bool cancelled;
    } cases[] = {{Answer::No, false}, {Answer::Cancel, true},
                 {Answer::Yes, true}};   // no units editor is installed here: as if it was cancelled
    for (const auto& c : cases) {
        const int before = recordCount();
        prompter.messages.clear();
        prompter.answers = {c.answer};
        shootAt(2000, 3000);
        EXPECT_EQ(CancelFlag, c.cancelled);
        EXPECT_EQ(record(before + 1)["UNIT"], c.cancelled ? QVariant() : QVariant("B2"));
    }
}

TEST_F(AutoFindUnit, DefineNewInThePickListOpensTheUnitsEditor)
{
    bool editorOpened = false;
    frm.ShowUnitsEditor = [&](double, double, double, double) {
        editorOpened = true;
        return false;
    };
    dialogs.then<frmSelectUnit>([](frmSelectUnit& w) { w.Command2_Click(); });
    shootAt(2000, 3000);
    EXPECT_TRUE(editorOpened);
    EXPECT_TRUE(CancelFlag);
    EXPECT_EQ(recordCount(), 7);
}

} // namespace
