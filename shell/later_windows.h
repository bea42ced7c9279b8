// Windows that the main window's menus open but that are not in this version
// yet. Each function stands in for one window: it tells the user so, in one
// message of the same form, and changes nothing. The menu items call them
// once their guards have passed, so each window takes its stand-in's place.
#pragma once

#include <QString>

namespace Ostrel {

// "<window> is not in this version yet." and, when given, what happens instead.
void NotInThisVersion(const QString& window, const QString& instead = QString());

namespace LaterWindows {

void PrinterWindow();                      // File > Setup Printer

} // namespace LaterWindows

} // namespace Ostrel
