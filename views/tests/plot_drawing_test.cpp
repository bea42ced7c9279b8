// What the plot draws and over which box: each layer at its place in the
// picture, the views, the extents of the layers, and how empty values and
// failing queries are met.
#include "db/database.h"
#include "drop_down_box.h"
#include "plot_fixture.h"
#include "plot_picture.h"
#include "points_table.h"
#include "state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

using namespace Ostrel;

namespace {

using PlotDrawing = PlotOnSample;

const QColor White(255, 255, 255), Red(255, 0, 0);

void addPoint(int recNo, const char* id, int suffix, double x, double y, double z = 99)
{
    SiteDB->execute(QStringLiteral("INSERT INTO points (RecNo, UNIT, ID, SUFFIX, X, Y, Z) VALUES (?, 'A1', ?, ?, ?, ?, ?)"),
                    {recNo, QString::fromLatin1(id), suffix, x, y, z});
}

TEST_F(PlotDrawing, EachLayerStandsWhereItsDataLie)
{
    // An object of two shots 3 m apart, then a new object.
    addPoint(8, "    9", 0, 1005, 2020);
    addPoint(9, "    9", 1, 1008, 2020);
    addPoint(10, "   10", 0, 1008, 2024);
    open(AllLayers);
    const QImage image = picture();
    // Points, and the line that joins a continuation to the shot before it only.
    EXPECT_TRUE(colourNear(image, {1001.203, 2001.517}, PlotColour::Points));
    EXPECT_TRUE(colourNear(image, {1006.5, 2020}, PlotColour::Points, 1));
    EXPECT_FALSE(colourNear(image, {1008, 2022}, PlotColour::Points, 1));
    // The units: A1's outline, B2's circle; nothing inside either.
    EXPECT_TRUE(colourNear(image, {1002.5, 2005}, PlotColour::Units, 1));
    EXPECT_TRUE(colourNear(image, {1000, 2002.5}, PlotColour::Units, 1));
    EXPECT_TRUE(colourNear(image, {1012, 2010}, PlotColour::Units, 1));
    EXPECT_TRUE(colourNear(image, {1010, 2008}, PlotColour::Units, 1));
    EXPECT_FALSE(colourNear(image, {1010, 2010}, PlotColour::Units, 3));
    // A datum's marker has its top-left corner on the datum.
    const QPoint datumB = pixel({1020, 2000});
    EXPECT_EQ(image.pixelColor(datumB + QPoint(5, 6)), Red);
    EXPECT_NE(image.pixelColor(datumB + QPoint(-3, -3)), Red);
    EXPECT_EQ(plot->PlotArea->datums.size(), 3u);
    // The current-point marker is centred on the last record.
    EXPECT_EQ(image.pixelColor(pixel({1008, 2024})), White);
    EXPECT_EQ(plot->windowTitle(), "A1-   10(0)");
    EXPECT_EQ(PlotXField, "X");
    EXPECT_EQ(PlotYField, "Y");
}

TEST_F(PlotDrawing, TheGridHasALineAtEveryStepOfTheChosenSize)
{
    open({false, false, true});
    plot->Grid->setChecked(true);
    plot->txtGridSize->setCurrentText(QStringLiteral("5"));
    plot->PlotPoints();
    const QImage image = picture();
    // Of 21 places along a line, those with the grid's colour (it is dashed).
    auto lineAt = [&](QPointF from, QPointF to) {
        int grey = 0;
        for (int k = 0; k <= 20; ++k)
            grey += colourNear(image, from + (to - from) * k / 20.0, PlotColour::Grid, 1);
        return grey;
    };
    // Datums span 1000..1020 by 2000..2030: columns at 995, 1000, ... rows at 1995, 2000, ...
    // Within one square of the grid:
    EXPECT_GT(lineAt({1010, 2006}, {1010, 2009}), 5);
    EXPECT_GT(lineAt({1001, 2015}, {1004, 2015}), 5);
    EXPECT_EQ(lineAt({1012.5, 2006}, {1012.5, 2009}), 0);
    EXPECT_EQ(lineAt({1001, 2017.5}, {1004, 2017.5}), 0);
    // Without Draw Grid there is none.
    plot->Grid->setChecked(false);
    plot->PlotPoints();
    EXPECT_FALSE(colourNear({1010, 2015}, PlotColour::Grid, 3));
}

TEST_F(PlotDrawing, SideAndFrontViewsPlotTheirColumnsAndLeaveOutTheUnits)
{
    const struct {
        int option;
        const char* across;
        const char* up;
        QPointF point;   // A1-1 in that view
    } cases[] = {{1, "Y", "Z", {2001.517, 99.412}}, {2, "X", "Z", {1001.203, 99.412}}, {0, "X", "Y", {1001.203, 2001.517}}};
    open({true, true, false});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.across + std::string(c.up));
        plot->View[c.option]->click();
        EXPECT_EQ(PlotXField, c.across);
        EXPECT_EQ(PlotYField, c.up);
        EXPECT_EQ(plot->lblX->text(), c.across);
        EXPECT_EQ(plot->lblY->text(), c.up);
        EXPECT_TRUE(colourNear(c.point, PlotColour::Points));
        // The units are only drawn in the plan view.
        const QImage image = picture();
        bool units = false;
        for (int y = 0; y < image.height() && !units; ++y)
            for (int x = 0; x < image.width() && !units; ++x)
                units = image.pixelColor(x, y) == PlotColour::Units;
        EXPECT_EQ(units, c.option == 0);
    }
}

