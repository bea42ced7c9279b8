// Station > Initialize Current Location and Verify Location open their
// windows on the open project; a station accepted there shows on the main
// window and the recording screen.
#include "db/database.h"
#include "frm_main.h"
#include "frm_station_setup.h"
#include "frm_station_verify.h"
#include "ini_key.h"
#include "ini_section.h"
#include "mdi_main.h"
#include "qt_print.h"
#include "sample_fixture.h"
#include "scripted_prompter.h"
#include "state.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Ostrel;

namespace {

// Each test gets a fresh copy of the sample project in its own temporary folder. Members are built
// in declaration order, so `dir` exists before `CopySampleProject` fills `cfg`, and `prompter`
// exists before `main` is built.
class StationMenus : public testing::Test {
protected:
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    QString cfg = CopySampleProject(dir);
    mdiMain main;
    QStringList shown;   // captions of the windows opened

    // Each window opened gets `act`.
    void SetUp() override
    {
        // Answering No to the stored-station question makes every test start with no station
        // initialized, as the first test asserts; the messages of the load are then cleared so
        // each test sees only its own prompts.
        prompter.answers = {Answer::No};   // no stored station
        main.MDIForm_Load();
        prompter.messages.clear();
        // Every modal window records its caption, runs the test's `act` if one is set, and hands
        // its result back, so Accept or Reject reaches the menu handler as it would from a user.
        main.recordingScreen()->runModal = [this](QDialog& d) {
            shown << d.windowTitle();
            if (act)
                act(d);
            return d.result();
        };
    }
    QString cfgKey(const char* name) const { return KeyIn(cfg, "[OSTREL]", name); }
    // Left empty, a window is only recorded and returns whatever result it already has.
    std::function<void(QDialog&)> act;
};

} // namespace

TEST_F(StationMenus, InitializeOpensTheSetUpWithTheStoredSetUp)
{
    ASSERT_FALSE(StationInitialized);
    ASSERT_FALSE(main.recordingScreen()->lblStationWarning->isHidden());
    act = [](QDialog& d) {
        auto& w = dynamic_cast<frmStationSetup&>(d);
        // The sample's station was set up by one shot to DATUM A.
        EXPECT_EQ(w.type(), frmStationSetup::OnePoint);
        EXPECT_EQ(w.Station[0]->currentText(), "Unknown");
        EXPECT_EQ(w.Station[1]->currentText(), "DATUM A");
        EXPECT_EQ(w.txtReferenceAngle->text(), "");
        w.selectType(frmStationSetup::Direct);
        w.chooseDatum(0, "DATUM C");
        w.txtStationHeight->setText("1.5");
        w.cmdAcceptStation_Click();
    };
    main.mnuInitialize->trigger();
    EXPECT_EQ(shown, QStringList{"Station Setup"});
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_TRUE(StationInitialized);
    EXPECT_EQ(CurrentStation, "DATUM C");
    EXPECT_DOUBLE_EQ(StationZ, 101.374);
    EXPECT_TRUE(main.recordingScreen()->lblStationWarning->isHidden());
    EXPECT_EQ(main.StatusPanel[5]->text(), "Current Station: DATUM C  ");
    EXPECT_EQ(cfgKey("CurrentStation"), "DATUM C");
    EXPECT_EQ(cfgKey("stationZ"), "101.374");
    EXPECT_EQ(cfgKey("SetupType"), "0");
}

TEST_F(StationMenus, TheStationWarningOpensTheSetUp)
{
    // Rejecting stands for cancelling the set-up, so the station stays uninitialized.
    act = [](QDialog& d) { d.reject(); };
    emit main.recordingScreen()->lblStationWarning->clicked();
    EXPECT_EQ(shown, QStringList{"Station Setup"});
    EXPECT_FALSE(StationInitialized);
}

TEST_F(StationMenus, VerifyOpensTheVerificationWithTwoDatums)
{
    // The station state is set directly, without going through the set-up window.
    StationInitialized = true;
    CurrentStation = "DATUM A";
    StationX = 1000;
    StationY = 2000;
    StationZ = 101.55;
    act = [](QDialog& d) {
        auto& w = dynamic_cast<frmStationVerify&>(d);
        EXPECT_EQ(w.txtStationName->text(), "DATUM A");
        EXPECT_EQ(w.txtX[0]->text(), " 1000");
        w.Command1_Click();
    };
    main.mnuStationVerify->trigger();
    EXPECT_EQ(shown, QStringList{"Station Verify"});

    // With only DATUM A left, and `DatumsRS` requeried so it sees the deletion, the second trigger
    // shows a message instead of a window, so `shown` keeps its single caption.
    SiteDB->execute("DELETE FROM Ostrel_Datums WHERE Name <> 'DATUM A'");
    DatumsRS->requery();
    main.mnuStationVerify->trigger();
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(prompter.messages, QStringList{"Verification requires that at least two datums be defined."});
}
