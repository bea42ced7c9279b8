/*
 * Provides the prisms editor window. Its three-column grid comes from PrismRows, and its cells are
 * stored as they are edited. A new prism is entered either in the Add box or, in editions without
 * one, in an empty last grid row. Each cell carries its prism's bookmark in UserRole, with NewRow
 * marking the empty row; storeCell uses this to choose between updating a stored prism and
 * collecting a new one. fillGrid rebuilds the grid from the table after every add and delete.
 * Close checks for a half-filled row or typed Add boxes before the window goes.
 */
#include "frm_polesheet.h"

#include "design_font.h"
#include "edition.h"
#include "editor_support.h"
#include "fit_texts.h"
#include "placement.h"
#include "prism_rules.h"
#include "prompter.h"
#include "reporting.h"
#include "setup_edition.h"
#include "typed_keys.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

using namespace Ostrel;
using namespace OstrelWindows;

namespace {

// These are the grid's columns in order. columnName never uses entry 0, because the table's name
// column comes from Rules().
const char* const Columns[] = {"Name", "Height", "Offset"};

// The column of the prisms table behind a column of the grid.
QString columnName(int column)
{
    // For example, column 1 gives "Height" and column 2 gives "Offset".
    return column == 0 ? Rules().prismNameColumn : QString::fromLatin1(Columns[column]);
}

// What a cell typed into stores: a name as typed, as the Add boxes store it;
// a number without the blanks around it.
QString typedValue(int column, const QString& text)
{
    // A name keeps its blanks, so " P1" stays " P1", while " 1.5 " becomes "1.5".
    return column == 0 ? text : text.trimmed();
}

// The grid's cells take the keys of their column: numbers in Height and
// Offset, capitals in Name while UpperCase all Entries is on.
class CellKeys : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // Only line-edit editors get rules. A name cell takes the name rules without the
        // PrismNameKeys limit that txtPname has, while Height and Offset cells take only
        // NumberKeys.
        if (auto* box = qobject_cast<QLineEdit*>(editor))
            SetKeyRules(box, index.column() == 0 ? KeyRules{QString(), 0, true, {}} : KeyRules{NumberKeys, 0, false, {}});
        return editor;
    }
};

QLabel* text(QWidget* parent, const QString& caption, int left, int top, int width, int height)
{
    auto* l = new QLabel(caption, parent);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceTwips(l, left, top, width, height);
    return l;
}

QLineEdit* labelledBox(QWidget* parent, const QString& caption, int top, int width, bool rightAligned)
{
    // The label sits 45 twips lower than its box so their texts line up.
    text(parent, caption, 120, top + 45, 1200, 255);
    auto* b = new QLineEdit(parent);
    PlaceTwips(b, 1380, top, width, 285);
    if (rightAligned)
        b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SelectAllOnFocus(b);
    return b;
}

QPushButton* button(QWidget* parent, const QString& caption, int left, int top, int width)
{
    auto* b = new QPushButton(caption, parent);
    b->setAutoDefault(false);
    PlaceTwips(b, left, top, width, 375);
    return b;
}

// A box left with a value its rule refuses: the rule's message is told and
// the box keeps the focus. False when it was.
bool boxAccepted(QLineEdit* box, std::optional<QString> (*refusal)(const QString&))
{
    // refusal is a range checker such as HeightOutOfRange. When it returns a message, focus goes
    // back to the box so the value must be fixed before leaving.
    if (const std::optional<QString> message = refusal(box->text())) {
        MsgBox(*message);
        box->setFocus();
        return false;
    }
    return true;
}

} // namespace

