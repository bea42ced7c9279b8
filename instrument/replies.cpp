#include "replies.h"

#include "helpers.h"
#include "protocol.h"

#include <QMap>
#include <algorithm>
#include <optional>

namespace OstrelWindows {
namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsSign(char c)
{
    return c == '+' || c == '-';
}

bool AllDigits(const QByteArray& s)
{
    return !s.isEmpty() && std::all_of(s.cbegin(), s.cend(), IsDigit);
}

bool AllOf(const QByteArray& s, bool (*allowed)(char))
{
    return std::all_of(s.cbegin(), s.cend(), allowed);
}

int Number(const QByteArray& digits)
{
    return digits.toInt();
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

// Seven digits dddmmss of an angle in degrees, minutes and seconds: below
// 360 degrees, minutes and seconds below 60.
bool IsDMS(const QByteArray& d)
{
    return d.size() == 7 && AllDigits(d) && Number(d.left(3)) < 360 && Number(d.mid(3, 2)) < 60
        && Number(d.mid(5, 2)) < 60;
}

// The line without its line end; nothing when it does not end in CR LF.
std::optional<QByteArray> WithoutLineEnd(const QByteArray& reply)
{
    if (!reply.endsWith(CRLF))
        return std::nullopt;
    return reply.chopped(CRLF.size());
}

QList<QByteArray> BlankSeparatedWords(const QByteArray& text)
{
    QList<QByteArray> words;
    for (const QByteArray& w : text.split(' '))
        if (!w.isEmpty())
            words << w;
    return words;
}

// Topcon: the 45 characters of a measurement, positions counted from 1.
constexpr qsizetype TopconLength = 45;

char At(const QByteArray& s, qsizetype position)
{
    return s.at(position - 1);
}

QByteArray Mid(const QByteArray& s, qsizetype position, qsizetype length)
{
    return s.mid(position - 1, length);
}

bool IsPrintable(char c)
{
    return c > ' ' && c < 127;
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Every position holds what it must: signs, digits and letters where the
// values are; the values that the program does not use are printable.
bool TopconLayout(const QByteArray& s)
{
    return s.size() == TopconLength && At(s, 2) == '+' && AllDigits(Mid(s, 3, 8)) && IsLetter(At(s, 11))
        && AllDigits(Mid(s, 12, 7)) && At(s, 19) == '+' && AllDigits(Mid(s, 20, 7)) && IsLetter(At(s, 27))
        && AllOf(Mid(s, 28, 15), IsPrintable) && IsSign(At(s, 43)) && AllDigits(Mid(s, 44, 2));
}

// Wild: a GSI word is a two-digit index, an information block of four
// characters (digits or points; the last is the unit), a sign and the data,
// eight characters in the 8-digit form, sixteen in the 16-digit form.
struct GsiWord {
    QByteArray index;
    char unit;
    char sign;
    QByteArray data;
};

bool IsInfo(char c)
{
    return IsDigit(c) || c == '.';
}

bool IsAlphanumeric(char c)
{
    return IsDigit(c) || IsLetter(c);
}

// The data a word of that index may hold, in either form: the angles and
// distances digits; the prism constant (51) digits, then the signed
// millimetres in the last four; other words (the point number) letters and
// digits.
bool DataFits(const QByteArray& index, const QByteArray& data)
{
    if (index == "21" || index == "22" || index == "31" || index == "32")
        return AllDigits(data);
    if (index == "51") {
        const qsizetype n = data.size();
        return AllDigits(data.left(n - 4)) && IsSign(data.at(n - 4)) && AllDigits(data.right(3));
    }
    return AllOf(data, IsAlphanumeric);
}

std::optional<GsiWord> Word(const QByteArray& token, qsizetype dataLength)
{
    if (token.size() != 7 + dataLength)
        return std::nullopt;
    const QByteArray index = token.left(2);
    const QByteArray info = token.mid(2, 4);
    const QByteArray data = token.mid(7);
    if (!AllDigits(index) || !AllOf(info, IsInfo) || !IsSign(token.at(6)) || !DataFits(index, data))
        return std::nullopt;
    return GsiWord{index, info.at(3), token.at(6), data};
}

std::optional<GsiWord> EightDigitWord(const QByteArray& token)
{
    return Word(token, 8);
}

bool SixteenDigitWord(const QByteArray& token)
{
    return Word(token, 16).has_value();
}

// Units of the last data digit in a metre, by the unit character of a
// distance word: metres to the millimetre, the tenth and the hundredth of a
// millimetre. Feet (1 and 7) and any other character have none: a distance
// read in the wrong unit would be stored without a word.
std::optional<double> DigitsPerMetre(char unit)
{
    switch (unit) {
    case '0': return 1000;
    case '6': return 10000;
    case '8': return 100000;
    default: return std::nullopt;
    }
}

// An angle word in degrees, minutes and seconds: the sign, ddd, mm, ss and
// a tenth of a second, which the notation drops.
int WildAngle(const GsiWord& word, double& angle)
{
    if (word.unit != '4')
        return ReplyNotDMS;
    if (word.sign != '+' || !IsDMS(word.data.left(7)))
        return ReplyDamaged;
    angle = AngleValue(word.sign + word.data.left(3), word.data.mid(3, 4));
    return ReplyGood;
}

// The indexes of the words the measurement request asks for.
QList<QByteArray> RequestedWords()
{
    QList<QByteArray> indexes;
    for (const QByteArray& part : WildMeasure.split('/'))
        if (part.startsWith("WI"))
            indexes << part.mid(2);
    return indexes;
}

// A word the request did not ask for. Beside a missing word that it did ask
// for, it is a word index changed on the line (21 turned into 20), not an
// instrument set to leave the word out; but word 32 in place of 31 is such
// a setting.
bool HoldsWordNotAskedFor(const QMap<QByteArray, GsiWord>& words)
{
    const QList<QByteArray> asked = RequestedWords();
    const QList<QByteArray> held = words.keys();
    return std::any_of(held.cbegin(), held.cend(), [&](const QByteArray& index) {
        return !asked.contains(index) && !(index == "32" && !words.contains("31"));
    });
}

} // namespace

int ReadTopconReply(const QByteArray& reply, Ostrel::ShotData& shot)
{
    const QByteArray s = StripLeadingControl(reply);
    // The check value covers every character before it: a line that passes
    // it came as the instrument sent it.
    QByteArray measurement;
    bool checked = false;
    if (const qsizetype etx = s.indexOf(ETX); etx >= 0) {
        if (etx < 3 || s.mid(etx - 3, 3) != TopconBCC(s.left(etx - 3)))
            return ReplyParity;
        if (s.mid(etx + 1) != CRLF)
            return ReplyDamaged;
        measurement = s.left(etx - 3);
        checked = true;
    } else {
        const auto line = WithoutLineEnd(s);
        if (!line)
            return ReplyDamaged;
        measurement = *line;
        // Without ETX a check value is not checked.
        if (measurement.size() == TopconLength + 3 && AllDigits(measurement.right(3)))
            measurement.chop(3);
    }
    if (s.startsWith('U'))
        return ReplyTopconUnits;
    if (!s.startsWith('R') && !s.startsWith('?'))
        return ReplyNotRecognised;
    // A line that passed its check is whole: another layout is another answer.
    const int broken = checked ? ReplyNotRecognised : ReplyDamaged;
    if (!TopconLayout(measurement))
        return broken;
    shot.SlopeD = Value(Mid(measurement, 2, 9)) / 1000;
    shot.Hangle = AngleValue(Mid(measurement, 19, 4), Mid(measurement, 23, 4));
    shot.Vangle = AngleValue(Mid(measurement, 12, 3), Mid(measurement, 15, 4));
    shot.PrismConstant = Value(Mid(measurement, 43, 3)) / 1000;
    if (At(measurement, 11) != 'm')
        return ReplyNotMetres;
    if (At(measurement, 27) != 'd')
        return ReplyNotDMS;
    if (!IsDMS(Mid(measurement, 12, 7)) || !IsDMS(Mid(measurement, 20, 7)))
        return broken;
    return ReplyGood;
}

bool HoldsGsiWord(const QByteArray& line)
{
    for (QByteArray token : BlankSeparatedWords(line.trimmed())) {
        if (token.startsWith('*'))
            token.remove(0, 1);
        if (EightDigitWord(token) || SixteenDigitWord(token))
            return true;
    }
    return false;
}

// The words are found by their index wherever they stand in the line; each
// must be a whole word of the 8-digit form. The 16-digit form, marked by a
// "*" before the first word, is refused with what to set on the instrument.
int ReadWildReply(const QByteArray& reply, Ostrel::ShotData& shot)
{
    const auto line = WithoutLineEnd(reply);
    if (!line)
        return ReplyDamaged;
    QMap<QByteArray, GsiWord> words;
    bool longWords = false, broken = false;
    const QList<QByteArray> tokens = BlankSeparatedWords(*line);
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const QByteArray token = i == 0 && tokens[i].startsWith('*') ? tokens[i].mid(1) : tokens[i];
        if (const auto word = EightDigitWord(token)) {
            broken = broken || words.contains(word->index);
            words.insert(word->index, *word);
        } else if (SixteenDigitWord(token)) {
            longWords = true;
        } else {
            broken = true;
        }
    }
    if (longWords)
        return ReplyLongWords;
    if (words.isEmpty())
        return ReplyNotRecognised;
    if (broken)
        return ReplyDamaged;
    const bool indexChanged = HoldsWordNotAskedFor(words);
    const auto missing = [indexChanged](int code) { return indexChanged ? int(ReplyDamaged) : code; };
    if (!words.contains("21"))
        return missing(ReplyWildNoHorizontal);
    if (const int code = WildAngle(words["21"], shot.Hangle); code != ReplyGood)
        return code;
    if (!words.contains("22"))
        return missing(ReplyWildNoVertical);
    if (const int code = WildAngle(words["22"], shot.Vangle); code != ReplyGood)
        return code;
    if (!words.contains("31"))
        return missing(words.contains("32") ? ReplyWildHorizontalDistance : ReplyWildNoSlope);
    const GsiWord& distance = words["31"];
    const auto distanceUnit = DigitsPerMetre(distance.unit);
    if (!distanceUnit)
        return ReplyNotMetres;
    if (distance.sign != '+')
        return ReplyDamaged;
    shot.SlopeD = Value(distance.data) / *distanceUnit;
    if (shot.SlopeD == 0)
        return ReplyWildNoDistance;
    // Without word 51 the constant the instrument took off is unknown.
    if (!words.contains("51"))
        return missing(ReplyWildNoConstant);
    // The signed millimetres that end word 51, in the word's unit (left
    // blank: millimetres).
    const GsiWord& constant = words["51"];
    const auto perMetre = constant.unit == '.' ? std::optional<double>(1000) : DigitsPerMetre(constant.unit);
    if (!perMetre)
        return ReplyNotMetres;
    shot.PrismConstant = Value(constant.data.right(4)) / *perMetre;
    return ReplyGood;
}

// Words separated by blanks: the distance in millimetres (one to eight
// digits), the vertical and the horizontal angle (dddmmss) and at most one
// more number; a word beginning with E is an error report.
int ReadSokkiaReply(const QByteArray& reply, Ostrel::ShotData& shot)
{
    constexpr qsizetype LongestDistance = 8;   // 99 999.999 m
    shot.PrismConstant = 0;
    const auto line = WithoutLineEnd(reply);
    if (!line)
        return ReplyDamaged;
    const QList<QByteArray> words = BlankSeparatedWords(*line);
    if (words.isEmpty() || words[0].startsWith('E'))
        return ReplyNotRecognised;
    if (!AllDigits(words[0]) || words[0].size() > LongestDistance)
        return ReplyDamaged;
    shot.SlopeD = Value(words[0]) / 1000;
    if (shot.SlopeD == 0)
        return ReplySokkiaNoDistance;
    if (words.size() < 3 || words[1].startsWith('E') || words[2].startsWith('E'))
        return ReplyNotRecognised;
    if (!IsDMS(words[1]) || !IsDMS(words[2]) || words.size() > 4)
        return ReplyDamaged;
    if (words.size() == 4) {
        const QByteArray last = IsSign(words[3].at(0)) ? words[3].mid(1) : words[3];
        if (!AllDigits(last) || last.size() > LongestDistance)
            return ReplyDamaged;
    }
    shot.Vangle = AngleValue(words[1].left(3), words[1].mid(3, 4));
    shot.Hangle = AngleValue(words[2].left(3), words[2].mid(3, 4));
    return ReplyGood;
}

} // namespace OstrelWindows
