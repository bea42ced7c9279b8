// The instruments' serial protocols as pure functions: command framing, the
// Topcon check value, the measurement replies and the horizontal-angle
// commands. Nothing here touches the port or the shared state.
#pragma once

#include "state.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace OstrelWindows {

enum class Make { Topcon, Wild, Sokkia, Other };

// The protocol family of an instrument type, compared without regard to case;
// "None", "Simulate" and "" are Other.
Make MakeOf(const QString& instrument);
bool IsSimulate(const QString& instrument);

constexpr char ETX = 3, ACK = 6, DC1 = 17, DC2 = 18;
inline const QByteArray CRLF = QByteArrayLiteral("\r\n");

// The exclusive-or of all bytes as three decimal digits ("000" to "255").
QByteArray TopconBCC(const QByteArray& text);

// A command as it goes on the line: Topcon adds its check value, ETX and
// CR LF, Wild CR LF, Sokkia nothing. Other types send nothing (empty).
QByteArray FrameCommand(Make make, const QByteArray& command);

// The Topcon acknowledgement of a measurement: ACK, its check value, ETX, CR LF.
QByteArray TopconAcknowledgement();

// Commands of the exchanges.
inline const QByteArray TopconStart = "ST0";
inline const QByteArray TopconCancelCheck = "Z10";
inline const QByteArray TopconMeasureMode = "Z34";
inline const QByteArray TopconMeasure = "C";
inline const QByteArray WildSetup1 = "SET/41/0";
inline const QByteArray WildSetup2 = "SET/149/2";
inline const QByteArray WildMeasure = "GET/M/WI11/WI21/WI22/WI31/WI51";
// Sent before and after a Wild's measurement request, as the start-up sends
// it: the instrument answers its commands in turn, so whatever it sent
// before its answer to this one came before the request, or after the
// measurement.
inline const QByteArray WildInTurn = WildSetup1;
inline const QByteArray SokkiaMeasure = QByteArray(1, DC1);
inline const QByteArray SokkiaCancel = QByteArray(1, DC2);

// A character that the port received with a parity or framing error stands
// in the input as this one (SUB): no reply holds it, so its line is refused.
constexpr char DamagedChar = 0x1A;

// The first reply line of the input (up to and including its CR LF), taken
// out of it; what follows stays for the next read. Nothing while no line is
// complete.
std::optional<QByteArray> TakeLine(QByteArray& input);
// How much of the input its whole lines make up, from its start to its last
// CR LF: what follows is a line begun.
qsizetype WholeLinesSize(const QByteArray& input);

// The instrument's cancel answer, with or without its line end.
bool IsCancelReply(const QByteArray& reply);

// A line of nothing but blanks and its line end.
bool IsBlankLine(const QByteArray& line);

// The make's answer to a command, which is never a measurement: Topcon a
// frame with its check value and ETX that is not a measurement (the
// acknowledgement), Wild "?" or an error code beginning with "@". Sokkia
// answers nothing but measurements.
bool IsAnswerLine(Make make, const QByteArray& line);

// The make's answer that it cannot do what it was asked: a Wild's error
// code ("@W127", "@E139"). To a measurement request it is the answer.
bool IsErrorAnswer(Make make, const QByteArray& line);

// Where an answer of the make that ends the line begins, after other bytes
// on it: a stray byte, or part of a line cut off, that reached the line just
// before the answer. An answer so found begins with a character that no
// other line of the make holds (a Topcon's ACK, a Wild's "?" or "@"), so
// that no measurement is ever cut. 0 when the line is an answer as it
// stands, or ends in none.
qsizetype AnswerStart(Make make, const QByteArray& line);

// A line that holds a measurement, or part of one, of the make: Topcon the
// shape of a measurement, Wild a whole GSI word, Sokkia anything but a blank
// line. Lines set aside are told apart by it.
bool LooksLikeMeasurement(Make make, const QByteArray& line);

// A line that holds a measurement, or begins as one: what a measurement cut
// off or damaged on the way leaves (a Topcon's "?" or "R", a Wild's word
// index or "*" as its first character but for noise, and what
// LooksLikeMeasurement holds).
bool IsPartOfMeasurement(Make make, const QByteArray& line);

// A character that a measurement of the make may hold: Topcon any printable
// one (the values the program does not use may hold any), Wild digits,
// letters, points, signs and the "*" of the 16-digit form, Sokkia digits,
// signs and the E of an error word.
bool IsMeasurementChar(Make make, char c);
// Bytes that can be no measurement, nor part of one, nor the cancel answer:
// not one measurement character among them (a NUL, DEL, a byte above 127, a
// character received with an error, as a cable plugged in or a power dip
// puts on the line). What is left of a reply cut off or damaged on the way
// always holds one.
bool IsNoise(Make make, const QByteArray& text);

// A Topcon line that has the shape of a measurement: the 45 characters of a
// measurement (after leading control characters and blanks), followed by its
// check value and ETX when it has them. Acknowledgements and other answers
// are not measurements.
bool IsTopconMeasurementLine(const QByteArray& line);

// Leading characters with codes up to 32 removed while more than one remains.
QByteArray StripLeadingControl(const QByteArray& reply);

// A line as the user may read it: control characters as <n>, the line end
// left out.
QString ShownLine(const QByteArray& line);

// Status of a parsed reply (0 = good) and the message shown for it.
enum ReplyCode {
    ReplyGood = 0,
    ReplyNotRecognised = 1,
    ReplyNotDMS = 2,
    ReplyWildNoDistance = 4,
    ReplyTopconUnits = 5,
    ReplyParity = 6,
    ReplySokkiaNoDistance = 10,
    ReplyNotMetres = 11,    // a distance or prism constant in feet or an unknown unit
    ReplyLongWords = 12,    // Wild: the 16-digit form of the words
    ReplyWildNoConstant = 13,   // Wild: no word 51, so the constant the instrument took off is unknown
    ReplyDamaged = 14,          // the line does not have its make's layout: changed on the line
    ReplyWildNoHorizontal = 15, // Wild: no word 21
    ReplyWildNoVertical = 16,   // Wild: no word 22
    ReplyWildNoSlope = 17,      // Wild: no word 31
    ReplyWildHorizontalDistance = 18,   // Wild: word 32 (the horizontal distance) in place of 31
    ReplyEmpty = -99,
};
// The message for a code; the device names the port in the messages that
// tell the user to look at the line.
QString ReplyCodeMessage(int code, const QString& device = {});
QString DamagedMeasurementMessage(const QString& device);
// The four line settings as the messages name them: "the same baud rate,
// ... as" the place where the program's are set.
QString SameLineSettings();

// Fills SlopeD, Hangle, Vangle and PrismConstant of the shot from a
// measurement reply, read strictly against the make's whole layout; a
// refused reply may have changed some of them.
int ParseReply(Make make, const QByteArray& reply, Ostrel::ShotData& shot);

// The angle digits of the horizontal-angle command: an empty text gives
// ddd mm ss from the three numbers, a text with a point its degrees and four
// digits after the point, any other text itself.
QByteArray AngleDigits(const QString& angle, int degrees, int minutes, int seconds);
// The command that sets the horizontal angle (unframed); empty for types
// that have none.
QByteArray HorizontalAngleCommand(Make make, const QByteArray& digits);

} // namespace OstrelWindows
