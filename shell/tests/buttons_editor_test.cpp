// The shot buttons editor on the sample project (Bone: Ctrl+B, CODE=BONE;
// Lithic: Ctrl+L, CODE=LITHIC): the buttons it shows, the value boxes of
// each kind of field, what Close writes and what the recording screen's
// buttons then do.
#include "clipboard_paste.h"
#include "config_windows.h"
#include "drop_list.h"
#include "frm_buttons.h"
#include "ini_key.h"
#include "open_cfg.h"
#include "sample_window.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using namespace Ostrel;

namespace {

// Each test runs SampleWindow's setup and then opens a fresh editor whose parent is the recording
// screen frm(). Tests that rewrite the CFG file reopen the project with Filelist_Click(1) and then
// call open() again, so the editor reads the buttons anew.
class ButtonsEditor : public SampleWindow {
public:
    std::unique_ptr<frmButtons> editor;

    // The new editor is built before the assignment destroys the old one.
    void open() { editor = std::make_unique<frmButtons>(&frm()); }
    void SetUp() override
    {
        SampleWindow::SetUp();
        open();
    }
    // Buttons are indexed from 1 to MaxButtons, so the first caption in the list is button 1's.
    QStringList captions() const
    {
        QStringList out;
        for (int n = 1; n <= MaxButtons; ++n)
            out << editor->Button[n]->text();
        return out;
    }
    // The grid's rows, "field=value".
    QStringList rows() const
    {
        // Column 1 holds the field and column 2 its value; column 0 is not read.
        QStringList out;
        for (int r = 0; r < editor->Grid->rowCount(); ++r)
            out << editor->Grid->item(r, 1)->text() + '=' + editor->Grid->item(r, 2)->text();
        return out;
    }
    static QStringList items(QComboBox* box)
    {
        // A DropList fills itself before its items are counted; any other combo box is read as it
        // stands.
        if (auto* d = qobject_cast<DropList*>(box))
            d->fill();
        QStringList out;
        for (int k = 0; k < box->count(); ++k)
            out << box->itemText(k);
        return out;
    }
    // The button sections of the CFG file as written, from the first on.
    QByteArray buttonSections() const
    {
        const QByteArray text = readFile(cfg);
        // The cut starts three bytes before the first section, so the result begins with the line
        // holding a single space and its CRLF. With "[BUTTON1]" at offset 500 it starts at 497,
        // matching crlf({" ", "[BUTTON1]", ...}). A file with no button section gives an empty
        // array.
        const qsizetype at = text.indexOf("[BUTTON");
        return at < 0 ? QByteArray() : text.mid(at - 3);
    }
    // Typed into the box that has the focus.
    static void type(QWidget* box, int key, const QString& text)
    {
        // Key 0 with a text makes the box see only the character, as if it were typed.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(box, &press);
    }
};

} // namespace

TEST_F(ButtonsEditor, ShowsTheDefinedButtonsAndTheFirstOfThem)
{
    EXPECT_EQ(editor->windowTitle(), "Edit Buttons");
    // Buttons 3 to 6 are undefined and still show "Setup" until one is chosen.
    EXPECT_EQ(captions(), QStringList({"Bone", "Lithic", "Setup", "Setup", "Setup", "Setup"}));
    EXPECT_EQ(editor->CurrentButton, 1);
    EXPECT_EQ(rows(), QStringList({"code=bone"}));
    EXPECT_EQ(editor->txtCaption->text(), "Bone");
    EXPECT_EQ(editor->lblButton->text(), "Bone");
    EXPECT_EQ(editor->txtShortcut->currentText(), "B");
    // The letters skip G and P, the two that plotAndGridShortcuts gives to Ctrl+G and Ctrl+P.
    EXPECT_EQ(items(editor->txtShortcut).mid(0, 8), QStringList({"None", "A", "B", "C", "D", "E", "F", "H"}));
    EXPECT_FALSE(items(editor->txtShortcut).contains("P"));
    // Fields a shot measures, and those the button has, are not offered.
    EXPECT_EQ(items(editor->AddField),
              QStringList({"unit", "id", "prism", "excavator", "level", "notes", "date", "time"}));
    // Choosing an undefined button titles it "Button4" at once, with no pairs and no shortcut.
    editor->Button_Click(4);
    EXPECT_EQ(captions()[3], "Button4");
    EXPECT_EQ(editor->lblButton->text(), "Button4");
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(editor->txtShortcut->currentText(), "");
}

