// What the site plot reads of the site database, through queries of its
// own: the shared recordsets (PointsRS, DatumsRS, UnitsRS) are never moved,
// so the record that the recording screen shows and edits stays current.
// Large tables are read row by row (forEach), never held whole. A failing
// query is a Dao::Error.
#pragma once

#include "plot_geometry.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace Ostrel {

// A plotted value: a number, or nothing when the column is empty or holds
// no number (such a value is skipped, never drawn at 0).
std::optional<double> PlotValue(const QVariant& v);

// The points table's X, Y and Z widen the box, each asked of the database
// as one aggregate over the numbers of its column.
void WidenByPoints(PlotExtents& e);
// Likewise the datums.
void WidenByDatums(PlotExtents& e);
// The units' rectangles by their corners and circles by their centres plus
// and minus their radius, in X and Y; units without limits take no part.
// With rectanglesOnly a unit takes part only when it holds a rectangle
// (MinX and MaxX above the no-limits mark), so circles never count.
void WidenByUnits(PlotExtents& e, bool rectanglesOnly = false);

// One record of the points table as drawn: where it lies in the view and
// whether it continues the object drawn before it (suffix above 0).
struct PlotPoint {
    std::optional<double> across, up;
    bool continuation = false;
};
// Every record of the points table in record-number order.
void ForEachPoint(PlotView view, const std::function<void(const PlotPoint&)>& onPoint);

// The table's last record, on which the current-point marker stands after a
// redraw, with the caption: unit, "-", ID as stored, "(", suffix, ")".
struct LastRecord {
    std::optional<double> across, up;
    QString caption;
};
std::optional<LastRecord> LastPointsRecord(PlotView view);
// The caption of a record in the same form; "" when there is no such record.
QString PointCaption(int recNo);

struct DatumMark {
    QString name;
    std::optional<double> across, up;
};
// The datums, in name order.
std::vector<DatumMark> PlotDatums(PlotView view);

// A unit's outline: a rectangle or a circle (units without limits have none).
struct UnitOutline {
    enum Shape { Rectangle, Circle } shape = Rectangle;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;   // rectangle corners
    double cx = 0, cy = 0, radius = 0;       // circle
};
std::vector<UnitOutline> PlotUnits();

// The records that lie strictly within 0.1 of (x, y) across and up, in
// record-number order.
std::vector<PickCandidate> PickCandidates(PlotView view, double x, double y);

// The unit under the cursor (x as X and y as Y in every view): the first
// rectangle that holds the point strictly inside, else the first circle
// that holds it; "" for none.
QString UnitUnderCursor(double x, double y);

// The tables an overlay can be taken from: those with the columns X, Y, Z
// and SUFFIX, lower-cased, in the database's order, leaving out the fixed
// and system tables.
QStringList OverlayTables();
// Every row of the overlay table, in table order.
void ForEachOverlayRow(const QString& table, PlotView view, const std::function<void(const PlotPoint&)>& onRow);

} // namespace Ostrel