TEST_F(PlotDrawing, TheExtentsCoverTheCheckedLayersSquared)
{
    const struct {
        const char* name;
        std::array<bool, 3> layers;
        int view;
        double minX, maxX, minY, maxY, side;
    } cases[] = {
        {"points", {true, false, false}, 0, 1000.644, 1010.733, 2000.7295, 2010.8185, 10.089},
        {"datums", {false, false, true}, 0, 995, 1025, 2000, 2030, 30},
        {"units in plan", {false, true, false}, 0, 1000, 1012, 2000, 2012, 12},
        {"every layer", {true, true, true}, 0, 995, 1025, 2000, 2030, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.layers);
        const PlotExtents& e = plot->extents;
        EXPECT_NEAR(e.x.min, c.minX, 0.01);
        EXPECT_NEAR(e.x.max, c.maxX, 0.01);
        EXPECT_NEAR(e.y.min, c.minY, 0.01);
        EXPECT_NEAR(e.y.max, c.maxY, 0.01);
        EXPECT_NEAR(e.side, c.side, 0.01);
        plot->Unload();
    }
    // The units count in the plan view only: alone in the side view the
    // start values stand.
    open({false, true, false});
    plot->View[1]->click();
    EXPECT_DOUBLE_EQ(plot->extents.side, -640000);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
}

// A rectangle with a corner at the value that marks a unit without limits
// is drawn and widens the extents; the unit without limits (SURF) does not.
TEST_F(PlotDrawing, ARectangleAtTheMarkOfNoLimitsIsDrawn)
{
    SiteDB->execute("DELETE FROM Ostrel_Units WHERE Unit IN ('A1', 'B2')");
    SiteDB->execute("INSERT INTO Ostrel_Units (Unit, MinX, MinY, MaxX, MaxY) VALUES ('ZZ', -99999, 400, -99989, 410)");
    open({false, true, false});
    EXPECT_DOUBLE_EQ(plot->extents.x.min, -99999);
    EXPECT_DOUBLE_EQ(plot->extents.x.max, -99989);
    EXPECT_DOUBLE_EQ(plot->extents.y.min, 400);
    EXPECT_TRUE(colourNear({-99995, 410}, PlotColour::Units, 1));
}

