// The unit of a new object found from its position, what a unit's defaults
// fill, and the check for a unit-ID already in use.
#include "frm_main.h"
#include "state.h"

#include "current_record.h"
#include "db/database.h"
#include "edition.h"
#include "frm_dup_id.h"
#include "frm_select_unit.h"
#include "helpers.h"
#include "screen_text.h"
#include "site_database.h"
#include "unit_queries.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <cmath>

using namespace Ostrel;

// Red when the unit differs from the one shown before the shot; a circle
// unit is also bold then. The earlier edition does not colour the unit.
void frmMain::markUnit(bool differs, std::optional<bool> bold)
{
    if (Rules().earlierUnitLookup)
        return;
    QPalette palette = txtUnit->palette();
    palette.setColor(QPalette::Text, differs ? QColor(255, 0, 0) : QColor(0, 0, 0));
    txtUnit->setPalette(palette);
    if (bold) {
        QFont font = txtUnit->font();
        font.setBold(*bold);
        txtUnit->setFont(font);
    }
}

// The unit that holds the point, or the one the user gives where no unit
// with limits holds it. No value when the record keeps its unit (the user
// answered No), or when the lookup was cancelled (CancelFlag set).
std::optional<QString> frmMain::lookUpUnit(const QVariant& x, const QVariant& y)
{
    for (;;) {
        CancelFlag = false;
        picksWaitForEnter = false;
        // The earlier edition: a point on any edge of a rectangle is outside
        // it, and LastUnit stays as it is.
        const bool earlier = Rules().earlierUnitLookup;
        if (const std::optional<QVariant> rectangle = RectangleUnitAt(x, y, !earlier)) {
            if (HasValue(*rectangle)) {
                markUnit(rectangle->toString() != LastUnit, std::nullopt);
                if (!earlier)
                    LastUnit.clear();
                return rectangle->toString();
            }
        } else if (const std::optional<QString> circle = CircleUnitAt(x, y)) {
            const bool differs = *circle != LastUnit;
            markUnit(differs, differs);
            if (!earlier)
                LastUnit.clear();
            return circle;
        }
        if (!SelectedUnit.isEmpty())
            return SelectedUnit;
        Answer answer = Answer::Cancel;
        if (const std::optional<QString> picked = pickUnitWithoutLimits(answer))
            return picked;
        if (answer == Answer::Cancel) {
            CancelFlag = true;
            return std::nullopt;
        }
        if (answer == Answer::No)
            return std::nullopt;
        // A 1 m square from the point taken down to whole metres.
        const double x1 = std::floor(x.toDouble()), y1 = std::floor(y.toDouble());
        if (!ShowUnitsEditor || !ShowUnitsEditor(x1, y1, x1 + 1, y1 + 1)) {
            CancelFlag = true;
            return std::nullopt;
        }
    }
}

// The unit chosen from the units without limits, or none: then answer holds
// Yes (define one), No or Cancel; when there are no such units it is the
// answer to the question whether to define one.
std::optional<QString> frmMain::pickUnitWithoutLimits(Answer& answer)
{
    const QStringList units = UnitsWithoutLimits();
    if (units.isEmpty()) {
        answer = MsgBox(QStringLiteral("Object in undefined unit.  Define now?"), Buttons::YesNoCancel);
        return std::nullopt;
    }
    frmSelectUnit pick(this);
    pick.txtUnit->addItems(units);
    pick.txtUnit->setCurrentIndex(0);
    runModal(pick);
    if (pick.UnitSelected.isEmpty()) {
        SelectedUnit.clear();
        StateChanged();
        answer = pick.Cancelling ? Answer::Cancel : Answer::Yes;
        return std::nullopt;
    }
    if (!pick.DefaultUnit.isEmpty()) {
        SelectedUnit = pick.DefaultUnit;
        StateChanged();
    }
    return pick.UnitSelected;
}

