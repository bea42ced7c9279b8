// The six shot buttons as the buttons editor works on them, and their
// sections in the CFG file.
#pragma once

#include "state.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <optional>

namespace Ostrel {

struct ButtonPair {
    QString field;   // the field's name
    QString value;   // the preset value
};

struct ButtonDraft {
    QString title;
    QString key;     // the Ctrl shortcut letter; "" for none
    QVector<ButtonPair> pairs;
};

using ButtonDrafts = std::array<ButtonDraft, MaxButtons + 1>;   // buttons 1..6

// The shot buttons of the open CFG: title, shortcut and presets of each
// button that has presets, the field names and values lower-cased.
ButtonDrafts ButtonModel();

// Section "[BUTTONn]" of a button: its Title and Shortcut lines, then one line
// per pair, field name and value in lower case; a key without a value gets
// no line.
QStringList ButtonSectionLines(int n, const ButtonDraft& button);

// Why a button's value of field cannot be kept, in a sentence that names
// what, or none: its line, field=value written in lower case, would hold a
// control character or be longer than the reader takes (KeyLineRefusal).
std::optional<QString> ButtonValueRefusal(const QString& what, const QString& field, const QString& value);

// Why the buttons cannot be written, naming the button and the field, or
// none: a title, shortcut or value of a button with pairs holds a control
// character (a line break would split its line), or its line would be
// longer than the reader takes (KeyLineRefusal, ButtonValueRefusal).
std::optional<QString> ButtonsRefusal(const ButtonDrafts& buttons);

// Replaces the button sections of CFGFile by the sections of the buttons
// that have pairs, in the order 1 to 6, at the end of the file, each after a
// line holding one blank. One rewrite: every other line keeps its bytes, and
// on failure the file is as it was (FileError). A missing file is first
// written whole from the program's state; a file of the older keyword
// format is only read and stays as it is. A title, shortcut or value with a
// line break is refused (FileError) before anything is written.
void WriteButtonSections(const ButtonDrafts& buttons);

} // namespace Ostrel
