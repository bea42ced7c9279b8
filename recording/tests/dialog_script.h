// Acts on the recording screen's modal dialogs instead of a person: each
// dialog shown is handed to the next step of the script; without a step it
// is closed as with Esc.
#pragma once

#include "frm_main.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStringList>
#include <deque>
#include <functional>

class DialogScript {
public:
    explicit DialogScript(frmMain& frm)
    {
        frm.runModal = [this](QDialog& d) {
            shown << d.windowTitle();
            if (steps.empty()) {
                d.reject();
            } else {
                auto step = std::move(steps.front());
                steps.pop_front();
                step(d);
            }
            return d.result();
        };
    }

    // The next dialog, which must be a W, gets f.
    template <typename W> void then(std::function<void(W&)> f)
    {
        steps.push_back([f = std::move(f), this](QDialog& d) {
            if (auto* w = qobject_cast<W*>(&d))
                f(*w);
            else
                wrongDialogs << d.windowTitle();
        });
    }

    QStringList shown;          // captions of the dialogs shown, in order
    QStringList wrongDialogs;   // dialogs that came where another was expected
    std::deque<std::function<void(QDialog&)>> steps;
};

// Esc typed with the focus on that control of a window: the control passes
// on a key it has no use for, so the window gets it as from the user.
inline void PressEsc(QWidget& control)
{
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    QApplication::sendEvent(&control, &esc);
}