TEST_F(ButtonsEditor, EachKindOfFieldGetsItsValueBox)
{
    // Button 3 starts with no pairs, so each AddField_Choose adds a row with an empty value, six
    // in all by the end.
    editor->Button_Click(3);
    struct Case { const char* field; QWidget* box; QStringList items; };
    QStringList prisms{"Hand prism", "Pole 1.50", "Pole 2.00"};
    const Case cases[] = {
        {"id", editor->optID[0], {}},
        {"unit", editor->MenuBox, {"A1", "B2", "SURF"}},
        {"prism", editor->MenuBox, prisms},
        {"code", editor->MenuBox, {"bone", "lithic", "ceramic", "charcoal", "sediment"}},
        {"excavator", editor->TextBox, {}},
        {"level", editor->NumberBox, {}},
    };
    for (const Case& c : cases) {
        editor->AddField_Choose(c.field);
        EXPECT_TRUE(editor->AddingField);
        EXPECT_TRUE(c.box->isVisibleTo(editor.get())) << c.field;
        if (c.box == editor->MenuBox) {
            EXPECT_EQ(items(editor->MenuBox), c.items) << c.field;
            EXPECT_TRUE(editor->lblvalue->isVisibleTo(editor.get()));
        }
        if (c.box == editor->optID[0]) {
            EXPECT_TRUE(editor->lblID->isVisibleTo(editor.get()));
            // An id pair starts with neither option checked.
            EXPECT_FALSE(editor->optID[0]->isChecked() || editor->optID[1]->isChecked());
        }
    }
    EXPECT_EQ(rows(), QStringList({"id=", "unit=", "prism=", "code=", "excavator=", "level="}));
}

// A new button built in the editor and written by Close; on the recording
// screen it takes a shot with its presets.
TEST_F(ButtonsEditor, ANewButtonIsWrittenAndRecordsWithItsPresets)
{
    editor->Button_Click(3);
    editor->txtCaption->setText("Charcoal sample");
    EXPECT_EQ(captions()[2], "Charcoal sample");
    editor->AddField_Choose("code");
    editor->MenuBox_Choose("charcoal");
    EXPECT_FALSE(editor->AddingField);
    EXPECT_FALSE(editor->MenuBox->isVisibleTo(editor.get()));
    editor->AddField_Choose("excavator");
    editor->TextBox->setText("AB");
    // Called directly to stand for leaving the box, which ends the entry with its text.
    editor->TextBox_LostFocus();
    editor->AddField_Choose("level");
    editor->NumberBox->setFocus();
    // The x is refused and the rest builds -2.5; key 0 sends only the text.
    for (const char* c : {"x", "-", "2", ".", "5"})
        type(editor->NumberBox, 0, c);
    EXPECT_EQ(editor->NumberBox->text(), "-2.5");
    editor->AddField_Choose("id");
    // Option 1 sets the id value to Alpha; option 0 gives Numeric, as a later test shows.
    editor->optID_Click(1);
    editor->AddField_Choose("prism");
    editor->MenuBox_Choose("Pole 2.00");
    editor->Shortcut_Choose("C");
    EXPECT_EQ(rows(), QStringList({"code=charcoal", "excavator=AB", "level=-2.5", "id=Alpha", "prism=Pole 2.00"}));
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('\n').toStdString();
    // Close writes every button section, with the values lower-cased in the file: AB becomes ab,
    // and Pole 2.00 becomes pole 2.00.
    editor->Command1_Click();
    EXPECT_EQ(editor->result(), QDialog::Accepted);
    EXPECT_EQ(buttonSections(), crlf({" ", "[BUTTON1]", "Title=Bone", "Shortcut=B", "code=bone", " ", "[BUTTON2]",
                                      "Title=Lithic", "Shortcut=L", "code=lithic", " ", "[BUTTON3]",
                                      "Title=Charcoal sample", "Shortcut=C", "code=charcoal", "excavator=ab",
                                      "level=-2.5", "id=alpha", "prism=pole 2.00"}));
    // The project was opened again: the recording screen shows the button.
    EXPECT_TRUE(frm().Button[3]->isVisibleTo(&frm()));
    // A button with a shortcut shows it in brackets after its title.
    EXPECT_EQ(frm().Button[3]->text(), "Charcoal sample (C)");
    frm().Button_Click(3);
    // The sample holds seven records, so the shot adds record 8.
    ASSERT_EQ(recordCount(), 8);
    const QVariantMap r = record(8);
    // The screen stores text presets upper-cased, and the prism's stored value is the number 2.0
    // rather than its name.
    EXPECT_EQ(r["CODE"], "CHARCOAL");
    EXPECT_EQ(r["EXCAVATOR"], "AB");
    EXPECT_EQ(r["LEVEL"], -2.5);
    EXPECT_EQ(r["PRISM"], 2.0);
    // The id is assigned at the shot; the test checks only its form: five characters, not starting
    // with a digit.
    EXPECT_EQ(r["ID"].toString().trimmed().size(), 5);
    EXPECT_FALSE(r["ID"].toString().trimmed().at(0).isDigit());
}

