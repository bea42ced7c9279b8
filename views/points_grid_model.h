// The open points table as a read-only table model, in record-number order.
// It holds the record numbers and reads the rows a view shows, a page at a
// time through a query of its own, keeping a few pages: a table of 100000
// records is never read whole, and the points recordset that the recording
// screen shows and edits is never moved.
#pragma once

#include "db/database.h"

#include <QAbstractTableModel>
#include <QVector>
#include <list>
#include <vector>

class PointsGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int PageRows = 64;
    static constexpr int PagesKept = 8;

    explicit PointsGridModel(QObject* parent = nullptr);

    // Reads the columns and record numbers of the open points table again
    // (none without one). A Dao::Error leaves the model empty.
    void reload();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    const QVector<Dao::Field>& columns() const { return fields; }
    // The record number of a row; 0 outside the table.
    int recordAt(int row) const;
    // The row of a record number; -1 when the table has none.
    int rowOf(int recNo) const;
    // How many rows were read from the database since the last reload.
    long long rowsRead() const { return read; }

private:
    struct Page {
        int first = 0;                          // its first row
        std::vector<QVariantList> rows;
    };
    const Page& pageOf(int row) const;

    QString table;
    QVector<Dao::Field> fields;
    std::vector<int> recNos;                    // in order
    mutable std::list<Page> pages;              // the most recently used first
    mutable long long read = 0;
};
