// The plot's picture: the points with their joining lines, the units'
// outlines, the grid and the overlay of another table, drawn with QPainter
// under a world transform onto an image that the plot window keeps until
// the next redraw.
// The markers and datum labels stand on the picture; the window puts them
// there.
#pragma once

#include "plot_geometry.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <optional>

namespace Ostrel {

namespace PlotColour {
inline const QColor Background{0, 0, 0};
inline const QColor Points{128, 128, 0};
inline const QColor Units{0, 255, 0};
inline const QColor Overlay{0, 255, 0};
inline const QColor Grid{128, 128, 128};
} // namespace PlotColour

// A point is a circle of this radius, in metres.
constexpr double PointRadius = 0.05;

struct PlotScene {
    PlotView view = PlotView::Plan;
    ViewBox box;
    bool points = false;                 // the points layer
    bool units = false;                  // the units layer (drawn in the Plan view only)
    std::optional<double> gridStep;      // Draw Grid is checked: the grid size
    bool gridAligned = true;             // grid lines at multiples of the step (GridLines)
    int lineWidth = 2;                   // pixels
};

// The layers of the scene drawn onto a black picture of the given size. A
// failing query is a Dao::Error; the picture is then not to be used.
QImage DrawPlot(const PlotScene& scene, QSize size);

// The rows of another table drawn over the picture as points are. A failing
// query is a Dao::Error; the picture may then hold part of the overlay.
void DrawOverlay(QImage& picture, const PlotScene& scene, const QString& table);

} // namespace Ostrel