TEST_F(PlotDrawing, KeepScaleKeepsTheBoxWhileShotsComeOutsideIt)
{
    open(PointsOnly);
    plot->KeepScale->setChecked(true);
    const PlotExtents before = plot->extents;
    addPoint(8, "    9", 0, 1500, 2500);
    plot->SetScale();
    EXPECT_EQ(plot->extents.x.max, before.x.max);
    EXPECT_EQ(plot->extents.side, before.side);
    plot->KeepScale->setChecked(false);
    plot->SetScale();
    EXPECT_DOUBLE_EQ(plot->extents.x.max, 1500);
}

// Coordinates of a national grid lie far beyond the start values.
TEST_F(PlotDrawing, ProjectedCoordinatesPlotWhole)
{
    SiteDB->execute("UPDATE points SET X = X + 500000, Y = Y + 5200000");
    open(PointsOnly);
    EXPECT_NEAR(plot->extents.x.min, 501000.644, 1e-6);
    EXPECT_NEAR(plot->extents.x.max, 501010.733, 1e-6);
    EXPECT_TRUE(colourNear({501001.203, 5202001.517}, PlotColour::Points));
    EXPECT_TRUE(colourNear({501004.120, 5202000.733}, PlotColour::Points));
}

TEST_F(PlotDrawing, EmptyValuesAreSkipped)
{
    SiteDB->execute("UPDATE points SET X = NULL WHERE RecNo = 1");
    SiteDB->execute("UPDATE points SET Y = NULL WHERE RecNo = 2");
    SiteDB->execute("UPDATE Ostrel_Units SET MaxY = NULL WHERE Unit = 'A1'");
    SiteDB->execute("INSERT INTO Ostrel_Datums (Name, X, Y, Z) VALUES ('NOWHERE', NULL, NULL, NULL)");
    open(AllLayers);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_EQ(plot->PlotArea->datums.size(), 3u);
    // The rest is drawn; nothing stands at the origin.
    EXPECT_TRUE(colourNear({1004.120, 2000.733}, PlotColour::Points));
    EXPECT_FALSE(colourNear({1002.5, 2005}, PlotColour::Units, 1));
    EXPECT_GT(plot->extents.x.min, 900);
    EXPECT_GT(plot->extents.y.min, 1900);
}

// A query that fails leaves the picture as it was and is told once, however
// often the plot is redrawn, until a redraw succeeds again.
TEST_F(PlotDrawing, AFailingQueryKeepsThePictureAndIsToldOnce)
{
    open(AllLayers);
    const QImage before = picture();
    const QString caption = plot->windowTitle();
    SiteDB->execute("ALTER TABLE points RENAME TO elsewhere");
    for (int k = 0; k < 3; ++k) {
        plot->SetScale();
        plot->PlotPoints();
        plot->View[k % 3]->click();
    }
    EXPECT_EQ(prompter.messages.size(), 1) << prompter.messages.join('|').toStdString();
    EXPECT_TRUE(prompter.messages.value(0).startsWith("The plot cannot show the site database."));
    EXPECT_EQ(picture(), before);
    EXPECT_EQ(plot->windowTitle(), caption);
    SiteDB->execute("ALTER TABLE elsewhere RENAME TO points");
    plot->View[0]->click();
    SiteDB->execute("ALTER TABLE points RENAME TO elsewhere");
    plot->PlotPoints();
    EXPECT_EQ(prompter.messages.size(), 2);
}

