// The serial link: framed commands, replies with their time-out, pauses,
// flushing and the initialisation of the instrument. Each exchange reads the
// answers to its own commands and nothing else: unread input is discarded
// before a command goes out, and a read takes one reply line, leaving what
// follows for the next read. A line is judged only when it is whole, or once
// it has stalled (see Line): part of one is never read as a line of its own.
// The waits sleep in a local event loop on a
// monotonic clock: the windows stay live, and CancelFlag set by Esc or a
// Cancel button, a lost device or the time-out end them. The outcome of
// every wait is CancelFlag; LastFailure says why.
#pragma once

#include "prompter.h"
#include "protocol.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace OstrelWindows {

// How long a reply is awaited: 30 seconds (the earlier edition 15).
double ReplyTimeoutSeconds();
// A measurement is asked for only once the line has been quiet this long:
// whatever was on its way (a late reply, a repeat) comes in first and is
// set aside...
constexpr double QuietSeconds = 2;
// ...but no longer than this: an instrument that keeps sending is busy.
constexpr double QuietLimitSeconds = 10;

// An instrument sends the characters of a line back to back: a line begun
// whose next character has not come for this long has stalled, and is
// judged as it stands, however long the reply's own wait.
constexpr double StallSeconds = 1;

// Every wait lasts its nominal time multiplied by this (1 in the program;
// tests shorten the waits).
void SetTimeScale(double scale);

// A line the instrument sent, as a read took it: its bytes, and how it ended.
struct Line {
    enum class End {
        Whole,     // with its CR LF
        Stalled,   // its next character did not come for StallSeconds
        Unended,   // characters still came when the reply's wait ran out
    };
    QByteArray text;
    End end = End::Whole;

    bool whole() const { return end == End::Whole; }
    bool operator==(const Line&) const = default;
};

// What a discard does with a line begun whose end has not come.
enum class LineBegun {
    Awaited,   // its rest is awaited until the line is whole or stalls, then it is set aside
    Kept,      // it stays for the next read, which sees it whole
};

// Why the running exchange failed. The first failure of an exchange counts:
// the steps that follow it (a cancel check, a flush) do not change it.
enum class Failure {
    None,
    Cancelled,   // the user ended a wait: nothing to tell
    NoAnswer,    // the instrument did not answer in time
    Unreadable,  // the instrument sent only what cannot be read: the line settings differ
    Port,        // the port or its settings cannot be used: FailureMessage says why
    Other,       // the port or the instrument failed: FailureMessage says how
};
Failure LastFailure();
// What to tell the user about the failure; empty for None and Cancelled.
QString FailureMessage();
// Shows FailureMessage, when there is one.
void ShowFailure();
// Records a failure of the running exchange, unless one is recorded
// already, and sets CancelFlag.
void RecordFailure(Failure kind, const QString& message = {}, Ostrel::Icon icon = Ostrel::Icon::None);
void ClearFailure();
// The start of an exchange: CancelFlag and the failure cleared.
void BeginExchange();

// Frames the command for the current instrument type and writes it; other
// types send nothing. A command never goes out while a line comes in: the
// unread input is discarded first as FlushInput(LineBegun::Awaited, lines)
// does. A failed write is a failure.
void SendCommand(const QByteArray& command, QList<Line>* lines = nullptr);
// Writes the bytes as they are, after the same discard.
void SendRaw(const QByteArray& bytes, QList<Line>* lines = nullptr);
// The next line, blank ones too. Every read takes one line: whole, or as it
// stands once it has stalled, or when the reply's wait (ReplyTimeoutSeconds)
// runs out while its characters still come; what follows it stays for the
// next read. Nothing when the wait ends without one: CancelFlag is then set
// and LastFailure says why (the user's cancel, a lost device, no line in
// time). A line begun when the user ends the wait stays for the next read,
// which sees it whole.
std::optional<Line> ReadReply();
// The instrument's answer to the command just sent (IsAnswerLine): other
// lines are set aside, and those worth a note also go to `lines` when it is
// given. A wait that runs out after the instrument sent only what cannot be
// read (noise among it) is Unreadable.
std::optional<Line> ReadAnswer(QList<Line>* lines = nullptr);
// The line the instrument sends for a measurement request: the first that is
// neither blank, nor noise (IsNoise; set aside), nor an answer of the make
// (an earlier command's answer), or the make's error code, which answers the
// request. It may be cut off (not whole). A wait that runs out after the
// instrument sent only noise is Unreadable.
std::optional<Line> ReadMeasurementLine();
// Waits that long unless CancelFlag is or becomes set or the device is lost.
void Pause(double seconds);
// Discards the unread input, setting aside its lines (noise among them:
// IsNoise), and hands those worth a note (measurements, lines that cannot be
// read) to `lines` when it is given. Every line received before the discard
// is seen. What becomes of a line begun, `begun` says; when the user or a
// lost device ends the wait for its rest, it stays for the next read.
void FlushInput(LineBegun begun, QList<Line>* lines = nullptr);

