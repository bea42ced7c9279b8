// The datums of the open site database as the station windows read them:
// through DatumsRS, by name.
#pragma once

#include "station_geometry.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace Ostrel {

int DatumCount();
// The names in the order of the name index.
QStringList DatumNames();

// A datum's coordinates as stored; an empty one is a Null value.
struct DatumRow {
    QVariant x, y, z;
};
// The datum of that name (any case); nothing when there is none.
std::optional<DatumRow> FindDatum(const QString& name);

// A coordinate as the windows show it, three decimals; "" for an empty one.
QString CoordinateText(const QVariant& value);

// The point whose coordinates three boxes show; nothing unless all three
// hold numbers.
std::optional<Point3> PointOfBoxes(const QString& x, const QString& y, const QString& z);

} // namespace Ostrel
