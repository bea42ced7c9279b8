// Values typed into the editable grids (the prisms grid of both editions,
// the earlier edition's datum grid) that cannot be stored, committed through
// the view as a person commits them: the refusal comes once, in the
// program's words, after the editor has closed; the row stays as it was in
// the table and on the screen, and the grid goes on taking good values.
// Cells that store nothing take no text.
#include "datum_rules.h"
#include "earlier_sample.h"
#include "frm_datum_sheet.h"
#include "frm_polesheet.h"
#include "grid_editing.h"
#include "prism_rules.h"
#include "sample_shots.h"

#include <QTableWidget>

using namespace Ostrel;

namespace {

QStringList storedPrisms()
{
    QStringList out;
    for (const PrismRow& r : PrismRows())
        out << r.name + u'|' + r.height + u'|' + r.offset;
    return out;
}

QStringList storedDatums()
{
    QStringList out;
    for (const DatumGridRow& r : DatumGridRows())
        out << QStringList{r.name, r.x, r.y, r.z}.join(u'|');
    return out;
}

QStringList gridRows(const QTableWidget* grid)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c)
            cells << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
        out << cells.join(u'|');
    }
    return out;
}

// Digits beyond the largest number the program holds: no number.
const std::string Digits400 = "1" + std::string(400, '0');
const std::string MinusDigits400 = "-" + Digits400;

const char* const HeightRange =
    "Prism heights must be between -10 and 10 meters (tip: use negative numbers for measuring ceilings";
const char* const OffsetRange =
    "Prism heights must be between -.5 and .5 meters (tip: use negative numbers for measuring ceilings";

struct Refusal {
    int row, column;
    const char* typed;
    const char* message;
};

// Each value typed (or, through enter, pasted) into its cell and committed
// with Return is refused with its message alone, told after the editor
// closed; nothing changes.
void ExpectRefused(ScriptedPrompter& prompter, QTableWidget* grid, QStringList (*stored)(),
                   std::initializer_list<Refusal> cases,
                   void (*enter)(QTableWidget*, int, int, const QString&) = EditCell)
{
    const QStringList table = stored();
    const QStringList shown = gridRows(grid);
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.typed);
        ModalMessages boxes(prompter);
        prompter.messages.clear();
        enter(grid, c.row, c.column, QString::fromUtf8(c.typed));
        EXPECT_EQ(prompter.messages, QStringList{c.message});
        EXPECT_EQ(boxes.editorOpen, QList<bool>{false});
        EXPECT_EQ(stored(), table);
        EXPECT_EQ(gridRows(grid), shown);
    }
}

// Text set on cells that store nothing does not reach them, and nothing is
// told: the table and the grid stay as they were.
void ExpectNotTaken(ScriptedPrompter& prompter, QTableWidget* grid, std::initializer_list<std::pair<int, int>> cells)
{
    const QStringList table = storedDatums();
    const QStringList shown = gridRows(grid);
    for (const auto& [row, column] : cells) {
        EXPECT_FALSE(grid->item(row, column)->flags() & Qt::ItemIsEditable) << row << " " << column;
        grid->item(row, column)->setText("2001-01-01");
    }
    Settle();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_EQ(storedDatums(), table);
    EXPECT_EQ(gridRows(grid), shown);
}

// A window of the editor opened over the recording screen of a project.
template <class Project, class Window>
class EditorOn : public Project {
protected:
    std::unique_ptr<Window> sheet;
    void SetUp() override
    {
        Project::SetUp();
        sheet = std::make_unique<Window>(&this->frm);
    }
};

using PrismsGrid = EditorOn<SampleShots, frmPolesheet>;
using DatumGrid = EditorOn<SampleShots, frmDatumSheet>;
using EarlierDatumGrid = EditorOn<EarlierSampleShots, frmDatumSheet>;
using EarlierPrismsGrid = EditorOn<EarlierSampleShots, frmPolesheet>;

TEST_F(PrismsGrid, RefusedValuesLeaveTheRowAsItWas)
{
    // The sample's prisms: Hand prism, Pole 1.50, Pole 2.00.
    ExpectRefused(prompter, sheet->polesheet, storedPrisms,
                  {
                      {2, 0, "pole 1.50", "A prism named pole 1.50 already exists."},
                      {2, 0, "Hand prism", "A prism named Hand prism already exists."},
                      {0, 0, "", "Enter Name for prism (15 chars or less)"},
                      {0, 0, "   ", "Enter Name for prism (15 chars or less)"},
                      {1, 0, "Twenty-one characters", "Prism name too long. Maximum of 20 characters allowed"},
                      {1, 1, "1-5", "Pole Height must be a number"},
                      {1, 1, Digits400.c_str(), "Pole Height must be a number"},
                      {1, 1, "", "Enter Pole Height"},
                      {0, 2, "..", "Prism offset must be a number"},
                      {0, 2, "", "Enter offset for prism (in millimeters)"},
                      // The Add box's ranges, in its words.
                      {1, 1, "20", HeightRange},
                      {1, 1, "-10.01", HeightRange},
                      {0, 2, "0.51", OffsetRange},
                      {0, 2, "-30", OffsetRange},
                  });
    // The grid still takes what can be stored, up to the ranges' ends; a
    // prism's own name in other letter case is no duplicate.
    ModalMessages boxes(prompter);
    prompter.messages.clear();
    EditCell(sheet->polesheet, 2, 0, "POLE 2.00");
    EditCell(sheet->polesheet, 2, 1, "-10");
    EditCell(sheet->polesheet, 2, 2, "0.5");
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_TRUE(storedPrisms().contains("POLE 2.00|-10|0.5")) << storedPrisms().join(' ').toStdString();
}

