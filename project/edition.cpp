/*
 * Holds the two fixed rule sets in which the program's editions differ, and picks one for an
 * edition. RulesOf gives the earlier set for V10 and the current set for any other edition. Rules
 * applies this to CurrentEdition, so whatever reads Rules() follows that global. OtherEdition and
 * OtherEditionsWayOn name the edition that is not running and tell the user how to open a project
 * that edition made.
 */
#include "edition.h"

namespace Ostrel {

namespace {

// The rule set for any edition but V10. Designated initializers must follow the members' declared
// order, so a new member of EditionRules goes in the same position in both sets.
const EditionRules current{
    .prismNameColumn = QStringLiteral("Name"),
    .prismNameSize = 20,
    .datumNameColumn = QStringLiteral("Name"),
    .datumNameSize = 20,
    .datumDayColumn = QStringLiteral("day"),
    .datumTimeColumn = QStringLiteral("time"),
    .unitNameZeroLength = true,
    .counterColumn = QStringLiteral("RecNo"),
    .engineNumbersRecords = false,
    .offerMissingPointsTable = false,
    .siteNameAndFullDatabasePath = false,
    .databaseKeysAtOpening = true,
    .setupAndHandheldKeys = true,
    .alertAndPrismOptionLines = true,
    .stationNameWidth = 0,
    .earlierStationQuestion = false,
    .stationPanel = 5,
    .earlierSettingsFile = false,
    .replyTimeoutSeconds = 30,
    .earlierSimulation = false,
    .speech = true,
    .setAngleWindow = true,
    .handheldTransfer = true,
    .progressPicture = true,
    .initialiseOnce = false,
    .earlierStartUp = false,
    .emptyTableClearsScreen = false,
    .earlierDeletion = false,
    .placeCursorAfterShot = true,
    .recordBarKeys = false,
    .buttonShortcuts = true,
    .continuationTakesEveryField = true,
    .earlierContinuationQuestion = false,
    .suffixEditable = true,
    .noUpdateAlertSilencesQuestions = true,
    .unitChangeOnLastRecordOnly = false,
    .askOnLeavingCoordinate = false,
    .askBeforePrismChange = false,
    .earlierUnitLookup = false,
    .earlierStatusWindow = false,
    .xShotDatabaseAndUnit = true,
};

// The rule set for V10. An empty datumTimeColumn is one of the values that sets this edition
// apart.
const EditionRules earlier{
    .prismNameColumn = QStringLiteral("Pole"),
    .prismNameSize = 40,
    .datumNameColumn = QStringLiteral("Datum"),
    .datumNameSize = 40,
    .datumDayColumn = QStringLiteral("Creation Date"),
    .datumTimeColumn = QString(),
    .unitNameZeroLength = false,
    .counterColumn = QStringLiteral("Ostrel_RecCounter"),
    .engineNumbersRecords = true,
    .offerMissingPointsTable = true,
    .siteNameAndFullDatabasePath = true,
    .databaseKeysAtOpening = false,
    .setupAndHandheldKeys = false,
    .alertAndPrismOptionLines = false,
    .stationNameWidth = 50,
    .earlierStationQuestion = true,
    .stationPanel = 6,
    .earlierSettingsFile = true,
    .replyTimeoutSeconds = 15,
    .earlierSimulation = true,
    .speech = false,
    .setAngleWindow = false,
    .handheldTransfer = false,
    .progressPicture = false,
    .initialiseOnce = true,
    .earlierStartUp = true,
    .emptyTableClearsScreen = true,
    .earlierDeletion = true,
    .placeCursorAfterShot = false,
    .recordBarKeys = true,
    .buttonShortcuts = false,
    .continuationTakesEveryField = false,
    .earlierContinuationQuestion = true,
    .suffixEditable = false,
    .noUpdateAlertSilencesQuestions = false,
    .unitChangeOnLastRecordOnly = true,
    .askOnLeavingCoordinate = true,
    .askBeforePrismChange = true,
    .earlierUnitLookup = true,
    .earlierStatusWindow = true,
    .xShotDatabaseAndUnit = false,
};

} // namespace

const EditionRules& RulesOf(Edition edition)
{
    // Any edition other than V10 gets the current rules.
    return edition == Edition::V10 ? earlier : current;
}

const EditionRules& Rules()
{
    return RulesOf(CurrentEdition);
}

Edition OtherEdition()
{
    // With two editions, the other one is simply the one CurrentEdition is not.
    return CurrentEdition == Edition::V10 ? Edition::V11 : Edition::V10;
}

QString OtherEditionsWayOn()
{
    // The text to show describes how to reach the edition that is not running.
    return OtherEdition() == Edition::V10
        ? QStringLiteral("It was made by the earlier edition of the program: open its project with ostrelwin10 "
                         "(./ostrelwin10.sh), or open a project of this edition with File > Open CFG or the "
                         "recent files in the File menu.")
        : QStringLiteral("It was made by the current edition of the program: open its project with ostrelwin "
                         "(./ostrel.sh start), or open a project of this edition with File > Open CFG or the "
                         "recent files in the File menu.");
}

QString StationNameField(const QString& name)
{
    // leftJustified pads with blanks but does not cut: at width 50, "ST1" gets 47 blanks after it,
    // and a longer name stays whole. The current width of 0 returns the name unchanged.
    return name.leftJustified(Rules().stationNameWidth, u' ');
}

} // namespace Ostrel
