#include "serial_link.h"

#include "busy_pointer.h"
#include "edition.h"
#include "exchange.h"
#include "protocol.h"
#include "serial_port.h"
#include "set_aside_lines.h"
#include "state.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

using namespace Ostrel;

namespace OstrelWindows {
namespace {

double timeScale = 1;
// How often a wait looks at CancelFlag when nothing else wakes it.
constexpr qint64 PollMs = 20;

struct {
    Failure kind = Failure::None;
    QString message;
    Icon icon = Icon::None;
} failure;

// The measurement request whose reply has not been read: on which opening
// of the port it went out, and when its own time-out passes. A port opened
// since (a new initialisation) starts afresh: its exchanges set aside stale
// lines by their own rules.
struct Owed {
    int opening;
    QDeadlineTimer deadline;
};
std::optional<Owed> owed;
// The running exchange's measurement request has gone out: the lines set
// aside are told as come before or after it.
bool requestOut = false;

qint64 ScaledMs(double seconds)
{
    return std::llround(seconds * 1000 * timeScale);
}

QDeadlineTimer Deadline(double seconds)
{
    return QDeadlineTimer(ScaledMs(seconds), Qt::PreciseTimer);
}

// Runs the event loop until input arrives, the device is lost, the deadline
// passes or the poll interval ends. It sleeps meanwhile.
void WaitForEvents(const QDeadlineTimer& deadline)
{
    QEventLoop loop;
    QTimer poll;
    poll.setSingleShot(true);
    QObject::connect(&poll, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&port(), &SerialPort::readyRead, &loop, &QEventLoop::quit);
    QObject::connect(&port(), &SerialPort::lost, &loop, &QEventLoop::quit);
    const qint64 remaining = deadline.isForever() ? PollMs : deadline.remainingTime();
    poll.start(static_cast<int>(std::clamp<qint64>(remaining, 0, PollMs)));
    loop.exec();
}

enum class WaitEnd { Done, Cancelled, Expired, Lost };

WaitEnd WaitFor(const QDeadlineTimer& deadline, const std::function<bool()>& done)
{
    for (;;) {
        if (done())
            return WaitEnd::Done;
        if (!port().lossText().isEmpty())
            return WaitEnd::Lost;
        if (CancelFlag)
            return WaitEnd::Cancelled;
        if (deadline.hasExpired()) {
            // What came in by the deadline counts, even when the program was
            // held up (a busy machine) and has yet to fetch it.
            QCoreApplication::processEvents();
            return done() ? WaitEnd::Done : WaitEnd::Expired;
        }
        WaitForEvents(deadline);
    }
}

void RecordLost()
{
    RecordFailure(Failure::Other, LostMessage(port().device(), port().lossText()), Icon::Exclamation);
}

// A wait that ended without what it waited for.
void RecordWaitFailure(WaitEnd end)
{
    switch (end) {
    case WaitEnd::Done: break;
    case WaitEnd::Cancelled: RecordFailure(Failure::Cancelled); break;
    case WaitEnd::Expired: RecordFailure(Failure::NoAnswer, NoAnswerMessage(port().device()), Icon::Exclamation); break;
    case WaitEnd::Lost: RecordLost(); break;
    }
}

void RecordClosedPort()
{
    if (!port().lossText().isEmpty())
        RecordLost();
    else
        RecordFailure(Failure::Other,
                      QStringLiteral("The serial port is not open.  Connect the total station's cable, then open "
                                     "its port with Station > Select Total Station Type and COM port settings."));
}

enum class LineKind { Ignored, Noise, Measurement, Unreadable };

// Lines worth handing on to the exchange that sees them come with its reply.
bool WorthANote(LineKind kind)
{
    return kind == LineKind::Measurement || kind == LineKind::Unreadable;
}

// Sets aside a line that no read takes, with a note for the user; answers
// of earlier commands and blank lines are not worth one. A measurement
// (whole, or what is left of one cut off or damaged on the way) or the
// instrument's cancel answer that comes while a reply is owed to a request
// given up (or to one of an earlier exchange) is that reply, or says that
// none will come: the reply is no longer owed.
LineKind SetAsideLine(const QByteArray& line)
{
    const Make make = MakeOf(Instrument);
    if (IsBlankLine(line) || IsAnswerLine(make, line))
        return LineKind::Ignored;
    if (IsNoise(make, line)) {
        NoteSetAside(line, SetAside::Noise);
        return LineKind::Noise;
    }
    const bool cancelAnswer = IsCancelReply(line);
    const bool measurement = !cancelAnswer && LooksLikeMeasurement(make, line);
    const bool givenUp =
        (cancelAnswer || IsPartOfMeasurement(make, line)) && MeasurementOwed() && (!requestOut || CancelFlag);
    if (givenUp)
        MeasurementSettled();
    if (!cancelAnswer && !measurement) {
        NoteSetAside(line, givenUp ? SetAside::GivenUp : SetAside::Unreadable);
        return LineKind::Unreadable;
    }
    if (cancelAnswer)
        return LineKind::Ignored;
    NoteSetAside(line, givenUp ? SetAside::GivenUp : requestOut ? SetAside::AfterRequest : SetAside::BeforeRequest);
    return LineKind::Measurement;
}

// Sets aside the lines of input that no exchange takes, and what is left of
// a line as one that ended so; those worth a note also go to `lines`.
void SetAsideInput(QByteArray input, Line::End restEnd, QList<Line>* lines = nullptr)
{
    const auto setAside = [lines](const Line& line) {
        if (WorthANote(SetAsideLine(line.text)) && lines)
            *lines << line;
    };
    while (const auto line = TakeLine(input))
        setAside({*line, Line::End::Whole});
    if (!input.isEmpty())
        setAside({input, restEnd});
}

// A quiet line counts only when two looks a poll apart both find it quiet,
// with what is due run before each look. After the program was held up (a
// busy machine) two things can hide characters still coming: those that
// reached the device and that the port has yet to fetch, and those that a
// line served from this same event loop (an instrument simulated on a
// pseudo-terminal, as in the tests) was due to send, still a pending event,
// which the wait's own poll timer can overtake. What was sent just now has
// reached the device by the second look.
class QuietLooks {
public:
    bool quietAgain(bool quietNow)
    {
        if (!quietNow) {
            firstQuiet.invalidate();
            return false;
        }
        if (!firstQuiet.isValid()) {
            firstQuiet.start();
            return false;
        }
        return firstQuiet.elapsed() >= PollMs;
    }

private:
    QElapsedTimer firstQuiet;
};

// Tells when the line begun has stalled: no character has come for
// StallSeconds (see QuietLooks).
class StallWatch {
public:
    bool stalled()
    {
        bool quietNow = quiet();
        if (quietNow) {
            QCoreApplication::processEvents();
            quietNow = quiet();
        }
        return looks.quietAgain(quietNow);
    }

private:
    static bool quiet() { return !port().inputWaiting() && port().quietMs() >= ScaledMs(StallSeconds); }

