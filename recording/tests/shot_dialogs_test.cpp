// The small windows that serve a shot: the offset, the prism choice during a
// measurement, the unit pick list, the duplicate-ID choice, the status and
// the progress window.
#include "frm_dup_id.h"
#include "frm_offset.h"
#include "frm_select_prism.h"
#include "frm_select_unit.h"
#include "frm_status.h"
#include "frm_takeshot.h"
#include "qt_print.h"
#include "sample_shots.h"
#include "settings_file.h"
#include "shot.h"
#include "suspending_events.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

using namespace Ostrel;

namespace {

struct OffsetCase {
    const char* caption;
    const char* typed;
    int scale;                 // 0 m, 1 cm, 2 mm
    std::deque<Answer> answers;
    QStringList messages;
    bool closed, cancelled;
    const char* boxAfter;
    double offsetValue;
};

void PrintTo(const OffsetCase& c, std::ostream* os)
{
    *os << QString(c.caption).remove(' ').toStdString() << "_" << QString(c.typed).remove('.').remove('-').toStdString()
        << "_scale" << c.scale;
}

class Offset : public RecordingScreen, public testing::WithParamInterface<OffsetCase> {};

TEST_P(Offset, MovesTheCoordinateByTheTypedDistance)
{
    const OffsetCase c = GetParam();
    frm.OriginalXYZ = 100.5;
    frm.OffsetValue = -1;
    frmOffSet window(frm);
    EXPECT_TRUE(window.OffSetScale[1]->isChecked());   // cm when it opens
    window.setWindowTitle(c.caption);
    window.Varname = "X";
    window.Text1->setText(c.typed);
    window.OffSetScale[c.scale]->setChecked(true);
    window.show();
    prompter.answers = c.answers;
    window.Command1_Click();
    EXPECT_EQ(prompter.messages, c.messages);
    EXPECT_EQ(window.isVisible(), !c.closed);
    EXPECT_EQ(CancelFlag, c.cancelled);
    EXPECT_EQ(window.Text1->text(), c.boxAfter);
    EXPECT_DOUBLE_EQ(frm.OffsetValue, c.offsetValue);
}

const QString Km = "Offsetting a point by more than a kilometer does not seem right -- if that's the case, then do it in "
                   "increments";

INSTANTIATE_TEST_SUITE_P(
    Cases, Offset,
    testing::Values(
        OffsetCase{"Offset East", "250", 1, {Answer::Yes}, {"Adjust X from 100.500 to 103.000?"}, true, false, "2.5", 103},
        OffsetCase{"Offset West", "250", 1, {Answer::Yes}, {"Adjust X from 100.500 to 98.000?"}, true, false, "2.5", 98},
        OffsetCase{"Offset East", "250", 1, {Answer::No}, {"Adjust X from 100.500 to 103.000?"}, true, true, "2.5", -1},
        OffsetCase{"Offset Up", "1500", 0, {}, {Km}, false, false, "1500", -1},
        OffsetCase{"Offset Up", "1500000", 2, {}, {Km}, false, false, "1500", -1},
        OffsetCase{"Offset Down", "-1500", 0, {}, {Km}, false, false, "-1500", -1},
        OffsetCase{"Offset North", "", 0, {}, {"Offset value must be numeric"}, false, false, "", -1},
        OffsetCase{"Offset North", "-", 0, {}, {"Offset value must be numeric"}, false, false, "-", -1}));

TEST_F(RecordingScreen, OffsetCancelAndTyping)
{
    frmOffSet window(frm);
    window.show();
    window.Text1->setFocus();
    for (const char* typed : {"1", "a", "2", ".", ",", "-", "5"})
        window.Text1->insert(typed);
    EXPECT_EQ(window.Text1->text(), "12.-5");   // digits, the point and the minus sign only
    window.reject();                        // Esc
    EXPECT_TRUE(CancelFlag);
    EXPECT_FALSE(window.isVisible());
}

class ShotDialogs : public SampleShots {
protected:
    // A shot on B2-2 whose only window, titled so, gets Esc with the focus on
    // the control given (after mark, when given, has acted on the window):
    // the window closes and the shot is cancelled with nothing stored, the ID
    // box back on the shown record's ID and nothing told.
    template <class Window>
    void expectEscCancelsTheShot(const char* title, QWidget* (*control)(Window&), void (*mark)(Window&) = nullptr)
    {
        dialogs.shown.clear();
        bool closed = false;
        dialogs.then<Window>([&](Window& w) {
            w.show();
            if (mark)
                mark(w);
            control(w)->setFocus();
            PressEsc(*control(w));
            closed = w.isHidden();
        });
        frm.cmdShoot_Click();
        EXPECT_EQ(dialogs.shown, QStringList{title});
        EXPECT_TRUE(closed);
        EXPECT_TRUE(CancelFlag);
        EXPECT_EQ(recordCount(), 7);
        EXPECT_EQ(frm.txtID->currentText(), "    2");
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    }
};

// The prism window during a measurement, refilled at every showing.
TEST_F(ShotDialogs, ThePrismWindowSetsThePoleOfTheMeasurement)
{
    dialogs.then<frmSelectPrism>([](frmSelectPrism& w) {
        EXPECT_EQ(w.txtprism->count(), 3);
        EXPECT_EQ(w.txtprism->currentText(), "Pole 1.50");
        EXPECT_FALSE(CancelFlag);
        w.txtprism->setCurrentIndex(w.txtprism->findText("Hand prism"));
        w.cmdOK_Click();
    });
    OstrelWindows::MeasureSiteShot(1);
    EXPECT_FALSE(CancelFlag);
    EXPECT_DOUBLE_EQ(Shot.PoleHeight, 0.2);
    EXPECT_DOUBLE_EQ(Shot.PoleOffset, 0.03);

    dialogs.then<frmSelectPrism>([](frmSelectPrism& w) { w.Command1_Click(); });
    OstrelWindows::MeasureSiteShot(1);
    EXPECT_TRUE(CancelFlag);

    frm.txtPrism->setCurrentIndex(-1);
    dialogs.then<frmSelectPrism>([&](frmSelectPrism& w) {
        EXPECT_EQ(w.txtprism->currentIndex(), -1);
        w.cmdOK_Click();
        EXPECT_EQ(prompter.messages, QStringList{"Select a prism from the list, or Cancel."});
        EXPECT_EQ(w.result(), 0);
        w.reject();
    });
    frm.ShowPrismWindow();
    EXPECT_TRUE(CancelFlag);
    EXPECT_TRUE(dialogs.wrongDialogs.isEmpty());
}

TEST_F(ShotDialogs, ThePickListNeedsAUnitOfTheList)
{
    frmSelectUnit w;
    w.txtUnit->addItems({"SURF", "SPOIL"});
    w.txtUnit->setEditText("ELSEWHERE");
    w.show();
    w.Command1_Click();
    EXPECT_EQ(prompter.messages, QStringList{"Select Unit, Define a new Unit, or Cancel"});
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.UnitSelected.isEmpty());
    w.txtUnit->setCurrentIndex(0);
    w.Command1_Click();
    EXPECT_EQ(w.UnitSelected, "SURF");
    EXPECT_TRUE(w.DefaultUnit.isEmpty());
    EXPECT_FALSE(w.Cancelling);
    EXPECT_FALSE(w.isVisible());
}

