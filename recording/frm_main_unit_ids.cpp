// The last ID of each unit, kept in its row of the units table with the
// suffix of its last shot and the last values of the unit fields.
#include "frm_main.h"

#include "current_record.h"
#include "db/database.h"
#include "edition.h"
#include "helpers.h"
#include "reporting.h"
#include "screen_text.h"
#include "site_database.h"
#include "stored_shot.h"
#include "unit_queries.h"

#include <QComboBox>
#include <QLineEdit>

using namespace Ostrel;

bool frmMain::IncrementID()
{
    const std::optional<QString> next = nextUnitID(txtUnit->currentText());
    if (!next)
        return false;
    txtID->setEditText(*next);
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

std::optional<QString> frmMain::nextUnitID(const QString& unit)
{
    try {
        return NextUnitID(unit);
    } catch (const Dao::Error& e) {
        // A refusal of the program's own is its own sentence.
        MsgBox(e.inUse() ? FailureText(ShotNotTaken, e.cause()) : e.description());
        return std::nullopt;
    }
}

void frmMain::DecrementID(const QString& unit, const QString& id, int)
{
    ShotPlan plan;
    plan.stepLastIDBack(unit, id);
    WriteUnitRows(plan.toStore().unitRows);
}

bool frmMain::UpdateUnitTable(const QString& unitName, const QString& id, UnitRowUpdate scope)
{
    ShotPlan plan = planOfShownRecord();
    planLastID(plan, unitName, id, scope);
    WriteUnitRows(plan.toStore().unitRows);
    return plan.addsUnitRow();
}

void frmMain::listUnitAdded()
{
    ReportingFailures(QStringLiteral("The unit list could not be read again"), [] { ReloadUnitList(); });
}

// The next ID moves on; a jump forward, or more than one step back but for a
// continuation, is asked.
bool frmMain::lastIDMoves(const QString& unitName, double v, double last, bool continuation)
{
    if (v == last + 1)
        return true;
    if (v > last || (v + 1 < last && !continuation))
        return MsgBox(QStringLiteral("Reset Last ID in Unit ") + unitName + QStringLiteral(" to ") + GeneralNumber(v)
                          + u'?',
                      Buttons::YesNo)
            == Answer::Yes;
    return false;
}

// The unit fields of a record (read through recordValue) as its unit's row
// keeps them: an empty text as one blank.
ColumnValues frmMain::unitFieldCopies(const std::function<QVariant(const QString&)>& recordValue, bool onRecord) const
{
    ColumnValues values;
    for (int i = 1; i <= std::min(UnitFieldCount, MaxUnitFields); ++i) {
        const QString& name = UnitFields[i];
        const QString upper = name.toUpper();
        if (upper == QLatin1String("ID") || upper == QLatin1String("UNIT") || !UnitsRS->hasField(name))
            continue;
        if (upper == QLatin1String("PRISM")) {
            // The height the record was shot with: after a shot the pole-height
            // box may still show the record shown before it.
            const QVariant height = recordValue(QStringLiteral("PRISM"));
            values.append({name, HasValue(height) ? height : QVariant(txtPoleHT->text())});
        } else if (onRecord && PointsRS->hasField(name)) {
            const QVariant value = recordValue(name);
            const bool emptyText = value.typeId() == QMetaType::QString && value.toString().isEmpty();
            values.append({name, emptyText ? QVariant(QStringLiteral(" ")) : value});
        }
    }
    return values;
}
