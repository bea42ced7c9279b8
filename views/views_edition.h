// The plot and the data grid in the two editions: what the earlier edition
// (ostrelwin10) shows and does otherwise is kept here, so that the shared
// code asks for a rule by its meaning instead of testing the edition.
#pragma once

#include <QString>

namespace Ostrel {

struct ViewRules {
    // Plot
    bool xShotMarker;           // the marker of the last measure-only shot
    bool legend;                // the legend of the markers
    bool gridSizeList;          // the grid size is chosen from a list (else typed into a box)
    // Grid lines start at a multiple of the step (else at the whole metre
    // at or below the view's edge, whatever the step).
    bool gridLinesAligned;
    // A unit widens the extents only when it holds a rectangle (MinX and
    // MaxX); circles then count by their centre and radius.
    bool unitExtentsNeedRectangle;
    bool overlayNoneEntry;      // the overlay list starts with "None" and takes no typing
    // With the points layer off a redraw leaves the current-point marker as it was.
    bool pointMarkerKeptWithoutPoints;
    QString allCaptionAfterClose;   // the Plot menu's All item once the plot has closed

    // Plot and data grid: page keys and Ctrl or Alt keys go to the recording screen.
    bool keysToRecordingScreen;

    // Data grid
    // The columns shown are kept in the CFG file (GridFields), the window's
    // size and place in the settings file; the window keeps a minimum size.
    bool gridChoiceKept;
    bool gridCounter;           // the record counter under the grid (else the caption "Data1")
    // A row chosen is shown on the recording screen only when it is another
    // row, and the focus stays where that leaves it (else every row change
    // is passed on and the grid takes the focus back).
    bool gridRowChangeGuarded;
    // Esc in the grid puts the focus into the recording screen's box of the
    // current column's field (else onto the record bar).
    bool escToFieldBox;
};

const ViewRules& ViewsEdition();

} // namespace Ostrel
