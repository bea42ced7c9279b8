// After a New Object the cursor waits in the first empty field, CODE, whose
// box holds blanks for the caret only: they are no value (the earlier
// edition leaves the cursor on the record bar, and an empty box entered shows
// the same blanks). However the caret is moved before typing (a click, an
// arrow key; in the earlier edition also Home and End, which move the screen
// to the first and last record in the current one), what is typed takes
// their place, and Enter or the question at Tab stores it. The keys and clicks reach the screen's window as the
// window system brings them.
#include "bare_x.h"
#include "earlier_sample.h"
#include "edition.h"
#include "editing_fixture.h"

#include <QMouseEvent>
#include <QWindow>

using namespace Ostrel;

namespace {

template <typename Fixture> class BlankBoxAfterShot : public Fixture {
protected:
    using Fixture::frm;
    using Fixture::prompter;

    void key(int code, const QString& text = QString())
    {
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, code, Qt::NoModifier, text);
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
        const struct {
            const char* field;   // CODE waits for the keys; another box is entered after the shot
            const char* way;     // how the caret is moved
            int key;             // 0: a click
            const char* typed;
            Then then;
            QVariant stored;
            bool earlierOnly = false;   // the current edition's Home and End move the record
        } cases[] = {
            {"CODE", "a click", 0, "BONE", Then::Enter, "BONE"},
            {"CODE", "a click", 0, "BONE", Then::Tab, "BONE"},
            {"CODE", "Right", Qt::Key_Right, "LITHIC", Then::Tab, "LITHIC"},
            {"CODE", "Left", Qt::Key_Left, "CHARCOAL", Then::Enter, "CHARCOAL"},
            {"NOTES", "Left", Qt::Key_Left, "flake", Then::Enter, "flake"},
            {"NOTES", "Right", Qt::Key_Right, "burnt flake", Then::Tab, "burnt flake"},
            {"LEVEL", "Right", Qt::Key_Right, "5", Then::Tab, 5.0},
            {"CODE", "End", Qt::Key_End, "BONE", Then::Tab, "BONE", true},
            {"CODE", "Home", Qt::Key_Home, "CERAMIC", Then::Enter, "CERAMIC", true},
            {"NOTES", "End", Qt::Key_End, "flake", Then::Enter, "flake", true},
            {"NOTES", "Home", Qt::Key_Home, "burnt flake", Then::Tab, "burnt flake", true},
            {"LEVEL", "End", Qt::Key_End, "7", Then::Enter, 7.0, true},
        };
        for (const auto& c : cases) {
            if (c.earlierOnly && !Ostrel::Edition10())
                continue;
            SCOPED_TRACE(std::string(c.field) + " after " + c.way + ", " + c.typed);
            frm.cmdShoot_Click();
            const int recNo = this->currentRecNo();
            QWidget* box = this->fieldBox(c.field);
            // The earlier edition leaves the cursor on the record bar; a box
            // is entered with Tab or a click.
            QWidget* waiting = Ostrel::Edition10() ? frm.Picture1 : this->fieldBox("CODE");
            ASSERT_TRUE(waiting->hasFocus());
            if (box != waiting && c.key)
                this->focus(box);
            if (box->hasFocus())
                ASSERT_EQ(frmMain::BoxText(box), QString(30, ' '));
            prompter.messages.clear();
            if (c.key)
                key(c.key);
            else
                click(box);
            keys(QLatin1String(c.typed));
            EXPECT_EQ(frmMain::BoxText(box), c.typed);
            prompter.answers = {Answer::Yes};
            if (c.then == Then::Enter)
                key(Qt::Key_Return, QStringLiteral("\r"));
            key(Qt::Key_Tab, QStringLiteral("\t"));
            EXPECT_EQ(this->stored(recNo, c.field), c.stored);
            EXPECT_TRUE(prompter.messages.filter("Length of").isEmpty()) << prompter.messages.join('|').toStdString();
            frm.Picture1->setFocus();
        }
    }
};

using Editions = testing::Types<EditingScreen, EarlierEditing>;
TYPED_TEST_SUITE(BlankBoxAfterShot, Editions);

TYPED_TEST(BlankBoxAfterShot, WhatIsTypedTakesThePlaceOfTheBlanks)
{
    this->typedIntoTheBlankBoxIsStored();
}

template <typename Fixture> class BlankBoxAfterShotOnBareX : public BlankBoxAfterShot<Fixture> {};
TYPED_TEST_SUITE(BlankBoxAfterShotOnBareX, Editions);

TYPED_TEST(BlankBoxAfterShotOnBareX, WhatIsTypedTakesThePlaceOfTheBlanks)
{
    OSTREL_ONLY_ON_BARE_X();
    this->typedIntoTheBlankBoxIsStored();
}

} // namespace
