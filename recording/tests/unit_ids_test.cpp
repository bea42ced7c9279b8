// The last ID of each unit: the next ID proposed, an ID taken back, a new
// last ID recorded with the unit fields of the shown record.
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
        frm.txtSuffix->setText("3");
    }
    static void setLastID(const char* unit, const QVariant& id)
    {
        SiteDB->execute("UPDATE Ostrel_Units SET ID = ? WHERE Unit = ?", {id, unit});
    }
};

TEST_F(UnitIDs, IncrementIDProposesTheNextNumericID)
{
    const struct {
        const char* unit;
        QVariant last;
        const char* next;
    } cases[] = {
        {"A1", "    7", "    8"},
        {"A1", "ABCDE", "    1"},   // an alphabetic last ID
        {"A1", QVariant(), "    1"},
        {"NEW", QVariant(), "    1"},   // no row
    };
    for (const auto& c : cases) {
        setLastID("A1", c.last);
        frm.txtUnit->setEditText(c.unit);
        frm.IncrementID();
        EXPECT_EQ(frm.txtID->currentText(), c.next) << c.unit << " " << c.last.toString().toStdString();
    }
}

using Scope = frmMain::UnitRowUpdate;

struct UpdateCase {
    const char* id;
    Scope scope;
    std::deque<Answer> answers;
    const char* question;   // "" when none is asked
    const char* lastAfter;
};

void PrintTo(const UpdateCase& c, std::ostream* os)
{
    *os << "id" << QString(c.id).trimmed().toStdString() << "_scope" << int(c.scope) << "_answer"
        << (c.answers.empty() ? 0 : int(c.answers[0]));
}

class UpdateUnitTableCases : public UnitIDs, public testing::WithParamInterface<UpdateCase> {};

TEST_P(UpdateUnitTableCases, MovesTheLastIDForwardAndAsksElse)
{
    const UpdateCase c = GetParam();
    prompter.answers = c.answers;
    frm.UpdateUnitTable("A1", c.id, c.scope);
    EXPECT_EQ(prompter.messages, c.question[0] ? QStringList{c.question} : QStringList());
    EXPECT_EQ(lastID("A1"), c.lastAfter);
    // A new last ID takes the suffix box; the unit fields are those of the
    // shown record (B2-2: suffix 0, JOHN).
    const bool moved = QString(c.lastAfter) != "    7";
    EXPECT_EQ(unitValue("A1", "SUFFIX").toInt(), moved ? 3 : 0);
    EXPECT_EQ(unitValue("A1", "EXCAVATOR"), c.scope == Scope::LastID ? "MARIE" : "JOHN");
}

INSTANTIATE_TEST_SUITE_P(
    LastID7, UpdateUnitTableCases,
    testing::Values(UpdateCase{"    8", Scope::LastID, {}, "", "    8"},
                    UpdateCase{"   12", Scope::LastID, {Answer::No}, "Reset Last ID in Unit A1 to 12?", "    7"},
                    UpdateCase{"   12", Scope::LastID, {Answer::Yes}, "Reset Last ID in Unit A1 to 12?", "   12"},
                    UpdateCase{"    6", Scope::LastID, {}, "", "    7"},
                    UpdateCase{"    7", Scope::LastID, {}, "", "    7"},
                    UpdateCase{"    3", Scope::LastID, {Answer::No}, "Reset Last ID in Unit A1 to 3?", "    7"},
                    UpdateCase{"ABCDE", Scope::LastID, {}, "", "    7"},
                    UpdateCase{"   12", Scope::UnitFields, {}, "", "    7"}));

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

// A unit field left empty keeps no value in the unit's row: a blank there
// would fill the unit's next object with a blank that looks empty.
TEST_F(UnitIDs, UnitFieldsKeepNoValueForAnEmptyTextOrNull)
{
    for (const QVariant& value : {QVariant(""), QVariant()}) {
        SiteDB->execute("UPDATE Ostrel_Units SET EXCAVATOR = 'JOHN' WHERE Unit = 'B2'");
        SiteDB->execute("UPDATE points SET EXCAVATOR = ? WHERE RecNo = 7", {value});
        frm.UpdateUnitTable("B2", "    2", Scope::UnitFields);
        EXPECT_TRUE(unitValue("B2", "EXCAVATOR").isNull()) << unitValue("B2", "EXCAVATOR").toString().toStdString();
    }
}

TEST_F(UnitIDs, AUnitWithoutARowGetsOneFromTheBoxes)
{
    frm.txtUnit->setEditText("C9");
    frm.txtID->setEditText("    5");
    frm.UpdateUnitTable("C9", "    5", Scope::UnitFields);
    EXPECT_EQ(lastID("C9"), "    5");
    EXPECT_EQ(unitValue("C9", "SUFFIX"), 3);
    EXPECT_TRUE(unitValue("C9", "EXCAVATOR").isNull());
    EXPECT_TRUE(prompter.messages.isEmpty());
    // A unit without a name gets no row.
    frm.UpdateUnitTable("  ", "    5", Scope::LastID);
    EXPECT_EQ(SiteDB->scalar("SELECT count(*) FROM Ostrel_Units").toInt(), 4);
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
    frm.IncrementID();
    EXPECT_EQ(frm.txtID->currentText(), "    3");
    frm.txtUnit->setEditText("b2");
    frm.cmdShoot_Click();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_EQ(record(8)["ID"], "    3");
    EXPECT_EQ(lastID("B2"), "    3");
}

} // namespace
