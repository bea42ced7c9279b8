// After a New Object the cursor waits in the first empty field, CODE, whose
// box holds blanks for the caret only: they are no value. However the caret
// is moved before typing (a click, an arrow key), what is typed takes their
// place, and Enter or the question at Tab stores it. (Home and End move the
// screen to the first and last record.) The keys and clicks reach the
// screen's window as the window system brings them.
#include "bare_x.h"
#include "editing_fixture.h"

#include <QMouseEvent>
#include <QWindow>

using namespace Ostrel;

namespace {

class BlankBoxAfterShot : public EditingScreen {
protected:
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
        } cases[] = {
            {"CODE", "a click", 0, "BONE", Then::Enter, "BONE"},
            {"CODE", "a click", 0, "BONE", Then::Tab, "BONE"},
            {"CODE", "Right", Qt::Key_Right, "LITHIC", Then::Tab, "LITHIC"},
            {"CODE", "Left", Qt::Key_Left, "CHARCOAL", Then::Enter, "CHARCOAL"},
            {"NOTES", "Left", Qt::Key_Left, "flake", Then::Enter, "flake"},
            {"NOTES", "Right", Qt::Key_Right, "burnt flake", Then::Tab, "burnt flake"},
            {"LEVEL", "Right", Qt::Key_Right, "5", Then::Tab, 5.0},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.field) + " after " + c.way + ", " + c.typed);
            frm.cmdShoot_Click();
            const int recNo = currentRecNo();
            QWidget* box = fieldBox(c.field);
            if (QLatin1String(c.field) != "CODE")
                focus(box);
            ASSERT_TRUE(box->hasFocus());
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
            EXPECT_EQ(stored(recNo, c.field), c.stored);
            EXPECT_TRUE(prompter.messages.filter("Length of").isEmpty()) << prompter.messages.join('|').toStdString();
            frm.Picture1->setFocus();
        }
    }
};

TEST_F(BlankBoxAfterShot, WhatIsTypedTakesThePlaceOfTheBlanks)
{
    typedIntoTheBlankBoxIsStored();
}

using BlankBoxAfterShotOnBareX = BlankBoxAfterShot;

TEST_F(BlankBoxAfterShotOnBareX, WhatIsTypedTakesThePlaceOfTheBlanks)
{
    OSTREL_ONLY_ON_BARE_X();
    typedIntoTheBlankBoxIsStored();
}

} // namespace
