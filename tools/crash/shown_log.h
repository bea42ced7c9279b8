// The driver's record of what the screen showed as stored: one line per
// shot and per edit, each appended in one write, so that a kill leaves every
// line before it whole. Values are percent-encoded between tabs.
#pragma once

#include <QHash>
#include <QString>
#include <QVector>
#include <array>

struct ShownShot {
    int recNo = 0;
    QString unit, id, suffix;
    std::array<QString, 3> xyz;   // as the X, Y and Z boxes show them
};

struct ShownRecords {
    QVector<ShownShot> shots;
    QHash<int, QString> notes;    // RecNo -> the last note shown as stored
};

class ShownLog {
public:
    explicit ShownLog(const QString& path);   // throws FileError
    ~ShownLog();
    int shots() const { return shotCount; }
    void shot(const ShownShot& s);
    void edit(int recNo, const QString& notes);

private:
    void append(const QStringList& values);
    int fd = -1;
    int shotCount = 0;
};

// The lines of the log; a last line cut off by a kill is left out.
ShownRecords ReadShownLog(const QString& path);
