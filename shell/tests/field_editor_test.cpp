// The field editor on the sample project: what it shows, what it refuses
// with which message, what Ok writes into the CFG file and how the recording
// screen is laid out afterwards.
#include "clipboard_paste.h"
#include "config_windows.h"
#include "field_editor_fixture.h"
#include "ini_section.h"
#include "screen_layout.h"
#include "until.h"

#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

using namespace Ostrel;

namespace {

// The sample project's fields in the order the editor lists them; the tests compare the list and
// the edits made to it against this.
const QStringList SampleFields{"UNIT", "ID",     "SUFFIX", "PRISM", "X",    "Y",    "Z",      "CODE",
                               "EXCAVATOR", "LEVEL", "NOTES", "DATE", "TIME", "VANGLE", "HANGLE", "SLOPED"};

} // namespace

TEST_F(FieldEditor, ShowsTheFieldsAndWhatEachLetsTheUserChange)
{
    EXPECT_EQ(listed(), SampleFields);
    EXPECT_EQ(editor->windowTitle(), "Add/Edit Fields");
    // Per field: whether Delete, the type options and the length box are enabled, the length
    // shown, and which type option is checked.
    struct Case { const char* name; bool del, type, length; const char* lengthText; int option; };
    const Case cases[] = {
        {"UNIT", false, false, true, "6", 1},   {"ID", false, false, true, "5", 1},
        {"SUFFIX", false, false, false, "10", 2}, {"Z", false, false, false, "10", 2},
        {"CODE", true, true, true, "12", 0},    {"EXCAVATOR", true, true, true, "20", 1},
        {"DATE", true, false, false, "12", 1},  {"VANGLE", true, true, true, "10", 2},
    };
    for (const Case& c : cases) {
        select(c.name);
        EXPECT_EQ(editor->cmdDelete[1]->isEnabled(), c.del) << c.name;
        EXPECT_EQ(editor->optType[0]->isEnabled(), c.type) << c.name;
        // Carry is switched on and off together with the type options.
        EXPECT_EQ(editor->chkCarry->isEnabled(), c.type) << c.name;
        EXPECT_EQ(editor->txtLength->isEnabled(), c.length) << c.name;
        EXPECT_EQ(editor->txtLength->text(), c.lengthText) << c.name;
        EXPECT_TRUE(editor->optType[c.option]->isChecked()) << c.name;
        // The menu frame is shown only when option 0, the menu type, is checked, so only CODE's
        // frame is visible here.
        EXPECT_EQ(editor->MenuFrame->isHidden(), c.option != 0) << c.name;
    }
    select("CODE");
    EXPECT_EQ(menuItems(), QStringList({"BONE", "LITHIC", "CERAMIC", "CHARCOAL", "SEDIMENT"}));
    select("EXCAVATOR");
    EXPECT_TRUE(editor->chkCarry->isChecked());
    EXPECT_EQ(editor->txtPrompt->text(), "excavator");
    // Both fields exist: the buttons that append them are off.
    EXPECT_FALSE(editor->cmdAddDateTime[0]->isEnabled());
    EXPECT_FALSE(editor->cmdAddDateTime[1]->isEnabled());
}

TEST_F(FieldEditor, CancelLeavesFileAndProjectAsTheyWere)
{
    const QByteArray before = readFile(cfg);
    const QStringList names = fieldNames();
    // The project's own type of UNIT is changed after the editor has opened. Cancel must leave
    // "TEXT" here, and not write back the "UNIT" the editor holds in its copy.
    FieldType[1] = "TEXT";   // the editor shows its own copy, UNIT as "UNIT"
    newField("COLOUR");
    select("EXCAVATOR");
    editor->chkCarry->click();
    typeLength("8");
    // Cancel sets CancelFlag and hides the editor. The new field, the carry click and the new
    // length are all dropped, so EXCAVATOR still carries.
    editor->Command3_Click();
    EXPECT_TRUE(CancelFlag);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(readFile(cfg), before);
    EXPECT_EQ(fieldNames(), names);
    EXPECT_EQ(FieldType[1], "TEXT");
    EXPECT_TRUE(FieldCarry[FieldIndexOf("EXCAVATOR")]);
}

