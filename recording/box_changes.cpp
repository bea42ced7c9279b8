#include "box_changes.h"

#include <QLineEdit>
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

bool blanksAlone(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == u' '; });
}

QString withoutBlanksAround(const QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text[from] == u' ')
        ++from;
    while (to > from && text[to - 1] == u' ')
        --to;
    return text.mid(from, to - from);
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

// Marks a box whose text is the room for the caret, until its text changes.
class RoomForCaret : public QObject {
public:
    static inline const QString Name = QStringLiteral("roomForCaret");
    explicit RoomForCaret(QLineEdit* box) : QObject(box)
    {
        setObjectName(Name);
        connect(box, &QLineEdit::textChanged, this, [this] { shown = false; });
    }
    bool shown = false;
};

// Found by its name: the class has no meta-object of its own to be found by.
RoomForCaret* roomOf(const QLineEdit& box)
{
    return static_cast<RoomForCaret*>(box.findChild<QObject*>(RoomForCaret::Name, Qt::FindDirectChildrenOnly));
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
};

} // namespace

BoxChange TakeChange(const QString& before, const QString& after, const TypingRules& rules, bool roomBefore)
{
    // What stayed at both ends; the text between is what the change brought in.
    const qsizetype common = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < common && before[head] == after[head])
        ++head;
    qsizetype tail = 0;
    while (tail < common - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    QString left = after.left(head);
    QString right = after.right(tail);
    QString brought = after.mid(head, after.size() - head - tail);

    if (rules.accepted.isEmpty()) {
        if (!rules.controlsKept)
            brought.removeIf([](QChar c) { return !typeable(c); });
    } else {
        brought = brought.trimmed();
        if (!std::all_of(brought.cbegin(), brought.cend(), [&](QChar c) { return rules.accepted.contains(c); }))
            return {before, static_cast<int>(head), BoxChange::Told::Refused};
    }
    // The blanks that stood for the caret go; those around what came in
    // cannot be told from them, and go with them.
    if (roomBefore && !blanksAlone(brought)) {
        left.clear();
        right.clear();
        brought = withoutBlanksAround(brought);
    }
    if (rules.upperCase)
        brought = brought.toUpper();

    BoxChange::Told told = BoxChange::Told::Nothing;
    const qsizetype room = std::max<qsizetype>(rules.maxLength - left.size() - right.size(), 0);
    if (rules.maxLength > 0 && brought.size() > room && !blanksAlone(left + brought + right)) {
        brought = wholeCharacters(brought, room);
        told = BoxChange::Told::TooLong;
    }
    return {left + brought + right, static_cast<int>(left.size() + brought.size()), told};
}

void ShowRoomForCaret(QLineEdit& box)
{
    RoomForCaret* room = roomOf(box);
    if (!room)
        room = new RoomForCaret(&box);
    box.setText(QString(30, u' '));
    box.selectAll();
    room->shown = true;
}

bool ShowsRoomForCaret(const QLineEdit& box)
{
    const RoomForCaret* room = roomOf(box);
    return room && room->shown;
}

bool TypedKeyUsed(QLineEdit& box, const QString& typed, const TypingRules& rules)
{
    // Backspace and the keys that type nothing are the box's own.
    if (typed.isEmpty() || !std::all_of(typed.cbegin(), typed.cend(), typeable))
        return false;
    const QString before = box.text();
    QString after = before;
    if (box.hasSelectedText())
        after.replace(box.selectionStart(), box.selectionLength(), typed);
    else
        after.insert(box.cursorPosition(), typed);
    const BoxChange change = TakeChange(before, after, rules, ShowsRoomForCaret(box));
    if (change.told != BoxChange::Told::Nothing)
        return true;
    if (change.text == after)
        return false;
    box.selectAll();
    box.insert(change.text);
    box.setCursorPosition(change.cursor);
    return true;
}

void ShowChange(QLineEdit& box, const BoxChange& change)
{
    if (change.text == box.text())
        return;
    box.setText(change.text);
    box.setCursorPosition(change.cursor);
}

void FollowUserChanges(QLineEdit* box, QObject* context, std::function<void(const QString& before)> changed)
{
    const auto* before = new TextBefore(box);
    QObject::connect(box, &QLineEdit::textEdited, context, [before, changed = std::move(changed)] {
        // Copied: the handler may change the box, and with it the text kept.
        const QString was = before->text;
        changed(was);
    });
}

} // namespace Ostrel
