// New Object, +-Shot and the shot buttons on the sample project, end to end:
// the simulated measurement stored in the points table and shown.
#include "frm_dup_id.h"
#include "frm_select_prism.h"
#include "frm_select_unit.h"
#include "helpers.h"
#include "project_fixture.h"
#include "test_voice.h"
#include "sample_shots.h"
#include "screen_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QLineEdit>

using namespace Ostrel;

namespace {

using Shots = SampleShots;

TEST_F(Shots, NewObjectStoresTheRecordWithItsUnitDefaultsAndShowsIt)
{
    SiteDB->execute("UPDATE Ostrel_Units SET EXCAVATOR = 'PAT' WHERE Unit = 'B2'");
    ASSERT_EQ(frm.txtUnit->currentText(), "B2");
    ASSERT_EQ(boxText("CODE"), "SEDIMENT");   // shown from B2-2; CODE is not carried
    frm.cmdShoot_Click();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    const QVariantMap r = record(8);
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r["UNIT"], "B2");
    EXPECT_EQ(r["ID"], "    3");
    EXPECT_EQ(r["SUFFIX"], 0);
    EXPECT_DOUBLE_EQ(r["PRISM"].toDouble(), 1.5);
    EXPECT_NEAR(r["X"].toDouble(), Shot.X, 0.0005);
    EXPECT_NEAR(r["Y"].toDouble(), Shot.Y, 0.0005);
    EXPECT_NEAR(r["Z"].toDouble(), Shot.Z, 0.0005);
    EXPECT_NEAR(r["HANGLE"].toDouble(), 111.505, 1e-9);
    EXPECT_EQ(r["DATE"], DateText());
    EXPECT_FALSE(r["TIME"].toString().isEmpty());
    EXPECT_EQ(r["EXCAVATOR"], "PAT");          // the unit's default over the carried value
    EXPECT_TRUE(r["CODE"].isNull());           // not carried: empty although its box showed a value
    EXPECT_TRUE(r["LEVEL"].isNull());

    EXPECT_EQ(frm.txtCurrentRecord->text(), "8");
    EXPECT_EQ(frm.txtTotalRecords->text(), "8");
    EXPECT_EQ(frm.txtID->currentText(), "    3");
    EXPECT_EQ(frm.txtSuffix->text(), "0");
    EXPECT_EQ(frm.txtXYZ[0]->currentText(), Fixed(r["X"].toDouble(), 3));
    EXPECT_EQ(boxText("EXCAVATOR"), "PAT");
    EXPECT_EQ(lastID("B2"), "    3");
    EXPECT_EQ(currentRecNo(), 8);
    EXPECT_EQ(RecordPosition[8], 8);
}

TEST_F(Shots, PlusShotOnTheLastRecordAddsTheNextSuffixWithEveryField)
{
    setBox("NOTES", "second bucket");
    setBox("LEVEL", "2");
    frm.cmdPlusShot_Click();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    const QVariantMap r = record(8);
    EXPECT_EQ(r["UNIT"], "B2");
    EXPECT_EQ(r["ID"], "    2");
    EXPECT_EQ(r["SUFFIX"], 1);
    EXPECT_EQ(r["CODE"], "SEDIMENT");   // copied whatever the carry
    EXPECT_EQ(r["NOTES"], "second bucket");
    EXPECT_EQ(r["LEVEL"], 2.0);
    EXPECT_EQ(r["DATE"], DateText());
    EXPECT_EQ(frm.txtSuffix->text(), "1");
    EXPECT_EQ(lastID("B2"), "    2");
}

TEST_F(Shots, ANewObjectsUnitAndIDAreSpokenWhenAsked)
{
    TestVoice voice;
    SpeakUnitID = true;
    frm.cmdShoot_Click();
    ASSERT_FALSE(voice.texts().isEmpty());
    EXPECT_EQ(voice.texts().last(), AnnouncementText("B2", "    3"));
    frm.cmdPlusShot_Click();   // a continuation announces nothing
    EXPECT_NE(voice.texts().last(), AnnouncementText("B2", "    3"));
}

// The first empty box after a shot, where the cursor waits, holds no
// blanks for the next shot to take over.
TEST_F(Shots, APlusShotAfterANewObjectStoresNoBlanks)
{
    frm.cmdShoot_Click();
    ASSERT_EQ(boxText("CODE"), "");
    frm.cmdPlusShot_Click();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_EQ(record(9)["SUFFIX"], 1);
    EXPECT_TRUE(record(9)["CODE"].toString().isEmpty());
}

