// One exchange with the instrument at a time in the whole program, and the
// status panels that show a running exchange.
#pragma once

#include <QObject>
#include <QString>

namespace OstrelWindows {

// True while an exchange with the instrument runs (a shot, an
// initialisation, setting the horizontal angle). Nothing else that talks to
// the instrument or changes the project may start meanwhile: the menus, the
// shot commands and the instrument dialogs' buttons follow this, and a second
// exchange is refused.
bool InstrumentBusy();

// Marks an exchange as running for its lifetime and announces the change to
// the screens. When another exchange runs already it takes nothing: held() is
// false and the caller starts nothing.
class ExchangeLock {
public:
    ExchangeLock();
    ~ExchangeLock();
    ExchangeLock(const ExchangeLock&) = delete;
    ExchangeLock& operator=(const ExchangeLock&) = delete;
    bool held() const { return holds; }

private:
    bool holds = false;
};

// For windows that the Screens interface does not reach (the instrument
// dialogs).
class ExchangeSignals : public QObject {
    Q_OBJECT
signals:
    void busyChanged(bool busy);
};
ExchangeSignals& exchangeSignals();

inline const QString EscToCancelShot = QStringLiteral("Esc to cancel shot");

// Status panel 6 (the progress picture) and 7 ("Esc to cancel shot") of the
// main window; while 7 shows, Esc and the Cancel buttons of the windows that
// started the exchange end its waits. A wait for something other than the
// instrument's answer says in panel 7 what it waits for.
void ShowPanels(bool progress, bool escToCancel, const QString& waitingFor = {});

} // namespace OstrelWindows
