// Texts the recording screen shows: dates, times and numbers.
#pragma once

#include "value_checks.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace Ostrel {

// Today's date and the time now: "2026-12-14", "15:49:56".
QString DateText();
QString TimeText();

// A column value as a box shows it: "" for no value, numbers in their
// shortest form with "." as the decimal point.
QString ValueText(const QVariant& v);

// A column that holds `held` already holds `value`: the same text, or for a
// number column the same number however written ("1.5", "1.500").
bool HoldsValue(const QVariant& held, const QVariant& value);

// A date ("2024-06-12") or a time ("9:05", "09:05:00") in the forms the
// program writes them; blanks around it are allowed, an empty text is none.
bool IsDateOrTime(const QString& text);

// A plain decimal number with at most `digits` significant digits and no
// trailing zeros ("98.2525", "1414.214").
QString SignificantText(double v, int digits);

} // namespace Ostrel