// +-Shot while A1-2 (suffix 1, record 3) is shown: the question names the
// shown object and the last record's.
struct ContinueCase {
    Answer answer;
    int storedRecNo;            // 0: nothing stored
    const char* unit;
    const char* id;
    int suffix;
    int currentAfter;
};

void PrintTo(const ContinueCase& c, std::ostream* os)
{
    *os << "answer" << int(c.answer);
}

class ContinueAnEarlierObject : public SampleShots, public testing::WithParamInterface<ContinueCase> {};

TEST_P(ContinueAnEarlierObject, AsksWhichObject)
{
    const ContinueCase c = GetParam();
    PointsRS->moveFirst();
    PointsRS->moveNext();
    PointsRS->moveNext();
    frm.ShowValues();
    prompter.answers = {c.answer};
    frm.cmdPlusShot_Click();
    ASSERT_FALSE(prompter.messages.isEmpty());
    EXPECT_EQ(prompter.messages[0], "Continue with object A1-2?\n(Press No to continue with B2-    2)");
    EXPECT_EQ(recordCount(), c.storedRecNo ? 8 : 7);
    if (c.storedRecNo) {
        const QVariantMap r = record(c.storedRecNo);
        EXPECT_EQ(r["UNIT"], c.unit);
        EXPECT_EQ(r["ID"], c.id);
        EXPECT_EQ(r["SUFFIX"], c.suffix);
    }
    EXPECT_EQ(currentRecNo(), c.currentAfter);
    EXPECT_EQ(frm.txtUnit->currentText(), QString::fromLatin1(c.storedRecNo ? c.unit : "A1"));
}

INSTANTIATE_TEST_SUITE_P(Answers, ContinueAnEarlierObject,
                         testing::Values(ContinueCase{Answer::Yes, 8, "A1", "    2", 2, 8},
                                         ContinueCase{Answer::No, 8, "B2", "    2", 1, 8},
                                         ContinueCase{Answer::Cancel, 0, "", "", 0, 3}));

// A continuation of an earlier object never moves its unit's last ID back
// (the next new object would repeat an ID); it may raise it. A last ID left
// behind the unit's records gives a next ID that is stored already: the
// next new object asks first, and takes the number after A1's highest.
TEST_F(Shots, AContinuationNeverMovesTheUnitsLastIDBack)
{
    const struct {
        const char* lastBefore;
        QStringList asked;   // after "Continue with object A1-2?"
        const char* lastAfter;
        bool nextIDStored;
    } cases[] = {
        {"    4", {}, "    4", false},
        {"    1", {}, "    2", true},
        {"    0", {"Reset Last ID in Unit A1 to 2?"}, "    2", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastBefore);
        SetUp();
        SiteDB->execute("UPDATE Ostrel_Units SET ID = ? WHERE Unit = 'A1'", {c.lastBefore});
        PointsRS->seek({3});   // A1-2
        frm.ShowValues();
        prompter.answers = {Answer::Yes, Answer::Yes};
        frm.cmdPlusShot_Click();
        EXPECT_EQ(prompter.messages.mid(1), c.asked);
        EXPECT_EQ(record(8)["ID"], "    2");
        EXPECT_EQ(lastID("A1"), c.lastAfter);
        const qsizetype shown = dialogs.shown.size();
        if (c.nextIDStored)
            dialogs.then<frmDupID>([](frmDupID& w) {
                w.Option1[1]->setChecked(true);   // New ID of A1-5
                w.Command1_Click();
            });
        frm.cmdShoot_Click();
        EXPECT_EQ(dialogs.shown.size() - shown, c.nextIDStored ? 1 : 0);
        EXPECT_EQ(record(9)["UNIT"], "A1");
        EXPECT_EQ(record(9)["ID"], "    5");
    }
}

TEST_F(Shots, PlusShotRefusals)
{
    const struct {
        const char* unit;
        const char* id;
        std::deque<Answer> answers;
        const char* message;
    } cases[] = {
        {"", "    2", {}, "You cannot continue with an object unless it has a valid Unit and ID."},
        {"B2", "  ", {}, "You cannot continue with an object unless it has a valid Unit and ID."},
        // An object that no record carries.
        {"B2", "   77", {Answer::Yes}, "Internal error"},
    };
    for (const auto& c : cases) {
        prompter.messages.clear();
        prompter.answers = c.answers;
        frm.txtUnit->setEditText(c.unit);
        frm.txtID->setEditText(c.id);
        frm.cmdPlusShot_Click();
        ASSERT_FALSE(prompter.messages.isEmpty());
        EXPECT_EQ(prompter.messages.last(), c.message);
        EXPECT_EQ(recordCount(), 7);
    }
}