TEST_F(ButtonsEditor, CancelLeavesFileAndButtonsAsTheyWere)
{
    const QByteArray before = readFile(cfg);
    // Clearing works on the editor's copy only, so Cancel leaves the globals, the recording screen
    // and the file untouched.
    editor->Command3_Click();   // Clear Button 1
    EXPECT_EQ(captions()[0], "Setup");
    EXPECT_TRUE(rows().isEmpty());
    editor->Button_Click(2);
    editor->txtCaption->setText("Flint");
    editor->Command2_Click();
    EXPECT_EQ(editor->result(), QDialog::Rejected);
    EXPECT_EQ(readFile(cfg), before);
    EXPECT_EQ(ButtonTitle[2], "Lithic");
    EXPECT_EQ(frm().Button[2]->text(), "Lithic (L)");
    // Button 1 still presets its field.
    frm().Button_Click(1);
    EXPECT_EQ(record(8)["CODE"], "BONE");
}

TEST_F(ButtonsEditor, WhatCloseWritesForClearedEmptiedAndUntitledButtons)
{
    struct Case {
        const char* name;
        std::function<void(ButtonsEditor&)> edit;
        QByteArray sections;
    };
    const QByteArray lithic = crlf({" ", "[BUTTON2]", "Title=Lithic", "Shortcut=L", "code=lithic"});
    // A button with no pairs left is not written at all, whatever its title, and a pair with no
    // value is dropped. A cleared button given a pair is written as Button1 with no shortcut line,
    // and the text still in an open box is taken at Close.
    const Case cases[] = {
        {"cleared", [](ButtonsEditor& t) { t.editor->Command3_Click(); }, lithic},
        {"last pair deleted", [](ButtonsEditor& t) { t.editor->DeleteField_Choose(0); }, lithic},
        {"undefined button left without pairs", [](ButtonsEditor& t) { t.editor->Button_Click(5); },
         crlf({" ", "[BUTTON1]", "Title=Bone", "Shortcut=B", "code=bone"}) + lithic},
        {"cleared, then given a pair", [](ButtonsEditor& t) {
             t.editor->Command3_Click();
             t.editor->AddField_Choose("notes");
             t.editor->TextBox->setText("Bag");
         },
         crlf({" ", "[BUTTON1]", "Title=Button1", "notes=bag"}) + lithic},
        {"a pair without a value", [](ButtonsEditor& t) { t.editor->AddField_Choose("notes"); },
         crlf({" ", "[BUTTON1]", "Title=Bone", "Shortcut=B", "code=bone"}) + lithic},
        {"shortcut None", [](ButtonsEditor& t) { t.editor->Shortcut_Choose("None"); },
         crlf({" ", "[BUTTON1]", "Title=Bone", "code=bone"}) + lithic},
    };
    // Each case restores the original file, reopens the project and opens a new editor, so no edit
    // carries into the next case.
    const QByteArray original = readFile(cfg);
    for (const Case& c : cases) {
        writeFile(cfg, original);
        main->Filelist_Click(1);
        open();
        c.edit(*this);
        editor->Command1_Click();
        EXPECT_EQ(buttonSections(), c.sections) << c.name;
    }
    // A button without a title shows an empty caption, and keeps it.
    writeFile(cfg, QByteArray(original).replace("Title=Lithic\r\n", ""));
    main->Filelist_Click(1);
    open();
    EXPECT_EQ(captions()[1], "");
    editor->Button_Click(2);
    EXPECT_EQ(editor->txtCaption->text(), "");
    // Close writes no Title line for a button whose caption is empty.
    editor->Command1_Click();
    EXPECT_EQ(buttonSections(), crlf({" ", "[BUTTON1]", "Title=Bone", "Shortcut=B", "code=bone", " ", "[BUTTON2]",
                                      "Shortcut=L", "code=lithic"}));
}

