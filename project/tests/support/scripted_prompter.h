// A prompter for tests: records every message and answers from a script.
#pragma once

#include "prompter.h"

#include <QStringList>
#include <deque>

class ScriptedPrompter : public Ostrel::Prompter {
public:
    ScriptedPrompter() { Ostrel::setPrompter(this); }
    ~ScriptedPrompter() override { Ostrel::setPrompter(nullptr); }

    // Answers given in order; when the script runs out, boxes get the
    // silent prompter's answers (OK, No, Cancel).
    std::deque<Ostrel::Answer> answers;
    std::deque<std::optional<QString>> inputs;
    std::deque<QString> files;

    QStringList messages;          // every text shown, in order
    QStringList prompts;           // input box prompts

    Ostrel::Answer message(const QString& text, Ostrel::Buttons b, Ostrel::Icon,
                           const QString&) override;
    std::optional<QString> input(const QString& prompt, const QString&, const QString&) override;
    QString openFileName(const QString&, const QString&, const QString&) override;
    QString saveFileName(const QString&, const QString&, const QString&) override;
};
