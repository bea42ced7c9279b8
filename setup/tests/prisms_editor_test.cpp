// The prisms editor on the sample project: its grid edited in place, adding
// a prism with its checks, deleting, and closing with a prism typed in.
#include "editor_window.h"
#include "frm_polesheet.h"
#include "grid_editing.h"
#include "sample_shots.h"
#include "typing.h"

#include <QAbstractItemDelegate>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace Ostrel;

namespace {

// Each test opens the prisms window on the sample project and counts how many times it closes.
class PrismsEditor : public SampleShots {
protected:
    std::unique_ptr<frmPolesheet> sheet;
    int closings = 0;

    void SetUp() override
    {
        SampleShots::SetUp();
        openSheet();
    }
    void openSheet() { sheet = OpenCountingClosings<frmPolesheet>(&frm, closings); }
    // The grid's three columns of each row as "name|height|offset"; every row must have an item in
    // each column.
    QStringList gridRows() const
    {
        QStringList out;
        const QTableWidget* g = sheet->polesheet;
        for (int r = 0; r < g->rowCount(); ++r)
            out << g->item(r, 0)->text() + u'|' + g->item(r, 1)->text() + u'|' + g->item(r, 2)->text();
        return out;
    }
    // The stored prisms ordered by name, as "Name|Height|Offset" joined by spaces; heights and
    // offsets read back as stored numbers, so 2 shows as "2.0" and 0 as "0.0".
    static QString tableRows()
    {
        return SiteDB->scalar("SELECT group_concat(Name || '|' || Height || '|' || Offset, ' ') FROM "
                              "(SELECT * FROM Ostrel_Poles ORDER BY Name)")
            .toString();
    }
    void fill(const char* name, const char* height, const char* offset)
    {
        sheet->txtPname->setText(QString::fromLatin1(name));
        sheet->txtPHeight->setText(QString::fromLatin1(height));
        sheet->txtPoffset->setText(QString::fromLatin1(offset));
    }
    // The sample project's three prisms as tableRows shows them.
    const QString sample = "Hand prism|0.2|0.03 Pole 1.50|1.5|0.0 Pole 2.00|2.0|0.0";
};

TEST_F(PrismsEditor, TheGridShowsThePrismsByName)
{
    EXPECT_EQ(sheet->windowTitle(), "Poles");
    // The grid shows the same numbers without a trailing ".0": "2" where the table gives "2.0".
    EXPECT_EQ(gridRows(), QStringList({"Hand prism|0.2|0.03", "Pole 1.50|1.5|0", "Pole 2.00|2|0"}));
    // Command2 is the button that closes the window (see ClosingWithAPrismTypedIn).
    EXPECT_TRUE(sheet->Command2->isDefault());
}

TEST_F(PrismsEditor, AddingAPrism)
{
    // The four clicks fail in turn on an empty name, an empty height, an empty offset and a
    // duplicate name. "pole 2.00" matches "Pole 2.00" despite the case.
    sheet->cmdAdd_Click();
    fill("P4", "", "");
    sheet->cmdAdd_Click();
    fill("P4", "1", "");
    sheet->cmdAdd_Click();
    fill("pole 2.00", "1", "0");
    sheet->cmdAdd_Click();
    EXPECT_EQ(prompter.messages, QStringList({"Enter Name for prism (15 chars or less)", "Enter Pole Height",
                                              "Enter offset for prism (in millimeters)", "Duplicate prism name."}));
    EXPECT_EQ(tableRows(), sample);

    // A key in each box makes Add the button that Enter presses.
    for (QLineEdit* b : {sheet->txtPname, sheet->txtPHeight, sheet->txtPoffset})
        b->clear();
    typeInto(sheet->txtPname, "Rod");
    typeInto(sheet->txtPHeight, "3.5");
    // With the offset box still untouched, Close stays the default button.
    EXPECT_TRUE(sheet->Command2->isDefault());
    typeInto(sheet->txtPoffset, "-.01");
    EXPECT_TRUE(sheet->cmdAdd->isDefault());
    prompter.messages.clear();
    sheet->cmdAdd_Click();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_EQ(tableRows(), sample + " Rod|3.5|-0.01");
    EXPECT_EQ(gridRows().last(), "Rod|3.5|-0.01");
    // A successful Add empties the three boxes, makes Close the default again and leaves the
    // window open.
    EXPECT_EQ(sheet->txtPname->text() + sheet->txtPHeight->text() + sheet->txtPoffset->text(), "");
    EXPECT_TRUE(sheet->Command2->isDefault());
    EXPECT_EQ(closings, 0);
}

// Text that the keys would not let in (pasted) is refused by Add in the
// program's words before the table is asked; nothing is stored.
TEST_F(PrismsEditor, AddRefusesPastedValuesInItsOwnWords)
{
    const struct {
        const char *name, *height, *offset, *message;
    } cases[] = {
        {"Twenty-one characters", "1", "0", "Prism name too long. Maximum of 20 characters allowed"},
        {"P5", "-", "0", "Pole Height must be a number"},
        {"P5", "1", "1.2.3", "Prism offset must be a number"},
        {"Pole\r\n5", "1", "0", "A prism name cannot hold a line break, a tab or another control character."},
    };
    // The three boxes are refilled for each case and the messages are cleared, so each case shows
    // exactly one message.
    for (const auto& c : cases) {
        prompter.messages.clear();
        fill(c.name, c.height, c.offset);
        sheet->cmdAdd_Click();
        EXPECT_EQ(prompter.messages, QStringList{c.message});
        EXPECT_EQ(tableRows(), sample);
    }
}

// With UpperCaseEntries set, typed letters become capitals. The name box stops taking keys after
// 15 characters, so the sixteenth, "h", is lost, and the height box drops the "x".
TEST_F(PrismsEditor, TypedKeysAndTheRangesOnLeavingABox)
{
    UpperCaseEntries = true;
    typeInto(sheet->txtPname, "a prism of 16 ch");
    EXPECT_EQ(sheet->txtPname->text(), "A PRISM OF 16 C");
    typeInto(sheet->txtPHeight, "1x0.01");
    EXPECT_EQ(sheet->txtPHeight->text(), "10.01");
    // On leaving: 10.01 gives the height message; -10 is within the range and adds nothing; 0.51
    // gives the offset message; an empty offset passes.
    leave(sheet->txtPHeight);
    sheet->txtPHeight->setText("-10");
    leave(sheet->txtPHeight);
    sheet->txtPoffset->setText("0.51");
    leave(sheet->txtPoffset);
    sheet->txtPoffset->setText("");   // reads 0: Add asks for it
    leave(sheet->txtPoffset);
    EXPECT_EQ(prompter.messages,
              QStringList({"Prism heights must be between -10 and 10 meters (tip: use negative numbers for measuring "
                           "ceilings",
                           "Prism heights must be between -.5 and .5 meters (tip: use negative numbers for measuring "
                           "ceilings"}));
}

// A paste into the Add boxes is held to what the keys may type there: a name
// is cut at the 15 characters typing stops at, between whole characters; a
// height that joins two numbers is refused. Add stores what the boxes show.
TEST_F(PrismsEditor, APasteIntoTheAddBoxesTakesWhatTypingTakes)
{
    // Pastes are cut to 15 UTF-16 units: "Survey rod numbers" becomes "Survey rod numb", and "Rod"
    // with " of the survey team" becomes "Rod of the surv". "Survey rod num" is 14 units and the
    // emoji is a surrogate pair, so the emoji is dropped whole rather than split.
    const struct {
        const char* name;   // in the box before the paste, the caret at its end
        QString pasted;
        const char* height;
        QString shown;
    } cases[] = {
        {"", "Survey rod numbers", "", "Survey rod numb"},
        {"Rod", " of the survey team", "", "Rod of the surv"},
        {"", "Survey rod num\U0001F9B4", "", "Survey rod num"},
        {"", "Staff", "1\t5", "Staff"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted.toStdString());
        // A fresh SetUp for each case leaves the table holding only the sample before that case's
        // Add.
        SetUp();
        sheet->txtPname->setText(QLatin1String(c.name));
        for (auto [box, text] : {std::pair{sheet->txtPname, c.pasted}, std::pair{sheet->txtPHeight, QString(c.height)}}) {
            if (text.isEmpty())
                continue;
            // end(false) moves the caret to the end without selecting, so the paste appends to the
            // name already there.
            box->end(false);
            QApplication::clipboard()->setText(text);
            QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
            QApplication::sendEvent(box, &paste);
        }
        EXPECT_EQ(sheet->txtPname->text(), c.shown);
        // The height "1\t5" would join two numbers and is refused whole, so the box stays empty.
        // The other cases paste no height at all.
        EXPECT_EQ(sheet->txtPHeight->text(), "");
        sheet->txtPHeight->setText("1.5");
        sheet->txtPoffset->setText("0");
        sheet->cmdAdd_Click();
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
        EXPECT_EQ(tableRows(), sample + " " + c.shown + "|1.5|0.0");
    }
}

// Setting a cell's text stores it straight away. Row 1 is Pole 1.50 (its height) and row 2 is Pole
// 2.00 (its name); the renamed prism then sorts first in tableRows.
TEST_F(PrismsEditor, TheGridChangesThePrismsInPlace)
{
    sheet->polesheet->item(1, 1)->setText("1.55");
    sheet->polesheet->item(2, 0)->setText("Long pole");
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(tableRows(), "Hand prism|0.2|0.03 Long pole|2.0|0.0 Pole 1.50|1.55|0.0");
    // A name the table holds already is refused; the cell keeps the stored name.
    sheet->polesheet->item(0, 0)->setText("POLE 1.50");
    // The refusal message and the restored cell are checked only after Settle.
    Settle();
    EXPECT_EQ(prompter.messages, QStringList{"A prism named POLE 1.50 already exists."});
    EXPECT_EQ(tableRows(), "Hand prism|0.2|0.03 Long pole|2.0|0.0 Pole 1.50|1.55|0.0");
    EXPECT_EQ(sheet->polesheet->item(0, 0)->text(), "Hand prism");
    // The cells of numbers take a number's characters.
    QWidget* cell = sheet->polesheet->itemDelegate()->createEditor(
        sheet->polesheet->viewport(), QStyleOptionViewItem(), sheet->polesheet->model()->index(0, 2));
    typeInto(cell, "-0,02m");
    EXPECT_EQ(static_cast<QLineEdit*>(cell)->text(), "-002");
    delete cell;
}

TEST_F(PrismsEditor, DeletingThePrismChosenInTheGrid)
{
    // The current row decides which prism is deleted, whichever column is chosen: row 1 is Pole
    // 1.50.
    sheet->polesheet->setCurrentCell(1, 2);
    sheet->Command1_Click();
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(tableRows(), "Hand prism|0.2|0.03 Pole 2.00|2.0|0.0");
    EXPECT_EQ(gridRows(), QStringList({"Hand prism|0.2|0.03", "Pole 2.00|2|0"}));
    // Each deletion moves the remaining rows up, so row 0 is deleted twice.
    for (int n = 0; n < 2; ++n) {
        sheet->polesheet->setCurrentCell(0, 0);
        sheet->Command1_Click();
    }
    EXPECT_EQ(sheet->polesheet->rowCount(), 0);
    // Delete with an empty grid does not throw, and the table stays empty.
    sheet->Command1_Click();
    EXPECT_TRUE(tableRows().isEmpty());
}

// Close asks "Add new prism?" only when a prism has been typed. An answer of Yes runs Add's
// checks, and a refusal keeps the window open. An answer of No closes without storing.
TEST_F(PrismsEditor, ClosingWithAPrismTypedIn)
{
    const struct {
        const char* situation;
        const char* height;
        Answer answer;
        QStringList told;
        bool closed, added;
    } cases[] = {
        {"nothing typed", nullptr, Answer::Yes, {}, true, false},
        {"added", "1.2", Answer::Yes, {"Add new prism?"}, true, true},
        {"refused", "", Answer::Yes, {"Add new prism?", "Enter Pole Height"}, false, false},
        {"not added", "1.2", Answer::No, {"Add new prism?"}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        SetUp();
        if (c.height)
            fill("Staff", c.height, "0");
        // The single scripted answer is the reply to "Add new prism?".
        prompter.answers = {c.answer};
        sheet->Command2_Click();
        EXPECT_EQ(prompter.messages, c.told);
        EXPECT_EQ(closings, c.closed ? 1 : 0);
        EXPECT_EQ(tableRows(), c.added ? sample + " Staff|1.2|0.0" : sample);
    }
}

// The system's refusal (here a full disk) is told as what could not be done
// with the system's text as its cause; the table stays as it was.
TEST_F(PrismsEditor, AFailingWriteIsToldWithItsCause)
{
    // The triggers make every insert and delete on the poles table abort with the text "disk
    // full".
    for (const char* event : {"INSERT", "DELETE"})
        SiteDB->execute(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON Ostrel_Poles BEGIN "
                                       "SELECT RAISE(ABORT, 'disk full'); END")
                            .arg(event));
    fill("Rod", "1.2", "0");
    sheet->cmdAdd_Click();
    sheet->polesheet->setCurrentCell(0, 0);
    sheet->Command1_Click();
    EXPECT_EQ(prompter.messages, QStringList({"The prism could not be added: disk full",
                                              "The prism could not be deleted: disk full"}));
    // Both failures leave the table and the grid's three rows unchanged.
    EXPECT_EQ(tableRows(), sample);
    EXPECT_EQ(gridRows().size(), 3);
}

} // namespace
