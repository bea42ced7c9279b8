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

enum class ShotKind { NewObject, Continuation, Button };

// A shot about to be taken: the record number it is to get, and how it is taken.
struct Shooting {
    ShotKind kind = ShotKind::NewObject;
    int button = 0;   // 1 or 2 for a shot button
};

struct ShownRecords {
    QVector<ShownShot> shots;
    QHash<int, QString> notes;    // RecNo -> the last note shown as stored
    // RecNo -> the last shot that was to make it (an earlier one was killed
    // before its record was stored, or the number would have moved on).
    QHash<int, Shooting> shootings;
};

class ShownLog {
public:
    explicit ShownLog(const QString& path);   // throws FileError
    ~ShownLog();
    int shots() const { return shotCount; }
    void shot(const ShownShot& s);
    void edit(int recNo, const QString& notes);
    void shooting(int recNo, ShotKind kind, int button);

private:
    void append(const QStringList& values);
    int fd = -1;
    int shotCount = 0;
};

// The lines of the log; a last line cut off by a kill is left out.
ShownRecords ReadShownLog(const QString& path);
