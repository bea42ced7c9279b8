// The places of the units editor's rows of unit field values.
#include "value_rows.h"

#include <gtest/gtest.h>

using namespace Ostrel;

// Seven rows are asked for so that the third line starts, which shows the wrap after three places.
TEST(ValueRows, ThreeToALineThreeHundredAndFifteenTwipsApart)
{
    const std::vector<ValueRowPlace> p = ValueRowPlaces(7);
    ASSERT_EQ(p.size(), 7u);
    // Three places to a line, with labels at 150, 2650 and 5150. Each line sits 315 below the last
    // (3390, 3705, 4020). The first box is at 1410 and the first-column boxes of later lines are
    // at 1400.
    const struct {
        int labelLeft, boxLeft, top;
    } expected[] = {{150, 1410, 3390}, {2650, 3900, 3390}, {5150, 6400, 3390}, {150, 1400, 3705},
                    {2650, 3900, 3705}, {5150, 6400, 3705}, {150, 1400, 4020}};
    for (size_t n = 0; n < p.size(); ++n) {
        SCOPED_TRACE(n + 1);
        EXPECT_EQ(p[n].label, (Rect{expected[n].labelLeft, expected[n].top, 1200, 195}));
        EXPECT_EQ(p[n].box, (Rect{expected[n].boxLeft, expected[n].top, 1455, 285}));
    }
    EXPECT_TRUE(ValueRowPlaces(0).empty());
    // Asked for 60, the function gives only MaxValueRows places.
    EXPECT_EQ(ValueRowPlaces(60).size(), size_t(MaxValueRows));
}
