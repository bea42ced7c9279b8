// Start-up on a project whose files are all there, and what follows on the
// screen: the current record, renumbering, forgetting the database.
#include "fake_instrument.h"
#include "project_fixture.h"
#include "serial_link.h"
#include "serial_port.h"
#include "suspending_events.h"

#include <QComboBox>
#include <QLineEdit>

using namespace Ostrel;

namespace {

class OpenProject : public ProjectOnDisk {
protected:
    int initializations = 0;
    bool askedFirst = false;
    int voices = 0;
    bool voiceWorks = true;
    void SetUp() override
    {
        frm.initializeComm = [this](bool askFirst) {
            ++initializations;
            askedFirst = askFirst;
            return true;
        };
        frm.createVoice = [this] {
            ++voices;
            return voiceWorks;
        };
    }
};

} // namespace

TEST_F(OpenProject, SimulateAndNoneStartWithoutTouchingThePortAndShowTheLastRecord)
{
    for (const char* type : {"Instrument=Simulate", "Instrument=None"}) {
        makeProject({1, 2, 3}, {type, "COMport=COM1", "Settings=9600,n,8,1"});
        frm.Form_Load();
        EXPECT_EQ(initializations, 0) << type;
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
        EXPECT_EQ(frm.txtCurrentRecord->text(), "3");
        EXPECT_EQ(frm.txtTotalRecords->text(), "3");
        EXPECT_EQ(frm.txtID->currentText(), "    3");
        EXPECT_EQ(frm.txtXYZ[0]->currentText(), "1003.000");
        EXPECT_FALSE(EventsSuspended());
        EXPECT_EQ(voices, 1);
        EXPECT_FALSE(SpeakUnitID);
        ResetState();
        QFile::remove(db);
        voices = 0;
    }
}

TEST_F(OpenProject, ATopconIsConnectedAfterAskingAndAWildAtOnce)
{
    makeProject({1}, {"Instrument=Topcon", "COMport=COM1", "Settings=9600,n,8,1"});
    frm.Form_Load();
    EXPECT_EQ(initializations, 1);
    EXPECT_TRUE(askedFirst);
    EXPECT_EQ(frm.txtTotalRecords->text(), "1");
}

TEST_F(OpenProject, WithoutASpeechEngineTheUserIsToldAndStartUpCompletes)
{
    voiceWorks = false;
    makeProject({1}, {"Instrument=Simulate"});
    SpeakUnitID = true;
    frm.Form_Load();
    EXPECT_EQ(prompter.messages, QStringList({"SAPI not found"}));
    EXPECT_FALSE(SpeakUnitID);
    EXPECT_EQ(frm.txtTotalRecords->text(), "1");
}

TEST_F(OpenProject, AfterDeletionsTheRecordsAreNumberedAgain)
{
    makeProject({1, 2, 3, 4, 5}, {"Instrument=None"});
    frm.Form_Load();
    SiteDB->execute("DELETE FROM points WHERE RecNo IN (2, 3)");
    PointsRS->requery();
    frm.UpDatePointNo();
    PointsRS->moveLast();
    frm.ShowValues();
    EXPECT_EQ(frm.txtID->currentText(), "    5");
    EXPECT_EQ(frm.txtCurrentRecord->text(), "3");
    EXPECT_EQ(frm.txtTotalRecords->text(), "3");
    EXPECT_EQ(RecordPosition[4], 2);
}