TEST_F(Shots, NoShotWithoutStationPrismsOrPointsTable)
{
    const struct {
        std::function<void()> spoil;
        const char* message;
    } cases[] = {
        {[] { warning(Warning::Points) = true; }, "Point table must be opened."},
        {[] { StationInitialized = false; }, "Total Station not initialized.  Initialize before recording points"},
        {[] { SiteDB->execute("DELETE FROM Ostrel_Poles"); PolesRS->requery(); },
         "No prisms defined.  Define before taking a shot"},
        {[] { Instrument = "Topcon"; }, "Total Station not cabled.  Connect its cable to the computer, then choose the instrument and its port "
                               "with Station > Select Total Station Type and COM port settings."},
    };
    for (const auto& c : cases) {
        SetUp();
        c.spoil();
        const QString id = frm.txtID->currentText();
        for (auto command : {&frmMain::cmdShoot_Click, &frmMain::cmdPlusShot_Click}) {
            prompter.messages.clear();
            (frm.*command)();
            EXPECT_EQ(prompter.messages, QStringList{c.message});
        }
        frm.Button_Click(1);
        EXPECT_EQ(recordCount(), 7);
        EXPECT_EQ(frm.txtID->currentText(), id);
    }
}

TEST_F(Shots, AFullPointsTableRefusesBeforeMeasuring)
{
    SiteDB->execute("UPDATE points SET RecNo = 100000 WHERE RecNo = 7");
    Shot.X = 12345;
    frm.cmdShoot_Click();
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].contains("100000")) << prompter.messages[0].toStdString();
    EXPECT_EQ(Shot.X, 12345);
    EXPECT_EQ(recordCount(), 7);
}

// The ID after 99999 does not fit an ID field of 5: right-justified it would
// lose a digit, and every later object would get the same ID.
TEST_F(Shots, ANextIDLongerThanTheIDFieldIsRefusedBeforeMeasuring)
{
    SiteDB->execute("UPDATE Ostrel_Units SET ID = '99999' WHERE Unit = 'B2'");
    Shot.X = 12345;
    for (auto shoot : {std::function<void()>([&] { frm.cmdShoot_Click(); }),
                       std::function<void()>([&] { frm.Button_Click(1); })}) {
        prompter.messages.clear();
        shoot();
        EXPECT_EQ(prompter.messages, QStringList{"The next ID of unit B2, 100000, is longer than the ID field (5 "
                                                 "characters). Make the ID field longer in the CFG file or start a "
                                                 "new unit."});
        EXPECT_EQ(Shot.X, 12345);
        EXPECT_EQ(recordCount(), 7);
        EXPECT_EQ(frm.txtID->currentText(), "    2");
        EXPECT_EQ(frm.txtSuffix->text(), "0");
        EXPECT_EQ(lastID("B2"), "99999");
    }
    SiteDB->execute("UPDATE Ostrel_Units SET ID = '99998' WHERE Unit = 'B2'");
    frm.cmdShoot_Click();
    EXPECT_EQ(record(8)["ID"], "99999");
    EXPECT_EQ(lastID("B2"), "99999");
}

TEST_F(Shots, AShotButtonPresetsItsFields)
{
    frm.Button_Click(1);   // Bone: CODE=BONE
    const QVariantMap r = record(8);
    EXPECT_EQ(r["CODE"], "BONE");
    EXPECT_EQ(r["ID"], "    3");
    EXPECT_EQ(boxText("CODE"), "BONE");
    EXPECT_EQ(lastID("B2"), "    3");
}

