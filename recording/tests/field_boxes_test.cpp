// The optional field boxes of the recording screen: what is typed or picked
// and committed is in the database file at once, for every shot of the
// object on the screen.
#include "editing_fixture.h"
#include "ini_section.h"
#include "modal_messages.h"

using namespace Ostrel;

namespace {

using FieldBoxes = EditingScreen;

// A1-2 has two shots, records 2 and 3; the second is shown.
TEST_F(FieldBoxes, EnterCommitsATextToEveryShotOfTheObject)
{
    showRecord(3);
    QWidget* notes = fieldBox("NOTES");
    focus(notes);
    EXPECT_EQ(frmMain::BoxText(notes), "");   // an empty box waits empty
    type("flake");
    enter();
    EXPECT_EQ(stored(2, "NOTES"), "flake");
    EXPECT_EQ(stored(3, "NOTES"), "flake");
    EXPECT_EQ(stored(4, "NOTES"), "rim sherd");
    EXPECT_EQ(prompter.messages, QStringList{"2 shot(s) on A1-2 changed"});
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(notes->hasFocus());
    enter();   // unchanged: on to the record bar, nothing asked on the way
    EXPECT_TRUE(frm.Picture1->hasFocus());
    EXPECT_EQ(prompter.messages.size(), 1);

    NoUpdateAlert = true;
    focus(notes);
    type("blade");
    enter();
    EXPECT_EQ(stored(2, "NOTES"), "blade");
    EXPECT_EQ(prompter.messages.size(), 1);
}

// Blanks alone in a box go at a click into it, so the caret stands at its
// start.
TEST_F(FieldBoxes, AClickIntoABoxOfBlanksEmptiesIt)
{
    showRecord(3);
    for (const char* field : {"NOTES", "LEVEL"}) {
        auto* box = static_cast<QLineEdit*>(fieldBox(field));
        box->setText(QStringLiteral("   "));
        focus(box);
        EXPECT_EQ(box->text(), "   ");
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), box->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(box, &release);
        EXPECT_EQ(box->text(), "") << field;
    }
}

// Number boxes: what may be typed, and what Enter stores.
TEST_F(FieldBoxes, ANumberBoxStoresNumbersAndNullAndRefusesTheRest)
{
    const struct {
        const char* typed;     // "" : the old value rubbed out
        QVariant stored;       // an invalid value: Null
        const char* message;   // "" for none
        bool refused;
    } cases[] = {
        {"5", 5.0, "", false},
        {"-.5", -0.5, "", false},   // "-" and "-." start a number and are not told
        {"1x2", 12.0, "", false},   // letters are not taken
        {"1-2", 2.0, "This field requires numeric input only", false},   // told at "1-", whose selection "2" replaces
        {"-", 1.0, "This field requires numeric input only", true},
        {"", QVariant(), "", false},
    };
    for (const auto& c : cases) {
        SiteDB->execute("UPDATE points SET LEVEL = 1");
        showRecord(7);
        QWidget* level = fieldBox("LEVEL");
        focus(level);
        if (c.typed[0])
            type(QString::fromLatin1(c.typed));
        else
            press(Qt::Key_Backspace);
        enter();
        EXPECT_EQ(stored(7, "LEVEL"), c.stored) << c.typed;
        EXPECT_EQ(prompter.messages.filter("numeric").join('|'), QLatin1String(c.message)) << c.typed;
        if (c.refused) {
            EXPECT_TRUE(level->hasFocus());
            escape();   // the old value comes back and nothing is asked
            EXPECT_EQ(frmMain::BoxText(level), "1");
        }
        leave();
    }
}

TEST_F(FieldBoxes, ATextBoxTakesNoMoreThanItsLength)
{
    showRecord(7);
    auto* excavator = static_cast<QLineEdit*>(fieldBox("EXCAVATOR"));
    FieldLength[FieldIndexOf("EXCAVATOR")] = 4;
    focus(excavator);
    type("ABCDE");
    EXPECT_EQ(excavator->text(), "ABCD");
    excavator->setSelection(3, 1);
    type("X");
    EXPECT_EQ(excavator->text(), "ABCX");
    // A text too long for the field in the box is refused on leaving and
    // keeps the focus; nothing is stored.
    excavator->setText("ABCDEF");
    leave();
    EXPECT_EQ(prompter.messages.last(), "Length of EXCAVATOR set to maximum of 4");
    EXPECT_TRUE(excavator->hasFocus());
    EXPECT_EQ(stored(7, "EXCAVATOR"), "JOHN");
}

TEST_F(FieldBoxes, UpperCaseEntriesUpperCasesWhatIsTyped)
{
    UpperCaseEntries = true;
    showRecord(7);
    focus(fieldBox("NOTES"));
    type("ash");
    enter();
    EXPECT_EQ(stored(7, "NOTES"), "ASH");
}

