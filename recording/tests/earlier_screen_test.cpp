// The earlier edition's recording screen on its sample project: its keys,
// its edits, its shots. The sample has seven records, the last B2-2; A1-2
// has two shots (records 2 and 3).
#include "earlier_sample.h"
#include "frm_dup_id.h"
#include "frm_status.h"
#include "frm_takeshot.h"
#include "frm_xshot.h"
#include "helpers.h"
#include "screen_text.h"
#include "topcon_shots.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

using namespace Ostrel;

namespace {

using EarlierKeys = EarlierEditing;
using EarlierEdits = EarlierEditing;
using EarlierShots = EarlierSampleShots;

// Shots measured by a Topcon on a pseudo-terminal, where a test puts them.
class EarlierTopconShots : private EarlierEdition, public TopconShots {
protected:
    QString copyProject(const QTemporaryDir& folder) override { return CopyEarlierSampleProject(folder); }
};

} // namespace

// The record moves are keys of the record bar: the arrow keys move one
// record, Page Up and Page Down ten; keys in a field box move nothing; a
// navigation key in an angle box goes to the record bar.
TEST_F(EarlierKeys, TheRecordBarMovesBetweenRecords)
{
    const struct {
        int from;
        const char* in;   // the box in focus; none: the record bar
        int key;
        int to;
        bool onRecordBar;
    } cases[] = {
        {4, nullptr, Qt::Key_Up, 3, true},        {4, nullptr, Qt::Key_Down, 5, true},
        {7, nullptr, Qt::Key_Down, 7, true},      {1, nullptr, Qt::Key_Up, 1, true},
        {7, nullptr, Qt::Key_PageUp, 1, true},    {2, nullptr, Qt::Key_PageDown, 7, true},
        {4, nullptr, Qt::Key_Home, 1, true},      {4, nullptr, Qt::Key_End, 7, true},
        {4, "NOTES", Qt::Key_PageDown, 4, false}, {4, "VANGLE", Qt::Key_Left, 4, true},
        {4, "VANGLE", Qt::Key_End, 4, true},
    };
    auto box = [this](const char* name) -> QWidget* {
        if (!name)
            return frm.Picture1;
        return QLatin1String(name) == QLatin1String("VANGLE") ? frm.txtVangle : fieldBox(name);
    };
    for (const auto& c : cases) {
        showRecord(c.from);
        focus(box(c.in));
        press(c.key);
        EXPECT_EQ(currentRecNo(), c.to) << c.from << " " << c.key;
        EXPECT_EQ(frm.txtCurrentRecord->text(), QString::number(c.to));
        EXPECT_EQ(frm.Picture1->hasFocus(), c.onRecordBar) << c.from << " " << c.key;
    }
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
}

TEST_F(EarlierKeys, DeleteAndPlusAreKeysOfTheRecordBarAndNoShotButtonHasAShortcut)
{
    showRecord(7);
    focus(frm.Picture1);
    press(Qt::Key_B, Qt::ControlModifier, "\x02");
    EXPECT_EQ(recordCount(), 7);
    press(Qt::Key_Plus, Qt::KeypadModifier, "+");
    EXPECT_EQ(recordCount(), 8);
    EXPECT_EQ(record(8)["SUFFIX"], 1);
    EXPECT_EQ(currentRecNo(), 8);
    prompter.messages.clear();
    prompter.answers = {Answer::Yes, Answer::No};
    focus(frm.Picture1);
    press(Qt::Key_Delete);
    EXPECT_EQ(prompter.messages,
              QStringList({"Warning:  This action will permanently remove records.  Continue anyway?",
                           "Delete all 2 records for B2-2?", "1 records deleted"}));
    EXPECT_EQ(recordCount(), 7);
    EXPECT_EQ(currentRecNo(), 7);
}

// Deleting a whole object tells how many records went and shows the table's
// last record, not the deleted one's neighbour.
TEST_F(EarlierEdits, DeletingTellsTheCountAndShowsTheLastRecord)
{
    showRecord(2);
    prompter.answers = {Answer::Yes, Answer::Yes};
    frm.DeleteRecord();
    EXPECT_EQ(prompter.messages,
              QStringList({"Warning:  This action will permanently remove records.  Continue anyway?",
                           "Delete all 2 records for A1-2?", "2 records deleted"}));
    EXPECT_EQ(recordCount(), 5);
    EXPECT_EQ(currentRecNo(), 7);
    EXPECT_EQ(frm.txtCurrentRecord->text(), "5");
    EXPECT_EQ(lastID("A1"), "    4");   // A1-2 was not the unit's last object
}

TEST_F(EarlierEdits, TheSuffixOnlyShowsTheRecordsSuffix)
{
    showRecord(3);
    EXPECT_TRUE(frm.txtSuffix->isReadOnly());
    focus(frm.txtSuffix);
    type("2");
    enter();
    EXPECT_EQ(stored(3, "SUFFIX"), 1.0);
    EXPECT_EQ(frm.txtSuffix->text(), "1");
    escape();
    EXPECT_TRUE(frm.Picture1->hasFocus());
    EXPECT_TRUE(prompter.messages.isEmpty());
}

