// The datums editor on the sample project: its grid, saving typed and
// measured datums, replacing, deleting and closing.
#include "editor_window.h"
#include "frm_datum_sheet.h"
#include "frm_select_prism.h"
#include "helpers.h"
#include "sample_shots.h"
#include "typing.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace Ostrel;

namespace {

// Opens the datum sheet over the sample project for each test. The counter records how often the
// sheet closes.
class DatumsEditor : public SampleShots {
protected:
    std::unique_ptr<frmDatumSheet> sheet;
    int closings = 0;

    void SetUp() override
    {
        SampleShots::SetUp();
        openSheet();
    }
    // Replaces the sheet with a fresh one, which loads the rows stored at that moment. It is used
    // after the table is changed behind the sheet's back.
    void openSheet() { sheet = OpenCountingClosings<frmDatumSheet>(&frm, closings); }
    QStringList gridRows() const
    {
        QStringList out;
        const QTableWidget* g = sheet->datumsheet;
        for (int r = 0; r < g->rowCount(); ++r) {
            QStringList cells;
            // Column 0 has an empty heading and is left out, so each row reads as name, creation,
            // X, Y and Z.
            for (int c = 1; c < g->columnCount(); ++c)
                cells << g->item(r, c)->text();
            out << cells.join(u'|');
        }
        return out;
    }
    void fill(const char* name, const char* x, const char* y, const char* z)
    {
        sheet->txtName->setText(QString::fromLatin1(name));
        sheet->txtX->setText(QString::fromLatin1(x));
        sheet->txtY->setText(QString::fromLatin1(y));
        sheet->txtZ->setText(QString::fromLatin1(z));
    }
    static QString datum(const char* name)
    {
        // The coordinates come back in their stored number form (-2 reads "-2.0"). For a name that
        // is not stored there is no row and the result is empty.
        return SiteDB->scalar("SELECT Name || '|' || X || '|' || Y || '|' || Z || '|' || day FROM Ostrel_Datums "
                              "WHERE Name = ?",
                              {QString::fromLatin1(name)})
            .toString();
    }
    // Saved datums take the current date, so expectations must compare against today rather than a
    // fixed day.
    static QString today() { return QDate::currentDate().toString(Qt::ISODate); }
};

TEST_F(DatumsEditor, TheGridListsTheDatumsByName)
{
    EXPECT_EQ(sheet->windowTitle(), "Edit or Add Datums");
    QStringList headings;
    for (int c = 0; c < 6; ++c)
        headings << sheet->datumsheet->horizontalHeaderItem(c)->text();
    EXPECT_EQ(headings, QStringList({"", "Name", "Creation", "X", "Y", "Z"}));
    EXPECT_EQ(gridRows(), QStringList({"DATUM A|2024-06-10|1000.000|2000.000|100.000",
                                       "DATUM B|2024-06-10|1020.000|2000.000|100.512",
                                       "DATUM C|2024-06-10|1000.000|2030.000|99.874"}));
    // Record is the default button when the sheet opens.
    EXPECT_TRUE(sheet->Command3->isDefault());
    // Enter walks the row to the right and back to the heading column.
    sheet->datumsheet->setCurrentCell(0, 4);
    pressKey(sheet->datumsheet, Qt::Key_Return);
    EXPECT_EQ(sheet->datumsheet->currentColumn(), 5);
    pressKey(sheet->datumsheet, Qt::Key_Return);
    EXPECT_EQ(sheet->datumsheet->currentColumn(), 0);

    SiteDB->execute("DELETE FROM Ostrel_Datums");
    DatumsRS->requery();
    openSheet();
    EXPECT_EQ(sheet->datumsheet->rowCount(), 0);
    // With no rows there is no datum to choose, so Delete asks nothing.
    sheet->Command5_Click();
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(DatumsEditor, SavingADatum)
{
    // Each refusal is told once, in the order of the failing checks. The boxes keep what was
    // typed, as the Y box still holding "-" shows.
    sheet->Command4_Click();
    fill("D1", "1", "", "3");
    sheet->Command4_Click();
    fill("D1", "1", "-", "3");
    sheet->Command4_Click();
    EXPECT_EQ(prompter.messages, QStringList({"Enter name for the datum",
                                              "Record new datum or manually enter coordinates before saving",
                                              "Enter coordinates as numeric values."}));
    EXPECT_EQ(sheet->txtY->text(), "-");

    prompter.messages.clear();
    fill("D1", "1005.5", "-2", "99.25");
    sheet->Command4_Click();
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(datum("D1"), "D1|1005.5|-2.0|99.25|" + today());
    EXPECT_EQ(gridRows().first(), "D1|" + today() + "|1005.500|-2.000|99.250");
    // After a successful save, all four boxes are cleared for the next datum.
    for (QLineEdit* b : {sheet->txtName, sheet->txtX, sheet->txtY, sheet->txtZ})
        EXPECT_EQ(b->text(), "");
}

TEST_F(DatumsEditor, ANameThatIsStoredAlreadyIsReplacedOnlyWhenTheUserSaysSo)
{
    const QString question = "datum b already exists.  Replace?";
    // Return picks the question's default, which is No. Both answers keep the stored DATUM B and
    // leave the typed name in its box.
    for (Answer answer : {ScriptedPrompter::Return, Answer::No}) {
        prompter.messages.clear();
        prompter.answers = {answer};
        fill("datum b", "1", "2", "3");
        sheet->Command4_Click();
        EXPECT_EQ(prompter.messages, QStringList{question});
        EXPECT_EQ(prompter.defaultOf[question], Answer::No);
        EXPECT_EQ(datum("DATUM B"), "DATUM B|1020.0|2000.0|100.512|2024-06-10");
        EXPECT_EQ(sheet->txtName->text(), "datum b");
    }
    prompter.answers = {Answer::Yes};
    sheet->Command4_Click();
    // Yes replaces the datum rather than adding one, so the count stays 3. The stored name takes
    // the new spelling and today's date.
    EXPECT_EQ(SiteDB->scalar("SELECT count(*) FROM Ostrel_Datums").toInt(), 3);
    EXPECT_EQ(datum("DATUM B"), "datum b|1.0|2.0|3.0|" + today());

    // A pasted name longer than the column is refused before the old one goes.
    prompter.messages.clear();
    // This name is 21 characters long, one over the limit. It is refused before the stored DATUM A
    // is touched.
    fill("DATUM A AND SOME MORE", "1", "2", "3");
    sheet->Command4_Click();
    EXPECT_EQ(prompter.messages, QStringList{"Datum name too long. Maximum of 20 characters allowed"});
    EXPECT_EQ(datum("DATUM A"), "DATUM A|1000.0|2000.0|100.0|2024-06-10");
}

TEST_F(DatumsEditor, TypedKeys)
{
    UpperCaseEntries = true;
    // Upper-casing is applied as each key is typed, and the box stops at 20 characters, so the
    // final "3" is dropped.
    typeInto(sheet->txtName, "datum number 12 and 3");
    EXPECT_EQ(sheet->txtName->text(), "DATUM NUMBER 12 AND ");
    pressKey(sheet->txtName, Qt::Key_Backspace);
    EXPECT_EQ(sheet->txtName->text(), "DATUM NUMBER 12 AND");
    // The coordinate boxes drop letters but keep digits, "-" and ".".
    typeInto(sheet->txtY, "1a-.5");
    EXPECT_EQ(sheet->txtY->text(), "1-.5");
    EXPECT_TRUE(sheet->Command3->isDefault());
    // Record stays the default after typing into Y, but a key in X, even a refused one, makes Save
    // the default.
    typeInto(sheet->txtX, "z");
    EXPECT_EQ(sheet->txtX->text(), "");
    EXPECT_TRUE(sheet->Command4->isDefault());
}

TEST_F(DatumsEditor, ARecordedDatumWaitsForItsName)
{
    // While the pole warning is set, Record is refused before any prism window opens.
    warning(Warning::Pole) = true;
    sheet->Command3_Click();
    EXPECT_EQ(prompter.messages, QStringList{"You must define prisms before recording a new datum with the Ostrel"});
    warning(Warning::Pole) = false;

    prompter.messages.clear();
    dialogs.then<frmSelectPrism>([](frmSelectPrism& w) {
        w.txtprism->setCurrentIndex(2);   // Pole 2.00
        w.cmdOK_Click();
    });
    sheet->Command3_Click();
    EXPECT_EQ(dialogs.shown, QStringList{"Select Prism"});
    EXPECT_FALSE(CancelFlag);
    // The measured shot fills the boxes to three decimals. Nothing is stored until a name is typed
    // and Save is pressed, as the unchanged count shows.
    EXPECT_EQ(sheet->txtX->text(), Fixed(Shot.X, 3));
    EXPECT_EQ(sheet->txtY->text(), Fixed(Shot.Y, 3));
    EXPECT_EQ(sheet->txtZ->text(), Fixed(Shot.Z, 3));
    EXPECT_DOUBLE_EQ(Shot.PoleHeight, 2.0);
    EXPECT_TRUE(sheet->Command4->isDefault());
    EXPECT_EQ(SiteDB->scalar("SELECT count(*) FROM Ostrel_Datums").toInt(), 3);
    typeInto(sheet->txtName, "NEW");
    sheet->Command4_Click();
    EXPECT_EQ(gridRows().last(), "NEW|" + today() + u'|' + Fixed(Shot.X, 3) + u'|' + Fixed(Shot.Y, 3) + u'|'
                                     + Fixed(Shot.Z, 3));

    // A cancelled measurement leaves the boxes and makes Record the default again.
    dialogs.then<frmSelectPrism>([](frmSelectPrism& w) { w.Command1_Click(); });
    sheet->txtX->setText("5");
    sheet->Command3_Click();
    EXPECT_TRUE(CancelFlag);
    EXPECT_EQ(sheet->txtX->text(), "5");
    EXPECT_TRUE(sheet->Command3->isEnabled());
    EXPECT_TRUE(sheet->Command3->isDefault());
}

TEST_F(DatumsEditor, DeletingTheChosenDatum)
{
    // The current row chooses the datum to delete whatever column is current, and the question
    // names it.
    sheet->datumsheet->setCurrentCell(1, 3);
    const QString question = "Permanently delete datum DATUM B?";
    prompter.answers = {Answer::No};
    sheet->Command5_Click();
    EXPECT_EQ(prompter.messages, QStringList{question});
    EXPECT_EQ(prompter.defaultOf[question], Answer::No);
    EXPECT_EQ(gridRows().size(), 3);
    prompter.answers = {Answer::Yes};
    sheet->Command5_Click();
    EXPECT_EQ(SiteDB->scalar("SELECT group_concat(Name) FROM Ostrel_Datums").toString(), "DATUM A,DATUM C");
    EXPECT_EQ(gridRows().size(), 2);
}

TEST_F(DatumsEditor, CloseAsksAboutADatumNotSaved)
{
    sheet->txtName->setText("D9");
    prompter.answers = {Answer::Yes};
    // Yes to the close question tries to save. The save fails for the empty coordinates, so the
    // sheet stays open.
    sheet->Command2_Click();
    EXPECT_EQ(prompter.messages, QStringList({"Datum not saved.  Save before closing?",
                                              "Record new datum or manually enter coordinates before saving"}));
    EXPECT_EQ(closings, 0);
    // Saved: the next Close closes without a question.
    fill("D9", "1", "2", "3");
    prompter.messages.clear();
    prompter.answers = {Answer::Yes};
    sheet->Command2_Click();
    EXPECT_EQ(closings, 0);
    EXPECT_EQ(datum("D9"), "D9|1.0|2.0|3.0|" + today());
    sheet->Command2_Click();
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(prompter.messages, QStringList{"Datum not saved.  Save before closing?"});

    // Esc and the window system's close ask the same.
    for (bool esc : {true, false}) {
        openSheet();
        sheet->show();
        sheet->txtZ->setText("4");
        prompter.messages.clear();
        prompter.answers = {Answer::No};
        if (esc)
            sheet->reject();
        else
            sheet->close();
        EXPECT_EQ(prompter.messages, QStringList{"Datum not saved.  Save before closing?"});
        EXPECT_EQ(closings, 1);
    }
}

// The system's refusal (here a full disk) is told as what could not be done
// with the system's text as its cause; the table stays as it was.
TEST_F(DatumsEditor, AFailingWriteIsToldWithItsCause)
{
    // Each trigger aborts its statement with the text "disk full", which the sheet reports after
    // its own message.
    for (const char* event : {"INSERT", "DELETE"})
        SiteDB->execute(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON Ostrel_Datums BEGIN "
                                       "SELECT RAISE(ABORT, 'disk full'); END")
                            .arg(event));
    const QStringList before = gridRows();
    fill("DATUM D", "1", "2", "3");
    sheet->Command4_Click();
    // Row 0 is DATUM A, which the delete question names.
    sheet->datumsheet->setCurrentCell(0, 1);
    prompter.answers = {Answer::Yes};
    sheet->Command5_Click();
    EXPECT_EQ(prompter.messages, QStringList({"The datum could not be saved: disk full",
                                              "Permanently delete datum DATUM A?",
                                              "The datum could not be deleted: disk full"}));
    EXPECT_EQ(gridRows(), before);
    EXPECT_EQ(datum("DATUM D"), "");
}

} // namespace
