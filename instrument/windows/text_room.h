// How much room the text of a control needs, measured in the control's own
// font and style: a label, the caption of a button, option or check box, the
// lines of a combo box's list (and the text of one that cannot be typed
// into), the text of a read-only box and the tabs of a tab control. What a
// user types into a box is not measured: it stays in the box as designed.
#pragma once

#include "fit_spans.h"

#include <QString>
#include <QWidget>

namespace OstrelWindows {

// The room a control's text needs along one axis (across or down).
struct TextRoom {
    int size = 0;     // the size the control needs; 0: it shows no text to fit
    int extent = 0;   // how much of its place the text takes
    Ostrel::Anchor anchor = Ostrel::Anchor::Fill;   // where the text stands in its place
    int want = 0;     // a wrapped text cut below: the room for it on one line
};

TextRoom TextRoomOf(const QWidget* w, bool across);

// True when the control's text needs more room across than it has.
bool NeedsRoom(const QWidget* w);

// The texts of the control that TextRoomOf measures, to notice a change.
QString MeasuredTexts(const QWidget* w);

} // namespace OstrelWindows