TEST_F(ButtonsEditor, AShortcutOfAnotherButtonIsToldAndKept)
{
    // L belongs to button 2, so the conflict is told, but the choice stands.
    editor->Shortcut_Choose("L");
    EXPECT_EQ(prompter.messages, QStringList({"This shortcut conflicts with another one already defined."}));
    // A free letter is taken without a message.
    editor->Shortcut_Choose("K");
    EXPECT_EQ(prompter.messages.size(), 1);
    editor->Shortcut_Choose("L");
    // Close keeps the conflict: both buttons end up with L.
    editor->Command1_Click();
    EXPECT_EQ(ButtonKey[1], "L");
    EXPECT_EQ(ButtonKey[2], "L");
}

TEST_F(ButtonsEditor, AnEmptyValueIsPointedOutOncePerBox)
{
    // Leaving an empty box is told once per box, not once per entry. The first leave tells and
    // keeps the entry open; the second ends it silently.
    editor->AddField_Choose("notes");
    editor->TextBox_LostFocus();
    EXPECT_TRUE(editor->AddingField);
    editor->TextBox_LostFocus();
    EXPECT_FALSE(editor->AddingField);
    // excavator uses the same TextBox that was already told about, so nothing is told; level's
    // NumberBox tells for the first time.
    editor->AddField_Choose("excavator");
    editor->TextBox_LostFocus();
    editor->AddField_Choose("level");
    editor->NumberBox_LostFocus();
    EXPECT_EQ(prompter.messages, QStringList({"Enter default value for notes", "Enter default value for level"}));
}

TEST_F(ButtonsEditor, AValueIsEditedInTheBoxOfItsField)
{
    // Three more pairs go into button 1's section of the file before the project is reopened.
    writeFile(cfg, readFile(cfg).replace("CODE=BONE\r\n", "CODE=BONE\r\nPRISM=Pole 1.50\r\nUNIT=B2\r\nID=Alpha\r\n"));
    main->Filelist_Click(1);
    open();
    // The rows come in the order unit, id, prism, code, not in the file's order, and their values
    // are shown lower-cased.
    EXPECT_EQ(rows(), QStringList({"unit=b2", "id=alpha", "prism=pole 1.50", "code=bone"}));
    EXPECT_EQ(items(editor->EditField), QStringList({"unit", "id", "prism", "code"}));
    struct Case { int k; QWidget* box; QStringList items; QString text; };
    const Case cases[] = {
        {0, editor->MenuBox, {"A1", "B2", "SURF"}, "b2"},
        {2, editor->MenuBox, {"Hand prism", "Pole 1.50", "Pole 2.00"}, "pole 1.50"},
        {3, editor->MenuBox, {"bone", "lithic", "ceramic", "charcoal", "sediment"}, "bone"},
    };
    for (const Case& c : cases) {
        // Choosing a pair opens the box of its field with the stored value selected.
        editor->EditField_Choose(c.k);
        EXPECT_TRUE(editor->EditingField);
        EXPECT_TRUE(c.box->isVisibleTo(editor.get())) << c.k;
        EXPECT_EQ(items(editor->MenuBox), c.items) << c.k;
        EXPECT_EQ(editor->MenuBox->currentText(), c.text) << c.k;
    }
    // Index 1 is the id pair: its stored Alpha checks option 1, and option 0 turns it into
    // Numeric.
    editor->EditField_Choose(1);
    EXPECT_TRUE(editor->optID[1]->isChecked());
    editor->optID_Click(0);
    editor->EditField_Choose(2);
    editor->MenuBox_Choose("Hand prism");
    EXPECT_EQ(rows(), QStringList({"unit=b2", "id=Numeric", "prism=Hand prism", "code=bone"}));
    // After Close, the pair at editor index 1 is ButtonField[1][2], one index higher, and the
    // values are kept upper-cased in memory.
    editor->Command1_Click();
    EXPECT_EQ(ButtonField[1][2].value, "NUMERIC");
    EXPECT_EQ(ButtonField[1][3].value, "HAND PRISM");
}

TEST_F(ButtonsEditor, AFileThatCannotBeWrittenKeepsTheEditorOpen)
{
    // The path lies in a directory that does not exist, so writing the file at Close fails.
    CFGFile = dir.filePath("gone/sample.cfg");
    editor->show();
    editor->Command1_Click();
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].contains("gone/sample.cfg")) << prompter.messages[0].toStdString();
    EXPECT_TRUE(editor->isVisible());
}

