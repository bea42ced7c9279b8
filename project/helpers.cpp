/*
 * Holds the path, number and text conversions that windows and file readers share. The number
 * readers scan the text by hand before converting, so "12.5m" yields 12.5 instead of failing.
 * RoundHalfEven underlies RoundedInt and RandomLetters, so these break ties the same way. The
 * QString::number-based formatters always use "." as the decimal point, whatever the locale.
 */
#include "helpers.h"

#include "state.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cfenv>
#include <climits>
#include <cmath>
#include <cstring>

namespace Ostrel {

QString AddBackslash(QString& path)
{
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}

QString FileNameOf(const QString& path)
{
    // lastIndexOf gives -1 for a missing separator, so the max is -1 and mid(0) returns the whole
    // text.
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

bool SameFile(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

QString SystemErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

Place CenterOnMain(int mainWidth, int mainHeight, int width, int height)
{
    // Float division and then truncation: a main width of 1000 and a width of 301 give 500 - 150.5
    // = 349.5, which becomes 349. A window larger than the main window gets a negative place.
    return {static_cast<int>(mainWidth / 2.0f - width / 2.0f),
            static_cast<int>(mainHeight / 2.0f - height / 2.0f)};
}

double LeadingNumber(const QString& text)
{
    qsizetype i = 0;
    // Only spaces are skipped here; a leading tab gives 0.
    while (i < text.size() && text[i] == u' ')
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    bool point = false, digits = false;
    for (; i < text.size(); ++i) {
        if (text[i].isDigit() && text[i].unicode() < 128)
            digits = true;
        else if (text[i] == u'.' && !point)
            point = true;
        else
            break;
    }
    // Trace: " -12.5.3" skips the blank, takes the sign, stops at the second point and gives
    // -12.5. "+." and "." have no digit and give 0.
    if (!digits)
        return 0;
    return text.mid(start, i - start).toDouble();
}

double NumberIgnoringBlanks(const QString& text)
{
    QString packed = text;
    packed.remove(u' ').remove(u'\t');
    return LeadingNumber(packed);
}

long long RoundHalfEven(double v)
{
    constexpr double exact = 9007199254740992.0;   // 2^53
    if (std::isnan(v))
        return 0;
    v = std::clamp(v, -exact, exact);
    // nearbyint follows the current rounding mode, so the mode is forced to nearest-even and then
    // restored for the caller: 2.5 gives 2 and 3.5 gives 4.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(v);
    std::fesetround(saved);
    return static_cast<long long>(r);
}

int RoundedInt(double v)
{
    // Out-of-range values saturate: 3e9 gives INT_MAX rather than wrapping.
    return static_cast<int>(std::clamp<long long>(RoundHalfEven(v), INT_MIN, INT_MAX));
}

QString GeneralNumber(double v, int digits)
{
    QString s = QString::number(v, 'g', digits).toUpper();
    // "0.25" becomes ".25" and "-0.25" becomes "-.25"; toUpper turns "1e+20" into "1E+20".
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0.")))
        s.remove(1, 1);
    return s;
}

QString NumberForm(double v)
{
    const QString s = GeneralNumber(v);
    // 2.5 becomes " 2.5 " and -2.5 becomes "-2.5 ", so the sign position always takes one
    // character.
    return (s.startsWith(u'-') ? s : u' ' + s) + u' ';
}

QString Fixed(double v, int decimals)
{
    QString s = QString::number(v, 'f', decimals);
    // A value that rounds to zero is shown without a minus sign.
    if (s.startsWith(u'-') && s.mid(1).remove(u'0').remove(u'.').isEmpty())
        s.remove(0, 1);
    return s;
}

bool IsYes(const QString& v)
{
    const QString l = v.toLower();
    return l == QLatin1String("yes") || l == QLatin1String("true");
}

QStringList SplitCommaList(const QString& text)
{
    QStringList items;
    QString rest = text.trimmed();
    // Trace: " a ,b, c," yields "a ", "b", "c". After the last comma the rest is empty and adds no
    // item.
    for (qsizetype comma = rest.indexOf(u','); comma >= 0; comma = rest.indexOf(u',')) {
        items << rest.left(comma);
        rest = rest.mid(comma + 1).trimmed();
    }
    if (!rest.isEmpty())
        items << rest;
    return items;
}

} // namespace Ostrel

namespace OstrelWindows {

QString PadID(const QString& id)
{
    return PadID(id, Ostrel::IDLength);
}

QString PadID(const QString& id, int n)
{
    if (n <= 0)
        return QString();
    // Blanks are put in front and the rightmost n characters are kept, so "7" with n 4 gives "
    // 7". An ID longer than n loses its leading characters: "ABCDEF" with n 4 gives "CDEF".
    const QString padded = QString(n, u' ') + id.trimmed();
    return padded.right(n);
}

QString FolderOf(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return cut < 0 ? QString() : path.left(cut);
}

QString RandomLetters(int count)
{
    // The generator is seeded with the clock in milliseconds, so two calls within the same
    // millisecond give the same letters.
    QRandomGenerator gen(static_cast<quint32>(QDateTime::currentMSecsSinceEpoch()));
    QString out;
    for (int i = 0; i < count; ++i)
        out += QChar(static_cast<char16_t>(Ostrel::RoundHalfEven(gen.generateDouble() * 25 + 65)));
    return out;
}

} // namespace OstrelWindows
