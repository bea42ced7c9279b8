// The checks a value passes before it reaches the database, one for each
// kind of value, whichever box, grid or file it came from.
#pragma once

#include <QString>
#include <optional>

namespace Ostrel {

// The value of a text that reads as a number as the number boxes take it:
// blanks around it, an optional sign, digits with at most one decimal point.
// Nothing for any other text, and nothing for digits beyond the largest
// number the program holds (a pasted 400-digit number is no coordinate).
std::optional<double> NumberIn(const QString& text);

// The text holds a line break (CR, LF, or another character that ends a
// line) or another control character (a tab, NUL, DEL): what no key types
// into a box, and what would split a line of the CFG file or an entry of a
// list.
bool HoldsControlCharacter(const QString& text);

// Why the text cannot be what (the field as the user knows it: "A datum
// name", "The prompt of NOTES"), in a sentence that names it, or none: every
// value that reaches the CFG file or the database from a box, a grid or
// another file is held to this.
std::optional<QString> ControlCharacterRefusal(const QString& what, const QString& text);

// Whether a field of that type holds numbers: NUMERIC or INSTRUMENT, in any
// case. Every place that treats a field by its type asks this one.
bool IsNumberType(const QString& fieldType);
// Whether field i (1 to FieldCount) holds numbers.
bool IsNumberField(int i);

// Why the value cannot be stored in field i (1 to FieldCount) as the
// recording screen would store it, in the screen's words, or none: a NUMERIC
// or INSTRUMENT field takes only a number as NumberIn reads it, any other
// field no text longer than its length; no field a control character. An
// empty value passes.
std::optional<QString> FieldValueRefusal(int i, const QString& value);

// Why a shot button's preset cannot go into field i, in a sentence that
// names the field and the value, or none (FieldValueRefusal's rules).
std::optional<QString> PresetRefusal(int i, const QString& value);

} // namespace Ostrel
