// The arithmetic of the site plot, apart from any window: the box of site
// coordinates it covers, the view's corners and the world transform onto
// the picture, the zoom box, the grid lines and the nearest point to a
// click. Coordinates are metres, in double precision throughout: single
// precision loses decimetres at projected coordinates.
#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QTransform>
#include <optional>
#include <vector>

namespace Ostrel {

enum class PlotView { Plan, Side, Front };

// The columns across and up of a view: Plan X and Y, Side Y and Z, Front X and Z.
QString AcrossField(PlotView view);
QString UpField(PlotView view);

// Which of three numbers is the largest: 1, 2 or 3; a tie goes to the earlier.
int MaximumNum(double number1, double number2, double number3);

// The extent of one axis as data widens it. Until a value comes it holds the
// start values (320000 down to -320000); the first value replaces them, so
// that coordinates beyond them plot too.
struct AxisRange {
    double min = 320000, max = -320000;
    bool seen = false;

    void widen(double value);
    void widen(const std::optional<double>& value)
    {
        if (value)
            widen(*value);
    }
    double span() const { return max - min; }
};

// The box of site coordinates that the plot covers, and the side of the
// cube it was squared to.
struct PlotExtents {
    AxisRange x, y, z;
    double side = 0;

    AxisRange& across(PlotView view);
    AxisRange& up(PlotView view);
    const AxisRange& across(PlotView view) const { return const_cast<PlotExtents*>(this)->across(view); }
    const AxisRange& up(PlotView view) const { return const_cast<PlotExtents*>(this)->up(view); }
};

// The box widened to a cube whose side is its largest span, each axis
// keeping its centre; ties prefer X over Y over Z. A box without data
// (negative spans) takes its first span as the side and is not padded.
void SquareToCube(PlotExtents& e);

// The plot coordinates of the picture's edges: left and right across,
// bottom and top up.
struct ViewBox {
    double left = 0, right = 1, bottom = 0, top = 1;

    double width() const { return right - left; }
    double height() const { return top - bottom; }
};

// The view of the box with a margin of a tenth of its side all round; a
// view narrower than 1 mm is widened by 1 m at each end.
ViewBox ViewOf(const PlotExtents& e, PlotView view);

// Plot coordinates onto the pixels of a picture of the given size: the
// view's top-left corner at the picture's top-left, values growing to the
// right and upwards.
QTransform WorldToPixels(const ViewBox& view, QSizeF pixels);

// A rubber box is drawn once the pointer has left 3 % of the view's width
// across or of its height up from the box's last corner.
bool BeyondBandThreshold(const ViewBox& view, QPointF last, QPointF pointer);

// The box dragged from start to end, in a view: the across and up ranges it
// covers, squared by widening the shorter at each end. No value when it is
// less than 0.1 both across and up (a slip of the hand).
std::optional<PlotExtents> Zoomed(PlotExtents e, PlotView view, QPointF start, QPointF end);

// The places of the grid lines from one edge of the view to the other at a
// step of the given metres: .5 starts 1 below the whole metre at or below
// the edge, a whole step at the first multiple of it at or above the whole
// metre below the edge, any other step at that whole metre. Not aligned,
// every step starts at that whole metre. No lines for a step that is not a
// positive number, nor for one so small that the lines would fill the
// picture (more than MaxGridLines of them).
constexpr int MaxGridLines = 10000;
std::vector<double> GridLines(double from, double to, double step, bool aligned = true);

// A point that a click may pick.
struct PickCandidate {
    int recNo = 0;
    double across = 0, up = 0;
};

// The candidate nearest to (x, y); on equal distances the earlier stays.
std::optional<PickCandidate> Nearest(const std::vector<PickCandidate>& candidates, double x, double y);

} // namespace Ostrel
