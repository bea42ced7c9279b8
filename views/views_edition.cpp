/*
 * Holds the two fixed sets of view rules and hands out the one for the running edition. Every
 * boolean in earlier is the opposite of its counterpart in current, and earlier's All caption has
 * no ampersand.
 */
#include "views_edition.h"

#include "edition.h"

namespace Ostrel {

namespace {

const ViewRules current{
    .xShotMarker = true,
    .legend = true,
    .gridSizeList = true,
    .gridLinesAligned = true,
    .unitExtentsNeedRectangle = false,
    .overlayNoneEntry = true,
    .pointMarkerKeptWithoutPoints = false,
    .allCaptionAfterClose = QStringLiteral("&All"),
    .keysToRecordingScreen = true,
    .gridChoiceKept = true,
    .gridCounter = true,
    .gridRowChangeGuarded = true,
    .escToFieldBox = false,
};

const ViewRules earlier{
    .xShotMarker = false,
    .legend = false,
    .gridSizeList = false,
    .gridLinesAligned = false,
    .unitExtentsNeedRectangle = true,
    .overlayNoneEntry = false,
    .pointMarkerKeptWithoutPoints = true,
    .allCaptionAfterClose = QStringLiteral("All"),
    .keysToRecordingScreen = false,
    .gridChoiceKept = false,
    .gridCounter = false,
    .gridRowChangeGuarded = false,
    .escToFieldBox = true,
};

} // namespace

// The reference points at a namespace-scope object that lives for the whole program, so callers
// may keep it.
const ViewRules& ViewsEdition()
{
    // When Edition10() is true this returns earlier, else current.
    return Edition10() ? earlier : current;
}

} // namespace Ostrel
