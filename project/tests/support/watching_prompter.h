// A prompter between the program and a test's script: it sees each message
// first (what a test looks at when a message comes), then the script answers
// it and keeps the record of texts. Installed while it lives.
#pragma once

#include "scripted_prompter.h"

class WatchingPrompter : public Ostrel::Prompter {
public:
    explicit WatchingPrompter(ScriptedPrompter& script) : script(script) { Ostrel::setPrompter(this); }
    ~WatchingPrompter() override { Ostrel::setPrompter(&script); }

    Ostrel::Answer message(const QString& text, Ostrel::Buttons b, Ostrel::Icon icon, const QString& title,
                           Ostrel::Answer defaultButton) override
    {
        seen(text, title);
        return script.message(text, b, icon, title, defaultButton);
    }
    std::optional<QString> input(const QString& p, const QString& t, const QString& v) override
    {
        return script.input(p, t, v);
    }
    QString openFileName(const QString& t, const QString& f, const QString& d) override
    {
        return script.openFileName(t, f, d);
    }
    QString saveFileName(const QString& t, const QString& f, const QString& d) override
    {
        return script.saveFileName(t, f, d);
    }
    bool window(const QString& question, const std::function<void()>& show) override
    {
        return script.window(question, show);
    }

protected:
    // A message comes up, before the script answers it.
    virtual void seen(const QString& text, const QString& title) = 0;

    ScriptedPrompter& script;
};
