// After a message box, on a display where nothing makes the screen's
// window active again (no window manager), the keys typed still reach the
// box in focus, Tab still moves between the boxes and a click still moves
// the focus and then activates the window. What is typed there is asked
// about before anything else happens, as in an active window, and a box
// goes back to the value the record holds. A text dropped into the box in
// focus is taken as a typed one, and Esc cancels a shot that waits for the
// instrument.
#include "bare_x.h"
#include "earlier_sample.h"
#include "editing_fixture.h"
#include "helpers.h"
#include "modal_messages.h"
#include "screen_text.h"
#include "silent_topcon.h"
#include "window_input.h"

#include <QMimeData>
#include <QPushButton>
#include <functional>

using namespace Ostrel;
using namespace WindowInput;

namespace {

template <typename Fixture> class AfterAMessage : public Fixture {
protected:
    QWidget* excavator() const { return this->fieldBox("EXCAVATOR"); }
    QString question(const char* field, const QString& text) const
    {
        return "Update value of " + this->frm.VarLabel[FieldIndexOf(QLatin1String(field))]->text() + " to '" + text
            + "'";
    }
    QWidget* keyWidget() const { return this->frm.window()->focusWidget(); }

    // B2-2's code typed anew and left with Tab; the question and the change
    // message come up in modal windows of their own. The focus is in the
    // excavator box.
    void codeLeftWithTab()
    {
        this->focus(this->fieldBox("CODE"));
        Type(&this->frm, QStringLiteral("CERAMIC"));
        this->prompter.answers = {Answer::Yes};
        Key(&this->frm, Qt::Key_Tab);
        ASSERT_EQ(this->prompter.messages.value(0), question("CODE", QStringLiteral("CERAMIC")));
        ASSERT_EQ(ValueText(this->stored(7, "CODE")), "CERAMIC");
    }
    // B2-2's excavator typed anew and stored with Enter; the change message
    // (which the earlier edition's sample silences) comes up in a modal
    // window of its own, and once it is closed the screen's window is no
    // longer the active one. The focus stays in the excavator box.
    void excavatorEntered()
    {
        NoUpdateAlert = false;
        this->focus(excavator());
        Type(&this->frm, QStringLiteral("PETER"));
        Key(&this->frm, Qt::Key_Return);
        ASSERT_EQ(this->prompter.messages, QStringList{"1 shot(s) on B2-2 changed"});
        ASSERT_EQ(ValueText(this->stored(7, "EXCAVATOR")), "PETER");
        ASSERT_FALSE(this->frm.isActiveWindow());
    }
};

class EditsAfterAMessageOnBareX : public AfterAMessage<EditingScreen> {};

// A 2 typed into the excavator box, then whatever comes next: the question
// about it comes first, and No keeps what the record holds, in the box, the
// record, the next shot and the unit's defaults.
TEST_F(EditsAfterAMessageOnBareX, WhatIsTypedIsAskedAboutBeforeTheNextStep)
{
    OSTREL_ONLY_ON_BARE_X();
    const struct {
        const char* message;
        std::function<void()> prelude;
    } messages[] = {
        {"after the code's question", [this] { codeLeftWithTab(); }},
        {"after the excavator's change message", [this] { excavatorEntered(); }},
    };
    const struct {
        const char* next;
        std::function<void()> act;
    } nextSteps[] = {
        {"Tab", [this] { Key(&frm, Qt::Key_Tab); }},
        {"a click on New Object", [this] { Click(frm.cmdShoot); }},
        {"a click on +-Shot", [this] { Click(frm.cmdPlusShot); }},
        {"the keypad's +", [this] { Key(&frm, Qt::Key_Plus, Qt::KeypadModifier); }},
        {"Ctrl+B, the Bone button", [this] { Key(&frm, Qt::Key_B, Qt::ControlModifier); }},
        {"Page Up", [this] { Key(&frm, Qt::Key_PageUp); }},
        {"a click into the notes", [this] { Click(fieldBox("NOTES")); }},
    };
    for (const auto& m : messages)
        for (const auto& n : nextSteps) {
            SCOPED_TRACE(std::string(n.next) + " " + m.message);
            SetUp();
            ModalMessages modal(prompter);
            showRecord(7);
            m.prelude();
            ASSERT_EQ(keyWidget(), excavator());
            const QString kept = ValueText(stored(7, "EXCAVATOR"));
            prompter.messages.clear();
            Type(&frm, QStringLiteral("2"));
            const QString typed = frmMain::BoxText(excavator());
            ASSERT_TRUE(typed.endsWith('2'));
            prompter.answers = {Answer::No};
            n.act();
            EXPECT_EQ(prompter.messages.value(0), question("EXCAVATOR", typed))
                << prompter.messages.join('|').toStdString();
            EXPECT_EQ(frmMain::BoxText(excavator()), ValueText(PointsRS->value(QStringLiteral("EXCAVATOR"))));
            EXPECT_EQ(ValueText(stored(7, "EXCAVATOR")), kept);
            for (const char* table : {"points", "Ostrel_Units"})
                EXPECT_EQ(file->scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE EXCAVATOR LIKE '%2%'")
                                           .arg(QLatin1String(table)))
                              .toInt(),
                          0)
                    << table;
        }
}