// Leaving a changed box asks, unless No Update Alert is on.
TEST_F(FieldBoxes, LeavingAChangedBoxAsksBeforeStoring)
{
    const struct {
        bool noAlert;
        std::deque<Answer> answers;
        const char* box;
        const char* stored;
    } cases[] = {
        {false, {Answer::No}, "bucket 14", "bucket 14"},
        {false, {Answer::Yes}, "sieve", "sieve"},
        {true, {}, "sieve", "sieve"},
    };
    for (const auto& c : cases) {
        SiteDB->execute("UPDATE points SET NOTES = 'bucket 14' WHERE RecNo = 7");
        NoUpdateAlert = c.noAlert;
        showRecord(7);
        QWidget* notes = fieldBox("NOTES");
        focus(notes);
        type("sieve");
        prompter.answers = c.answers;
        leave();
        EXPECT_EQ(prompter.messages.value(0), c.noAlert ? "" : "Update value of notes to 'sieve'");
        EXPECT_EQ(frmMain::BoxText(notes), c.box);
        EXPECT_EQ(stored(7, "NOTES"), c.stored);
    }
}

TEST_F(FieldBoxes, EscPutsTheOldValueBackAndAsksNothing)
{
    showRecord(7);
    QWidget* notes = fieldBox("NOTES");
    focus(notes);
    type("sieve");
    escape();
    EXPECT_EQ(frmMain::BoxText(notes), "bucket 14");
    EXPECT_TRUE(frm.Picture1->hasFocus());
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
}

TEST_F(FieldBoxes, ADateOrTimeMustBeOne)
{
    showRecord(7);
    QWidget* date = fieldBox("DATE");
    focus(date);
    type("abc");
    leave();
    QApplication::processEvents();
    EXPECT_EQ(prompter.messages, QStringList{"Invalid date.  Re-enter"});
    EXPECT_TRUE(date->hasFocus());
    EXPECT_EQ(stored(7, "DATE"), "2024-06-12");
    enter();   // refused at Enter too
    EXPECT_EQ(stored(7, "DATE"), "2024-06-12");
    static_cast<QLineEdit*>(date)->setText("2024-06-13");
    enter();
    EXPECT_EQ(stored(7, "DATE"), "2024-06-13");
    QWidget* time = fieldBox("TIME");
    focus(time);
    type("9:05");
    enter();
    EXPECT_EQ(stored(7, "TIME"), "9:05");
}

// A refusal on leaving a box is told in a message box of its own; once it
// is closed the focus is back in the box, its text selected, and the edit
// goes on from the same old value.
TEST_F(FieldBoxes, AfterARefusalOnLeavingTheFocusIsBackInTheBox)
{
    ModalMessages messages(prompter);
    showRecord(7);
    QWidget* date = fieldBox("DATE");
    focus(date);
    type("abc");
    leave();
    EXPECT_EQ(prompter.messages, QStringList{"Invalid date.  Re-enter"});
    ASSERT_EQ(QApplication::focusWidget(), date);
    type("2024-06-13");
    prompter.answers = {Answer::Yes};
    leave();
    EXPECT_EQ(prompter.messages.value(1), "Update value of date to '2024-06-13'");
    EXPECT_EQ(stored(7, "DATE"), "2024-06-13");
}

// Without a points table the boxes take what is typed and store nothing.
TEST_F(FieldBoxes, WithoutAPointsTableNothingIsCheckedOrStored)
{
    warning(Warning::Points) = true;
    FieldLength[FieldIndexOf("NOTES")] = 2;
    QWidget* notes = fieldBox("NOTES");
    focus(notes);
    static_cast<QLineEdit*>(notes)->clear();
    type("abc");
    enter();
    leave();
    EXPECT_EQ(frmMain::BoxText(notes), "abc");
    EXPECT_EQ(stored(7, "NOTES"), "bucket 14");
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_EQ(announced, 0);
}

// A term the menu lacks is added, after asking, to the box's list, the
// field's menu and the CFG file, and stored.
TEST_F(FieldBoxes, ANewMenuTermJoinsTheMenu)
{
    const struct {
        bool noAlert;
        const char* menuBefore;
        std::deque<Answer> answers;
        const char* menuAfter;
        QVariant stored;
    } cases[] = {
        {false, "BONE,LITHIC", {Answer::No}, "BONE,LITHIC", "SEDIMENT"},
        {false, "BONE,LITHIC", {Answer::Yes}, "BONE,LITHIC,SHELL", "SHELL"},
        {true, "BONE,LITHIC", {}, "BONE,LITHIC,SHELL", "SHELL"},
        {false, "", {Answer::Yes}, "SHELL", "SHELL"},
    };
    const int code = FieldIndexOf("CODE");
    for (const auto& c : cases) {
        SetUp();
        NoUpdateAlert = c.noAlert;
        FieldMenu[code] = QLatin1String(c.menuBefore);
        frm.MenuBox[code]->clear();
        frm.MenuBox[code]->addItems(FieldMenu[code].split(',', Qt::SkipEmptyParts));
        showRecord(7);
        focus(frm.MenuBox[code]);
        type("SHELL");
        prompter.answers = c.answers;
        enter();
        EXPECT_EQ(prompter.messages.value(0), c.noAlert ? "" : "Add SHELL to list of terms for CODE?");
        EXPECT_EQ(stored(7, "CODE"), c.stored);
        EXPECT_EQ(FieldMenu[code], c.menuAfter);
        EXPECT_EQ(frm.MenuBox[code]->findText("SHELL") >= 0, QString(c.menuAfter).contains("SHELL"));
        KeyTable menu = Keys({"Menu"});
        ReadIniSection(CFGFile, "[CODE]", menu);
        EXPECT_EQ(menu[0].value, c.stored == "SHELL" ? QString(c.menuAfter) : "BONE,LITHIC,CERAMIC,CHARCOAL,SEDIMENT");
        EXPECT_EQ(frmMain::BoxText(frm.MenuBox[code]), "SHELL");   // No keeps what was typed
    }
}

