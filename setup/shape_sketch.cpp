/*
 * Paints a fixed diagram, a rectangle or a circle chosen by the kind given at construction, with
 * red dots on the points to type and a north arrow at the right. All sizes are in pixels, taken
 * from the widget's rect inset by one.
 */
#include "shape_sketch.h"

#include <QPainter>

namespace {

void redDot(QPainter& p, QPointF at)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::red);
    p.drawEllipse(at, 3, 3);
    p.restore();
}

void northArrow(QPainter& p, const QRectF& r)
{
    // The arrow stands 12 pixels in from the right edge, its label below it.
    const QPointF foot(r.right() - 12, r.bottom() - 16), tip(r.right() - 12, r.top() + 4);
    p.drawLine(foot, tip);
    p.drawLine(tip, tip + QPointF(-4, 7));
    p.drawLine(tip, tip + QPointF(4, 7));
    p.drawText(QRectF(r.right() - 70, r.bottom() - 14, 70, 14), Qt::AlignRight, QStringLiteral("Grid North"));
}

} // namespace

void ShapeSketch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = font();
    f.setPixelSize(9);
    p.setFont(f);
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    northArrow(p, r);
    if (kind == Kind::Rectangle) {
        // Leaves 40 pixels at the left for the X1, Y1 label and 80 at the right for the arrow.
        // E.g. a 300×100 widget gives a 178×68 rectangle at (41, 15).
        const QRectF shape(r.left() + 40, r.top() + 14, r.width() - 120, r.height() - 30);
        p.drawRect(shape);
        redDot(p, shape.bottomLeft());
        redDot(p, shape.topRight());
        p.drawText(QRectF(r.left(), shape.bottom() + 2, 80, 12), Qt::AlignLeft, QStringLiteral("X1, Y1"));
        p.drawText(QRectF(shape.right() - 30, r.top(), 60, 12), Qt::AlignLeft, QStringLiteral("X2, Y2"));
        return;
    }
    // The radius fits both the width left after the 120-pixel margin and the height less 16. With
    // the same 300×100 widget it is min(178, 82) / 2 = 41.
    const double radius = std::min(r.width() - 120, r.height() - 16) / 2;
    const QPointF centre(r.left() + 20 + radius, r.center().y());
    p.drawEllipse(centre, radius, radius);
    p.drawLine(centre, centre + QPointF(radius, 0));
    redDot(p, centre);
    p.drawText(QRectF(centre.x() - 30, centre.y() + 3, 60, 12), Qt::AlignHCenter, QStringLiteral("X, Y"));
    p.drawText(QRectF(centre.x() + radius + 4, centre.y() - 6, 60, 12), Qt::AlignLeft, QStringLiteral("Radius"));
}
