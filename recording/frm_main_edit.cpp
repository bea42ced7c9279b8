// Changing a stored record from the screen: one column of the shown record
// or of every shot of its object, and the move of a first shot to another unit.
#include "frm_main.h"

#include "current_record.h"
#include "db/database.h"
#include "helpers.h"
#include "screen_text.h"
#include "site_database.h"
#include "unit_queries.h"

#include <QComboBox>
#include <QLineEdit>

using namespace Ostrel;

void frmMain::UpdatePointsTable(const QString& variable, const QString& value, int showMessage, int scope)
{
    if (!PointsTableOpen() || !HasCurrentRecord())
        return;
    const Dao::Bookmark remembered = PointsRS->bookmark();
    const QString unit = txtUnit->currentText();
    const bool isID = variable.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0;
    // One record: an ID is right-justified and brought into its unit's last ID.
    auto change = [&] {
        if (!isID)
            return writeColumns({{variable, value}});
        const QString id = OstrelWindows::PadID(value);
        UpdateUnitTable(unit, id, 1);
        return writeColumns({{variable, id}});
    };
    int changed = 1;
    if (scope == 0) {
        change();
    } else {
        auto shots = OpenDatabase().openQuery(
            QStringLiteral("SELECT RecNo FROM %1 WHERE UNIT = ? AND ID = ?").arg(Dao::quoteName(PointsTable)),
            {unit, LastID}, Dao::RecordsetType::Snapshot);
        if (shots->recordCount() == 0)
            return;
        changed = 0;
        for (shots->moveFirst(); !shots->eof(); shots->moveNext()) {
            ++changed;
            PointsRS->seek({shots->value(QStringLiteral("RecNo"))});
            if (!PointsRS->noMatch())
                change();
        }
        // A unit field edited on a new object of the unit becomes its default.
        const double id = LeadingNumber(txtID->currentText());
        if (id > 0 && SeekUnit(unit) && id == LeadingNumber(ValueText(UnitsRS->value(QStringLiteral("ID")))) + 1)
            for (int i = 1; i <= std::min(UnitFieldCount, MaxUnitFields); ++i)
                if (UnitFields[i].compare(variable, Qt::CaseInsensitive) == 0) {
                    UpdateUnitTable(unit, txtID->currentText(), 3);
                    break;
                }
    }
    PointsRS->setBookmark(remembered);
    if (showMessage == 1 && !NoUpdateAlert)
        MsgBox(QStringLiteral("%1 shot(s) on %2-%3 changed").arg(changed).arg(unit, txtID->currentText().trimmed()));
}

bool frmMain::txtUnit_Enter()
{
    const QString unit = txtUnit->currentText();
    if (unit.isEmpty() || !PointsTableOpen() || !PointsRS)
        return true;
    if (PointsRS->recordCount() == 0) {
        LastUnit = unit;
        return true;
    }
    if (unit == LastUnit) {
        Picture1->setFocus();
        return true;
    }
    if (LeadingNumber(txtSuffix->text()) > 0) {
        MsgBox(QStringLiteral("You cannot change unit within a series"));
        return true;
    }
    if (!HasCurrentRecord()) {
        Picture1->setFocus();
        return true;
    }
    QList<std::pair<QString, QVariant>> values{{QStringLiteral("UNIT"), unit}};
    // A numeric ID is given up by the old unit and the next one of the new
    // unit taken; the old unit takes its ID back only once the record has left it.
    const std::optional<double> id = NumberIn(txtID->currentText());
    const bool numeric = id && *id > 0;
    if (numeric) {
        const std::optional<QString> next = nextUnitID(unit);
        if (!next)
            return false;
        values.append({QStringLiteral("ID"), *next});
    }
    if (!writeColumns(values))
        return false;
    if (numeric)
        DecrementID(LastUnit, LastID, LastSuffix);
    const QString recordID = OstrelWindows::PadID(ValueText(PointsRS->value(QStringLiteral("ID"))));
    txtID->setEditText(recordID);
    FillUnitFields();
    txtID->setEditText(recordID);
    LastUnit = unit;
    LastID = txtID->currentText();
    LastSuffix = static_cast<int>(LeadingNumber(txtSuffix->text()));
    UpdateUnitTable(unit, LastID, 1);
    CheckFields();
    Picture1->setFocus();
    return true;
}
