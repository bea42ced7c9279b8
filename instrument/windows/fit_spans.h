// Room for the texts of a window along one axis (across, then down), as
// plain arithmetic on the controls' places in pixels.
//
// A control whose text needs more room than its place gives grows into the
// free space beside it: toward the start when its text stands at its end (a
// right-aligned label before its box), else toward the end. What is still
// missing is inserted as a strip across the whole window at the control's far
// end: everything beyond the strip moves on by the strip, frames that cross it
// widen with it, and the window grows by what the free space at its end
// cannot take. Columns thus stay aligned, and nothing that fitted comes to
// overlap.
#pragma once

#include <vector>

namespace Ostrel {

// Where the text stands in its control's place; Fill: the whole place is taken
// (a box or a button).
enum class Anchor { Start, End, Center, Fill };

struct Span {
    int lo = 0, hi = 0;             // the place along the axis
    int crossLo = 0, crossHi = 0;   // across it: places whose cross ranges overlap share a row
    int need = 0;                   // the room the control needs along the axis
    int want = 0;                   // more room it takes where free space allows (a wrapped text on fewer lines)
    int extent = 0;                 // the room its text takes now; the rest of the place is free to others
    Anchor anchor = Anchor::Fill;
    bool blocks = true;             // false for a frame behind other controls
    bool stretches = false;         // widens when a strip crosses it (frames, lists, text aligned to the end)
};

struct SpanRules {
    int gap = 4;      // between a grown control and the next
    int margin = 4;   // between a grown control and the window's edge
};

// Moves and widens the spans so that each has the room it needs; returns the
// window's new size along the axis (never smaller than size).
int FitSpans(std::vector<Span>& spans, int size, SpanRules rules = {});

} // namespace Ostrel
