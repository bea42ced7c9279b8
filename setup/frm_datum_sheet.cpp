#include "frm_datum_sheet.h"

#include "datum_rules.h"
#include "helpers.h"
// after helpers.h, whose Place it would hide
#include "design_font.h"
#include "disabled_widgets.h"
#include "edition.h"
#include "editor_support.h"
#include "fit_texts.h"
#include "placement.h"
#include "prompter.h"
#include "reporting.h"
#include "setup_edition.h"
#include "shot.h"
#include "state.h"
#include "typed_keys.h"
#include "window_extensions.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace Ostrel;
using namespace OstrelWindows;

namespace {

QPushButton* button(QWidget* parent, const QString& caption, int left, int top, int width)
{
    auto* b = new QPushButton(caption, parent);
    b->setAutoDefault(false);
    PlaceTwips(b, left, top, width, 375);
    return b;
}

QLineEdit* labelledBox(QWidget* parent, const QString& caption, int top, int width)
{
    auto* l = new QLabel(caption, parent);
    PlaceTwips(l, 120, top + 45, 1110, 255);
    auto* b = new QLineEdit(parent);
    PlaceTwips(b, 1290, top, width, 285);
    return b;
}

} // namespace

frmDatumSheet::frmDatumSheet(QWidget* parent) : EditorDialog(parent, NoControlBox)
{
    setWindowTitle(QStringLiteral("Edit or Add Datums"));
    setFont(DesignFont(8.25));
    setFixedSize(Px(7200), Px(5400));

    auto* current = new QGroupBox(QStringLiteral("Current Datums"), this);
    PlaceTwips(current, 120, 120, 6960, 2640);
    datumsheet = new QTableWidget(current);
    PlaceTwips(datumsheet, 120, 270, 6720, 1830);
    datumsheet->setSelectionMode(QAbstractItemView::SingleSelection);
    datumsheet->verticalHeader()->hide();
    datumsheet->verticalHeader()->setDefaultSectionSize(datumsheet->fontMetrics().height() + 6);
    EnterMovesRight(datumsheet);
    Command5 = button(current, QStringLiteral("Delete Datum"), 120, 2160, 1575);

    auto* adding = new QGroupBox(QStringLiteral("Add New Datum"), this);
    PlaceTwips(adding, 120, 2880, 4560, 1920);
    txtName = labelledBox(adding, QStringLiteral("Datum Name:"), 285, 3150);
    txtX = labelledBox(adding, QStringLiteral("X"), 675, 1500);
    txtY = labelledBox(adding, QStringLiteral("Y"), 1050, 1500);
    txtZ = labelledBox(adding, QStringLiteral("Z"), 1425, 1500);
    Command3 = button(adding, QStringLiteral("&Record"), 2940, 645, 1500);
    Command4 = button(adding, QStringLiteral("Save"), 2940, 1395, 1500);

    Label4 = new QLabel(QStringLiteral("You can add a datum either manually by filling in the boxes yourself, or you can "
                                       "record it with the Ostrel by clicking on the Record button.  If you record it "
                                       "with the Ostrel, set the prism height after you take the shot.  Click on the "
                                       "Save button to save the new datum."),
                        this);
    Label4->setWordWrap(true);
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceTwips(Label4, 4800, 2940, 2280, 1800);
    Command2 = button(this, QStringLiteral("Close"), 5580, 4860, 1500);
    Command3->setDefault(true);

    SetKeyRules(txtName, {QString(), DatumNameLength, true, {}});
    // Both editions take signs and decimals: dropping the "." or the "-" of
    // a typed coordinate would store another place without a word.
    SetKeyRules(txtX, {NumberKeys, 0, false, [this] { Command4->setDefault(true); }});
    SetKeyRules(txtY, {NumberKeys, 0, false, {}});
    SetKeyRules(txtZ, {NumberKeys, 0, false, {}});
    connect(Command3, &QPushButton::clicked, this, &frmDatumSheet::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmDatumSheet::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &frmDatumSheet::Command5_Click);
    connect(Command2, &QPushButton::clicked, this, &frmDatumSheet::Command2_Click);

    FillDatumGrid();
    CenterOnMain(this);
    FitTextsWhenShown(this);
    WindowMade(*this);
}

// The grid: a narrow row-heading column, then the datums' names, creation
// days and coordinates; the earlier edition's grid shows the table's columns
// alone, its widths set by its own routine. The earlier edition's datums are
// edited in the grid itself, all but their creation days.
void frmDatumSheet::FillDatumGrid()
{
    const bool earlier = SetupEdition().datumGridEditable;
    const int first = earlier ? 0 : 1;   // the column of the name
    datumsheet->clear();
    datumsheet->setRowCount(0);
    datumsheet->setColumnCount(first + 5);
    QStringList headings{QStringLiteral("Name"), QStringLiteral("Creation"), QStringLiteral("X"), QStringLiteral("Y"),
                         QStringLiteral("Z")};
    if (earlier)
        headings[0] = QStringLiteral("Datum"), headings[1] = QStringLiteral("Creation Date");
    else
        headings.prepend(QString());
    datumsheet->setHorizontalHeaderLabels(headings);
    if (!earlier) {
        const QFontMetrics m(datumsheet->font());
        const int pad = m.horizontalAdvance(QStringLiteral("00"));   // the cell's margins
        datumsheet->setColumnWidth(0, Px(300));
        datumsheet->setColumnWidth(2, m.horizontalAdvance(QStringLiteral("0000-00-00")) + pad);
        for (int c : {3, 4, 5})
            datumsheet->setColumnWidth(c, m.horizontalAdvance(QStringLiteral("00000000.000")) + pad);
    }
    QList<DatumGridRow> rows;
    if (ReportingFailures(QStringLiteral("The datums could not be read"), [&] { rows = DatumGridRows(); })) {
        datumsheet->setRowCount(int(rows.size()));
        for (int r = 0; r < rows.size(); ++r) {
            const QString texts[] = {rows[r].name, rows[r].creation, rows[r].x, rows[r].y, rows[r].z};
            for (int c = 0; c < 5; ++c) {
                QTableWidgetItem* item = cells.make(texts[c]);
                item->setData(Qt::UserRole, rows[r].name);   // the stored datum the cell belongs to
                if (c >= 2)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                if (!earlier || c == 1)
                    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                datumsheet->setItem(r, first + c, item);
            }
        }
    }
    emit gridFilled();
}

