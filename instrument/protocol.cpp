#include "protocol.h"

#include "helpers.h"

#include <algorithm>
#include <cmath>

namespace OstrelWindows {
namespace {

// Characters pos..pos+len-1 counted from 1, as far as the text reaches.
QByteArray Mid(const QByteArray& s, qsizetype pos, qsizetype len = -1)
{
    return pos < 1 ? QByteArray() : s.mid(pos - 1, len);
}

double Value(const QByteArray& text)
{
    return Ostrel::LeadingNumber(QString::fromLatin1(text));
}

// "ddd" and "mmss" joined by a point: the ddd.mmss notation.
double AngleValue(const QByteArray& degrees, const QByteArray& minutesSeconds)
{
    return Value(degrees + '.' + minutesSeconds);
}

QByteArray WithoutLineEnd(QByteArray s)
{
    while (!s.isEmpty() && (s.endsWith('\r') || s.endsWith('\n') || s.endsWith(' ')))
        s.chop(1);
    return s;
}

int ParseTopcon(const QByteArray& reply, Ostrel::ShotData& shot)
{
    const QByteArray s = StripLeadingControl(reply);
    if (!s.startsWith('R') && !s.startsWith('?'))
        return s.startsWith('U') ? ReplyTopconUnits : ReplyNotRecognised;
    const qsizetype etx = s.indexOf(ETX);   // 0-based: the text before it is s.left(etx)
    if (etx >= 0) {
        // An ETX within the first three characters leaves no room for a check value.
        if (etx < 3 || s.mid(etx - 3, 3) != TopconBCC(s.left(etx - 3)))
            return ReplyParity;
    }
    shot.SlopeD = Value(Mid(s, 2, 9)) / 1000;
    shot.Hangle = AngleValue(Mid(s, 19, 4), Mid(s, 23, 4));
    shot.Vangle = AngleValue(Mid(s, 12, 3), Mid(s, 15, 4));
    shot.PrismConstant = Value(Mid(s, 43, 3)) / 1000;
    return Mid(s, 27, 1) == "d" ? ReplyGood : ReplyNotDMS;
}

// A Wild reply is a line of GSI words: a two-character index, four
// information characters (the last of them the unit), a sign and eight data
// digits, each word followed by a blank. The 16-digit form of the words,
// marked by a "*" before the first word, is refused: the program's own
// words (the horizontal angle) are 8-digit ones.

// The reply from the word with that index on, found at the start of a word
// whatever its information characters; empty when there is none.
QByteArray GsiWord(const QByteArray& reply, const QByteArray& index)
{
    for (qsizetype at = reply.indexOf(index); at >= 0; at = reply.indexOf(index, at + 1))
        if (at == 0 || static_cast<unsigned char>(reply[at - 1]) <= ' ')
            return reply.mid(at);
    return {};
}

// Units of the last data digit in a metre, by the unit character of a
// distance word: metres to the millimetre, the tenth and the hundredth of a
// millimetre. Feet (1 and 7) and any other character have none: a distance
// read in the wrong unit would be stored without a word.
std::optional<double> DigitsPerMetre(const QByteArray& unit)
{
    if (unit == "0")
        return 1000;
    if (unit == "6")
        return 10000;
    if (unit == "8")
        return 100000;
    return std::nullopt;
}

int ParseWild(const QByteArray& reply, Ostrel::ShotData& shot)
{
    if (StripLeadingControl(reply).startsWith('*'))
        return ReplyLongWords;
    const qsizetype start = reply.indexOf("21.");
    if (start < 0)
        return ReplyNotRecognised;
    const QByteArray s = reply.mid(start);
    if (Mid(s, 6, 1) != "4")
        return ReplyNotDMS;
    shot.Hangle = AngleValue(Mid(s, 7, 4), Mid(s, 11, 4));
    if (Mid(s, 22, 1) != "4")
        return ReplyNotDMS;
    shot.Vangle = AngleValue(Mid(s, 23, 4), Mid(s, 27, 4));
    const QByteArray distance = GsiWord(s, "31");
    if (distance.isEmpty())
        return ReplyWildNoDistance;
    const auto distanceUnit = DigitsPerMetre(Mid(distance, 6, 1));
    if (!distanceUnit)
        return ReplyNotMetres;
    shot.SlopeD = Value(Mid(distance, 7, 9)) / *distanceUnit;
    if (shot.SlopeD == 0)
        return ReplyWildNoDistance;
    // The signed millimetres that end word 51, in the word's unit (left
    // blank: millimetres). Without the word the reply's last characters are
    // the distance's digits, not a constant.
    const QByteArray constant = GsiWord(s, "51");
    if (constant.isEmpty())
        return ReplyWildNoConstant;
    const QByteArray constantUnit = Mid(constant, 6, 1);
    const auto perMetre = constantUnit == "." ? std::optional<double>(1000) : DigitsPerMetre(constantUnit);
    if (!perMetre)
        return ReplyNotMetres;
    shot.PrismConstant = Value(Mid(constant, 12, 4)) / *perMetre;
    return ReplyGood;
}

// Words of a Sokkia reply: distance, vertical angle, horizontal angle and
// possibly more, separated by single blanks; a word beginning with E is an
// error report.
int ParseSokkia(const QByteArray& reply, Ostrel::ShotData& shot)
{
    shot.PrismConstant = 0;
    const QByteArray s = WithoutLineEnd(reply).trimmed();
    const qsizetype p1 = s.indexOf(' ');
    if (p1 <= 0)
        return ReplyNotRecognised;
    shot.SlopeD = Value(s.left(p1)) / 1000;
    // The distance word has no fixed width: a run of digits past every
    // number (line noise) is no distance to compute a point from.
    if (!std::isfinite(shot.SlopeD))
        return ReplyNotRecognised;
    if (shot.SlopeD == 0)
        return ReplySokkiaNoDistance;
    const QByteArray rest = s.mid(p1 + 1);
    const qsizetype p2 = rest.indexOf(' ');
    if (p2 <= 0 || rest.startsWith('E'))
        return ReplyNotRecognised;
    shot.Vangle = AngleValue(rest.left(3), rest.mid(3, 4));
    const QByteArray rest2 = rest.mid(p2 + 1);
    if (rest2.isEmpty() || rest2.startsWith(' ') || rest2.startsWith('E'))
        return ReplyNotRecognised;
    shot.Hangle = AngleValue(rest2.left(3), rest2.mid(3, 4));
    return ReplyGood;
}

} // namespace

Make MakeOf(const QString& instrument)
{
    const QString t = instrument.toLower();
    if (t == QLatin1String("topcon"))
        return Make::Topcon;
    if (t == QLatin1String("wild"))
        return Make::Wild;
    if (t == QLatin1String("sokkia"))
        return Make::Sokkia;
    return Make::Other;
}

bool IsSimulate(const QString& instrument)
{
    return instrument.compare(QLatin1String("simulate"), Qt::CaseInsensitive) == 0;
}

QByteArray TopconBCC(const QByteArray& text)
{
    unsigned char bcc = 0;
    for (char c : text)
        bcc ^= static_cast<unsigned char>(c);
    return QByteArray::number(bcc).rightJustified(3, '0');
}

QByteArray FrameCommand(Make make, const QByteArray& command)
{
    switch (make) {
    case Make::Topcon: return command + TopconBCC(command) + ETX + CRLF;
    case Make::Wild: return command + CRLF;
    case Make::Sokkia: return command;
    case Make::Other: break;
    }
    return {};
}

QByteArray TopconAcknowledgement()
{
    return FrameCommand(Make::Topcon, QByteArray(1, ACK));
}

std::optional<QByteArray> TakeLine(QByteArray& input)
{
    const qsizetype end = input.indexOf(CRLF);
    if (end < 0)
        return std::nullopt;
    QByteArray line = input.left(end + CRLF.size());
    input.remove(0, line.size());
    return line;
}

bool IsCancelReply(const QByteArray& reply)
{
    return reply == "CANCEL" || reply == "CANCEL\r\n";
}

QByteArray StripLeadingControl(const QByteArray& reply)
{
    qsizetype i = 0;
    while (reply.size() - i > 1 && static_cast<unsigned char>(reply[i]) <= 32)
        ++i;
    return reply.mid(i);
}

bool IsTopconMeasurementLine(const QByteArray& line)
{
    constexpr qsizetype MeasurementLength = 45;
    QByteArray s = WithoutLineEnd(StripLeadingControl(line));
    if (const qsizetype etx = s.indexOf(ETX); etx >= 0) {
        if (etx != s.size() - 1)
            return false;
        s = s.left(etx - std::min<qsizetype>(etx, 3));   // the check value goes too
    }
    if (s.size() < MeasurementLength)
        return false;
    return std::all_of(s.cbegin(), s.cend(), [](char c) { return c >= ' ' && c < 127; });
}

QString ReplyCodeMessage(int code)
{
    switch (code) {
    case ReplyGood: return {};
    case ReplyNotRecognised:
    case ReplyTopconUnits:
        return QStringLiteral("ERROR: Instrument was not in Vertical distance mode.  Reset instrument.");
    case ReplyParity: return QStringLiteral("ERROR: Parity error.  Shot must be retaken.");
    case ReplyNotDMS: return QStringLiteral("ERORR: Angles not in degrees.  Reset instrument.");
    case ReplyNotMetres:
        return QStringLiteral("ERROR: Distance not in metres.  Set the instrument's distance unit to metres.");
    case ReplyLongWords:
        return QStringLiteral("ERROR: The instrument sends 16-digit words.  Set it to 8-digit words (GSI 8).");
    default: return QStringLiteral("ERROR: Unknown error.  Shot must be retaken.");
    }
}

int ParseReply(Make make, const QByteArray& reply, Ostrel::ShotData& shot)
{
    if (reply.isEmpty())
        return ReplyEmpty;
    switch (make) {
    case Make::Topcon: return ParseTopcon(reply, shot);
    case Make::Wild: return ParseWild(reply, shot);
    case Make::Sokkia: return ParseSokkia(reply, shot);
    case Make::Other: break;
    }
    return ReplyEmpty;
}

QByteArray AngleDigits(const QString& angle, int degrees, int minutes, int seconds)
{
    if (angle.isEmpty())
        return QByteArray::number(degrees).rightJustified(3, '0')
             + QByteArray::number(minutes).rightJustified(2, '0')
             + QByteArray::number(seconds).rightJustified(2, '0');
    const QByteArray text = angle.toLatin1();
    const qsizetype point = text.indexOf('.');
    if (point < 0)
        return text;
    return text.left(point) + (text.mid(point + 1) + "0000").left(4);
}

QByteArray HorizontalAngleCommand(Make make, const QByteArray& digits)
{
    switch (make) {
    case Make::Topcon: {
        qsizetype i = 0;
        while (i < digits.size() && digits[i] == ' ')
            ++i;
        return "J+" + digits.mid(i) + "d";
    }
    case Make::Wild: return "PUT/21...4+" + ("000" + digits + "0 ").right(9);
    default: return {};
    }
}

} // namespace OstrelWindows
