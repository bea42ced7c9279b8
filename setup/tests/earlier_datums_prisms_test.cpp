// The datums and prisms editors as the earlier edition (ostrelwin10) has
// them, on the sample project: the datums edited in the grid itself, Save
// without its own question (a replace the user agreed to is made in one
// step), Delete Datum without the name, coordinates that keep their signs and
// decimals; the prisms added in the grid's last row, and Close refused while
// the current row is half filled.
#include "datum_rules.h"
#include "earlier_sample.h"
#include "editor_window.h"
#include "frm_datum_sheet.h"
#include "frm_polesheet.h"
#include "grid_editing.h"
#include "prism_rules.h"
#include "sample_shots.h"
#include "typing.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace Ostrel;

namespace {

class EarlierDatums : public EarlierSampleShots {
protected:
    std::unique_ptr<frmDatumSheet> sheet;

    void SetUp() override
    {
        EarlierSampleShots::SetUp();
        sheet = std::make_unique<frmDatumSheet>(&frm);
    }
    static QStringList stored()
    {
        QStringList out;
        for (const DatumGridRow& r : DatumGridRows())
            out << QStringList{r.name, r.x, r.y, r.z}.join(u'|');
        return out;
    }
    QTableWidgetItem* cell(int row, int column) const { return sheet->datumsheet->item(row, column); }
    int rowOf(const QString& name) const
    {
        for (int r = 0; r < sheet->datumsheet->rowCount(); ++r)
            if (cell(r, 0)->text() == name)
                return r;
        return -1;
    }
};

TEST_F(EarlierDatums, TheGridShowsTheTableAndChangesItAtOnce)
{
    QStringList headings;
    for (int c = 0; c < sheet->datumsheet->columnCount(); ++c)
        headings << sheet->datumsheet->horizontalHeaderItem(c)->text();
    EXPECT_EQ(headings, QStringList({"Datum", "Creation Date", "X", "Y", "Z"}));
    EXPECT_EQ(cell(0, 0)->text(), "DATUM A");
    cell(0, 3)->setText("2000.5");
    EXPECT_EQ(stored().value(0), "DATUM A|1000.000|2000.500|100.000");
    Settle();   // the grid shows what is stored
    EXPECT_EQ(cell(0, 3)->text(), "2000.500");
    cell(1, 0)->setText("DATUM B2");
    EXPECT_EQ(stored().value(1), "DATUM B2|1020.000|2000.000|100.512");
    // A value that cannot be stored is told, and the grid shows what is stored.
    cell(2, 4)->setText("high");
    Settle();
    EXPECT_EQ(prompter.messages, QStringList{"Enter numeric value for Z"});
    EXPECT_EQ(cell(2, 4)->text(), "99.874");
    EXPECT_EQ(stored().value(2), "DATUM C|1000.000|2030.000|99.874");
    EXPECT_FALSE(cell(0, 1)->flags() & Qt::ItemIsEditable);
}

TEST_F(EarlierDatums, SaveAsksNothingOfAReplaceAgreedToAndDeleteNamesNoDatum)
{
    sheet->Command4_Click();
    EXPECT_EQ(prompter.messages, QStringList{"Enter name for the prism/pole"});
    // The replace the user agreed to when the name was checked: one step.
    prompter.messages.clear();
    sheet->replaceAgreed = "datum a";
    sheet->txtName->setText("DATUM A");
    sheet->txtX->setText("1");
    sheet->txtY->setText("2");
    sheet->txtZ->setText("3");
    sheet->Command4_Click();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_EQ(stored(), QStringList({"DATUM A|1.000|2.000|3.000", "DATUM B|1020.000|2000.000|100.512",
                                     "DATUM C|1000.000|2030.000|99.874"}));
    EXPECT_TRUE(sheet->replaceAgreed.isEmpty());
    // Delete Datum takes the grid's current row, without naming it.
    sheet->datumsheet->setCurrentCell(1, 0);
    prompter.answers = {Answer::Yes};
    sheet->Command5_Click();
    EXPECT_EQ(prompter.messages, QStringList{"Permanently delete datum?"});
    EXPECT_EQ(stored().size(), 2);
    EXPECT_FALSE(stored().join(' ').contains("DATUM B"));
}

// Names typed into the grid go into the table as typed; a name that the CFG
// file could not keep as the station's, or none, is refused with a message
// and the grid shows the name stored.
TEST_F(EarlierDatums, NamesTypedIntoTheGridAreStoredAsTypedOrRefused)
{
    QString name = "DATUM A";
    for (const QString& typed : {QString("D'1 \"A\""), QString("[D] ]2"), QString("d;1 --"), QString("50% _d_"),
                                 QString("\u00c6r\u00f8 \u00df")}) {
        cell(rowOf(name), 0)->setText(typed);
        Settle();
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
        EXPECT_TRUE(stored().contains(typed + "|1000.000|2000.000|100.000")) << stored().join(' ').toStdString();
        name = typed;
    }
    const QStringList before = stored();
    for (const char* refused : {" D4", "D4 ", " "}) {
        prompter.messages.clear();
        cell(rowOf(name), 0)->setText(refused);
        Settle();
        EXPECT_EQ(prompter.messages, QStringList{QString(refused).trimmed().isEmpty()
                                                     ? "Enter name for the datum"
                                                     : "A datum name cannot begin or end with a blank."});
        EXPECT_EQ(stored(), before);
        EXPECT_GE(rowOf(name), 0);
    }
}

// The earlier edition's boxes took digits alone, so that a typed 1020.512
// became 1020512 and -5.25 became 525 without a word.
TEST_F(EarlierDatums, TheCoordinateBoxesKeepSignsAndDecimals)
{
    const struct {
        QLineEdit* box;
        const char *typed, *kept;
    } cases[] = {{sheet->txtX, "1020.512", "1020.512"}, {sheet->txtY, "-5.25x", "-5.25"}, {sheet->txtZ, "99a", "99"}};
    for (const auto& c : cases) {
        typeInto(c.box, c.typed);
        EXPECT_EQ(c.box->text(), c.kept) << c.typed;
    }
    sheet->txtName->setText("DATUM D");
    sheet->Command4_Click();
    EXPECT_TRUE(stored().contains("DATUM D|1020.512|-5.250|99.000")) << stored().join(' ').toStdString();
}

class EarlierPrisms : public EarlierSampleShots {
protected:
    std::unique_ptr<frmPolesheet> sheet;
    int closings = 0;

