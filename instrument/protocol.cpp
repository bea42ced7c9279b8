/*
 * Holds the byte-level rules of the three instrument makes: framing commands, cutting input into
 * CRLF-ended lines, telling answers, measurements, parts of them and noise apart, and building
 * angle commands and messages for the user. MakeOf picks the make from the instrument name and
 * every rule switches on it; Make::Other gets no framing, answers or measurements.
 */
#include "protocol.h"

#include "replies.h"

#include <algorithm>
#include <cmath>

namespace OstrelWindows {
namespace {

QByteArray WithoutLineEnd(QByteArray s)
{
    while (!s.isEmpty() && (s.endsWith('\r') || s.endsWith('\n') || s.endsWith(' ')))
        s.chop(1);
    return s;
}

} // namespace

// The name is matched without regard to case; any other name, "simulate" included, gives
// Make::Other.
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
    // XOR of every byte, written as three decimal digits: "AB" gives 0x41 ^ 0x42 = 3, so "003";
    // the value never passes 255, so three digits always suffice.
    unsigned char bcc = 0;
    for (char c : text)
        bcc ^= static_cast<unsigned char>(c);
    return QByteArray::number(bcc).rightJustified(3, '0');
}

QByteArray FrameCommand(Make make, const QByteArray& command)
{
    switch (make) {
    // Topcon frames carry the check value, ETX and CRLF, Wild frames only CRLF, and Sokkia
    // commands go bare.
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
    // Only a full CRLF ends a line; a lone CR or LF waits in the input for more bytes. "A\r\nB"
    // yields "A\r\n" and leaves "B".
    const qsizetype end = input.indexOf(CRLF);
    if (end < 0)
        return std::nullopt;
    QByteArray line = input.left(end + CRLF.size());
    input.remove(0, line.size());
    return line;
}

qsizetype WholeLinesSize(const QByteArray& input)
{
    const qsizetype lastEnd = input.lastIndexOf(CRLF);
    return lastEnd < 0 ? 0 : lastEnd + CRLF.size();
}

bool IsCancelReply(const QByteArray& reply)
{
    return reply == "CANCEL" || reply == "CANCEL\r\n";
}

QByteArray StripLeadingControl(const QByteArray& reply)
{
    qsizetype i = 0;
    // At least one byte is kept, so a reply made only of blanks and control bytes ends as its last
    // byte and is never empty.
    while (reply.size() - i > 1 && static_cast<unsigned char>(reply[i]) <= 32)
        ++i;
    return reply.mid(i);
}

bool IsTopconMeasurementLine(const QByteArray& line)
{
    constexpr qsizetype MeasurementLength = 45;
    QByteArray s = WithoutLineEnd(StripLeadingControl(line));
    // An ETX anywhere but last rejects the line; when it is last, it and up to three check digits
    // before it are cut off before the length is counted.
    if (const qsizetype etx = s.indexOf(ETX); etx >= 0) {
        if (etx != s.size() - 1)
            return false;
        s = s.left(etx - std::min<qsizetype>(etx, 3));   // the check value goes too
    }
    // The line counts only with 45 or more printable characters left, whatever those characters
    // are.
    if (s.size() < MeasurementLength)
        return false;
    return std::all_of(s.cbegin(), s.cend(), [](char c) { return c >= ' ' && c < 127; });
}

bool IsBlankLine(const QByteArray& line)
{
    return std::all_of(line.cbegin(), line.cend(), [](char c) { return c == ' ' || c == '\r' || c == '\n'; });
}

bool IsAnswerLine(Make make, const QByteArray& line)
{
    if (!line.endsWith(CRLF))
        return false;
    switch (make) {
    case Make::Topcon: {
        // Leading line ends and blanks only: the acknowledgement is itself a
        // control character.
        QByteArray frame = line.chopped(CRLF.size());
        qsizetype from = 0;
        while (from < frame.size() && (frame[from] == ' ' || frame[from] == '\r' || frame[from] == '\n'))
            ++from;
        frame.remove(0, from);
        // Five bytes at least: text, three check digits and ETX. A full measurement line is never
        // taken for an answer, even when its check matches.
        if (frame.size() < 5 || !frame.endsWith(ETX) || IsTopconMeasurementLine(line))
            return false;
        const QByteArray text = frame.chopped(4);
        return frame.mid(text.size(), 3) == TopconBCC(text);
    }
    case Make::Wild: {
        const QByteArray text = line.trimmed();
        // A Wild answer is a lone question mark, or an at sign followed by one to seven digits or
        // capital letters, with surrounding blanks and line ends ignored.
        return text == "?"
            || (text.size() >= 2 && text.size() <= 8 && text.startsWith('@')
                && std::all_of(text.cbegin() + 1, text.cend(), [](char c) {
                       return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
                   }));
    }
    case Make::Sokkia:
    case Make::Other: break;
    }
    return false;
}

bool IsErrorAnswer(Make make, const QByteArray& line)
{
    return make == Make::Wild && IsAnswerLine(make, line) && line.trimmed().startsWith('@');
}

qsizetype AnswerStart(Make make, const QByteArray& line)
{
    // A line that is an answer from its first byte, or holds none, gives 0; otherwise the first
    // later offset where an answer starts, so the bytes before it can be set apart. Sokkia has no
    // start characters and always gives 0.
    if (IsAnswerLine(make, line))
        return 0;
    // The characters that begin an answer and no other line of the make.
    const QByteArray starts = make == Make::Topcon ? QByteArray(1, ACK) : QByteArray(make == Make::Wild ? "?@" : "");
    for (qsizetype at = 1; at < line.size(); ++at)
        if (starts.contains(line[at]) && IsAnswerLine(make, line.mid(at)))
            return at;
    return 0;
}

bool LooksLikeMeasurement(Make make, const QByteArray& line)
{
    switch (make) {
    case Make::Topcon: return IsTopconMeasurementLine(line);
    case Make::Wild: return HoldsGsiWord(line);
    // Sokkia replies have no fixed form here: any line with more than blanks and line ends counts.
    case Make::Sokkia: return !IsBlankLine(line);
    case Make::Other: break;
    }
    return false;
}

bool IsPartOfMeasurement(Make make, const QByteArray& line)
{
    if (LooksLikeMeasurement(make, line))
        return true;
    // The first measurement character decides whether the line could be the start of one cut off.
    const auto first = std::find_if(line.cbegin(), line.cend(), [make](char c) { return IsMeasurementChar(make, c); });
    if (first == line.cend())
        return false;
    switch (make) {
    case Make::Topcon: return *first == '?' || *first == 'R';
    case Make::Wild: return (*first >= '0' && *first <= '9') || *first == '*';
    case Make::Sokkia:
    case Make::Other: break;
    }
    return false;
}

bool IsMeasurementChar(Make make, char c)
{
    const bool digit = c >= '0' && c <= '9';
    const bool sign = c == '+' || c == '-';
    switch (make) {
    // For Topcon every printable byte except space counts; Other has none, so every Other text
    // except a cancel reply is noise.
    case Make::Topcon: return c > ' ' && c < 127;
    case Make::Wild:
        return digit || sign || c == '.' || c == '*' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    case Make::Sokkia: return digit || sign || c == 'E';
    case Make::Other: break;
    }
    return false;
}

bool IsNoise(Make make, const QByteArray& text)
{
    // Noise holds no byte the make could use in a measurement; a cancel reply is never noise,
    // whatever its letters.
    return !IsCancelReply(text)
        && std::none_of(text.cbegin(), text.cend(), [make](char c) { return IsMeasurementChar(make, c); });
}

QString ShownLine(const QByteArray& line)
{
    QString shown;
    for (char c : WithoutLineEnd(line)) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes outside printable ASCII show as their decimal value in angle brackets: a tab shows
        // as <9>.
        shown += u < 32 || u >= 127 ? QStringLiteral("<%1>").arg(u) : QString(QLatin1Char(c));
    }
    return shown;
}

