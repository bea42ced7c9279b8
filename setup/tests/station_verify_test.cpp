// The verification window headless, with scripted site shots.
#include "frm_station_verify.h"

#include "db/database.h"
#include "setup_look.h"
#include "station_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace Ostrel;

namespace {

// Each test gets a fresh window with the station set at BASE (0, 0, 11.5) and the scripted
// instrument driving its shots.
class StationVerify : public StationSite {
protected:
    void SetUp() override
    {
        StationSite::SetUp();
        // These globals are set before any Form_Load, which copies them into the station boxes.
        CurrentStation = "BASE";
        StationX = 0;
        StationY = 0;
        StationZ = 11.5;
        StationInitialized = true;
        // Hooks the scripted shots into the window; a test that replaces window.measure calls this
        // again to get them back.
        instrument.drive(window);
    }
    // A site shot as the instrument link leaves it in Shot.
    static RelativeShot At(double x, double y, double z) { return {x, y, z}; }
    // Reads every column of one grid row as text, so a whole row compares as a single list.
    QStringList gridRow(int row) const
    {
        QStringList out;
        for (int c = 0; c < window.Grid->columnCount(); ++c)
            out << GridText(window.Grid, row, c);
        return out;
    }

    frmStationVerify window;
    ScriptedInstrument instrument;
};

} // namespace

// The Record button and the comparison frame stay hidden until a datum with a height is chosen and
// a shot is taken.
TEST_F(StationVerify, Window)
{
    EXPECT_EQ(window.windowTitle(), "Station Verify");
    EXPECT_EQ(window.Frame1->title(), "Reference Datum");
    EXPECT_EQ(window.frmCoordinates->title(), "Station Check");
    EXPECT_EQ(window.lblInstructions3->text(), "Select  Reference datum, aim, and then click on Record Datum button. ");
    EXPECT_EQ(window.Command1->text(), "OK");
    EXPECT_EQ(window.Command2->text(), "Cancel");
    EXPECT_FALSE(window.cmdRecord->isVisibleTo(&window));
    EXPECT_FALSE(window.frmCoordinates->isVisibleTo(&window));
}

TEST_F(StationVerify, OpensWithTwoDatumsOrMore)
{
    // Only with two datums does showModal run the dialog callback; with one or none it warns and
    // does not open.
    for (int datums : {2, 1, 0}) {
        removeDatums(datums);
        // Cleared on each pass so that only this pass's warning is checked.
        prompter.messages.clear();
        bool opened = false;
        frmStationVerify::showModal(nullptr, [&](QDialog&) {
            opened = true;
            return 0;
        });
        EXPECT_EQ(opened, datums == 2) << datums;
        EXPECT_EQ(prompter.messages.isEmpty(), datums == 2) << datums;
        if (datums < 2) {
            EXPECT_EQ(prompter.messages, QStringList{"Verification requires that at least two datums be defined."});
        }
    }
}

TEST_F(StationVerify, ShowsTheStation)
{
    // The station boxes show a leading space for non-negative numbers and drop a zero before the
    // decimal point, so 0.25 shows as " .25" and -12.5 as "-12.5".
    const struct {
        double x, y, z;
        QStringList texts;
    } cases[] = {
        {0, 0, 11.5, {" 0", " 0", " 11.5"}},
        {-12.5, 1000, 101.55, {"-12.5", " 1000", " 101.55"}},
        {500060.125, 4200090.75, 0.25, {" 500060.125", " 4200090.75", " .25"}},
    };
    for (const auto& c : cases) {
        StationX = c.x;
        StationY = c.y;
        StationZ = c.z;
        frmStationVerify w;
        ASSERT_TRUE(w.Form_Load());
        EXPECT_EQ(w.txtStationName->text(), "BASE");
        EXPECT_EQ((QStringList{w.txtX[0]->text(), w.txtY[0]->text(), w.txtZ[0]->text()}), c.texts);
    }
}