template <typename Fixture> class CoordinatesAfterAMessageOnBareX : public AfterAMessage<Fixture> {};
using Editions = testing::Types<EditingScreen, EarlierEditing>;
TYPED_TEST_SUITE(CoordinatesAfterAMessageOnBareX, Editions);

// A coordinate box clicked after a message (the click that activates the
// window again) and left with a value typed but not stored shows the
// record's coordinate again, whichever coordinate box had the focus before.
TYPED_TEST(CoordinatesAfterAMessageOnBareX, ABoxGoesBackToTheRecordsCoordinate)
{
    OSTREL_ONLY_ON_BARE_X();
    const char* const axes[] = {"X", "Y", "Z"};
    for (int before : {-1, 0, 2})
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(std::string(axes[k]) + (before < 0 ? "" : std::string(" after ") + axes[before]));
            this->SetUp();
            ModalMessages modal(this->prompter);
            this->showRecord(7);
            if (before >= 0)
                Click(this->frm.txtXYZ[before]);
            this->excavatorEntered();
            Click(this->frm.txtXYZ[k]);
            Type(&this->frm, QStringLiteral("1011.5"));
            this->prompter.answers = {Answer::No};   // the earlier edition asks
            Key(&this->frm, Qt::Key_Tab);
            const QString coordinate = Fixed(this->stored(7, axes[k]).toDouble(), 3);
            EXPECT_EQ(this->frm.txtXYZ[k]->currentText(), coordinate);
            EXPECT_NE(coordinate, "1011.500");
        }
}

// A text dragged from another program and let go over the excavator box,
// which has the window's focus, goes in as a typed one: leaving the box asks
// about it and Yes stores it.
TEST_F(EditsAfterAMessageOnBareX, ATextDroppedIntoTheBoxInFocusIsTaken)
{
    OSTREL_ONLY_ON_BARE_X();
    ModalMessages modal(prompter);
    showRecord(7);
    excavatorEntered();
    ASSERT_EQ(keyWidget(), excavator());
    auto* edit = static_cast<QLineEdit*>(excavator());
    QMimeData data;
    data.setText(QStringLiteral("ANNA "));
    const QPoint at(1, edit->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &drop);
    const QString dropped = edit->text();
    ASSERT_TRUE(dropped.startsWith(QStringLiteral("ANNA "))) << dropped.toStdString();
    prompter.messages.clear();
    prompter.answers = {Answer::Yes};
    Key(&frm, Qt::Key_Tab);
    EXPECT_EQ(prompter.messages.value(0), question("EXCAVATOR", dropped));
    EXPECT_EQ(ValueText(stored(7, "EXCAVATOR")), dropped);
    EXPECT_EQ(dropped, "ANNA PETER");
}

class ShotsAfterAMessageOnBareX : public AfterAMessage<EditingScreen> {};

// A shot started with the keys after a message waits for an instrument that
// does not answer; Esc typed in the window cancels it: nothing is stored,
// nothing is told, and the screen shows B2-2 again.
TEST_F(ShotsAfterAMessageOnBareX, EscCancelsTheShot)
{
    OSTREL_ONLY_ON_BARE_X();
    const struct {
        const char* shot;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } shots[] = {
        {"Ctrl+B, the Bone button", Qt::Key_B, Qt::ControlModifier},
        {"the keypad's +", Qt::Key_Plus, Qt::KeypadModifier},
    };
    for (const auto& s : shots) {
        SCOPED_TRACE(s.shot);
        SetUp();
        ModalMessages modal(prompter);
        SilentTopcon topcon;
        showRecord(7);
        excavatorEntered();
        prompter.messages.clear();
        bool waiting = false;
        topcon.whenAsked([&] {
            waiting = StatusPanelVisible[7];
            Key(&frm, Qt::Key_Escape);
        });
        Key(&frm, s.key, s.modifiers);
        EXPECT_FALSE(topcon.waitingToAct());
        EXPECT_TRUE(waiting);
        EXPECT_EQ(topcon.measurementsAsked(), 1);
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
        EXPECT_EQ(file->scalar(QStringLiteral("SELECT count(*) FROM points")).toInt(), 7);
        EXPECT_EQ(frm.txtID->currentText(), "    2");
        EXPECT_EQ(frm.txtSuffix->text(), "0");
    }
}

} // namespace
