// Messages that come up as the program's message boxes do: each in a modal
// window of its own, which takes the activation from the screen while it is
// open and is closed once it has it. Closing it gives the activation back
// to no window, as on a display without a window manager (and on the
// headless platform): where the user goes on after a message is the
// program's own business.
#pragma once

#include "watching_prompter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QDialog>

class ModalMessages : public WatchingPrompter {
public:
    using WatchingPrompter::WatchingPrompter;

protected:
    void seen(const QString& text, const QString&) override
    {
        QDialog box(QApplication::activeWindow());
        box.setWindowTitle(text);
        box.setModal(true);
        box.show();
        QElapsedTimer waited;
        waited.start();
        while (QApplication::activeWindow() != &box && waited.elapsed() < 10'000)
            QApplication::processEvents();
        box.hide();
    }
};
