// The screen's side of the units' last IDs: an ID given back when its
// object is deleted, and the unit list read again once a unit got its row.
// The rules are the recording step's.
#include "frm_main.h"

#include "reporting.h"
#include "site_database.h"
#include "stored_shot.h"

using namespace Ostrel;

void frmMain::DecrementID(const QString& unit, const QString& id, int)
{
    WriteUnitRows(step().idGivenBack(unit, id));
}

void frmMain::listUnitAdded()
{
    ReportingFailures(QStringLiteral("The unit list could not be read again"), [] { ReloadUnitList(); });
}
