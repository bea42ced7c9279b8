// The plot window beside the recording screen on the sample project: seven
// points of units A1 (a rectangle 1000..1005 by 2000..2005) and B2 (a
// circle of radius 2 around 1010, 2010), three datums, the station on
// DATUM A; the mouse is used in plot coordinates and the picture is looked
// at pixel by pixel.
#pragma once

#include "frm_plot.h"
#include "plot_canvas.h"
#include "sample_shots.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <memory>

class PlotOnSample : public SampleShots {
protected:
    Ostrel::PlotLayers layers;
    std::unique_ptr<frmPlot> plot;

    void SetUp() override
    {
        SampleShots::SetUp();
        plot = std::make_unique<frmPlot>(frm, layers);
    }
    void TearDown() override { plot.reset(); }

    // The window shown with the layers given (Points, Units, Datums), as the
    // Plot menu shows it.
    void open(std::array<bool, 3> shown)
    {
        layers.shown = shown;
        plot->ShowWindow();
        plot->SetScale();
        plot->PlotPoints();
    }
    static constexpr std::array<bool, 3> AllLayers{true, true, true};
    static constexpr std::array<bool, 3> PointsOnly{true, false, false};

    QImage picture() const { return plot->PlotArea->grab().toImage(); }
    QPoint pixel(QPointF at) const { return plot->PlotArea->pixelAt(at).toPoint(); }

    // A pixel within `radius` of the place has the colour.
    bool colourNear(const QImage& image, QPointF at, const QColor& colour, int radius = 2) const
    {
        const QPoint centre = pixel(at);
        for (int dx = -radius; dx <= radius; ++dx)
            for (int dy = -radius; dy <= radius; ++dy) {
                const QPoint p = centre + QPoint(dx, dy);
                if (image.rect().contains(p) && image.pixelColor(p) == colour)
                    return true;
            }
        return false;
    }
    bool colourNear(QPointF at, const QColor& colour, int radius = 2) const
    {
        return colourNear(picture(), at, colour, radius);
    }

    // The mouse over the plot area at a place in plot coordinates.
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons) const
    {
        const QPointF p = plot->PlotArea->pixelAt(at);
        QMouseEvent e(type, p, plot->PlotArea->mapToGlobal(p), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(plot->PlotArea, &e);
    }
    void click(QPointF at, Qt::MouseButton button = Qt::LeftButton) const
    {
        mouse(QEvent::MouseButtonPress, at, button, button);
        mouse(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    }
    void drag(QPointF from, QPointF to) const
    {
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }

    // The record that the recording screen shows, made so as the record keys make it.
    void showRecord(int recNo)
    {
        Ostrel::PointsRS->seek({recNo});
        frm.ShowValues();
    }
};