TEST_F(FieldEditor, OkWritesTheFieldsAndTheScreenIsLaidOutAnew)
{
    select("NOTES");
    // Deleting NOTES moves the selection to the next field in the list, DATE.
    editor->cmdDelete_Click(1);
    EXPECT_EQ(shown().name, "DATE");   // the field after it
    // The typed name is trimmed and upper-cased to MATERIAL. Its prompt is capitalised and its
    // length starts at 15.
    newField(" material ");
    EXPECT_EQ(editor->txtPrompt->text(), "Material");
    EXPECT_EQ(editor->txtLength->text(), "15");
    // Option 0 makes it a menu field; the two clicks then take "bone" and "flint" in turn, which
    // are written upper-cased as Menu=BONE,FLINT.
    editor->optType_Click(0);
    prompter.inputs = {QString("bone"), QString("flint")};
    editor->cmdNew_Click(0);
    editor->cmdNew_Click(0);
    typeLength("10");
    // MATERIAL was appended after SLOPED; this moves it up one place, and the tail below expects
    // it above SLOPED.
    editor->cmdUpDown_Click(2);
    select("EXCAVATOR");
    editor->chkCarry->click();
    const QByteArray before = readFile(cfg);
    editor->Command2_Click();
    EXPECT_FALSE(editor->isVisible());
    // The mismatch with the points table is the only message. Ok still writes the file and closes
    // the editor.
    EXPECT_EQ(prompter.messages,
              QStringList({"Points table and CFG file do not match.  Select different Points table or create one."}));
    const QByteArray text = readFile(cfg);
    // The settings as the project holds them, the keys the layout does not
    // write kept, the fields in the editor's order.
    const QByteArray settings = crlf({"[OSTREL]", "Database=sample.mdb"}) + "DBPath=" + dir.path().toUtf8() + "/\r\n"
        + crlf({"PointTable=points", "SQID=NO", "Unitfields=Unit,ID,SUFFIX,EXCAVATOR", "Limitchecking=No",
                "UpdateAlerts=YES", "PrismPrompt=NO", "Instrument=Simulate", "COMport=COM1", "StationName=STATION 1",
                "StationX= 9 ", "stationY= 1009.5 ", "stationZ= 100.2 ", "CurrentStation=STATION 1", "UpperCase=no",
                "Settings=9600,n,8,1", "ReferenceDatum=DATUM A", "SetupType=1", "", "[BUTTON1]", "TITLE=Bone",
                "CODE=BONE", "Shortcut=B", "", "[BUTTON2]", "TITLE=Lithic", "CODE=LITHIC", "Shortcut=L", ""});
    EXPECT_TRUE(text.startsWith(settings)) << text.toStdString();
    // Each field section is written as Prompt, Length padded with blanks, Type, and Menu for a
    // menu field only, followed by a blank line.
    const QByteArray tail = crlf({"[EXCAVATOR]", "Prompt=excavator", "Length= 20 ", "Type=TEXT", "", "[LEVEL]",
                                  "Prompt=level", "Length= 10 ", "Type=NUMERIC", "", "[DATE]", "Prompt=date",
                                  "Length= 12 ", "Type=TEXT", "", "[TIME]", "Prompt=time", "Length= 12 ",
                                  "Type=TEXT", "", "[VANGLE]", "Prompt=v angle", "Length= 10 ", "Type=INSTRUMENT", "",
                                  "[HANGLE]", "Prompt=h angle", "Length= 10 ", "Type=INSTRUMENT", "",
                                  "[MATERIAL]", "Prompt=Material", "Length= 10 ", "Type=MENU", "Menu=BONE,FLINT", "",
                                  "[SLOPED]", "Prompt=slope dist.", "Length= 10 ", "Type=INSTRUMENT", ""});
    EXPECT_TRUE(text.endsWith(tail)) << text.toStdString();
    EXPECT_FALSE(text.contains("[NOTES]"));
    // Read back: the recording screen has the new field's box with its items.
    QStringList names = SampleFields;
    names.removeAll("NOTES");
    // MATERIAL goes before the last field, SLOPED, matching the order written to the file.
    names.insert(names.size() - 1, "MATERIAL");
    EXPECT_EQ(fieldNames(), names);
    const int material = FieldIndexOf("MATERIAL");
    // After Ok the recording screen is built again from the file. MATERIAL gets a menu box with
    // its 2 items, NOTES has no box, and EXCAVATOR no longer carries.
    ASSERT_TRUE(frm().MenuBox[material]);
    EXPECT_EQ(frm().MenuBox[material]->count(), 2);
    EXPECT_FALSE(frm().FieldBox(FieldIndexOf("NOTES")));
    EXPECT_FALSE(FieldCarry[FieldIndexOf("EXCAVATOR")]);
    EXPECT_NE(text, before);
}

