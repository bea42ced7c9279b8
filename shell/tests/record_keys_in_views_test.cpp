// The record keys typed in the data grid and in the plot, as the main window
// gets them: they move the recording screen one record (or to the first or
// the last), and the recording screen takes the keyboard. Keys also reach a
// main window that the system has not made the active one (no window
// manager, focus that follows the mouse); they count the same there.
#include "db/database.h"
#include "frm_data_grid.h"
#include "frm_main.h"
#include "frm_plot.h"
#include "mdi_main.h"
#include "plot_canvas.h"
#include "points_grid_model.h"
#include "points_table.h"
#include "sample_window.h"
#include "state.h"
#include "typed_key.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableView>
#include <QWindow>
#include <gtest/gtest.h>

using namespace Ostrel;

namespace {

class RecordKeysInViews : public SampleWindow, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        SampleWindow::SetUp();
        main->show();
        QApplication::setActiveWindow(main.get());
    }
    static int shownRecNo() { return PointsRS->value(QStringLiteral("RecNo")).toInt(); }
    // The key as the main window gets it from the system, delivered to the
    // widget that has its keyboard; with the parameter false the window is
    // not the active one meanwhile.
    void type(int key)
    {
        if (!GetParam())
            QApplication::setActiveWindow(nullptr);
        for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(t, key, Qt::NoModifier);
            QCoreApplication::sendEvent(main->windowHandle(), &event);
        }
        QApplication::processEvents();
    }
    static void click(QWidget* w, QPoint at)
    {
        const QPointF global = w->mapToGlobal(QPointF(at));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(w, &release);
        QApplication::processEvents();
    }
    QWidget* keyboard() const { return KeyWidget(main.get()); }
};

TEST_P(RecordKeysInViews, InTheDataGridTheyMoveTheRecordingScreen)
{
    {
        Dao::Transaction t(*SiteDB);
        for (int r = 8; r <= 40; ++r)
            SiteDB->execute("INSERT INTO points (RecNo, UNIT, ID, SUFFIX, X, Y, Z) VALUES (?, 'A1', ?, 0, 1000, 2000, 99)",
                            {r, QString::number(r).rightJustified(5)});
        t.commit();
    }
    OstrelWindows::OpenPointsTable();
    main->mnuDataGrid->trigger();
    QApplication::processEvents();
    frmDataGrid& grid = main->dataGridWindow();
    const struct {
        int key, shown;
    } cases[] = {{Qt::Key_PageDown, 13}, {Qt::Key_PageUp, 11}, {Qt::Key_End, 40}, {Qt::Key_Home, 1}};
    for (const auto& c : cases) {
        // Record 12 chosen with the mouse: the grid has the keyboard.
        QApplication::setActiveWindow(main.get());
        const QModelIndex row = grid.model->index(11, 1);
        grid.DataGrid->scrollTo(row);
        grid.DataGrid->setFocus(Qt::MouseFocusReason);
        click(grid.DataGrid->viewport(), grid.DataGrid->visualRect(row).center());
        ASSERT_EQ(shownRecNo(), 12);
        ASSERT_EQ(keyboard(), grid.DataGrid);
        type(c.key);
        EXPECT_EQ(shownRecNo(), c.shown) << c.key;
        EXPECT_EQ(grid.DataGrid->currentIndex().row(), c.shown - 1) << c.key;
        EXPECT_EQ(keyboard(), frm().Picture1) << c.key;
    }
    // The recording screen goes on from there.
    type(Qt::Key_PageDown);
    EXPECT_EQ(shownRecNo(), 2);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
}

TEST_P(RecordKeysInViews, InThePlotAfterAPickTheyMoveTheRecordingScreen)
{
    main->mnuViewPoints->trigger();
    QApplication::processEvents();
    frmPlot& plot = main->plotWindow();
    const QVariantMap picked = record(4);
    const QPoint at =
        plot.PlotArea->pixelAt(QPointF(picked["X"].toDouble(), picked["Y"].toDouble())).toPoint();
    const struct {
        int key, shown;
    } cases[] = {{Qt::Key_PageDown, 5}, {Qt::Key_PageUp, 3}, {Qt::Key_End, 7}, {Qt::Key_Home, 1}};
    for (const auto& c : cases) {
        QApplication::setActiveWindow(main.get());
        click(plot.PlotArea, at);
        ASSERT_EQ(shownRecNo(), 4);
        ASSERT_EQ(keyboard(), plot.PlotArea);
        type(c.key);
        EXPECT_EQ(shownRecNo(), c.shown) << c.key;
        EXPECT_EQ(keyboard(), frm().Picture1) << c.key;
    }
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Window, RecordKeysInViews, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Active" : "NotActive");
                         });

} // namespace
