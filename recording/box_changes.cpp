#include "box_changes.h"

#include "typed_key.h"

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

bool taken(QChar c, TypingRules::Chars chars)
{
    switch (chars) {
    case TypingRules::Chars::Any: return true;
    case TypingRules::Chars::Number: return IsNumberChar(c.unicode());
    case TypingRules::Chars::Digits: return c >= u'0' && c <= u'9';
    }
    return false;
}

} // namespace

BoxChange TakeChange(const QString& before, const QString& after, const TypingRules& rules)
{
    // What stayed at both ends; the text between is what the change brought in.
    const qsizetype common = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < common && before[head] == after[head])
        ++head;
    qsizetype tail = 0;
    while (tail < common - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    const QString stays = after.left(head) + after.right(tail);

    QString brought;
    for (QChar c : after.mid(head, after.size() - head - tail))
        if (typeable(c) && !(rules.chars != TypingRules::Chars::Any && c == u' '))
            brought += c;
    if (!std::all_of(brought.cbegin(), brought.cend(), [&](QChar c) { return taken(c, rules.chars); }))
        return {before, static_cast<int>(head), BoxChange::Told::NotNumber};
    if (rules.upperCase)
        brought = brought.toUpper();

    BoxChange::Told told = BoxChange::Told::Nothing;
    const qsizetype room = rules.maxLength - stays.size();
    if (rules.maxLength > 0 && brought.size() > std::max<qsizetype>(room, 0)) {
        brought.truncate(std::max<qsizetype>(room, 0));
        told = BoxChange::Told::TooLong;
    }
    return {after.left(head) + brought + after.right(tail), static_cast<int>(head + brought.size()), told};
}

} // namespace Ostrel
