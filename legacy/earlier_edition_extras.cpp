#include "earlier_edition_extras.h"

#include "db/database.h"
#include "datum_lookup.h"
#include "frm_data_grid.h"
#include "frm_datum_sheet.h"
#include "frm_main.h"
#include "frm_offset.h"
#include "frm_plot.h"
#include "guards.h"
#include "placement.h"
#include "mdi_main.h"
#include "prompter.h"
#include "screen_text.h"
#include "state.h"
#include "typed_keys.h"
#include "window_extensions.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOption>
#include <QKeyEvent>
#include <QTableWidget>
#include <QTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace Ostrel {

namespace {

// Runs a handler when an event of a kind reaches an object.
class OnEvent : public QObject {
public:
    OnEvent(QObject* watched, QEvent::Type type, std::function<void()> handler)
        : QObject(watched), type(type), handler(std::move(handler))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == type)
            handler();
        return false;
    }

private:
    QEvent::Type type;
    std::function<void()> handler;
};

// Enter in the datum sheet's name box checks the name, and only that: it
// does not go on to press the default button (Record would measure into
// the coordinates).
class EnterInNameBox : public QObject {
public:
    explicit EnterInNameBox(frmDatumSheet& sheet) : QObject(&sheet), sheet(sheet) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        EarlierHandlers::DatumNameEntered(sheet);
        return true;
    }

private:
    frmDatumSheet& sheet;
};

// The recording screen's unit box lets the pending window events run once
// before it takes input.
void extendRecordingScreen(frmMain& screen)
{
    new OnEvent(screen.txtUnit, QEvent::FocusIn,
                [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
}

// Headings wider than their columns ("Creation Date" over a date) wrap at
// their blanks, and the heading row grows by the lines the tallest needs.
void wrapHeadings(QHeaderView* header)
{
    header->setDefaultAlignment(Qt::AlignCenter | Qt::Alignment(Qt::TextWordWrap));
    const QFontMetrics fm = header->fontMetrics();
    const auto height = [&fm](int width, const QString& text) {
        return fm.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text).height();
    };
    int tallest = 0;
    for (int section = 0; section < header->count(); ++section) {
        QStyleOptionHeader opt;
        opt.initFrom(header);
        opt.section = section;
        opt.rect = QRect(0, 0, header->sectionSize(section), header->sizeHint().height());
        const int width = header->style()->subElementRect(QStyle::SE_HeaderLabel, &opt, header).width();
        tallest = std::max(tallest, height(width, header->model()->headerData(section, Qt::Horizontal).toString()));
    }
    header->setMinimumHeight(header->sizeHint().height() + std::max(0, tallest - height(100000, QStringLiteral("X"))));
}

void extend(QWidget& window)
{
    if (auto* main = qobject_cast<mdiMain*>(&window))
        EarlierHandlers::ExtendMainWindow(*main);
    else if (auto* plot = qobject_cast<frmPlot*>(&window))
        EarlierHandlers::ExtendPlot(*plot);
    else if (auto* grid = qobject_cast<frmDataGrid*>(&window))
        EarlierHandlers::ExtendDataGrid(*grid);
    else if (auto* offset = qobject_cast<frmOffSet*>(&window))
        EarlierHandlers::ExtendOffset(*offset);
    else if (auto* screen = qobject_cast<frmMain*>(&window))
        extendRecordingScreen(*screen);
    else if (auto* sheet = qobject_cast<frmDatumSheet*>(&window))
        EarlierHandlers::ExtendDatumSheet(*sheet);
}

} // namespace

void InstallEarlierEditionExtras()
{
    SetWindowExtension(extend);
}

void RemoveEarlierEditionExtras()
{
    SetWindowExtension({});
}

