// A shot is stored whole: its record, the unit found for it with the unit's
// defaults, a button's presets and the unit's last ID are one commit, and a
// failure anywhere in it stores nothing of it.
#include "frm_select_unit.h"
#include "sample_shots.h"
#include "stored_shot.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <sqlite3.h>

using namespace Ostrel;

namespace {

int countCommit(void* commits)
{
    ++*static_cast<int*>(commits);
    return 0;
}

// A statement that starts outside a transaction (a BEGIN among them) makes
// the engine take its lock and look at the file anew: a round of system
// calls each. The statements of a trigger run inside their statement.
int countLook(unsigned, void* looks, void* stmt, void* sql)
{
    const bool trigger = QByteArray(static_cast<const char*>(sql)).startsWith("--");
    if (!trigger && sqlite3_get_autocommit(sqlite3_db_handle(static_cast<sqlite3_stmt*>(stmt))))
        ++*static_cast<int*>(looks);
    return 0;
}

class WholeShot : public SampleShots {
protected:
    // The shots land outside every unit with limits: the unit is the one
    // picked in the unit choice (SelectedUnit).
    void SetUp() override
    {
        SampleShots::SetUp();
        stationOffTheUnits();
    }
    // The commits made while f runs.
    template <typename F> int commitsOf(F f)
    {
        int commits = 0;
        sqlite3_commit_hook(SiteDB->handle(), countCommit, &commits);
        f();
        sqlite3_commit_hook(SiteDB->handle(), nullptr, nullptr);
        return commits;
    }
    // The times the engine looks at the file anew while f runs.
    template <typename F> int fileLooksOf(F f)
    {
        int looks = 0;
        sqlite3_trace_v2(SiteDB->handle(), SQLITE_TRACE_STMT, countLook, &looks);
        f();
        sqlite3_trace_v2(SiteDB->handle(), 0, nullptr, nullptr);
        return looks;
    }
    // Button 3 presets CODE and LEVEL.
    static void presetCodeAndLevel()
    {
        ButtonField[3][1] = {FieldIndexOf("CODE"), "CHARCOAL"};
        ButtonField[3][2] = {FieldIndexOf("LEVEL"), "4"};
        ButtonFieldCount[3] = 2;
    }

    struct ShotCase {
        const char* how;
        std::function<void(frmMain&)> shoot;
    };

