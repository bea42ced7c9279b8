#include "frm_data_grid.h"

#include "beside_screen.h"
#include "cfg_keys.h"
#include "design_font.h"
#include "frm_main.h"
#include "grid_columns.h"
#include "placement.h"
#include "point_edits.h"
#include "points_grid_model.h"
#include "points_notice.h"
#include "reporting.h"
#include "restoring.h"
#include "settings_file.h"
#include "state.h"
#include "twips.h"
#include "typed_key.h"
#include "value_checks.h"
#include "views_edition.h"
#include "window_extensions.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTableView>
#include <QToolButton>
#include <algorithm>
#include <utility>

using namespace Ostrel;
using OstrelWindows::PlaceTwips;
using OstrelWindows::Px;

namespace {

// The design's places, in twips.
constexpr int ListLeft = 60, ListWidth = 1800;
constexpr int GridLeftEdge = 1980, GridTopEdge = 330;
constexpr int Data1Height = 330, Margin = 60;
// The earlier edition's window: its size at opening and the room it leaves
// under the grid.
constexpr int EarlierWidth = 8760, EarlierHeight = 2775, EarlierBelowGrid = 600;

int twips(int pixels)
{
    return pixels * TwipsPerPixel;
}

// Where a window can be seen: the main window's area for a window framed in
// it, else the screens. An area not laid out yet is no guide.
QList<QRect> visibleAreas(const QWidget* window)
{
    QList<QRect> areas;
    if (const QWidget* area = window->parentWidget())
        areas << area->rect();
    else
        for (const QScreen* s : QGuiApplication::screens())
            areas << s->availableGeometry();
    areas.removeIf([](const QRect& a) { return a.isEmpty(); });
    return areas;
}

// Some area takes in part of the span [from, from + length) on the axis
// that the two members give.
bool inSight(const QList<QRect>& areas, int from, int length, int (QRect::*start)() const, int (QRect::*size)() const)
{
    return std::any_of(areas.begin(), areas.end(), [&](const QRect& a) {
        return from < (a.*start)() + (a.*size)() && (a.*start)() < from + length;
    });
}

} // namespace

frmDataGrid::frmDataGrid(frmMain& screen, QMdiArea* area) : screen(screen)
{
    setObjectName(QStringLiteral("frmDataGrid"));
    setWindowTitle(QStringLiteral("Data"));
    setFont(DesignFont(8.25));
    Label1 = new QLabel(QStringLiteral("Display Fields"), this);
    PlaceTwips(Label1, ListLeft, Margin, ListWidth, 255);
    Label2 = new QLabel(QStringLiteral("Hit ESCAPE to return to main form for editing"), this);
    PlaceTwips(Label2, GridLeftEdge, Margin, 5000, 255);
    Label2->hide();
    lstFields = new QListWidget(this);
    model = new PointsGridModel(this);
    DataGrid = new QTableView(this);
    DataGrid->setModel(model);
    DataGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DataGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    DataGrid->verticalHeader()->hide();
    DataGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DataGrid->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    buildData1();
    connect(DataGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &frmDataGrid::DataGrid_RowColChange);
    connect(lstFields, &QListWidget::itemChanged, this, [this] {
        if (!GridBusy)
            layOutColumns();
    });
    frame = FrameIn(area, this, Qt::SubWindow);
    if (ViewsEdition().gridChoiceKept)
        outer()->setMinimumSize(Px(GridLeastWidth), Px(GridLeastHeight));
    connect(&projectNotice(), &ProjectNotice::pointsChanged, this, [this] { refresh.request(); });
    // Another table, or another project, may have other columns and another choice of them.
    for (auto kind : {&ProjectNotice::pointsTableReplaced, &ProjectNotice::projectReplaced})
        connect(&projectNotice(), kind, this, [this] {
            tableReplaced = true;
            refresh.request();
        });
    connect(&screen, &frmMain::recordShown, this, &frmDataGrid::followShownRecord);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    WindowMade(*this);
}

frmDataGrid::~frmDataGrid()
{
    GridShowing = false;
}

