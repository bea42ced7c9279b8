// A value typed into the shot buttons editor's menu box (the Value box of a
// Menu field, a unit or a prism), shown as the program shows it and used
// with the keys and the mouse: a term of its list, in whatever case, is
// taken at Enter or on leaving the box, as if picked from the list; any
// other text is told and not taken. Enter never closes the editor from
// there, and Close writes what was taken.
#include "bare_x.h"
#include "earlier_edition.h"
#include "frm_buttons.h"
#include "modal_messages.h"
#include "qt_print.h"
#include "sample_window.h"
#include "window_input.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <memory>

using namespace Ostrel;
using namespace WindowInput;

namespace {

class ButtonsEditorTypedValue : public SampleWindow {
protected:
    // The editor opened on the CFG file holding text, the active window;
    // null when it does not become active.
    std::unique_ptr<frmButtons> editorOn(const QByteArray& text)
    {
        writeFile(cfg, text);
        main->Filelist_Click(1);
        auto editor = std::make_unique<frmButtons>(&frm());
        editor->show();
        editor->activateWindow();
        return Until([&] { return editor->isActiveWindow(); }) ? std::move(editor) : nullptr;
    }

    // The pair's value as the grid shows it.
    QString gridValue(const frmButtons& editor, int row) const { return editor.Grid->item(row, 2)->text(); }

    void typedValuesAreTakenOrTold()
    {
        const QString notInList = QStringLiteral(" is not in the list of %1: choose one of its values.");
        const struct {
            const char* entry;   // a field added to button 3, or the pair of button 1 edited
            const char* typed;
            bool enter;          // Enter, or a click into the caption box
            const char* taken;   // the pair's value afterwards
            const char* field;   // named by the message of a text not taken; "" none
        } cases[] = {
            {"code", "ceramic", true, "ceramic", ""},
            {"code", "CHARCOAL", true, "charcoal", ""},
            {"code", "sediment", false, "sediment", ""},
            {"code", "antler", true, "", "code"},
            {"code", "antler", false, "", "code"},
            {"unit", "b2", true, "B2", ""},
            {"unit", "Z9", false, "", "unit"},
            {"edit", "lithic", true, "lithic", ""},
            {"edit", "antler", true, "bone", "code"},
            {"edit", "antler", false, "bone", "code"},
        };
        const QByteArray original = readFile(cfg);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.entry) + ", " + c.typed + (c.enter ? ", Enter" : ", left"));
            const std::unique_ptr<frmButtons> opened = editorOn(original);
            ASSERT_TRUE(opened);
            frmButtons& editor = *opened;
            const bool editing = QLatin1String(c.entry) == QLatin1String("edit");
            int row = 0;
            if (editing) {
                editor.EditField_Choose(0);
            } else {
                editor.Button_Click(3);
                editor.AddField_Choose(QLatin1String(c.entry));
            }
            ASSERT_TRUE(Until([&] { return editor.MenuBox->lineEdit()->hasFocus(); }));
            editor.MenuBox->lineEdit()->selectAll();
            prompter.messages.clear();
            Type(&editor, QLatin1String(c.typed));
            if (c.enter)
                Key(&editor, Qt::Key_Return);
            else
                Click(editor.txtCaption);
            const QStringList told =
                *c.field ? QStringList{QLatin1String(c.typed) + notInList.arg(QLatin1String(c.field))} : QStringList();
            EXPECT_EQ(prompter.messages, told);
            EXPECT_TRUE(editor.isVisible());
            EXPECT_EQ(editor.result(), 0);
            EXPECT_EQ(gridValue(editor, row), QLatin1String(c.taken));
            EXPECT_EQ(readFile(cfg), original);
            // What stays in the box is the value, or what was typed and
            // refused at Enter, to be put right.
            if (editor.MenuBox->isVisible()) {
                EXPECT_EQ(editor.MenuBox->currentText(),
                          *c.field && c.enter ? QString(QLatin1String(c.typed)) : QString(QLatin1String(c.taken)));
            }
            prompter.messages.clear();
            prompter.answers = {Answer::Yes};   // continue with the stored station, as the CFG opens again
            Click(editor.Command1);
            EXPECT_EQ(editor.result(), QDialog::Accepted);
            const QString written = QString::fromUtf8(readFile(cfg)).toLower();
            const QString pair = (editing ? QStringLiteral("code") : QLatin1String(c.entry)) + u'=';
            EXPECT_EQ(written.contains(pair + QString(QLatin1String(c.taken)).toLower() + "\r\n"), *c.taken != 0)
                << written.toStdString();
            EXPECT_FALSE(written.contains(QString(QLatin1String(c.typed)).toLower() + "\r\n") && *c.field)
                << written.toStdString();
        }
    }

    // After the message that tells a text not taken, nothing makes the
    // editor the active window again (no window manager): the term typed
    // then is taken as the box is left by Tab, or by a click on Close.
    void aTermTypedAfterTheMessageIsTaken()
    {
        const QByteArray original = readFile(cfg);
        for (const bool tab : {true, false}) {
            SCOPED_TRACE(tab ? "Tab" : "a click on Close");
            const std::unique_ptr<frmButtons> opened = editorOn(original);
            ASSERT_TRUE(opened);
            frmButtons& editor = *opened;
            editor.EditField_Choose(0);
            ASSERT_TRUE(Until([&] { return editor.MenuBox->lineEdit()->hasFocus(); }));
            editor.MenuBox->lineEdit()->selectAll();
            prompter.messages.clear();
            {
                ModalMessages modal(prompter);
                Type(&editor, QStringLiteral("antler"));
                Key(&editor, Qt::Key_Return);
            }
            ASSERT_EQ(prompter.messages, QStringList{"antler is not in the list of code: choose one of its values."});
            ASSERT_FALSE(editor.isActiveWindow());
            prompter.messages.clear();
            // The text refused stays selected: typing puts it right.
            Type(&editor, QStringLiteral("lithic"));
            prompter.answers = {Answer::Yes};   // continue with the stored station, as the CFG opens again
            if (tab) {
                Key(&editor, Qt::Key_Tab);
                EXPECT_EQ(gridValue(editor, 0), "lithic");
            }
            Click(editor.Command1);
            EXPECT_EQ(editor.result(), QDialog::Accepted);
            EXPECT_TRUE(QString::fromUtf8(readFile(cfg)).toLower().contains("code=lithic\r\n"));
        }
    }
};

