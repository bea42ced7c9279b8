/*
 * Lays out value rows from two template rectangles: each row's label and box share a top, and
 * every three rows a new line starts.
 */
#include "value_rows.h"

#include <algorithm>

namespace Ostrel {

namespace {
// The hidden templates of the rows.
constexpr Rect LabelTemplate{150, 3390, 1200, 195};
constexpr Rect BoxTemplate{1410, 3390, 1455, 285};
} // namespace

std::vector<ValueRowPlace> ValueRowPlaces(int count)
{
    std::vector<ValueRowPlace> places;
    int labelLeft = LabelTemplate.left, top = LabelTemplate.top, boxLeft = BoxTemplate.left;
    for (int n = 1; n <= std::min(count, MaxValueRows); ++n) {
        places.push_back({{labelLeft, top, LabelTemplate.width, LabelTemplate.height},
                          {boxLeft, top, BoxTemplate.width, BoxTemplate.height}});
        // Label lefts go 150, 2650, 5150; the fourth row wraps back to 150 with top 3390 + 195 +
        // 120 = 3705.
        labelLeft += 2 * LabelTemplate.width + 100;
        boxLeft = labelLeft + LabelTemplate.width + 50;
        if (n % 3 == 0) {
            top += LabelTemplate.height + 120;
            labelLeft = LabelTemplate.left;
            boxLeft = LabelTemplate.left + LabelTemplate.width + 50;
        }
    }
    return places;
}

} // namespace Ostrel
