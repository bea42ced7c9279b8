// Widgets disabled while a window waits for the instrument: the buttons that
// would start a second shot, the choices that must not change under it.
// Leaving the scope by any way, an error included, gives each widget its
// state back, so that no failure leaves the window refusing input.
#pragma once

#include <QPointer>
#include <QWidget>
#include <initializer_list>
#include <utility>
#include <vector>

namespace Ostrel {

class DisabledWidgets {
public:
    explicit DisabledWidgets(std::initializer_list<QWidget*> widgets)
    {
        for (QWidget* w : widgets) {
            held.emplace_back(w, w->isEnabled());
            w->setEnabled(false);
        }
    }
    ~DisabledWidgets()
    {
        for (const auto& [w, enabled] : held)
            if (w)   // the window may have gone meanwhile
                w->setEnabled(enabled);
    }
    DisabledWidgets(const DisabledWidgets&) = delete;
    DisabledWidgets& operator=(const DisabledWidgets&) = delete;

private:
    std::vector<std::pair<QPointer<QWidget>, bool>> held;
};

} // namespace Ostrel
