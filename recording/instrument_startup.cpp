/*
 * Chooses from the stored instrument type whether, and how, the startup initialisation callback
 * runs.
 */
#include "instrument_startup.h"

#include "state.h"

namespace Ostrel {

void ConnectInstrumentAtStartup(const std::function<bool(bool askFirst)>& initializeUntilAnswered)
{
    // Runs nothing when no callback was given or any of the three settings is empty.
    if (!initializeUntilAnswered || COMPort.isEmpty() || Instrument.isEmpty() || COMSettings.isEmpty())
        return;
    // Compared in upper case, so "Topcon" and "TOPCON" match.
    const QString type = Instrument.toUpper();
    if (type == QLatin1String("TOPCON"))
        initializeUntilAnswered(true);
    else if (type == QLatin1String("WILD") || type == QLatin1String("SOKKIA"))
        initializeUntilAnswered(false);
}

} // namespace Ostrel