// The angle runs from grid north as packed degrees-minutes-seconds: WEST at (0, 100) gives 0.0000,
// and PEG at (100, 200) gives atan(100/200) = 26.565°, or 26°33'54", shown as 26.3354.
TEST_F(StationVerify, TheDatumAndTheAngleToIt)
{
    ASSERT_TRUE(window.Form_Load());
    window.Station_DropDown();
    EXPECT_EQ(window.Station1->count(), 5);
    EXPECT_EQ(window.Station1->itemText(0), "BASE");
    addDatum("NNE", 21.023, 97.765, 9);
    DatumsRS->requery();
    const struct {
        const char* datum;
        QStringList boxes;
        const char* angle;
    } cases[] = {
        {"NE", {"10.000", "10.000", "12.000"}, "45.0000"},
        {"nne", {"21.023", "97.765", "9.000"}, "12.0809"},
        {"WEST", {"0.000", "100.000", "5.000"}, "0.0000"},
        {"PEG", {"100.000", "200.000", "50.000"}, "26.3354"},
    };
    for (const auto& c : cases) {
        // Choosing "nne" finds the datum stored as NNE, so lookup ignores case.
        window.chooseDatum(c.datum);
        EXPECT_EQ(window.Station1->count(), 6);
        EXPECT_EQ((QStringList{window.txtX[1]->text(), window.txtY[1]->text(), window.txtZ[1]->text()}), c.boxes);
        EXPECT_EQ(window.txtReferenceAngle->text(), c.angle) << c.datum;
        EXPECT_TRUE(window.cmdRecord->isVisibleTo(&window));
        EXPECT_EQ(window.cmdRecord->text(), "Record Datum");
    }
    // A datum without a height gives nothing to compare with.
    SiteDB->execute("INSERT INTO Ostrel_Datums (Name, X, Y) VALUES ('NOZ', 5, 5)");
    DatumsRS->requery();
    window.chooseDatum("NOZ");
    EXPECT_EQ((QStringList{window.txtX[1]->text(), window.txtY[1]->text(), window.txtZ[1]->text()}),
              (QStringList{"5.000", "5.000", ""}));
    EXPECT_EQ(window.txtReferenceAngle->text(), "");
    EXPECT_FALSE(window.cmdRecord->isVisibleTo(&window));

    removeDatums(0);
    window.Station_DropDown();
    EXPECT_EQ(prompter.messages, QStringList{"No datums yet defined for this site"});
    EXPECT_EQ(window.Station1->count(), 7);
}

// Each good shot rewrites the comparison; a cancelled one leaves it.
TEST_F(StationVerify, ComparesTheShotWithTheDatum)
{
    ASSERT_TRUE(window.Form_Load());
    window.chooseDatum("NE");
    // One good shot and then a cancelled one (nullopt), which the second click consumes.
    instrument.shots = {At(10.0123, 9.9876, 12.4), std::nullopt};
    window.cmdRecord_Click();
    ASSERT_TRUE(window.frmCoordinates->isVisibleTo(&window));
    EXPECT_EQ(gridRow(0), (QStringList{"", "Expected", "Recorded", "Difference"}));
    // Differences are absolute and use three decimals: 10.0123 - 10.000 gives 0.012, and 9.9876
    // against 10.000 also gives 0.012.
    EXPECT_EQ(gridRow(1), (QStringList{"X", "10.000", " 10.0123", "0.012"}));
    EXPECT_EQ(gridRow(2), (QStringList{"Y", "10.000", " 9.9876", "0.012"}));
    EXPECT_EQ(gridRow(3), (QStringList{"Z", "12.000", " 12.4", "0.400"}));

    // The cancelled shot is still counted as taken, but the grid keeps the last good values and
    // Record is enabled again.
    window.cmdRecord_Click();
    EXPECT_EQ(instrument.taken, 2);
    EXPECT_EQ(gridRow(1), (QStringList{"X", "10.000", " 10.0123", "0.012"}));
    EXPECT_TRUE(window.cmdRecord->isEnabled());

    window.chooseDatum("WEST");
    instrument.shots = {At(-0.5, 100.25, 4.9)};
    window.cmdRecord_Click();
    // A recorded -0.5 shows as "-.5", and its difference from 0.000 as 0.500.
    EXPECT_EQ(gridRow(1), (QStringList{"X", "0.000", "-.5", "0.500"}));
    EXPECT_EQ(gridRow(3), (QStringList{"Z", "5.000", " 4.9", "0.100"}));

    // Seven significant digits at most, as a measurement has them.
    instrument.shots = {At(1000.0021, -12.3456789, 0.0123456789)};
    window.cmdRecord_Click();
    EXPECT_EQ(gridRow(1).value(2), " 1000.002");
    EXPECT_EQ(gridRow(2).value(2), "-12.34568");
    EXPECT_EQ(gridRow(3).value(2), " .01234568");
}

