/*
 * Tests the set-horizontal-angle dialog against a fake instrument on an opened port. The box
 * filters typed keys, and leaving it checks the DDD.MMSS shape. Set sends the angle in the command
 * form of a Topcon or Wild, says "Angle Set" and closes the dialog. Silence, Cancel, a lost line,
 * simulation, a make without the command and bad input each send nothing or leave the window up.
 * SetAngle follows the user's path in order: open the port, show the window, fill the box, press
 * Set.
 */
#include "frm_horiz_angle.h"

#include "link_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Ostrel;
using namespace OstrelWindows;

namespace {

// This message is shown for a value that has no point or has more than one; an empty or blank box
// passes this check.
const QString AsDMS = "Enter Horizontal Angle as DDD.MMSS";

// Types the text key by key, as the user would.
void Type(QWidget* box, const QString& text)
{
    // Each character goes as a KeyPress with key code 0 and only its text, so the box's own filter
    // decides what stays.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
}

class HorizAngleTest : public LinkTest {
protected:
    void SetAngle(const QString& type, const QString& text)
    {
        OpenPort(type);
        window.show();
        window.Text1->setText(text);
        window.Command1_Click();
    }
    // A new dialog is built for each test, so no state from one test reaches the next.
    frmHorizAngle window;
};

TEST_F(HorizAngleTest, Window)
{
    EXPECT_EQ(window.windowTitle(), "Set Horizontal Angle");
    EXPECT_EQ(window.Label1->text(), "Enter Horizontal Angle (DDD.MMSS)");
    EXPECT_TRUE(window.Label1->font().bold());
}

TEST_F(HorizAngleTest, OnlyDigitsAndThePointCanBeTyped)
{
    // Letters, the blank and the minus are dropped; only digits and the point reach the box.
    Type(window.Text1, "1a2 3.-4x5");
    EXPECT_EQ(window.Text1->text(), "123.45");
}

TEST_F(HorizAngleTest, LeavingTheBoxWithoutAPointIsRefused)
{
    window.Text1->setText("123");
    EXPECT_FALSE(window.Text1_LostFocus());
    EXPECT_EQ(prompter.messages, QStringList{AsDMS});
    prompter.messages.clear();
    // An empty or blank box is let through here; the Set button reports it instead.
    for (const char* fine : {"", "  ", "123.4550", "0.5"}) {
        window.Text1->setText(fine);
        EXPECT_TRUE(window.Text1_LostFocus()) << fine;
    }
    window.Text1->setText("1.2.3");
    EXPECT_FALSE(window.Text1_LostFocus());
    EXPECT_EQ(prompter.messages, QStringList{AsDMS});
}

TEST_F(HorizAngleTest, TopconTakesTheAngle)
{
    fake.on(Topcon("J+1234550d"), TopconAnswer);
    // Setting the angle must go ahead even though a cancelled shot left the flag set.
    CancelFlag = true;   // left by a cancelled shot
    SetAngle("Topcon", "123.4550");
    EXPECT_EQ(prompter.messages, QStringList{"Angle Set"});
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(fake.received(), Topcon("J+1234550d"));
}

TEST_F(HorizAngleTest, ShortAngleIsPaddedAfterThePoint)
{
    // 90.5 is padded to 90.5000 and sent as 905000; the degrees are not padded to three figures.
    fake.on(Topcon("J+905000d"), TopconAnswer);
    SetAngle("Topcon", "90.5");
    EXPECT_EQ(prompter.messages, QStringList{"Angle Set"});
    EXPECT_EQ(fake.received(), Topcon("J+905000d"));
}

TEST_F(HorizAngleTest, WildTakesTheAngle)
{
    // A Wild takes the angle as eight figures: 123.455 becomes 12345500, and the answer is a bare
    // question mark.
    fake.on("PUT/21...4+12345500 \r\n", "?\r\n");
    SetAngle("Wild", "123.455");
    EXPECT_EQ(prompter.messages, QStringList{"Angle Set"});
}

TEST_F(HorizAngleTest, SilentInstrumentIsACommunicationsError)
{
    // The waits are shortened, so the silence ends quickly; the window stays up for another try.
    ShortWaits();
    SetAngle("Topcon", "10.3000");
    EXPECT_EQ(prompter.messages, QStringList{CommError});
    EXPECT_TRUE(window.isVisible());
}

// Cancel (or Esc) while Set Angle waits ends the wait; the window stays for
// another try, and the user's cancel is not told.
TEST_F(HorizAngleTest, CancelEndsTheWaitAndKeepsTheWindow)
{
    bool waiting = false;
    // When the command arrives, status panel 7 must be shown and Set disabled, which proves the
    // wait is running; reject then acts as Esc.
    WhenReceived(Topcon("J+103000d"), [&] {
        waiting = StatusPanelVisible[7] && !window.Command1->isEnabled();
        window.reject();
    });
    clock.start();
    SetAngle("Topcon", "10.3000");
    EXPECT_LT(clock.elapsed(), WellBeforeTheReplyWaitMs);
    EXPECT_TRUE(waiting);
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.Command1->isEnabled());
    // With no wait running, the same reject now closes the window.
    window.reject();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(HorizAngleTest, ALostInstrumentIsToldOnce)
{
    // The line is lost before the window opens, so Set finds it already lost; the message names
    // the device and the cause once.
    OpenPort("Wild");
    fake.hangUp();
    IdleUntilLost();
    window.show();
    window.Text1->setText("10.3000");
    window.Command1_Click();
    EXPECT_EQ(prompter.messages, QStringList{LostMessage(fake.device(), "The line was hung up.")});
    EXPECT_TRUE(window.isVisible());
}

TEST_F(HorizAngleTest, SimulateSendsNothingAndSaysAngleSet)
{
    SetAngle("Simulate", "10.3000");
    EXPECT_EQ(prompter.messages, QStringList{"Angle Set"});
    ShortWaits();
    Pause(5);   // 50 ms: nothing comes later either
    EXPECT_EQ(fake.received(), "");
}

TEST_F(HorizAngleTest, InstrumentWithoutTheCommandIsTold)
{
    SetAngle("Sokkia", "10.3000");
    EXPECT_EQ(prompter.messages,
              QStringList{"The horizontal angle can only be set on a Topcon or Wild total station."});
    ShortWaits();
    Pause(5);   // 50 ms: nothing comes later either
    EXPECT_EQ(fake.received(), "");
}

TEST_F(HorizAngleTest, EmptyOrBadAngleSendsNothing)
{
    // An empty box gets its own message; the "123" that follows gets the DMS message, so both
    // messages pile up.
    SetAngle("Topcon", "");
    EXPECT_EQ(prompter.messages, QStringList{"Enter horizontal angle"});
    window.Text1->setText("123");
    window.Command1_Click();
    EXPECT_EQ(prompter.messages, (QStringList{"Enter horizontal angle", AsDMS}));
    EXPECT_TRUE(window.isVisible());
    ShortWaits();
    Pause(5);   // 50 ms: nothing comes later either
    EXPECT_EQ(fake.received(), "");
}

TEST_F(HorizAngleTest, CancelSendsNothing)
{
    OpenPort("Topcon");
    window.show();
    window.Text1->setText("123.4550");
    // Command2 is Cancel: it closes the window without sending anything or saying anything.
    window.Command2_Click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(prompter.messages.isEmpty());
    ShortWaits();
    Pause(5);   // 50 ms: nothing comes later either
    EXPECT_EQ(fake.received(), "");
}

} // namespace
