#include "later_windows.h"

#include "prompter.h"

namespace Ostrel {

void NotInThisVersion(const QString& window, const QString& instead)
{
    QString text = window + QStringLiteral(" is not in this version yet.");
    if (!instead.isEmpty())
        text += QStringLiteral("  ") + instead;
    MsgBox(text, Buttons::OK, Icon::Information);
}

namespace LaterWindows {

void PrismsEditor() { NotInThisVersion(QStringLiteral("The prisms editor")); }
void UnitsEditor() { NotInThisVersion(QStringLiteral("The units editor")); }
void DatumsEditor() { NotInThisVersion(QStringLiteral("The datums editor")); }
void StationSetup() { NotInThisVersion(QStringLiteral("The station set-up")); }
void StationVerification() { NotInThisVersion(QStringLiteral("The station verification")); }
void PlotWindow() { NotInThisVersion(QStringLiteral("The plot window")); }
void DataGrid() { NotInThisVersion(QStringLiteral("The data grid")); }
void HandheldTransfer() { NotInThisVersion(QStringLiteral("The transfer to and from the Pocket PC")); }
void PrinterWindow() { NotInThisVersion(QStringLiteral("The printer window")); }

} // namespace LaterWindows

} // namespace Ostrel
