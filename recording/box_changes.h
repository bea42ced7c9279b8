// What a box keeps of a change the user makes to its text. A key's handler
// holds each typed key to the box's rules; a paste (keys, menu or middle
// button), a drop, a cut, the box's own undo and redo come past it, and are
// held to the same rules here, so that a box never holds what could not
// have been typed into it.
#pragma once

#include <QString>

namespace Ostrel {

struct TypingRules {
    // The characters the box takes: any that can be typed, those of a
    // number ("0" to "9", "-", "."), or digits only.
    enum class Chars { Any, Number, Digits };
    Chars chars = Chars::Any;
    bool upperCase = false;   // letters brought in are upper-cased
    int maxLength = 0;        // the text grows no longer than this; 0: no limit
};

struct BoxChange {
    QString text;   // what the box holds
    int cursor = 0;   // where the caret stands: after what was brought in
    // Told to the user: the change was refused whole (chars) or cut to the
    // length.
    enum class Told { Nothing, NotNumber, TooLong };
    Told told = Told::Nothing;
};

// The change from `before` to `after` under the box's rules. Only what the
// change brought in is checked: control characters and line breaks, which
// no key types into a box, are left out (and blanks, where only a number's
// characters are taken); a character the box refuses when typed refuses the
// whole change; the rest is upper-cased as typed letters are and cut where
// the text would grow past the length.
BoxChange TakeChange(const QString& before, const QString& after, const TypingRules& rules);

} // namespace Ostrel