TEST_F(FieldEditor, ShowingAFieldChangesNothingOfIt)
{
    // LEVEL's length is changed to 8 on disk. Filelist_Click(1) reads the project again, and
    // open() builds a fresh editor over what was read.
    writeFile(cfg, readFile(cfg).replace("[LEVEL]\r\nPrompt=Level\r\nLength=10", "[LEVEL]\r\nPrompt=Level\r\nLength=8"));
    main->Filelist_Click(1);
    open();
    // Selecting every field in turn and pressing Ok must write back UNIT's type, LEVEL's 8 and
    // VANGLE's type just as they were read.
    for (const QString& name : SampleFields)
        select(name);
    editor->Command2_Click();
    EXPECT_EQ(section(cfg, "[UNIT]", "Type"), "UNIT");
    EXPECT_EQ(section(cfg, "[LEVEL]", "Length"), "8");
    EXPECT_EQ(section(cfg, "[VANGLE]", "Type"), "INSTRUMENT");
}

TEST_F(FieldEditor, OkRefusesAFieldThatIsNotCompleteAndWritesNothing)
{
    struct Case {
        std::function<void(FieldEditor&)> make;
        const char* message;
    };
    // Each case leaves the new field COLOUR incomplete in one way. A new field has no type, so an
    // untouched one is refused for its type, a menu field with no items for its options, and so
    // on.
    const Case cases[] = {
        {[](FieldEditor&) {}, "Select appropriate Type for COLOUR"},
        {[](FieldEditor& t) { t.editor->optType_Click(0); }, "Enter menu options for COLOUR"},
        {[](FieldEditor& t) {
             t.editor->optType_Click(1);
             t.editor->txtPrompt->clear();
         },
         "Enter prompt for COLOUR"},
        {[](FieldEditor& t) {
             t.editor->optType_Click(1);
             t.typeLength("");
         },
         "Enter length for COLOUR"},
    };
    const QByteArray before = readFile(cfg);
    for (const Case& c : cases) {
        // A fresh editor for each case, so that only COLOUR's one defect is in play when Ok is
        // pressed.
        open();
        newField("colour");
        c.make(*this);
        prompter.messages.clear();
        editor->Command2_Click();
        EXPECT_EQ(prompter.messages, QStringList({c.message}));
        EXPECT_EQ(readFile(cfg), before) << c.message;
    }
}

