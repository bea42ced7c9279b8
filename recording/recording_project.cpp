/*
 * Builds the step's view of the open project from the program's globals. Open copies the field
 * model, unit fields, prisms, button presets and options, capping each count at its maximum, then
 * takeOpenTables takes the database and recordsets; StepFields numbers fields from 1.
 */
#include "recording_project.h"

#include "helpers.h"
#include "site_database.h"
#include "state.h"

namespace Ostrel {

int StepFields::indexOf(const QString& name) const
{
    for (int i = 1; i <= count(); ++i)
        if (field(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    // Index 0 is never a field, so it means none; with duplicate names the lowest index wins.
    return 0;
}

QString StepFields::padID(const QString& id) const
{
    return OstrelWindows::PadID(id, idLength);
}

bool StepFields::isUnitField(const QString& name) const
{
    return unitFields.contains(name, Qt::CaseInsensitive);
}

void RecordingProject::takeOpenTables()
{
    // A project not built by Open keeps the tables it already holds.
    if (!openedFromTheProgram)
        return;
    db = SiteDB.get();
    pointsTable = PointsTable;
    points = PointsTableOpen() ? PointsRS.get() : nullptr;
    units = UnitsRS.get();
}

RecordingProject RecordingProject::Open(const QString& defaultUnit)
{
    RecordingProject p;
    p.openedFromTheProgram = true;
    p.takeOpenTables();
    // With FieldCount 12 and MaxFields 10, only fields 1 to 10 are copied.
    for (int i = 1; i <= std::min(FieldCount, MaxFields); ++i)
        p.fields.fields.append({FieldName[i], FieldType[i], FieldCarry[i]});
    p.fields.idLength = IDLength;
    for (int i = 1; i <= std::min(UnitFieldCount, MaxUnitFields); ++i)
        p.fields.unitFields << UnitFields[i];
    for (const PrismItem& item : PrismList)
        if (item.k >= 1 && item.k <= MaxPrisms)
            p.prisms.append({item.name, item.k, PoleHeights[item.k], PoleOffsets[item.k]});
    for (int b = 1; b <= MaxButtons; ++b)
        for (int k = 1; k <= std::min(ButtonFieldCount[b], MaxButtonPresets); ++k)
            p.buttons[b].append({ButtonField[b][k].field, ButtonField[b][k].value});
    p.autoFindUnit = LimitChecking;
    p.prismReminder = PrismPrompt;
    p.noUpdateAlert = NoUpdateAlert;
    p.defaultUnit = defaultUnit;
    return p;
}

const ListedPrism* RecordingProject::prism(int k) const
{
    // The pointer points into prisms and stays valid only while that list is unchanged.
    for (const ListedPrism& p : prisms)
        if (p.k == k)
            return &p;
    return nullptr;
}

} // namespace Ostrel
