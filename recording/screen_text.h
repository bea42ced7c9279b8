// Texts the recording screen shows: dates, times and numbers.
#pragma once

#include <QString>
#include <QVariant>

namespace Ostrel {

// Today's date and the time now, in the system's forms.
QString DateText();
QString TimeText();

// A column value as a box shows it: "" for no value, numbers in their
// shortest form with "." as the decimal point.
QString ValueText(const QVariant& v);

} // namespace Ostrel
