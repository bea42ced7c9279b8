#include "screen_text.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

namespace Ostrel {

QString DateText()
{
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}

QString TimeText()
{
    // The long form with seconds, without the time zone.
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    format.remove(QRegularExpression(QStringLiteral("\\s*t+")));
    return QTime::currentTime().toString(format.trimmed());
}

QString ValueText(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(v.toDouble(), 'g', 15);
    default:
        return v.toString();
    }
}

bool HoldsValue(const QVariant& held, const QVariant& value)
{
    const QString text = ValueText(value);
    const int type = held.typeId();
    if (type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong) {
        const std::optional<double> number = NumberIn(text);
        return number && *number == held.toDouble();
    }
    return ValueText(held) == text;
}

QString WritingError(const QString& what, const QString& description)
{
    return QStringLiteral("Error when writing ") + what + QStringLiteral(": ") + description;
}

QString SignificantText(double v, int digits)
{
    QString s = QString::number(v, 'g', digits);
    if (s.contains(u'e')) {
        // Very small or very large: written out, then cut to the digits.
        s = QString::number(QString::number(v, 'e', digits - 1).toDouble(), 'f', 15);
        if (s.contains(u'.')) {
            while (s.endsWith(u'0'))
                s.chop(1);
            if (s.endsWith(u'.'))
                s.chop(1);
        }
    }
    return s;
}

std::optional<double> NumberIn(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    return text.trimmed().toDouble();
}

} // namespace Ostrel