// The data control: its record counter between the buttons that move to
// the first, previous, next and last row.
void frmDataGrid::buildData1()
{
    Data1 = new QFrame(this);
    Data1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* row = new QHBoxLayout(Data1);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto button = [this](const QString& text, auto move) {
        auto* b = new QToolButton(Data1);
        b->setText(text);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, move);
        return b;
    };
    Data1First = button(QStringLiteral("|<"), [this] { moveTo(0); });
    Data1Previous = button(QStringLiteral("<"), [this] { moveTo(DataGrid->currentIndex().row() - 1); });
    Data1Caption = new QLabel(Data1);
    Data1Caption->setAlignment(Qt::AlignCenter);
    Data1Next = button(QStringLiteral(">"), [this] { moveTo(DataGrid->currentIndex().row() + 1); });
    Data1Last = button(QStringLiteral(">|"), [this] { moveTo(model->rowCount() - 1); });
    for (QWidget* w : std::initializer_list<QWidget*>{Data1First, Data1Previous, Data1Caption, Data1Next, Data1Last})
        row->addWidget(w, w == Data1Caption ? 1 : 0);
}

QWidget* frmDataGrid::outer()
{
    return frame ? static_cast<QWidget*>(frame) : this;
}

// ---- Loading and laying out ----

void frmDataGrid::Form_Load()
{
    // The earlier edition keeps no choice of columns: the default ones show.
    KeyTable keys = Keys({"GridFields"});
    if (!CFGFile.isEmpty() && ViewsEdition().gridChoiceKept)
        ReportingFailures(QStringLiteral("The grid's columns could not be read from the CFG file"),
                          [&] { ReadIniSection(CFGFile, QStringLiteral("[OSTREL]"), keys); });
    if (GridLeft == 0)
        GridLeft = twips(outer()->x());
    if (GridTop == 0)
        GridTop = twips(outer()->y());
    const Raised loading(GridBusy);
    GridFieldList = ParseGridFields(KeyValue(keys, QStringLiteral("GridFields")));
    GridShowing = true;
    readTable();
    fillList();
    lstFields->setCurrentRow(-1);
    layOutColumns();
    if (model->rowCount() > 0) {
        selectRow(model->rowCount() - 1);
        showCounter(model->rowCount() - 1);
    }
    placeWindow();
    ShowOnTop(this, frame);
    DataGrid->scrollTo(DataGrid->currentIndex());
    DataGrid->setFocus();
}

void frmDataGrid::readTable()
{
    ReportingFailures(PointsNotRead, [this] { model->reload(); });
}

void frmDataGrid::fillList()
{
    lstFields->clear();
    for (const QString& name : ListedColumns(model->columns())) {
        auto* item = new QListWidgetItem(name, lstFields);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(CheckedAtLoad(name, GridFieldList) ? Qt::Checked : Qt::Unchecked);
    }
}

// Reading the table anew forgets the grid's current row, and a grid without
// one takes its first row when it gets the focus, which would pass that row
// on as one the user chose and move the record the recording screen shows.
// So the grid keeps its row: the same record, else the one the screen shows,
// else the last.
void frmDataGrid::OpenGrid()
{
    const Raised reading(GridBusy);
    const int kept = model->recordAt(DataGrid->currentIndex().row());
    readTable();
    layOutColumns();
    int row = model->rowOf(kept);
    if (row < 0)
        row = shownRow();
    if (row < 0)
        row = model->rowCount() - 1;
    if (row >= 0)
        selectRow(row);
}

// Each column of the table shows when a checked list item names it; the
// shown columns, in table order, are the list kept as GridFields.
void frmDataGrid::layOutColumns()
{
    GridFieldList.clear();
    const QVector<Dao::Field>& columns = model->columns();
    for (int p = 0; p < columns.size(); ++p) {
        const QListWidgetItem* shown = nullptr;
        for (int k = 0; k < lstFields->count() && !shown; ++k) {
            const QListWidgetItem* item = lstFields->item(k);
            if (item->checkState() == Qt::Checked && item->text().toUpper() == columns[p].name.toUpper())
                shown = item;
        }
        DataGrid->setColumnHidden(p, !shown);
        if (!shown)
            continue;
        GridFieldList << shown->text();
        DataGrid->setColumnWidth(p, ColumnWidth(columns[p], DataGrid->fontMetrics()));
    }
    if (!ViewsEdition().gridCounter)
        Data1Caption->setText(QStringLiteral("Data1"));
    else if (model->rowCount() == 0)
        Data1Caption->setText(QStringLiteral("0\\0"));
}

void frmDataGrid::placeWindow()
{
    if (!ViewsEdition().gridChoiceKept) {
        outer()->resize(Px(EarlierWidth), Px(EarlierHeight));
        return;
    }
    const QSize size = GridOpeningSize(GridWidth, GridHeight);
    QWidget* w = outer();
    w->resize(Px(size.width()), Px(size.height()));
    keepPlaceInSight(w->size());
    w->move(Px(GridLeft), Px(GridTop));
}

