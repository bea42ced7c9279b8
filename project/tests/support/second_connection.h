// Reads a database file through a connection of its own, as another program
// would: what it sees is what the program has committed to the file.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

class SecondConnection {
public:
    explicit SecondConnection(QString path) : path(std::move(path)) {}

    // First column of the first row; an invalid QVariant for none or Null.
    QVariant scalar(const QString& sql, const QVariantList& params = {}) const;
    // A column of the points record with that RecNo.
    QVariant value(const QString& table, int recNo, const QString& column) const;
    int count(const QString& table) const;

private:
    QString path;
};
