// One recording step without the screen: a shot, or an edit of the record
// the screen shows, decided whole from what the screen showed when it began
// (ScreenValue) and the open project (RecordingProject). Each decision gives
// the next question still to be asked, as data, or the plan once none is
// left: the screen asks the question and decides again with the reply
// added. Nothing is written here; the screen stores the plan in one
// transaction (StoreShot, StoreEdit), so no question is ever open while a
// transaction is. The rules of units (the unit found for a point, its
// defaults, its last ID) live here once, for the shots and the edits alike.
#pragma once

#include "db/database.h"
#include "recording_project.h"
#include "shot_plan.h"
#include "state.h"
#include "step_questions.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace Ostrel {

// What a unit's row takes of a record: its last ID and suffix (an ID was
// changed), its unit fields (one was edited), or both (a shot was stored).
// A continuation (a further shot of a stored object) may raise the last ID
// but never moves it back: the unit's later IDs are taken.
enum class UnitRowUpdate { LastID, UnitFields, NewObject, Continuation };

// The object a shot belongs to, settled before it is measured.
struct ShotObject {
    QString unit, id, suffix;
    // A continuation of the table's last record instead of the one shown:
    // the screen shows it first, and the shot takes its fields from there.
    bool lastRecord = false;
};

// How the unit box marks the unit found for a new object: red when it is
// not the unit shown before the shot, for a circle unit bold as well.
struct UnitMark {
    bool differs = false;
    std::optional<bool> bold;
};

// An edit of stored records, decided: what is stored, how many shots the
// change message counts, and what is told once it is stored.
struct RecordEdit {
    EditToStore store;
    int changed = 0;
    QStringList toldAfter;
    bool addsUnitRow = false;
};

class RecordingStep {
public:
    RecordingStep(RecordingProject project, ScreenValue screen);

    const RecordingProject& project() const { return proj; }
    const ScreenValue& screen() const { return shown; }

    // --- Shots
    // New Object and the shot buttons: the unit's next ID with suffix 0. An
    // ID that has records in the unit already is not given again without
    // asking: the user continues that object, takes the next number after
    // the unit's highest, or an ID of letters. No plan: cancelled, or the
    // next ID does not fit the ID field (told).
    Decided<ShotObject> newObject(const Replies& replies);
    // +-Shot: the object on the screen, or the one of the table's last
    // record when the user says so, with its next suffix. No plan: there is
    // nothing to continue (told), or the user cancelled.
    Decided<ShotObject> continuation(const Replies& replies);
    // The measured shot of the object, whole: its record from the
    // measurement and the screen, for a new object its unit found by
    // Auto-Find Unit with the unit's defaults and the presets of shot button
    // `button` (0: none), and the unit's last ID. No plan: the unit lookup
    // was cancelled.
    Decided<ShotPlan> shot(const ShotObject& object, bool newObject, const ShotData& measured, int button,
                           const Replies& replies);
    // After the unit lookup of a shot: the default unit as the unit pick
    // left it, and how the unit box marks the unit found.
    const std::optional<QString>& defaultUnitChosen() const { return defaultUnitAfter; }
    const std::optional<UnitMark>& unitMark() const { return mark; }

    // --- Edits of the shown record
    // The shown first shot moves to the unit, with the unit's next ID and
    // defaults, and both units' last IDs. No plan: it stays (told why).
    Decided<ShotPlan> moveToUnit(const QString& unit, const Replies& replies);
    // Values written into the shown record (scope 0) or into every shot of
    // the shown object (any other scope), found under its unit and its ID as
    // last shown; an ID keeps its unit's last ID in step, and a unit field
    // edited on the unit's newest object becomes the unit's default. With
    // unitFields, the unit's row takes the record's unit fields whatever
    // its ID. No plan: there is no record to write.
    Decided<RecordEdit> write(const ColumnValues& values, int scope, bool unitFields, const Replies& replies);
    // The shown object renamed to the ID (right-justified): a first shot
    // takes its continuation shots along, a continuation shot the series or
    // the shots from it on. No plan: refused (told) or cancelled.
    Decided<RecordEdit> renameID(const QString& newID, const Replies& replies);
    // The unit's last ID steps back by one when id is that last ID.
    QList<UnitRowChange> idGivenBack(const QString& unit, const QString& id) const;

