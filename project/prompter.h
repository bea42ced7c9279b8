// The one way the program asks the user something or tells them something.
// Windows implement it with message boxes and dialogs; tests script it.
#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace Ostrel {

enum class Buttons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel };
enum class Icon { None, Information, Question, Exclamation, Critical };
enum class Answer { OK, Cancel, Yes, No, Retry };

// The answer of a box's first button: Return presses it unless the box
// names another default.
Answer FirstButton(Buttons buttons);

class Prompter {
public:
    virtual ~Prompter() = default;
    // defaultButton is the answer Return gives (one of the box's buttons).
    virtual Answer message(const QString& text, Buttons buttons, Icon icon, const QString& title,
                           Answer defaultButton) = 0;
    // An input box; no value when the user cancels.
    virtual std::optional<QString> input(const QString& prompt, const QString& title = QString(),
                                         const QString& value = QString()) = 0;
    // File dialogs; an empty text when cancelled. filter is "Label (*.ext)".
    virtual QString openFileName(const QString& title, const QString& filter,
                                 const QString& folder = QString()) = 0;
    virtual QString saveFileName(const QString& title, const QString& filter,
                                 const QString& folder = QString()) = 0;
    // An open dialog that also takes the name of a file that is not there
    // yet: the caller offers to make it.
    virtual QString openOrNewFileName(const QString& title, const QString& filter, const QString& folder = QString())
    {
        return openFileName(title, filter, folder);
    }
    // A folder choice; an empty text when cancelled.
    virtual QString folderName(const QString& title, const QString& folder = QString())
    {
        return {};
    }
    // The system's printer dialog; the choice made there is the system's.
    virtual void printerDialog() {}
    // A question asked in a window of the program's own (the pick of a unit,
    // the ways on for an ID in use), told in words: show() shows the window
    // and returns when it is closed. False, with the window not shown, where
    // no one could answer it (a run without a screen): the question is then
    // cancelled.
    virtual bool window(const QString& question, const std::function<void()>& show)
    {
        show();
        return true;
    }
};

// The prompter in use. Until one is installed, a silent one answers OK, No or
// Cancel (never the button that changes something) and cancels every input and file dialog
// and every window that asks.
Prompter& prompter();
void setPrompter(Prompter* p);

// Shorthand for a message box; Return presses its first button.
inline Answer MsgBox(const QString& text, Buttons b = Buttons::OK, Icon i = Icon::None,
                     const QString& title = QString())
{
    return prompter().message(text, b, i, title, FirstButton(b));
}

// A question whose Return gives defaultButton: No where Yes would lose data.
inline Answer MsgBox(const QString& text, Buttons b, Answer defaultButton, Icon i = Icon::None,
                     const QString& title = QString())
{
    return prompter().message(text, b, i, title, defaultButton);
}

} // namespace Ostrel