// A name pasted with a line break or another control character is refused,
// as the other name boxes refuse one.
TEST_F(PrismsGrid, APastedNameWithAControlCharacterIsRefused)
{
    const char* const refused = "A prism name cannot hold a line break, a tab or another control character.";
    ExpectRefused(prompter, sheet->polesheet, storedPrisms,
                  {
                      {1, 0, "Pole\n1.60", refused},
                      {1, 0, "Pole\t1.60", refused},
                      {1, 0, "Pole 1.60\x7f", refused},
                      {1, 0, "Pole\xc2\x85" "1.60", refused},
                  },
                  PasteIntoCell);
}

// A write the system refuses (here a full disk) is told as the program's
// sentence with the system's text as its cause; the row stays as it was.
TEST_F(PrismsGrid, AFailingWriteIsToldWithItsCause)
{
    SiteDB->execute("CREATE TRIGGER refuse BEFORE UPDATE ON Ostrel_Poles BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    ExpectRefused(prompter, sheet->polesheet, storedPrisms, {{1, 1, "1.55", "Error when writing Height: disk full"}});
}

TEST_F(EarlierDatumGrid, RefusedValuesLeaveTheRowAsItWas)
{
    // The sample's datums: DATUM A, DATUM B, DATUM C; columns name,
    // creation date, X, Y, Z.
    ExpectRefused(prompter, sheet->datumsheet, storedDatums,
                  {
                      {1, 0, "datum a", "A datum named datum a already exists."},
                      {1, 0, "", "Enter name for the datum"},
                      {1, 0, " D4", "A datum name cannot begin or end with a blank."},
                      {1, 0, "Twenty-one characters", "Datum name too long. Maximum of 20 characters allowed"},
                      {2, 4, "high", "Enter numeric value for Z"},
                      {2, 4, Digits400.c_str(), "Enter numeric value for Z"},
                      {0, 2, MinusDigits400.c_str(), "Enter numeric value for X"},
                  });
    ModalMessages boxes(prompter);
    prompter.messages.clear();
    EditCell(sheet->datumsheet, 1, 0, "Datum B");
    EditCell(sheet->datumsheet, 1, 2, "1020.5");
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_EQ(storedDatums().value(1), "Datum B|1020.500|2000.000|100.512");
    EXPECT_EQ(gridRows(sheet->datumsheet).value(1).section('|', 2), "1020.500|2000.000|100.512");
}

// The current edition's datum grid only shows the datums; the earlier
// edition's keeps the creation dates.
TEST_F(DatumGrid, NoCellTakesText)
{
    ExpectNotTaken(prompter, sheet->datumsheet, {{0, 1}, {0, 2}, {1, 3}, {2, 5}});
}

TEST_F(EarlierDatumGrid, TheCreationDatesTakeNoText)
{
    ExpectNotTaken(prompter, sheet->datumsheet, {{0, 1}, {2, 1}});
}

TEST_F(EarlierPrismsGrid, RefusedValuesLeaveTheRowAsItWas)
{
    ExpectRefused(prompter, sheet->polesheet, storedPrisms,
                  {
                      {2, 0, "hand PRISM", "A prism named hand PRISM already exists."},
                      {2, 0, " ", "Enter Name for prism (15 chars or less)"},
                      {1, 2, "-", "Prism offset must be a number"},
                      {1, 2, Digits400.c_str(), "Prism offset must be a number"},
                  });
    // This edition has no Add box, and no ranges.
    ModalMessages boxes(prompter);
    prompter.messages.clear();
    EditCell(sheet->polesheet, 1, 1, "20");
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_TRUE(storedPrisms().contains("Pole 1.50|20|0")) << storedPrisms().join(' ').toStdString();
}

// A new prism typed into the last row under a name that is taken is told
// once its row is full; the row keeps what was typed, to be mended.
TEST_F(EarlierPrismsGrid, ANewPrismUnderATakenNameIsToldAndKeptToBeMended)
{
    ModalMessages boxes(prompter);
    const QStringList stored = storedPrisms();
    const int last = sheet->polesheet->rowCount() - 1;
    EditCell(sheet->polesheet, last, 0, "pole 1.50");
    EditCell(sheet->polesheet, last, 1, "1");
    EXPECT_TRUE(prompter.messages.isEmpty());
    EditCell(sheet->polesheet, last, 2, "0");
    EXPECT_EQ(prompter.messages, QStringList{"A prism named pole 1.50 already exists."});
    EXPECT_EQ(boxes.editorOpen, QList<bool>{false});
    EXPECT_EQ(storedPrisms(), stored);
    EXPECT_EQ(gridRows(sheet->polesheet).value(last), "pole 1.50|1|0");
    // Mended, it is added, and a new empty row follows.
    prompter.messages.clear();
    EditCell(sheet->polesheet, last, 0, "Pole 1.60");
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_TRUE(storedPrisms().contains("Pole 1.60|1|0")) << storedPrisms().join(' ').toStdString();
    EXPECT_EQ(sheet->polesheet->rowCount(), last + 2);
}

} // namespace
