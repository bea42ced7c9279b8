// The Database menu: new and open site database, the points-table chooser,
// the imports and the tables of the outside plotting program.
#include "mdi_main.h"

#include "busy_pointer.h"
#include "cfg_keys.h"
#include "config_windows.h"
#include "dialog_start.h"
#include "frm_main.h"
#include "frm_pointfiles.h"
#include "guards.h"
#include "kept_paths.h"
#include "plotting_tables.h"
#include "project_files.h"
#include "prompter.h"
#include "regular_file.h"
#include "reporting.h"
#include "screens.h"
#include "shell_edition.h"
#include "site_database.h"
#include "state.h"
#include "suspending_events.h"
#include "textfile.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

using namespace Ostrel;

namespace {

QString createQuestion()
{
    return QStringLiteral("Create new database based on ") + CFGFile + QStringLiteral("?");
}

// Status panel 4 names the database just made or opened; the earlier
// edition names it by its full path, which it also writes into the CFG file.
void showDatabasePanel()
{
    const bool fullPath = ShellEdition().databaseFullPath;
    StatusPanel[4] = QStringLiteral("DB: ") + (fullPath ? SiteDBFile : DBFileName).toLower() + QStringLiteral("   ");
    screens().StateChanged();
    if (fullPath)
        WriteCfgKeys({{QStringLiteral("Database"), SiteDBFile}});
}

bool databaseGuardPasses(const QString& message)
{
    return !ShellEdition().databaseItemsNeedCfg || GuardsPass({{Guard::Cfg, message}});
}

} // namespace

void mdiMain::buildDatabaseMenu()
{
    mnuDatabase = menuBar()->addMenu(QStringLiteral("&Database"));
    mnuNewDB = mnuDatabase->addAction(QStringLiteral("&New Site Database"), this, &mdiMain::mnuNewDB_Click);
    mnuOpenDB = mnuDatabase->addAction(QStringLiteral("&Open Site Database"), this, &mdiMain::mnuOpenDB_Click);
    mnuDatabase->addSeparator();
    mnuNewPointsTB = mnuDatabase->addAction(QStringLiteral("Select/Create &Points Table"), this,
                                            &mdiMain::mnuNewPointsTB_Click);
    mnuDatabase->addSeparator();
    mnuImportTables = mnuDatabase->addAction(QStringLiteral("Import &Tables from External Database"), this,
                                             &mdiMain::mnuImportTables_Click);
    mnuImportCFGField = mnuDatabase->addAction(QStringLiteral("Import &Fields from CFG file"), this,
                                               &mdiMain::mnuImportCFGField_Click);
    mnuDatabase->addSeparator();
    mnuConvert2Kartelo = mnuDatabase->addAction(QStringLiteral("&Convert Database to Kartelo Format"), this,
                                                &mdiMain::mnuConvert2Kartelo_Click);
}

QString mdiMain::chooseDatabase(bool toCreate, const QString& proposal)
{
    QString preset = proposal;
    for (;;) {
        const QString chosen =
            toCreate ? ChooseFile(FileUse::Save, FileKind::Database, QStringLiteral("Create New Database"), preset)
                     : ChooseFile(FileUse::OpenOrNew, FileKind::Database, QStringLiteral("Open Existing Database"),
                                  preset);
        if (chosen.isEmpty())
            return QString();
        // The questions judge the name the file gets: the next opening of
        // the CFG file looks for its database named .mdb. A name given to
        // open that is not there is offered to be made, named so too.
        const bool making = toCreate || !FileExists(chosen);
        const QString path = making ? WithMdbExtension(chosen) : chosen;
        preset = chosen;
        cdFileName = path;
        QString refusal = UnkeptPathRefusal(chosen);
        // What was chosen, and the file it stands for, must be files.
        const QString notDone = toCreate ? QStringLiteral("made") : QStringLiteral("opened");
        for (const QString& p : {chosen, path})
            if (refusal.isEmpty())
                refusal = NotRegularFileRefusal(p, notDone).value_or(QString());
        if (refusal.isEmpty() && !making)
            refusal = DatabaseNameRefusal(path);
        if (!refusal.isEmpty())
            MsgBox(refusal, Buttons::OK, Icon::Exclamation);
        else if (!ShellEdition().handheldNameQuestion || !LongerThanHandheldName(path)
                  || MsgBox(HandheldNameQuestion, Buttons::YesNo) == Answer::Yes)
            return path;
    }
}

