// The last ID of each unit on the screen: an ID taken back, and a unit's
// row as a new object or a moved first shot leaves it. The rules of the
// next ID and of a last ID that moves are the recording step's, tested there.
#include "sample_shots.h"

#include <QComboBox>
#include <QLineEdit>
#include <functional>

using namespace Ostrel;

namespace {

// Unit A1 with the last ID 7 (IDs are 5 wide); record 7 (B2-2) is shown.
class UnitIDs : public SampleShots {
protected:
    void SetUp() override
    {
        SampleShots::SetUp();
        setLastID("A1", "    7");
    }
    static void setLastID(const char* unit, const QVariant& id)
    {
        SiteDB->execute("UPDATE Ostrel_Units SET ID = ? WHERE Unit = ?", {id, unit});
    }
};

TEST_F(UnitIDs, DecrementIDStepsBackOnlyFromTheLastID)
{
    const struct {
        const char* last;
        const char* id;
        const char* after;
    } cases[] = {
        {"    7", "8", "    7"}, {"    7", "    7", "    6"}, {"    1", "1", "    0"}, {"    7", "ABCDE", "    7"},
    };
    for (const auto& c : cases) {
        setLastID("A1", c.last);
        frm.DecrementID("A1", c.id, 0);
        EXPECT_EQ(lastID("A1"), c.after) << c.last << " " << c.id;
    }
    frm.DecrementID("NONE", "7", 0);
    EXPECT_EQ(SiteDB->scalar("SELECT count(*) FROM Ostrel_Units").toInt(), 3);
}

// A unit that gets its row from a new object, or from a first shot moved to
// it in the unit box, is in the unit list at once.
TEST_F(UnitIDs, AUnitThatGetsItsRowJoinsTheUnitList)
{
    const struct {
        const char* how;
        std::function<void(frmMain&)> give;
    } cases[] = {
        {"New Object", [](frmMain& f) { f.cmdShoot_Click(); }},
        {"unit box", [](frmMain& f) {
             PointsRS->seek({5});   // A1-4, a first shot
             f.ShowValues();
             f.txtUnit->setEditText("C9");
             f.txtUnit_Enter();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        SetUp();
        frm.txtUnit->setEditText("C9");
        c.give(frm);
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
        EXPECT_EQ(lastID("C9"), "    1");
        EXPECT_TRUE(UnitNameList.contains("C9"));
        EXPECT_GE(frm.txtUnit->findText("C9"), 0);
    }
}

// The units table's names compare without regard to case, also where the
// table's Unit column itself does not (a table made by another program):
// a unit typed in other letters is the unit of that row, whose next ID it
// takes and whose last ID it moves.
TEST_F(UnitIDs, AUnitTypedInOtherLettersIsItsRow)
{
    SiteDB->execute("CREATE TABLE units_copy AS SELECT * FROM Ostrel_Units");
    SiteDB->execute("DROP TABLE Ostrel_Units");
    SiteDB->execute("ALTER TABLE units_copy RENAME TO Ostrel_Units");
    SiteDB->execute("CREATE UNIQUE INDEX \"Ostrel_Units.UnitName\" ON Ostrel_Units (Unit COLLATE NOCASE)");
    UnitsRS = SiteDB->openTable("Ostrel_Units");
    frm.txtUnit->setEditText("b2");
    frm.cmdShoot_Click();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_EQ(record(8)["ID"], "    3");
    EXPECT_EQ(lastID("B2"), "    3");
}

} // namespace