TEST_F(ButtonsEditor, TheMenuShowsTheEditorModallyAndCloseReloadsTheProject)
{
    // runModal stands in for the modal run: the lambda plays the user, ending with Close, and
    // returns the dialog's result.
    frm().runModal = [this](QDialog& d) {
        auto& e = dynamic_cast<frmButtons&>(d);
        e.Button_Click(6);
        e.AddField_Choose("code");
        e.MenuBox_Choose("sediment");
        e.Command1_Click();
        return d.result();
    };
    ConfigWindows::ShowShotButtonsEditor(*main);
    EXPECT_EQ(ButtonFieldCount[6], 1);
    // A button without a shortcut shows its number with an ampersand before the title, which Qt
    // takes as the button's mnemonic.
    EXPECT_EQ(frm().Button[6]->text(), "&6 Button6");
    EXPECT_TRUE(frm().Button[6]->isVisibleTo(&frm()));
}

TEST_F(ButtonsEditor, MovingTheFocusOnEndsAnEntryButOpeningTheListDoesNot)
{
    // The window is shown and activated so that focus moves are real and LostFocus comes from Qt,
    // not from a direct call.
    editor->show();
    editor->activateWindow();
    QApplication::processEvents();
    editor->Button_Click(3);
    editor->AddField_Choose("code");
    ASSERT_TRUE(editor->MenuBox->hasFocus());
    // Opening and closing the list's popup must neither end the entry nor tell about the still
    // empty value.
    editor->MenuBox->showPopup();
    QApplication::processEvents();
    editor->MenuBox->hidePopup();
    QApplication::processEvents();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('\n').toStdString();
    editor->MenuBox_Choose("lithic");
    editor->AddField_Choose("excavator");
    ASSERT_TRUE(editor->TextBox->hasFocus());
    editor->TextBox->setText("AB");
    // Moving the focus to the caption box ends the text entry and keeps AB.
    editor->txtCaption->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(editor->AddingField);
    EXPECT_FALSE(editor->TextBox->isVisibleTo(editor.get()));
    EXPECT_EQ(rows(), QStringList({"code=lithic", "excavator=AB"}));
    EXPECT_TRUE(prompter.messages.isEmpty());
    // An empty box that is left is pointed out.
    editor->AddField_Choose("notes");
    editor->txtCaption->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(prompter.messages, QStringList({"Enter default value for notes"}));
}

// A value for a numeric field passes the check of the recording screen's
// number boxes, whether it is pasted into the editor's number box or
// written into the CFG file by hand: the editor does not take it, and a
// shot with the button stores the other presets and tells that one.
TEST_F(ButtonsEditor, ANumericPresetTheScreenWouldRefuseIsNotStored)
{
    // A 401-character number: a one followed by 400 zeros.
    const QString digits = "1" + QString(400, u'0');
    editor->Button_Click(3);
    editor->txtCaption->setText("Level");
    editor->AddField_Choose("level");
    // Pasted over the box's text, as the user pastes.
    const auto paste = [&](const QString& text) {
        editor->NumberBox->selectAll();
        editor->NumberBox->insert(text);
    };
    // Each pasted text is refused and leaves the row's value empty; 12.5 is taken afterwards.
    for (const QString& pasted : {QString("1e308"), digits, QString("0x10")}) {
        paste(pasted);
        EXPECT_EQ(rows(), QStringList{"level="}) << pasted.left(10).toStdString();
    }
    paste("12.5");
    EXPECT_EQ(rows(), QStringList{"level=12.5"});
    editor->Command2_Click();   // Cancel

    // A hand-written LEVEL=1e308 in button 2's section reaches the screen without passing through
    // the editor.
    WriteIniSection(cfg, "[BUTTON2]", {{"LEVEL", "1e308"}});
    prompter.answers = {Answer::Yes};   // continue with the stored station
    OstrelWindows::OpenCfg();
    // Messages from opening the file are cleared, so only the shot's message is compared.
    prompter.messages.clear();
    frm().Button_Click(2);
    EXPECT_EQ(prompter.messages,
              QStringList{"The shot button's value 1E308 for LEVEL was not stored: This field requires numeric input only"});
    ASSERT_EQ(recordCount(), 8);
    // The shot still stores the other preset, and LEVEL is left without a value.
    EXPECT_EQ(record(8)["CODE"], "LITHIC");
    EXPECT_FALSE(record(8)["LEVEL"].isValid()) << record(8)["LEVEL"].toString().toStdString();
}

