#include "scripted_prompter.h"

using namespace Ostrel;

Answer ScriptedPrompter::message(const QString& text, Buttons b, Icon icon, const QString&, Answer defaultButton)
{
    messages << text;
    defaultOf[text] = defaultButton;
    iconOf[text] = icon;
    if (!answers.empty()) {
        Answer a = answers.front();
        answers.pop_front();
        return a == Return ? defaultButton : a;
    }
    if (b == Buttons::OK)
        return Answer::OK;
    return b == Buttons::YesNo ? Answer::No : Answer::Cancel;
}

std::optional<QString> ScriptedPrompter::input(const QString& prompt, const QString&, const QString&)
{
    prompts << prompt;
    if (inputs.empty())
        return std::nullopt;
    auto v = inputs.front();
    inputs.pop_front();
    return v;
}

QString ScriptedPrompter::openFileName(const QString&, const QString&, const QString&)
{
    if (files.empty())
        return {};
    QString f = files.front();
    files.pop_front();
    return f;
}

QString ScriptedPrompter::saveFileName(const QString& t, const QString& f, const QString& d)
{
    return openFileName(t, f, d);
}

QString ScriptedPrompter::folderName(const QString& t, const QString& d)
{
    return openFileName(t, QString(), d);
}
