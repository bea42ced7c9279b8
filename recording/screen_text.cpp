#include "screen_text.h"

#include <QDate>
#include <QTime>

namespace Ostrel {

// Stored dates and times read the same on every machine and sort as text:
// a locale's short date can drop the century or swap day and month.
QString DateText()
{
    return QDate::currentDate().toString(Qt::ISODate);
}

QString TimeText()
{
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
}

bool IsDateOrTime(const QString& text)
{
    const QString t = text.trimmed();
    return QDate::fromString(t, Qt::ISODate).isValid() || QTime::fromString(t, QStringLiteral("H:mm:ss")).isValid()
        || QTime::fromString(t, QStringLiteral("H:mm")).isValid();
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

} // namespace Ostrel
