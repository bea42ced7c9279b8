// The program comes in two editions built from the same code: ostrelwin, the
// current edition (1.1), and ostrelwin10, the earlier edition (1.0). The
// values and rules in which the earlier edition differs are kept here, so
// that the shared code asks for a value or a rule by its meaning instead of
// testing the edition wherever it differs.
#pragma once

#include "state.h"

namespace Ostrel {

inline bool Edition10() { return CurrentEdition == Edition::V10; }

struct EditionRules {
    // Site database: the name columns of the prisms and datums tables, when
    // a datum was made, and the record counter of a points table.
    QString prismNameColumn;     // "Name"; "Pole"
    int prismNameSize;           // 20; 40
    QString datumNameColumn;     // "Name"; "Datum"
    int datumNameSize;           // 20; 40
    QString datumDayColumn;      // "day"; "Creation Date"
    QString datumTimeColumn;     // "time"; none ("")
    bool unitNameZeroLength;     // the units table's Unit column takes an empty text
    QString counterColumn;       // "RecNo"; "Ostrel_RecCounter"
    bool engineNumbersRecords;   // the counter is numbered by the database itself
    // A points table that the CFG names and the database lacks is offered to
    // be chosen or made at once.
    bool offerMissingPointsTable;

    // CFG file: the site's name in the settings section, and the site
    // database named by its full path in "Database" instead of a file name
    // in "Database" and a folder in "DBPath".
    bool siteNameAndFullDatabasePath;
    // Opening a site database writes its name and folder into the CFG file.
    bool databaseKeysAtOpening;
    // The keys of the settings section that only the current edition has
    // (the set-up's reference datums and type, the handheld's folder, the
    // shot buttons' shortcuts, the station's name under CurrentStation).
    bool setupAndHandheldKeys;
    // The whole-file layout writes the options UpdateAlerts and PrismPrompt.
    bool alertAndPrismOptionLines;
    // The station's name is a field of this many characters, padded with
    // blanks (0: as it is).
    int stationNameWidth;
    // The stored station is offered in the earlier edition's words as soon as
    // the settings are read, before the fields and the database, also when
    // it has no name.
    bool earlierStationQuestion;
    // Status panel that shows the current station.
    int stationPanel;

    // The settings file holds only the recent files, the main window's size
    // and place, the last database and the CFG file; the lines of other
    // keys are kept as they are.
    bool earlierSettingsFile;

    // Instrument link
    double replyTimeoutSeconds;  // 30; 15
    // A simulated measurement lies at X 999 to 1002, Y 1013 to 1014 (the
    // current edition: X 1000 to 1002, Y 1000 to 1001), Z 0 to 1.
    bool earlierSimulation;
    bool speech;                 // a voice, cues and announcements
    bool setAngleWindow;         // the window that sets the instrument's horizontal angle
    bool handheldTransfer;       // copies to and from the handheld
    // Status panel 6 shows the picture of a running measurement; in the
    // earlier edition it shows the current station instead.
    bool progressPicture;
    // The instrument is initialised once at start-up and by the instrument
    // window's Accept; the current edition offers to try again.
    bool initialiseOnce;

    // Recording screen
    // Start-up: the recording screen is the start-up window, keeps its
    // design size and is only moved to the left edge (on a first run it takes
    // three quarters of the screen, in its middle); a points table is
    // missing only when it has no name; a start that misses something keeps
    // the X, Y and Z boxes enabled.
    bool earlierStartUp;
    // An empty points table empties and disables the record's boxes, and
    // the date, time and site name wait in their boxes for the first shot.
    bool emptyTableClearsScreen;
    // Deleting asks in the earlier words, tells how many records went and
    // shows the table's last record.
    bool earlierDeletion;
    bool placeCursorAfterShot;   // the cursor goes to the first empty field
    bool recordBarKeys;          // the record moves are keys of the record bar
    bool buttonShortcuts;        // Ctrl and a letter press a shot button
    // A continuation shot takes every field from its box; the earlier
    // edition, like a new object, only the fields that carry.
    bool continuationTakesEveryField;
    // +-Shot asks which object to continue only while an earlier record is
    // shown, in the earlier edition's words.
    bool earlierContinuationQuestion;
    bool suffixEditable;         // the suffix box can be typed into
    // No Update Alert also stores a changed field box and adds a new menu
    // term without asking (in the earlier edition it silences only the
    // messages that tell of a change).
    bool noUpdateAlertSilencesQuestions;
    // The unit box moves only the table's last record, a first shot, to
    // another unit; otherwise Enter just leaves the box.
    bool unitChangeOnLastRecordOnly;
    // Leaving an X, Y or Z box with a changed value asks whether to store it
    // (the current edition drops an uncommitted value).
    bool askOnLeavingCoordinate;
    // A prism chosen for the shown record asks before Z is changed.
    bool askBeforePrismChange;
    // The unit lookup: a point on any edge of a rectangle lies outside it,
    // the unit found is not coloured, and the record is shown again after
    // each commit of a unit.
    bool earlierUnitLookup;
    // The status window: no points-table line, only the instrument's
    // settings filled in, boxes that take typing, not centred.
    bool earlierStatusWindow;
    // The X-Shot asks for a site database first, and its window names the
    // point's unit.
    bool xShotDatabaseAndUnit;
};

const EditionRules& Rules();
// The edition that is not running.
Edition OtherEdition();
// Said of a file that the other edition made: whose it is and the way on,
// that edition's program or a project of this one.
QString OtherEditionsWayOn();
// The rules of either edition, whichever is running (a site database is
// told apart by the other edition's layout).
const EditionRules& RulesOf(Edition edition);

// The station's name as the edition keeps it: in the earlier edition a field
// of fixed width, padded with blanks.
QString StationNameField(const QString& name);

} // namespace Ostrel