// A comma would split a new term in two when the menu is read again.
TEST_F(FieldBoxes, ANewMenuTermWithACommaIsRefused)
{
    const int code = FieldIndexOf("CODE");
    showRecord(7);
    focus(frm.MenuBox[code]);
    type("ANTLER,TINE");
    enter();
    EXPECT_EQ(prompter.messages,
              QStringList{"A term of CODE cannot contain a comma: the CFG file separates the terms with commas."});
    EXPECT_EQ(stored(7, "CODE"), "SEDIMENT");
    EXPECT_FALSE(FieldMenu[code].contains("ANTLER"));
}

// A list item longer than the field could not be stored: the menu box
// applies the text box's length rule.
TEST_F(FieldBoxes, AMenuTermLongerThanTheFieldIsRefused)
{
    QComboBox* code = frm.MenuBox[FieldIndexOf("CODE")];
    code->addItem("ANTLERFRAGMENT");
    showRecord(7);
    pick(code, "ANTLERFRAGMENT");
    EXPECT_EQ(prompter.messages, QStringList{"Length of CODE set to maximum of 12"});
    EXPECT_EQ(stored(7, "CODE"), "SEDIMENT");
    EXPECT_EQ(code->currentText(), "SEDIMENT");
}

// A pick from a menu box's list is stored at once; a unit field's pick also
// becomes the unit's default.
TEST_F(FieldBoxes, APickedTermIsStoredAndAUnitFieldsPickIsTheUnitsDefault)
{
    SiteDB->appendField("Ostrel_Units", {"CODE", Dao::Type::Text, 12, true});
    UnitsRS = SiteDB->openTable("Ostrel_Units");
    UnitFields[++UnitFieldCount] = "CODE";
    showRecord(6);   // B2-1, not the unit's newest object
    pick(frm.MenuBox[FieldIndexOf("CODE")], "CHARCOAL");
    EXPECT_EQ(stored(6, "CODE"), "CHARCOAL");
    EXPECT_EQ(storedUnit("B2", "CODE"), "CHARCOAL");
    EXPECT_EQ(prompter.messages, QStringList{"1 shot(s) on B2-1 changed"});
}

// A unit field typed into a text box becomes the unit's default only for
// an object whose ID is one above the unit's last ID (a new object).
TEST_F(FieldBoxes, AUnitFieldTypedForTheUnitsNewObjectIsItsDefault)
{
    for (const char* last : {"    2", "    1"}) {
        SiteDB->execute("UPDATE Ostrel_Units SET ID = ?, EXCAVATOR = 'JOHN' WHERE Unit = 'B2'", {QString(last)});
        SiteDB->execute("UPDATE points SET EXCAVATOR = 'JOHN'");
        showRecord(7);   // B2-2
        focus(fieldBox("EXCAVATOR"));
        type("PAT");
        enter();
        EXPECT_EQ(stored(7, "EXCAVATOR"), "PAT");
        EXPECT_EQ(storedUnit("B2", "EXCAVATOR"), QString(last) == "    1" ? "PAT" : "JOHN") << last;
        leave();
    }
}

TEST_F(FieldBoxes, DroppingAMenuWithoutAPointsTableIsRefused)
{
    QComboBox* code = frm.MenuBox[FieldIndexOf("CODE")];
    warning(Warning::Points) = true;
    code->showPopup();
    code->hidePopup();
    EXPECT_EQ(prompter.messages, QStringList{"Open point table first"});
    EXPECT_EQ(code->currentText(), "");
}

// A value the column cannot take is told with the field named and leaves
// every shot as it was.
TEST_F(FieldBoxes, AWriteThatFailsIsToldAndChangesNoShot)
{
    SiteDB->execute("CREATE TRIGGER refuse BEFORE UPDATE ON points WHEN NEW.RecNo = 3 "
                    "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    showRecord(2);
    focus(fieldBox("NOTES"));
    type("flake");
    enter();
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].startsWith("Error when writing ")) << prompter.messages[0].toStdString();
    EXPECT_EQ(stored(2, "NOTES"), "");
    EXPECT_EQ(stored(3, "NOTES"), "");
    EXPECT_EQ(announced, 0);
}

} // namespace