class EarlierButtonsEditorTypedValue : private EarlierEdition, public ButtonsEditorTypedValue {};

class ButtonsEditorTypedValueOnBareX : public ButtonsEditorTypedValue {};

class EarlierButtonsEditorTypedValueOnBareX : private EarlierEdition, public ButtonsEditorTypedValue {};

TEST_F(ButtonsEditorTypedValue, ATermOfTheListIsTakenAndAnyOtherTextIsTold)
{
    typedValuesAreTakenOrTold();
}

TEST_F(EarlierButtonsEditorTypedValue, ATermOfTheListIsTakenAndAnyOtherTextIsTold)
{
    typedValuesAreTakenOrTold();
}

TEST_F(ButtonsEditorTypedValue, ATermTypedAfterTheMessageIsTakenOnLeavingTheBox)
{
    aTermTypedAfterTheMessageIsTaken();
}

TEST_F(EarlierButtonsEditorTypedValue, ATermTypedAfterTheMessageIsTakenOnLeavingTheBox)
{
    aTermTypedAfterTheMessageIsTaken();
}

TEST_F(ButtonsEditorTypedValueOnBareX, ATermTypedAfterTheMessageIsTakenOnLeavingTheBox)
{
    OSTREL_ONLY_ON_BARE_X();
    aTermTypedAfterTheMessageIsTaken();
}

TEST_F(EarlierButtonsEditorTypedValueOnBareX, ATermTypedAfterTheMessageIsTakenOnLeavingTheBox)
{
    OSTREL_ONLY_ON_BARE_X();
    aTermTypedAfterTheMessageIsTaken();
}

} // namespace
