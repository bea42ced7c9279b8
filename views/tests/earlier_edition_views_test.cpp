// The plot and the data grid as the earlier edition (ostrelwin10) has them:
// a grid size typed into a box, grid lines from the whole metre, circles
// left out of the extents, no marker of a measure-only shot, no legend, an
// overlay list that takes typing, no keys passed on; a data grid that keeps
// no choice of columns, counts no records, passes every row chosen on and
// sends Esc to the box of the column's field.
#include "db/database.h"
#include "drop_down_box.h"
#include "earlier_sample.h"
#include "grid_fixture.h"
#include "ini_section.h"
#include "plot_fixture.h"
#include "plot_picture.h"
#include "points_grid_model.h"
#include "settings_file.h"
#include "state.h"
#include "textfile.h"
#include "twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>

using namespace Ostrel;

namespace {

// The earlier edition holds before the recording screen is made.
class EarlierPlot : private EarlierEdition, public PlotOnSample {
protected:
    QString copyProject(const QTemporaryDir& folder) override { return CopyEarlierSampleProject(folder); }
};

TEST_F(EarlierPlot, TheWindowHasATypedGridSizeAndNeitherLegendNorMeasureOnlyMarker)
{
    open(PointsOnly);
    EXPECT_EQ(plot->txtGridSize, nullptr);
    ASSERT_NE(plot->GridSize, nullptr);
    EXPECT_EQ(plot->GridSize->text(), "1");
    EXPECT_TRUE(plot->GridSize->alignment() & Qt::AlignRight);
    EXPECT_EQ(plot->legendLabel[0], nullptr);
    EXPECT_TRUE(plot->txtOverlay->isEditable());
    const PlotExtents before = plot->extents;
    frm.Command1_Click();   // a measure-only shot, 1000 m away in Simulate
    EXPECT_FALSE(plot->PlotArea->xShot.shown);
    EXPECT_EQ(plot->extents.side, before.side);
    // Keys are the window's own: nothing goes to the recording screen.
    PointsRS->seek({3});
    frm.ShowValues();
    EXPECT_FALSE(plot->Form_KeyDown(Qt::Key_PageDown, Qt::NoModifier));
    EXPECT_EQ(currentRecNo(), 3);
}

TEST_F(EarlierPlot, GridLinesFollowTheTypedSizeFromTheWholeMetre)
{
    open({false, false, true});
    plot->Grid->setChecked(true);
    auto greyAt = [&](QPointF from, QPointF to) {
        const QImage image = picture();
        int grey = 0;
        for (int k = 0; k <= 20; ++k)
            grey += colourNear(image, from + (to - from) * k / 20.0, PlotColour::Grid, 1);
        return grey;
    };
    // Datums span 1000..1020 by 2000..2030: squared to 30 m with a margin of
    // 3 m the view starts at 992 across and 1997 up, so the lines of 5 m
    // stand at 992, 997, 1002 ... and 1997, 2002, 2007 ... (not at 995, 1000 ...).
    plot->GridSize->setText("5");
    plot->PlotPoints();
    EXPECT_GT(greyAt({1002, 2003}, {1002, 2006}), 5);
    EXPECT_EQ(greyAt({1000, 2003}, {1000, 2006}), 0);
    // A size that is no number above 0 draws no grid at all.
    for (const char* size : {"0", "-2", "x", ""}) {
        plot->GridSize->setText(size);
        plot->PlotPoints();
        EXPECT_EQ(greyAt({1002, 2003}, {1002, 2006}), 0) << size;
    }
}

TEST_F(EarlierPlot, ACircleUnitDoesNotWidenTheExtents)
{
    open({false, true, false});
    // A1 alone (1000..1005 by 2000..2005): B2, a circle around 1010, 2010, is left out.
    EXPECT_DOUBLE_EQ(plot->extents.x.min, 1000);
    EXPECT_DOUBLE_EQ(plot->extents.x.max, 1005);
    EXPECT_DOUBLE_EQ(plot->extents.side, 5);
    // It is drawn all the same.
    plot->KeepScale->setChecked(true);
    plot->extents.x = {1000, 1015, true};
    plot->extents.y = {2000, 2015, true};
    plot->PlotPoints();
    EXPECT_TRUE(colourNear({1012, 2010}, PlotColour::Units, 1));
}

// Only a unit without limits is left out: a rectangle with a corner at the
// value that marks one widens the extents like any other.
TEST_F(EarlierPlot, ARectangleAtTheMarkOfNoLimitsWidensTheExtents)
{
    SiteDB->execute("INSERT INTO Ostrel_Units (Unit, MinX, MinY, MaxX, MaxY) VALUES ('ZZ', -99999, 2000, 999, 2001)");
    open({false, true, false});
    EXPECT_DOUBLE_EQ(plot->extents.x.min, -99999);
    EXPECT_DOUBLE_EQ(plot->extents.x.max, 1005);
}

TEST_F(EarlierPlot, WithoutPointsTheMarkerStaysAndClosingCaptionsAllWithoutItsAccessKey)
{
    open(PointsOnly);
    ASSERT_TRUE(plot->PlotArea->point.shown);
    layers.shown = {false, false, true};
    plot->PlotPoints();
    EXPECT_TRUE(plot->PlotArea->point.shown);
    plot->Unload();
    EXPECT_EQ(layers.allCaption, "All");
}

TEST_F(EarlierPlot, WithoutAPointsTableThePointsLayerDrawsNothingAndTellsNothing)
{
    PointsTable.clear();
    warning(Warning::Points) = true;
    open(AllLayers);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_FALSE(plot->PlotArea->point.shown);
    EXPECT_FALSE(colourNear({1001.203, 2001.517}, PlotColour::Points));
    EXPECT_EQ(plot->PlotArea->datums.size(), 3u);
}

TEST_F(EarlierPlot, AnOverlayStaysUntilAnotherTableIsChosen)
{
    SiteDB->execute("CREATE TABLE trench (X DOUBLE, Y DOUBLE, Z DOUBLE, SUFFIX SMALLINT)");
    SiteDB->execute("INSERT INTO trench VALUES (1003, 2003, 99, 0)");
    open(PointsOnly);
    plot->txtOverlay->showPopup();
    plot->txtOverlay->hidePopup();
    EXPECT_EQ(plot->txtOverlay->findText("None"), -1);
    EXPECT_NE(plot->txtOverlay->findText("trench"), -1);
    plot->txtOverlay->setCurrentIndex(plot->txtOverlay->findText("trench"));
    plot->txtOverlay_Click();
    EXPECT_EQ(plot->overlayTable, "trench");
    plot->txtOverlay->setEditText("");
    plot->txtOverlay_Click();
    EXPECT_EQ(plot->overlayTable, "trench");
    EXPECT_TRUE(colourNear({1003, 2003}, PlotColour::Overlay));
}

class EarlierGrid : public GridOn<EarlierSampleShots> {
protected:
    int column(const char* name) const
    {
        for (int p = 0; p < grid->model->columnCount(); ++p)
            if (grid->model->headerData(p, Qt::Horizontal).toString() == QLatin1String(name))
                return p;
        return -1;
    }
};

TEST_F(EarlierGrid, TheDefaultColumnsShowAndNothingIsKept)
{
    WriteIniSection(CFGFile, "[OSTREL]", {{"GridFields", "code,notes"}});
    const QByteArray cfg = readFile(CFGFile), settings = readFile(SettingsPath());
    grid->Form_Load();
    EXPECT_EQ(checkedItems(), QStringList({"unit", "id", "suffix", "x", "y", "z"}));
    EXPECT_EQ(grid->size(), QSize(Pixels(8760), Pixels(2775)));
    EXPECT_EQ(grid->Data1Caption->text(), "Data1");
    // The data control stands under the list, the grid leaves 600 twips below it.
    EXPECT_EQ(grid->Data1->x(), grid->lstFields->x());
    EXPECT_GT(grid->Data1->y(), grid->lstFields->geometry().bottom());
    EXPECT_EQ(grid->height() - grid->DataGrid->geometry().bottom() - 1, Pixels(600));
    grid->resize(Pixels(2000), Pixels(1000));
    EXPECT_EQ(grid->size(), QSize(Pixels(2000), Pixels(1000)));
    grid->Unload();
    EXPECT_EQ(readFile(CFGFile), cfg);
    EXPECT_EQ(readFile(SettingsPath()), settings);
}

TEST_F(EarlierGrid, EveryRowChosenIsShownAndTheGridKeepsTheFocus)
{
    grid->Form_Load();
    grid->activateWindow();
    QApplication::processEvents();
    grid->DataGrid->setCurrentIndex(grid->model->index(2, column("X")));
    EXPECT_EQ(currentRecNo(), 3);
    EXPECT_EQ(frm.txtID->currentText(), "    2");
    EXPECT_EQ(grid->Data1Caption->text(), "Data1");
    EXPECT_EQ(QApplication::focusWidget(), grid->DataGrid);
    // The record keys are not passed on.
    EXPECT_FALSE(grid->Form_KeyDown(Qt::Key_PageDown, Qt::NoModifier));
    EXPECT_EQ(currentRecNo(), 3);
}

// The grid is read again each time its window becomes the active one; the
// grid that then takes the focus keeps its row and moves no record.
TEST_F(EarlierGrid, ReadingTheTableAgainMovesNoRecord)
{
    grid->Form_Load();
    PointsRS->seek({4});
    frm.ShowValues();
    grid->activateWindow();
    QApplication::processEvents();
    grid->lstFields->setFocus();
    grid->OpenGrid();
    grid->DataGrid->setFocus();
    EXPECT_EQ(currentRecNo(), 4);
    EXPECT_EQ(frm.txtCurrentRecord->text(), "4");
    EXPECT_EQ(grid->DataGrid->currentIndex().row(), 3);
}

TEST_F(EarlierGrid, EscPutsTheFocusIntoTheBoxOfTheColumnsField)
{
    grid->Form_Load();
    const int code = FieldIndexOf("CODE"), notes = FieldIndexOf("NOTES"), level = FieldIndexOf("LEVEL");
    const struct {
        const char* column;
        QWidget* box;   // null: the focus stays where it was
    } cases[] = {
        {"UNIT", frm.txtUnit},          {"ID", frm.txtID},          {"PRISM", frm.txtPrism},
        {"X", frm.txtXYZ[0]},           {"Z", frm.txtXYZ[2]},       {"HANGLE", frm.txtHangle},
        {"SLOPED", frm.txtSlopeD},      {"CODE", frm.MenuBox[code]}, {"NOTES", frm.TextBox[notes]},
        {"LEVEL", frm.NumberBox[level]}, {"SUFFIX", nullptr},
    };
    // The recording screen's box that takes the focus when its window is active.
    auto focusOfScreen = [&] {
        QWidget* focus = frm.focusWidget();
        if (focus && qobject_cast<QComboBox*>(focus->parentWidget()))
            focus = focus->parentWidget();
        return focus;
    };
    for (const auto& c : cases) {
        frm.Picture1->setFocus();
        grid->DataGrid->setCurrentIndex(grid->model->index(0, column(c.column)));
        EXPECT_TRUE(grid->Form_KeyDown(Qt::Key_Escape, Qt::NoModifier)) << c.column;
        EXPECT_EQ(focusOfScreen(), c.box ? c.box : frm.Picture1) << c.column;
    }
}

} // namespace
