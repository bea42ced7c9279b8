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
// The running exchange's measurement request has gone out.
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

enum class LineKind { Ignored, Measurement, Unreadable };

// Sets aside a line that no read takes, with a note for the user; answers
// of earlier commands and blank lines are not worth one. A measurement or
// the instrument's cancel answer that comes while a reply is owed to a
// request given up (or to one of an earlier exchange) is that reply, or
// says that none will come: the reply is no longer owed. A line without
// its end is one whose wait ran out.
LineKind SetAsideLine(const QByteArray& line)
{
    const Make make = MakeOf(Instrument);
    if (IsBlankLine(line) || IsAnswerLine(make, line))
        return LineKind::Ignored;
    const bool cancelAnswer = IsCancelReply(line);
    const bool measurement = !cancelAnswer && LooksLikeMeasurement(make, line);
    if (!cancelAnswer && !measurement) {
        NoteSetAside(line, SetAside::Unreadable);
        return LineKind::Unreadable;
    }
    const bool givenUp = MeasurementOwed() && (!requestOut || CancelFlag);
    if (givenUp)
        MeasurementSettled();
    if (cancelAnswer)
        return LineKind::Ignored;
    NoteSetAside(line, givenUp ? SetAside::GivenUp : requestOut ? SetAside::AfterRequest : SetAside::BeforeRequest);
    return LineKind::Measurement;
}

// Sets aside the lines of input that no exchange takes, what is left of a
// line too; those worth a note also go to `lines`.
void SetAsideInput(QByteArray input, QList<QByteArray>* lines = nullptr)
{
    const auto setAside = [lines](const QByteArray& line) {
        if (SetAsideLine(line) != LineKind::Ignored && lines)
            *lines << line;
    };
    while (const auto line = TakeLine(input))
        setAside(*line);
    setAside(input);
}

// The rest of a line begun, awaited as long as a reply is.
WaitEnd AwaitLineEnd()
{
    return WaitFor(Deadline(ReplyTimeoutSeconds()), [] { return !port().partLineWaiting(); });
}

// Discards the unread input, setting aside its lines. Before the request
// whatever came is old, a line begun too. Once the request is out, a line
// is judged only when it is whole: where the lines that come go to `lines`
// (the measurement's neighbours) the rest of a line begun is awaited, and
// it is taken as it stands only when its wait runs out; elsewhere, and
// when the user ends the wait, it stays for the next read, which sees it
// whole.
void DiscardInput(QList<QByteArray>* lines)
{
    bool keepPartLine = requestOut;
    if (requestOut && lines && port().partLineWaiting()) {
        const WaitEnd end = AwaitLineEnd();
        if (end == WaitEnd::Lost)
            return RecordLost();
        keepPartLine = end != WaitEnd::Expired;
    }
    SetAsideInput(port().discardInput(keepPartLine), lines);
}

// AnswerIfAny: the answer to a command that not every instrument answers,
// awaited only as long as an answer takes to come; none is no failure.
enum class Awaited { Answer, AnswerIfAny, Measurement };
constexpr double AnswerIfAnySeconds = 2;

// Reads lines until the awaited one; see ReadAnswer and ReadMeasurementLine.
QByteArray ReadAwaited(Awaited awaited, QList<QByteArray>* lines)
{
    if (!port().isOpen()) {
        RecordClosedPort();
        return {};
    }
    const Make make = MakeOf(Instrument);
    std::optional<QByteArray> found;
    bool unreadable = false;
    const double waitSeconds = awaited == Awaited::AnswerIfAny ? AnswerIfAnySeconds : ReplyTimeoutSeconds();
    const WaitEnd end = WaitFor(Deadline(waitSeconds), [&] {
        while (auto line = port().takeLine()) {
            const bool answer = IsAnswerLine(make, *line);
            if (awaited == Awaited::Measurement) {
                // An earlier command's answer is passed over; an error code
                // answers the measurement request itself.
                if (IsBlankLine(*line) || (answer && !IsErrorAnswer(make, *line)))
                    continue;
                found = std::move(line);
                return true;
            }
            if (answer) {
                found = std::move(line);
                return true;
            }
            const LineKind kind = SetAsideLine(*line);
            unreadable = unreadable || kind == LineKind::Unreadable;
            if (kind != LineKind::Ignored && lines)
                *lines << *line;
        }
        return false;
    });
    if (end == WaitEnd::Done)
        return *found;
    if (end == WaitEnd::Cancelled) {
        RecordWaitFailure(end);
        return port().unread();   // a line begun stays for the next read
    }
    const QByteArray collected = port().takeAll();
    // What came and could not be read, without the answer: the line settings
    // differ (part of a measurement still on its way is no such sign).
    const bool unreadableRest = awaited == Awaited::Measurement
                                  ? HoldsUnreadable(make, collected)
                                  : !IsBlankLine(collected) && !LooksLikeMeasurement(make, collected);
    if (end == WaitEnd::Expired && (unreadable || unreadableRest)) {
        SetAsideInput(collected);
        RecordFailure(Failure::Unreadable, LineSettingsMessage(port().device()), Icon::Exclamation);
    } else if (end == WaitEnd::Expired && awaited == Awaited::AnswerIfAny) {
        SetAsideInput(collected);   // no answer, and no failure
    } else {
        RecordWaitFailure(end);
    }
    return collected;
}

