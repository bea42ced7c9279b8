// The configuration editors as the earlier edition (ostrelwin10) has them:
// the import of fields adds fields as "Copy of" the donor's; the import of
// tables offers the CFG table too, counts nothing and leaves the database as
// the import left it at Close; the shot buttons editor has no shortcut and
// gives an undefined button no title; its number box takes a minus, which
// the earlier edition dropped without a word.
#include "cfg_file.h"
#include "clipboard_paste.h"
#include "db/database.h"
#include "drop_list.h"
#include "earlier_edition.h"
#include "frm_buttons.h"
#include "frm_import_fields.h"
#include "frm_input_tables.h"
#include "ini_key.h"
#include "ini_section.h"
#include "sample_window.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace Ostrel;

namespace {

class EarlierEditors : private EarlierEdition, public SampleWindow {
protected:
    QStringList fieldNames() const
    {
        QStringList out;
        for (int i = 1; i <= FieldCount; ++i)
            out << FieldName[i];
        return out;
    }
};

TEST_F(EarlierEditors, ImportedFieldsAreAddedAsCopiesOfTheDonorsFields)
{
    const QString donor = dir.filePath("donor.cfg");
    writeFile(donor, crlf({"[OSTREL]", "[Colour]", "Type=MENU", "Prompt=Colour", "Menu=RED,BROWN", "Length=8",
                           "[EXCAVATOR]", "Type=TEXT", "Prompt=Digger", "Length=30"}));
    frmImportFields window(donor, &frm());
    for (int k = 0; k < window.lstFields->count(); ++k)
        window.lstFields->item(k)->setCheckState(Qt::Checked);
    prompter.answers = {Answer::No};   // EXCAVATOR: add anyway
    window.Command2_Click();
    const QStringList names = fieldNames();
    EXPECT_EQ(names.mid(names.size() - 2), QStringList({"COPY OF COLOUR", "COPY OF EXCAVATOR"}));
    EXPECT_EQ(names.count("EXCAVATOR"), 1);
    EXPECT_EQ(KeyIn(cfg, "[Copy of EXCAVATOR]", "Prompt"), "Digger");
}

// The copies keep the donor's hostile names and texts; a name that could
// not be a field's is not offered, as in the current edition.
TEST_F(EarlierEditors, ImportedCopiesKeepHostileNamesAndTexts)
{
    const QString donor = dir.filePath("donor; 'A' [1] 50% \u00e9.cfg");
    writeFile(donor, crlf({"[OSTREL]", "[Fund;ort 50% \xc3\xa9]", "Type=MENU", "Prompt=O'Brien \"x\" [y]; 50% \xc3\xa9",
                           "Menu=Rouge \"vif\",[brun] ],a;b,50% _x_,\xc3\xa9t\xc3\xa9", "Length=12", "[x=y]",
                           "Type=TEXT"}));
    frmImportFields window(donor, &frm());
    ASSERT_EQ(window.lstFields->count(), 1);
    EXPECT_EQ(prompter.messages.size(), 1);
    window.lstFields->item(0)->setCheckState(Qt::Checked);
    window.Command2_Click();
    ReadCfgFields();
    const int f = FieldIndexOf("COPY OF FUND;ORT 50% \u00c9");
    ASSERT_GT(f, 0) << fieldNames().join('|').toStdString();
    EXPECT_EQ(FieldPrompt[f], "O'Brien \"x\" [y]; 50% \u00e9");
    EXPECT_EQ(FieldMenu[f], "Rouge \"vif\",[brun] ],a;b,50% _x_,\u00e9t\u00e9");
}

TEST_F(EarlierEditors, TheImportOfTablesOffersTheCfgTableAndCountsNothing)
{
    const QString source = dir.filePath("other.mdb");
    {
        auto db = Dao::Database::create(source);
        db->createTable("finds", {{"Name", Dao::Type::Text, 30}});
        db->createTable("Ostrel_CFG", {{"Field", Dao::Type::Text, 40}});
    }
    prompter.files = {source};
    std::unique_ptr<frmInputTables> window = frmInputTables::Open(&frm());
    ASSERT_TRUE(window);
    QStringList listed;
    for (int k = 0; k < window->lstTables->count(); ++k)
        listed << window->lstTables->item(k)->text();
    EXPECT_EQ(listed, QStringList({"finds", "ostrel_cfg"}));
    window->lstTables->item(0)->setCheckState(Qt::Checked);
    window->Command2_Click();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_TRUE(SiteDB->tableExists("finds"));

    // A source without tables opens without a word.
    const QString empty = dir.filePath("empty.mdb");
    Dao::Database::create(empty);
    prompter.files = {empty};
    EXPECT_TRUE(frmInputTables::Open(&frm()));
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(EarlierEditors, TheButtonsEditorHasNoShortcutAndTitlesNoUndefinedButton)
{
    frmButtons editor(&frm());
    EXPECT_FALSE(editor.txtShortcut->isVisibleTo(&editor));
    editor.Button_Click(4);
    EXPECT_EQ(editor.txtCaption->text(), "");
    EXPECT_EQ(editor.Button[4]->text(), "Setup");
    // A negative value keeps its sign.
    editor.AddField_Choose("level");
    editor.NumberBox->setFocus();
    for (QChar c : QString("-1.5")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(editor.NumberBox, &press);
    }
    EXPECT_EQ(editor.NumberBox->text(), "-1.5");
    editor.Button_Click(1);
    editor.Command1_Click();
    const QString written = QString::fromUtf8(readFile(cfg));
    EXPECT_TRUE(written.contains("[BUTTON1]\r\nTitle=Bone\r\ncode=bone\r\n")) << written.toStdString();
    EXPECT_TRUE(written.contains("level=-1.5"));
    EXPECT_FALSE(written.contains("Button4"));
}

// The caption box shows the button's title in this edition; a caption or a
// value pasted with a line break is refused there as in the current one,
// and Close writes the buttons as they were.
TEST_F(EarlierEditors, TheButtonsEditorRefusesALineBreakPastedIntoABox)
{
    const QString settings = KeyIn(cfg, "[OSTREL]", "Database");
    frmButtons editor(&frm());
    editor.show();
    ASSERT_EQ(editor.txtCaption->text(), "Bone");
    editor.txtCaption->selectAll();
    PasteInto(editor.txtCaption, "Bone\nfragment");
    editor.AddField_Choose("notes");
    PasteInto(editor.TextBox, "one\n[OSTREL]\nDatabase=evil.mdb");
    QApplication::processEvents();   // told once the paste is over
    const QString refused = " cannot hold a line break, a tab or another control character.";
    EXPECT_EQ(prompter.messages, QStringList({"A button's caption" + refused, "A value of NOTES" + refused}));
    EXPECT_EQ(editor.txtCaption->text(), "Bone");
    EXPECT_EQ(editor.TextBox->text(), "");
    editor.Command1_Click();
    const QString written = QString::fromUtf8(readFile(cfg));
    EXPECT_TRUE(written.endsWith("[BUTTON1]\r\nTitle=Bone\r\ncode=bone\r\n \r\n[BUTTON2]\r\nTitle=Lithic\r\n"
                                 "code=lithic\r\n"))
        << written.toStdString();
    EXPECT_EQ(written.count("[OSTREL]", Qt::CaseInsensitive), 1);
    EXPECT_EQ(KeyIn(cfg, "[OSTREL]", "Database"), settings);
}

} // namespace