    void SetUp() override
    {
        EarlierSampleShots::SetUp();
        sheet = OpenCountingClosings<frmPolesheet>(&frm, closings);
    }
    static QStringList stored()
    {
        QStringList out;
        for (const PrismRow& r : PrismRows())
            out << r.name + u'|' + r.height + u'|' + r.offset;
        return out;
    }
    int lastRow() const { return sheet->polesheet->rowCount() - 1; }
    int rowOf(const QString& name) const
    {
        for (int r = 0; r < lastRow(); ++r)
            if (sheet->polesheet->item(r, 0)->text() == name)
                return r;
        return -1;
    }
    void type(int row, int column, const char* text) { sheet->polesheet->item(row, column)->setText(text); }
};

TEST_F(EarlierPrisms, ANewPrismIsTypedIntoTheLastRow)
{
    EXPECT_FALSE(sheet->txtPname->isVisibleTo(sheet.get()));
    ASSERT_EQ(sheet->polesheet->rowCount(), 4);
    EXPECT_EQ(sheet->polesheet->item(lastRow(), 0)->text(), "");
    type(3, 0, "Tall pole");
    type(3, 1, "2.5");
    EXPECT_EQ(stored().size(), 3);
    type(3, 2, "0");
    EXPECT_TRUE(stored().contains("Tall pole|2.5|0"));
    Settle();
    EXPECT_EQ(sheet->polesheet->rowCount(), 5);   // a new empty last row
    // A second prism of a name is refused.
    type(lastRow(), 0, "Tall pole");
    type(lastRow(), 1, "1");
    type(lastRow(), 2, "0");
    Settle();
    EXPECT_EQ(prompter.messages, QStringList{"A prism named Tall pole already exists."});
    EXPECT_EQ(stored().size(), 4);
    EXPECT_EQ(sheet->polesheet->item(lastRow(), 0)->text(), "Tall pole");
}

// As the Add boxes of the current edition store them: blanks at the ends too.
TEST_F(EarlierPrisms, NamesTypedIntoTheGridAreStoredAsTyped)
{
    const QStringList names{"O'B \"P\"", "[p] ]", "a;b--", "50%_", " before", "after ", "\u00c6r\u00f8 \u00df"};
    QString name = sheet->polesheet->item(0, 0)->text();
    const QString values = '|' + sheet->polesheet->item(0, 1)->text() + '|' + sheet->polesheet->item(0, 2)->text();
    for (const QString& typed : names) {
        sheet->polesheet->item(rowOf(name), 0)->setText(typed);
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
        EXPECT_TRUE(stored().contains(typed + values)) << stored().join(' ').toStdString();
        name = typed;
    }
    for (const QString& typed : names) {
        const int last = lastRow();
        sheet->polesheet->item(last, 0)->setText(typed + "2");
        sheet->polesheet->item(last, 1)->setText(" 1.5");
        sheet->polesheet->item(last, 2)->setText("0 ");
        Settle();
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
        EXPECT_TRUE(stored().contains(typed + "2|1.5|0")) << stored().join(' ').toStdString();
    }
}

TEST_F(EarlierPrisms, CloseWaitsForAHalfFilledRowAndEscDoesNotClose)
{
    type(3, 0, "Half");
    sheet->polesheet->setCurrentCell(3, 0);
    sheet->reject();
    EXPECT_EQ(closings, 0);
    sheet->Command2_Click();
    EXPECT_EQ(prompter.messages, QStringList{"Missing value.  Please enter or delete current Prism"});
    EXPECT_EQ(closings, 0);
    type(3, 0, "");
    sheet->Command2_Click();
    EXPECT_EQ(closings, 1);
}

} // namespace