    // The kinds of shot, each stored without a question.
    static std::vector<ShotCase> shotCases()
    {
        return {
            {"New Object", [](frmMain& f) { f.cmdShoot_Click(); }},
            {"New Object moved to the unit found", [](frmMain& f) {
                 LimitChecking = true;
                 f.SelectedUnit = "A1";
                 f.cmdShoot_Click();
             }},
            {"+-Shot", [](frmMain& f) { f.cmdPlusShot_Click(); }},
            {"shot button with presets and the unit found", [](frmMain& f) {
                 presetCodeAndLevel();
                 LimitChecking = true;
                 f.SelectedUnit = "SURF";
                 f.Button_Click(3);
             }},
        };
    }
};

TEST_F(WholeShot, EveryShotIsOneCommit)
{
    for (const ShotCase& c : shotCases()) {
        SCOPED_TRACE(c.how);
        SetUp();
        EXPECT_EQ(commitsOf([&] { c.shoot(frm); }), 1);
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
        EXPECT_EQ(recordCount(), 8);
    }
}

// A shot reads the site database in a few goes (the check before it, the
// object, the shot with its unit, its commit and the record shown), not in
// one go for every value it reads: each go costs the engine a look at the
// file and its lock, and the many of them made a shot several times slower
// than storing its record.
TEST_F(WholeShot, AShotLooksAtTheFileInAFewGoes)
{
    for (const ShotCase& c : shotCases()) {
        SCOPED_TRACE(c.how);
        SetUp();
        EXPECT_LE(fileLooksOf([&] { c.shoot(frm); }), 5);
        EXPECT_EQ(recordCount(), 8);
    }
}

TEST_F(WholeShot, AButtonShotHasItsUnitDefaultsPresetsAndLastID)
{
    presetCodeAndLevel();
    LimitChecking = true;
    frm.SelectedUnit = "A1";
    frm.Button_Click(3);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    const QVariantMap r = record(8);
    EXPECT_EQ(r["UNIT"], "A1");
    EXPECT_EQ(r["ID"], "    5");
    EXPECT_EQ(r["EXCAVATOR"], "MARIE");
    EXPECT_EQ(r["CODE"], "CHARCOAL");
    EXPECT_EQ(r["LEVEL"], 4.0);
    EXPECT_EQ(lastID("A1"), "    5");
    EXPECT_EQ(lastID("B2"), "    2");
    EXPECT_EQ(frm.txtUnit->currentText(), "A1");
    EXPECT_EQ(frm.txtID->currentText(), "    5");
    EXPECT_EQ(boxText("CODE"), "CHARCOAL");
    EXPECT_EQ(frm.txtCurrentRecord->text(), "8");
}

// The last step of a shot, the units table, refuses: the record is not
// stored either, and the screen goes on with the record it showed, whose
// ID the ID box shows again.
TEST_F(WholeShot, AFailureAtTheLastStepStoresNothing)
{
    SiteDB->execute("CREATE TRIGGER refuse BEFORE UPDATE ON Ostrel_Units BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    presetCodeAndLevel();
    LimitChecking = true;
    frm.SelectedUnit = "A1";
    for (auto shoot : {std::function<void()>([&] { frm.cmdShoot_Click(); }),
                       std::function<void()>([&] { frm.Button_Click(3); })}) {
        prompter.messages.clear();
        shoot();
        EXPECT_EQ(prompter.messages,
                  QStringList{"The shot was not stored: Error when writing the units table: disk full"});
        EXPECT_EQ(recordCount(), 7);
        EXPECT_EQ(currentRecNo(), 7);
        EXPECT_EQ(frm.txtID->currentText(), "    2");
        EXPECT_EQ(LastUnit, "B2");
        EXPECT_EQ(LastID, "    2");
        EXPECT_EQ(lastID("B2"), "    2");
        EXPECT_EQ(lastID("A1"), "    4");
        EXPECT_TRUE(frm.cmdShoot->isEnabled());
    }
    // The next shot gets the number the failed one would have had.
    SiteDB->execute("DROP TRIGGER refuse");
    frm.cmdShoot_Click();
    EXPECT_EQ(record(8)["ID"], "    5");
    EXPECT_EQ(lastID("A1"), "    5");
}

// The unit box moves a shown first shot to another unit in one commit too:
// the record's unit, ID and defaults and both units' last IDs. When the
// units table refuses at the end, nothing of it is stored.
TEST_F(WholeShot, TheUnitBoxMovesAFirstShotInOneCommit)
{
    SiteDB->execute("UPDATE Ostrel_Units SET EXCAVATOR = 'PAT' WHERE Unit = 'B2'");
    SiteDB->execute("CREATE TRIGGER refuse BEFORE UPDATE ON Ostrel_Units BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    auto moveToB2 = [this] {
        PointsRS->seek({5});   // A1-4, the last ID of A1
        frm.ShowValues();
        frm.txtUnit->setEditText("B2");
        return commitsOf([this] { frm.txtUnit_Enter(); });
    };
    moveToB2();
    EXPECT_EQ(prompter.messages,
              QStringList{"The record cannot go to unit B2: Error when writing the units table: disk full"});
    EXPECT_EQ(record(5)["UNIT"], "A1");
    EXPECT_EQ(record(5)["ID"], "    4");
    EXPECT_EQ(record(5)["EXCAVATOR"], "MARIE");
    EXPECT_EQ(lastID("A1"), "    4");
    EXPECT_EQ(lastID("B2"), "    2");
    SiteDB->execute("DROP TRIGGER refuse");
    prompter.messages.clear();
    EXPECT_EQ(moveToB2(), 1);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_EQ(record(5)["UNIT"], "B2");
    EXPECT_EQ(record(5)["ID"], "    3");
    EXPECT_EQ(record(5)["EXCAVATOR"], "PAT");
    EXPECT_EQ(lastID("A1"), "    3");
    EXPECT_EQ(lastID("B2"), "    3");
    EXPECT_EQ(frm.txtID->currentText(), "    3");
}

// What is asked is asked before anything is stored: while the unit is
// being picked, the table has no new record.
TEST_F(WholeShot, TheUnitIsPickedBeforeTheShotIsStored)
{
    LimitChecking = true;
    int recordsWhilePicking = 0;
    dialogs.then<frmSelectUnit>([&](frmSelectUnit& w) {
        recordsWhilePicking = recordCount();
        w.Command1_Click();
    });
    frm.cmdShoot_Click();
    EXPECT_EQ(recordsWhilePicking, 7);
    EXPECT_EQ(record(8)["UNIT"], "SURF");
    EXPECT_EQ(record(8)["EXCAVATOR"], "ANNA");
    EXPECT_EQ(lastID("SURF"), "    2");
}

// StoreShot on its own: a unit that has no row gets one with the record.
TEST_F(WholeShot, StoreShotAddsTheRowOfANewUnit)
{
    ShotToStore shot;
    shot.record = {{"UNIT", "C7"}, {"ID", "    1"}, {"SUFFIX", 0}, {"X", 1.5}};
    shot.unitRows = {{"C7", true, {{"Unit", "C7"}, {"ID", "    1"}, {"SUFFIX", "0"}}}};
    EXPECT_EQ(StoreShot(shot), 8);
    EXPECT_EQ(currentRecNo(), 8);
    EXPECT_EQ(record(8)["UNIT"], "C7");
    EXPECT_EQ(lastID("C7"), "    1");
    // A unit row that cannot be written takes the record back with it.
    shot.unitRows = {{"NOSUCH", false, {{"ID", "    2"}}}};
    try {
        StoreShot(shot);
        ADD_FAILURE() << "stored";
    } catch (const Dao::Error& e) {
        EXPECT_TRUE(e.description().startsWith("Error when writing the units table: ")) << e.description().toStdString();
    }
    EXPECT_EQ(recordCount(), 8);
    EXPECT_EQ(currentRecNo(), 8);
}

} // namespace
