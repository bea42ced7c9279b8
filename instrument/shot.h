// The shot: one measurement of the prism turned into coordinates, first
// relative to the instrument, then in the site grid.
#pragma once

#include "state.h"

namespace OstrelWindows {

// The prism correction and X, Y, Z relative to the instrument's axis from
// SlopeD, Hangle (azimuth, clockwise from north) and Vangle (from the zenith).
void ComputeShotXYZ(Ostrel::ShotData& shot);

// One raw measurement into Shot; showPrism = 1 lets the user pick the prism
// once the instrument has answered. CancelFlag set afterwards: no valid shot
// (the user has been told why, unless it was the user's own cancel). One
// exchange: refused while another runs.
void MeasureShot(int showPrism);

// Clears CancelFlag, measures, and on success makes Shot's X, Y, Z site
// coordinates: the station added and the pole height taken off Z.
void MeasureSiteShot(int showPrism);

} // namespace OstrelWindows
