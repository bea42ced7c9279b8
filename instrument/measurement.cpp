#include "measurement.h"

#include "busy_pointer.h"
#include "exchange.h"
#include "protocol.h"
#include "restoring.h"
#include "screens.h"
#include "serial_link.h"
#include "serial_port.h"
#include "set_aside_lines.h"
#include "state.h"

#include <QCoreApplication>
#include <algorithm>

using namespace Ostrel;

namespace OstrelWindows {
namespace {

// What an exchange got for one measurement request. Two different
// measurements for it (the one taken and another that came after the
// request, before the exchange ended) mean that one of them was not this
// request's: neither can be taken.
struct Measured {
    QByteArray reply;
    bool twoMeasurements = false;
};

// After a cancel, a time-out or an unusable answer: Z10 stops the
// instrument and asks whether it is ready again, and the line is cleared.
// With CancelFlag set (the user's cancel, a time-out) neither its answer nor
// the pause is waited for; the answer is then set aside by the next exchange.
Measured TopconFailed()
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
// the instrument's silence. A reply not read (the user's Esc, a time-out)
// stays owed; a whole line read is the reply, even when the user's Esc came
// with it, and the instrument's cancel answer says none will come.
QByteArray ReadMeasurement()
{
    const QByteArray reply = ReadMeasurementLine();
    if (LastFailure() == Failure::NoAnswer && !reply.trimmed().isEmpty() && !IsCancelReply(reply)) {
        ClearFailure();
        RecordFailure(Failure::Other, PartialMeasurementMessage(port().device()), Icon::Exclamation);
    }
    if (!CancelFlag || reply.endsWith(CRLF) || IsCancelReply(reply))
        MeasurementSettled();
    return reply;
}

// The lines that came after the measurement taken, before the exchange
// ended (each whole, or cut off when its wait ran out). Another measurement
// makes two for one request; the same line again (or the start of it) is
// the same measurement sent twice. A line that is no measurement may be
// this request's reply, damaged or cut off: the shot is refused with it.
Measured Judged(const QByteArray& taken, const QList<QByteArray>& after)
{
    const Make make = MakeOf(Instrument);
    for (const QByteArray& line : after) {
        if (LooksLikeMeasurement(make, line))
            continue;
        RecordFailure(Failure::Other,
                      line.endsWith(CRLF) ? DamagedMeasurementMessage(port().device())
                                          : PartialMeasurementMessage(port().device()),
                      Icon::Exclamation);
        return {};
    }
    const bool another = std::any_of(after.cbegin(), after.cend(),
                                     [&](const QByteArray& line) { return !taken.startsWith(line); });
    return {taken, another};
}

// A line that begins as a measurement but lost its shape on the line.
bool DamagedTopconLine(const QByteArray& line)
{
    const QByteArray s = StripLeadingControl(line);
    return line.contains(DamagedChar) || s.startsWith('?') || s.startsWith('R');
}

// Each command's answer is its acknowledgement: a line that comes before it
// (a measurement sent before the request) is set aside. The measurement is
// the line after the acknowledgement of C; once it is acknowledged, Z10's
// answer ends what the instrument sends for this request, and every other
// measurement that came meanwhile counts.
Measured TopconMeasurement()
{
    QCoreApplication::processEvents();
    if (CancelFlag || !AwaitOwedReply() || !AwaitQuietLine())
        return TopconFailed();
    SendCommand(TopconMeasureMode);
    QCoreApplication::processEvents();
    if (CancelFlag)
        return TopconFailed();
    screens().ShowProgressPicture(0);
    ReadAnswer();
    if (CancelFlag)
        return TopconFailed();
    screens().ShowProgressPicture(1);
    Pause(0.5);
    if (CancelFlag)   // no measurement is started for a shot given up
        return TopconFailed();
    SendCommand(TopconMeasure);
    MeasurementRequested();
    ReadAnswer();
    Pause(0.5);
    screens().ShowProgressPicture(2);
    const QByteArray reply = CancelFlag ? QByteArray() : ReadMeasurement();
    if (IsCancelReply(reply)) {
        // The instrument's own cancel, whole or cut off by the time-out.
        ClearFailure();
        return TopconFailed();
    }
    if (CancelFlag)
        return TopconFailed();
    if (!IsTopconMeasurementLine(reply)) {
        RecordFailure(Failure::Other,
                      DamagedTopconLine(reply) ? DamagedMeasurementMessage(port().device())
                                               : NotAMeasurementMessage(port().device()),
                      Icon::Exclamation);
        return TopconFailed();
    }
    QList<QByteArray> after;
    SendRaw(TopconAcknowledgement(), &after);
    Pause(0.1);
    screens().ShowProgressPicture(3);
    CheckTopconCancel(&after);
    FlushInput();
    if (CancelFlag)
        return {};
    const Measured measured = Judged(reply, after);
    return {StripLeadingControl(measured.reply), measured.twoMeasurements};
}

// An instrument that answers its commands in turn sends whatever it still
// had (a late reply, however late) before its answer to WildInTurn; after
// the measurement, a second one before that answer shows that one of the
// two was not this request's. One that answers at once while it measures
// is not relied on: a reply owed to a request given up is awaited first.
Measured WildMeasurement()
{
    if (!AwaitOwedReply() || !AwaitQuietLine())
        return {};
    SendCommand(WildInTurn);
    ReadAnswer();
    if (CancelFlag) {
        if (LastFailure() == Failure::NoAnswer && MeasurementOwed()) {
            ClearFailure();
            RecordFailure(Failure::Other, BusyMessage(port().device()), Icon::Exclamation);
        }
        return {};
    }
    SendCommand(WildMeasure);
    MeasurementRequested();
    const QByteArray reply = ReadMeasurement();
    if (CancelFlag) {
        FlushInput();
        return {reply};
    }
    QList<QByteArray> after;
    SendCommand(WildInTurn, &after);
    ReadAnswer(&after);
    FlushInput();
    return CancelFlag ? Measured{} : Judged(reply, after);
}

// A Sokkia answers nothing but measurements: a request goes out on a quiet
// line, and after a measurement given up the instrument is told to stop
// again, its reply or cancel answer awaited, and given the time to send
// what it still had. DC2 stops the instrument after its own cancel answer
// and after every measurement the program gives up. A second measurement
// in hand when the reply has been read counts.
Measured SokkiaMeasurement()
{
    const bool owed = MeasurementOwed();
    if (owed)
        SendCommand(SokkiaCancel);
    if (CancelFlag || !AwaitOwedReply() || !AwaitQuietLine(owed))
        return {};
    SendCommand(SokkiaMeasure);
    MeasurementRequested();
    const QByteArray reply = ReadMeasurement();
    const bool instrumentCancelled = IsCancelReply(reply);
    if (instrumentCancelled || CancelFlag) {
        if (instrumentCancelled)
            ClearFailure();
        SendCommand(SokkiaCancel);
        CancelFlag = true;
        FlushInput();
        return {reply};
    }
    QList<QByteArray> after;
    FlushInput(&after);
    return CancelFlag ? Measured{} : Judged(reply, after);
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

Measured Measurement()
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
    BusyPointer busy;
    MeasurementUnderway underway;
    // Two measurements for one request: the request is made once more;
    // twice in a row is not chance, and the user is told. Each attempt is
    // an exchange of its own: what comes before its request is old.
    QByteArray reply;
    for (int attempt = 1;; ++attempt) {
        BeginExchange();
        const Measured measured = Measurement();
        reply = measured.reply;
        if (CancelFlag || !measured.twoMeasurements)
            break;
        NoteSetAside(reply, SetAside::TwoMeasurements);
        if (attempt == 2) {
            RecordFailure(Failure::Other, TwoMeasurementsMessage(port().device()), Icon::Exclamation);
            reply.clear();
            break;
        }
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
    SendCommand(command);
    ReadAnswer();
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

QString TwoMeasurementsMessage(const QString& device)
{
    return QStringLiteral("The instrument on %1 sent two different measurements for one request, twice.  Take the "
                          "shot again; a key pressed on the instrument may have sent one of them.")
        .arg(device);
}

QString PartialMeasurementMessage(const QString& device)
{
    return QStringLiteral("The instrument on %1 sent only part of a measurement.  Check the cable, and that the "
                          "instrument has %2.")
        .arg(device, SameLineSettings());
}

} // namespace OstrelWindows
