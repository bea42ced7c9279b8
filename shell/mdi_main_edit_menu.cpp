// The Edit menu: the editors of the project's fields, prisms, units, datums
// and shot buttons, and the deletion of every point of the points table.
#include "mdi_main.h"

#include "config_windows.h"
#include "db/database.h"
#include "frm_main.h"
#include "guards.h"
#include "points_notice.h"
#include "points_table.h"
#include "prompter.h"
#include "reporting.h"
#include "screens.h"
#include "shell_edition.h"
#include "site_database.h"
#include "site_editors.h"
#include "state.h"
#include "suspending_events.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

using namespace Ostrel;

void mdiMain::buildEditMenu()
{
    mnuEdit = menuBar()->addMenu(QStringLiteral("&Edit"));
    mnuEditFields = mnuEdit->addAction(QStringLiteral("&Fields"), this, &mdiMain::mnuEditFields_Click);
    mnuEditPrisms = mnuEdit->addAction(QStringLiteral("&Prisms"), this, &mdiMain::mnuEditPrisms_Click);
    mnuEditUnits = mnuEdit->addAction(QStringLiteral("&Units"), this, &mdiMain::mnuEditUnits_Click);
    mnuCreateDatum = mnuEdit->addAction(QStringLiteral("&Datums"), this, &mdiMain::mnuCreateDatum_Click);
    mnuButtons = mnuEdit->addAction(QStringLiteral("Shot &Buttons"), this, &mdiMain::mnuButtons_Click);
    mnuEdit->addSeparator();
    mnuDeleteAll = mnuEdit->addAction(QStringLiteral("Delete &All points"), this, &mdiMain::mnuDeleteAll_Click);
}

void mdiMain::mnuEditFields_Click()
{
    if (GuardsPass({{Guard::Cfg, QStringLiteral("Open or Create CFG before performing this operation")}}))
        ConfigWindows::ShowFieldEditor(*this);
}

void mdiMain::mnuEditPrisms_Click()
{
    const QString& databaseOnly = ShellEdition().prismsNeedDatabase;
    if (!databaseOnly.isEmpty() ? !GuardsPass({{Guard::Database, databaseOnly, Icon::Information}})
                                : !GuardsPass({{Guard::Cfg, QStringLiteral("Open a valid CFG file and database first.")},
                                               {Guard::Database, QStringLiteral("Open Site database first")}}))
        return;
    OpenPrismsEditor(this, [this](QDialog& d) { return runModal(d); });
}

void mdiMain::mnuEditUnits_Click()
{
    if (GuardsPass({{Guard::Cfg, QStringLiteral("Open CFG and Database before performing this operation")},
                    {Guard::Database, QStringLiteral("Open or create a site first."), Icon::Information}}))
        OpenUnitsEditor(this, [this](QDialog& d) { return runModal(d); });
}

void mdiMain::mnuCreateDatum_Click()
{
    if (GuardsPass({{Guard::Database, QStringLiteral("You must open site database before defining datums")}}))
        OpenDatumsEditor(this, [this](QDialog& d) { return runModal(d); });
}

void mdiMain::mnuButtons_Click()
{
    if (GuardsPass({{Guard::Cfg, QStringLiteral("Open or Create CFG before performing this operation")}}))
        ConfigWindows::ShowShotButtonsEditor(*this);
}

void mdiMain::mnuDeleteAll_Click()
{
    if (!GuardsPass({{Guard::Database, QStringLiteral("Open database and points table before performing this operation")},
                     {ShellEdition().plotNeedsPointsTable ? Guard::PointsTable : Guard::PointsTableNamed,
                      QStringLiteral("Open points table before performing this operation")}}))
        return;
    // Return keeps the records: Yes loses a season's work.
    if (MsgBox(QStringLiteral("Warning:  This action will permanently remove all records from the current points "
                              "table.  Continue anyway?"),
               Buttons::YesNo, Answer::No)
        != Answer::Yes)
        return;
    SQLText = QStringLiteral("DELETE FROM ") + Dao::quoteName(PointsTable);
    // A refusal by the engine is told and changes nothing: the table, its
    // recordset, the screen and its warnings stay as they were.
    if (!ReportingFailures(QStringLiteral("The points were not deleted"), [] { OpenDatabase().execute(SQLText); }))
        return;
    // The recordset holds the records that are gone. The opening announces
    // the table read again; only when it fails is the deletion announced by
    // itself (the table is then closed, with its warning).
    PointsRS.reset();
    if (frm)
        frm->forgetShownRecord();
    if (!ReportingFailures(QStringLiteral("The points table could not be opened again"),
                           [] { OstrelWindows::OpenPointsTable(); }))
        AnnouncePointsChange();
    screens().ShowValues();
}