namespace EarlierHandlers {

void ExtendMainWindow(mdiMain& main)
{
    QAction* deleteLast = new QAction(QStringLiteral("Delete &Current Point"), main.mnuEdit);
    deleteLast->setObjectName(QStringLiteral("mnuDeleteLast"));
    main.mnuEdit->insertAction(main.mnuDeleteAll, deleteLast);
    QObject::connect(deleteLast, &QAction::triggered, &main, [&main] { mnuDeleteLast_Click(main); });

    QAction* hide = new QAction(QStringLiteral("&Hide Plot"), main.mnuPlot);
    hide->setObjectName(QStringLiteral("mnuViewHide"));
    main.mnuPlot->addSeparator()->setObjectName(QStringLiteral("plotspace1"));
    main.mnuPlot->addAction(hide);
    QObject::connect(hide, &QAction::triggered, &main, [&main, hide] { mnuViewHide_Click(main, *hide); });
}

// The record on the screen is deleted with the screen's own questions; the
// plot follows the points table by itself.
void mnuDeleteLast_Click(mdiMain& main)
{
    if (!GuardsPass({{Guard::PointsTableNamed, QStringLiteral("Open points table before performing this operation")}}))
        return;
    frmMain* screen = main.recordingScreen();
    if (screen && PointsRS && PointsRS->recordCount() > 0)
        screen->DeleteRecord();
}

// The item's caption is its state: any caption but "Hide" shows the plot
// (the design's "&Hide Plot" too), "Hide" hides it and it stays loaded.
void mnuViewHide_Click(mdiMain& main, QAction& item)
{
    frmPlot& plot = main.plotWindow();
    if (item.text() != QLatin1String("Hide")) {
        plot.ShowWindow();
        item.setText(QStringLiteral("Hide"));
        return;
    }
    QWidget* frame = qobject_cast<QMdiSubWindow*>(plot.parentWidget());
    (frame ? frame : static_cast<QWidget*>(&plot))->hide();
    item.setText(QStringLiteral("Show"));
}

void ExtendPlot(frmPlot& plot)
{
    if (!plot.GridSize)
        return;
    QObject::connect(plot.GridSize, &QLineEdit::returnPressed, &plot, [&plot] { GridSizeEntered(plot); });
    // Left by the user only: the message box of a refusal takes the focus too.
    OnLeaving(plot.GridSize, [&plot] { GridSizeEntered(plot); });
}

// The grid loop never runs with a step that is not above 0: such a size is
// refused and the plot keeps its drawing.
bool GridSizeEntered(frmPlot& plot)
{
    const std::optional<double> size = NumberIn(plot.GridSize->text());
    if (!size || !(*size > 0)) {
        MsgBox(QStringLiteral("Set grid size to number greater than 0"));
        return false;
    }
    plot.PlotPoints();
    return true;
}

void ExtendDataGrid(frmDataGrid& grid)
{
    const auto refresh = [&grid] {
        if (GridShowing)
            grid.OpenGrid();
    };
    if (auto* frame = qobject_cast<QMdiSubWindow*>(grid.parentWidget())) {
        QObject::connect(frame->mdiArea(), &QMdiArea::subWindowActivated, &grid, [frame, refresh](QMdiSubWindow* w) {
            if (w == frame)
                refresh();
        });
        return;
    }
    new OnEvent(&grid, QEvent::WindowActivate, refresh);
}

void ExtendOffset(frmOffSet& offset)
{
    QObject::connect(offset.Text1, &QLineEdit::textChanged, &offset, [&offset](const QString& text) {
        if (text.isEmpty() || NumberIn(text))
            return;
        MsgBox(QStringLiteral("Enter numeric value"));
        offset.Text1->selectAll();
    });
}

void ExtendDatumSheet(frmDatumSheet& sheet)
{
    SetDatumColumnWidths(sheet);
    QObject::connect(&sheet, &frmDatumSheet::gridFilled, &sheet, [&sheet] { SetDatumColumnWidths(sheet); });
    sheet.txtName->installEventFilter(new EnterInNameBox(sheet));
    OnLeaving(sheet.txtName, [&sheet] { DatumNameEntered(sheet); });
    const std::pair<QLineEdit*, const char*> boxes[] = {{sheet.txtX, "X"}, {sheet.txtY, "Y"}, {sheet.txtZ, "Z"}};
    for (const auto& entry : boxes) {
        QLineEdit* box = entry.first;
        const QString axis = QString::fromLatin1(entry.second);
        OnLeaving(box, [box, axis] { CoordinateLeft(*box, axis); });
    }
}

// The name 1500 twips wide, the creation date and the coordinates as wide as
// a date and a coordinate of that form in the window's font, with the
// cell's margins; a heading wider than its column wraps.
void SetDatumColumnWidths(frmDatumSheet& sheet)
{
    QTableWidget* grid = sheet.datumsheet;
    if (grid->columnCount() < 5)
        return;
    const QFontMetrics m(sheet.font());
    const int margins = m.horizontalAdvance(QStringLiteral("00"));
    grid->setColumnWidth(0, OstrelWindows::Px(1500));
    grid->setColumnWidth(1, m.horizontalAdvance(QStringLiteral("00/00/0000")) + margins);
    for (int c : {2, 3, 4})
        grid->setColumnWidth(c, m.horizontalAdvance(QStringLiteral("0000.000")) + margins);
    wrapHeadings(grid->horizontalHeader());
}

void DatumNameEntered(frmDatumSheet& sheet)
{
    const QString name = sheet.txtName->text();
    if (name.isEmpty())
        return;
    const bool stored = FindDatum(name).has_value();
    SetDatumColumnWidths(sheet);
    if (!stored || sheet.replaceAgreed.compare(name, Qt::CaseInsensitive) == 0)
        return;
    // The old datum would be lost: Return keeps it.
    if (MsgBox(name + QStringLiteral(" already exists.  Replace?"), Buttons::YesNo, Answer::No) == Answer::Yes) {
        sheet.replaceAgreed = name;
        return;
    }
    // Once the focus has gone where the user sent it.
    QTimer::singleShot(0, sheet.txtName, [box = sheet.txtName] {
        box->setFocus();
        box->selectAll();
    });
}

void CoordinateLeft(QLineEdit& box, const QString& axis)
{
    if (!NumberIn(box.text()))
        MsgBox(QStringLiteral("Enter numeric value for ") + axis);
}

} // namespace EarlierHandlers

} // namespace Ostrel
