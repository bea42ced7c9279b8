// A points recordset held in memory, for tests of what the screen shows.
#pragma once

#include "db/database.h"

#include <QVariantMap>

class FakePoints : public Dao::Recordset {
public:
    // Field names and hasField look only at the first row, so every row should carry the same
    // upper-case keys; fieldNames comes back in QMap's sorted key order.
    QList<QVariantMap> rows;   // in record-number order; keys upper-case
    // Index into rows: bof() is true when it is below 0 or rows is empty, eof() when it reaches
    // rows.size(), and the bookmark is this index.
    int current = 0;
    QStringList unreadable;    // columns whose reading fails; upper-case

    QString tableName() const override { return QStringLiteral("points"); }
    QStringList fieldNames() const override { return rows.isEmpty() ? QStringList() : rows[0].keys(); }
    QVector<Dao::Field> fieldDefs() const override { return {}; }
    void setIndex(const QString&) override {}
    QString index() const override { return QStringLiteral("RECORDCOUNTER"); }
    // A seek never moves current and always reports no match, so a screen that seeks by RecNo
    // keeps showing the same row.
    void seek(const QVariantList&) override {}
    bool noMatch() const override { return true; }
    bool bof() const override { return current < 0 || rows.isEmpty(); }
    bool eof() const override { return current >= rows.size(); }
    int recordCount() const override { return static_cast<int>(rows.size()); }
    void moveFirst() override { current = 0; }
    void moveLast() override { current = static_cast<int>(rows.size()) - 1; }
    void moveNext() override { ++current; }
    void movePrevious() override { --current; }
    // Throws Dao::Error when no row is current or the field is missing from the first row. The
    // upper-cased name makes the lookup case-insensitive: value("recno") reads key "RECNO".
    QVariant value(const QString& field) const override
    {
        if (bof() || eof() || !hasField(field))
            throw Dao::Error(QStringLiteral("No current record."));
        if (unreadable.contains(field.toUpper()))
            throw Dao::Error(QStringLiteral("The column cannot be read."));
        return rows[current].value(field.toUpper());
    }
    bool hasField(const QString& field) const override
    {
        return !rows.isEmpty() && rows[0].contains(field.toUpper());
    }
    // Writes, deletes and requery do nothing, so rows only changes when a test sets it directly.
    void addNew() override {}
    void edit() override {}
    void setValue(const QString&, const QVariant&) override {}
    QVariant valueAsStored(const QString&, const QVariant& v) const override { return v; }
    void update() override {}
    void cancelUpdate() override {}
    bool editing() const override { return false; }
    void deleteCurrent() override {}
    bool currentDeleted() const override { return false; }
    Dao::Bookmark lastModified() const override { return 0; }
    Dao::Bookmark bookmark() const override { return current; }
    void setBookmark(Dao::Bookmark b) override { current = static_cast<int>(b); }
    void requery() override {}
    quint64 recordsFollowed() const override { return 0; }
};