// A name or coordinate cell of the earlier edition's grid, the only cells
// that can be edited, goes into the table at once; the grid then shows the
// datums as stored, in name order, once the view has closed the editor.
std::optional<QString> frmDatumSheet::storeCell(const QTableWidgetItem& cell, const QString& text)
{
    static const char* const columns[] = {nullptr, nullptr, "X", "Y", "Z"};
    const QString nameColumn = Rules().datumNameColumn;
    const QString column = cell.column() == 0 ? nameColumn : QString::fromLatin1(columns[cell.column()]);
    const QString datum = cell.data(Qt::UserRole).toString();
    if (std::optional<QString> refusal = DatumValueRefusal(nameColumn, datum, column, text))
        return refusal;
    SetDatumValue(nameColumn, datum, column, text);
    AfterEdit(this, [this] {
        const int row = datumsheet->currentRow(), column = datumsheet->currentColumn();
        FillDatumGrid();
        datumsheet->setCurrentCell(row, column);
    });
    return std::nullopt;
}

void frmDatumSheet::Command3_Click()
{
    if (warning(Warning::Pole)) {
        MsgBox(QStringLiteral("You must define prisms before recording a new datum with the Ostrel"));
        return;
    }
    {
        const DisabledWidgets measuring{Command3};
        MeasureSiteShot(1);
    }
    if (CancelFlag) {
        Command3->setDefault(true);
        return;
    }
    txtX->setText(Fixed(Shot.X, 3));
    txtY->setText(Fixed(Shot.Y, 3));
    txtZ->setText(Fixed(Shot.Z, 3));
    CancelFlag = false;
    // In the earlier edition Enter still presses Record.
    if (SetupEdition().recordMakesSaveDefault)
        Command4->setDefault(true);
}

void frmDatumSheet::Command4_Click()
{
    save();
}

// A datum of the typed name is replaced by the new one in one step; the
// user is asked first, here or (in the earlier edition) when the name box
// was left.
bool frmDatumSheet::save()
{
    const QString cannotSave = QStringLiteral("The datum could not be saved");
    const SetupRules& edition = SetupEdition();
    const DatumEntry e{txtName->text(), txtX->text(), txtY->text(), txtZ->text()};
    if (e.name.isEmpty()) {
        MsgBox(edition.datumNameMissing);
        return false;
    }
    if (const std::optional<QString> refusal = CheckDatumEntry(e)) {
        MsgBox(*refusal);
        return false;
    }
    bool exists = false;
    if (!ReportingFailures(cannotSave, [&] { exists = DatumExists(e.name); }))
        return false;
    const bool agreed = !edition.datumReplaceAskedAtSave && replaceAgreed.compare(e.name, Qt::CaseInsensitive) == 0;
    // The old datum's coordinates would be lost: Return keeps them.
    if (exists && !agreed
        && MsgBox(e.name + QStringLiteral(" already exists.  Replace?"), Buttons::YesNo, Answer::No) != Answer::Yes)
        return false;
    if (!ReportingFailures(cannotSave, [&] { ReplaceDatum(e, QDateTime::currentDateTime()); }))
        return false;
    replaceAgreed.clear();
    FillDatumGrid();
    const int nameColumn = edition.datumGridEditable ? 0 : 1;
    if (datumsheet->rowCount() > 0)
        datumsheet->setCurrentCell(datumsheet->rowCount() - 1, nameColumn);
    for (QLineEdit* b : {txtName, txtX, txtY, txtZ})
        b->clear();
    // The earlier edition leaves the focus where it was.
    if (!edition.datumGridEditable)
        txtName->setFocus();
    return true;
}

void frmDatumSheet::Command5_Click()
{
    const int row = datumsheet->currentRow();
    if (datumsheet->rowCount() == 0 || row < 0)
        return;
    const bool named = SetupEdition().datumDeleteNamesDatum;
    const QString name = datumsheet->item(row, named ? 1 : 0)->data(Qt::UserRole).toString();
    const QString question =
        named ? QStringLiteral("Permanently delete datum ") + name + u'?' : QStringLiteral("Permanently delete datum?");
    if (MsgBox(question, Buttons::YesNo, Answer::No) != Answer::Yes)
        return;
    ReportingFailures(QStringLiteral("The datum could not be deleted"), [&] { DeleteDatum(name); });
    FillDatumGrid();
}

void frmDatumSheet::Command2_Click()
{
    if (MeasurementKeepsWindow())
        return;
    const bool typed = !(txtName->text().isEmpty() && txtX->text().isEmpty() && txtY->text().isEmpty()
                         && txtZ->text().isEmpty());
    if (typed && MsgBox(QStringLiteral("Datum not saved.  Save before closing?"), Buttons::YesNo) == Answer::Yes) {
        save();   // the next Close closes
        return;
    }
    done(Accepted);
}