TEST_F(FieldEditor, NewFieldNamesAreCheckedAndTheListEndsAtThirtyFields)
{
    struct Case { const char* typed; const char* message; };
    // An empty or blank name is dropped without a message. "code" clashes with CODE regardless of
    // case. Brackets and = are refused in a name, and OSTREL and BUTTON2 are refused and named
    // upper-cased in the message.
    const Case cases[] = {
        {"", nullptr},
        {"   ", nullptr},
        {"code", "Duplicate field name."},
        {"[notes]", "A field name cannot hold [, ], =, a double quote or a control character."},
        {"a=b", "A field name cannot hold [, ], =, a double quote or a control character."},
        {"Ostrel", "OSTREL is a name the CFG file or the points table uses itself; give the field another name."},
        {"button2", "BUTTON2 is a name the CFG file or the points table uses itself; give the field another name."},
    };
    for (const Case& c : cases) {
        prompter.messages.clear();
        newField(c.typed);
        EXPECT_EQ(listed(), SampleFields) << c.typed;
        EXPECT_EQ(prompter.messages, c.message ? QStringList{c.message} : QStringList()) << c.typed;
    }
    // The question the input box asks for each new field.
    EXPECT_EQ(prompter.prompts.last(), "Enter New Field name");
    select("DATE");
    editor->cmdDelete_Click(1);
    // With DATE deleted, 15 fields remain, so F15 to F29 are added to reach 30 (n runs from 15 to
    // 29).
    for (int n = int(listed().size()); n < 30; ++n)
        newField(QString("F%1").arg(n));
    ASSERT_EQ(listed().size(), 30);
    prompter.messages.clear();
    newField("ONE MORE");
    EXPECT_EQ(prompter.messages, QStringList({"A maximum of 30 optional fields can be defined."}));
    // Add Date is not held to that limit.
    editor->cmdAddDateTime_Click(0);
    EXPECT_EQ(listed().size(), 31);
    EXPECT_EQ(listed().last(), "DATE");
    EXPECT_EQ(shown().type, "TEXT");
    EXPECT_EQ(shown().length, 12);
    EXPECT_EQ(shown().prompt, "Date");
    EXPECT_FALSE(editor->cmdAddDateTime[0]->isEnabled());
    newField("ONE MORE");
    EXPECT_EQ(listed().size(), 31);
}

// The recording screen labels a field with its name: a name longer than it
// lays out on a 1366 x 768 screen is refused, one of the longest is taken.
TEST_F(FieldEditor, ANewFieldNameIsHeldToTheLengthTheScreenLaysOut)
{
    // Names of limit + 1 and of 300 characters are refused with a message that names the limit. A
    // name of exactly the limit is taken and listed last.
    const int limit = MaxFieldNameLength();
    const QString longest = QString(limit, u'M'), longer = QString(limit + 1, u'M'), huge = QString(300, u'M');
    for (const QString& name : {longer, huge}) {
        prompter.messages.clear();
        newField(name);
        EXPECT_EQ(listed(), SampleFields);
        EXPECT_EQ(prompter.messages,
                  QStringList{QString("A field name can have at most %1 characters: the recording screen labels a "
                                      "field with its name, and a longer one would make the screen wider than a "
                                      "screen of 1366 x 768 pixels.  Give the field a shorter name.")
                                  .arg(limit)});
    }
    prompter.messages.clear();
    newField(longest);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_EQ(listed().last(), longest);
}

TEST_F(FieldEditor, TheLengthOfAFieldFromTheFileIsChangedOnlyWhenTheUserAgrees)
{
    // The question keeps its "\n\r" line breaks exactly as the message box is given them.
    const QString question = "Changing the length of a field can have serious consequences, \n\rincluding the need to "
                             "manually alter field size in the receiving database.\n\rContinue?";
    struct Case { const char* field; const char* typed; Answer answer; int length; QStringList messages; };
    // A field read from the file asks before its length changes: OK takes 25, Cancel keeps 20, and
    // an unchanged 20 asks nothing. A new field's length is taken without asking, even with Cancel
    // queued. Over 255 is refused before any question, and a new field keeps its 15.
    const Case cases[] = {
        {"EXCAVATOR", "25", Answer::OK, 25, {question}},
        {"EXCAVATOR", "25", Answer::Cancel, 20, {question}},
        {"EXCAVATOR", "20", Answer::OK, 20, {}},
        {"EXCAVATOR", "300", Answer::OK, 20, {"Enter length less than 256"}},
        {"NEW", "30", Answer::Cancel, 30, {}},
        {"NEW", "256", Answer::OK, 15, {"Enter length less than 256"}},
    };
    for (const Case& c : cases) {
        open();
        if (QString(c.field) == "NEW")
            newField("NEW");
        else
            select(c.field);
        prompter.messages.clear();
        prompter.answers = {c.answer};
        typeLength(c.typed);
        EXPECT_EQ(prompter.messages, c.messages) << c.field << c.typed;
        EXPECT_EQ(shown().length, c.length) << c.field << c.typed;
        // The box shows what the field holds; leaving the field asks nothing more.
        EXPECT_EQ(editor->txtLength->text(), QString::number(c.length)) << c.field << c.typed;
        // Moving to UNIT must not ask again, so the count of messages stays as it was.
        select("UNIT");
        EXPECT_EQ(prompter.messages.size(), c.messages.size()) << c.field << c.typed;
    }
}

