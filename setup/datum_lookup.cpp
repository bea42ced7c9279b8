/*
 * Reads the datums of the open site through the shared recordset DatumsRS. DatumCount treats a
 * missing recordset as empty, and each reader returns nothing early when it finds no records.
 * DatumNames and FindDatum both switch the recordset to the name index before walking or seeking
 * it.
 */
#include "datum_lookup.h"

#include "db/database.h"
#include "edition.h"
#include "helpers.h"
#include "state.h"

namespace Ostrel {
namespace {

const QString NameIndex = QStringLiteral("datumname");

} // namespace

int DatumCount()
{
    return DatumsRS ? DatumsRS->recordCount() : 0;
}

QStringList DatumNames()
{
    QStringList names;
    if (DatumCount() == 0)
        return names;
    // The name index makes the walk return names in that index's order.
    DatumsRS->setIndex(NameIndex);
    for (DatumsRS->moveFirst(); !DatumsRS->eof(); DatumsRS->moveNext())
        names << DatumsRS->value(Rules().datumNameColumn).toString();
    return names;
}

std::optional<DatumRow> FindDatum(const QString& name)
{
    if (DatumCount() == 0)
        return std::nullopt;
    DatumsRS->setIndex(NameIndex);
    // seek takes the key values as a list; noMatch then tells whether a record of that name was
    // found.
    DatumsRS->seek({name});
    if (DatumsRS->noMatch())
        return std::nullopt;
    return DatumRow{DatumsRS->value(QStringLiteral("X")), DatumsRS->value(QStringLiteral("Y")),
                    DatumsRS->value(QStringLiteral("Z"))};
}

QString CoordinateText(const QVariant& value)
{
    return value.isValid() ? Fixed(value.toDouble(), 3) : QString();
}

std::optional<Point3> PointOfBoxes(const QString& x, const QString& y, const QString& z)
{
    // If BoxNumber cannot read any one of the three boxes, the result is nothing; no partial point
    // is ever returned.
    const std::optional<double> px = BoxNumber(x), py = BoxNumber(y), pz = BoxNumber(z);
    if (!px || !py || !pz)
        return std::nullopt;
    return Point3{*px, *py, *pz};
}

} // namespace Ostrel
