// A prompter for tests: records every message and answers from a script.
#pragma once

#include "prompter.h"

#include <QHash>
#include <QStringList>
#include <deque>

class ScriptedPrompter : public Ostrel::Prompter {
public:
    ScriptedPrompter() { Ostrel::setPrompter(this); }
    ~ScriptedPrompter() override { Ostrel::setPrompter(nullptr); }

    // Answers given in order; when the script runs out, boxes get the
    // silent prompter's answers (OK, No, Cancel). Return stands for the
    // Return key: the box's default button.
    std::deque<Ostrel::Answer> answers;
    static constexpr Ostrel::Answer Return = static_cast<Ostrel::Answer>(-1);
    std::deque<std::optional<QString>> inputs;
    std::deque<QString> files;     // file and folder dialogs, in order

    QStringList messages;          // every text shown, in order
    QHash<QString, Ostrel::Answer> defaultOf;   // the default button of each text shown
    QHash<QString, Ostrel::Icon> iconOf;        // the icon of each text shown
    QStringList prompts;           // input box prompts
    struct FileDialog {
        QString title, filter, preset;
        bool save;
        bool mayBeNew = false;   // an open dialog that takes a name that is not there
    };
    std::deque<FileDialog> fileDialogs;   // every file dialog shown, in order

    Ostrel::Answer message(const QString& text, Ostrel::Buttons b, Ostrel::Icon icon, const QString&,
                           Ostrel::Answer defaultButton) override;
    std::optional<QString> input(const QString& prompt, const QString&, const QString&) override;
    QString openFileName(const QString&, const QString&, const QString&) override;
    QString saveFileName(const QString&, const QString&, const QString&) override;
    QString openOrNewFileName(const QString&, const QString&, const QString&) override;
    QString folderName(const QString&, const QString&) override;
    int printerDialogs = 0;        // printer dialogs shown
    void printerDialog() override { ++printerDialogs; }
    // The questions asked in the program's windows, in order. The windows
    // are shown (for the test to act on them) unless noWindows is set, as a
    // run without a screen has it.
    QStringList windows;
    bool noWindows = false;
    bool window(const QString& question, const std::function<void()>& show) override;
};
