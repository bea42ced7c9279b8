/*
 * Checks FitSpans, which moves and widens controls along one axis so that each gets at least its
 * need, growing the window when the free space runs out. Small builders make labels, wrapped
 * texts, boxes, frames and buttons, and the cross range decides which controls share a strip. Each
 * case gives the spans and window size before, and the lo and hi of every span and the window size
 * after.
 */
#include "fit_spans.h"

#include <gtest/gtest.h>
#include <string>

using namespace Ostrel;

namespace {

// Controls in one row (cross range 0 to 20) unless given another.
Span label(int lo, int hi, int text, int need, Anchor anchor, int crossLo = 0)
{
    // The extent is the text's width, and only labels anchored at the end stretch.
    return {.lo = lo, .hi = hi, .crossLo = crossLo, .crossHi = crossLo + 20, .need = need, .extent = text,
            .anchor = anchor, .stretches = anchor == Anchor::End};
}
// A wrapped text: the longest word needs room, the whole line takes what is free.
Span wrapped(int lo, int hi, int word, int line, int crossLo = 0)
{
    // The need is the longest word and the extent the line clipped to the span; want asks for the
    // whole line.
    Span s = label(lo, hi, std::min(line, hi - lo), word, Anchor::End, crossLo);
    s.want = line;
    return s;
}
Span box(int lo, int hi, int crossLo = 0, int need = 0)
{
    return {.lo = lo, .hi = hi, .crossLo = crossLo, .crossHi = crossLo + 20, .need = need, .extent = hi - lo};
}
Span frame(int lo, int hi, int crossLo, int crossHi)
{
    // A frame encloses others, so it grows with them and pushes nothing.
    return {.lo = lo, .hi = hi, .crossLo = crossLo, .crossHi = crossHi, .extent = hi - lo, .blocks = false,
            .stretches = true};
}
Span button(int lo, int hi, int need, int crossLo = 0)
{
    return {.lo = lo, .hi = hi, .crossLo = crossLo, .crossHi = crossLo + 20, .need = need, .extent = hi - lo};
}

struct Place {
    int lo, hi;
    friend bool operator==(const Place&, const Place&) = default;
};

void PrintTo(const Place& p, std::ostream* os)
{
    *os << "{" << p.lo << ", " << p.hi << "}";
}

struct FitCase {
    const char* what;
    std::vector<Span> spans;
    int size;
    std::vector<Place> places;   // lo and hi of each span afterwards
    int newSize;
};

} // namespace

TEST(FitSpans, TextsGetTheirRoomFromFreeSpaceThenFromAStripThatWidensTheWindow)
{
    // Worked numbers: in the second case the label needing 66 moves its lo to 34, the left label's
    // text ending at 30 plus the 4-unit gap. In the fourth, the label is 44 short, the box moves
    // to 108..194, and the window becomes 198: the box's end plus the same gap.
    const FitCase cases[] = {
        {"texts that fit stay where they are",
         {label(10, 60, 30, 30, Anchor::End), box(64, 150)}, 200, {{10, 60}, {64, 150}}, 200},
        {"a right-aligned label takes the free space before it, up to the text there",
         {label(0, 40, 30, 30, Anchor::Start), label(50, 100, 20, 66, Anchor::End), box(104, 180)}, 200,
         {{0, 40}, {34, 100}, {104, 180}}, 200},
        {"a right-aligned label with no free space pushes its box on; the window's free end takes part",
         {label(4, 60, 50, 80, Anchor::End), box(64, 150)}, 180, {{4, 84}, {88, 174}}, 180},
        {"what the free end cannot take widens the window",
         {label(4, 60, 50, 100, Anchor::End), box(64, 150)}, 160, {{4, 104}, {108, 194}}, 198},
        {"a left-aligned label grows up to the text of the next control, which may stand at its end",
         {label(10, 60, 50, 80, Anchor::Start), label(62, 140, 30, 30, Anchor::End)}, 200,
         {{10, 90}, {62, 140}}, 200},
        {"a column of labels stays aligned: every box moves, the other labels widen to their boxes",
         {label(4, 60, 50, 80, Anchor::End, 0), box(64, 150, 0), label(4, 60, 40, 40, Anchor::End, 30),
          box(64, 150, 30)},
         200, {{4, 84}, {88, 174}, {4, 84}, {88, 174}}, 200},
        {"a frame across the strip widens and blocks nothing; a frame around a label bounds it",
         {frame(6, 150, 0, 60), label(10, 60, 50, 70, Anchor::End, 10), box(64, 140, 10)}, 200,
         {{6, 170}, {10, 80}, {84, 160}}, 200},
        {"a control in another row is no obstacle",
         {label(40, 60, 20, 50, Anchor::End, 0), box(64, 150, 0), box(0, 30, 40)}, 200,
         {{10, 60}, {64, 150}, {0, 30}}, 200},
        {"a button across the strip keeps its place and size; one beyond it moves on",
         {label(4, 60, 50, 80, Anchor::End, 0), box(64, 100, 0), button(40, 80, 0, 40), button(100, 150, 0, 40)},
         200, {{4, 84}, {88, 124}, {40, 80}, {124, 174}}, 200},
        {"a box whose names are longer grows into the free space after it",
         {box(10, 60, 0, 90), label(100, 160, 20, 20, Anchor::End)}, 200, {{10, 100}, {100, 160}}, 200},
        {"the window reaches as far as the controls strips moved on: a button grows there, pushing nothing",
         {label(4, 60, 50, 80, Anchor::End, 0), box(64, 150, 0), button(100, 140, 90, 40), box(100, 196, 80),
          box(175, 185, 120)},
         200, {{4, 84}, {88, 174}, {124, 214}, {124, 220}, {199, 209}}, 224},
        {"a wrapped text takes free space for fewer lines, and a strip only for its longest word",
         {box(0, 40), wrapped(60, 100, 30, 70), box(104, 150), box(0, 50, 30), wrapped(60, 100, 60, 90, 30),
          box(104, 150, 30)},
         200, {{0, 40}, {44, 114}, {118, 164}, {0, 50}, {54, 114}, {118, 164}}, 200},
    };
    for (const FitCase& c : cases) {
        std::vector<Span> spans = c.spans;
        // FitSpans changes the spans in place and returns the window size.
        const int size = FitSpans(spans, c.size);
        std::vector<Place> places;
        for (const Span& s : spans)
            places.push_back({s.lo, s.hi});
        EXPECT_EQ(places, c.places) << c.what;
        EXPECT_EQ(size, c.newSize) << c.what;
        // The need floor is checked for every span of every case, besides the exact places.
        for (const Span& s : spans)
            EXPECT_GE(s.hi - s.lo, s.need) << c.what;
    }
}
