#include "measurement.h"

#include "busy_pointer.h"
#include "exchange.h"
#include "protocol.h"
#include "restoring.h"
#include "screens.h"
#include "serial_link.h"
#include "serial_port.h"
#include "state.h"

#include <QCoreApplication>

using namespace Ostrel;

namespace OstrelWindows {
namespace {

// After a cancel, a time-out or an unusable answer: Z10 stops the
// instrument and asks whether it is ready again, and the line is cleared.
// With CancelFlag set (the user's cancel, a time-out) neither its answer nor
// the pause is waited for; the answer is then discarded before the next
// exchange.
QByteArray TopconFailed()
{
    ShowPanels(false, true);
    CheckTopconCancel();
    Pause(1);
    FlushInput();
    CancelFlag = true;
    return {};
}

// The reply that carries the measurement. A wait that ran out with part of
// a line in hand was answered: the rest was lost on the line, which is not
// the instrument's silence.
QByteArray ReadMeasurement()
{
    const QByteArray reply = ReadReply();
    if (LastFailure() == Failure::NoAnswer && !reply.trimmed().isEmpty() && !IsCancelReply(reply)) {
        ClearFailure();
        RecordFailure(Failure::Other, PartialMeasurementMessage(port().device()), Icon::Exclamation);
    }
    return reply;
}

QByteArray TopconMeasurement()
{
    QCoreApplication::processEvents();
    if (CancelFlag)
        return TopconFailed();
    SendCommand(TopconMeasureMode);
    QCoreApplication::processEvents();
    if (CancelFlag)
        return TopconFailed();
    screens().ShowProgressPicture(0);
    ReadReply();
    if (CancelFlag)
        return TopconFailed();
    screens().ShowProgressPicture(1);
    Pause(0.5);
    SendCommand(TopconMeasure);
    ReadReply();   // the acknowledgement
    Pause(0.5);
    screens().ShowProgressPicture(2);
    QByteArray reply = CancelFlag ? QByteArray() : ReadMeasurement();
    if (IsCancelReply(reply)) {
        // The instrument's own cancel, whole or cut off by the time-out.
        ClearFailure();
        return TopconFailed();
    }
    if (CancelFlag)
        return TopconFailed();
    if (!IsTopconMeasurementLine(reply)) {
        RecordFailure(Failure::Other, NotAMeasurementMessage(port().device()), Icon::Exclamation);
        return TopconFailed();
    }
    SendRaw(TopconAcknowledgement());
    reply = StripLeadingControl(reply);
    Pause(0.1);
    screens().ShowProgressPicture(3);
    CheckTopconCancel();
    FlushInput();
    return reply;
}

QByteArray WildMeasurement()
{
    SendCommand(WildMeasure);
    const QByteArray reply = ReadMeasurement();
    FlushInput();
    return reply;
}

// DC2 stops the instrument: after its own cancel answer, and after every
// measurement the program gives up.
QByteArray SokkiaMeasurement()
{
    SendCommand(SokkiaMeasure);
    const QByteArray reply = ReadMeasurement();
    const bool instrumentCancelled = IsCancelReply(reply);
    if (instrumentCancelled || CancelFlag) {
        if (instrumentCancelled)
            ClearFailure();
        SendCommand(SokkiaCancel);
        CancelFlag = true;
    }
    FlushInput();
    return reply;
}

// A measurement is under way from its request until its reply is read or
// given up, however the wait ends: ShotInProgress is set and status panels
// 6 and 7 show.
class MeasurementUnderway {
public:
    MeasurementUnderway() : inProgress(ShotInProgress)
    {
        ShotInProgress = true;
        ShowPanels(true, true);
    }
    ~MeasurementUnderway() { ShowPanels(false, false); }
    MeasurementUnderway(const MeasurementUnderway&) = delete;
    MeasurementUnderway& operator=(const MeasurementUnderway&) = delete;

private:
    Restoring<bool> inProgress;
};

QByteArray Measurement()
{
    switch (MakeOf(Instrument)) {
    case Make::Topcon: return TopconMeasurement();
    case Make::Wild: return WildMeasurement();
    case Make::Sokkia: return SokkiaMeasurement();
    case Make::Other: break;
    }
    return {};
}

} // namespace

QByteArray RequestMeasurement()
{
    BeginExchange();
    BusyPointer busy;
    MeasurementUnderway underway;
    QByteArray reply;
    if (SettleLateReply()) {
        reply = Measurement();
        // A request that failed in a wait (not by the instrument's own
        // cancel) may still be answered.
        if (CancelFlag && LastFailure() != Failure::None)
            MeasurementAbandoned();
    }
    return reply;
}

void SetHorizontalAngle(const QString& angle, int degrees, int minutes, int seconds)
{
    ExchangeLock lock;
    if (!lock.held()) {
        CancelFlag = true;
        return;
    }
    BeginExchange();
    const Make make = MakeOf(Instrument);
    const QByteArray command = HorizontalAngleCommand(make, AngleDigits(angle, degrees, minutes, seconds));
    if (command.isEmpty())
        return;
    ShowPanels(false, true);
    if (!SettleLateReply())
        return;
    SendCommand(command);
    ReadReply();
    if (make == Make::Topcon) {
        Pause(1);
        FlushInput();
    }
}

bool SendHorizontalAngle(const QString& angle, int degrees, int minutes, int seconds)
{
    if (IsSimulate(Instrument)) {
        CancelFlag = false;
        return true;
    }
    const Make make = MakeOf(Instrument);
    if (make != Make::Topcon && make != Make::Wild) {
        CancelFlag = true;
        MsgBox(AngleOnlyOnTopconOrWild);
        return false;
    }
    {
        BusyPointer busy;
        SetHorizontalAngle(angle, degrees, minutes, seconds);
    }
    if (!CancelFlag)
        return true;
    if (LastFailure() == Failure::NoAnswer)
        MsgBox(CommunicationsError);
    else
        ShowFailure();
    return false;
}

QString NotAMeasurementMessage(const QString& device)
{
    return QStringLiteral("The instrument on %1 did not send a measurement.  Shot must be retaken.").arg(device);
}

QString PartialMeasurementMessage(const QString& device)
{
    return QStringLiteral("The instrument on %1 sent only part of a measurement.  Check the cable and the line "
                          "settings (baud rate, parity).")
        .arg(device);
}

} // namespace OstrelWindows
