// Weak stand-ins for the site database procedures that the CFG opening calls,
// so that the library links while the database code is being written. The
// real definitions replace them; this file goes away with them.
#include <QString>

namespace Ostrel {
__attribute__((weak)) bool OpenSiteDatabase(const QString&) { return false; }
}
namespace OstrelWindows {
__attribute__((weak)) void OpenPointsTable() {}
__attribute__((weak)) void CheckUnitsTable() {}
}