// The settings file can hold a place of another, larger screen, or one typed
// by hand. The usual place is the window's present one, as for a place of 0.
void frmDataGrid::keepPlaceInSight(QSize size)
{
    const QList<QRect> areas = visibleAreas(outer());
    const QRect at(Px(GridLeft), Px(GridTop), size.width(), size.height());
    if (areas.isEmpty()
        || std::any_of(areas.begin(), areas.end(), [&](const QRect& a) { return a.intersects(at); }))
        return;
    bool leftOff = !inSight(areas, at.x(), at.width(), &QRect::x, &QRect::width);
    bool topOff = !inSight(areas, at.y(), at.height(), &QRect::y, &QRect::height);
    if (!leftOff && !topOff)
        leftOff = topOff = true;   // each in sight of another screen
    QStringList keys;
    if (leftOff)
        keys << QStringLiteral("GRIDLEFT=%1").arg(GridLeft);
    if (topOff)
        keys << QStringLiteral("GRIDTOP=%1").arg(GridTop);
    MsgBox(QStringLiteral("%1: %2 would put the data grid out of sight; it opens at its usual place.")
               .arg(SettingsPath(), keys.join(QStringLiteral(" and "))),
           Buttons::OK, Icon::Exclamation);
    if (leftOff)
        GridLeft = twips(outer()->x());
    if (topOff)
        GridTop = twips(outer()->y());
}

void frmDataGrid::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const int gridLeft = Px(GridLeftEdge), gridTop = Px(GridTopEdge);
    const int gridWidth = std::max(0, width() - gridLeft - Px(Margin));
    if (!ViewsEdition().gridCounter) {
        // The data control stays at the left, under the list and below the
        // grid, wide enough for its caption between its buttons.
        const int gridHeight = std::max(0, height() - gridTop - Px(EarlierBelowGrid));
        const int listHeight = std::max(0, height() - gridTop - Px(Data1Height) - Px(50) - Px(Margin));
        DataGrid->setGeometry(gridLeft, gridTop, gridWidth, gridHeight);
        lstFields->setGeometry(Px(ListLeft), gridTop, Px(ListWidth), listHeight);
        Data1->setGeometry(Px(ListLeft), gridTop + listHeight + Px(50),
                           std::max(Px(ListWidth), Data1->sizeHint().width()), Px(Data1Height));
        return;
    }
    const int gridHeight = std::max(0, height() - gridTop - Px(Data1Height) - Px(50) - Px(Margin));
    DataGrid->setGeometry(gridLeft, gridTop, gridWidth, gridHeight);
    Data1->setGeometry(gridLeft, gridTop + gridHeight + Px(50), gridWidth, Px(Data1Height));
    lstFields->setGeometry(Px(ListLeft), gridTop, Px(ListWidth), std::max(0, height() - gridTop - Px(Margin)));
}

// ---- Unloading ----

void frmDataGrid::Unload()
{
    CloseWindow(this, frame);
}

void frmDataGrid::closeEvent(QCloseEvent* e)
{
    if (GridShowing)
        Form_Unload();
    e->accept();
}

// The shown columns go to the CFG file (none: the key is removed, so the
// default columns come back), the window's size and place to the settings
// file.
void frmDataGrid::Form_Unload()
{
    GridShowing = false;
    emit unloaded();
    if (!ViewsEdition().gridChoiceKept) {
        screen.Picture1->setFocus();
        return;
    }
    WriteCfgKeys({{QStringLiteral("GridFields"), GridFieldsValue(GridFieldList)}});
    const QWidget* w = outer();
    GridWidth = twips(w->width());
    GridHeight = twips(w->height());
    GridLeft = twips(w->x());
    GridTop = twips(w->y());
    ReportingFailures(SettingsNotSaved, [] { WriteProgramIni(SettingsPath()); });
    screen.Picture1->setFocus();
}

// ---- Rows ----

void frmDataGrid::DataGrid_RowColChange()
{
    if (!ViewsEdition().gridRowChangeGuarded)
        return passRowOn();
    if (GridBusy || Gotit)
        return;
    const int row = DataGrid->currentIndex().row();
    bool shown = false;
    {
        // Whatever the recording screen does with the row, an error
        // included, the grid takes the next row chosen.
        const Raised handling(GridBusy);
        Label2->show();
        if (model->rowCount() == 0 || row < 0)
            return;
        const Raised passing(Gotit);
        shown = screen.ShowRecord(model->recordAt(row));
    }
    // A box of the recording screen that keeps its record keeps the grid there too.
    if (shown)
        showCounter(row);
    else
        followShownRecord();
}

