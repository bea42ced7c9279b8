// Angles: the ddd.mmss notation of the instruments and azimuths.
#pragma once

namespace OstrelWindows {

// Degrees, minutes and seconds of an angle in ddd.mmss notation, read from its
// shortest decimal text of at most seven significant digits (missing digits
// count as 0: 89.31 gives 89, 31, 0). A part of 32000 or more leaves that
// output as it was.
void SplitDMS(double angle, int& degrees, int& minutes, int& seconds);

// Decimal degrees to whole degrees, minutes and seconds (truncated).
void DegToDMS(double x, int& degrees, int& minutes, int& seconds);

} // namespace OstrelWindows

namespace Ostrel {

double DegToRad(double degrees);

// The azimuth from (fromX, fromY) to (toX, toY), clockwise from north, from 0
// up to 360 (excluded), in whole seconds. Coincident points give 180.
void BearingDMS(double toX, double toY, double fromX, double fromY, int& degrees, int& minutes,
                int& seconds);

} // namespace Ostrel
