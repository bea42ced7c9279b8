// A prompter that keeps every message and question and answers Cancel,
// showing no window: a measurement during which one comes did not run as a
// person's use would.
#pragma once

#include "prompter.h"

#include <QStringList>

class BenchPrompter : public Ostrel::Prompter {
public:
    BenchPrompter() { Ostrel::setPrompter(this); }
    ~BenchPrompter() override { Ostrel::setPrompter(nullptr); }
    Ostrel::Answer message(const QString& text, Ostrel::Buttons, Ostrel::Icon, const QString&, Ostrel::Answer) override
    {
        messages << text;
        return Ostrel::Answer::Cancel;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    bool window(const QString& question, const std::function<void()>&) override
    {
        messages << question;
        return false;
    }
    QStringList messages;
};
