// The rules a box holds its text to, whichever way the text changes: a key
// typed, a paste (keys, menu or middle button), a drop, a cut, the box's own
// undo and redo. Every change of a box passes through TakeChange, so that a
// box never holds what could not have been typed into it.
#pragma once

#include <QString>
#include <functional>

class QLineEdit;
class QObject;

namespace Ostrel {

// The characters of a number: digits, "-" and ".".
inline const QString NumberKeys = QStringLiteral("0123456789-.");
inline const QString DigitKeys = QStringLiteral("0123456789");

struct TypingRules {
    QString accepted;         // the only characters the box takes; empty: any that can be typed
    bool upperCase = false;   // letters brought in are upper-cased
    int maxLength = 0;        // the text grows no longer than this; 0: no limit
    // Control characters and line breaks brought in stay, for the box's own
    // check to refuse in its words; otherwise they are left out.
    bool controlsKept = false;
};

struct BoxChange {
    QString text;   // what the box holds
    int cursor = 0;   // where the caret stands: after what was brought in
    // Told to the user: the change was refused whole (a character the box
    // does not take) or cut to the length.
    enum class Told { Nothing, Refused, TooLong };
    Told told = Told::Nothing;
};

// The change from `before` to `after` under the box's rules. Only what the
// change brought in is checked:
// - control characters and line breaks, which no key types into a box, are
//   left out (unless controlsKept);
// - where the box takes only some characters, the white space around what
//   came in is left out, and white space alone or any other character it
//   does not take refuses the whole change: white space between two
//   numbers would join them (typed, the Tab or Enter would have ended the
//   entry there);
// - letters are upper-cased as typed ones are;
// - what came in is cut, between whole characters, where the text would
//   grow past the length.
// `caret` is where the change left the caret (-1: not known): where the
// same characters stand on both sides of what came in, it tells where it
// went in.
BoxChange TakeChange(const QString& before, const QString& after, const TypingRules& rules, int caret = -1);

// A key typed into the box, held to the rules before it goes in. True when
// the key is used up here: refused (a typed key is refused without a word)
// or put in as the rules change it, as one step of the box's undo. False
// when the box takes the key as it is, and for a key that types no
// character (Backspace, the moves), which the box handles as it does.
bool TypedKeyUsed(QLineEdit& box, const QString& typed, const TypingRules& rules);

// The box shows what the rules kept of a change made to it, as one edit
// that its undo takes back.
void ShowChange(QLineEdit& box, const BoxChange& change);

// Calls `changed` with the text the box held before, after each change the
// user makes to it (typed or not; not the program's own setText), while
// `context` lives.
void FollowUserChanges(QLineEdit* box, QObject* context, std::function<void(const QString& before)> changed);

} // namespace Ostrel
