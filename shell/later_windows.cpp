/*
 * Shows one information box saying a window is not in this version, adding the caller's
 * alternative after two spaces when one is given.
 */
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

void PrinterWindow() { NotInThisVersion(QStringLiteral("The printer window")); }

} // namespace LaterWindows

} // namespace Ostrel