// "Notes on finds" has 14 characters. "!" and "?" bring it to 16, and "#" is dropped. Backspace
// still works at the limit, and the field's prompt follows the box.
TEST_F(FieldEditor, ThePromptTakesSixteenCharacters)
{
    select("NOTES");
    editor->txtPrompt->setFocus();
    editor->txtPrompt->setText("Notes on finds");
    for (const char* c : {"!", "?", "#"})
        typePrompt(0, c);
    EXPECT_EQ(editor->txtPrompt->text(), "Notes on finds!?");
    typePrompt(Qt::Key_Backspace, "\b");
    EXPECT_EQ(editor->txtPrompt->text(), "Notes on finds!");
    EXPECT_EQ(shown().prompt, "Notes on finds!");
}

// A full prompt box refuses the keys that type a character, and only
// those: Ctrl+A still selects the prompt, Ctrl+C copies it and Tab moves on.
TEST_F(FieldEditor, AFullPromptStillTakesTheKeysThatTypeNoCharacter)
{
    select("NOTES");
    // QTest key clicks need the editor to be the active window, and Until waits for that to happen
    // before any key is sent.
    editor->show();
    editor->activateWindow();
    ASSERT_TRUE(Until([&] { return editor->isActiveWindow(); }));
    editor->txtPrompt->setFocus();
    editor->txtPrompt->setText("Notes on finds!?");
    QApplication::clipboard()->clear();
    // At 16 characters, Ctrl+A selects, Ctrl+C copies and Tab moves the focus, while a plain X is
    // refused and the prompt stays unchanged.
    QTest::keyClick(editor->txtPrompt, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(editor->txtPrompt->selectedText(), "Notes on finds!?");
    QTest::keyClick(editor->txtPrompt, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "Notes on finds!?");
    QTest::keyClick(editor->txtPrompt, Qt::Key_X);
    EXPECT_EQ(editor->txtPrompt->text(), "Notes on finds!?");
    QTest::keyClick(editor->txtPrompt, Qt::Key_Tab);
    EXPECT_FALSE(editor->txtPrompt->hasFocus());
    EXPECT_EQ(shown().prompt, "Notes on finds!?");
}

TEST_F(FieldEditor, MenuItemsFitTheirFieldAndMoveAsTheUserSays)
{
    select("CODE");
    // The message names CODE's length, 12. In the cases, "tooLong" is a marker that is swapped for
    // this text in the check.
    const QString tooLong = "Maximum length for this field is set to 12 characters.  Enter a new value or change field "
                            "size.";
    struct Case { const char* typed; const char* message; };
    // "burnt bone 2" has exactly 12 characters and is taken, while the 13 characters of "burnt
    // bone 22" are refused. A comma, or a blank at either end, is refused. Empty input adds
    // nothing and says nothing.
    for (const Case& c : {Case{"burnt bone 2", nullptr}, Case{"burnt bone 22", "tooLong"},
                          Case{"bone, burnt", "A menu item cannot hold a comma."},
                          Case{" bone", "A menu item cannot begin or end with a blank."},
                          Case{"bone ", "A menu item cannot begin or end with a blank."}, Case{"", nullptr}}) {
        prompter.messages.clear();
        prompter.inputs = {QString(c.typed)};
        editor->cmdNew_Click(0);
        EXPECT_EQ(prompter.messages, c.message ? QStringList{QString(c.message) == "tooLong" ? tooLong : c.message}
                                               : QStringList())
            << c.typed;
    }
    EXPECT_EQ(prompter.prompts.last(), "Enter New Menu Item for CODE");
    // Only the accepted item is added, upper-cased and appended at the end.
    EXPECT_EQ(menuItems(), QStringList({"BONE", "LITHIC", "CERAMIC", "CHARCOAL", "SEDIMENT", "BURNT BONE 2"}));
    // An edited item is held to the same rule.
    editor->lstMenuItems->setCurrentRow(1);
    prompter.messages.clear();
    prompter.inputs = {QString("knapped flint")};
    editor->cmdEdit_Click();
    EXPECT_EQ(prompter.messages, QStringList({tooLong}));
    prompter.inputs = {QString("flint")};
    editor->cmdEdit_Click();
    // Button 0 moves FLINT up to row 0. The second press at the top leaves it there, and row 4,
    // SEDIMENT, is then deleted.
    editor->cmdUpDown_Click(0);
    editor->cmdUpDown_Click(0);
    editor->lstMenuItems->setCurrentRow(4);
    editor->cmdDelete_Click(0);
    EXPECT_EQ(shown().menu, "FLINT,BONE,CERAMIC,CHARCOAL,BURNT BONE 2");
    // The field shown is still CODE: its prompt changes.
    editor->txtPrompt->setText("Find code");
    EXPECT_EQ(shown().name, "CODE");
    EXPECT_EQ(shown().prompt, "Find code");
    EXPECT_FALSE(editor->cmdAddDateTime[0]->isEnabled());
    editor->Command2_Click();
    EXPECT_EQ(FieldMenu[FieldIndexOf("CODE")], "FLINT,BONE,CERAMIC,CHARCOAL,BURNT BONE 2");
    EXPECT_EQ(FieldPrompt[FieldIndexOf("CODE")], "find code");
}

// A line break in a prompt or a menu item would split its line in the CFG
// file, the rest read as keys or sections of their own: Ok refuses a prompt
// pasted so, naming the field, and writes nothing; a menu item is refused
// as it is entered.
TEST_F(FieldEditor, APromptOrMenuItemWithALineBreakIsRefused)
{
    // The suffix shared by both messages, which follows either the prompt's or the menu item's
    // description.
    const QString refused = " cannot hold a line break, a tab or another control character.";
    const QByteArray before = readFile(cfg);
    for (const char* pasted : {"Notes\n[OSTREL]\nDatabase=evil.mdb", "Notes\r", "Notes\tmore"}) {
        open();
        select("NOTES");
        editor->txtPrompt->selectAll();
        // Pasting puts the control characters into the box, and the ASSERT checks they are there.
        // Ok then refuses the prompt, names NOTES, and leaves the file as it was.
        PasteInto(editor->txtPrompt, pasted);
        ASSERT_EQ(editor->txtPrompt->text(), pasted);
        prompter.messages.clear();
        editor->Command2_Click();
        EXPECT_EQ(prompter.messages, QStringList{"The prompt of NOTES" + refused}) << pasted;
        EXPECT_EQ(readFile(cfg), before) << pasted;
    }
    select("CODE");
    // A menu item with a control character is refused as soon as it is entered, so CODE's five
    // items stay unchanged.
    for (const char* typed : {"bone\n[OSTREL]", "bone\tx", "bone\r"}) {
        prompter.messages.clear();
        prompter.inputs = {QString(typed)};
        editor->cmdNew_Click(0);
        EXPECT_EQ(prompter.messages, QStringList{"A menu item of CODE" + refused}) << typed;
    }
    EXPECT_EQ(menuItems(), QStringList({"BONE", "LITHIC", "CERAMIC", "CHARCOAL", "SEDIMENT"}));
}

TEST_F(FieldEditor, DateAndTimeAreAppendedOnceEach)
{
    // DATE is already listed, so Add Date changes nothing.
    editor->cmdAddDateTime_Click(0);
    EXPECT_EQ(listed(), SampleFields);
    EXPECT_FALSE(editor->cmdAddDateTime[0]->isEnabled());
    select("TIME");
    editor->cmdDelete_Click(1);
    // With TIME deleted, only Add Time is enabled.
    EXPECT_TRUE(editor->cmdAddDateTime[1]->isEnabled());
    EXPECT_FALSE(editor->cmdAddDateTime[0]->isEnabled());
    select("EXCAVATOR");
    // Add Time first takes EXCAVATOR's pending length. That asks the length question, which is
    // answered OK, so EXCAVATOR in row 8 ends at 30.
    editor->txtLength->setText("30");   // typed, not yet taken when Add Time is pressed
    prompter.answers = {Answer::OK};
    editor->cmdAddDateTime_Click(1);
    EXPECT_EQ(listed().last(), "TIME");
    EXPECT_EQ(editor->Slot(editor->lstFields->item(8)->data(Qt::UserRole).toInt()).field.length, 30);
    // The appended TIME has its type locked on option 1 but can still be deleted.
    EXPECT_FALSE(editor->optType[1]->isEnabled());
    EXPECT_TRUE(editor->optType[1]->isChecked());
    EXPECT_TRUE(editor->cmdDelete[1]->isEnabled());
}

TEST_F(FieldEditor, OkWritesNothingIntoAProjectOpenedSinceAndKeepsTheEditorOpenWhenTheFileCannotBeWritten)
{
    // Another project was opened meanwhile.
    const QString other = dir.filePath("other.cfg");
    // CFGFile is switched to other.cfg after the editor has opened. Ok refuses, names the editor's
    // own cfg, leaves other.cfg unchanged and closes the editor.
    writeFile(other, crlf({"[OSTREL]", "[UNIT]", "Type=UNIT", "Length=6"}));
    CFGFile = other;
    editor->Command2_Click();
    EXPECT_EQ(prompter.messages, QStringList({"The fields were not saved: " + cfg + " is no longer the open CFG file."}));
    EXPECT_EQ(readFile(other), crlf({"[OSTREL]", "[UNIT]", "Type=UNIT", "Length=6"}));
    EXPECT_FALSE(editor->isVisible());

    prompter.messages.clear();
    // A path whose folder does not exist cannot be written. One message names the path, and the
    // editor stays open so the edits are kept.
    CFGFile = dir.filePath("gone/sample.cfg");   // its folder was taken away
    open();
    editor->show();
    editor->Command2_Click();
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].contains("gone/sample.cfg")) << prompter.messages[0].toStdString();
    EXPECT_TRUE(editor->isVisible());
}

TEST_F(FieldEditor, TheMenuOpensOneEditorAndTheFocusGoesBackToTheRecordingScreen)
{
    main->show();
    main->activateWindow();
    // Asking twice yields a single field editor sub-window, which becomes the active one.
    ConfigWindows::ShowFieldEditor(*main);
    ConfigWindows::ShowFieldEditor(*main);
    QList<frmEditField*> editors;
    for (QMdiSubWindow* w : main->mdiArea->subWindowList())
        if (auto* e = qobject_cast<frmEditField*>(w->widget()))
            editors << e;
    ASSERT_EQ(editors.size(), 1);
    EXPECT_EQ(main->mdiArea->activeSubWindow()->widget(), editors[0]);
    editors[0]->Command3_Click();
    // Cancel hands the focus back to the recording screen's Picture1 once the pending events have
    // been processed.
    QApplication::processEvents();
    EXPECT_TRUE(frm().Picture1->hasFocus());
}