    // Why a record cannot go to the unit, before the cause.
    static QString unitRefusal(const QString& unit);

private:
    Reply ask(const Question& q);
    void tell(const QString& text);
    // Each run starts from the project and the screen as they were taken,
    // and reads the site database as it stands at one moment: its reads are
    // one Reading, over before the question that may end the run is asked.
    template <typename Plan, typename F>
    Decided<Plan> decide(const Replies& replies, F f)
    {
        cancelled = false;
        defaultUnit = proj.defaultUnit;
        defaultUnitAfter.reset();
        mark.reset();
        std::optional<Dao::Reading> reading;
        if (proj.db)
            reading.emplace(*proj.db);
        return Decide<Plan>(replies, questions, f);
    }

    // Shots (recording_step.cpp)
    ShotPlan gather(const ShotObject& object, bool newObject, const ShotData& measured);
    void planPreset(ShotPlan& plan, int field, const QString& value);
    void planAlphaID(ShotPlan& plan);
    void planPresetPrism(ShotPlan& plan, const QString& name);
    bool offer(ShotPlan& plan, const ColumnValues& values);
    bool put(ShotPlan& plan, const ColumnValues& values);
    QString prismName(int k) const;
    QString prismOfHeight(const QVariant& height) const;
    QString proposedID(const ShotPlan& plan, const QString& unit);

    // Units (recording_step_units.cpp)
    bool planUnitStep(ShotPlan& plan);
    std::optional<QString> lookUpUnit(const QVariant& x, const QVariant& y);
    enum class Move { Moved, Stays, Cancelled };
    Move planMove(ShotPlan& plan, const QString& unit);
    bool continuesSeries(const QString& suffix);
    std::optional<ShotObject> freeID(const ShotObject& object);
    void planUnitDefaults(ShotPlan& plan);
    void planDefaultPrism(ShotPlan& plan);
    void planUsePrism(ShotPlan& plan, int pos, double height);
    double plannedPoleHeight(const ShotPlan& plan) const;
    void planLastID(ShotPlan& plan, const QString& unitName, const QString& id, UnitRowUpdate scope);
    bool lastIDMoves(const QString& unitName, double v, double last, bool continuation);
    ColumnValues unitFieldCopies(const ShotPlan& plan) const;
    QList<std::pair<int, QString>> unitDefaultFields() const;
    std::optional<int> defaultPrismPosition(const QVariant& prism, double current) const;

    // Edits (recording_step_edits.cpp)
    ShotPlan planOfShown() const;
    std::optional<RecordEdit> planWrite(const ColumnValues& values, int scope, bool unitFields);
    std::optional<RecordEdit> renameFirstShot(const QString& newID);
    std::optional<RecordEdit> renameSeries(const QString& newID);
    std::optional<RecordEdit> splitSeries(const QString& newID);
    QString resequencing(const QString& newID) const;

    RecordingProject proj;
    ScreenValue shown;
    Questions* questions = nullptr;
    // Set by a run of a decision.
    bool cancelled = false;
    QString defaultUnit;
    std::optional<QString> defaultUnitAfter;
    std::optional<UnitMark> mark;
    // What a decision found once, kept for its runs with more replies: the
    // letters drawn, the next ID proposed for each unit (by upper-case
    // name), and each round of the unit lookup (the units editor between two
    // rounds changes what the next one finds).
    QString letters, idLetters;
    QHash<QString, QString> proposedIDs;
    struct LookupRound {
        std::optional<QVariant> rectangle;
        std::optional<QString> circle;
        QStringList withoutLimits;
    };
    std::vector<LookupRound> rounds;
};

} // namespace Ostrel
