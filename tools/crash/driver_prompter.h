// The driver's user: continues with the stored station; every other
// message, bar the missing speech engine of a headless machine, is one that
// no shot of the crash test should meet.
#pragma once

#include "prompter.h"

#include <QStringList>

class DriverPrompter : public Ostrel::Prompter {
public:
    DriverPrompter() { Ostrel::setPrompter(this); }
    ~DriverPrompter() override { Ostrel::setPrompter(nullptr); }
    Ostrel::Answer message(const QString& text, Ostrel::Buttons b, Ostrel::Icon, const QString&,
                           Ostrel::Answer) override
    {
        if (text.startsWith(QLatin1String("Continue with station")))
            return Ostrel::Answer::Yes;
        if (text != QLatin1String("SAPI not found"))
            unexpected << text;
        return b == Ostrel::Buttons::OK ? Ostrel::Answer::OK : Ostrel::Answer::Cancel;
    }
    std::optional<QString> input(const QString& prompt, const QString&, const QString&) override
    {
        unexpected << prompt;
        return std::nullopt;
    }
    QString openFileName(const QString& title, const QString&, const QString&) override { return refuse(title); }
    QString saveFileName(const QString& title, const QString&, const QString&) override { return refuse(title); }
    // No shot of the crash test asks in a window; one that did would wait
    // for ever without a screen.
    bool window(const QString& question, const std::function<void()>&) override
    {
        unexpected << question;
        return false;
    }
    QStringList unexpected;

private:
    QString refuse(const QString& title)
    {
        unexpected << title;
        return {};
    }
};
