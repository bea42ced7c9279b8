#include "prism_rules.h"

#include "edition.h"
#include "helpers.h"
#include "screen_text.h"
#include "site_database.h"
#include "state.h"

namespace Ostrel {

namespace {

bool within(const QString& text, double limit)
{
    const double v = LeadingNumber(text);
    return v >= -limit && v <= limit;
}

Dao::Recordset& poles()
{
    if (!PolesRS)
        throw Dao::Error(QStringLiteral("No site database is open."));
    return *PolesRS;
}

} // namespace

std::optional<QString> HeightOutOfRange(const QString& text)
{
    if (within(text, 10))
        return std::nullopt;
    return QStringLiteral("Prism heights must be between -10 and 10 meters (tip: use negative numbers for measuring "
                          "ceilings");
}

std::optional<QString> OffsetOutOfRange(const QString& text)
{
    if (within(text, 0.5))
        return std::nullopt;
    return QStringLiteral("Prism heights must be between -.5 and .5 meters (tip: use negative numbers for measuring "
                          "ceilings");
}

std::optional<PrismRefusal> CheckPrismEntry(const PrismEntry& e)
{
    if (e.name.isEmpty())
        return PrismRefusal{QStringLiteral("Enter Name for prism (15 chars or less)"), PrismFocus::Name};
    if (e.height.isEmpty())
        return PrismRefusal{QStringLiteral("Enter Pole Height"), PrismFocus::Height};
    if (e.offset.isEmpty())
        return PrismRefusal{QStringLiteral("Enter offset for prism (in millimeters)"), PrismFocus::Offset};
    // A pasted name or number, or Enter pressed without leaving a box,
    // is checked here as well.
    if (e.name.size() > PrismNameLength)
        return PrismRefusal{QStringLiteral("Prism name too long. Maximum of %1 characters allowed").arg(PrismNameLength),
                            PrismFocus::Name};
    if (!NumberIn(e.height))
        return PrismRefusal{QStringLiteral("Pole Height must be a number"), PrismFocus::Height};
    if (!NumberIn(e.offset))
        return PrismRefusal{QStringLiteral("Prism offset must be a number"), PrismFocus::Offset};
    if (auto message = HeightOutOfRange(e.height))
        return PrismRefusal{*message, PrismFocus::Height};
    if (auto message = OffsetOutOfRange(e.offset))
        return PrismRefusal{*message, PrismFocus::Offset};
    if (OpenDatabase()
            .scalar(QStringLiteral("SELECT count(*) FROM Ostrel_Poles WHERE lower(%1) = lower(?)")
                        .arg(Dao::quoteName(Rules().prismNameColumn)),
                    {e.name})
            .toInt()
        > 0)
        return PrismRefusal{QStringLiteral("Duplicate prism name."), PrismFocus::Name};
    return std::nullopt;
}

void AddPrism(const PrismEntry& e)
{
    Dao::Recordset& rs = poles();
    try {
        rs.addNew();
        rs.setValue(Rules().prismNameColumn, e.name);
        rs.setValue(QStringLiteral("Height"), *NumberIn(e.height));
        rs.setValue(QStringLiteral("Offset"), *NumberIn(e.offset));
        rs.update();
    } catch (const Dao::Error&) {
        rs.cancelUpdate();
        throw;
    }
}

QList<PrismRow> PrismRows()
{
    QList<PrismRow> rows;
    if (!PolesRS || PolesRS->recordCount() == 0)
        return rows;
    Dao::Recordset& rs = *PolesRS;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        rows.append({rs.bookmark(), ValueText(rs.value(Rules().prismNameColumn)),
                     ValueText(rs.value(QStringLiteral("Height"))), ValueText(rs.value(QStringLiteral("Offset")))});
    return rows;
}

void SetPrismValue(Dao::Bookmark row, const QString& column, const QString& text)
{
    Dao::Recordset& rs = poles();
    rs.setBookmark(row);
    try {
        rs.edit();
        rs.setValue(column, text);
        rs.update();
    } catch (const Dao::Error&) {
        rs.cancelUpdate();
        throw;
    }
}

void AddPrismFromGrid(const QString& nameColumn, const PrismEntry& e)
{
    Dao::Recordset& rs = poles();
    try {
        rs.addNew();
        rs.setValue(nameColumn, e.name);
        rs.setValue(QStringLiteral("Height"), e.height);
        rs.setValue(QStringLiteral("Offset"), e.offset);
        rs.update();
    } catch (const Dao::Error&) {
        rs.cancelUpdate();
        throw;
    }
}

void DeletePrism(Dao::Bookmark row)
{
    Dao::Recordset& rs = poles();
    rs.setBookmark(row);
    rs.deleteCurrent();
    if (rs.recordCount() > 0)
        rs.moveFirst();
}

} // namespace Ostrel
