// A text pasted into a box whose value the CFG file keeps in one line (a
// shot button's caption and preset, a field's prompt), so long that the line
// would be more than the CFG reader takes: a box keeps 32767 characters, and
// 32767 letters of three bytes, or of two (é), make a line of more than
// 64 KB. Each box refuses the text in words that name it, and the file stays
// byte for byte as it was, so the project opens again; in either edition.
#include "clipboard_paste.h"
#include "earlier_edition.h"
#include "frm_buttons.h"
#include "frm_edit_field.h"
#include "ini_key.h"
#include "sample_window.h"
#include "widget_texts.h"

#include <QListWidget>
#include <QPushButton>

using namespace Ostrel;

namespace {

QString letters(int n, QChar letter) { return QString(n, letter); }

const QChar ThreeBytes(0x4e2d), TwoBytes(0xe9);

QString tooLong(const QString& what, int bytes)
{
    return what + QStringLiteral(" is too long to be kept: its line would hold %1 bytes, and a line of a CFG or "
                                 "settings file holds at most 65536.")
                      .arg(bytes);
}

class LongLines : public SampleWindow {
protected:
    // The project is open on its file, with its buttons as they were.
    void projectStaysOpen()
    {
        EXPECT_EQ(CFGFile, cfg);
        EXPECT_EQ(ButtonTitle[1], "Bone");
        EXPECT_EQ(ButtonFieldCount[1], 1);
        EXPECT_EQ(ButtonField[1][1].value, "BONE");
    }

    void buttonsEditorRefusesIt()
    {
        const QByteArray before = readFile(cfg);
        frmButtons editor(&frm());
        editor.show();
        ASSERT_EQ(editor.txtCaption->text(), "Bone");
        editor.txtCaption->setFocus();
        editor.txtCaption->selectAll();
        PasteInto(editor.txtCaption, letters(40000, ThreeBytes));
        QApplication::processEvents();   // told once the paste is over
        editor.AddField_Choose("notes");
        PasteInto(editor.TextBox, letters(40000, TwoBytes));
        QApplication::processEvents();
        EXPECT_EQ(prompter.messages, QStringList({tooLong("A button's caption", 6 + 3 * 32767),
                                                  tooLong("A value of NOTES", 6 + 2 * 32767)}));
        EXPECT_EQ(editor.txtCaption->text(), "Bone");
        EXPECT_EQ(editor.TextBox->text(), "");
        EXPECT_EQ(editor.Button[1]->text(), "Bone");
        EXPECT_EQ(readFile(cfg), before);
        // Close writes the buttons as they were, and the project opens again.
        prompter.messages.clear();
        editor.Command1_Click();
        EXPECT_EQ(editor.result(), QDialog::Accepted);
        EXPECT_EQ(prompter.messages, QStringList());
        EXPECT_EQ(KeyIn(cfg, "[BUTTON1]", "Title"), "Bone");
        EXPECT_EQ(KeyIn(cfg, "[BUTTON1]", "code"), "bone");
        EXPECT_EQ(KeyIn(cfg, "[BUTTON1]", "notes"), "");
        projectStaysOpen();
    }

    // A preset is written in lower case, and a letter can take more bytes in
    // lower case than as typed (U+023A, two bytes, is U+2C65, three): the
    // value box judges the line as it would be written.
    void buttonsEditorJudgesAPresetInLowerCase()
    {
        const QByteArray before = readFile(cfg);
        frmButtons editor(&frm());
        editor.show();
        editor.AddField_Choose("notes");
        PasteInto(editor.TextBox, letters(30000, QChar(0x23a)));
        QApplication::processEvents();
        EXPECT_EQ(prompter.messages, QStringList{tooLong("A value of NOTES", 6 + 3 * 30000)});
        EXPECT_EQ(editor.TextBox->text(), "");
        EXPECT_EQ(readFile(cfg), before);
    }

    void fieldEditorRefusesIt()
    {
        const QByteArray before = readFile(cfg);
        frmEditField editor(&frm());
        editor.show();
        const int notes = int(ListTexts(editor.lstFields).indexOf("NOTES"));
        ASSERT_GE(notes, 0);
        editor.lstFields->setCurrentRow(notes);
        editor.txtPrompt->setFocus();
        editor.txtPrompt->selectAll();
        PasteInto(editor.txtPrompt, letters(40000, ThreeBytes));
        ASSERT_EQ(editor.txtPrompt->text().size(), 32767);
        editor.Command2_Click();
        EXPECT_EQ(prompter.messages, QStringList{tooLong("The prompt of NOTES", 7 + 3 * 32767)});
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(readFile(cfg), before);
        projectStaysOpen();
    }
};

class EarlierLongLines : private EarlierEdition, public LongLines {};

} // namespace

TEST_F(LongLines, TheButtonsEditorRefusesACaptionOrPresetItsLineCouldNotHold)
{
    buttonsEditorRefusesIt();
}

TEST_F(EarlierLongLines, TheButtonsEditorRefusesACaptionOrPresetItsLineCouldNotHold)
{
    buttonsEditorRefusesIt();
}

TEST_F(LongLines, TheFieldEditorRefusesAPromptItsLineCouldNotHold)
{
    fieldEditorRefusesIt();
}

TEST_F(EarlierLongLines, TheFieldEditorRefusesAPromptItsLineCouldNotHold)
{
    fieldEditorRefusesIt();
}

TEST_F(LongLines, TheButtonsEditorJudgesAPresetAsItIsWrittenInLowerCase)
{
    buttonsEditorJudgesAPresetInLowerCase();
}

TEST_F(EarlierLongLines, TheButtonsEditorJudgesAPresetAsItIsWrittenInLowerCase)
{
    buttonsEditorJudgesAPresetInLowerCase();
}
