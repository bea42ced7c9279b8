#include "fit_spans.h"

#include <algorithm>
#include <numeric>

namespace Ostrel {

namespace {

struct Range {
    int lo, hi;
    bool empty() const { return hi <= lo; }
    int twiceMiddle() const { return lo + hi; }
};

// The part of a place that its text or control takes.
Range occupied(const Span& s)
{
    const int length = std::max(0, s.hi - s.lo);
    const int e = std::clamp(s.extent, 0, length);
    switch (s.anchor) {
    case Anchor::Start: return {s.lo, s.lo + e};
    case Anchor::End: return {s.hi - e, s.hi};
    case Anchor::Center: {
        const int lo = s.lo + (length - e) / 2;
        return {lo, lo + e};
    }
    case Anchor::Fill: break;
    }
    return {s.lo, s.hi};
}

bool sameRow(const Span& a, const Span& b)
{
    return a.crossLo < b.crossHi && b.crossLo < a.crossHi;
}

bool encloses(const Span& frame, const Span& s)
{
    return frame.lo <= s.lo && s.hi <= frame.hi && frame.crossLo <= s.crossLo && s.crossHi <= frame.crossHi;
}

// How far span i may reach toward the start (forward false) or the end.
int limit(const std::vector<Span>& spans, size_t i, bool forward, int size, const SpanRules& rules)
{
    const Span& a = spans[i];
    const Range own = occupied(a);
    // The window reaches at least as far as the controls that strips have
    // already moved on.
    int reach = forward ? size - rules.margin : rules.margin;
    for (size_t j = 0; j < spans.size() && forward; ++j)
        if (j != i)
            reach = std::max(reach, spans[j].hi);
    for (size_t j = 0; j < spans.size(); ++j) {
        const Span& b = spans[j];
        if (j == i)
            continue;
        if (!b.blocks) {
            if (encloses(b, a))
                reach = forward ? std::min(reach, b.hi - rules.gap) : std::max(reach, b.lo + rules.gap);
            continue;
        }
        const Range other = occupied(b);
        if (!sameRow(a, b) || other.empty())
            continue;
        if (forward && other.twiceMiddle() > own.twiceMiddle())
            reach = std::min(reach, other.lo - rules.gap);
        else if (!forward && other.twiceMiddle() < own.twiceMiddle())
            reach = std::max(reach, other.hi + rules.gap);
    }
    return reach;
}

// Room of the given width inserted at x across the whole window.
void insertStrip(std::vector<Span>& spans, size_t grown, int x, int width)
{
    for (size_t j = 0; j < spans.size(); ++j) {
        Span& b = spans[j];
        if (j == grown)
            continue;
        if (b.lo >= x) {
            b.lo += width;
            b.hi += width;
        } else if (b.hi >= x && b.stretches) {
            b.hi += width;
        }
    }
}

int farEnd(const std::vector<Span>& spans)
{
    int end = 0;
    for (const Span& s : spans)
        end = std::max(end, s.hi);
    return end;
}

} // namespace

int FitSpans(std::vector<Span>& spans, int size, SpanRules rules)
{
    const int usedEnd = std::max(size - rules.margin, farEnd(spans));
    std::vector<size_t> order(spans.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return spans[a].lo < spans[b].lo; });

    for (size_t i : order) {
        Span& a = spans[i];
        const int target = std::max(a.need, a.want);
        if (target <= a.hi - a.lo)
            continue;
        // Free space first: before a text that stands at its end, after any other.
        if (a.anchor == Anchor::End)
            a.lo = std::min(a.lo, std::max(limit(spans, i, false, size, rules), a.hi - target));
        else
            a.hi = std::max(a.hi, std::min(limit(spans, i, true, size, rules), a.lo + target));
        const int missing = a.need - (a.hi - a.lo);
        if (missing > 0) {
            insertStrip(spans, i, a.hi, missing);
            a.hi += missing;
        }
        a.extent = std::max(a.extent, std::min(target, a.hi - a.lo));
    }
    return size + std::max(0, farEnd(spans) - usedEnd);
}

} // namespace Ostrel