// Only the table's last record, a first shot, moves to another unit;
// elsewhere Enter leaves the box without a word.
TEST_F(EarlierEdits, AUnitChangesOnTheLastRecordOnly)
{
    const struct {
        int record;
        const char* unit;
    } cases[] = {{4, "A1"}, {3, "A1"}, {7, "SURF"}};
    for (const auto& c : cases) {
        showRecord(c.record);
        frm.txtUnit->setEditText("SURF");
        frm.txtUnit_Enter();
        EXPECT_EQ(stored(c.record, "UNIT"), c.unit) << c.record;
        EXPECT_TRUE(frm.Picture1->hasFocus());
    }
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_EQ(stored(7, "ID"), "    2");   // SURF's next ID after its last, 1
}

// Leaving a coordinate box with a changed value asks whether to store it.
TEST_F(EarlierEdits, LeavingAChangedCoordinateAsks)
{
    for (Answer answer : {Answer::No, Answer::Yes}) {
        showRecord(4);
        focus(frm.txtXYZ[0]);
        frm.txtXYZ[0]->setEditText(QString());
        type("1004.5");
        prompter.answers = {answer};
        leave();
        EXPECT_EQ(prompter.messages, QStringList{"Update value to '1004.5'"});
        EXPECT_EQ(stored(4, "X"), answer == Answer::Yes ? 1004.5 : 1004.12);
        EXPECT_EQ(frm.txtXYZ[0]->currentText(), answer == Answer::Yes ? "1004.500" : "1004.120");
    }
}

// A prism chosen for the record asks before Z changes; No takes the old
// prism back.
TEST_F(EarlierEdits, APrismChangeAsksBeforeZChanges)
{
    for (Answer answer : {Answer::No, Answer::Yes}) {
        showRecord(7);
        prompter.answers = {answer};
        pick(frm.txtPrism, "Pole 2.00");
        EXPECT_EQ(prompter.messages, QStringList{"Update Z value from 99.187 to 98.687?"});
        EXPECT_EQ(stored(7, "PRISM"), answer == Answer::Yes ? 2.0 : 1.5);
        EXPECT_EQ(stored(7, "Z"), answer == Answer::Yes ? 98.687 : 99.187);
        EXPECT_EQ(frm.txtPrism->currentText(), answer == Answer::Yes ? "Pole 2.00" : "Pole 1.50");
    }
}

// No Update Alert silences the change messages, not the questions.
TEST_F(EarlierEdits, NoUpdateAlertStillAsksBeforeStoring)
{
    NoUpdateAlert = true;
    showRecord(4);
    focus(fieldBox("NOTES"));
    type("x");
    prompter.answers = {Answer::No};
    leave();
    EXPECT_EQ(prompter.messages, QStringList{"Update value of notes to 'x'"});
    EXPECT_EQ(stored(4, "NOTES"), "rim sherd");
}

// A continuation shot, like a new object, stores only the fields that carry.
TEST_F(EarlierShots, AContinuationShotStoresTheFieldsThatCarry)
{
    setBox("NOTES", "second bucket");
    setBox("LEVEL", "2");
    setBox("SITENAME", "Site B");
    frm.cmdPlusShot_Click();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    const QVariantMap r = record(8);
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r["SUFFIX"], 1);
    EXPECT_EQ(r["EXCAVATOR"], "JOHN");
    EXPECT_EQ(r["SITENAME"], "Site B");
    EXPECT_TRUE(r["NOTES"].isNull());
    EXPECT_TRUE(r["LEVEL"].isNull());
    EXPECT_EQ(r["DATE"], DateText());
}

TEST_F(EarlierShots, TheContinuationQuestionComesOnlyOnAnEarlierRecordInItsWords)
{
    frm.cmdPlusShot_Click();   // the last record shown: no question
    EXPECT_TRUE(prompter.messages.isEmpty());
    PointsRS->seek({4});
    frm.ShowValues();
    prompter.answers = {Answer::Cancel};
    frm.cmdPlusShot_Click();
    EXPECT_EQ(prompter.messages, QStringList{"       Continue with object A1-    3?\n"
                                             "(Press Yes to continue, No to continue with B2-    2)"});
    EXPECT_EQ(recordCount(), 8);
}

// A new object's ID that has records already is offered the three ways out;
// Cancel takes no shot and shows the record again.
TEST_F(EarlierShots, ANewObjectsIDInUseIsOfferedAlternatives)
{
    for (int option : {0, -1}) {
        SetUp();
        dialogs.shown.clear();
        SiteDB->execute("UPDATE Ostrel_Units SET ID = '    1' WHERE Unit = 'B2'");
        dialogs.then<frmDupID>([option](frmDupID& w) {
            if (option < 0)
                return w.Command2_Click();
            w.Option1[option]->setChecked(true);
            w.Command1_Click();
        });
        frm.cmdShoot_Click();
        EXPECT_EQ(dialogs.shown, QStringList{"Duplicate ID options"});
        if (option < 0) {
            EXPECT_EQ(recordCount(), 7);
            EXPECT_EQ(frm.txtID->currentText(), "    2");
            EXPECT_EQ(frm.txtSuffix->text(), "0");
            continue;
        }
        const QVariantMap r = record(8);
        EXPECT_EQ(r["UNIT"], "B2");
        EXPECT_EQ(r["ID"], "    2");
        EXPECT_EQ(r["SUFFIX"], 1);
    }
}

