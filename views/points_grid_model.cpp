/*
 * Table model that shows the points table in a grid without holding the table whole. reload reads
 * only the ordered record numbers and the field list. data then fetches rows a page at a time
 * through pageOf, keeps a small set of recently used pages, and turns each cell into text with
 * ValueText. The binary search in rowOf over the sorted record numbers ties the fetched rows back
 * to grid rows.
 */
#include "points_grid_model.h"

#include "points_table.h"
#include "screen_text.h"
#include "state.h"

#include <algorithm>

using namespace Ostrel;

PointsGridModel::PointsGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void PointsGridModel::reload()
{
    // Every list is cleared inside the reset, so attached views never see stale rows. With no
    // database or no points table the model stays empty.
    beginResetModel();
    table.clear();
    fields.clear();
    recNos.clear();
    pages.clear();
    read = 0;
    try {
        if (SiteDB && !PointsTable.isEmpty()) {
            fields = SiteDB->fields(PointsTable);
            SiteDB->forEach(QStringLiteral("SELECT %2 FROM %1 ORDER BY %2")
                                .arg(Dao::quoteName(PointsTable), Dao::quoteName(CounterColumn())),
                            {},
                            [this](const Dao::Row& row) { recNos.push_back(row.value(0).toInt()); });
            table = PointsTable;
        }
    } catch (...) {
        // When a read fails, the partial lists are dropped and the reset is closed before the
        // rethrow, which leaves an empty model behind.
        fields.clear();
        recNos.clear();
        endResetModel();
        throw;
    }
    endResetModel();
}

int PointsGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(recNos.size());
}

int PointsGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(fields.size());
}

int PointsGridModel::recordAt(int row) const
{
    return row >= 0 && row < int(recNos.size()) ? recNos[row] : 0;
}

int PointsGridModel::rowOf(int recNo) const
{
    // Needs recNos sorted in ascending order, as the ORDER BY in reload gives. A number absent
    // from the list gives -1.
    const auto it = std::lower_bound(recNos.begin(), recNos.end(), recNo);
    return it != recNos.end() && *it == recNo ? int(it - recNos.begin()) : -1;
}

// The page of rows around row, read when it is not kept. A record deleted
// since the numbers were read shows empty until the model is reloaded.
const PointsGridModel::Page& PointsGridModel::pageOf(int row) const
{
    // Rounds row down to a multiple of PageRows: with a PageRows of 50, row 137 falls in the page
    // that starts at 100.
    const int first = row / PageRows * PageRows;
    const auto kept = std::find_if(pages.begin(), pages.end(), [first](const Page& p) { return p.first == first; });
    if (kept != pages.end()) {
        // A kept page moves to the front, so the back of the list is the least recently used page
        // and is the one dropped.
        pages.splice(pages.begin(), pages, kept);
        return pages.front();
    }
    Page page;
    page.first = first;
    const int last = std::min(first + PageRows, int(recNos.size())) - 1;
    page.rows.resize(last - first + 1);
    QStringList names;
    int recNoColumn = -1;
    for (const Dao::Field& f : fields) {
        if (f.name.compare(CounterColumn(), Qt::CaseInsensitive) == 0)
            recNoColumn = int(names.size());
        names << Dao::quoteName(f.name);
    }
    // Without the counter among the fields, the range query is skipped and the page keeps empty
    // rows.
    if (recNoColumn >= 0 && SiteDB) {
        SiteDB->forEach(QStringLiteral("SELECT %1 FROM %2 WHERE %3 >= ? AND %3 <= ? ORDER BY %3")
                            .arg(names.join(QStringLiteral(", ")), Dao::quoteName(table), Dao::quoteName(CounterColumn())),
                        {recNos[first], recNos[last]}, [&](const Dao::Row& r) {
                            // Rows inside the number range but not in recNos, such as records
                            // added since reload, give -1 and are skipped.
                            const int at = rowOf(r.value(recNoColumn).toInt()) - first;
                            if (at < 0 || at >= int(page.rows.size()))
                                return;
                            QVariantList values;
                            for (int c = 0; c < r.size(); ++c)
                                values << r.value(c);
                            page.rows[at] = std::move(values);
                            ++read;
                        });
    }
    pages.push_front(std::move(page));
    if (int(pages.size()) > PagesKept)
        pages.pop_back();
    return pages.front();
}

QVariant PointsGridModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= int(recNos.size())
        || index.column() >= int(fields.size()))
        return {};
    try {
        const Page& page = pageOf(index.row());
        const QVariantList& values = page.rows[index.row() - page.first];
        // Rows that were never filled are empty lists, so their cells read as empty text.
        return index.column() < values.size() ? ValueText(values[index.column()]) : QString();
    } catch (const Dao::Error&) {
        // A row that cannot be read shows empty; the grid stays usable.
        return {};
    }
}

QVariant PointsGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= int(fields.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    return fields[section].name;
}
