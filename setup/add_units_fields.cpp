// The units editor's choice of unit default fields: the check-box list, the
// columns of the units table that follow its ticks at once, the rows that
// show the chosen unit's values, and the CFG key written at Close.
#include "add_units.h"

#include "cfg_keys.h"
#include "placement.h"
#include "reporting.h"
#include "screen_text.h"
#include "setup_edition.h"
#include "state.h"
#include "suspending_events.h"
#include "unit_queries.h"
#include "units_table.h"
#include "value_rows.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>

using namespace Ostrel;
using namespace OstrelWindows;

namespace {

// Kept in the units table's own columns, never offered.
bool isIdentity(const QString& name)
{
    static const QStringList identity{"UNIT", "ID", "SUFFIX"};
    return identity.contains(name.toUpper());
}

// The earlier edition offers DATE and TIME too.
bool isOffered(const QString& name)
{
    static const QStringList measured{"X", "Y", "Z", "HANGLE", "VANGLE", "SLOPED"};
    static const QStringList stamped{"DATE", "TIME"};
    const QString upper = name.toUpper();
    return !isIdentity(name) && !measured.contains(upper)
        && (!SetupEdition().unitFieldsAtOnce || !stamped.contains(upper));
}

bool isUnitField(const QString& name)
{
    for (int i = 1; i <= std::min(UnitFieldCount, MaxUnitFields); ++i)
        if (UnitFields[i].compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The unit fields that the editor shows and writes.
QStringList chosenFields()
{
    QStringList names;
    for (int i = 1; i <= std::min(UnitFieldCount, MaxUnitFields); ++i)
        if (!isIdentity(UnitFields[i]))
            names << UnitFields[i];
    return names;
}

} // namespace

void AddUnits::fillUnitFieldList()
{
    {
        SuspendingEvents suspended;
        lstUnitFields->clear();
        for (int i = 1; i <= FieldCount; ++i) {
            if (!isOffered(FieldName[i]))
                continue;
            auto* item = new QListWidgetItem(FieldName[i].toLower(), lstUnitFields);
            item->setData(Qt::UserRole, FieldName[i]);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(isUnitField(FieldName[i]) ? Qt::Checked : Qt::Unchecked);
        }
    }
    FormatList();
}

// The ticks as the unit fields stand (after a change that did not happen).
void AddUnits::syncTicks()
{
    SuspendingEvents suspended;
    for (int k = 0; k < lstUnitFields->count(); ++k) {
        QListWidgetItem* item = lstUnitFields->item(k);
        item->setCheckState(isUnitField(item->data(Qt::UserRole).toString()) ? Qt::Checked : Qt::Unchecked);
    }
}

void AddUnits::lstUnitFields_Click()
{
    if (EventsSuspended() || !SetupEdition().unitFieldsAtOnce)
        return;
    CheckUnitFields();
    FormatList();
    fillFieldValues();
}

void AddUnits::CheckUnitFields()
{
    QStringList ticked;
    for (int k = 0; k < lstUnitFields->count(); ++k)
        if (lstUnitFields->item(k)->checkState() == Qt::Checked)
            ticked << lstUnitFields->item(k)->data(Qt::UserRole).toString();
    if (!SetUnitDefaultFields(ticked))
        syncTicks();
}

void AddUnits::FormatList()
{
    qDeleteAll(VarLabel);
    qDeleteAll(TextBox);
    VarLabel.clear();
    TextBox.clear();
    const QStringList fields = chosenFields();
    const std::vector<ValueRowPlace> places = ValueRowPlaces(int(fields.size()));
    // The rows' places are the dialog's; the scrolled area starts lower.
    const int areaTop = ValueAreaTop;
    int bottom = 0;
    for (size_t n = 0; n < places.size(); ++n) {
        const ValueRowPlace& p = places[n];
        auto* l = new QLabel(fields[int(n)].toLower(), valueRows);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        PlaceTwips(l, p.label.left, p.label.top - areaTop, p.label.width, p.label.height);
        auto* b = new QLineEdit(valueRows);
        b->setReadOnly(true);
        b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        b->setProperty("field", fields[int(n)]);
        PlaceTwips(b, p.box.left, p.box.top - areaTop, p.box.width, p.box.height);
        l->show();
        b->show();
        VarLabel << l;
        TextBox << b;
        bottom = std::max(bottom, p.box.top + p.box.height - areaTop);
    }
    valueRows->resize(Px(ValueAreaWidth) - valueArea->verticalScrollBar()->sizeHint().width(), Px(bottom + 60));
}

void AddUnits::fillFieldValues()
{
    ReportingFailures(QStringLiteral("The unit could not be read"), [this] {
        if (!SeekUnit(txtUnit->currentText().trimmed()))
            return;
        for (QLineEdit* b : TextBox) {
            const QString field = b->property("field").toString();
            b->setText(UnitsRS->hasField(field) ? ValueText(UnitsRS->value(field)) : QString());
        }
    });
}

// The values an Update writes back: those of the fields that have a column.
QList<std::pair<QString, QString>> AddUnits::fieldValues() const
{
    QList<std::pair<QString, QString>> values;
    for (const QLineEdit* b : TextBox) {
        const QString field = b->property("field").toString();
        if (UnitsRS && UnitsRS->hasField(field))
            values.append({field, b->text()});
    }
    return values;
}

void AddUnits::writeUnitFields()
{
    WriteCfgKeys({{QStringLiteral("Unitfields"), chosenFields().join(u',')}});
}
