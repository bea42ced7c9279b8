// Where the units editor puts the rows "Current Unit Field Values": one
// label and one box per unit default field, three to a line. Arithmetic in
// twips, apart from the widgets.
#pragma once

#include "screen_layout.h"

#include <vector>

namespace Ostrel {

// The editor shows at most this many rows.
constexpr int MaxValueRows = 50;

struct ValueRowPlace {
    Rect label, box;
};

// The places of rows 1 to count (at most MaxValueRows), in the dialog's twips.
std::vector<ValueRowPlace> ValueRowPlaces(int count);

} // namespace Ostrel