void Write(const QByteArray& bytes, QList<QByteArray>* lines)
{
    if (bytes.isEmpty())
        return;
    if (!port().isOpen())
        return RecordClosedPort();
    DiscardInput(lines);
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

void SendCommand(const QByteArray& command, QList<QByteArray>* lines)
{
    Write(FrameCommand(MakeOf(Instrument), command), lines);
}

void SendRaw(const QByteArray& bytes, QList<QByteArray>* lines)
{
    Write(bytes, lines);
}

QByteArray ReadReply()
{
    if (!port().isOpen()) {
        RecordClosedPort();
        return {};
    }
    std::optional<QByteArray> line;
    const WaitEnd end = WaitFor(Deadline(ReplyTimeoutSeconds()), [&] { return (line = port().takeLine()).has_value(); });
    if (end == WaitEnd::Done)
        return *line;
    const QByteArray collected = end == WaitEnd::Cancelled ? port().unread() : port().takeAll();
    RecordWaitFailure(end);
    return collected;
}

void Pause(double seconds)
{
    const WaitEnd end = WaitFor(Deadline(seconds), [] { return false; });
    if (end != WaitEnd::Expired)
        RecordWaitFailure(end);
}

QByteArray ReadAnswer(QList<QByteArray>* lines)
{
    return ReadAwaited(Awaited::Answer, lines);
}

QByteArray ReadMeasurementLine()
{
    return ReadAwaited(Awaited::Measurement, nullptr);
}

void FlushInput(QList<QByteArray>* lines)
{
    DiscardInput(lines);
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
    const WaitEnd end = WaitFor(deadline, [] {
        while (const auto line = port().takeLine())
            SetAsideLine(*line);
        return !MeasurementOwed();
    });
    ShowPanels(true, true);
    if (end == WaitEnd::Cancelled || end == WaitEnd::Lost) {
        RecordWaitFailure(end);
        return false;
    }
    return true;
}

bool AwaitQuietLine(bool fromNow)
{
    if (!port().isOpen())
        return true;   // the request's own write tells why nothing goes out
    QElapsedTimer called, quietSeen;
    called.start();
    QByteArray setAside;
    bool keepsSending = false;
    const WaitEnd end = WaitFor(QDeadlineTimer(QDeadlineTimer::Forever), [&] {
        // After the program was held up (a busy machine) two things can hide
        // a line that is still sending. Input that reached the device but
        // that the port has yet to fetch: inputWaiting() sees it. And a line
        // served from this same event loop (an instrument simulated on a
        // pseudo-terminal, as in the tests) was held up too: what it was due
        // to send is still a pending event, which the wait's own poll timer
        // can overtake. So what is due runs first, then both are looked at,
        // and a quiet line is looked at once more a poll later: what was
        // sent just now has reached the device by then.
        QCoreApplication::processEvents();
        setAside += port().takeAll();
        qint64 quietMs = port().inputWaiting() ? 0 : port().quietMs();
        if (quietMs < 0)
            quietMs = std::numeric_limits<qint64>::max();
        if (fromNow)
            quietMs = std::min(quietMs, called.elapsed());
        if (quietMs < ScaledMs(QuietSeconds)) {
            quietSeen.invalidate();
            keepsSending = called.elapsed() >= ScaledMs(QuietLimitSeconds);
            return keepsSending;
        }
        if (!quietSeen.isValid())
            quietSeen.start();
        return quietSeen.elapsed() >= PollMs;
    });
    SetAsideInput(setAside);
    if (end == WaitEnd::Done && !keepsSending)
        return true;
    if (keepsSending)
        RecordFailure(Failure::Other, KeepsSendingMessage(port().device()), Icon::Exclamation);
    else
        RecordWaitFailure(end);   // the user's Esc is a cancel, not a busy instrument
    return false;
}

void CheckTopconCancel(QList<QByteArray>* lines)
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
        FlushInput();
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
