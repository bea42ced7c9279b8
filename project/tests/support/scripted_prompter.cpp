/*
 * Answers the program's prompts from queues that a test fills beforehand and records every prompt
 * shown. Each queue is used front first. An empty queue gives a fixed answer: OK, No or Cancel for
 * boxes, no input, or an empty name for file dialogs.
 */
#include "scripted_prompter.h"

using namespace Ostrel;

Answer ScriptedPrompter::message(const QString& text, Buttons b, Icon icon, const QString&, Answer defaultButton)
{
    messages << text;
    // Keyed by text, so a text shown twice keeps the default button and icon of its last showing.
    defaultOf[text] = defaultButton;
    iconOf[text] = icon;
    if (!answers.empty()) {
        Answer a = answers.front();
        answers.pop_front();
        // Return resolves to the default button passed in, so a test can press Return without
        // knowing which button that is.
        return a == Return ? defaultButton : a;
    }
    if (b == Buttons::OK)
        return Answer::OK;
    // Out of answers, an OK box answers OK, a Yes/No box answers No, and any other buttons answer
    // Cancel.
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

namespace {

QString nextFile(std::deque<QString>& files)
{
    if (files.empty())
        return {};
    QString f = files.front();
    files.pop_front();
    return f;
}

} // namespace

QString ScriptedPrompter::openFileName(const QString& title, const QString& filter, const QString& preset)
{
    fileDialogs.push_back({title, filter, preset, false});
    return nextFile(files);
}

QString ScriptedPrompter::saveFileName(const QString& title, const QString& filter, const QString& preset)
{
    fileDialogs.push_back({title, filter, preset, true});
    return nextFile(files);
}

QString ScriptedPrompter::openOrNewFileName(const QString& title, const QString& filter, const QString& preset)
{
    fileDialogs.push_back({title, filter, preset, false, true});
    return nextFile(files);
}

// Folder dialogs take answers from the same files queue as file dialogs but are not recorded in
// fileDialogs.
QString ScriptedPrompter::folderName(const QString&, const QString&)
{
    return nextFile(files);
}

bool ScriptedPrompter::window(const QString& question, const std::function<void()>& show)
{
    windows << question;
    // The question is recorded even when the window is not shown.
    if (noWindows)
        return false;
    show();
    return true;
}