// The unit fields that a unit's defaults fill, in order: the CFG field and
// the unit field's column, with field 0 for the default prism.
QList<std::pair<int, QString>> frmMain::unitDefaultFields() const
{
    QList<std::pair<int, QString>> fields;
    for (int i = 1; i <= std::min(UnitFieldCount, MaxUnitFields); ++i) {
        const QString upper = UnitFields[i].toUpper();
        if (upper == QLatin1String("PRISM")) {
            if (UnitsRS && UnitsRS->hasField(QStringLiteral("PRISM")))
                fields.append({0, UnitFields[i]});
            continue;
        }
        const int j = FieldIndexOf(upper);
        const QString type = FieldType[j].toUpper();
        if (FixedControlOf(upper) != FixedControl::None || !j || !FieldBox(j) || !UnitsRS
            || !UnitsRS->hasField(UnitFields[i])
            || (type != QLatin1String("TEXT") && type != QLatin1String("NUMERIC") && type != QLatin1String("MENU")))
            continue;
        fields.append({j, UnitFields[i]});
    }
    return fields;
}

// Where the unit's default prism is in the prism box, for a record of pole
// height `current`: no value when the record has that height already, -1
// when the default is missing or not in the list.
std::optional<int> frmMain::defaultPrismPosition(const QVariant& prism, double current) const
{
    if (!HasValue(prism))
        return -1;
    if (SameHeight(prism.toDouble(), current))
        return std::nullopt;
    for (int p = 0; p < txtPrism->count(); ++p) {
        const int k = txtPrism->itemData(p).toInt();
        if (k >= 1 && k <= MaxPrisms && SameHeight(PoleHeights[k], prism.toDouble()))
            return p;
    }
    return -1;
}

// Asks whether the prism in use becomes the unit's default prism.
bool frmMain::useShotPrismAsDefault(const QString& prismName, const QString& unit)
{
    if (MsgBox(QStringLiteral("Invalid default prism.  Use ") + prismName + u'?', Buttons::YesNo) == Answer::Yes)
        return true;
    MsgBox(QStringLiteral("Please select default prism for ") + unit);
    return false;
}

void frmMain::CheckSquid()
{
    CancelFlag = false;
    const QString unit = txtUnit->currentText();
    const QString id = OstrelWindows::PadID(txtID->currentText());
    const QString table = Dao::quoteName(PointsTable);
    Dao::Database& db = OpenDatabase();
    const QVariant highest =
        db.scalar(QStringLiteral("SELECT max(SUFFIX) FROM %1 WHERE UNIT = ? AND ID = ?").arg(table), {unit, id});
    if (!HasValue(highest))
        return;
    const int next = highest.toInt() + 1;
    // The highest numeric ID of the unit, here or in the plotting program's table.
    auto highestID = [&](const QString& from, const QString& unitColumn) {
        const QVariant v = db.scalar(QStringLiteral("SELECT max(ID) FROM %1 WHERE %2 = ? AND ID < 'A'").arg(from, unitColumn),
                                     {unit});
        return HasValue(v) ? RoundHalfEven(LeadingNumber(v.toString())) : 0;
    };
    long long n = highestID(table, QStringLiteral("UNIT"));
    if (TableExists(QStringLiteral("context")))
        n = std::max(n, highestID(QStringLiteral("Context"), QStringLiteral("Unit")));
    ++n;
    const QString alpha = OstrelWindows::RandomLetters(IDLength);
    frmDupID choice(this);
    const QString object = unit.trimmed() + u'-';
    choice.Option1[0]->setText(QStringLiteral("Continuation (+ shot) of ") + object + id.trimmed() + u'('
                               + QString::number(next) + u')');
    choice.Option1[1]->setText(QStringLiteral("New ID of ") + object + QString::number(n) + QStringLiteral("(0)"));
    choice.Option1[2]->setText(QStringLiteral("Convert to alpha ID: ") + object + alpha);
    {
        SuspendingEvents suspended;
        runModal(choice);
    }
    if (CancelFlag)
        return;
    DupOption = choice.Choice;
    switch (DupOption) {
    case 0: txtSuffix->setText(QString::number(next)); break;
    case 1:
        txtID->setEditText(OstrelWindows::PadID(QString::number(n)));
        txtSuffix->setText(QStringLiteral("0"));
        // The earlier edition records the unit's last ID with the shot.
        if (!Rules().duplicateCheckOnNewID && UpdateUnitTable(unit, txtID->currentText(), UnitRowUpdate::LastID))
            listUnitAdded();
        break;
    default:
        txtID->setEditText(alpha);
        txtSuffix->setText(QStringLiteral("0"));
        break;
    }
}
