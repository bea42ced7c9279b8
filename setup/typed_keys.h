// What the editors' boxes take of the keys typed into them and of any other
// change of their text (a paste, a drop), and the checks they make when the
// user moves on from a box.
#pragma once

#include "box_changes.h"

#include <QString>
#include <functional>

class QComboBox;
class QLineEdit;
class QTableWidget;
class QWidget;

namespace Ostrel {

struct KeyRules {
    QString accepted;              // the characters taken besides Backspace; empty: any
    int maxLength = 0;             // above 0: no key but Backspace that would make the box hold more
    bool upperCase = false;        // letters become capitals while UpperCaseEntries is on
    std::function<void()> typed;   // after every key typed into the box, taken or not
};

// A change other than a typed key is held to the same rules; what they cut
// or refuse of it goes without a word, as a refused key does.
void SetKeyRules(QLineEdit* box, KeyRules rules);
// The same for the text of an editable combo box, which sees its keys first.
void SetKeyRules(QComboBox* box, KeyRules rules);

// Runs check when the user moves on from the box within its window (Tab, or
// a click on another control); not when a message box or another window
// takes the focus.
void OnLeaving(QWidget* box, std::function<void()> check);

// The box selects its whole text whenever it gets the focus.
void SelectAllOnFocus(QLineEdit* box);
// The box selects its whole text when the user enters it while the text is
// one the program put there (the text it holds now, a value it filled in),
// so that typing replaces it; a text the user typed is entered as usual.
void SelectProgramTextOnEntry(QLineEdit* box);

// Enter in a grid moves its current cell one column to the right, from the
// last column back to the first, instead of pressing the window's default
// button.
void EnterMovesRight(QTableWidget* grid);

} // namespace Ostrel
