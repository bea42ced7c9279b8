// The field editor as the earlier edition (ostrelwin10) has it: a button
// that adds HANGLE, VANGLE and SLOPED in place of Add Date and Add Time,
// DATE and TIME as fields like any other, new fields of length 10, the
// length checked at every change and never asked about, Numeric locking the
// length box, no limit on the prompt or a menu item's length.
#include "earlier_edition.h"
#include "field_editor_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace Ostrel;

namespace {

class EarlierFieldEditor : private EarlierEdition, public FieldEditor {};

TEST_F(EarlierFieldEditor, TheWindowOffersTheAnglesButtonAndItsOwnHelp)
{
    EXPECT_FALSE(editor->cmdAddDateTime[0]->isVisibleTo(editor.get()));
    EXPECT_FALSE(editor->cmdAddDateTime[1]->isVisibleTo(editor.get()));
    EXPECT_TRUE(editor->Command1->isVisibleTo(editor.get()));
    EXPECT_EQ(editor->Command1->text(), "Add V-angle, H-angle and Slope-D");
    EXPECT_TRUE(editor->Label1[1]->text().startsWith(
        "To add a new field, click on the Add button and give the new field a unique name.  Fill in the prompt, "));
    // DATE and TIME are fields like any other: deletable, of any type and length.
    select("DATE");
    EXPECT_TRUE(editor->cmdDelete[1]->isEnabled());
    EXPECT_TRUE(editor->optType[0]->isEnabled());
    EXPECT_TRUE(editor->txtLength->isEnabled());
}

TEST_F(EarlierFieldEditor, TheAnglesButtonAddsThoseMissingWithEmptyDefinitions)
{
    select("HANGLE");
    editor->cmdDelete_Click(1);
    select("SLOPED");
    editor->cmdDelete_Click(1);
    editor->Command1_Click();
    EXPECT_EQ(listed().mid(listed().size() - 2), QStringList({"HANGLE", "SLOPED"}));
    EXPECT_EQ(listed().count("VANGLE"), 1);
    EXPECT_TRUE(shown().prompt.isEmpty());
    EXPECT_EQ(shown().length, 0);
    EXPECT_TRUE(shown().type.isEmpty());
    // To be completed before Ok.
    editor->Command2_Click();
    EXPECT_EQ(prompter.messages, QStringList{"Enter prompt for HANGLE"});
}

TEST_F(EarlierFieldEditor, TheLengthIsCheckedAtEveryChangeAndTakenAtOnce)
{
    select("NOTES");
    const struct {
        const char* text;
        const char* message;   // null: taken
        int length;            // the field's length afterwards
    } cases[] = {{"30", nullptr, 30}, {"", "Enter Integer values only", 30}, {"x", "Enter Integer values only", 30},
                 {"300", "Enter length less than 256", 30}, {"255", nullptr, 255}};
    for (const auto& c : cases) {
        prompter.messages.clear();
        editor->txtLength->setText(c.text);
        EXPECT_EQ(prompter.messages, c.message ? QStringList{c.message} : QStringList()) << c.text;
        EXPECT_EQ(shown().length, c.length) << c.text;
    }
    // Numeric locks the length; Text opens it again.
    editor->optType[2]->click();
    EXPECT_FALSE(editor->txtLength->isEnabled());
    EXPECT_EQ(shown().length, 10);
    editor->optType[1]->click();
    EXPECT_TRUE(editor->txtLength->isEnabled());
}

TEST_F(EarlierFieldEditor, NewFieldsPromptsAndMenuItemsTakeTheEarlierLimits)
{
    newField("colour");
    EXPECT_EQ(shown().length, 10);
    // A name that is listed is still refused: two sections of one name
    // would make a CFG file that cannot be read whole.
    newField("Colour");
    EXPECT_EQ(prompter.messages.value(0), "Duplicate field name.");
    // The prompt takes more than 16 characters.
    editor->txtPrompt->clear();
    for (QChar c : QString("a prompt of many words"))
        typePrompt(0, QString(c));
    EXPECT_EQ(editor->txtPrompt->text(), "a prompt of many words");
    // A menu item longer than the field is taken.
    editor->optType[0]->click();
    prompter.inputs = {QString("a very long menu item")};
    editor->cmdNew_Click(0);
    EXPECT_EQ(shown().menu, "A VERY LONG MENU ITEM");
}

} // namespace
