// Keys typed anywhere on the recording screen: the shot buttons' Ctrl
// shortcuts, the keypad's + for a continuation shot, Esc during a shot.
#include "field_model.h"
#include "sample_shots.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

using namespace Ostrel;

namespace {

class ShotKeys : public SampleShots {
protected:
    void SetUp() override
    {
        SampleShots::SetUp();
        frm.show();
        frm.activateWindow();
        QApplication::processEvents();
        frm.Picture1->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), frm.Picture1);
    }
    // Typed into the box that has the focus.
    static bool type(int key, Qt::KeyboardModifiers modifiers)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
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

TEST_F(ShotKeys, EscCancelsOnlyWhileAShotWaitsForTheInstrument)
{
    for (bool withTable : {true, false}) {
        warning(Warning::Points) = !withTable;
        CancelFlag = false;
        StatusPanelVisible[7] = false;
        frm.Form_KeyDown(Qt::Key_Escape, Qt::NoModifier);
        EXPECT_FALSE(CancelFlag);
        StatusPanelVisible[7] = true;
        frm.Form_KeyDown(Qt::Key_Escape, Qt::NoModifier);
        EXPECT_TRUE(CancelFlag);
    }
}

} // namespace
