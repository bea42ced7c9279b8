// The exchanges with the instrument: one measurement, and setting the
// instrument's horizontal angle.
#pragma once

#include <QByteArray>
#include <QString>

namespace OstrelWindows {

// Asks the instrument for one measurement and returns its reply. Shows status
// panels 6 and 7 while it waits and sets ShotInProgress. CancelFlag set
// afterwards: cancelled or failed (the reply is then not to be used;
// LastFailure says why). The reply is a line the instrument sent for this
// request: lines on their way before it (a late reply of a measurement given
// up, a repeat, a line sent from the instrument's keyboard) are set aside,
// each make by what its exchange can tell (see the exchanges), and so are
// measurements that come with the reply (the request is then made again);
// a line that comes with it and cannot be read may be the reply itself, and
// the shot is refused. A line is judged when it is whole, however its
// characters fall into reads, or once it has stalled (StallSeconds): bytes
// that can be no measurement are noise, set aside, and part of a line is the
// reply cut off, never a repeat of another. A measurement given up before its
// reply came is stopped where the instrument has a command for it, and the
// next request awaits its reply (AwaitOwedReply). Types other than Topcon,
// Wild and Sokkia send nothing and return "". The caller holds the
// exchange lock.
QByteArray RequestMeasurement();

// Sends the command that sets the instrument's horizontal angle (Topcon and
// Wild) and reads its answer. The angle is a ddd.mmss text, or, when the text
// is empty, the three numbers. An exchange of its own: refused (CancelFlag
// set) while another runs; CancelFlag is cleared first and is set afterwards
// when the instrument did not answer or the user cancelled the wait.
void SetHorizontalAngle(const QString& angle, int degrees = 0, int minutes = 0, int seconds = 0);

inline const QString AngleOnlyOnTopconOrWild =
    QStringLiteral("The horizontal angle can only be set on a Topcon or Wild total station.");

// SetHorizontalAngle for a window: true when the instrument took the angle,
// and in Simulate, where there is nothing to send. Otherwise the user is told
// why (the make takes no angle from the program, the instrument did not
// answer, the port failed; the user's own cancel is not told) and CancelFlag
// is set.
bool SendHorizontalAngle(const QString& angle, int degrees = 0, int minutes = 0, int seconds = 0);

QString NotAMeasurementMessage(const QString& device);
QString TwoMeasurementsMessage(const QString& device);
QString PartialMeasurementMessage(const QString& device);

} // namespace OstrelWindows