frmPolesheet::frmPolesheet(QWidget* parent) : EditorDialog(parent, NoControlBox)
{
    setWindowTitle(QStringLiteral("Poles"));
    setFont(DesignFont(8.25));
    setFixedSize(Px(7800), Px(6000));

    auto* current = new QGroupBox(QStringLiteral("Current Prisms"), this);
    PlaceTwips(current, 120, 120, 3720, 3000);
    // The grid starts with no rows; fillGrid supplies them.
    polesheet = new QTableWidget(0, 3, current);
    PlaceTwips(polesheet, 120, 270, 3480, 2160);
    polesheet->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Height"), QStringLiteral("Offset")});
    polesheet->verticalHeader()->hide();
    polesheet->verticalHeader()->setDefaultSectionSize(polesheet->fontMetrics().height() + 6);
    polesheet->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c : {1, 2})
        polesheet->setColumnWidth(c, Px(900));
    polesheet->setSelectionMode(QAbstractItemView::SingleSelection);
    // The delegate gives each cell editor its column's key rules.
    polesheet->setItemDelegate(new CellKeys(polesheet));
    EnterMovesRight(polesheet);
    Command1 = button(current, QStringLiteral("Delete Prism"), 120, 2520, 1575);

    const bool addBox = SetupEdition().prismAddBox;
    auto* adding = new QGroupBox(QStringLiteral("Add New Prism"), this);
    // The Add box is always built but only shown when the edition adds through it. When hidden,
    // its boxes stay empty, so Command2_Click finds nothing typed.
    adding->setVisible(addBox);
    PlaceTwips(adding, 3960, 120, 3720, 1980);
    txtPname = labelledBox(adding, QStringLiteral("Prism Name:"), 285, 2220, false);
    txtPHeight = labelledBox(adding, QStringLiteral("Pole Height:"), 660, 1095, true);
    txtPoffset = labelledBox(adding, QStringLiteral("Prism Offset:"), 1035, 1095, true);
    cmdAdd = button(adding, QStringLiteral("Add"), 2580, 1440, 1020);

    // The earlier edition adds a prism in the grid's last row.
    text(this,
         addBox ? QStringLiteral("To add a new prism, fill in the values for Name, Height, and Offset, then click on the "
                                 "Add button.")
                : QStringLiteral("To add a new prism, fill in the values in the bottom grid row."),
         3960, 2190, 3720, 435);
    text(this,
         addBox ? QStringLiteral("Edit existing prisms directly on the grid.  All changes will take effect immediately.")
                : QStringLiteral("Edit existing prisms (pole heights) directly on the grid.  All changes will take "
                                 "effect immediately."),
         3960, 2670, 3720, 435);
    text(this, QStringLiteral("To delete a prism, select the prism name in the grid, then click on the Delete Prism "
                              "button."),
         3960, 3150, 3720, 435);
    QLabel* offsets = text(
        this,
        QStringLiteral("Prism offsets are extremely important.  You should either enter them here (in meters or feet) or "
                       "set them to zero here and set the prism offset in the instrument (see its manual).  Offset "
                       "values are typically printed on prism mounts in millimeters.  They should be entered here with "
                       "the opposite sign (as is true in the instrument as well - at least with Topcon instruments).  So "
                       "if the prism mount says '30 offset' enter -.03 as the offset here or enter -30 into the "
                       "instrument.  If you set the offset here to a non-zero value and it is also set in the "
                       "instrument, the program will use the value set here.  This lets you over-ride instrument "
                       "settings.  If in doubt, we recommend setting up a test to measure a known distance.  Failure to "
                       "account for prism offsets can result in systematic errors of centimeters.  Be sure to re-check "
                       "instrument settings after having instrument cleaned."),
        120, 3660, 7560, 1440);
    QFont bold = offsets->font();
    bold.setBold(true);
    offsets->setFont(bold);
    Command2 = button(this, QStringLiteral("Close"), 6180, 5460, 1500);
    // Enter presses Close until all three Add boxes have been typed into, at which point typed
    // makes Add the default.
    Command2->setDefault(true);

    // Each box's callback records its index through typed.
    SetKeyRules(txtPname, {QString(), PrismNameKeys, true, [this] { typed(0); }});
    SetKeyRules(txtPHeight, {NumberKeys, 0, false, [this] { typed(1); }});
    SetKeyRules(txtPoffset, {NumberKeys, 0, false, [this] { typed(2); }});
    // Height and offset are range-checked when their box is left, not at each key.
    OnLeaving(txtPHeight, [this] { txtPHeight_LostFocus(); });
    OnLeaving(txtPoffset, [this] { txtPoffset_LostFocus(); });
    connect(cmdAdd, &QPushButton::clicked, this, &frmPolesheet::cmdAdd_Click);
    connect(Command1, &QPushButton::clicked, this, &frmPolesheet::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmPolesheet::Command2_Click);

    fillGrid();
    CenterOnMain(this);
    FitTextsWhenShown(this);
}

