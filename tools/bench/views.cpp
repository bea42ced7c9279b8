// The plot and the data grid on the 100000-record table, beside the
// recording screen, headless.
#include "bench_prompter.h"
#include "measurements.h"

#include "db/database.h"
#include "frm_data_grid.h"
#include "frm_main.h"
#include "frm_plot.h"
#include "plot_canvas.h"
#include "plot_geometry.h"
#include "plot_picture.h"
#include "points_grid_model.h"
#include "state.h"

#include <QPainter>
#include <QTableView>
#include <sqlite3.h>
#include <stdexcept>

using namespace Ostrel;

namespace {

// Each measurement times the program and the bare comparison five times and reports the median of
// each set.
constexpr int Runs = 5;
constexpr int PlotPixels = 600;   // the plot area of a plot beside the recording screen
constexpr int ScreenRows = 30;    // the rows a grid window shows

// The recording screen and a plot of the points layer on the table.
struct PlotBeside {
    BenchPrompter prompter;
    frmMain frm;
    PlotLayers layers;
    // Members are built in declaration order, so frm and layers must stay above plot, which takes
    // them in its initialiser.
    frmPlot plot{frm, layers};

    explicit PlotBeside(const BenchInput& input)
    {
        frm.FormatVarList();
        openSite(input);
        openPoints(input);
        // Only the first of the three layers is shown, so the plot draws just the points that
        // bareDraw repeats.
        layers.shown = {true, false, false};
        plot.SetScale();
        // The plot area is fixed at PlotPixels square, so the program and bareDraw paint the same
        // number of pixels.
        plot.PlotArea->resize(PlotPixels, PlotPixels);
    }
    void draw()
    {
        plot.PlotPoints();
        // A plot that only showed a message would time nothing useful, so the first collected
        // message turns the run into an exception.
        if (!prompter.messages.isEmpty())
            throw std::runtime_error(qPrintable(QStringLiteral("the plot showed the message: ") + prompter.messages[0]));
    }
};

// The same points drawn from one bare query with the same pens.
void bareDraw(sqlite3* db, const QString& table, const ViewBox& view)
{
    QImage picture(PlotPixels, PlotPixels, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.setWorldTransform(WorldToPixels(view, QSizeF(PlotPixels, PlotPixels)));
    QPen pen(PlotColour::Points, 2);
    // A cosmetic pen keeps its width of 2 device pixels under the world transform, which would
    // otherwise scale it with the view.
    pen.setCosmetic(true);
    painter.setPen(pen);
    // Records come in RecNo order, so each line joins a record to the one stored just before it.
    const QString sql = QStringLiteral("SELECT X, Y, SUFFIX FROM %1 ORDER BY RecNo").arg(Dao::quoteName(table));
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr);
    QPointF previous;
    bool drawn = false;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const QPointF at(sqlite3_column_double(stmt, 0), sqlite3_column_double(stmt, 1));
        // A record is joined to the previous one only when its SUFFIX is above zero and a record
        // precedes it; suffixes 0, 1, 0 give three circles and one line, from the first to the
        // second.
        if (drawn && sqlite3_column_double(stmt, 2) > 0)
            painter.drawLine(previous, at);
        painter.drawEllipse(at, PointRadius, PointRadius);
        previous = at;
        drawn = true;
    }
    sqlite3_finalize(stmt);
}

// Reads the cells of the rows from..to of the shown columns, as a grid
// window paints them.
void readRows(const PointsGridModel& model, int from, int to)
{
    // The start is clamped at 0 and the end at rowCount, so a table shorter than a screen is read
    // from its first row; each cell is requested and discarded.
    for (int row = std::max(from, 0); row <= to && row < model.rowCount(); ++row)
        for (int column = 0; column < model.columnCount(); ++column)
            model.data(model.index(row, column));
}

} // namespace

Figure measurePlotDraw(const BenchInput& input)
{
    PlotBeside beside(input);
    sqlite3* bare = openBare(input.site);
    std::vector<double> program, loop;
    for (int run = 0; run < Runs; ++run) {
        program.push_back(milliseconds([&] { beside.draw(); }));
        // Both timings use the plot's own viewBox, so the bare loop draws the same region at the
        // same scale.
        loop.push_back(milliseconds([&] { bareDraw(bare, input.table, beside.plot.viewBox); }));
    }
    sqlite3_close(bare);
    return timeFigure(
        QStringLiteral("plot: plan view of the points"), median(program), median(loop), 2,
        QStringLiteral("median of %1, %2x%2 pixels; bare: one query, the same QPainter calls").arg(Runs).arg(PlotPixels));
}

Figure measureGridFirstScreen(const BenchInput& input)
{
    openSite(input);
    openPoints(input);
    sqlite3* bare = openBare(input.site);
    std::vector<double> program, scan;
    long long sum = 0;
    for (int run = 0; run < Runs; ++run) {
        // The model is built outside the timed lambda, so only reload and the reads are timed.
        PointsGridModel model;
        // The window opens on the last record.
        program.push_back(milliseconds([&] {
            model.reload();
            // For 100000 records this reads rows 99970 to 99999.
            readRows(model, model.rowCount() - ScreenRows, model.rowCount() - 1);
        }));
        scan.push_back(milliseconds([&] { sum += bareScan(bare, input.table); }));
    }
    sqlite3_close(bare);
    return timeFigure(QStringLiteral("grid: model and first screenful"), median(program), median(scan), 3,
                      QStringLiteral("median of %1, %2 rows of 20 columns; bare: SELECT RecNo ... ORDER BY RecNo")
                          .arg(Runs)
                          .arg(ScreenRows));
}

Figure measureGridScroll(const BenchInput& input)
{
    openSite(input);
    openPoints(input);
    PointsGridModel model;
    model.reload();
    // The first screen, then the last, are read from one model, so rowsRead counts the rows
    // fetched for both screens together.
    readRows(model, 0, ScreenRows - 1);
    readRows(model, model.rowCount() - ScreenRows, model.rowCount() - 1);
    Figure f;
    f.name = QStringLiteral("grid: rows read, first to last screen");
    f.program = double(model.rowsRead());
    f.unit = QStringLiteral("rows");
    // The limit allows four pages of rows plus one row, however many records the table holds.
    f.limit = 4 * PointsGridModel::PageRows + 1;
    f.note = QStringLiteral("of %1 records; pages of %2 rows").arg(model.rowCount()).arg(PointsGridModel::PageRows);
    return f;
}

Figure measureViewsMemory(const BenchInput& input)
{
    openSite(input);
    openPoints(input);
    return memoryGrowth(QStringLiteral("memory growth of plot and grid"), 100, [&] {
        PlotBeside beside(input);
        beside.draw();
        frmDataGrid grid(beside.frm);
        grid.Form_Load();
        // The viewport is grabbed before and after scrolling to the top, so the grid is painted at
        // both positions in each round.
        grid.DataGrid->viewport()->grab();
        grid.DataGrid->scrollToTop();
        grid.DataGrid->viewport()->grab();
    });
}