TEST_F(OpenProject, ForgettingTheDatabaseEmptiesTheScreen)
{
    makeProject({1, 2}, {"Instrument=None"});
    frm.Form_Load();
    frm.TextBox[8]->setText("kept");
    frm.txtSuffix->setText("0");
    frm.ClearDBfields();
    EXPECT_EQ(SiteDB, nullptr);
    EXPECT_EQ(PointsRS, nullptr);
    EXPECT_EQ(SiteDBFile, "");
    EXPECT_EQ(PointsTable, "");
    EXPECT_FALSE(DatabaseOpen);
    EXPECT_EQ(StatusPanel[4], "");
    EXPECT_EQ(frm.txtPT->currentText(), "");
    for (QWidget* w : std::initializer_list<QWidget*>{frm.lblDBWarning, frm.lblPointsWarning, frm.lblPoleWarning})
        EXPECT_FALSE(w->isHidden());
    EXPECT_EQ(frm.txtCurrentRecord->text(), "0");
    EXPECT_EQ(frm.txtTotalRecords->text(), "0");
    EXPECT_EQ(frm.txtPrism->count(), 0);
    EXPECT_EQ(frm.txtUnit->count(), 0);
    EXPECT_EQ(frm.txtUnit->currentText(), "");
    EXPECT_EQ(frm.txtID->currentText(), "");
    EXPECT_EQ(frm.txtXYZ[0]->currentText(), "");
    for (QWidget* w : std::initializer_list<QWidget*>{frm.txtUnit, frm.txtID, frm.txtPrism, frm.txtXYZ[0],
                                                      frm.txtXYZ[1], frm.txtXYZ[2]})
        EXPECT_FALSE(w->isEnabled());
    // Nothing of the record stays: an empty table opened next shows none,
    // and the next shot would carry what the boxes kept.
    EXPECT_EQ(frm.txtSuffix->text(), "");
    EXPECT_EQ(frm.TextBox[8]->text(), "");
    EXPECT_EQ(LastUnit, "");
    EXPECT_EQ(LastID, "");
    EXPECT_EQ(frm.LastSuffix, 0);
}

namespace {

// The real instrument link on a port that cannot be opened.
class DeadPort : public ProjectOnDisk {};

} // namespace

// Each attempt is told once, with the message that names the device.
TEST_F(DeadPort, AWildThatCannotBeOpenedIsOfferedAgainUntilCancelled)
{
    makeProject({1}, {"Instrument=Wild", "COMport=/nonexistent/tty", "Settings=9600,n,8,1"});
    prompter.answers = {Answer::Retry, Answer::Cancel};
    frm.createVoice = [] { return true; };
    frm.Form_Load();
    const QString error = QStringLiteral("The serial port /nonexistent/tty cannot be opened: ");
    const QStringList told = prompter.messages.filter(error);
    EXPECT_EQ(told.size(), 2) << prompter.messages.join('|').toStdString();
    EXPECT_FALSE(prompter.messages.join('|').contains("Verify that it is turned on"));
    // Start-up goes on and shows the record.
    EXPECT_EQ(frm.txtTotalRecords->text(), "1");
    EXPECT_FALSE(EventsSuspended());
}

TEST_F(DeadPort, ATopconIsAskedForAgainAfterEachFailureAndCancelEndsStartUp)
{
    makeProject({1}, {"Instrument=Topcon", "COMport=/nonexistent/tty", "Settings=9600,n,8,1"});
    prompter.answers = {Answer::OK, Answer::OK, Answer::OK, Answer::OK, Answer::Cancel};
    frm.createVoice = [] { return true; };
    frm.Form_Load();
    const QString question =
        QStringLiteral("Cable the total station to the computer and communications will be initialized.");
    EXPECT_EQ(prompter.messages.count(question), 3) << prompter.messages.join('|').toStdString();
    EXPECT_EQ(prompter.messages.filter("cannot be opened").size(), 2);
    EXPECT_EQ(prompter.messages.last(), question);
    EXPECT_EQ(frm.txtTotalRecords->text(), "1");
}

namespace {

// The real instrument link with an instrument on a line at other settings:
// it answers, in characters that cannot be read.
class InstrumentAtOtherSettings : public ProjectOnDisk {
protected:
    FakeInstrument instrument;
    // The reply wait runs out here (the answer is never readable): 3 s.
    void SetUp() override { OstrelWindows::SetTimeScale(0.1); }
    void TearDown() override
    {
        OstrelWindows::port().close();
        OstrelWindows::SetTimeScale(1);
    }
};

} // namespace

// Start-up says to set the same line settings, not to check that the
// instrument is turned on; Cancel ends the attempts and start-up goes on.
TEST_F(InstrumentAtOtherSettings, StartUpSaysToSetTheSameLineSettings)
{
    makeProject({1}, {"Instrument=Wild", ("COMport=" + instrument.device().toUtf8()).constData(),
                      "Settings=1200,E,7,1"});
    instrument.on("SET/41/0\r\n", "\xe5\x9f\x1e\xfb\r\n");
    prompter.answers = {Answer::Cancel};
    frm.createVoice = [] { return true; };
    frm.Form_Load();
    EXPECT_EQ(prompter.messages, QStringList{OstrelWindows::LineSettingsMessage(instrument.device())});
    EXPECT_EQ(frm.txtTotalRecords->text(), "1");
}
