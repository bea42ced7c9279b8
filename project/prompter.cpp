/*
 * Keeps the prompter in use behind a pointer that starts at the file-local silent prompter and
 * never becomes null. setPrompter puts the silent one back when given null. The silent one answers
 * boxes without showing them, gives no input or file name, and reports every window as not shown.
 */
#include "prompter.h"

namespace Ostrel {
namespace {

class SilentPrompter : public Prompter {
public:
    // Only an OK box gets OK and only YesNo gets No. OKCancel, YesNoCancel and RetryCancel get
    // Cancel, whatever default is passed.
    Answer message(const QString&, Buttons b, Icon, const QString&, Answer) override
    {
        switch (b) {
        case Buttons::OK: return Answer::OK;
        case Buttons::YesNo: return Answer::No;
        default: return Answer::Cancel;
        }
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    bool window(const QString&, const std::function<void()>&) override { return false; }
};

SilentPrompter silent;
Prompter* current = &silent;

} // namespace

Answer FirstButton(Buttons buttons)
{
    switch (buttons) {
    case Buttons::OK:
    case Buttons::OKCancel: return Answer::OK;
    case Buttons::YesNo:
    case Buttons::YesNoCancel: return Answer::Yes;
    case Buttons::RetryCancel: return Answer::Retry;
    }
    // Reached only by a value outside the enum, since the switch names every button set.
    return Answer::OK;
}

Prompter& prompter() { return *current; }
void setPrompter(Prompter* p) { current = p ? p : &silent; }

} // namespace Ostrel
