// The plot follows the recording screen: it redraws after a change of the
// points table (a shot, an edit, a deletion), shows the last measure-only
// shot until the next stored shot, keeps its marker on the record shown,
// and clears the Plot menu's marks when it closes.
#include "db/database.h"
#include "drop_down_box.h"
#include "plot_data.h"
#include "plot_fixture.h"
#include "plot_picture.h"
#include "state.h"

#include <QCheckBox>
#include <cmath>
#include <QLabel>
#include <QRadioButton>

using namespace Ostrel;

namespace {

using PlotFollows = PlotOnSample;

TEST_F(PlotFollows, EachNewShotAppearsOnceItIsStored)
{
    stationOffTheUnits();
    open(PointsOnly);
    frm.cmdShoot_Click();
    ASSERT_EQ(recordCount(), 8);
    // The redraw waits until the shot is done.
    EXPECT_FALSE(plot->extents.x.max > 1900);
    QApplication::processEvents();
    const QVariantMap shot = record(8);
    const QPointF at(shot["X"].toDouble(), shot["Y"].toDouble());
    // The shot, 1000 m from the others, bounds the box now.
    EXPECT_GT(plot->extents.side, 900);
    EXPECT_TRUE(plot->extents.x.max == at.x() || plot->extents.y.max == at.y());
    EXPECT_LE(plot->extents.x.max, at.x() + plot->extents.side);
    EXPECT_TRUE(plot->PlotArea->point.shown);
    EXPECT_EQ(plot->PlotArea->point.at, at);
    EXPECT_EQ(plot->windowTitle(), "B2-3");
    EXPECT_EQ(currentRecNo(), 8);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
}

// From the sample's own station a simulated shot lands in B2, among the
// sample's points: the plot keeps the site's scale and shows it there.
TEST_F(PlotFollows, ASampleShotLandsAmongTheSamplesPoints)
{
    open(AllLayers);
    const PlotExtents site = plot->extents;
    frm.cmdShoot_Click();
    QApplication::processEvents();
    const QVariantMap shot = record(8);
    const QPointF at(shot["X"].toDouble(), shot["Y"].toDouble());
    EXPECT_EQ(shot["UNIT"], "B2");
    EXPECT_LT(std::hypot(at.x() - 1010, at.y() - 2010), 2);   // inside B2's circle
    EXPECT_DOUBLE_EQ(plot->extents.side, site.side);
    EXPECT_DOUBLE_EQ(plot->extents.x.min, site.x.min);
    EXPECT_DOUBLE_EQ(plot->extents.y.min, site.y.min);
    EXPECT_TRUE(site.x.min <= at.x() && at.x() <= site.x.max && site.y.min <= at.y() && at.y() <= site.y.max);
    EXPECT_TRUE(plot->PlotArea->point.shown);
    EXPECT_EQ(plot->PlotArea->point.at, at);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
}

TEST_F(PlotFollows, AnEditOrADeletionRedrawsWithTheMarkerOnTheRecordShown)
{
    open(PointsOnly);
    showRecord(4);
    ASSERT_TRUE(frm.UpdatePointsTable(QStringLiteral("X"), QStringLiteral("1004.5"), 0, 0));
    QApplication::processEvents();
    EXPECT_FALSE(colourNear({1004.120, 2000.733}, PlotColour::Points, 1));
    EXPECT_EQ(plot->PlotArea->point.at, QPointF(1004.5, 2000.733));
    EXPECT_EQ(currentRecNo(), 4);
    // Deleting A1-1 shows the record after it, which the marker follows.
    showRecord(1);
    prompter.answers = {Answer::Yes};
    frm.DeleteRecord();
    QApplication::processEvents();
    EXPECT_EQ(recordCount(), 6);
    EXPECT_EQ(currentRecNo(), 2);
    EXPECT_FALSE(colourNear({1001.203, 2001.517}, PlotColour::Points));
    EXPECT_EQ(plot->PlotArea->point.at, QPointF(1002.871, 2003.044));
}

TEST_F(PlotFollows, TheShownRecordCarriesTheMarkerAndNamesTheWindow)
{
    open(PointsOnly);
    EXPECT_EQ(plot->windowTitle(), "B2-    2(0)");   // the last record, as drawn
    showRecord(1);
    EXPECT_EQ(plot->PlotArea->point.at, QPointF(1001.203, 2001.517));
    EXPECT_EQ(plot->windowTitle(), "A1-1");
    // Without the points layer the screen leaves marker and caption alone.
    layers.shown = {false, false, true};
    plot->PlotPoints();
    EXPECT_FALSE(plot->PlotArea->point.shown);
    showRecord(2);
    EXPECT_FALSE(plot->PlotArea->point.shown);
    EXPECT_EQ(plot->windowTitle(), "A1-1");
}

TEST_F(PlotFollows, AMeasureOnlyShotShowsUntilTheNextStoredShot)
{
    stationOffTheUnits();
    open(PointsOnly);
    frm.Command1_Click();
    ASSERT_EQ(dialogs.shown, QStringList{"X-Shot"});
    EXPECT_TRUE(plot->PlotArea->xShot.shown);
    const QPointF shot(Shot.X, Shot.Y);
    EXPECT_EQ(plot->PlotArea->xShot.at, shot);
    EXPECT_GT(plot->extents.side, 900);   // rescaled to the shot
    EXPECT_EQ(picture().pixelColor(pixel(shot)), QColor(0, 255, 0));
    // In the side view too; its Z counts in the plan view as well.
    plot->View[1]->click();
    EXPECT_EQ(plot->PlotArea->xShot.at, QPointF(Shot.Y, Shot.Z));
    plot->View[0]->click();
    EXPECT_LE(plot->extents.z.min, Shot.Z);
    // A stored shot hides it; its place no longer counts.
    frm.cmdShoot_Click();
    EXPECT_FALSE(plot->PlotArea->xShot.shown);
    QApplication::processEvents();
    PlotExtents points;
    WidenByPoints(points);
    SquareToCube(points);
    EXPECT_DOUBLE_EQ(plot->extents.x.min, points.x.min);
    EXPECT_DOUBLE_EQ(plot->extents.x.max, points.x.max);
    EXPECT_DOUBLE_EQ(plot->extents.side, points.side);
}

TEST_F(PlotFollows, WithOnlyTheDatumsAStoredShotDoesNotRedrawButAMeasureOnlyShotDoes)
{
    stationOffTheUnits();
    open({false, false, true});
    frm.Command1_Click();
    EXPECT_GT(plot->extents.side, 900);   // rescaled to the shot
    const PlotExtents before = plot->extents;
    const QImage shown = picture();
    frm.cmdShoot_Click();
    QApplication::processEvents();
    EXPECT_FALSE(plot->PlotArea->xShot.shown);
    EXPECT_EQ(plot->extents.x.max, before.x.max);   // not rescaled
    EXPECT_EQ(plot->extents.side, before.side);
    EXPECT_NE(picture(), shown);                    // the marker is gone
}

TEST_F(PlotFollows, ClosingClearsTheLayersAndKeepsTheWindowsState)
{
    stationOffTheUnits();
    open(AllLayers);
    layers.allCaption = QStringLiteral("&None");
    plot->txtOverlay_DropDown();
    drag({1000, 2000}, {1004, 2002});
    plot->View[2]->setChecked(true);
    plot->KeepScale->setChecked(true);
    const double side = plot->extents.side;
    plot->Unload();
    EXPECT_FALSE(PlotShowing);
    EXPECT_FALSE(plot->isLoaded());
    EXPECT_EQ(layers.shown, (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(layers.allCaption, "&All");
    EXPECT_DOUBLE_EQ(plot->extents.side, side);
    // A shot while it is closed leaves it alone.
    frm.Command1_Click();
    frm.cmdShoot_Click();
    QApplication::processEvents();
    EXPECT_FALSE(plot->isLoaded());
    EXPECT_DOUBLE_EQ(plot->extents.side, side);
    // Opened again: as designed, and the caller's SetScale takes the whole site.
    open(PointsOnly);
    EXPECT_TRUE(PlotShowing);
    EXPECT_TRUE(plot->View[0]->isChecked());
    EXPECT_FALSE(plot->KeepScale->isChecked());
    EXPECT_FALSE(plot->lblScale->isVisibleTo(plot.get()));
    EXPECT_EQ(plot->lineWidth, 2);
    EXPECT_EQ(plot->txtOverlay->count(), 0);
    EXPECT_GT(plot->extents.side, 900);   // the shot, about 1000 m away
}

} // namespace
