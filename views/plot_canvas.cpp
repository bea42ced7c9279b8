/*
 * Shows the plot as a prepared image and draws datum squares, markers and bands over it. A
 * transform and its inverse map between world coordinates and pixels. Each mouse event is passed
 * on as a signal in world coordinates.
 */
#include "plot_canvas.h"

#include <QMouseEvent>
#include <QPainter>

PlotCanvas::PlotCanvas(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PlotArea"));
    // Each paint covers the whole widget, black and then the image, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves with no button pressed would not reach mouseMove.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

void PlotCanvas::setPicture(const QImage& picture, const QTransform& transform)
{
    shown = picture;
    toPixels = transform;
    // When the transform has no inverse, Qt gives the identity, and worldAt then returns the pixel
    // unchanged.
    toWorld = transform.inverted();
    update();
}

QPointF PlotCanvas::worldAt(QPointF pixel) const
{
    return toWorld.map(pixel);
}

QPointF PlotCanvas::pixelAt(QPointF world) const
{
    return toPixels.map(world);
}

QRect PlotCanvas::markerRect(QPointF at) const
{
    const QPoint centre = pixelAt(at).toPoint();
    // The marker is centred on its point: a 10 by 10 marker at pixel (50, 40) covers (45, 35) to
    // (54, 49).
    return QRect(centre - QPoint(MarkerSize.width() / 2, MarkerSize.height() / 2), MarkerSize);
}

QRect PlotCanvas::datumRect(QPointF at) const
{
    // A datum square extends down and right from its point.
    return QRect(pixelAt(at).toPoint(), DatumSize);
}

void PlotCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(0, 0, shown);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 0, 0));
    for (const QPointF& d : datums)
        painter.drawRect(datumRect(d));
    // The shot marker is drawn after the point marker, so it lies on top where the two overlap.
    const std::pair<const Marker*, QColor> markers[] = {{&point, Qt::white}, {&xShot, QColor(0, 255, 0)}};
    for (const auto& [marker, colour] : markers)
        if (marker->shown) {
            painter.setBrush(colour);
            painter.drawEllipse(markerRect(marker->at));
        }
    painter.setBrush(Qt::NoBrush);
    if (band) {
        painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
        // The band is kept in world coordinates and mapped at each paint; normalized() lets it be
        // dragged in any direction.
        painter.drawRect(QRectF(pixelAt(band->topLeft()), pixelAt(band->bottomRight())).normalized());
    }
    if (dragged) {
        painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
        painter.drawRect(*dragged);
    }
}

void PlotCanvas::mousePressEvent(QMouseEvent* e)
{
    emit mouseDown(e->button(), worldAt(e->position()));
}

void PlotCanvas::mouseMoveEvent(QMouseEvent* e)
{
    emit mouseMove(e->buttons(), worldAt(e->position()));
}

void PlotCanvas::mouseReleaseEvent(QMouseEvent* e)
{
    emit mouseUp(e->button(), worldAt(e->position()));
}
