// The program started on the sample project, as a person first sees it.
#include "frm_main.h"
#include "mdi_main.h"
#include "sample_fixture.h"
#include "scripted_prompter.h"
#include "state.h"
#include "suspending_events.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Ostrel;

namespace {

class SampleProject : public testing::Test {
protected:
    QTemporaryDir dir;
    QString cfg = CopySampleProject(dir);
    ScriptedPrompter prompter;
    mdiMain main;
};

} // namespace

TEST_F(SampleProject, OpensWithItsDatabasePointsTableAndLastRecord)
{
    prompter.answers = {Answer::Yes};   // continue with the stored station
    main.resize(1200, 800);
    main.MDIForm_Load();
    frmMain* frm = main.recordingScreen();
    ASSERT_FALSE(prompter.messages.isEmpty());
    EXPECT_TRUE(prompter.messages[0].startsWith("Continue with station STATION 1"));
    for (const QString& m : prompter.messages.mid(1))
        EXPECT_EQ(m, "SAPI not found");
    for (QLabel* l : {frm->lblCFGWarning, frm->lblDBWarning, frm->lblPointsWarning, frm->lblPoleWarning,
                      frm->lblOstrelWarning, frm->lblStationWarning})
        EXPECT_TRUE(l->isHidden()) << l->text().toStdString();
    EXPECT_EQ(main.StatusPanel[3]->text(), "CFG: sample.cfg  ");
    EXPECT_EQ(main.StatusPanel[4]->text(), "DB: sample.mdb  ");
    EXPECT_EQ(main.StatusPanel[5]->text(), "Current Station: STATION 1  ");
    EXPECT_EQ(frm->txtPT->currentText(), "points");
    EXPECT_EQ(frm->txtCurrentRecord->text(), "7");
    EXPECT_EQ(frm->txtTotalRecords->text(), "7");
    EXPECT_EQ(frm->txtUnit->currentText(), "B2");
    EXPECT_EQ(frm->txtID->currentText(), "    2");
    EXPECT_EQ(frm->txtSuffix->text(), "0");
    EXPECT_EQ(frm->txtXYZ[0]->currentText(), "1010.733");
    // The next shot's prism is the database's first; the record's own pole
    // height is told with its Z.
    EXPECT_EQ(frm->txtPrism->currentText(), "Hand prism");
    EXPECT_EQ(frm->txtPoleHT->text(), "0.2");
    EXPECT_EQ(frm->txtXYZ[2]->toolTip(), "Pole height of this record: 1.500");
    EXPECT_EQ(frm->txtHangle->text(), "49.1518");
    EXPECT_TRUE(frm->txtXYZ[0]->isEnabled());
    EXPECT_TRUE(frm->lblBlankFields->isHidden() || frm->lblBlankFields->text() == "Record contains blank fields");
    EXPECT_FALSE(frm->Button[1]->isHidden());
    EXPECT_EQ(frm->Button[1]->text(), "Bone (B)");
    EXPECT_FALSE(EventsSuspended());
    EXPECT_FALSE(SpeakUnitID);
    EXPECT_TRUE(StationInitialized);
    if (!qEnvironmentVariableIsEmpty("OSTREL_SCREENSHOT"))
        main.grab().save(qEnvironmentVariable("OSTREL_SCREENSHOT"));
}

TEST_F(SampleProject, ExitAndStartAgainReopensTheProject)
{
    prompter.answers = {Answer::No};    // leave the stored station
    main.MDIForm_Load();
    main.mnuExit->trigger();
    EXPECT_EQ(KeyValue([&] {
                  KeyTable k = Keys({"Database", "DBPath", "PointTable", "Instrument", "Limitchecking"});
                  ReadIniSection(cfg, "[OSTREL]", k);
                  return k;
              }(), "PointTable"),
              "points");

    ResetState();
    prompter.messages.clear();
    mdiMain again;
    again.MDIForm_Load();
    EXPECT_EQ(CFGFile, cfg);
    EXPECT_EQ(again.recordingScreen()->txtTotalRecords->text(), "7");
    EXPECT_TRUE(again.recordingScreen()->lblDBWarning->isHidden());
    EXPECT_EQ(again.Filelist[1]->text(), cfg);
    // The station was not taken, so nothing is asked about it again.
    EXPECT_FALSE(prompter.messages.join('|').contains("Continue with station"));
}
