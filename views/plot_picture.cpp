/*
 * Paints the plot picture. DrawPlot fills a black RGB32 image, sets the world transform from the
 * scene's view box, and draws the enabled layers in the order points, units, grid, so grid lines
 * lie on top. DrawOverlay paints another table's rows onto an existing picture in the same way.
 * Both stream rows through plot_data's callbacks into a PointTrail, which joins each continuing
 * point to the one drawn before it.
 */
#include "plot_picture.h"

#include "plot_data.h"

#include <QPainter>
#include <QPen>

namespace Ostrel {

namespace {

// Lines keep their width in pixels whatever the scale.
QPen pen(const QColor& colour, int width, Qt::PenStyle style = Qt::SolidLine)
{
    QPen p(colour, width, style);
    // Cosmetic pens ignore the world transform; without this, a width of 2 would mean 2 metres.
    p.setCosmetic(true);
    return p;
}

// Points joined to the point drawn just before when they continue an
// object; a point without both values is passed over.
class PointTrail {
public:
    explicit PointTrail(QPainter& painter) : painter(painter) {}
    void add(const PlotPoint& p)
    {
        if (!p.across || !p.up)
            return;
        const QPointF at(*p.across, *p.up);
        // A point with missing values neither draws nor resets previous, so a continuation after a
        // gap joins to the last point drawn.
        if (p.continuation && previous)
            painter.drawLine(*previous, at);
        painter.drawEllipse(at, PointRadius, PointRadius);
        previous = at;
    }

private:
    QPainter& painter;
    std::optional<QPointF> previous;
};

void drawPoints(QPainter& painter, const PlotScene& scene)
{
    painter.setPen(pen(PlotColour::Points, scene.lineWidth));
    PointTrail trail(painter);
    ForEachPoint(scene.view, [&](const PlotPoint& p) { trail.add(p); });
}

void drawUnits(QPainter& painter, const PlotScene& scene)
{
    painter.setPen(pen(PlotColour::Units, scene.lineWidth));
    for (const UnitOutline& u : PlotUnits()) {
        if (u.shape == UnitOutline::Rectangle)
            painter.drawRect(QRectF(QPointF(u.x1, u.y1), QPointF(u.x2, u.y2)));
        else
            painter.drawEllipse(QPointF(u.cx, u.cy), u.radius, u.radius);
    }
}

void drawGrid(QPainter& painter, const PlotScene& scene)
{
    painter.setPen(pen(PlotColour::Grid, scene.lineWidth, Qt::DashLine));
    const ViewBox& v = scene.box;
    // Draws vertical lines at each across value, then horizontal lines at each up value, each
    // spanning the whole view.
    for (double c : GridLines(v.left, v.right, *scene.gridStep, scene.gridAligned))
        painter.drawLine(QPointF(c, v.bottom), QPointF(c, v.top));
    for (double r : GridLines(v.bottom, v.top, *scene.gridStep, scene.gridAligned))
        painter.drawLine(QPointF(v.left, r), QPointF(v.right, r));
}

} // namespace

QImage DrawPlot(const PlotScene& scene, QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(PlotColour::Background);
    QPainter painter(&picture);
    painter.setWorldTransform(WorldToPixels(scene.box, QSizeF(size)));
    // With no brush, circles and rectangles are drawn as outlines only.
    painter.setBrush(Qt::NoBrush);
    if (scene.points)
        drawPoints(painter, scene);
    if (scene.units && scene.view == PlotView::Plan)
        drawUnits(painter, scene);
    if (scene.gridStep)
        drawGrid(painter, scene);
    // The painter is ended before the image is returned, so all drawing is finished on it.
    painter.end();
    return picture;
}

void DrawOverlay(QImage& picture, const PlotScene& scene, const QString& table)
{
    QPainter painter(&picture);
    painter.setWorldTransform(WorldToPixels(scene.box, QSizeF(picture.size())));
    painter.setPen(pen(PlotColour::Overlay, scene.lineWidth));
    PointTrail trail(painter);
    ForEachOverlayRow(table, scene.view, [&](const PlotPoint& p) { trail.add(p); });
}

} // namespace Ostrel
