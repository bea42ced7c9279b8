#include "box_changes.h"

#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace Ostrel {

namespace {

bool typeable(QChar c)
{
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return false;
    default: return true;
    }
}

// The longest beginning of the text, no longer than `room`, that ends
// between two characters as the user sees them: never between the halves of
// a character outside the basic plane (an emoji), nor before an accent that
// belongs to a letter.
QString wholeCharacters(const QString& text, qsizetype room)
{
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype cut = 0;
    for (qsizetype at = characters.toNextBoundary(); at != -1 && at <= room; at = characters.toNextBoundary())
        cut = at;
    return text.left(cut);
}

// The characters a change kept at the beginning and at the end of the text;
// between them is what it brought in. Where the texts alone leave that open,
// as when a word is pasted beside the same word, the caret tells: a key, a
// paste or a drop leaves it after what it brought.
struct KeptEnds {
    qsizetype head = 0;
    qsizetype tail = 0;
};

KeptEnds keptEnds(const QString& before, const QString& after, int caret)
{
    const qsizetype common = std::min(before.size(), after.size());
    const qsizetype behind = after.size() - caret;
    const bool caretTells = caret >= 0 && behind >= 0 && behind <= common
        && QStringView(before).right(behind) == QStringView(after).right(behind);
    KeptEnds kept;
    const qsizetype headRoom = caretTells ? std::min<qsizetype>(caret, before.size() - behind) : common;
    while (kept.head < headRoom && before[kept.head] == after[kept.head])
        ++kept.head;
    if (caretTells) {
        kept.tail = behind;
        return kept;
    }
    while (kept.tail < common - kept.head
           && before[before.size() - 1 - kept.tail] == after[after.size() - 1 - kept.tail])
        ++kept.tail;
    return kept;
}

// The box's text becomes `text` by one edit, the caret where the change
// leaves it: its selection replaced, as a key or a paste replaces it, when
// what stands around the selection stays; otherwise the part that differs.
void replaceDiffering(QLineEdit& box, const QString& text, int caret)
{
    const QString now = box.text();
    KeptEnds kept = keptEnds(now, text, caret);
    if (box.hasSelectedText()) {
        const KeptEnds around{box.selectionStart(), now.size() - box.selectionStart() - box.selectionLength()};
        if (around.head + around.tail <= text.size() && text.startsWith(QStringView(now).left(around.head))
            && text.endsWith(QStringView(now).right(around.tail)))
            kept = around;
    }
    if (kept.head + kept.tail < now.size() || kept.head + kept.tail < text.size()) {
        box.setSelection(static_cast<int>(kept.head), static_cast<int>(now.size() - kept.head - kept.tail));
        box.insert(text.mid(kept.head, text.size() - kept.head - kept.tail));
    }
    box.setCursorPosition(caret);
}

// The box's text before each change, for the handler of a user's change: a
// line edit tells a user's change (textEdited) before it tells any change
// (textChanged), so what is kept here is still the text the change replaced.
class TextBefore : public QObject {
public:
    explicit TextBefore(QLineEdit* box) : QObject(box), text(box->text())
    {
        connect(box, &QLineEdit::textChanged, this, [this, box] { text = box->text(); });
    }
    QString text;
    bool handling = false;   // the handler of a user's change runs
};

} // namespace

BoxChange TakeChange(const QString& before, const QString& after, const TypingRules& rules, int caret)
{
    const KeptEnds kept = keptEnds(before, after, caret);
    const QString left = after.left(kept.head);
    const QString right = after.right(kept.tail);
    QString brought = after.mid(kept.head, after.size() - kept.head - kept.tail);

    if (rules.accepted.isEmpty()) {
        if (!rules.controlsKept)
            brought.removeIf([](QChar c) { return !typeable(c); });
    } else {
        const bool broughtAny = !brought.isEmpty();
        brought = brought.trimmed();
        // White space alone is no character the box takes: typed or pasted
        // over a selection it would only have rubbed the selection out.
        if ((broughtAny && brought.isEmpty())
            || !std::all_of(brought.cbegin(), brought.cend(), [&](QChar c) { return rules.accepted.contains(c); }))
            return {before, static_cast<int>(kept.head), BoxChange::Told::Refused};
    }
    if (rules.upperCase)
        brought = brought.toUpper();

    BoxChange::Told told = BoxChange::Told::Nothing;
    const qsizetype room = std::max<qsizetype>(rules.maxLength - left.size() - right.size(), 0);
    if (rules.maxLength > 0 && brought.size() > room) {
        brought = wholeCharacters(brought, room);
        told = BoxChange::Told::TooLong;
    }
    return {left + brought + right, static_cast<int>(left.size() + brought.size()), told};
}

bool TypedKeyUsed(QLineEdit& box, const QString& typed, const TypingRules& rules)
{
    // Backspace and the keys that type nothing are the box's own.
    if (typed.isEmpty() || !std::all_of(typed.cbegin(), typed.cend(), typeable))
        return false;
    const QString before = box.text();
    QString after = before;
    int at = box.cursorPosition();
    if (box.hasSelectedText()) {
        at = box.selectionStart();
        after.replace(at, box.selectionLength(), typed);
    } else {
        after.insert(at, typed);
    }
    const BoxChange change = TakeChange(before, after, rules, at + static_cast<int>(typed.size()));
    if (change.told != BoxChange::Told::Nothing)
        return true;
    if (change.text == after)
        return false;
    replaceDiffering(box, change.text, change.cursor);
    return true;
}

void ShowChange(QLineEdit& box, const BoxChange& change)
{
    if (change.text == box.text())
        return;
    // A paste or a drop is taken back, and what the rules keep of it goes in
    // as one edit in its place: the box's undo then goes back to the text
    // before it. An undo or a redo (one that leaves a redo to come) is no
    // edit to take back: its text is replaced.
    if (box.isUndoAvailable() && !box.isRedoAvailable()) {
        box.undo();
        if (change.told != BoxChange::Told::Refused)
            replaceDiffering(box, change.text, change.cursor);
        return;
    }
    box.setText(change.text);
    box.setCursorPosition(change.cursor);
}

void FollowUserChanges(QLineEdit* box, QObject* context, std::function<void(const QString& before)> changed)
{
    auto* before = new TextBefore(box);
    QObject::connect(box, &QLineEdit::textEdited, context, [before, changed = std::move(changed)] {
        // What the handler does to the box is no change of the user's.
        if (before->handling)
            return;
        QScopedValueRollback handling(before->handling, true);
        // Copied: the handler may change the box, and with it the text kept.
        const QString was = before->text;
        changed(was);
    });
}

} // namespace Ostrel
