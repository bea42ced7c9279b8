// The exchanges with the instrument: one measurement, and setting the
// instrument's horizontal angle.
#pragma once

#include <QByteArray>
#include <QString>

namespace OstrelWindows {

// Status panel 6 (the progress picture) and 7 ("Esc to cancel shot") of the
// main window; while 7 shows, Esc and the set-up windows' Cancel buttons
// cancel the measurement.
void ShowPanels(bool progress, bool escToCancel);

// Asks the instrument for one measurement and returns its reply. Shows status
// panels 6 and 7 while it waits and sets ShotInProgress. CancelFlag set
// afterwards: cancelled or failed (the reply is then not to be used). Types
// other than Topcon, Wild and Sokkia send nothing and return "".
QByteArray RequestMeasurement();

// Sends the command that sets the instrument's horizontal angle (Topcon and
// Wild) and reads its answer. The angle is a ddd.mmss text, or, when the text
// is empty, the three numbers. A new exchange: CancelFlag is cleared first and
// is set afterwards when the instrument did not answer.
void SetHorizontalAngle(const QString& angle, int degrees = 0, int minutes = 0, int seconds = 0);

} // namespace OstrelWindows