// A point on a rectangle's lower or left edge is not in it, and the unit
// found is not coloured.
TEST_F(EarlierTopconShots, ThePointOnARectanglesEdgeIsOutside)
{
    LimitChecking = true;
    frm.SelectedUnit = "SURF";
    const QColor unitColour = frm.txtUnit->palette().color(QPalette::Text);
    const struct {
        double x, y;
        const char* unit;
    } cases[] = {{1000, 2002, "SURF"}, {1002, 2000, "SURF"}, {1002, 2002, "A1"}};
    for (const auto& c : cases) {
        const int recNo = recordCount() + 1;
        shootAt(c.x, c.y);
        EXPECT_DOUBLE_EQ(record(recNo)["X"].toDouble(), c.x);
        EXPECT_EQ(record(recNo)["UNIT"], c.unit) << c.x << " " << c.y;
        EXPECT_EQ(frm.txtUnit->palette().color(QPalette::Text), unitColour);
    }
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
}

// An empty points table empties the record's boxes and gives the first shot
// its date, time and site name.
TEST_F(EarlierShots, AnEmptyTableWaitsWithTheDateTimeAndSiteName)
{
    SiteDB->execute("DELETE FROM points");
    OstrelWindows::OpenPointsTable();
    EXPECT_EQ(frm.txtUnit->currentText(), "");
    EXPECT_EQ(frm.txtID->currentText(), "");
    EXPECT_FALSE(frm.txtID->isEnabled());
    EXPECT_EQ(boxText("DATE"), DateText());
    EXPECT_EQ(boxText("SITENAME"), "Ostrel sample site");
    EXPECT_EQ(boxText("NOTES"), "");
    EXPECT_FALSE(frm.FieldBox(FieldIndexOf("NOTES"))->isEnabled());
    EXPECT_TRUE(LastID.isEmpty());
    frm.txtUnit->setEditText("A1");
    frm.cmdShoot_Click();
    EXPECT_EQ(record(1)["SITENAME"], "Ostrel sample site");
    EXPECT_EQ(record(1)["ID"], "    5");
}

// The status window names the instrument's settings only.
TEST_F(EarlierShots, TheStatusWindowShowsTheInstrumentOnly)
{
    frmStatus w;
    EXPECT_EQ(w.txtcfgfile->text(), "");
    EXPECT_EQ(w.txtdbname->text(), "");
    EXPECT_TRUE(w.txtPointsTable->isHidden());
    EXPECT_EQ(w.txttotalstation->text(), "Simulate");
    EXPECT_EQ(w.txtcomport->text(), "COM1");
    EXPECT_FALSE(w.txtsettings->isReadOnly());
}

// The X-Shot needs no site database of its own and names no unit.
TEST_F(EarlierShots, TheXShotWindowNamesNoUnit)
{
    dialogs.then<frmXShot>([](frmXShot& w) {
        EXPECT_TRUE(w.Label1[9]->isHidden());
        EXPECT_TRUE(w.lblvalue[9]->isHidden());
        EXPECT_FALSE(w.lblvalue[0]->text().isEmpty());
        w.cmdClose_Click();
    });
    frm.Command1_Click();
    EXPECT_EQ(dialogs.shown, QStringList{"X-Shot"});
    ReleaseDatabase();
    SiteDBFile.clear();
    frm.Command1_Click();
    EXPECT_EQ(prompter.messages, QStringList{"No prisms defined.  Define before taking a shot"});
}

// The earlier edition's Topcon measurement sets the shot window's bar to 25
// once the instrument took the measuring mode: the window is loaded and
// never shown. The current edition shows a progress picture instead.
TEST(EarlierProgress, TheShotWindowIsLoadedAndNeverShown)
{
    for (Edition edition : {Edition::V11, Edition::V10}) {
        CurrentEdition = edition;
        frmMain frm;
        QList<int> pictures;
        QObject::connect(&frm, &frmMain::progressPicture, [&](int n) { pictures << n; });
        for (int n = 0; n < 4; ++n)
            frm.ShowProgressPicture(n);
        if (edition == Edition::V11) {
            EXPECT_EQ(pictures, QList<int>({0, 1, 2, 3}));
            EXPECT_EQ(frm.takeshot, nullptr);
            continue;
        }
        EXPECT_TRUE(pictures.isEmpty());
        ASSERT_TRUE(frm.takeshot);
        EXPECT_EQ(frm.takeshot->progress->value(), 25);
        EXPECT_FALSE(frm.takeshot->isVisible());
    }
    CurrentEdition = Edition::V11;
}
