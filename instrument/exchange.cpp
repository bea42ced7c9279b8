/*
 * Keeps one flag for the whole process that marks a running instrument exchange. An ExchangeLock
 * sets it only when it was clear and clears it when destroyed, and each change goes both to the
 * screens and out through one shared ExchangeSignals object.
 */
#include "exchange.h"

#include "edition.h"
#include "screens.h"
#include "state.h"

#include <QCoreApplication>

using namespace Ostrel;

namespace OstrelWindows {
namespace {

bool running = false;

void Announce()
{
    screens().StateChanged();
    emit exchangeSignals().busyChanged(running);
}

} // namespace

bool InstrumentBusy()
{
    return running;
}

// A lock made while the flag is set changes nothing, so its destruction leaves the other exchange
// running.
ExchangeLock::ExchangeLock() : holds(!running)
{
    if (!holds)
        return;
    running = true;
    Announce();
}

// Every way out of an exchange leaves no waiting state behind.
ExchangeLock::~ExchangeLock()
{
    if (!holds)
        return;
    running = false;
    StatusPanelVisible[6] = StatusPanelVisible[7] = false;
    Announce();
}

ExchangeSignals& exchangeSignals()
{
    // Owned by the application, like the port.
    static ExchangeSignals* signals_ = [] {
        auto* s = new ExchangeSignals;
        s->setParent(QCoreApplication::instance());
        return s;
    }();
    return *signals_;
}

void ShowPanels(bool progress, bool escToCancel, const QString& waitingFor)
{
    // Panel 6 stays hidden whenever the edition's rules turn the progress picture off.
    StatusPanelVisible[6] = progress && Rules().progressPicture;
    StatusPanelVisible[7] = escToCancel;
    if (escToCancel)
        StatusPanel[7] = waitingFor.isEmpty() ? EscToCancelShot : waitingFor + QStringLiteral(".  ") + EscToCancelShot;
    screens().StateChanged();
}

} // namespace OstrelWindows