void frmPolesheet::fillGrid()
{
    // Rows are cleared first, so a failed read leaves an empty grid, plus the new row where there
    // is one.
    polesheet->setRowCount(0);
    QList<PrismRow> rows;
    ReportingFailures(QStringLiteral("The prisms could not be read"), [&] { rows = PrismRows(); });
    // Without the Add box, an empty row bookmarked NewRow is appended, and the new prism is typed
    // there.
    if (!SetupEdition().prismAddBox)
        rows.append({NewRow, QString(), QString(), QString()});
    polesheet->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const QString texts[] = {rows[r].name, rows[r].height, rows[r].offset};
        for (int c = 0; c < 3; ++c) {
            QTableWidgetItem* item = cells.make(texts[c]);
            // Every cell holds its row's bookmark, so any cell leads back to its prism.
            item->setData(Qt::UserRole, rows[r].row);
            if (c > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            polesheet->setItem(r, c, item);
        }
    }
}

std::optional<QString> frmPolesheet::storeCell(const QTableWidgetItem& cell, const QString& text)
{
    const Dao::Bookmark row = cell.data(Qt::UserRole).toLongLong();
    const QString value = typedValue(cell.column(), text);
    // A new-row cell is never stored alone; newRowTyped waits until all three columns hold text.
    if (row == NewRow) {
        newRowTyped(cell, value);
        return std::nullopt;
    }
    const QString column = columnName(cell.column());
    // Two checks run in order: the table's own check first, then, where the edition asks for it,
    // the same ranges the Add boxes use.
    if (std::optional<QString> refusal = PrismValueRefusal(row, column, value))
        return refusal;
    // A height the Add box refuses is no better typed into the grid.
    if (SetupEdition().prismGridRanges)
        if (std::optional<QString> refusal = PrismValueOutOfRange(column, value))
            return refusal;
    SetPrismValue(row, column, value);
    return std::nullopt;
}

void frmPolesheet::newRowTyped(const QTableWidgetItem& cell, const QString& text)
{
    QString texts[3];
    for (int c = 0; c < 3; ++c) {
        // For the edited cell, the new text is taken from the argument rather than from the item.
        texts[c] = c == cell.column() ? text : typedValue(c, polesheet->item(cell.row(), c)->text());
        // Any blank column stops here without a message. For example, a name and height with no
        // offset adds nothing yet.
        if (texts[c].trimmed().isEmpty())
            return;
    }
    const PrismEntry entry{texts[0], texts[1], texts[2]};
    // A refused prism is not added, and its message goes to TellAfterEdit.
    if (std::optional<QString> refusal = NewPrismRefusal(entry))
        return TellAfterEdit(*refusal);
    AddPrismFromGrid(columnName(0), entry);
    // A new empty last row, once the view has closed the editor of this one.
    AfterEdit(this, [this] { fillGrid(); });
}

bool frmPolesheet::currentRowIncomplete() const
{
    // Gives true only when the current row has one or two of its three cells non-blank. For
    // example, name "P3" and height "1.5" with no offset give filled 2, which is incomplete. No
    // current row, an empty row or a full row all count as complete.
    const int at = polesheet->currentRow();
    if (at < 0)
        return false;
    int filled = 0;
    for (int c = 0; c < 3; ++c)
        filled += polesheet->item(at, c) && !polesheet->item(at, c)->text().trimmed().isEmpty();
    return filled > 0 && filled < 3;
}