// After a line is read: waits the few character times in which the first
// character of a line sent right behind it would come (an instrument sends
// its lines back to back), so that the next read or discard sees that line.
// It ends as soon as anything is in, and costs a Sokkia's shot, which no
// further exchange follows, a few hundredths of a second at 1200 baud.
void AwaitLineRightBehind();

// Before a measurement request: sets aside what comes in until no character
// has come for QuietSeconds (fromNow: counted from the call, so that an
// instrument just told to stop can still send what it had). False, with a
// failure recorded, when the line does not go quiet within
// QuietLimitSeconds or the user ends the wait.
bool AwaitQuietLine(bool fromNow = false);

// A measurement request has gone out. Its reply is owed until it is read,
// or, once the request is given up, until a measurement or the instrument's
// cancel answer comes in and is set aside; the instrument may send it
// however late.
void MeasurementRequested();
// The reply was read.
void MeasurementSettled();
bool MeasurementOwed();
// Before a measurement request: while a reply is owed and its request's own
// time-out has not passed, waits for it (status panel 7 says so). False,
// with a failure recorded, when the user ends the wait or the device is
// lost.
bool AwaitOwedReply();
inline const QString WaitingForGivenUp =
    QStringLiteral("Waiting for the instrument to end the measurement given up");

// Topcon only: "Z10" and its answer; the lines that come before the answer
// (and before the command) go to `lines` when it is given.
void CheckTopconCancel(QList<Line>* lines = nullptr);
// The start-up commands of the current instrument type, each answer read
// before the next command; a missing answer ends them. A Topcon's answer to
// ST0 is read when it comes, and its absence fails nothing.
void InstrumentSetup();

// (Re)opens the port with COMSettings and initialises the instrument.
// CancelFlag clear afterwards means the instrument answered. A port or
// settings that cannot be used are reported here and set CancelFlag; a
// silent instrument or the user's cancel only set it. Refused while another
// exchange runs.
void InitializeComm(const QString& portName);
bool PortOpen();
// After the device was lost, opens it again with the same settings; the
// message for the user when it cannot be opened. Nothing when the port is
// open or was never lost.
std::optional<QString> ReopenLostPort();

// InitializeComm with COMPort until the instrument answers. With askFirst the
// user is asked to cable the instrument before every attempt and may cancel
// there; without it a failed attempt offers Cancel with its message. Each
// failed attempt gives one message; the user's cancel of a wait ends the
// attempts without one. The earlier edition makes one attempt. True when the
// instrument answered.
bool InitializeCommUntilAnswered(bool askFirst);
// The same, asking first, for the port just chosen in the instrument window:
// a port that cannot be used there (one that does not exist, or is held by
// another program) is told once and ends the attempts, as one initialised:
// cabling the instrument does not mend it.
bool InitializeCommOnChosenPort();

// Station > Reset Connection.
void ResetConnection();

inline const QString CableQuestion =
    QStringLiteral("Cable the total station to the computer and communications will be initialized.");
// An instrument that sends nothing may be off, or set to other line settings
// and so take no command: both are named.
inline const QString CommunicationsError =
    QStringLiteral("Communications error with total station.  Verify that it is turned on, that its cable is in, "
                   "and that it has ")
    + SameLineSettings() + QLatin1Char('.');

QString NoAnswerMessage(const QString& device);
QString LostMessage(const QString& device, const QString& systemText);
QString BusyMessage(const QString& device);
QString KeepsSendingMessage(const QString& device);
QString LineSettingsMessage(const QString& device);

} // namespace OstrelWindows