// A button that moves its object to unit A1, gives it an alphabetic ID,
// takes the prism "Pole 2.00" and presets X, which has no box of its own.
TEST_F(Shots, PresetsOfUnitAlphaIDPrismAndAFixedField)
{
    auto preset = [](int k, const char* field, const char* value) {
        for (int i = 1; i <= FieldCount; ++i)
            if (FieldName[i] == QLatin1String(field))
                ButtonField[3][k] = {i, QString::fromLatin1(value)};
    };
    preset(1, "UNIT", "A1");
    preset(2, "ID", "Alpha");
    preset(3, "PRISM", "pole 2.00");
    preset(4, "X", "1003.5");
    ButtonFieldCount[3] = 4;
    frm.Button_Click(3);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    const QVariantMap r = record(8);
    EXPECT_EQ(r["UNIT"], "A1");
    EXPECT_TRUE(QRegularExpression("^[A-Z]{5}$").match(r["ID"].toString()).hasMatch()) << r["ID"].toString().toStdString();
    EXPECT_EQ(r["SUFFIX"], 0);
    EXPECT_DOUBLE_EQ(r["PRISM"].toDouble(), 2.0);
    EXPECT_NEAR(r["Z"].toDouble(), Shot.Z - 0.5, 0.0011);
    EXPECT_DOUBLE_EQ(r["X"].toDouble(), 1003.5);
    EXPECT_EQ(r["EXCAVATOR"], "MARIE");   // A1's default
    // Neither unit keeps an ID the object no longer has.
    EXPECT_EQ(lastID("A1"), "    4");
    EXPECT_EQ(lastID("B2"), "    2");
    // The preset is the shot's: the prism box shows what the next shot uses.
    EXPECT_EQ(frm.txtPrism->currentText(), "Pole 1.50");
    EXPECT_EQ(frm.txtXYZ[0]->currentText(), "1003.500");
    EXPECT_EQ(frm.txtUnit->currentText(), "A1");
}

// The record of a button whose alpha ID the table refuses is not stored:
// its unit keeps the last ID it had, and the ID box the ID it showed.
TEST_F(Shots, AnAlphaIDThatCannotBeStoredStoresNothing)
{
    SiteDB->execute("CREATE TRIGGER keepid BEFORE INSERT ON points WHEN NEW.ID >= 'A' "
                    "BEGIN SELECT RAISE(ABORT, 'locked'); END");
    ButtonField[3][1] = {2, "alpha"};   // ID
    ButtonFieldCount[3] = 1;
    frm.Button_Click(3);
    EXPECT_EQ(prompter.messages, QStringList{"The shot was not stored: Error when writing the record: locked"});
    EXPECT_EQ(recordCount(), 7);
    EXPECT_EQ(lastID("B2"), "    2");
    EXPECT_EQ(frm.txtID->currentText(), "    2");
}

TEST_F(Shots, APresetPrismNotInTheListIsToldAndChangesNothing)
{
    ButtonField[3][1] = {4, "Tripod"};   // PRISM
    ButtonFieldCount[3] = 1;
    frm.Button_Click(3);
    EXPECT_EQ(prompter.messages, QStringList{"Prism name not found in current prism list"});
    EXPECT_DOUBLE_EQ(record(8)["PRISM"].toDouble(), 1.5);
}

TEST_F(Shots, PrismReminderNamesTheSelectedPrism)
{
    PrismPrompt = true;
    frm.cmdShoot_Click();
    EXPECT_EQ(prompter.messages, QStringList{"Verify Prism.  Currently set to Pole 1.50"});
}

// With no prism chosen a shot asks for one before it measures: Cancel takes
// no shot, a prism picked is the screen's from then on.
TEST_F(Shots, WithNoPrismChosenTheShotAsksForOne)
{
    PrismPrompt = true;
    frm.txtPrism->setCurrentIndex(-1);
    dialogs.then<frmSelectPrism>([](frmSelectPrism& w) { w.Command1_Click(); });
    frm.cmdShoot_Click();
    EXPECT_EQ(dialogs.shown, QStringList{"Select Prism"});
    EXPECT_EQ(recordCount(), 7);
    EXPECT_EQ(frm.txtID->currentText(), "    2");   // B2-2 shown as before
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();

    dialogs.then<frmSelectPrism>([](frmSelectPrism& w) {
        w.txtprism->setCurrentIndex(w.txtprism->findText("Hand prism"));
        w.cmdOK_Click();
    });
    frm.cmdShoot_Click();
    EXPECT_EQ(prompter.messages, QStringList{"Verify Prism.  Currently set to Hand prism"});
    EXPECT_DOUBLE_EQ(record(8)["PRISM"].toDouble(), 0.2);
    EXPECT_EQ(frm.txtPrism->currentText(), "Hand prism");
    frm.cmdPlusShot_Click();
    EXPECT_DOUBLE_EQ(record(9)["PRISM"].toDouble(), 0.2);
    EXPECT_EQ(dialogs.shown.size(), 2);
}

