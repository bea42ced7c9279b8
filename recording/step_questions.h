// The questions a recording step leaves to the screen, as data, and the
// replies the screen hands back. A step decides from the start each time it
// is given the replies so far: the replies are taken in the order the
// questions came, and the first question without one ends the decision
// with that question for the screen to ask. Each reply holds only for the
// question it answered: the project is free while a question is open, and
// another program may change it, so that the decision run again asks
// another question in its place (about another object, say); that one is
// asked, unless the choice made is offered there again in the same words.
// A message that only tells something is a question whose reply is OK.
// Needs no window.
#pragma once

#include "prompter.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace Ostrel {

struct Question {
    enum class Kind {
        Message,       // a message box: text and buttons
        PickUnit,      // the units without limits (choices) to pick one from
        DefineUnit,    // the units editor on a new rectangle unit (corners)
        DuplicateID,   // the three ways on for an ID in use (choices)
    };
    Kind kind = Kind::Message;
    QString text;
    Buttons buttons = Buttons::OK;
    Icon icon = Icon::None;
    // Return gives this answer; none: the first button's.
    std::optional<Answer> defaultButton;
    QStringList choices;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;

    static Question message(const QString& text, Buttons buttons = Buttons::OK)
    {
        Question q;
        q.text = text;
        q.buttons = buttons;
        return q;
    }
    // The same question: the same kind, words, buttons, choices and corners.
    bool operator==(const Question&) const = default;
};

struct Reply {
    Answer answer = Answer::OK;
    // PickUnit: the unit chosen ("" none: Yes to define one, or Cancel),
    // and whether it becomes the default unit.
    QString unit;
    bool asDefault = false;
    // DuplicateID: the way chosen (0 to 2).
    int option = 0;
    // The question the reply answered; Settle binds it. None: the reply
    // holds for no question.
    std::optional<Question> answered;

    // The reply as it holds for q in the place of the question it answered:
    // itself for the same question, its choice for a question of the same
    // kind that offers that choice in the same words. None: q is to be asked.
    std::optional<Reply> heldFor(const Question& q) const;
    // The choice taken among the question's choices; "" none.
    QString choice() const;
};
using Replies = QList<Reply>;

// A decision: the next question still to be asked, or the plan once none
// is left. Neither: there is nothing to do (the user cancelled, or a
// message told why not).
template <typename Plan>
struct Decided {
    std::optional<Question> question;
    std::optional<Plan> plan;
    // With a question: the replies the run took before it. Those after
    // answered questions the run no longer asks.
    qsizetype answered = 0;
};

// The replies of one run of a decision, taken in the order of the questions.
class Questions {
public:
    explicit Questions(const Replies& replies) : replies(replies) {}
    // The reply to the question; a question without one ends the run.
    Reply ask(const Question& q);
    void tell(const QString& text) { ask(Question::message(text)); }

    // Thrown by ask when the question has no reply that holds for it yet,
    // with the number of replies taken before it.
    struct Pending {
        Question question;
        qsizetype answered = 0;
    };

private:
    const Replies& replies;
    qsizetype next = 0;
};

// Runs the decision f (returning an optional plan) with the replies: its
// plan, or the question that ended it.
template <typename Plan, typename F>
Decided<Plan> Decide(const Replies& replies, Questions*& slot, F f)
{
    Questions questions(replies);
    slot = &questions;
    Decided<Plan> d;
    try {
        d.plan = f();
    } catch (Questions::Pending& p) {
        d.question = std::move(p.question);
        d.answered = p.answered;
    }
    slot = nullptr;
    return d;
}

// Decides until no question is left: each question is asked through ask and
// its reply, bound to it, takes its place after the replies the run took.
// The plan, or none.
template <typename Plan, typename D, typename A>
std::optional<Plan> Settle(D decide, A ask)
{
    Replies replies;
    for (;;) {
        Decided<Plan> d = decide(std::as_const(replies));
        if (!d.question)
            return std::move(d.plan);
        Reply reply = ask(*d.question);
        reply.answered = std::move(*d.question);
        replies.resize(d.answered);
        replies.append(std::move(reply));
    }
}

} // namespace Ostrel
