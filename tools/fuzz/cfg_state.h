// The part of the program's state that a CFG file sets, as lines of text, so
// that two readings can be compared and a difference shown.
#pragma once

#include <QStringList>

// The field model: name, type, prompt, length and carry of each field, and
// the menu of a menu field.
QStringList HeldFields();
// The shot buttons: title, shortcut and presets of each visible button.
QStringList HeldButtons();
// The settings section as read, the stored station included.
QStringList HeldSettings();

// The first line that differs, for a failure message.
QString FirstDifference(const QStringList& before, const QStringList& after);
