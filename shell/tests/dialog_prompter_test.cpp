// The message boxes of the program: Return presses the default button the
// question names, the first button otherwise.
#include "dialog_prompter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Ostrel;

namespace {

// Presses Return in the message box once it shows.
void pressReturnWhenShown()
{
    // The zero-delay shot fires inside the event loop of the blocking message call made next,
    // after this function has returned.
    QTimer::singleShot(0, [] {
        QWidget* box = QApplication::activeModalWidget();
        // The box may not be up yet, so another shot is queued and the check repeats until a modal
        // widget exists.
        if (!box) {
            pressReturnWhenShown();
            return;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // sendEvent delivers Return at once, and the box then closes with whichever button Return
        // presses.
        QApplication::sendEvent(box, &press);
    });
}

} // namespace

TEST(DialogPrompter, ReturnGivesTheDefaultButton)
{
    const struct {
        Buttons buttons;
        Answer defaultButton;
    } cases[] = {
        {Buttons::YesNo, Answer::No},
        {Buttons::YesNo, Answer::Yes},
        {Buttons::YesNoCancel, Answer::Cancel},
        {Buttons::OKCancel, Answer::OK},
    };
    DialogPrompter prompter;
    for (const auto& c : cases) {
        // Armed before every case, since each shot presses Return only once and message blocks
        // until its box closes.
        pressReturnWhenShown();
        EXPECT_EQ(prompter.message("Delete?", c.buttons, Icon::Question, QString(), c.defaultButton), c.defaultButton);
    }
}

TEST(DialogPrompter, WithoutANamedDefaultReturnGivesTheFirstButton)
{
    // Installs the real dialogs as MsgBox's prompter and clears that again on leaving the test.
    struct Installed {
        DialogPrompter dialogs;
        Installed() { setPrompter(&dialogs); }
        ~Installed() { setPrompter(nullptr); }
    } installed;
    pressReturnWhenShown();
    // With no default named, Return gives Yes, the first button of YesNo.
    EXPECT_EQ(MsgBox("Update now?", Buttons::YesNo), Answer::Yes);
    pressReturnWhenShown();
    EXPECT_EQ(MsgBox("Update now?", Buttons::YesNo, Answer::No), Answer::No);
}
