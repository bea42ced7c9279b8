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
inline const QByteArray SokkiaMeasure = QByteArray(1, DC1);
inline const QByteArray SokkiaCancel = QByteArray(1, DC2);

// The first reply line of the input (up to and including its CR LF), taken
// out of it; what follows stays for the next read. Nothing while no line is
// complete.
std::optional<QByteArray> TakeLine(QByteArray& input);

// The instrument's cancel answer, with or without its line end.
bool IsCancelReply(const QByteArray& reply);

// A Topcon line that has the shape of a measurement: the 45 characters of a
// measurement (after leading control characters and blanks), followed by its
// check value and ETX when it has them. Acknowledgements and other answers
// are not measurements.
bool IsTopconMeasurementLine(const QByteArray& line);

// Leading characters with codes up to 32 removed while more than one remains.
QByteArray StripLeadingControl(const QByteArray& reply);

// Status of a parsed reply (0 = good) and the message shown for it.
enum ReplyCode {
    ReplyGood = 0,
    ReplyNotRecognised = 1,
    ReplyNotDMS = 2,
    ReplyWildNoDistance = 4,
    ReplyTopconUnits = 5,
    ReplyParity = 6,
    ReplySokkiaNoDistance = 10,
    ReplyNotMetres = 11,    // Wild: a distance or prism constant in feet or an unknown unit
    ReplyLongWords = 12,    // Wild: the 16-digit form of the words
    ReplyWildNoConstant = 13,   // Wild: no word 51, so the constant the instrument took off is unknown
    ReplyEmpty = -99,
};
QString ReplyCodeMessage(int code);

// Fills SlopeD, Hangle, Vangle and PrismConstant of the shot from a
// measurement reply; a failed parse may have changed some of them.
int ParseReply(Make make, const QByteArray& reply, Ostrel::ShotData& shot);

// The angle digits of the horizontal-angle command: an empty text gives
// ddd mm ss from the three numbers, a text with a point its degrees and four
// digits after the point, any other text itself.
QByteArray AngleDigits(const QString& angle, int degrees, int minutes, int seconds);
// The command that sets the horizontal angle (unframed); empty for types
// that have none.
QByteArray HorizontalAngleCommand(Make make, const QByteArray& digits);

} // namespace OstrelWindows
