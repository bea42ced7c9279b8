// The last ID of each unit, kept in its row of the units table with the
// suffix of its last shot and the last values of the unit fields; the rules
// are the recording step's, the screen shows and asks.
#include "frm_main.h"

#include "db/database.h"
#include "edition.h"
#include "reporting.h"
#include "site_database.h"
#include "stored_shot.h"
#include "unit_queries.h"

#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

using namespace Ostrel;

bool frmMain::IncrementID()
{
    try {
        txtID->setEditText(NextUnitID(txtUnit->currentText()));
    } catch (const Dao::Error& e) {
        // A refusal of the program's own is its own sentence.
        MsgBox(e.inUse() ? FailureText(ShotNotTaken, e.cause()) : e.description());
        return false;
    }
    // The earlier edition offers alternatives to an ID that has records; a
    // cancel there shows the record again and takes no shot.
    if (Rules().duplicateCheckOnNewID) {
        CheckSquid();
        if (CancelFlag) {
            ShowValues();
            return false;
        }
    }
    return true;
}

void frmMain::DecrementID(const QString& unit, const QString& id, int)
{
    WriteUnitRows(step().idGivenBack(unit, id));
}

bool frmMain::UpdateUnitTable(const QString& unitName, const QString& id, UnitRowUpdate scope)
{
    RecordingStep s = step();
    const std::optional<QList<UnitRowChange>> rows =
        settle<QList<UnitRowChange>>([&](const Replies& r) { return s.unitRow(unitName, id, scope, r); });
    if (!rows)
        return false;
    WriteUnitRows(*rows);
    return std::any_of(rows->begin(), rows->end(), [](const UnitRowChange& c) { return c.addRow; });
}

void frmMain::listUnitAdded()
{
    ReportingFailures(QStringLiteral("The unit list could not be read again"), [] { ReloadUnitList(); });
}

void frmMain::CheckSquid()
{
    CancelFlag = false;
    const ScreenValue v = screenValue();
    RecordingStep s(RecordingProject::Open(SelectedUnit), v);
    const std::optional<ShotObject> object =
        settle<ShotObject>([&](const Replies& r) { return s.duplicateCheck(r); });
    if (!object || (object->id == v.id && object->suffix == v.suffix))
        return;
    if (object->id.trimmed() != v.id.trimmed())
        txtID->setEditText(object->id);
    txtSuffix->setText(object->suffix);
    // The earlier edition records the unit's last ID with the shot.
    if (DupOption == 1 && !Rules().duplicateCheckOnNewID
        && UpdateUnitTable(v.unit, txtID->currentText(), UnitRowUpdate::LastID))
        listUnitAdded();
}