// B2's last ID is 1, and its next ID, 2, is B2-2's: New Object offers the
// three ways on while the screen's handlers are quiet, and stores the shot
// of the way chosen; Cancel takes no shot.
TEST_F(ShotDialogs, ADuplicateUnitIDOffersThreeWays)
{
    const struct {
        int option;   // -1: Cancel
        const char* id;   // "": the letters offered
        int suffix;
        QStringList asked;
        const char* b2Last;
    } cases[] = {
        {0, "    2", 1, {}, "    2"},
        {1, "    3", 0, {"Reset Last ID in Unit B2 to 3?"}, "    3"},
        {2, "", 0, {}, "    1"},
        {-1, nullptr, 0, {}, "    1"},
    };
    for (const auto& c : cases) {
        SetUp();
        dialogs.shown.clear();
        SiteDB->execute("UPDATE Ostrel_Units SET ID = '    1' WHERE Unit = 'B2'");
        QStringList captions;
        dialogs.then<frmDupID>([&](frmDupID& w) {
            EXPECT_TRUE(EventsSuspended());
            for (QRadioButton* o : w.Option1)
                captions << o->text();
            if (c.option < 0)
                return w.Command2_Click();
            w.Option1[c.option]->setChecked(true);
            w.Command1_Click();
        });
        prompter.answers = {Answer::Yes};
        frm.cmdShoot_Click();
        EXPECT_EQ(dialogs.shown, QStringList{"Duplicate ID options"});
        ASSERT_EQ(captions.size(), 3);
        EXPECT_EQ(captions[0], "Continuation (+ shot) of B2-2(1)");
        EXPECT_EQ(captions[1], "New ID of B2-3(0)");
        EXPECT_TRUE(captions[2].startsWith("Convert to alpha ID: B2-")) << captions[2].toStdString();
        EXPECT_EQ(prompter.messages, c.asked);
        EXPECT_EQ(lastID("B2"), c.b2Last);
        EXPECT_FALSE(EventsSuspended());
        if (c.option < 0) {
            EXPECT_EQ(recordCount(), 7);
            EXPECT_EQ(frm.txtID->currentText(), "    2");
            continue;
        }
        const QVariantMap r = record(8);
        EXPECT_EQ(r["UNIT"], "B2");
        EXPECT_EQ(r["ID"], *c.id ? QString(c.id) : captions[2].mid(24));
        EXPECT_EQ(r["SUFFIX"], c.suffix);
        EXPECT_EQ(frm.txtID->currentText(), r["ID"]);
    }
    // An ID nobody has is not asked about.
    SetUp();
    dialogs.shown.clear();
    frm.cmdShoot_Click();
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(record(8)["ID"], "    3");
}