    QuietLooks looks;
};

// The next line of the input: a whole one, or the line begun, as it stands,
// once it has stalled.
std::optional<Line> NextLine(StallWatch& stall)
{
    if (auto whole = port().takeLine())
        return Line{*whole, Line::End::Whole};
    if (port().partLineWaiting() && stall.stalled())
        return Line{port().takeAll(), Line::End::Stalled};
    // What the system held may have brought a line end meanwhile.
    if (auto whole = port().takeLine())
        return Line{*whole, Line::End::Whole};
    return std::nullopt;
}

// Discards the unread input, setting aside its lines. A line begun is
// awaited (see LineBegun) until it is whole or stalls, or the reply's wait
// runs out while its characters still come; when the user ends that wait it
// stays for the next read, which sees it whole.
void DiscardInput(LineBegun begun, QList<Line>* lines)
{
    Line::End restEnd = Line::End::Stalled;
    if (begun == LineBegun::Awaited && port().partLineWaiting()) {
        StallWatch stall;
        const WaitEnd end =
            WaitFor(Deadline(ReplyTimeoutSeconds()), [&] { return !port().partLineWaiting() || stall.stalled(); });
        if (end == WaitEnd::Lost)
            return RecordLost();
        if (end == WaitEnd::Cancelled)
            begun = LineBegun::Kept;
        if (end == WaitEnd::Expired)
            restEnd = Line::End::Unended;
    }
    SetAsideInput(port().discardInput(begun == LineBegun::Kept), restEnd, lines);
}

// Any: whatever line comes first. AnswerIfAny: the answer to a command that
// not every instrument answers, awaited only as long as an answer takes to
// come; none is no failure.
enum class Awaited { Any, Answer, AnswerIfAny, Measurement };
constexpr double AnswerIfAnySeconds = 2;

// The read takes the line; others are set aside.
bool Takes(Awaited awaited, Make make, const QByteArray& line)
{
    switch (awaited) {
    case Awaited::Any: return true;
    case Awaited::Answer:
    case Awaited::AnswerIfAny: return IsAnswerLine(make, line);
    case Awaited::Measurement:
        // Blank lines, noise and an earlier command's answer are passed
        // over; an error code answers the measurement request itself.
        return !IsBlankLine(line) && !IsNoise(make, line)
            && (!IsAnswerLine(make, line) || IsErrorAnswer(make, line));
    }
    return false;
}

// Reads lines until the awaited one; see ReadReply.
std::optional<Line> ReadAwaited(Awaited awaited, QList<Line>* lines)
{
    if (!port().isOpen()) {
        RecordClosedPort();
        return std::nullopt;
    }
    const Make make = MakeOf(Instrument);
    std::optional<Line> found;
    bool unreadable = false;
    const auto take = [&](const Line& line) {
        if (Takes(awaited, make, line.text)) {
            found = line;
            return true;
        }
        const LineKind kind = SetAsideLine(line.text);
        unreadable = unreadable || kind == LineKind::Unreadable || kind == LineKind::Noise;
        if (WorthANote(kind) && lines)
            *lines << line;
        return false;
    };
    StallWatch stall;
    const double waitSeconds = awaited == Awaited::AnswerIfAny ? AnswerIfAnySeconds : ReplyTimeoutSeconds();
    WaitEnd end = WaitFor(Deadline(waitSeconds), [&] {
        while (const auto line = NextLine(stall)) {
            // What reached the line just before an answer is judged apart
            // from it, as a line that did not end.
            const qsizetype answerAt = awaited == Awaited::Any ? 0 : AnswerStart(make, line->text);
            if (answerAt > 0 && take({line->text.left(answerAt), Line::End::Stalled}))
                return true;
            if (take({line->text.mid(answerAt), line->end}))
                return true;
        }
        return false;
    });
    // A line whose characters still came is judged as it stands.
    if (end == WaitEnd::Expired && !port().unread().isEmpty() && take({port().takeAll(), Line::End::Unended}))
        end = WaitEnd::Done;
    if (end == WaitEnd::Done)
        return found;
    // The instrument sent only what cannot be read: the line settings differ
    // (part of a measurement still on its way is no such sign).
    if (end == WaitEnd::Expired && unreadable)
        RecordFailure(Failure::Unreadable, LineSettingsMessage(port().device()), Icon::Exclamation);
    else if (end != WaitEnd::Expired || awaited != Awaited::AnswerIfAny)
        RecordWaitFailure(end);
    return std::nullopt;
}

void Write(const QByteArray& bytes, QList<Line>* lines)
{
    if (bytes.isEmpty())
        return;
    if (!port().isOpen())
        return RecordClosedPort();
    DiscardInput(LineBegun::Awaited, lines);
    if (!port().isOpen())
        return;   // lost while the rest of a line was awaited: recorded
    if (port().write(bytes))
        return;
    if (!port().lossText().isEmpty())
        return RecordLost();
    RecordFailure(Failure::Other,
                  QStringLiteral("Writing to the serial port %1 failed: %2").arg(port().device(), port().errorText()));
}

// One attempt to initialise the link; the outcome is CancelFlag and the
// failure recorded.
void Initialize(const QString& portName)
{
    BeginExchange();
    port().close();
    if (COMSettings.isEmpty() || portName.isEmpty())
        return RecordFailure(Failure::Port,
                             QStringLiteral("The COMport settings (baud rate, parity, stop bits, data bits) have "
                                            "not yet been set. Go to select total station to do this."),
                             Icon::Information);
    const auto settings = ParseSettings(COMSettings);
    if (!settings)
        return RecordFailure(Failure::Port, BadSettingsMessage(COMSettings));
    const auto device = DevicePath(portName);
    if (!device)
        return RecordFailure(Failure::Port, UnknownPortMessage(portName));
    if (const auto error = port().open(*device, *settings))
        return RecordFailure(Failure::Port, *error);
    if (MakeOf(Instrument) == Make::Other)
        return;
    ShowPanels(false, true);
    InstrumentSetup();
    if (!CancelFlag)
        CheckTopconCancel();
    ShowPanels(false, false);
}

} // namespace

double ReplyTimeoutSeconds()
{
    return Rules().replyTimeoutSeconds;
}

void SetTimeScale(double scale)
{
    timeScale = scale;
}

Failure LastFailure()
{
    return failure.kind;
}

QString FailureMessage()
{
    return failure.message;
}

void ShowFailure()
{
    if (!failure.message.isEmpty())
        MsgBox(failure.message, Buttons::OK, failure.icon);
}

void RecordFailure(Failure kind, const QString& message, Icon icon)
{
    CancelFlag = true;
    if (failure.kind == Failure::None)
        failure = {kind, message, icon};
}

void ClearFailure()
{
    failure = {};
}

void BeginExchange()
{
    CancelFlag = false;
    requestOut = false;
    ClearFailure();
}

void SendCommand(const QByteArray& command, QList<Line>* lines)
{
    Write(FrameCommand(MakeOf(Instrument), command), lines);
}

void SendRaw(const QByteArray& bytes, QList<Line>* lines)
{
    Write(bytes, lines);
}

std::optional<Line> ReadReply()
{
    return ReadAwaited(Awaited::Any, nullptr);
}

void Pause(double seconds)
{
    const WaitEnd end = WaitFor(Deadline(seconds), [] { return false; });
    if (end != WaitEnd::Expired)
        RecordWaitFailure(end);
}

std::optional<Line> ReadAnswer(QList<Line>* lines)
{
    return ReadAwaited(Awaited::Answer, lines);
}

std::optional<Line> ReadMeasurementLine()
{
    return ReadAwaited(Awaited::Measurement, nullptr);
}

void FlushInput(LineBegun begun, QList<Line>* lines)
{
    DiscardInput(begun, lines);
}

void MeasurementRequested()
{
    requestOut = true;
    owed = Owed{port().opening(), Deadline(ReplyTimeoutSeconds())};
}

void MeasurementSettled()
{
    owed.reset();
}

bool MeasurementOwed()
{
    return owed && owed->opening == port().opening();
}

// Whatever the instrument answers meanwhile is not its reply to the next
// request, even if it answers commands while it measures: the next request
// goes out once the owed reply came (or the instrument said it stopped), or
// when no reply would be waited for any more.
bool AwaitOwedReply()
{
    if (!port().isOpen() || !MeasurementOwed() || owed->deadline.hasExpired())
        return true;
    const QDeadlineTimer deadline = owed->deadline;
    ShowPanels(true, true, WaitingForGivenUp);
    StallWatch stall;
    const WaitEnd end = WaitFor(deadline, [&] {
        while (const auto line = NextLine(stall))
            SetAsideLine(line->text);
        return !MeasurementOwed();
    });
    ShowPanels(true, true);
    if (end == WaitEnd::Cancelled || end == WaitEnd::Lost) {
        RecordWaitFailure(end);
        return false;
    }
    return true;
}

void AwaitLineRightBehind()
{
    // Counted from the last character in: the next is due one character
    // time after it; one more leaves room for the program's own delay in
    // fetching it. Not scaled: it is the line's time, not a wait to shorten.
    constexpr double CharactersBehind = 2;
    constexpr double AtLeastMs = 5;
    if (!port().isOpen())
        return;
    const double behindMs = std::max(CharactersBehind * port().characterMs(), AtLeastMs);
    const qint64 quiet = port().quietMs();
    const qint64 left = quiet < 0 ? 0 : std::max<qint64>(std::llround(behindMs) - quiet, 0);
    WaitFor(QDeadlineTimer(left, Qt::PreciseTimer),
            [] { return port().inputWaiting() || !port().unread().isEmpty(); });
}

bool AwaitQuietLine(bool fromNow)
{
    if (!port().isOpen())
        return true;   // the request's own write tells why nothing goes out
    QElapsedTimer called;
    called.start();
    QuietLooks looks;
    QByteArray setAside;
    bool keepsSending = false;
    const WaitEnd end = WaitFor(QDeadlineTimer(QDeadlineTimer::Forever), [&] {
        QCoreApplication::processEvents();
        setAside += port().takeAll();
        qint64 quietMs = port().inputWaiting() ? 0 : port().quietMs();
        if (quietMs < 0)
            quietMs = std::numeric_limits<qint64>::max();
        if (fromNow)
            quietMs = std::min(quietMs, called.elapsed());
        if (quietMs < ScaledMs(QuietSeconds)) {
            looks.quietAgain(false);
            keepsSending = called.elapsed() >= ScaledMs(QuietLimitSeconds);
            return keepsSending;
        }
        return looks.quietAgain(true);
    });
    const bool quiet = end == WaitEnd::Done && !keepsSending;
    SetAsideInput(setAside, quiet ? Line::End::Stalled : Line::End::Unended);
    if (quiet)
        return true;
    if (keepsSending)
        RecordFailure(Failure::Other, KeepsSendingMessage(port().device()), Icon::Exclamation);
    else
        RecordWaitFailure(end);   // the user's Esc is a cancel, not a busy instrument
    return false;
}

void CheckTopconCancel(QList<Line>* lines)
{
    if (MakeOf(Instrument) != Make::Topcon)
        return;
    SendCommand(TopconCancelCheck, lines);
    ReadAnswer(lines);
}

void InstrumentSetup()
{
    switch (MakeOf(Instrument)) {
    case Make::Topcon:
        // Some Topcons acknowledge ST0 and some do not: Z10's answer decides.
        SendCommand(TopconStart);
        ReadAwaited(Awaited::AnswerIfAny, nullptr);
        break;
    case Make::Wild:
        SendCommand(WildSetup1);
        ReadAnswer();
        if (CancelFlag)   // no command goes out before the last one's answer
            return;
        SendCommand(WildSetup2);
        ReadAnswer();
        Pause(0.5);
        FlushInput(LineBegun::Kept);
        break;
    default:
        break;
    }
}

void InitializeComm(const QString& portName)
{
    ExchangeLock lock;
    if (!lock.held()) {
        CancelFlag = true;
        return;
    }
    Initialize(portName);
    if (LastFailure() == Failure::Port || LastFailure() == Failure::Other)
        ShowFailure();
}

bool PortOpen()
{
    return port().isOpen();
}

std::optional<QString> ReopenLostPort()
{
    if (port().isOpen() || port().lossText().isEmpty())
        return std::nullopt;
    return port().reopen();
}

namespace {

bool InitializeUntilAnswered(bool askFirst, bool portEnds)
{
    ExchangeLock lock;
    if (!lock.held())
        return false;
    for (;;) {
        if (askFirst && MsgBox(CableQuestion, Buttons::OKCancel) != Answer::OK)
            return false;
        {
            BusyPointer busy;
            Initialize(COMPort);
        }
        if (!CancelFlag)
            return true;
        if (LastFailure() == Failure::Cancelled)
            return false;
        const QString message = LastFailure() == Failure::NoAnswer ? CommunicationsError : FailureMessage();
        const Icon icon = LastFailure() == Failure::NoAnswer ? Icon::None : failure.icon;
        // The earlier edition tries once; the failure is still told.
        const bool again = !Rules().initialiseOnce;
        if (portEnds && LastFailure() == Failure::Port) {
            MsgBox(message, Buttons::OK, icon);
            return false;
        }
        const Answer answer = MsgBox(message, askFirst || !again ? Buttons::OK : Buttons::RetryCancel, icon);
        if (!again || (!askFirst && answer != Answer::Retry))
            return false;
    }
}

} // namespace

bool InitializeCommUntilAnswered(bool askFirst)
{
    return InitializeUntilAnswered(askFirst, false);
}

bool InitializeCommOnChosenPort()
{
    return InitializeUntilAnswered(true, true);
}

void ResetConnection()
{
    if (MakeOf(Instrument) != Make::Other) {
        if (COMSettings.isEmpty() || COMPort.isEmpty()) {
            MsgBox(QStringLiteral("The COM port and its settings are not set.  Do Station Select "
                                  "Station Type to set these."),
                   Buttons::OK, Icon::Information);
            return;
        }
        ExchangeLock lock;
        if (!lock.held())
            return;
        {
            BusyPointer busy;
            Initialize(COMPort);
        }
        if (!CancelFlag)
            MsgBox(QStringLiteral("The connection is reset.  Use this option when the computer "
                                  "powers off while the program is running."));
        else if (LastFailure() == Failure::NoAnswer)
            MsgBox(CommunicationsError);
        else
            ShowFailure();
    } else if (IsSimulate(Instrument)) {
        MsgBox(QStringLiteral("A simulated station cannot be reset"));
    } else {
        MsgBox(QStringLiteral("A valid total station type has not yet been selected so the "
                              "connection can not be reset."),
               Buttons::OK, Icon::Information);
    }
}

QString NoAnswerMessage(const QString& device)
{
    return QStringLiteral("The instrument on %1 did not answer.  Check that it is turned on and in its measuring "
                          "mode, that its cable is in, and that it has %2.")
        .arg(device, SameLineSettings());
}

QString LostMessage(const QString& device, const QString& systemText)
{
    return QStringLiteral("The instrument on %1 is no longer connected.\n\n%2").arg(device, systemText);
}

QString KeepsSendingMessage(const QString& device)
{
    return QStringLiteral("The instrument on %1 keeps sending without being asked.  Take the shot again when it "
                          "has stopped; if it goes on, check the cable.")
        .arg(device);
}

QString LineSettingsMessage(const QString& device)
{
    return QStringLiteral("The instrument on %1 answers, but what it sends cannot be read.  Set the same baud rate, "
                          "parity, data bits and stop bits on the instrument and in Station > Select Total Station "
                          "Type and COM port settings.")
        .arg(device);
}

QString BusyMessage(const QString& device)
{
    return QStringLiteral("The instrument on %1 is still busy with an earlier measurement.  "
                          "Take the shot again when it is done.")
        .arg(device);
}

} // namespace OstrelWindows