// Pasted with a line break, a value would split the button's section in the
// CFG file: "one", line break, "[OSTREL]", line break, "Database=evil.mdb"
// would add a settings section naming another database, "Bone", line
// break, "fragment" leave a stray line. The box refuses it in words that
// name the field, and shows what it held; Close writes the buttons as they
// were.
TEST_F(ButtonsEditor, ALineBreakPastedIntoABoxIsRefused)
{
    editor->show();
    const char* const refused = " cannot hold a line break, a tab or another control character.";
    const struct {
        const char* field;   // "" for the caption
        const char* pasted;
        const char* message;
    } cases[] = {
        {"", "Bone\nfragment", "A button's caption"},
        {"", "Bone\tfragment", "A button's caption"},
        {"notes", "one\n[OSTREL]\nDatabase=evil.mdb", "A value of NOTES"},
        {"notes", "one\r[OSTREL]", "A value of NOTES"},
        {"level", "5\n", "A value of LEVEL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        prompter.messages.clear();
        QLineEdit* box = editor->txtCaption;
        // An empty field string means the caption box; otherwise a pair is added and its own box
        // is used.
        if (*c.field) {
            editor->AddField_Choose(c.field);
            box = QString(c.field) == "level" ? editor->NumberBox : editor->TextBox;
        }
        box->setFocus();
        box->selectAll();
        PasteInto(box, c.pasted);
        // The refusal is told only after the paste event has finished.
        QApplication::processEvents();   // told once the paste is over
        EXPECT_EQ(prompter.messages, QStringList{c.message + QString(refused)});
        // The box keeps what it held before: empty for a new value, Bone for the caption.
        EXPECT_EQ(box->text(), *c.field ? "" : "Bone");
        EXPECT_EQ(rows().first(), "code=bone");
        // Deletes the pair added at row 1, so each case starts with only code=bone.
        if (*c.field)
            editor->DeleteField_Choose(1);
    }
    EXPECT_EQ(captions()[0], "Bone");
    // The Database key is read before Close so the test can show the pasted section never reached
    // the file.
    const QString database = KeyIn(cfg, "[OSTREL]", "Database");
    editor->Command1_Click();
    EXPECT_EQ(editor->result(), QDialog::Accepted);
    EXPECT_EQ(buttonSections(), crlf({" ", "[BUTTON1]", "Title=Bone", "Shortcut=B", "code=bone", " ", "[BUTTON2]",
                                      "Title=Lithic", "Shortcut=L", "code=lithic"}));
    EXPECT_EQ(KeyIn(cfg, "[OSTREL]", "Database"), database);
    EXPECT_EQ(ButtonTitle[1], "Bone");
    EXPECT_EQ(ButtonFieldCount[1], 1);
}

// A caption or value that reached the editor otherwise (read from the CFG
// file, set by the program) is refused at Close, naming the button and the
// field; the file stays byte for byte as it was.
TEST_F(ButtonsEditor, CloseRefusesAControlCharacterFromAnyWayIn)
{
    // The third case writes a tab into a NOTES value of button 2 in the file itself, so it reaches
    // the editor without any typing.
    const QByteArray original = readFile(cfg);
    const struct {
        const char* name;
        QByteArray file;
        std::function<void(ButtonsEditor&)> edit;
        const char* message;
    } cases[] = {
        {"caption", original, [](ButtonsEditor& t) { t.editor->txtCaption->setText("Bone\nfragment"); },
         "The caption of button 1"},
        {"value", original,
         [](ButtonsEditor& t) {
             t.editor->AddField_Choose("notes");
             t.editor->TextBox->setText("one\n[OSTREL]\nDatabase=evil.mdb");
         },
         "The value of NOTES in button 1"},
        {"value read from the file", QByteArray(original).replace("CODE=LITHIC\r\n", "CODE=LITHIC\r\nNOTES=a\tb\r\n"),
         [](ButtonsEditor&) {}, "The value of NOTES in button 2"},
    };
    for (const auto& c : cases) {
        // Each case reloads the project and opens a fresh editor before its edit, so an earlier
        // case's refusal does not carry over.
        writeFile(cfg, c.file);
        main->Filelist_Click(1);
        open();
        prompter.messages.clear();
        c.edit(*this);
        editor->Command1_Click();
        EXPECT_EQ(prompter.messages,
                  QStringList{c.message + QStringLiteral(" cannot hold a line break, a tab or another control "
                                                         "character.")})
            << c.name;
        EXPECT_NE(editor->result(), QDialog::Accepted) << c.name;
        EXPECT_EQ(readFile(cfg), c.file) << c.name;
    }
}