TEST_F(Shots, AValueItsColumnRefusesIsToldAndTheRestIsStored)
{
    setBox("LEVEL", "abc");   // pasted: the box tells once it has taken it, the shot stores what it can
    QApplication::processEvents();
    ASSERT_EQ(prompter.messages, QStringList{"This field requires numeric input only"});
    prompter.messages.clear();
    frm.cmdPlusShot_Click();
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].startsWith("Error when writing LEVEL: ")) << prompter.messages[0].toStdString();
    const QVariantMap r = record(8);
    EXPECT_TRUE(r["LEVEL"].isNull());
    EXPECT_EQ(r["NOTES"], "bucket 14");
}

// A shot whose record cannot be stored is a failed shot: the ID goes back
// and nothing else is written.
TEST_F(Shots, AShotThatCannotBeStoredGivesItsIDBack)
{
    const struct {
        const char* spoil;
        const char* unit;
        const char* message;
    } cases[] = {
        {nullptr, "TOOLONGUNIT", "The shot was not stored: Error when writing UNIT: "},
        {"CREATE TRIGGER refuse BEFORE INSERT ON points BEGIN SELECT RAISE(ABORT, 'disk full'); END", "B2",
         "The shot was not stored: Error when writing the record: "},
    };
    for (const auto& c : cases) {
        SetUp();
        // The unit is found before the record is stored.
        LimitChecking = true;
        frm.SelectedUnit = "SURF";
        if (c.spoil)
            SiteDB->execute(c.spoil);
        frm.txtUnit->setEditText(c.unit);
        frm.cmdShoot_Click();
        ASSERT_EQ(prompter.messages.size(), 1);
        EXPECT_TRUE(prompter.messages[0].startsWith(c.message)) << prompter.messages[0].toStdString();
        EXPECT_TRUE(CancelFlag);
        EXPECT_EQ(recordCount(), 7);
        EXPECT_EQ(frm.txtID->currentText(), "    2");
        EXPECT_EQ(lastID("B2"), "    2");
        EXPECT_EQ(lastID("SURF"), "    1");
        EXPECT_TRUE(frm.cmdShoot->isEnabled());
        EXPECT_TRUE(dialogs.shown.isEmpty());
    }
}

TEST_F(Shots, ACancelledUnitLookupDeletesTheShotAndShowsTheLastRecord)
{
    stationOffTheUnits();
    LimitChecking = true;
    for (auto shoot : {std::function<void()>([&] { frm.cmdShoot_Click(); }), std::function<void()>([&] {
                           ButtonField[1][2] = {10, "PAT"};   // EXCAVATOR
                           ButtonFieldCount[1] = 2;
                           frm.Button_Click(1);
                       })}) {
        dialogs.then<frmSelectUnit>([](frmSelectUnit& w) { w.Command3_Click(); });
        shoot();
        EXPECT_EQ(dialogs.shown.takeLast(), "Select Unit");
        EXPECT_EQ(recordCount(), 7);
        EXPECT_EQ(currentRecNo(), 7);
        EXPECT_EQ(frm.txtID->currentText(), "    2");
        EXPECT_EQ(frm.txtCurrentRecord->text(), "7");
        EXPECT_EQ(record(7)["CODE"], "SEDIMENT");
        EXPECT_EQ(record(7)["EXCAVATOR"], "JOHN");
        EXPECT_EQ(lastID("B2"), "    2");
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    }
}

// The unit found for a stored shot cannot take it (its name is longer than
// the UNIT column): the shot counts as not taken.
TEST_F(Shots, AShotThatCannotMoveToItsUnitIsDeleted)
{
    stationOffTheUnits();
    LimitChecking = true;
    frm.SelectedUnit = "TOOLONG";
    frm.cmdShoot_Click();
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].startsWith("The shot was not stored: Error when writing UNIT: "))
        << prompter.messages[0].toStdString();
    EXPECT_EQ(recordCount(), 7);
    EXPECT_EQ(currentRecNo(), 7);
    EXPECT_EQ(frm.txtUnit->currentText(), "B2");
    EXPECT_EQ(frm.txtID->currentText(), "    2");
    EXPECT_EQ(lastID("B2"), "    2");
}

