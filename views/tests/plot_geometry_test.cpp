// The plot's arithmetic: the largest span, the box squared to a cube, the
// view's corners and transform, the zoom box, the grid lines and the pick.
#include "plot_geometry.h"

#include <gtest/gtest.h>

using namespace Ostrel;

namespace {

// MaximumNum returns the 1-based position of the largest of its three arguments. On a tie the
// earlier position wins, so {10, 10, 2} gives 1 and {2, 10, 10} gives 2. All-negative values still
// compare by size, so {-3, -2, -1} gives 3.
TEST(PlotGeometry, MaximumNumTakesTheLargestAndTheEarlierOnATie)
{
    const struct {
        double a, b, c;
        int answer;
    } cases[] = {{1, 2, 3, 3}, {3, 2, 1, 1}, {1, 3, 2, 2}, {10, 10, 2, 1}, {2, 10, 10, 2}, {5, 5, 5, 1}, {-3, -2, -1, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(MaximumNum(c.a, c.b, c.c), c.answer) << c.a << " " << c.b << " " << c.c;
}

// Expected bounds listed as X min and max, then Y, then Z, the order in which expectBox checks
// them.
struct Box {
    double minX, maxX, minY, maxY, minZ, maxZ;
};

// Widens each axis by every point's coordinate and then squares the result, so each case is
// checked as SquareToCube leaves it.
PlotExtents extentsOf(std::initializer_list<std::array<double, 3>> points)
{
    PlotExtents e;
    for (const auto& p : points) {
        e.x.widen(p[0]);
        e.y.widen(p[1]);
        e.z.widen(p[2]);
    }
    SquareToCube(e);
    return e;
}

void expectBox(const PlotExtents& e, const Box& b, double side)
{
    EXPECT_DOUBLE_EQ(e.x.min, b.minX);
    EXPECT_DOUBLE_EQ(e.x.max, b.maxX);
    EXPECT_DOUBLE_EQ(e.y.min, b.minY);
    EXPECT_DOUBLE_EQ(e.y.max, b.maxY);
    EXPECT_DOUBLE_EQ(e.z.min, b.minZ);
    EXPECT_DOUBLE_EQ(e.z.max, b.maxZ);
    EXPECT_DOUBLE_EQ(e.side, side);
}

TEST(PlotGeometry, TheBoxIsSquaredToACubeAroundItsCentre)
{
    // In "10 by 4 by 1" the widest span is X's 10. Y's 0..4 becomes 10 long around its centre 2,
    // giving -3..7, and Z's 0..1 around 0.5 gives -4.5..5.5. A single point leaves a side of 0.
    const struct {
        const char* name;
        std::initializer_list<std::array<double, 3>> points;
        Box box;
        double side;
    } cases[] = {
        {"one point", {{5, 6, 7}}, {5, 5, 6, 6, 7, 7}, 0},
        {"10 by 4 by 1", {{0, 0, 0}, {10, 4, 1}}, {0, 10, -3, 7, -4.5, 5.5}, 10},
        {"Y widest", {{0, 0, 0}, {2, 8, 4}}, {-3, 5, 0, 8, -2, 6}, 8},
        {"Z widest", {{0, 0, 0}, {1, 1, 5}}, {-2, 3, -2, 3, 0, 5}, 5},
        {"X and Y tie: X", {{0, 0, 0}, {10, 10, 2}}, {0, 10, 0, 10, -4, 6}, 10},
        // Projected coordinates lie beyond the start values and plot whole.
        {"projected", {{500000, 5200000, 350}, {500020, 5200010, 352}}, {500000, 500020, 5199995, 5200015, 341, 361}, 20},
        // Millimetres at a national grid's northings need double precision.
        {"projected to the millimetre",
         {{500000.125, 5200000.375, 350.5}, {500020.125, 5200010.375, 352.5}},
         {500000.125, 500020.125, 5199995.375, 5200015.375, 341.5, 361.5},
         20},
        {"negative", {{-400000, -10, 0}, {-399990, 0, 0}}, {-400000, -399990, -10, 0, -5, 5}, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectBox(extentsOf(c.points), c.box, c.side);
    }
}

TEST(PlotGeometry, WithoutDataTheStartValuesStandUnpadded)
{
    PlotExtents e;
    SquareToCube(e);
    // With no data the start values, min 320000 and max -320000, stay as they are, so the side is
    // their difference, -640000.
    expectBox(e, {320000, -320000, 320000, -320000, 320000, -320000}, -640000);
    // Data on X and Y only: Z is padded around 0 from its start values.
    PlotExtents plan;
    for (double v : {95.0, 105.0})
        plan.x.widen(v);
    for (double v : {195.0, 205.0})
        plan.y.widen(v);
    // widen takes an optional, and an empty one leaves the range unchanged.
    plan.x.widen(std::optional<double>());   // an empty value widens nothing
    SquareToCube(plan);
    expectBox(plan, {95, 105, 195, 205, -5, 5}, 10);
}

TEST(PlotGeometry, TheViewHasATenthOfTheSideAsMarginAndAtLeastOneMillimetre)
{
    // The tenByFour box is X 0..10, Y -3..7, Z -4.5..5.5 with side 10, so the margin is 1 and the
    // plan view runs -1..11 across and -4..8 up.
    const PlotExtents tenByFour = extentsOf({{0, 0, 0}, {10, 4, 1}});
    const struct {
        const char* name;
        PlotExtents e;
        PlotView view;
        ViewBox box;
        const char* across;
        const char* up;
    } cases[] = {
        {"plan", tenByFour, PlotView::Plan, {-1, 11, -4, 8}, "X", "Y"},
        {"side", tenByFour, PlotView::Side, {-4, 8, -5.5, 6.5}, "Y", "Z"},
        {"front", tenByFour, PlotView::Front, {-1, 11, -5.5, 6.5}, "X", "Z"},
        {"one point: 2 m around it", extentsOf({{5, 6, 7}}), PlotView::Plan, {4, 6, 5, 7}, "X", "Y"},
    };
    // A single point has side 0, yet its view still stands 1 on each side of it: 4..6 and 5..7.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ViewBox v = ViewOf(c.e, c.view);
        EXPECT_DOUBLE_EQ(v.left, c.box.left);
        EXPECT_DOUBLE_EQ(v.right, c.box.right);
        EXPECT_DOUBLE_EQ(v.bottom, c.box.bottom);
        EXPECT_DOUBLE_EQ(v.top, c.box.top);
        EXPECT_EQ(AcrossField(c.view), c.across);
        EXPECT_EQ(UpField(c.view), c.up);
    }
}

TEST(PlotGeometry, TheWorldTransformPutsTheViewOnThePictureWithYUp)
{
    // 20 m of view on 400 pixels is 20 pixels a metre. The view's left and top corner lands on
    // pixel 0, 0 and Y grows downward on screen, so 500005, 5200005 lies 5 m right and 5 m down,
    // at pixel 100, 100.
    const ViewBox v{500000, 500020, 5199990, 5200010};
    const QTransform t = WorldToPixels(v, QSizeF(400, 400));
    const struct {
        QPointF world, pixel;
    } cases[] = {{{500000, 5200010}, {0, 0}},
                 {{500020, 5199990}, {400, 400}},
                 {{500010, 5200000}, {200, 200}},
                 {{500005, 5200005}, {100, 100}}};
    for (const auto& c : cases) {
        const QPointF p = t.map(c.world);
        EXPECT_NEAR(p.x(), c.pixel.x(), 1e-6);
        EXPECT_NEAR(p.y(), c.pixel.y(), 1e-6);
    }
}

TEST(PlotGeometry, TheRubberBoxShowsBeyondThreePercentAcrossOrUp)
{
    // On a view 100 wide the threshold is 3. A move of 2.9 both ways, or of exactly 3, does not
    // count, while 3.1 across or up does.
    const ViewBox v{0, 100, 0, 100};
    EXPECT_FALSE(BeyondBandThreshold(v, {50, 50}, {52.9, 52.9}));
    EXPECT_FALSE(BeyondBandThreshold(v, {50, 50}, {47, 53}));
    EXPECT_TRUE(BeyondBandThreshold(v, {50, 50}, {53.1, 50}));
    EXPECT_TRUE(BeyondBandThreshold(v, {50, 50}, {50, 46.9}));
}

TEST(PlotGeometry, AZoomBoxIsSquaredByWideningItsShorterSide)
{
    // The start cube is -50..50 on each axis. A zoom sets the view's two axes and keeps the third
    // from start, so a plan zoom leaves Z at -50..50.
    const PlotExtents start = extentsOf({{-50, -50, -50}, {50, 50, 50}});
    const struct {
        const char* name;
        PlotView view;
        QPointF from, to;
        Box box;
        double side;
    } cases[] = {
        {"plan, 4 by 2", PlotView::Plan, {0, 0}, {4, 2}, {0, 4, -1, 3, -50, 50}, 4},
        {"plan, dragged backwards", PlotView::Plan, {4, 2}, {0, 0}, {0, 4, -1, 3, -50, 50}, 4},
        {"front, 1 by 3: X widened", PlotView::Front, {0, 0}, {1, 3}, {-1, 2, -50, 50, 0, 3}, 3},
        {"side, 1 by 3: Y widened", PlotView::Side, {0, 0}, {1, 3}, {-50, 50, -1, 2, 0, 3}, 3},
        {"side, 3 by 1: Z widened", PlotView::Side, {0, 0}, {3, 1}, {-50, 50, 0, 3, -1, 2}, 3},
        {"only across beyond 0.1", PlotView::Plan, {0, 0}, {0.2, 0.05}, {0, 0.2, -0.075, 0.125, -50, 50}, 0.2},
    };
    // In "plan, 4 by 2" the shorter Y span of 2 is widened to 4 around its centre 1, giving -1..3;
    // a backward drag gives the same box.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<PlotExtents> z = Zoomed(start, c.view, c.from, c.to);
        ASSERT_TRUE(z);
        EXPECT_NEAR(z->x.min, c.box.minX, 1e-12);
        EXPECT_NEAR(z->x.max, c.box.maxX, 1e-12);
        EXPECT_NEAR(z->y.min, c.box.minY, 1e-12);
        EXPECT_NEAR(z->y.max, c.box.maxY, 1e-12);
        EXPECT_NEAR(z->z.min, c.box.minZ, 1e-12);
        EXPECT_NEAR(z->z.max, c.box.maxZ, 1e-12);
        EXPECT_NEAR(z->side, c.side, 1e-12);
    }
    // A drag of 0.09 across and 0.05 up is under 0.1 both ways, so Zoomed returns no extents.
    EXPECT_FALSE(Zoomed(start, PlotView::Plan, {1, 1}, {1.09, 0.95}));
}

TEST(PlotGeometry, GridLinesStartAtTheFirstWholeStepAndRunToTheFarEdge)
{
    const struct {
        double from, to, step;
        std::vector<double> lines;
    } cases[] = {
        {-7.3, 12.5, 5, {-5, 0, 5, 10}},
        {12.4, 14.2, 0.5, {11, 11.5, 12, 12.5, 13, 13.5, 14}},
        {-3.6, -1.2, 0.5, {-5, -4.5, -4, -3.5, -3, -2.5, -2}},
        {2.5, 5.5, 1, {2, 3, 4, 5}},
        {-105, 250, 100, {-100, 0, 100, 200}},
        {1993.7, 2031.2, 10, {2000, 2010, 2020, 2030}},
        {5199991.5, 5200012, 10, {5200000, 5200010}},
        {1.2, 4.1, 2.5, {1, 3.5}},   // a step of another size starts at the whole metre
        {10, 5, 1, {}},              // a reversed view (no data) has none
        {0, 10, 0, {}},              // nor a step that is no positive number
        {0, 10, -1, {}},
        {0, 10, std::nan(""), {}},
    };
    // A reversed range or a step that is zero, negative or NaN yields an empty list rather than a
    // loop.
    for (const auto& c : cases)
        EXPECT_EQ(GridLines(c.from, c.to, c.step), c.lines) << c.from << " .. " << c.to << " by " << c.step;
}

TEST(PlotGeometry, UnalignedGridLinesStartAtTheWholeMetreWhateverTheStep)
{
    // Unaligned lines start at the whole metre at or below from. For example, -7.3 gives -8, then
    // every 5 up to 12, since 17 is past 12.5; and 1993.7 gives 1993 through 2023.
    const struct {
        double from, to, step;
        std::vector<double> lines;
    } cases[] = {
        {-7.3, 12.5, 5, {-8, -3, 2, 7, 12}},
        {12.4, 14.2, 0.5, {12, 12.5, 13, 13.5, 14}},
        {2.5, 5.5, 1, {2, 3, 4, 5}},
        {1993.7, 2031.2, 10, {1993, 2003, 2013, 2023}},
        {0, 10, 0, {}},
        {0, 10, -1, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GridLines(c.from, c.to, c.step, false), c.lines) << c.from << " .. " << c.to << " by " << c.step;
}

TEST(PlotGeometry, AStepTooSmallToSeeDrawsNoLines)
{
    // From 0 to 1000 by 0.1 gives 10001 lines, both ends included. By 0.01 the count would be
    // 100001 and nothing is returned, and likewise for 1e9 steps of 1.
    EXPECT_EQ(GridLines(0, 1000, 0.1, false).size(), 10001u);
    EXPECT_TRUE(GridLines(0, 1000, 0.01, false).empty());
    EXPECT_TRUE(GridLines(0, 1e9, 1).empty());
}

TEST(PlotGeometry, ThePickTakesTheNearestAndTheEarlierOnATie)
{
    // Each candidate is a record number with X and Y. At 10, 20 records 3 and 4 are each about
    // 0.03 away and 3 is returned; at 10.05, 20 record 1 lies exactly on the place.
    const std::vector<PickCandidate> candidates{{1, 10.05, 20}, {2, 10, 20.04}, {3, 9.97, 20}, {4, 10, 19.97}};
    EXPECT_EQ(Nearest(candidates, 10, 20)->recNo, 3);
    EXPECT_EQ(Nearest(candidates, 10.05, 20)->recNo, 1);
    // Two candidates at one place give the first, and an empty list gives no result.
    EXPECT_EQ(Nearest({{7, 1, 1}, {8, 1, 1}}, 1.05, 1)->recNo, 7);
    EXPECT_FALSE(Nearest({}, 0, 0));
}

} // namespace