void mdiMain::mnuNewDB_Click()
{
    if (!databaseGuardPasses(QStringLiteral("You must open or create a CFG file before creating a database.")))
        return;
    if (MsgBox(createQuestion(), Buttons::YesNo) != Answer::Yes)
        return;
    SuspendingEvents suspended;
    const QString path = chooseDatabase(true, WithoutExtension(CFGFile));
    if (path.isEmpty())
        return;
    // Return keeps the file: Yes deletes a site database.
    if (FileExists(path)
        && MsgBox(path + QStringLiteral(" already exists.  Overwrite?"), Buttons::YesNo, Answer::No, Icon::Question)
               != Answer::Yes)
        return;
    // The old file goes only when the new one is whole and takes its place;
    // until then the open project stays open.
    if (!NewSiteDatabase(path))
        return;
    showDatabasePanel();
    if (ShellEdition().importTablesOffer
        && MsgBox(QStringLiteral("Would you like to import tables (prisms, units, datums, etc) from an existing "
                                 "database?"),
                  Buttons::YesNo)
               == Answer::Yes)
        mnuImportTables_Click();
}

void mdiMain::mnuOpenDB_Click()
{
    if (!databaseGuardPasses(QStringLiteral("You must open or create a CFG file before opening a database.")))
        return;
    const QString path = chooseDatabase(false, DatabaseProposal(cdFileName));
    if (path.isEmpty())
        return;
    if (FileExists(path)) {
        // A file that cannot serve leaves the open project as it was.
        if (!SwitchToSiteDatabase(path))
            return;
    } else {
        if (MsgBox(createQuestion(), Buttons::YesNo) != Answer::Yes)
            return;
        SuspendingEvents suspended;
        if (!NewSiteDatabase(path))
            return;
    }
    showDatabasePanel();
}

void mdiMain::mnuNewPointsTB_Click()
{
    if (!GuardsPass({{Guard::Database, QStringLiteral("Open or create a site database before creating a points file."),
                      Icon::Information},
                     {Guard::CfgWithFields,
                      QStringLiteral("Open or create a CFG file with fields before creating a points file")}}))
        return;
    // The earlier edition's chooser stays open beside the program; the table
    // chosen there reaches the CFG file through its opening.
    if (!ShellEdition().chooserModal) {
        auto* chooser = new frmPointfiles(this);
        chooser->setAttribute(Qt::WA_DeleteOnClose);
        chooser->show();
        return;
    }
    frmPointfiles chooser(this);
    runModal(chooser);
    if (frm)
        frm->Picture1->setFocus();
    if (!CancelFlag)
        WriteCfgKeys({{QStringLiteral("PointTable"), PointsTable}});
}

void mdiMain::mnuImportTables_Click()
{
    if (GuardsPass({{Guard::Database, QStringLiteral("Open database before performing this operation")}}))
        ConfigWindows::ShowImportTables(*this);
}

void mdiMain::mnuImportCFGField_Click()
{
    if (ShellEdition().importFieldsNeedsCfg
        && !GuardsPass({{Guard::Cfg, QStringLiteral("You must open or create a CFG file before importing fields.")}}))
        return;
    const QString donor = ChooseFile(FileUse::Open, FileKind::Cfg, QStringLiteral("Select Source CFG file"), cdFileName);
    if (donor.isEmpty())
        return;
    cdFileName = donor;
    ConfigWindows::ShowImportFields(*this, donor);
}

void mdiMain::mnuConvert2Kartelo_Click()
{
    if (!GuardsPass({{Guard::Cfg, QStringLiteral("Must open valid CFG file before performing this operation")},
                     {Guard::Database, QStringLiteral("Must open database before performing this operation")}}))
        return;
    bool made = false;
    {
        BusyPointer busy;
        made = ReportingFailures(QStringLiteral("The plotting program's tables could not be made"), [] {
            if (!TableExists(QStringLiteral("context")))
                CreateContextTable();
            if (!TableExists(QStringLiteral("xyz")))
                CreateXYZTable();
        });
    }
    if (!made)
        return;
    MsgBox(QStringLiteral("Done"));
    ConvertMenuEnabled = false;
    RefreshFromState();
}