QString SameLineSettings()
{
    return QStringLiteral("the same baud rate, parity, data bits and stop bits as Station > Select Total Station "
                          "Type and COM port settings");
}

QString DamagedMeasurementMessage(const QString& device)
{
    return QStringLiteral("The instrument on %1 sent a damaged measurement.  Check the cable, and that the "
                          "instrument has %2.")
        .arg(device, SameLineSettings());
}

QString ReplyCodeMessage(int code, const QString& device)
{
    // A word the request asks for and the reply lacks: retaking the shot
    // never brings it; the instrument must be set to send it.
    const auto missingWord = [](const char* word, const char* what) {
        return QStringLiteral("ERROR: The instrument sent no word %1 (%2).  Set the instrument to send word %1 "
                              "with its measurements.")
            .arg(QLatin1String(word), QLatin1String(what));
    };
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
    case ReplyDamaged: return DamagedMeasurementMessage(device);
    case ReplyWildNoConstant: return missingWord("51", "the prism constant");
    case ReplyWildNoHorizontal: return missingWord("21", "the horizontal angle");
    case ReplyWildNoVertical: return missingWord("22", "the vertical angle");
    case ReplyWildNoSlope: return missingWord("31", "the slope distance");
    case ReplyWildHorizontalDistance:
        return QStringLiteral("ERROR: The instrument sent the horizontal distance (word 32) in place of the slope "
                              "distance (word 31).  Set the instrument to send word 31 with its measurements.");
    default: return QStringLiteral("ERROR: Unknown error.  Shot must be retaken.");
    }
}

int ParseReply(Make make, const QByteArray& reply, Ostrel::ShotData& shot)
{
    // An empty reply is ReplyEmpty before any make is looked at; DamagedChar anywhere refuses the
    // reply for the three known makes, and Other always gives ReplyEmpty.
    if (reply.isEmpty())
        return ReplyEmpty;
    if (reply.contains(DamagedChar) && make != Make::Other)
        return ReplyDamaged;
    switch (make) {
    case Make::Topcon: return ReadTopconReply(reply, shot);
    case Make::Wild: return ReadWildReply(reply, shot);
    case Make::Sokkia: return ReadSokkiaReply(reply, shot);
    case Make::Other: break;
    }
    return ReplyEmpty;
}

QByteArray AngleDigits(const QString& angle, int degrees, int minutes, int seconds)
{
    // Empty text uses the three numbers, padded with zeros to 3, 2 and 2 digits: 5, 7, 9 gives
    // "0050709".
    if (angle.isEmpty())
        return QByteArray::number(degrees).rightJustified(3, '0')
             + QByteArray::number(minutes).rightJustified(2, '0')
             + QByteArray::number(seconds).rightJustified(2, '0');
    const QByteArray text = angle.toLatin1();
    const qsizetype point = text.indexOf('.');
    if (point < 0)
        return text;
    // The point is dropped and the fraction padded or cut to four digits: "45.3" gives "453000";
    // text without a point passes unchanged.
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
    // The digits get a zero after them and are fitted into nine characters that end in a space:
    // "0050709" gives "PUT/21...4+00507090 "; digits longer than seven lose their front.
    case Make::Wild: return "PUT/21...4+" + ("000" + digits + "0 ").right(9);
    default: return {};
    }
}

} // namespace OstrelWindows
