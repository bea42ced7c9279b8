/*
 * Carries replies given earlier over to the questions a decision asks again, and ask throws
 * Pending at the first question that no held reply answers.
 */
#include "step_questions.h"

namespace Ostrel {

QString Reply::choice() const
{
    if (!answered || answer != Answer::OK)
        return QString();
    return answered->kind == Question::Kind::PickUnit ? unit : answered->choices.value(option);
}

std::optional<Reply> Reply::heldFor(const Question& q) const
{
    if (!answered)
        return std::nullopt;
    if (*answered == q)
        return *this;
    const QString chosen = choice();
    // Only a nonempty choice carries over, and only to a question of the same kind: if that
    // question offers it at index 0 instead of 2, it becomes option 0.
    const qsizetype at = chosen.isEmpty() || answered->kind != q.kind ? -1 : q.choices.indexOf(chosen);
    if (at < 0)
        return std::nullopt;
    Reply kept = *this;
    kept.option = int(at);
    kept.answered = q;
    return kept;
}

Reply Questions::ask(const Question& q)
{
    if (next < replies.size())
        if (const std::optional<Reply> reply = replies[next].heldFor(q)) {
            ++next;
            return *reply;
        }
    throw Pending{q, next};
}

} // namespace Ostrel