// The earlier edition shows every row chosen on the recording screen and
// takes the focus back; it counts no records.
void frmDataGrid::passRowOn()
{
    const int row = DataGrid->currentIndex().row();
    if (GridBusy || row < 0 || row >= model->rowCount())
        return;
    Label2->show();
    {
        const Raised passing(Gotit);
        screen.ShowRecord(model->recordAt(row));
    }
    DataGrid->setFocus();
}

void frmDataGrid::showCounter(int row)
{
    if (!ViewsEdition().gridCounter)
        return;
    const int recNo = model->recordAt(row);
    const QString position =
        recNo >= 0 && recNo < int(RecordPosition.size()) ? QString::number(RecordPosition[recNo]) : QString();
    Data1Caption->setText(position + QStringLiteral(" \\ ") + QString::number(model->rowCount()));
}

void frmDataGrid::selectRow(int row)
{
    int column = DataGrid->currentIndex().column();
    if (column < 0 || DataGrid->isColumnHidden(column))
        for (column = 0; column < model->columnCount() && DataGrid->isColumnHidden(column); ++column) {
        }
    const QModelIndex index = model->index(row, std::min(column, model->columnCount() - 1));
    const Raised selecting(GridBusy);
    DataGrid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    DataGrid->scrollTo(index);
}

// A row the user moves to with the data control's buttons is a row chosen.
void frmDataGrid::moveTo(int row)
{
    if (row < 0 || row >= model->rowCount())
        return;
    const QModelIndex index = model->index(row, std::max(DataGrid->currentIndex().column(), 0));
    DataGrid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    DataGrid->scrollTo(index);
}

int frmDataGrid::shownRow() const
{
    try {
        return model->rowOf(CurrentRecNo());
    } catch (const Dao::Error&) {
        return -1;   // a record deleted under the screen: the screen shows the next one soon
    }
}

void frmDataGrid::followShownRecord()
{
    if (!GridShowing || Gotit)
        return;
    const int row = shownRow();
    if (row < 0)
        return;
    selectRow(row);
    showCounter(row);
}

void frmDataGrid::afterPointsChanged()
{
    const bool replaced = std::exchange(tableReplaced, false);
    if (!GridShowing)
        return;
    if (replaced)
        Form_Load();
    else
        OpenGrid();
    followShownRecord();
}

// ---- Keys ----

// Esc gives the recording screen the focus (a running shot goes on); the
// record keys and the keys held with Ctrl or Alt go to it.
bool frmDataGrid::Form_KeyDown(int keyCode, Qt::KeyboardModifiers shift)
{
    if (keyCode == Qt::Key_Escape && (shift & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (!ViewsEdition().escToFieldBox)
            screen.Picture1->setFocus();
        else if (QWidget* box = boxOfCurrentColumn())
            box->setFocus();
        return true;
    }
    return ViewsEdition().keysToRecordingScreen && PassKeyToScreen(screen, keyCode, shift);
}

// The recording screen's box of the field of the grid's current column: the
// fixed boxes by their field, the others by the field's type; none for the
// suffix, a column that is no field, or a field of another type.
QWidget* frmDataGrid::boxOfCurrentColumn() const
{
    const int column = DataGrid->currentIndex().column();
    if (column < 0 || column >= model->columns().size())
        return nullptr;
    const QString name = model->columns()[column].name.toUpper();
    if (name == QLatin1String("SUFFIX"))
        return nullptr;
    if (name == QLatin1String("PRISM"))
        return screen.txtPrism;
    if (QWidget* fixed = screen.FixedBox(name))
        return fixed;
    const int field = FieldIndexOf(name);
    const QString type = field > 0 ? FieldType[field].toUpper() : QString();
    if (type == QLatin1String("MENU"))
        return screen.MenuBox[field];
    if (IsNumberType(type))
        return screen.NumberBox[field];
    if (type == QLatin1String("TEXT"))
        return screen.TextBox[field];
    return nullptr;
}

bool frmDataGrid::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::KeyPress && TypedIn(w)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (Form_KeyDown(key->key(), key->modifiers()))
            return true;
    }
    if (event->type() == QEvent::FocusIn && watched == lstFields)
        Label2->hide();
    return QWidget::eventFilter(watched, event);
}
