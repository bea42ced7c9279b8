/*
 * Holds the plain arithmetic behind the site plot. Data widens one AxisRange per axis inside
 * PlotExtents, and SquareToCube makes the box a cube. ViewOf then cuts one view out of the cube
 * with a margin, and WorldToPixels maps that view onto the picture. Zoomed builds a new squared
 * box from a dragged rectangle, while GridLines and Nearest serve the grid and click picking.
 */
#include "plot_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Ostrel {

QString AcrossField(PlotView view)
{
    return view == PlotView::Side ? QStringLiteral("Y") : QStringLiteral("X");
}

QString UpField(PlotView view)
{
    return view == PlotView::Plan ? QStringLiteral("Y") : QStringLiteral("Z");
}

int MaximumNum(double number1, double number2, double number3)
{
    double largest = number1;
    int answer = 1;
    // The strict greater-than comparisons keep the earlier index on ties: spans 5, 5 and 3 give 1.
    if (number2 > largest) {
        largest = number2;
        answer = 2;
    }
    if (number3 > largest)
        answer = 3;
    return answer;
}

void AxisRange::widen(double value)
{
    // Infinite and NaN values are ignored. The first finite value replaces the start values
    // outright, so a lone 400000 yields min = max = 400000 instead of min staying at 320000.
    if (!std::isfinite(value))
        return;
    if (!seen) {
        min = max = value;
        seen = true;
        return;
    }
    min = std::min(min, value);
    max = std::max(max, value);
}

AxisRange& PlotExtents::across(PlotView view)
{
    return view == PlotView::Side ? y : x;
}

AxisRange& PlotExtents::up(PlotView view)
{
    return view == PlotView::Plan ? y : z;
}

namespace {

void pad(AxisRange& axis, double side)
{
    const double p = (side - axis.span()) / 2;
    axis.min -= p;
    axis.max += p;
}

} // namespace

void SquareToCube(PlotExtents& e)
{
    AxisRange* axes[] = {&e.x, &e.y, &e.z};
    // With no data every span is -640000, so the tie picks X, the side is negative and no axis is
    // padded. Spans of 10, 4 and 2 give a side of 10; Y grows by 3 and Z by 4 at each end.
    const int k = MaximumNum(e.x.span(), e.y.span(), e.z.span()) - 1;
    e.side = axes[k]->span();
    if (e.side < 0)
        return;
    for (AxisRange* axis : axes)
        if (axis != axes[k])
            pad(*axis, e.side);
}

ViewBox ViewOf(const PlotExtents& e, PlotView view)
{
    const double m = 0.1 * e.side;
    const AxisRange& across = e.across(view);
    const AxisRange& up = e.up(view);
    ViewBox v{across.min - m, across.max + m, up.min - m, up.max + m};
    if (v.right - v.left < 0.001) {
        v.left -= 1;
        v.right += 1;
    }
    if (v.top - v.bottom < 0.001) {
        v.bottom -= 1;
        v.top += 1;
    }
    return v;
}

QTransform WorldToPixels(const ViewBox& view, QSizeF pixels)
{
    const double sx = pixels.width() / view.width();
    const double sy = pixels.height() / view.height();
    // x maps to (x - left) * sx and y to (top - y) * sy, which turns upwards into screen-down. A
    // view of 0..10 by 0..10 on 100 x 100 pixels puts (2, 3) at (20, 70).
    return QTransform(sx, 0, 0, -sy, -view.left * sx, view.top * sy);
}

bool BeyondBandThreshold(const ViewBox& view, QPointF last, QPointF pointer)
{
    return std::abs(pointer.x() - last.x()) > std::abs(view.width()) * 0.03
        || std::abs(pointer.y() - last.y()) > std::abs(view.height()) * 0.03;
}

std::optional<PlotExtents> Zoomed(PlotExtents e, PlotView view, QPointF start, QPointF end)
{
    const double width = std::abs(end.x() - start.x());
    const double height = std::abs(end.y() - start.y());
    // Both sides must be under 0.1 for a rejection, so a thin but long drag still zooms.
    if (width < 0.1 && height < 0.1)
        return std::nullopt;
    AxisRange& across = e.across(view);
    AxisRange& up = e.up(view);
    across.min = std::min(start.x(), end.x());
    across.max = std::max(start.x(), end.x());
    up.min = std::min(start.y(), end.y());
    up.max = std::max(start.y(), end.y());
    across.seen = up.seen = true;
    e.side = std::max(width, height);
    // The shorter side is padded to the longer: a drag from (0, 0) to (4, 2) gives across 0..4 and
    // up -1..3.
    pad(width > height ? up : across, e.side);
    return e;
}

std::vector<double> GridLines(double from, double to, double step, bool aligned)
{
    std::vector<double> lines;
    if (!(step > 0) || !std::isfinite(step) || !std::isfinite(from) || !std::isfinite(to))
        return lines;
    const double edge = std::floor(from);
    double start = edge;
    // From 12.3 to 25.7, step 5 starts at 15 and gives 15, 20 and 25; step 0.5 starts at 11; an
    // unaligned step 5 starts at 12. No line passes the whole metre at or below to.
    if (aligned && step == 0.5)
        start = edge - 1;
    else if (aligned && step >= 1 && step == std::floor(step))
        start = std::ceil(edge / step) * step;
    const double last = std::floor(to);
    // The count is checked before the loop, so a tiny step returns nothing instead of filling the
    // vector.
    if ((last - start) / step > MaxGridLines)
        return lines;
    for (long long k = 0;; ++k) {
        const double line = start + double(k) * step;
        if (line > last)
            break;
        lines.push_back(line);
    }
    return lines;
}

std::optional<PickCandidate> Nearest(const std::vector<PickCandidate>& candidates, double x, double y)
{
    std::optional<PickCandidate> best;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const PickCandidate& c : candidates) {
        const double d = std::hypot(c.across - x, c.up - y);
        // The strict less-than keeps the earlier candidate when two lie at the same distance.
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

} // namespace Ostrel