// OK, Cancel and Esc stop a running measurement and the window stays; the
// datum cannot be changed under it.
TEST_F(StationVerify, WhileAShotRuns)
{
    ASSERT_TRUE(window.Form_Load());
    window.chooseDatum("NE");
    bool checked = false;
    // Runs in the middle of cmdRecord_Click, while Record and the datum frame are disabled; the
    // flags mimic a measurement that is still running.
    window.measure = [&] {
        EXPECT_FALSE(window.cmdRecord->isEnabled());
        EXPECT_FALSE(window.Frame1->isEnabled());
        ShotInProgress = true;
        StatusPanelVisible[7] = true;
        // While a shot runs, OK, Cancel and Esc each only raise CancelFlag.
        window.Command1_Click();
        EXPECT_TRUE(CancelFlag);
        CancelFlag = false;
        window.Command2_Click();
        EXPECT_TRUE(CancelFlag);
        CancelFlag = false;
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&window, &esc);
        EXPECT_TRUE(CancelFlag);
        // With the panel hidden but ShotInProgress still set, OK again leaves the window open, as
        // the result of 0 below shows.
        StatusPanelVisible[7] = false;
        window.Command1_Click();
        ShotInProgress = false;
        checked = true;
    };
    window.cmdRecord_Click();
    ASSERT_TRUE(checked);
    EXPECT_EQ(window.result(), 0);
    // No shot was recorded, so the comparison stays hidden; the datum frame is enabled again once
    // measure returns.
    EXPECT_FALSE(window.frmCoordinates->isVisibleTo(&window));
    EXPECT_TRUE(window.Frame1->isEnabled());
    window.Command2_Click();
    EXPECT_EQ(window.result(), QDialog::Rejected);
}

// A failure while the datum is shot (here the database's) leaves the window
// taking input: Record shoots again, the datum can be changed, OK closes.
TEST_F(StationVerify, AnErrorDuringTheShotLeavesTheWindowTakingInput)
{
    ASSERT_TRUE(window.Form_Load());
    window.chooseDatum("NE");
    window.show();
    // The error passes out of the click, yet Record and the datum frame are enabled again
    // afterwards.
    window.measure = [] { throw Dao::Error("disk I/O error"); };
    EXPECT_THROW(window.cmdRecord_Click(), Dao::Error);
    EXPECT_TRUE(window.cmdRecord->isEnabled());
    EXPECT_TRUE(window.Frame1->isEnabled());

    instrument.drive(window);
    instrument.shots = {At(10.0123, 9.9876, 12.4)};
    // Goes through the button's signal rather than calling the slot directly.
    window.cmdRecord->click();
    EXPECT_EQ(instrument.taken, 1);
    ASSERT_TRUE(window.frmCoordinates->isVisibleTo(&window));
    EXPECT_EQ(gridRow(1), (QStringList{"X", "10.000", " 10.0123", "0.012"}));
    window.chooseDatum("WEST");
    EXPECT_EQ(window.txtX[1]->text(), "0.000");
    window.Command1->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

// Snapshots of the config file and of every datum row are taken before and after a full
// verify-and-OK round, so that any write would show as a difference.
TEST_F(StationVerify, ChangesNothing)
{
    const QByteArray cfg = readFile(CFGFile);
    const QVariant datums = SiteDB->scalar("SELECT group_concat(Name || X || Y || Z) FROM Ostrel_Datums");
    ASSERT_TRUE(window.Form_Load());
    window.chooseDatum("PEG");
    instrument.shots = {At(100.2, 199.9, 50.1)};
    window.cmdRecord_Click();
    window.Command1_Click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(readFile(CFGFile), cfg);
    EXPECT_EQ(SiteDB->scalar("SELECT group_concat(Name || X || Y || Z) FROM Ostrel_Datums"), datums);
    // The station globals and the prompter also stay as SetUp left them.
    EXPECT_EQ(CurrentStation, "BASE");
    EXPECT_EQ(StationX, 0);
    EXPECT_EQ(StationY, 0);
    EXPECT_EQ(StationZ, 11.5);
    EXPECT_TRUE(prompter.messages.isEmpty());
}
