// After a New Object the cursor waits in the first empty field, CODE, whose
// box waits empty (the earlier edition leaves the cursor on the record bar,
// and an empty box entered waits the same way). However the caret is moved
// and whatever is rubbed out before typing (a click, an arrow key, Backspace;
// in the earlier edition also Home, End and Delete, which the current one
// keeps for the record bar), what is typed or pasted is the value, and
// Enter or the question at Tab stores it. The keys and clicks reach the
// screen's window as the window system brings them.
#include "bare_x.h"
#include "earlier_sample.h"
#include "edition.h"
#include "editing_fixture.h"

#include <QClipboard>
#include <QMouseEvent>
#include <QWindow>
#include <vector>

using namespace Ostrel;

namespace {

template <typename Fixture> class BlankBoxAfterShot : public Fixture {
protected:
    using Fixture::frm;
    using Fixture::prompter;

    void key(int code, const QString& text = QString(), Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, code, modifiers, text);
            QGuiApplication::sendEvent(frm.windowHandle(), &event);
        }
        QApplication::processEvents();
    }
    void keys(const QString& text)
    {
        for (QChar c : text)
            key(c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : c.unicode(), QString(c));
    }
    // A click near the right end of the box.
    void click(QWidget* box)
    {
        QWidget* target = frmMain::BoxLine(box);
        const QPoint inBox(target->width() - 3, target->height() / 2);
        const QPointF inWindow = target->mapTo(&frm, inBox);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, inWindow, inWindow, target->mapToGlobal(QPointF(inBox)), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QGuiApplication::sendEvent(frm.windowHandle(), &event);
        }
        QApplication::processEvents();
    }

    void typedIntoTheBlankBoxIsStored()
    {
        enum class Then { Enter, Tab };
        constexpr int Click = 0;
        const struct {
            const char* field;      // CODE waits for the keys; another box is entered after the shot
            const char* way;        // how the caret is moved, what is rubbed out
            std::vector<int> keys;  // Click: a click
            const char* typed;
            bool pasted;            // with Ctrl+V, not typed
            Then then;
            QVariant stored;
            bool earlierOnly = false;   // the current edition's Home, End and Delete act on the record
        } cases[] = {
            {"CODE", "a click", {Click}, "BONE", false, Then::Enter, "BONE"},
            {"CODE", "a click", {Click}, "BONE", false, Then::Tab, "BONE"},
            {"CODE", "Right", {Qt::Key_Right}, "LITHIC", false, Then::Tab, "LITHIC"},
            {"CODE", "Left", {Qt::Key_Left}, "CHARCOAL", false, Then::Enter, "CHARCOAL"},
            {"NOTES", "Left", {Qt::Key_Left}, "flake", false, Then::Enter, "flake"},
            {"NOTES", "Right", {Qt::Key_Right}, "burnt flake", false, Then::Tab, "burnt flake"},
            {"LEVEL", "Right", {Qt::Key_Right}, "5", false, Then::Tab, 5.0},
            {"CODE", "Right, Backspace", {Qt::Key_Right, Qt::Key_Backspace}, "FLINT", false, Then::Tab, "FLINT"},
            {"CODE", "a click, Backspace", {Click, Qt::Key_Backspace}, "BONE", false, Then::Enter, "BONE"},
            {"CODE", "Right, Backspace", {Qt::Key_Right, Qt::Key_Backspace}, "FLINT", true, Then::Tab, "FLINT"},
            {"NOTES", "Right, Backspace", {Qt::Key_Right, Qt::Key_Backspace}, "charcoalfragment", false, Then::Tab,
             "charcoalfragment"},
            {"NOTES", "a click, Backspace", {Click, Qt::Key_Backspace}, "flake", true, Then::Enter, "flake"},
            {"LEVEL", "Right, Backspace, Backspace", {Qt::Key_Right, Qt::Key_Backspace, Qt::Key_Backspace}, "12", false,
             Then::Enter, 12.0},
            {"CODE", "End", {Qt::Key_End}, "BONE", false, Then::Tab, "BONE", true},
            {"CODE", "Home", {Qt::Key_Home}, "CERAMIC", false, Then::Enter, "CERAMIC", true},
            {"NOTES", "End", {Qt::Key_End}, "flake", false, Then::Enter, "flake", true},
            {"NOTES", "Home", {Qt::Key_Home}, "burnt flake", false, Then::Tab, "burnt flake", true},
            {"LEVEL", "End", {Qt::Key_End}, "7", false, Then::Enter, 7.0, true},
            {"CODE", "a click, Delete", {Click, Qt::Key_Delete}, "FLINT", false, Then::Tab, "FLINT", true},
            {"NOTES", "End, Backspace", {Qt::Key_End, Qt::Key_Backspace}, "burnt flake", true, Then::Tab,
             "burnt flake", true},
        };
        for (const auto& c : cases) {
            if (c.earlierOnly && !Ostrel::Edition10())
                continue;
            SCOPED_TRACE(std::string(c.field) + " after " + c.way + ", " + c.typed + (c.pasted ? " pasted" : ""));
            frm.cmdShoot_Click();
            const int recNo = this->currentRecNo();
            QWidget* box = this->fieldBox(c.field);
            // The earlier edition leaves the cursor on the record bar; a box
            // is entered with Tab or a click.
            QWidget* waiting = Ostrel::Edition10() ? frm.Picture1 : this->fieldBox("CODE");
            ASSERT_TRUE(waiting->hasFocus());
            if (box != waiting && c.keys.front() != Click)
                this->focus(box);
            if (box->hasFocus()) {
                EXPECT_EQ(frmMain::BoxText(box), "");
            }
            prompter.messages.clear();
            for (int k : c.keys) {
                if (k == Click)
                    click(box);
                else
                    key(k, k == Qt::Key_Backspace ? QStringLiteral("\b") : k == Qt::Key_Delete ? QStringLiteral("\x7f") : QString());
            }
            if (c.pasted) {
                QGuiApplication::clipboard()->setText(QLatin1String(c.typed));
                key(Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
            } else {
                keys(QLatin1String(c.typed));
            }
            EXPECT_EQ(frmMain::BoxText(box), c.typed);
            prompter.answers = {Answer::Yes, Answer::Yes};   // the value stored, a new term added to the menu
            if (c.then == Then::Enter)
                key(Qt::Key_Return, QStringLiteral("\r"));
            key(Qt::Key_Tab, QStringLiteral("\t"));
            EXPECT_EQ(this->stored(recNo, c.field), c.stored);
            EXPECT_TRUE(prompter.messages.filter("Length of").isEmpty()) << prompter.messages.join('|').toStdString();
            prompter.answers.clear();
            frm.Picture1->setFocus();
        }
    }
};

using Editions = testing::Types<EditingScreen, EarlierEditing>;
TYPED_TEST_SUITE(BlankBoxAfterShot, Editions);

TYPED_TEST(BlankBoxAfterShot, WhatIsTypedOrPastedIsTheValue)
{
    this->typedIntoTheBlankBoxIsStored();
}

template <typename Fixture> class BlankBoxAfterShotOnBareX : public BlankBoxAfterShot<Fixture> {};
TYPED_TEST_SUITE(BlankBoxAfterShotOnBareX, Editions);

TYPED_TEST(BlankBoxAfterShotOnBareX, WhatIsTypedOrPastedIsTheValue)
{
    OSTREL_ONLY_ON_BARE_X();
    this->typedIntoTheBlankBoxIsStored();
}

} // namespace
