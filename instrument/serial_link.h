// The serial link: framed commands, replies with their time-out, pauses,
// flushing and the initialisation of the instrument. The waits run a local
// event loop on a monotonic clock: the windows stay live and a CancelFlag set
// by Esc or a Cancel button ends them at the next poll. The outcome of every
// wait is CancelFlag.
#pragma once

#include <QByteArray>
#include <QString>

namespace OstrelWindows {

constexpr double ReplyTimeoutSeconds = 30;

// Every wait lasts its nominal time multiplied by this (1 in the program;
// tests shorten the waits).
void SetTimeScale(double scale);

// Frames the command for the current instrument type and writes it; other
// types send nothing. A failed write sets CancelFlag.
void SendCommand(const QByteArray& command);
// Writes the bytes as they are.
void SendRaw(const QByteArray& bytes);
// Collects input until it ends in CR LF (returned with it). CancelFlag set
// ends the wait at once; 30 seconds without the line end set CancelFlag. The
// text is returned as collected, possibly partial.
QByteArray ReadReply();
// Waits that long unless CancelFlag is or becomes set.
void Pause(double seconds);
// Discards the unread input.
void FlushInput();

// Topcon only: "Z10" and its reply.
void CheckTopconCancel();
// The start-up commands of the current instrument type.
void InstrumentSetup();

// (Re)opens the port with COMSettings and initialises the instrument.
// CancelFlag clear afterwards means the instrument answered; a port or
// settings that cannot be used are reported and set CancelFlag.
void InitializeComm(const QString& portName);
bool PortOpen();

// InitializeComm with COMPort until the instrument answers. With askFirst the
// user is asked to cable the instrument before every attempt and may cancel
// there; without it a failed attempt offers Cancel with its error message.
// True when the instrument answered.
bool InitializeCommUntilAnswered(bool askFirst);

// Station > Reset Connection.
void ResetConnection();

inline const QString CableQuestion =
    QStringLiteral("Cable the total station to the computer and communications will be initialized.");
inline const QString CommunicationsError =
    QStringLiteral("Communications error with total station.  Verify that it is turned on");

} // namespace OstrelWindows
