#include "serial_link.h"

#include "busy_pointer.h"
#include "prompter.h"
#include "protocol.h"
#include "serial_port.h"
#include "state.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cmath>

using namespace Ostrel;

namespace OstrelWindows {
namespace {

double timeScale = 1;
// How often a wait looks at CancelFlag when nothing else wakes it.
constexpr qint64 PollMs = 20;
// The first write that failed since the port was opened.
QString writeError;

QDeadlineTimer Deadline(double seconds)
{
    return QDeadlineTimer(std::llround(seconds * 1000 * timeScale), Qt::PreciseTimer);
}

// Runs the event loop until input arrives, the deadline passes or the poll
// interval ends.
void WaitForEvents(const QDeadlineTimer& deadline)
{
    QEventLoop loop;
    QTimer poll;
    poll.setSingleShot(true);
    poll.setTimerType(Qt::PreciseTimer);
    QObject::connect(&poll, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&port(), &SerialPort::readyRead, &loop, &QEventLoop::quit);
    poll.start(static_cast<int>(std::clamp<qint64>(deadline.remainingTime(), 0, PollMs)));
    loop.exec();
}

void Write(const QByteArray& bytes)
{
    if (bytes.isEmpty() || port().write(bytes))
        return;
    if (writeError.isEmpty())
        writeError = port().isOpen()
            ? QStringLiteral("Writing to the serial port %1 failed: %2").arg(port().device(), port().errorText())
            : QStringLiteral("The serial port is not open.");
    CancelFlag = true;
}

void Fail(const QString& message)
{
    MsgBox(message);
    CancelFlag = true;
}

} // namespace

void SetTimeScale(double scale)
{
    timeScale = scale;
}

void SendCommand(const QByteArray& command)
{
    Write(FrameCommand(MakeOf(Instrument), command));
}

void SendRaw(const QByteArray& bytes)
{
    Write(bytes);
}

QByteArray ReadReply()
{
    QByteArray reply;
    if (!port().isOpen()) {
        CancelFlag = true;
        return reply;
    }
    const QDeadlineTimer deadline = Deadline(ReplyTimeoutSeconds);
    for (;;) {
        reply += port().readAll();
        if (CancelFlag || reply.endsWith(CRLF) || deadline.hasExpired())
            break;
        WaitForEvents(deadline);
    }
    if (!reply.endsWith(CRLF))
        CancelFlag = true;
    return reply;
}

void Pause(double seconds)
{
    const QDeadlineTimer deadline = Deadline(seconds);
    while (!CancelFlag && !deadline.hasExpired())
        WaitForEvents(deadline);
}

void FlushInput()
{
    port().discardInput();
}

void CheckTopconCancel()
{
    if (MakeOf(Instrument) != Make::Topcon)
        return;
    SendCommand(TopconCancelCheck);
    ReadReply();
}

void InstrumentSetup()
{
    switch (MakeOf(Instrument)) {
    case Make::Topcon:
        SendCommand(TopconStart);
        break;
    case Make::Wild:
        SendCommand(WildSetup1);
        ReadReply();
        SendCommand(WildSetup2);
        ReadReply();
        Pause(0.5);
        FlushInput();
        break;
    default:
        break;
    }
}

void InitializeComm(const QString& portName)
{
    CancelFlag = false;
    port().close();
    if (COMSettings.isEmpty() || portName.isEmpty()) {
        MsgBox(QStringLiteral("The COMport settings (baud rate, parity, stop bits, data bits) have not "
                              "yet been set. Go to select total station to do this."),
               Buttons::OK, Icon::Information);
        CancelFlag = true;   // nothing was opened: not an instrument that answered
        return;
    }
    const auto settings = ParseSettings(COMSettings);
    if (!settings)
        return Fail(BadSettingsMessage(COMSettings));
    const auto device = DevicePath(portName);
    if (!device)
        return Fail(UnknownPortMessage(portName));
    if (const auto error = port().open(*device, *settings))
        return Fail(*error);
    writeError.clear();
    InstrumentSetup();
    CheckTopconCancel();
    if (!writeError.isEmpty())
        Fail(writeError);
}

bool PortOpen()
{
    return port().isOpen();
}

bool InitializeCommUntilAnswered(bool askFirst)
{
    for (;;) {
        if (askFirst && MsgBox(CableQuestion, Buttons::OKCancel) != Answer::OK)
            return false;
        {
            BusyPointer busy;
            InitializeComm(COMPort);
        }
        if (!CancelFlag)
            return true;
        const Answer again = MsgBox(CommunicationsError, askFirst ? Buttons::OK : Buttons::RetryCancel);
        if (!askFirst && again != Answer::Retry)
            return false;
    }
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
        InitializeComm(COMPort);
        if (!CancelFlag)
            MsgBox(QStringLiteral("The connection is reset.  Use this option when the computer "
                                  "powers off while the program is running."));
        else if (PortOpen())   // a port that failed to open was reported already
            MsgBox(CommunicationsError);
    } else if (IsSimulate(Instrument)) {
        MsgBox(QStringLiteral("A simulated station cannot be reset"));
    } else {
        MsgBox(QStringLiteral("A valid total station type has not yet been selected so the "
                              "connection can not be reset."),
               Buttons::OK, Icon::Information);
    }
}

} // namespace OstrelWindows