TEST_F(PlotDrawing, AnOverlayIsDrawnInItsColourUntilNoneIsChosen)
{
    SiteDB->execute("CREATE TABLE finds (X DOUBLE, y DOUBLE, z DOUBLE, suffix SMALLINT)");
    for (const auto& [x, y, s] : {std::tuple{1003.0, 2008.0, 0}, std::tuple{1006.0, 2008.0, 1}})
        SiteDB->execute("INSERT INTO finds VALUES (?, ?, 99, ?)", {x, y, s});
    open(PointsOnly);
    plot->txtOverlay_DropDown();
    plot->txtOverlay->setCurrentText(QStringLiteral("finds"));
    plot->txtOverlay_Click();
    EXPECT_EQ(plot->overlayTable, "finds");
    EXPECT_TRUE(colourNear({1003, 2008}, PlotColour::Overlay));
    EXPECT_TRUE(colourNear({1004.5, 2008}, PlotColour::Overlay, 1));
    // The overlay takes no part in the extents and stays through a closing.
    EXPECT_LT(plot->extents.y.max, 2012);
    plot->Unload();
    open(PointsOnly);
    EXPECT_TRUE(colourNear({1003, 2008}, PlotColour::Overlay));
    plot->txtOverlay_DropDown();
    plot->txtOverlay->setCurrentText(QStringLiteral("None"));
    plot->txtOverlay_Click();
    EXPECT_FALSE(colourNear({1003, 2008}, PlotColour::Overlay));
    // An overlay table that goes away is told once and left off; the rest is drawn.
    plot->txtOverlay_DropDown();
    plot->txtOverlay->setCurrentText(QStringLiteral("finds"));
    plot->txtOverlay_Click();
    SiteDB->execute("DROP TABLE finds");
    plot->PlotPoints();
    plot->PlotPoints();
    EXPECT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(plot->overlayTable.isEmpty());
    EXPECT_TRUE(colourNear({1004.120, 2000.733}, PlotColour::Points));
}

TEST_F(PlotDrawing, TheOverlayListOffersTablesWithXYZAndSuffixOnly)
{
    SiteDB->execute("CREATE TABLE finds (x DOUBLE, Y DOUBLE, Z DOUBLE, SUFFIX SMALLINT)");
    SiteDB->execute("CREATE TABLE flat (X DOUBLE, Y DOUBLE, SUFFIX SMALLINT)");
    SiteDB->execute("CREATE TABLE MSysCopy (X DOUBLE, Y DOUBLE, Z DOUBLE, SUFFIX SMALLINT)");
    SiteDB->execute("CREATE TABLE Ostrel_Copy (X DOUBLE, Y DOUBLE, Z DOUBLE, SUFFIX SMALLINT)");
    open(PointsOnly);
    plot->txtOverlay_DropDown();
    QStringList offered;
    for (int k = 0; k < plot->txtOverlay->count(); ++k)
        offered << plot->txtOverlay->itemText(k);
    EXPECT_EQ(offered, QStringList({"None", "points", "finds"}));
}

} // namespace

namespace {

// An overlay table longer than any fixed number of rows is drawn whole.
TEST_F(PlotDrawing, AnOverlayHasNoRowLimit)
{
    SiteDB->execute("CREATE TABLE finds (X DOUBLE, Y DOUBLE, Z DOUBLE, SUFFIX SMALLINT)");
    SiteDB->execute("WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 100000) "
                    "INSERT INTO finds SELECT 1003, 2008, 99, 0 FROM n");
    SiteDB->execute("INSERT INTO finds VALUES (1006, 2006, 99, 0)");
    open(PointsOnly);
    plot->overlayTable = QStringLiteral("finds");
    plot->PlotPoints();
    EXPECT_TRUE(colourNear({1006, 2006}, PlotColour::Overlay));
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
}

// Table names reach the database quoted, whatever they hold.
TEST_F(PlotDrawing, APointsTableWhoseNameNeedsQuotingIsDrawn)
{
    QString name = QStringLiteral("Trench \"4\" [east]");
    CreatePointsTable(name);
    SiteDB->execute(QStringLiteral("INSERT INTO %1 (RecNo, UNIT, ID, SUFFIX, X, Y, Z) VALUES (1, 'A1', '    1', 0, 1003, 2003, 99), "
                                   "(2, 'A1', '    1', 1, 1004, 2003, 99)")
                        .arg(Dao::quoteName(name)));
    PointsTable = name;
    OstrelWindows::OpenPointsTable();
    open(PointsOnly);
    EXPECT_TRUE(colourNear({1003.5, 2003}, PlotColour::Points, 1));
    plot->txtOverlay_DropDown();
    EXPECT_GE(plot->txtOverlay->findText(name.toLower()), 0);
    click({1003, 2003});
    EXPECT_EQ(currentRecNo(), 1);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
}

} // namespace
