#include "shutdown_keys.h"

#include "state.h"

namespace Ostrel {

KeyTable ShutdownKeys()
{
    QStringList unitFields;
    for (int i = 1; i <= std::min(UnitFieldCount, MaxUnitFields); ++i)
        unitFields << UnitFields[i];
    return {
        {QStringLiteral("Database"), DBFileName},
        {QStringLiteral("PointTable"), PointsTable},
        {QStringLiteral("Instrument"), Instrument},
        {QStringLiteral("COMport"), COMPort},
        {QStringLiteral("Settings"), COMSettings},
        {QStringLiteral("SQID"), SQIDOption ? QStringLiteral("YES") : QStringLiteral("NO")},
        {QStringLiteral("Unitfields"), unitFields.join(u',')},
        {QStringLiteral("DBPath"), DBFolder},
        {QStringLiteral("Limitchecking"), LimitChecking ? QStringLiteral("Yes") : QStringLiteral("No")},
    };
}

} // namespace Ostrel