// Esc is the duplicate-ID choice's Cancel wherever the focus stands, also
// after another way was marked: no shot is stored, B2's last ID stays and
// the ID box shows the shown record's ID again.
TEST_F(ShotDialogs, EscInTheDuplicateIDChoiceIsItsCancel)
{
    const struct {
        const char* focus;
        QWidget* (*control)(frmDupID&);
    } cases[] = {
        {"first way", [](frmDupID& w) -> QWidget* { return w.Option1[0]; }},
        {"way marked", [](frmDupID& w) -> QWidget* { return w.Option1[2]; }},
        {"OK", [](frmDupID& w) -> QWidget* { return w.Command1; }},
        {"Cancel", [](frmDupID& w) -> QWidget* { return w.Command2; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focus);
        SetUp();
        SiteDB->execute("UPDATE Ostrel_Units SET ID = '    1' WHERE Unit = 'B2'");
        expectEscCancelsTheShot<frmDupID>("Duplicate ID options", c.control,
                                          [](frmDupID& w) { w.Option1[2]->setChecked(true); });
        EXPECT_EQ(lastID("B2"), "    1");
    }
}

// Esc is the unit pick list's Cancel wherever the focus stands: the units
// editor of Define New does not open and the shot is not stored.
TEST_F(ShotDialogs, EscInTheUnitPickListIsItsCancel)
{
    const struct {
        const char* focus;
        QWidget* (*control)(frmSelectUnit&);
    } cases[] = {
        {"unit box", [](frmSelectUnit& w) -> QWidget* { return w.txtUnit; }},
        {"Set as default", [](frmSelectUnit& w) -> QWidget* { return w.chkdefault; }},
        {"OK", [](frmSelectUnit& w) -> QWidget* { return w.Command1; }},
        {"Define New", [](frmSelectUnit& w) -> QWidget* { return w.Command2; }},
        {"Cancel", [](frmSelectUnit& w) -> QWidget* { return w.Command3; }},
    };
    int editorShown = 0;
    frm.ShowUnitsEditor = [&](double, double, double, double) {
        ++editorShown;
        return false;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focus);
        SetUp();
        editorShown = 0;
        stationOffTheUnits();
        LimitChecking = true;
        expectEscCancelsTheShot<frmSelectUnit>("Select Unit", c.control);
        EXPECT_EQ(editorShown, 0);
    }
}

TEST_F(ShotDialogs, StatusShowsTheOpenFilesAndTheInstrument)
{
    frmStatus w;
    EXPECT_EQ(w.windowTitle(), "Ostrel Status");
    EXPECT_EQ(w.txtcfgfile->text(), CFGFile);
    EXPECT_EQ(w.txtinifile->text(), SettingsPath());
    EXPECT_EQ(w.txtdbname->text(), SiteDBFile);
    EXPECT_EQ(w.txtPointsTable->text(), "points");
    EXPECT_EQ(w.txttotalstation->text(), "Simulate");
    EXPECT_EQ(w.txtcomport->text(), "COM1");
    EXPECT_EQ(w.txtsettings->text(), "9600,n,8,1");
    EXPECT_TRUE(w.txtcfgfile->isReadOnly());
    w.show();
    w.Command1[0]->click();
    EXPECT_FALSE(w.isVisible());
}

TEST(TakeShot, ProgressAndCancelAreCentred)
{
    frmTakeshot w;
    EXPECT_EQ(w.windowTitle(), "Recording point...");
    for (QWidget* c : std::initializer_list<QWidget*>{w.progress, w.Command1})
        EXPECT_NEAR(c->x() + c->width() / 2.0, w.width() / 2.0, 1);
    w.show();
    w.Command1->click();
    EXPECT_FALSE(w.isVisible());
}

} // namespace
