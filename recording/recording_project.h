// What a recording step reads: the open project (its site database, points
// and units recordsets, field model, prisms and options) and what the
// recording screen showed when the step began. Both are values handed to
// the step, so that it needs neither the screen nor the program's globals
// to decide a shot or an edit. Needs no window.
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <array>

namespace Dao {
class Database;
class Recordset;
}

namespace Ostrel {

// The fields of the open CFG as a step reads them.
struct StepFields {
    struct Field {
        QString name, type;
        bool carry = false;
    };
    QList<Field> fields;   // field i is fields[i - 1]
    int idLength = 0;
    QStringList unitFields;

    int count() const { return int(fields.size()); }
    const Field& field(int i) const { return fields[i - 1]; }
    // The index of the first field of that name (any case); 0 when none.
    int indexOf(const QString& name) const;
    // The ID right-justified with blanks to the ID field's length.
    QString padID(const QString& id) const;
    // The name is one of the unit fields (any case).
    bool isUnitField(const QString& name) const;
};

// A prism of the list the screen chooses from, in list order.
struct ListedPrism {
    QString name;
    int k = 0;   // its number in PoleHeights and PoleOffsets
    double height = 0, offset = 0;
};

// A shot button's preset: a field's index and the value it gets.
struct Preset {
    int field = 0;
    QString value;
};

// The open project, as the step reads it.
struct RecordingProject {
    Dao::Database* db = nullptr;
    // The points table (its name, and its recordset, whose current record is
    // the record the screen shows) and the units table.
    QString pointsTable;
    Dao::Recordset* points = nullptr;
    Dao::Recordset* units = nullptr;
    StepFields fields;
    QList<ListedPrism> prisms;
    // The presets of shot buttons 1 to 6 (index 0 unused).
    std::array<QList<Preset>, 7> buttons;
    bool autoFindUnit = false;   // Auto-Find Unit
    bool prismReminder = false;  // Prompt for Prism
    bool noUpdateAlert = false;
    // The unit that points outside every unit with limits take; "" none.
    QString defaultUnit;

    // The project open now, with the screen's default unit.
    static RecordingProject Open(const QString& defaultUnit);
    // A project opened so takes the database and the recordsets open now: a
    // window opened for a question (the units editor) may have opened them
    // again, and those it had are gone.
    void takeOpenTables();
    bool openedFromTheProgram = false;
    // The prism of that number; null when there is none.
    const ListedPrism* prism(int k) const;
};

// What the recording screen shows, taken once when a shot or an edit of
// the shown record begins; nothing typed or clicked after that reaches it.
struct ScreenValue {
    // The object boxes.
    QString unit, id, suffix;
    // The prism chosen for the next shot (its number k; 0 none) and the
    // height the height box shows.
    int prism = 0;
    double poleHeight = 0;
    // The X, Y and Z boxes, and the vertical angle, horizontal angle and
    // slope distance boxes.
    std::array<QString, 3> xyz;
    std::array<QString, 3> angles;
    // The text of each optional field's box, by field index; a field
    // without a box has none.
    QMap<int, QString> fields;
    // The record shown, as shown or last committed: the edits find its
    // object under these.
    QString shownUnit, shownID;
    int shownSuffix = 0;
};

} // namespace Ostrel
