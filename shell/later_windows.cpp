#include "later_windows.h"

#include "open_cfg.h"
#include "project_files.h"
#include "prompter.h"
#include "reporting.h"
#include "screens.h"
#include "state.h"

namespace Ostrel {

void NotInThisVersion(const QString& window, const QString& instead)
{
    QString text = window + QStringLiteral(" is not in this version yet.");
    if (!instead.isEmpty())
        text += QStringLiteral("  ") + instead;
    MsgBox(text, Buttons::OK, Icon::Information);
}

namespace LaterWindows {

void FieldEditor() { NotInThisVersion(QStringLiteral("The field editor")); }
void FieldEditorOfNewCfg(const QString& carryFrom)
{
    AppendBuiltInFields();
    NotInThisVersion(QStringLiteral("The field editor"), CFGFile + QStringLiteral(" is written with the fields ")
                                                             + FieldNames().join(QStringLiteral(", ")) + u'.');
    if (!ReportingFailures([&] { WriteNewCfg(carryFrom); }))
        return;
    ReportingFailures([] { OstrelWindows::OpenCfg(); });
    screens().ShowValues();
}

void PrismsEditor() { NotInThisVersion(QStringLiteral("The prisms editor")); }
void UnitsEditor() { NotInThisVersion(QStringLiteral("The units editor")); }
void DatumsEditor() { NotInThisVersion(QStringLiteral("The datums editor")); }
void ShotButtonsEditor() { NotInThisVersion(QStringLiteral("The shot buttons editor")); }
void ImportTables() { NotInThisVersion(QStringLiteral("The import of tables")); }
void ImportFields(const QString&) { NotInThisVersion(QStringLiteral("The import of fields")); }
void PrinterWindow() { NotInThisVersion(QStringLiteral("The printer window")); }

} // namespace LaterWindows

} // namespace Ostrel
