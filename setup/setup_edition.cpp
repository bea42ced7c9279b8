/*
 * Holds the two fixed sets of SetupRules, one per edition. SetupEdition picks between them by
 * Edition10() on each call and returns a reference to a file-scope constant that lives for the
 * whole program.
 */
#include "setup_edition.h"

#include "edition.h"

namespace Ostrel {

namespace {

// The fields are named in declaration order, as designated initializers require. A field added to
// SetupRules but not given here is value-initialized, to false or an empty QString, so both sets
// must be kept in step.
const SetupRules current{
    .setupRemembered = true,
    .flipCaption = QStringLiteral("Flip 180 Degrees"),
    .flipForEveryType = false,
    .onePointAngle = true,
    .angleOnTypeChoice = true,
    .askBeforeSettingAngle = true,
    .prismWindow = true,
    .twoPointRecordQuestion = QString(),
    .setupMemoryKeys = true,
    .stationNameKey = QStringLiteral("CurrentStation"),
    .verifyNeedsTwoDatums = true,
    .verifyCancelButton = true,
    .unitValueRows = true,
    .lookupSelectsRectangle = true,
    .secondCornerFollowsAlways = false,
    .keysSetEditing = true,
    .nameKeyClearsShape = false,
    .prismWindowForCorner = true,
    .storeWritesUnitValues = true,
    .deleteResetsShape = true,
    .lastIDStored = true,
    .closeAsksToSave = true,
    .unitFieldsAtOnce = true,
    .datumGridEditable = false,
    .datumReplaceAskedAtSave = true,
    .datumNameMissing = QStringLiteral("Enter name for the datum"),
    .datumDeleteNamesDatum = true,
    .recordMakesSaveDefault = true,
    .prismAddBox = true,
    .prismGridRanges = true,
};

const SetupRules earlier{
    .setupRemembered = false,
    .flipCaption = QStringLiteral("Compute Complement"),
    .flipForEveryType = true,
    .onePointAngle = false,
    .angleOnTypeChoice = false,
    .askBeforeSettingAngle = false,
    .prismWindow = false,
    .twoPointRecordQuestion = QStringLiteral("Now press OK to record this point."),
    .setupMemoryKeys = false,
    .stationNameKey = QStringLiteral("StationName"),
    .verifyNeedsTwoDatums = false,
    .verifyCancelButton = false,
    .unitValueRows = false,
    .lookupSelectsRectangle = false,
    .secondCornerFollowsAlways = true,
    .keysSetEditing = false,
    .nameKeyClearsShape = true,
    .prismWindowForCorner = false,
    .storeWritesUnitValues = false,
    .deleteResetsShape = false,
    .lastIDStored = false,
    .closeAsksToSave = false,
    .unitFieldsAtOnce = false,
    .datumGridEditable = true,
    .datumReplaceAskedAtSave = false,
    .datumNameMissing = QStringLiteral("Enter name for the prism/pole"),
    .datumDeleteNamesDatum = false,
    .recordMakesSaveDefault = false,
    .prismAddBox = false,
    .prismGridRanges = false,
};

} // namespace

const SetupRules& SetupEdition()
{
    // Tested on every call rather than cached.
    return Edition10() ? earlier : current;
}

} // namespace Ostrel
