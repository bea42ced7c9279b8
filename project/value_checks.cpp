/*
 * Checks values that come from boxes, grids and files before they are stored. NumberIn and
 * HoldsControlCharacter each test one property of a text. FieldValueRefusal combines them with the
 * field's type and length, which it looks up by 1-based index, and PresetRefusal wraps its answer
 * in a shot button's sentence.
 */
#include "value_checks.h"

#include "state.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace Ostrel {

std::optional<double> NumberIn(const QString& text)
{
    // Accepts "12", "12.", ".5" and " -3.25 ", and rejects "1e5" and "1.2.3".
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    const double v = text.trimmed().toDouble();
    // A string of hundreds of digits passes the pattern but parses to infinity, and is refused
    // here.
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

bool HoldsControlCharacter(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        const QChar::Category kind = c.category();
        // Tab, CR, LF, NUL and DEL fall under Other_Control. U+2028 and U+2029 are the line and
        // paragraph separators.
        return kind == QChar::Other_Control || kind == QChar::Separator_Line || kind == QChar::Separator_Paragraph;
    });
}

std::optional<QString> ControlCharacterRefusal(const QString& what, const QString& text)
{
    if (!HoldsControlCharacter(text))
        return std::nullopt;
    return what + QStringLiteral(" cannot hold a line break, a tab or another control character.");
}

bool IsNumberType(const QString& fieldType)
{
    const QString type = fieldType.toUpper();
    return type == QLatin1String("NUMERIC") || type == QLatin1String("INSTRUMENT");
}

bool IsNumberField(int i)
{
    return i >= 1 && i <= std::min(FieldCount, MaxFields) && IsNumberType(FieldType[i]);
}

std::optional<QString> FieldValueRefusal(int i, const QString& value)
{
    // The order of checks decides which message is shown: control characters first, then the
    // number rule, then the length rule. Length is counted in UTF-16 units, and a length of 0
    // means no limit.
    if (value.isEmpty() || i < 1 || i > std::min(FieldCount, MaxFields))
        return std::nullopt;
    if (auto refusal = ControlCharacterRefusal(QStringLiteral("A value of ") + FieldName[i], value))
        return refusal;
    if (IsNumberField(i)) {
        if (!NumberIn(value))
            return QStringLiteral("This field requires numeric input only");
        return std::nullopt;
    }
    if (FieldLength[i] > 0 && value.size() > FieldLength[i])
        return QStringLiteral("Length of ") + FieldName[i] + QStringLiteral(" set to maximum of ")
            + QString::number(FieldLength[i]);
    return std::nullopt;
}

std::optional<QString> PresetRefusal(int i, const QString& value)
{
    const std::optional<QString> why = FieldValueRefusal(i, value);
    if (!why)
        return std::nullopt;
    return QStringLiteral("The shot button's value ") + value + QStringLiteral(" for ") + FieldName[i]
        + QStringLiteral(" was not stored: ") + *why;
}

} // namespace Ostrel
