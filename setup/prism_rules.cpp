/*
 * Checks and stores the prisms held in the site database's poles recordset, PolesRS. A prism is
 * added in one of two ways. The Add box runs CheckPrismEntry, whose checks stop at the first
 * failure and name the box to focus, and then AddPrism stores the parsed numbers. The grid's last
 * row runs NewPrismRefusal, built on the per-cell PrismValueRefusal, and then AddPrismFromGrid
 * stores the texts as typed. Grid edits and deletes place the shared recordset's current record by
 * the bookmarks that PrismRows read.
 */
#include "prism_rules.h"

#include "points_notice.h"

#include "edition.h"
#include "fixed_tables.h"
#include "helpers.h"
#include "screen_text.h"
#include "site_database.h"
#include "state.h"
#include "value_checks.h"

namespace Ostrel {

namespace {

// True when the leading number of text lies in [-limit, limit], ends included. The header gives 0
// for a text with no leading number, so such a text passes. E.g. "10.5 m" with a limit of 10 gives
// 10.5 and fails.
bool within(const QString& text, double limit)
{
    const double v = LeadingNumber(text);
    return v >= -limit && v <= limit;
}

// Every writer reaches the recordset through here, so a closed site database gives a Dao::Error,
// like a failed write, instead of a null dereference.
Dao::Recordset& poles()
{
    if (!PolesRS)
        throw Dao::Error(QStringLiteral("No site database is open."));
    return *PolesRS;
}

QString nameTooLong()
{
    return QStringLiteral("Prism name too long. Maximum of %1 characters allowed").arg(PrismNameLength);
}

const char* const NameMissing = "Enter Name for prism (15 chars or less)";

struct NumberTexts {
    const char *missing, *notNumber;
};
const NumberTexts HeightTexts{"Enter Pole Height", "Pole Height must be a number"};
const NumberTexts OffsetTexts{"Enter offset for prism (in millimeters)", "Prism offset must be a number"};

} // namespace

std::optional<QString> HeightOutOfRange(const QString& text)
{
    // Both ends pass: -10 and 10 are accepted, while 10.01 is refused.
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

std::optional<QString> PrismValueOutOfRange(const QString& column, const QString& text)
{
    // Column names are compared without regard to case. Any column other than Height or Offset,
    // the name column included, is never out of range.
    if (column.compare(QLatin1String("Height"), Qt::CaseInsensitive) == 0)
        return HeightOutOfRange(text);
    if (column.compare(QLatin1String("Offset"), Qt::CaseInsensitive) == 0)
        return OffsetOutOfRange(text);
    return std::nullopt;
}

std::optional<QString> PrismNameRefusal(const QString& name)
{
    // Blanks alone count as missing. The length below is measured on the untrimmed name, though,
    // so surrounding spaces count toward PrismNameLength.
    if (name.trimmed().isEmpty())
        return QString::fromLatin1(NameMissing);
    // A pasted line break would split the name in the prism box and in
    // every list that shows it.
    if (std::optional<QString> refusal = ControlCharacterRefusal(QStringLiteral("A prism name"), name))
        return refusal;
    if (name.size() > PrismNameLength)
        return nameTooLong();
    return std::nullopt;
}

std::optional<PrismRefusal> CheckPrismEntry(const PrismEntry& e)
{
    // Emptiness is checked for all three boxes first, then the name's form, then whether each
    // value is a number, then the ranges, and the database last. E.g. name "A", height "abc",
    // offset "" is refused for the empty offset, not for the height.
    if (e.name.trimmed().isEmpty())
        return PrismRefusal{QString::fromLatin1(NameMissing), PrismFocus::Name};
    if (e.height.isEmpty())
        return PrismRefusal{QString::fromLatin1(HeightTexts.missing), PrismFocus::Height};
    if (e.offset.isEmpty())
        return PrismRefusal{QString::fromLatin1(OffsetTexts.missing), PrismFocus::Offset};
    // A pasted name or number, or Enter pressed without leaving a box,
    // is checked here as well.
    if (std::optional<QString> refusal = PrismNameRefusal(e.name))
        return PrismRefusal{*refusal, PrismFocus::Name};
    if (!NumberIn(e.height))
        return PrismRefusal{QString::fromLatin1(HeightTexts.notNumber), PrismFocus::Height};
    if (!NumberIn(e.offset))
        return PrismRefusal{QString::fromLatin1(OffsetTexts.notNumber), PrismFocus::Offset};
    if (auto message = HeightOutOfRange(e.height))
        return PrismRefusal{*message, PrismFocus::Height};
    if (auto message = OffsetOutOfRange(e.offset))
        return PrismRefusal{*message, PrismFocus::Offset};
    // The Add box's long-standing words: the name refused is still in the
    // box, before the user. The grid words it otherwise (PrismValueRefusal).
    if (NameHeldByAnother(OpenDatabase(), PolesTable, e.name, QVariant()))
        return PrismRefusal{QStringLiteral("Duplicate prism name."), PrismFocus::Name};
    return std::nullopt;
}

void AddPrism(const PrismEntry& e)
{
    Dao::Recordset& rs = poles();
    try {
        rs.addNew();
        rs.setValue(Rules().prismNameColumn, e.name);
        // NumberIn is dereferenced unchecked, so the entry must already have passed
        // CheckPrismEntry.
        rs.setValue(QStringLiteral("Height"), *NumberIn(e.height));
        rs.setValue(QStringLiteral("Offset"), *NumberIn(e.offset));
        rs.update();
    } catch (const Dao::Error&) {
        // Drops the pending new record before rethrowing, so the recordset is not left in the
        // middle of an add.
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
    // Walks from the first record to eof, so the current record is left past the last one. An
    // absent or empty recordset returns an empty list without moving.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        rows.append({rs.bookmark(), ValueText(rs.value(Rules().prismNameColumn)),
                     ValueText(rs.value(QStringLiteral("Height"))), ValueText(rs.value(QStringLiteral("Offset")))});
    return rows;
}

std::optional<QString> PrismValueRefusal(std::optional<Dao::Bookmark> row, const QString& column, const QString& text)
{
    if (column.compare(Rules().prismNameColumn, Qt::CaseInsensitive) == 0) {
        if (std::optional<QString> refusal = PrismNameRefusal(text))
            return refusal;
        // With a row, the name stored in it becomes own, so a prism keeping its own name is not
        // counted as a duplicate. With no row, own stays empty.
        QVariant own;
        if (row) {
            // Moves the shared recordset's current record to row.
            poles().setBookmark(*row);
            own = poles().value(Rules().prismNameColumn);
        }
        // Told once the cell shows the stored name again, so the message names
        // the name refused, as the datums grid's does.
        if (NameHeldByAnother(OpenDatabase(), PolesTable, text, own))
            return QStringLiteral("A prism named %1 already exists.").arg(text);
        return std::nullopt;
    }
    // Any column that is not the name column and not Height takes the offset texts. Ranges are
    // left to PrismValueOutOfRange.
    const NumberTexts& texts = column.compare(QLatin1String("Height"), Qt::CaseInsensitive) == 0 ? HeightTexts : OffsetTexts;
    if (text.trimmed().isEmpty())
        return QString::fromLatin1(texts.missing);
    if (!NumberIn(text))
        return QString::fromLatin1(texts.notNumber);
    return std::nullopt;
}

void SetPrismValue(Dao::Bookmark row, const QString& column, const QString& text)
{
    Dao::Recordset& rs = poles();
    rs.setBookmark(row);
    try {
        rs.edit();
        // The text is written as typed. Converting or refusing it is left to the table, whose
        // Dao::Error cancels the edit and propagates.
        rs.setValue(column, text);
        rs.update();
    } catch (const Dao::Error&) {
        rs.cancelUpdate();
        throw;
    }
}

std::optional<QString> NewPrismRefusal(const PrismEntry& e)
{
    // The new prism has no row. The first refusal in grid order wins: name, then Height, then
    // Offset.
    if (auto refusal = PrismValueRefusal(std::nullopt, Rules().prismNameColumn, e.name))
        return refusal;
    if (auto refusal = PrismValueRefusal(std::nullopt, QStringLiteral("Height"), e.height))
        return refusal;
    return PrismValueRefusal(std::nullopt, QStringLiteral("Offset"), e.offset);
}

void AddPrismFromGrid(const QString& nameColumn, const PrismEntry& e)
{
    Dao::Recordset& rs = poles();
    try {
        rs.addNew();
        rs.setValue(nameColumn, e.name);
        // Height and offset go in as text, unlike AddPrism's parsed numbers.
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
    // Announced only once the delete has succeeded, since a throwing deleteCurrent skips it.
    AnnouncePrismDeleted(row);
    // Moves off the deleted record. An emptied recordset is left where it is.
    if (rs.recordCount() > 0)
        rs.moveFirst();
}

} // namespace Ostrel