TEST_F(Shots, AUnitPickedAsDefaultServesTheNextObjects)
{
    stationOffTheUnits();
    LimitChecking = true;
    dialogs.then<frmSelectUnit>([](frmSelectUnit& w) {
        w.chkdefault->setChecked(true);
        w.Command1_Click();
    });
    frm.cmdShoot_Click();
    EXPECT_EQ(record(8)["UNIT"], "SURF");
    EXPECT_EQ(record(8)["ID"], "    2");
    EXPECT_EQ(record(8)["EXCAVATOR"], "ANNA");
    EXPECT_EQ(frm.SelectedUnit, "SURF");
    frm.txtUnit->setEditText("B2");
    frm.cmdShoot_Click();
    EXPECT_EQ(dialogs.shown, QStringList{"Select Unit"});
    EXPECT_EQ(record(9)["UNIT"], "SURF");
    EXPECT_EQ(record(9)["ID"], "    3");
    EXPECT_EQ(lastID("SURF"), "    3");
    EXPECT_EQ(lastID("B2"), "    2");
}

// Where no window can be shown (a run without a screen, whose prompter
// says so), a shot's question that a window asks goes to the prompter in
// words and is cancelled: nothing waits on a window, and nothing is stored.
TEST_F(Shots, WithoutWindowsAShotsQuestionIsToldAndCancelled)
{
    const struct {
        const char* what;
        std::function<void()> arrange;
        QString question;
    } cases[] = {
        {"an ID in use", [] { SiteDB->execute("UPDATE Ostrel_Units SET ID = '    1' WHERE Unit = 'B2'"); },
         "Duplicate ID options: Duplicate ID.  Choose which option to follow: Continuation (+ shot) of B2-2(1) / "
         "New ID of B2-3(0) / Convert to alpha ID: B2-"},
        {"a point outside the units with limits",
         [] {
             stationOffTheUnits();
             LimitChecking = true;
         },
         "Select Unit: Point is outside of defined Units with Limits.  Select Unit from list below (which are Units "
         "without Limits), or define new Unit. SURF"},
        {"a unit to define",
         [this] {
             SiteDB->execute("DELETE FROM Ostrel_Units WHERE Unit = 'SURF'");
             stationOffTheUnits();
             LimitChecking = true;
             prompter.answers = {Answer::Yes};   // Define now?
         },
         "Units: a new unit from "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        bool editorOpened = false;
        frm.ShowUnitsEditor = [&](double, double, double, double) { return editorOpened = true; };
        prompter.noWindows = true;
        prompter.windows.clear();
        c.arrange();
        frm.cmdShoot_Click();
        ASSERT_EQ(prompter.windows.size(), 1);
        EXPECT_TRUE(prompter.windows[0].startsWith(c.question)) << prompter.windows[0].toStdString();
        EXPECT_TRUE(dialogs.shown.isEmpty());
        EXPECT_FALSE(editorOpened);
        EXPECT_TRUE(CancelFlag);
        EXPECT_EQ(recordCount(), 7);
        EXPECT_EQ(frm.txtID->currentText(), "    2");
    }
}

// A CFG without the angle fields: their boxes stay hidden and their
// columns, which the table lacks, are not written.
class ProjectWithoutAngles : public ProjectOnDisk {};

TEST_F(ProjectWithoutAngles, NewObjectWritesOnlyTheColumnsOfTheCfg)
{
    makeProject({1, 2}, {"Instrument=Simulate", "CurrentStation=D1", "StationX=0", "stationY=0", "stationZ=0"});
    prompter.answers = {Answer::Yes};   // continue with the stored station
    frm.createVoice = [] { return true; };
    frm.Form_Load();
    prompter.messages.clear();
    // A1 has no row, and its next ID 1 is stored already: the new object
    // takes the number after A1's highest.
    DialogScript dialogs(frm);
    dialogs.then<frmDupID>([](frmDupID& w) {
        w.Option1[1]->setChecked(true);
        w.Command1_Click();
    });
    frm.cmdShoot_Click();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_EQ(SiteDB->scalar("SELECT count(*) FROM points").toInt(), 3);
    EXPECT_EQ(SiteDB->scalar("SELECT ID FROM points WHERE RecNo = 3"), "    3");
    EXPECT_TRUE(frm.txtHangle->isHidden());
    EXPECT_EQ(frm.txtHangle->text(), "111.505");
}

} // namespace
