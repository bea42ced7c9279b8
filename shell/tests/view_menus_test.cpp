// The Plot menu and Options > Show Data Grid on the sample project: the plot
// opens beside the recording screen and follows its menu's marks, the grid
// opens and closes with its item's caption, and Exit closes both before the
// recording screen.
#include "frm_data_grid.h"
#include "frm_main.h"
#include "frm_plot.h"
#include "ini_key.h"
#include "ini_section.h"
#include "mdi_main.h"
#include "plot_canvas.h"
#include "points_grid_model.h"
#include "sample_window.h"
#include "scripted_prompter.h"
#include "settings_file.h"
#include "start_up.h"
#include "state.h"
#include "textfile.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

using namespace Ostrel;

namespace {

class ViewMenus : public SampleWindow {
protected:
    std::array<bool, 3> marks() const
    {
        return {main->mnuViewPoints->isChecked(), main->mnuViewUnits->isChecked(), main->mnuViewDatums->isChecked()};
    }
    QWidget* frameOf(QWidget* w) const { return w->parentWidget(); }
};

TEST_F(ViewMenus, ThePlotOpensBesideTheRecordingScreenAndFollowsTheLayerItems)
{
    main->mnuViewPoints->trigger();
    frmPlot& plot = main->plotWindow();
    ASSERT_TRUE(PlotShowing);
    EXPECT_TRUE(plot.isVisible());
    EXPECT_EQ(marks(), (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(main->mnuViewAll->text(), "None");
    // A child of the main window, to the right of the recording screen, its plot square.
    QWidget* plotFrame = frameOf(&plot);
    QWidget* screenFrame = frameOf(main->recordingScreen());
    EXPECT_EQ(main->mdiArea->subWindowList().size(), 2);
    EXPECT_GT(plotFrame->x(), screenFrame->geometry().right());
    EXPECT_EQ(plot.PlotArea->width(), plot.PlotArea->height());
    EXPECT_EQ(plot.windowTitle(), "B2-    2(0)");
    main->mnuViewUnits->trigger();
    EXPECT_EQ(marks(), (std::array<bool, 3>{true, true, false}));
    main->mnuViewPoints->trigger();
    main->mnuViewUnits->trigger();
    // No layer left: the plot closes and All starts afresh.
    EXPECT_FALSE(PlotShowing);
    EXPECT_FALSE(plot.isVisible());
    EXPECT_EQ(main->mnuViewAll->text(), "&All");
    main->mnuViewAll->trigger();
    EXPECT_EQ(marks(), (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(main->mnuViewAll->text(), "&None");
    EXPECT_TRUE(plot.isVisible());
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
}

TEST_F(ViewMenus, ClosingThePlotByItsCloseBoxClearsTheMenusMarks)
{
    main->mnuViewAll->trigger();
    frmPlot& plot = main->plotWindow();
    frameOf(&plot)->close();
    EXPECT_FALSE(PlotShowing);
    EXPECT_EQ(marks(), (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(main->mnuViewAll->text(), "&All");
    // Label Datums checked while the datums layer is off switches it on.
    main->mnuViewPoints->trigger();
    plot.DatumNames->click();
    EXPECT_EQ(marks(), (std::array<bool, 3>{true, false, true}));
    EXPECT_EQ(plot.DatumLabel.size(), 3u);
}

TEST_F(ViewMenus, TheDataGridItemOpensAndClosesTheGrid)
{
    main->mnuDataGrid->trigger();
    frmDataGrid& grid = main->dataGridWindow();
    EXPECT_TRUE(GridShowing);
    EXPECT_TRUE(grid.isVisible());
    EXPECT_EQ(main->mnuDataGrid->text(), "Hide Data Grid");
    EXPECT_EQ(main->mdiArea->subWindowList().size(), 2);
    main->mnuDataGrid->trigger();
    EXPECT_FALSE(GridShowing);
    EXPECT_FALSE(grid.isVisible());
    EXPECT_EQ(main->mnuDataGrid->text(), "Show Data Grid");
    main->mnuDataGrid->trigger();
    frameOf(&grid)->close();
    EXPECT_EQ(main->mnuDataGrid->text(), "Show Data Grid");
    EXPECT_FALSE(GridShowing);
}

TEST_F(ViewMenus, ExitClosesTheGridAndThePlotBeforeTheRecordingScreen)
{
    main->mnuViewPoints->trigger();
    main->mnuDataGrid->trigger();
    frmDataGrid& grid = main->dataGridWindow();
    for (int k = 0; k < grid.lstFields->count(); ++k)
        if (grid.lstFields->item(k)->text() == "notes")
            grid.lstFields->item(k)->setCheckState(Qt::Checked);
    main->mnuExit->trigger();
    EXPECT_FALSE(GridShowing);
    EXPECT_FALSE(PlotShowing);
    EXPECT_EQ(KeyIn(cfg, "[OSTREL]", "GridFields"), "unit,id,suffix,x,y,z,notes");
    EXPECT_TRUE(readFile(SettingsPath()).contains("GridWidth=")) << readFile(SettingsPath()).toStdString();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
}

TEST_F(ViewMenus, DeleteAllPointsEmptiesTheGridAndThePlot)
{
    main->mnuViewPoints->trigger();
    main->mnuDataGrid->trigger();
    prompter.answers = {Answer::Yes};
    main->mnuDeleteAll->trigger();
    QApplication::processEvents();
    EXPECT_EQ(main->dataGridWindow().model->rowCount(), 0);
    EXPECT_FALSE(main->plotWindow().PlotArea->point.shown);
}

// A place in the settings file beyond the main window (one of another,
// larger screen) is told once, naming the file and the key, and the grid
// opens where it can be seen; the place it is closed at is kept.
TEST(GridPlace, APlaceOffEveryScreenIsToldOnceAndNotUsed)
{
    ScriptedPrompter prompter;
    const struct {
        const char* lines;
        const char* keys;
    } cases[] = {
        {"Gridleft=140000\r\nGridtop=300\r\n", "GRIDLEFT=140000"},
        {"Gridleft=300\r\nGridtop=140000\r\n", "GRIDTOP=140000"},
        {"Gridleft=140000\r\nGridtop=140000\r\n", "GRIDLEFT=140000 and GRIDTOP=140000"},
        {"Gridleft=-140000\r\nGridtop=300\r\n", "GRIDLEFT=-140000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        ResetState();
        QTemporaryDir dir;
        CopySampleProject(dir);
        writeFile(SettingsPath(), readFile(SettingsPath()) + c.lines);
        prompter.answers = {Answer::Yes};   // continue with the stored station
        mdiMain main;
        StartProgram(main);
        prompter.messages.clear();
        main.mnuDataGrid->trigger();
        EXPECT_EQ(prompter.messages, QStringList{SettingsPath() + ": " + c.keys
                                                 + " would put the data grid out of sight; it opens at its usual "
                                                   "place."});
        const QWidget* frame = main.dataGridWindow().parentWidget();
        EXPECT_TRUE(main.mdiArea->viewport()->rect().intersects(frame->geometry()))
            << frame->x() << "," << frame->y();
        main.mnuDataGrid->trigger();
        main.mnuDataGrid->trigger();
        EXPECT_EQ(prompter.messages.size(), 1);
        main.mnuDataGrid->trigger();
        const QString settings = readFile(SettingsPath());
        EXPECT_TRUE(settings.contains(QString("Gridleft=%1\r\n").arg(frame->x() * 15))) << settings.toStdString();
        EXPECT_TRUE(settings.contains(QString("Gridtop=%1\r\n").arg(frame->y() * 15))) << settings.toStdString();
        main.mnuExit->trigger();
    }
}

} // namespace