void frmPolesheet::typed(int box)
{
    // Add becomes the default button only once all three boxes have been marked.
    typedInto[box] = true;
    if (typedInto[0] && typedInto[1] && typedInto[2])
        cmdAdd->setDefault(true);
}

bool frmPolesheet::txtPHeight_LostFocus()
{
    return boxAccepted(txtPHeight, HeightOutOfRange);
}

bool frmPolesheet::txtPoffset_LostFocus()
{
    return boxAccepted(txtPoffset, OffsetOutOfRange);
}

void frmPolesheet::cmdAdd_Click()
{
    add();
}

bool frmPolesheet::add()
{
    const QString cannotAdd = QStringLiteral("The prism could not be added");
    const PrismEntry e{txtPname->text(), txtPHeight->text(), txtPoffset->text()};
    std::optional<PrismRefusal> refusal;
    // The check may throw, and ReportingFailures reports the failure and gives false.
    if (!ReportingFailures(cannotAdd, [&] { refusal = CheckPrismEntry(e); }))
        return false;
    if (refusal) {
        MsgBox(refusal->message);
        // The refusal's focus, as an int, indexes this array. Index 0 picks no box, so focus stays
        // where it is.
        QLineEdit* const boxes[] = {nullptr, txtPname, txtPHeight, txtPoffset};
        if (QLineEdit* box = boxes[static_cast<int>(refusal->focus)])
            box->setFocus();
        return false;
    }
    if (!ReportingFailures(cannotAdd, [&] { AddPrism(e); }))
        return false;
    fillGrid();
    // The last row is selected after the grid is refilled.
    if (polesheet->rowCount() > 0)
        polesheet->setCurrentCell(polesheet->rowCount() - 1, 0);
    for (QLineEdit* b : {txtPname, txtPHeight, txtPoffset})
        b->clear();
    // The marks are reset, so Add is not the default again until all three boxes are typed into
    // anew.
    typedInto.fill(false);
    Command2->setDefault(true);
    txtPname->setFocus();
    return true;
}

void frmPolesheet::Command1_Click()
{
    const int at = polesheet->currentRow();
    if (at < 0 || at >= polesheet->rowCount())
        return;
    // The bookmark is read from the name column's item.
    const Dao::Bookmark row = polesheet->item(at, 0)->data(Qt::UserRole).toLongLong();
    // Deleting the empty new row does nothing.
    if (row == NewRow)
        return;
    ReportingFailures(QStringLiteral("The prism could not be deleted"), [&] { DeletePrism(row); });
    fillGrid();
    if (polesheet->rowCount() > 0)
        polesheet->setCurrentCell(0, 0);
}

void frmPolesheet::reject()
{
    // Without the Add box, Esc does nothing, so only Close, with its incomplete-row check, closes
    // the window.
    if (SetupEdition().prismAddBox)
        Command2_Click();
}

void frmPolesheet::Command2_Click()
{
    // In editions without the Add box, a grid row with some but not all values keeps the window
    // open.
    if (!SetupEdition().prismAddBox && currentRowIncomplete()) {
        MsgBox(QStringLiteral("Missing value.  Please enter or delete current Prism"));
        return;
    }
    const bool typedSomething = !(txtPname->text().isEmpty() && txtPHeight->text().isEmpty()
                                  && txtPoffset->text().isEmpty());
    // A prism that Add refuses keeps the window open, with what was typed.
    if (typedSomething && MsgBox(QStringLiteral("Add new prism?"), Buttons::YesNo) == Answer::Yes && !add())
        return;
    // done hands the keyboard to the record bar through EditorDialog.
    done(Accepted);
}
