// A unit's defaults copied into a first shot moved to it, and the edits that
// go through UpdatePointsTable: one column of the record or of its object,
// and the move of a first shot to another unit.
#include "files.h"
#include "frm_select_unit.h"
#include "ini_section.h"
#include "sample_shots.h"

#include <QComboBox>
#include <QLineEdit>
#include <functional>

using namespace Ostrel;

namespace {

class UnitDefaults : public SampleShots {
protected:
    void showRecord(int recNo)
    {
        PointsRS->seek({recNo});
        frm.ShowValues();
    }
    // The units table gets a default prism; PRISM becomes a unit field.
    void addDefaultPrism(const QVariant& height)
    {
        SiteDB->appendField("Ostrel_Units", Dao::Field{"PRISM", Dao::Type::Double});
        SiteDB->execute("UPDATE Ostrel_Units SET PRISM = ?", {height});
        UnitsRS = SiteDB->openTable("Ostrel_Units");
        UnitFields[++UnitFieldCount] = "PRISM";
    }
    // The first shot shown goes to the unit through the unit box.
    void moveTo(int recNo, const char* unit)
    {
        showRecord(recNo);
        frm.txtUnit->setEditText(unit);
        frm.txtUnit_Enter();
    }
};

// Record 5 (A1-4, Z 99.340, pole 1.5) moves to B2 and takes its defaults.
TEST_F(UnitDefaults, TheUnitsFieldsFillTheBoxesAndTheRecord)
{
    SiteDB->execute("UPDATE Ostrel_Units SET EXCAVATOR = 'PAT' WHERE Unit = 'B2'");
    UnitFields[++UnitFieldCount] = "NOSUCHFIELD";
    moveTo(5, "B2");
    EXPECT_EQ(boxText("EXCAVATOR"), "PAT");
    EXPECT_EQ(record(5)["EXCAVATOR"], "PAT");
    EXPECT_EQ(currentRecNo(), 5);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    // A unit without a row has no defaults: the record keeps its fields.
    moveTo(5, "NONE");
    EXPECT_EQ(record(5)["UNIT"], "NONE");
    EXPECT_EQ(record(5)["EXCAVATOR"], "PAT");
}

TEST_F(UnitDefaults, ADefaultPrismOfTheListChangesPrismAndZ)
{
    addDefaultPrism(2.0);
    moveTo(5, "B2");
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    // The record takes the default; the prism box keeps what the next shot uses.
    EXPECT_EQ(frm.txtPrism->currentText(), "Pole 1.50");
    EXPECT_EQ(frm.txtPoleHT->text(), "1.5");
    EXPECT_DOUBLE_EQ(record(5)["PRISM"].toDouble(), 2.0);
    EXPECT_NEAR(record(5)["Z"].toDouble(), 99.34 - 0.5, 1e-9);
    EXPECT_EQ(frm.txtXYZ[2]->currentText(), "98.840");
}

TEST_F(UnitDefaults, TheSameHeightChangesNothing)
{
    addDefaultPrism(1.5004);   // matched to the millimetre
    moveTo(5, "B2");
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_NEAR(record(5)["Z"].toDouble(), 99.34, 1e-9);
}

TEST_F(UnitDefaults, AMissingOrUnknownDefaultPrismIsAsked)
{
    for (const QVariant& height : {QVariant(), QVariant(3.25)}) {
        SetUp();
        addDefaultPrism(height);
        prompter.answers = {Answer::No};
        moveTo(5, "B2");
        EXPECT_EQ(prompter.messages,
                  QStringList({"Invalid default prism.  Use Pole 1.50?", "Please select default prism for B2"}));
        EXPECT_EQ(record(5)["UNIT"], "B2");
        EXPECT_EQ(unitValue("B2", "PRISM"), height);
        prompter.messages.clear();
        prompter.answers = {Answer::Yes};
        moveTo(4, "B2");   // A1-3, Z 99.356
        EXPECT_EQ(unitValue("B2", "PRISM"), 1.5);
        EXPECT_NEAR(record(4)["Z"].toDouble(), 99.356, 1e-9);
    }
}

TEST_F(UnitDefaults, AColumnOfTheWholeObjectIsChangedAndCounted)
{
    NoUpdateAlert = false;
    showRecord(3);   // A1-2, suffix 1
    frm.UpdatePointsTable("NOTES", "two shots", 1, 1);
    EXPECT_EQ(prompter.messages, QStringList{"2 shot(s) on A1-2 changed"});
    EXPECT_EQ(record(2)["NOTES"], "two shots");
    EXPECT_EQ(record(3)["NOTES"], "two shots");
    EXPECT_EQ(record(4)["NOTES"], "rim sherd");
    EXPECT_EQ(currentRecNo(), 3);
    prompter.messages.clear();
    frm.UpdatePointsTable("NOTES", "one shot", 1, 0);
    EXPECT_EQ(prompter.messages, QStringList{"1 shot(s) on A1-2 changed"});
    EXPECT_EQ(record(2)["NOTES"], "two shots");
    EXPECT_EQ(record(3)["NOTES"], "one shot");
    // No record carries the object: nothing, and nothing is said.
    prompter.messages.clear();
    LastID = "   99";
    frm.UpdatePointsTable("NOTES", "none", 1, 1);
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(record(3)["NOTES"], "one shot");
}

TEST_F(UnitDefaults, AUnitFieldOfTheUnitsNextObjectBecomesItsDefault)
{
    for (const char* last : {"    1", "    2"}) {
        SiteDB->execute("UPDATE Ostrel_Units SET ID = ?, EXCAVATOR = 'JOHN' WHERE Unit = 'B2'", {last});
        frm.UpdatePointsTable("EXCAVATOR", "KIM", 0, 1);
        // Record 7 is B2-2: one above the last ID 1, the last ID itself otherwise.
        EXPECT_EQ(unitValue("B2", "EXCAVATOR"), QString(last) == "    1" ? "KIM" : "JOHN") << last;
    }
}

TEST_F(UnitDefaults, AFirstShotMovedToAnotherUnitTakesItsNextID)
{
    const struct {
        const char* a1Last;
        const char* a1After;
    } cases[] = {{"    4", "    3"}, {"    9", "    9"}};
    for (const auto& c : cases) {
        SetUp();
        SiteDB->execute("UPDATE Ostrel_Units SET ID = ? WHERE Unit = 'A1'", {c.a1Last});
        SiteDB->execute("UPDATE Ostrel_Units SET ID = '   12' WHERE Unit = 'B2'");
        showRecord(5);   // A1-4
        frm.txtUnit->setEditText("B2");
        frm.txtUnit_Enter();
        EXPECT_EQ(record(5)["UNIT"], "B2");
        EXPECT_EQ(record(5)["ID"], "   13");
        EXPECT_EQ(record(5)["EXCAVATOR"], "JOHN");
        EXPECT_EQ(frm.txtID->currentText(), "   13");
        EXPECT_EQ(lastID("B2"), "   13");
        EXPECT_EQ(lastID("A1"), c.a1After);
    }
}

// A first shot that cannot move to the unit chosen stays where it was, and
// its unit keeps the shot's ID as its last one.
TEST_F(UnitDefaults, AFirstShotThatCannotMoveKeepsItsUnitsLastID)
{
    const struct {
        const char* unit;
        const char* message;
    } cases[] = {
        {"TOOLONG", "The record cannot go to unit TOOLONG: Error when writing UNIT: "},   // longer than the UNIT column
        {"B2", "The record cannot go to unit B2: The next ID of unit B2, 100000, is longer than the ID field (5 "
               "characters)."},
    };
    for (const auto& c : cases) {
        SetUp();
        SiteDB->execute("UPDATE Ostrel_Units SET ID = '99999' WHERE Unit = 'B2'");
        showRecord(5);   // A1-4, the last ID of A1
        frm.txtUnit->setEditText(c.unit);
        EXPECT_FALSE(frm.txtUnit_Enter());
        ASSERT_EQ(prompter.messages.size(), 1);
        EXPECT_TRUE(prompter.messages[0].startsWith(c.message)) << prompter.messages[0].toStdString();
        EXPECT_EQ(record(5)["UNIT"], "A1");
        EXPECT_EQ(record(5)["ID"], "    4");
        EXPECT_EQ(lastID("A1"), "    4");
        EXPECT_EQ(lastID("B2"), "99999");
    }
}

// A shot taken with another prism than the shown record's leaves its own
// height as the unit's default prism, for a continuation and for a button
// whose unit had no valid default.
TEST_F(UnitDefaults, TheUnitsDefaultPrismIsTheHeightOfItsLastShot)
{
    const struct {
        QVariant unitDefault;
        std::function<void(frmMain&)> shoot;
    } cases[] = {
        {1.5, [](frmMain& f) { f.cmdPlusShot_Click(); }},
        {QVariant(), [](frmMain& f) { f.Button_Click(1); }},
    };
    for (const auto& c : cases) {
        SetUp();
        addDefaultPrism(c.unitDefault);
        choosePrism("Pole 2.00");
        ASSERT_EQ(frm.txtPoleHT->text(), "2");
        prompter.messages.clear();
        prompter.answers = {Answer::Yes};   // an invalid default becomes the shot's prism
        c.shoot(frm);
        EXPECT_DOUBLE_EQ(record(8)["PRISM"].toDouble(), 2.0);
        EXPECT_DOUBLE_EQ(unitValue("B2", "PRISM").toDouble(), 2.0);
    }
}

// A new object whose unit has no valid default prism asks about it once,
// whether its unit is found by Auto-Find Unit or is the one on the screen.
TEST_F(UnitDefaults, TheDefaultPrismIsAskedOncePerShot)
{
    const struct {
        const char* how;
        std::function<void()> prepare;
        const char* unit;
    } cases[] = {
        {"unit on the screen", [] {}, "B2"},
        {"default unit", [this] {
             stationOffTheUnits();
             LimitChecking = true;
             frm.SelectedUnit = "A1";
         }, "A1"},
        {"picked from the units without limits", [this] {
             stationOffTheUnits();
             LimitChecking = true;
             frm.SelectedUnit.clear();
             dialogs.then<frmSelectUnit>([](frmSelectUnit& w) { w.Command1_Click(); });
         }, "SURF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        SetUp();
        addDefaultPrism(QVariant());
        c.prepare();
        prompter.answers = {Answer::No};
        frm.cmdShoot_Click();
        EXPECT_EQ(record(8)["UNIT"].toString(), c.unit);
        EXPECT_EQ(prompter.messages, QStringList({"Invalid default prism.  Use Pole 1.50?",
                                                  QString("Please select default prism for ") + c.unit}));
    }
}

// A CFG cut off halfway lacks the fields from EXCAVATOR on. Opening it, and
// pressing Return at each question, keeps every unit's EXCAVATOR default.
TEST_F(UnitDefaults, ACutOffCfgKeepsTheUnitsDefaults)
{
    const QByteArray whole = readFile(CFGFile);
    ASSERT_EQ(unitValue("A1", "EXCAVATOR"), "MARIE");
    writeFile(CFGFile, whole.left(whole.indexOf("[EXCAVATOR]")));
    prompter.answers = std::deque<Answer>(8, ScriptedPrompter::Return);
    OstrelWindows::OpenCfg();
    const QStringList asked = prompter.messages.filter("Units table does not match");
    ASSERT_EQ(asked.size(), 1) << prompter.messages.join('|').toStdString();
    EXPECT_TRUE(asked[0].contains("deletes this column with the values stored in it: EXCAVATOR.")) << asked[0].toStdString();
    EXPECT_EQ(prompter.defaultOf[asked[0]], Answer::No);
    EXPECT_EQ(unitValue("A1", "EXCAVATOR"), "MARIE");
    EXPECT_EQ(unitValue("SURF", "EXCAVATOR"), "ANNA");
    KeyTable keys = Keys({"Unitfields"});
    ReadIniSection(CFGFile, "[OSTREL]", keys);
    EXPECT_EQ(keys[0].value, "Unit,ID,SUFFIX,EXCAVATOR");
}

TEST_F(UnitDefaults, AContinuationShotKeepsItsUnit)
{
    showRecord(3);
    frm.txtUnit->setEditText("B2");
    frm.txtUnit_Enter();
    EXPECT_EQ(prompter.messages, QStringList{"You cannot change unit within a series"});
    EXPECT_EQ(record(3)["UNIT"], "A1");
}

} // namespace
