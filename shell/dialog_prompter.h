// Messages, questions and file choices shown in the program's dialogs.
#pragma once

#include "prompter.h"

namespace Ostrel {

// Each call opens a modal Qt dialog and returns only once the user has closed it.
class DialogPrompter : public Prompter {
public:
    Answer message(const QString& text, Buttons buttons, Icon icon, const QString& title,
                   Answer defaultButton) override;
    // Gives none when the user cancels, and the typed text, possibly empty, otherwise.
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& value) override;
    QString openFileName(const QString& title, const QString& filter, const QString& folder) override;
    QString saveFileName(const QString& title, const QString& filter, const QString& folder) override;
    QString openOrNewFileName(const QString& title, const QString& filter, const QString& folder) override;
    QString folderName(const QString& title, const QString& folder) override;
    // Shows the printer dialog with nothing returned to the caller.
    void printerDialog() override;
};

} // namespace Ostrel
