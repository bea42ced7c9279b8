// The plot's drawing surface: the picture of the last redraw, and on it the
// markers of the current point, the last measure-only shot and the datums,
// the rubber box of a zoom and the outline of a datum label being dragged.
// It reports the mouse in plot coordinates.
#pragma once

#include <QImage>
#include <QTransform>
#include <QWidget>
#include <optional>
#include <vector>

class PlotCanvas : public QWidget {
    Q_OBJECT
public:
    explicit PlotCanvas(QWidget* parent = nullptr);

    // The picture and the transform of plot coordinates onto its pixels.
    void setPicture(const QImage& picture, const QTransform& toPixels);
    const QImage& picture() const { return shown; }
    QPointF worldAt(QPointF pixel) const;
    QPointF pixelAt(QPointF world) const;

    // A marker shape: its place in plot coordinates, and whether it shows.
    struct Marker {
        QPointF at;
        bool shown = false;
    };
    // The current point (white) and the last measure-only shot (green), each
    // a filled circle centred on its place.
    Marker point, xShot;
    // The datums: red filled rectangles whose top-left corner is the datum.
    std::vector<QPointF> datums;
    // The rubber box, in plot coordinates.
    std::optional<QRectF> band;
    // The outline of a datum label being dragged, in pixels.
    std::optional<QRect> dragged;

    static constexpr QSize MarkerSize{13, 13};   // 195 x 195 twips
    static constexpr QSize DatumSize{11, 13};    // 165 x 195 twips

    // The pixels of a marker centred on a place, and of a datum's marker.
    QRect markerRect(QPointF at) const;
    QRect datumRect(QPointF at) const;

signals:
    void mouseDown(Qt::MouseButton button, QPointF at);
    void mouseMove(Qt::MouseButtons buttons, QPointF at);
    void mouseUp(Qt::MouseButton button, QPointF at);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QImage shown;
    QTransform toPixels, toWorld;
};
