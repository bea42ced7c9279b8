// Files that cannot be opened as a CFG file, each with the message that
// refuses it: Open CFG and the import of fields refuse the same files in the
// same words.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

struct RefusedCfg {
    QString name;        // the file's name
    QByteArray bytes;
    QString afterPath;   // the message, after the file's path
};

// For the edition running: the other edition's CFG file is among them. The
// site database among them is made in folder.
QVector<RefusedCfg> RefusedCfgFiles(const QString& folder);
// The other edition's CFG file, with a stored station; its database would
// lie in folder.
RefusedCfg OtherEditionsRefusedCfg(const QString& folder);
