// Keys typed anywhere on the recording screen: the shot buttons' Ctrl
// shortcuts, the keypad's + for a continuation shot, Esc during a shot.
#include "sample_shots.h"
#include "silent_topcon.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

using namespace Ostrel;

namespace {

class ShotKeys : public SampleShots {
protected:
    void SetUp() override
    {
        SampleShots::SetUp();
        frm.show();
        frm.activateWindow();
        QApplication::setActiveWindow(&frm);
        QApplication::processEvents();
        frm.Picture1->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), frm.Picture1);
    }
    // Typed into the box that has the focus.
    static bool type(int key, Qt::KeyboardModifiers modifiers, const QString& text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(QApplication::focusWidget(), &press);
        return press.isAccepted();
    }
};

TEST_F(ShotKeys, CtrlAndTheShortcutLetterClicksTheButton)
{
    type(Qt::Key_B, Qt::ShiftModifier | Qt::ControlModifier);
    type(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(recordCount(), 7);
    type(Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(recordCount(), 8);
    EXPECT_EQ(record(8)["CODE"], "BONE");
    ButtonVisible[2] = false;   // a hidden button has no shortcut
    type(Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(recordCount(), 8);
}

TEST_F(ShotKeys, TheKeypadsPlusTakesAContinuationShot)
{
    QWidget* notes = frm.FieldBox(FieldIndexOf("NOTES"));
    notes->setFocus();
    type(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(record(8)["SUFFIX"], 1);
    EXPECT_EQ(frm.txtSuffix->text(), "1");
    EXPECT_EQ(frmMain::BoxText(notes), "bucket 14");   // the key went no further
    EXPECT_TRUE(frm.Picture1->hasFocus());
    type(Qt::Key_Plus, Qt::NoModifier);
    EXPECT_EQ(recordCount(), 8);
}

// A database failure while the record is shown again after the keypad's +
// is told, and the key handler returns: escaping into the event loop it
// would end the program.
TEST_F(ShotKeys, AFailureAfterTheKeypadsPlusIsTold)
{
    StationInitialized = false;   // the continuation is refused
    SiteDB->execute("DELETE FROM points WHERE RecNo = 7");   // the shown record, behind the screen's back
    EXPECT_NO_THROW(frm.Form_KeyDown(Qt::Key_Plus, Qt::KeypadModifier));
    EXPECT_EQ(prompter.messages, QStringList({"Total Station not initialized.  Initialize before recording points",
                                              "The command could not be completed: The current record has been deleted."}));
}

// A New Object waits for a silent instrument; Esc cancels it, also while the
// points table has no record yet. Without a shot Esc cancels nothing.
TEST_F(ShotKeys, EscCancelsOnlyWhileAShotWaitsForTheInstrument)
{
    for (bool withRecords : {true, false}) {
        SilentTopcon topcon;
        if (!withRecords) {
            SiteDB->execute("DELETE FROM points");
            PointsRS->requery();
        }
        CancelFlag = false;
        type(Qt::Key_Escape, Qt::NoModifier);
        EXPECT_FALSE(CancelFlag);
        bool waiting = false;
        topcon.whenAsked([&] {
            waiting = StatusPanelVisible[7];
            type(Qt::Key_Escape, Qt::NoModifier);
        });
        frm.cmdShoot_Click();
        EXPECT_TRUE(waiting);
        EXPECT_TRUE(CancelFlag);
        EXPECT_EQ(recordCount(), withRecords ? 7 : 0);
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    }
}

// A second shot started while one waits would take its reply: the keypad's
// +, a button's shortcut and the shot commands themselves start nothing, and
// no other key reaches the screen's boxes.
TEST_F(ShotKeys, NothingButEscActsWhileAShotWaits)
{
    SilentTopcon topcon;
    QWidget* notes = frm.FieldBox(FieldIndexOf("NOTES"));
    bool cancelledEarly = true;
    topcon.whenAsked([&] {
        type(Qt::Key_Plus, Qt::KeypadModifier);
        type(Qt::Key_B, Qt::ControlModifier);
        frm.cmdShoot_Click();
        frm.cmdPlusShot_Click();
        frm.Button_Click(1);
        frm.Command1_Click();
        notes->setFocus();
        type(Qt::Key_X, Qt::NoModifier, "x");
        cancelledEarly = CancelFlag;
        type(Qt::Key_Escape, Qt::NoModifier);
    });
    frm.cmdShoot_Click();
    EXPECT_FALSE(cancelledEarly);
    EXPECT_TRUE(CancelFlag);
    EXPECT_EQ(topcon.measurementsAsked(), 1);
    EXPECT_EQ(recordCount(), 7);
    EXPECT_EQ(frm.txtID->currentText(), "    2");
    EXPECT_EQ(lastID("B2"), "    2");
    EXPECT_EQ(frmMain::BoxText(notes), "bucket 14");
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

} // namespace
