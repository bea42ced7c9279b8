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
    FlushInput(LineBegun::Kept);
    CancelFlag = true;
    return {};
}

// The line that carries the measurement; none when it was not read (the
// user's Esc, a time-out, a lost device): the reply then stays owed. A line
// read is the reply, even when the user's Esc came with it, and the
// instrument's cancel answer says that none will come. A line that is not
// whole is the reply cut off on the line, which is no silence of the
// instrument: the shot is refused.
std::optional<Line> ReadMeasurement()
{
    std::optional<Line> reply = ReadMeasurementLine();
    if (!reply)
        return std::nullopt;
    MeasurementSettled();
    if (!reply->whole() && !IsCancelReply(reply->text))
        RecordFailure(Failure::Other, PartialMeasurementMessage(port().device()), Icon::Exclamation);
    return reply;
}

// The lines that came after the measurement taken, before the exchange
// ended. Another measurement makes two for one request; the same line again
// is the same measurement sent twice. A line that is no measurement, or is
// not whole (it stalled, or never ended), may be this request's reply,
// damaged or cut off: the shot is refused with it. Part of a line is a
// repeat of nothing, however much it shares with the one taken.
Measured Judged(const QByteArray& taken, const QList<Line>& after)
{
    const Make make = MakeOf(Instrument);
    for (const Line& line : after) {
        if (line.whole() && LooksLikeMeasurement(make, line.text))
            continue;
        RecordFailure(Failure::Other,
                      line.whole() ? DamagedMeasurementMessage(port().device())
                                   : PartialMeasurementMessage(port().device()),
                      Icon::Exclamation);
        return {};
    }
    const bool another =
        std::any_of(after.cbegin(), after.cend(), [&](const Line& line) { return line.text != taken; });
    return {taken, another};
}

// A line that begins as a measurement but lost its shape on the line.
bool DamagedTopconLine(const QByteArray& line)
{
    return line.contains(DamagedChar) || IsPartOfMeasurement(Make::Topcon, line);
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
    const std::optional<Line> reply = CancelFlag ? std::nullopt : ReadMeasurement();
    if (reply && IsCancelReply(reply->text)) {
        // The instrument's own cancel, with its line end or without.
        ClearFailure();
        return TopconFailed();
    }
    if (CancelFlag || !reply)
        return TopconFailed();
    if (!IsTopconMeasurementLine(reply->text)) {
        RecordFailure(Failure::Other,
                      DamagedTopconLine(reply->text) ? DamagedMeasurementMessage(port().device())
                                                     : NotAMeasurementMessage(port().device()),
                      Icon::Exclamation);
        return TopconFailed();
    }
    QList<Line> after;
    SendRaw(TopconAcknowledgement(), &after);
    Pause(0.1);
    screens().ShowProgressPicture(3);
    CheckTopconCancel(&after);
    FlushInput(LineBegun::Kept);
    if (CancelFlag)
        return {};
    const Measured measured = Judged(reply->text, after);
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
    const std::optional<Line> reply = ReadMeasurement();
    if (CancelFlag || !reply) {
        FlushInput(LineBegun::Kept);
        return {};
    }
    QList<Line> after;
    SendCommand(WildInTurn, &after);
    ReadAnswer(&after);
    FlushInput(LineBegun::Kept);
    return CancelFlag ? Measured{} : Judged(reply->text, after);
}

// A Sokkia answers nothing but measurements: a request goes out on a quiet
// line, and after a measurement given up the instrument is told to stop
// again, its reply or cancel answer awaited, and given the time to send
// what it still had. DC2 stops the instrument after its own cancel answer
// and after every measurement the program gives up. A second measurement
// in hand when the reply has been read, or begun right behind it, counts.
Measured SokkiaMeasurement()
{
    const bool owed = MeasurementOwed();
    if (owed)
        SendCommand(SokkiaCancel);
    if (CancelFlag || !AwaitOwedReply() || !AwaitQuietLine(owed))
        return {};
    SendCommand(SokkiaMeasure);
    MeasurementRequested();
    const std::optional<Line> reply = ReadMeasurement();
    const bool instrumentCancelled = reply && IsCancelReply(reply->text);
    if (instrumentCancelled || CancelFlag || !reply) {
        if (instrumentCancelled)
            ClearFailure();
        SendCommand(SokkiaCancel);
        CancelFlag = true;
        FlushInput(LineBegun::Kept);
        return {};
    }
    QList<Line> after;
    AwaitLineRightBehind();
    FlushInput(LineBegun::Awaited, &after);
    return CancelFlag ? Measured{} : Judged(reply->text, after);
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
        FlushInput(LineBegun::Kept);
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
