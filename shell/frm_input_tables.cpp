#include "frm_input_tables.h"

#include "child_window.h"
#include "dialog_start.h"
#include "fit_texts.h"
#include "helpers.h"
#include "placement.h"
#include "prompter.h"
#include "reporting.h"
#include "screens.h"
#include "shell_edition.h"
#include "site_database.h"
#include "state.h"
#include "table_import.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <utility>

using namespace Ostrel;
using namespace OstrelWindows;

std::unique_ptr<frmInputTables> frmInputTables::Open(QWidget* parent)
{
    const QString path = ChooseFile(FileUse::Open, FileKind::Database, QStringLiteral("Select Source Database"));
    if (path.isEmpty())
        return nullptr;
    if (SameFile(path, SiteDBFile)) {
        MsgBox(QStringLiteral("You cannot import to/from the same database"));
        return nullptr;
    }
    std::unique_ptr<Dao::Database> source;
    if (!ReportingFailures(QStringLiteral("The database %1 could not be opened").arg(path),
                           [&] { source = Dao::Database::openForReading(path); }))
        return nullptr;
    std::unique_ptr<frmInputTables> window(new frmInputTables(std::move(source), parent));
    if (window->lstTables->count() == 0 && ShellEdition().importTablesCounts)
        MsgBox(QStringLiteral("No tables available for inport"));
    return window;
}

frmInputTables::frmInputTables(std::unique_ptr<Dao::Database> source, QWidget* parent)
    : QWidget(parent), SourceDB(std::move(source)), target(SiteDBFile)
{
    setObjectName(QStringLiteral("frmInputTables"));
    setWindowTitle(QStringLiteral("Import Tables"));
    setFixedSize(Px(5235), Px(4140));
    Label1 = PlacedLabel(SourceDB->path(), this, 120, 120, 4995, 255);
    lstTables = new QListWidget(this);
    PlaceTwips(lstTables, 120, 420, 3300, 3135);
    Command2 = PlacedButton(QStringLiteral("Import Tables"), this, 3540, 420, 1575);
    Command1 = PlacedButton(QStringLiteral("Close"), this, 3540, 900, 1575);
    Label2 = PlacedLabel(QString(), this, 120, 3660, 4995, 255);
    for (const QString& t : ImportableTables(*SourceDB, ShellEdition().importTablesOffersCfgTable)) {
        auto* item = new QListWidgetItem(t, lstTables);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    connect(lstTables, &QListWidget::itemChanged, this, &frmInputTables::lstTables_Click);
    connect(Command2, &QPushButton::clicked, this, &frmInputTables::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &frmInputTables::Command1_Click);
    EscapeRuns(this, [this] { Command1_Click(); });
    // The import closes the database's recordsets.
    EnabledWhileInstrumentIdle(Command2);
    CenterOnMain(this);
    FitTextsWhenShown(this);
}

void frmInputTables::lstTables_Click(QListWidgetItem* item)
{
    if (filling || item->checkState() != Qt::Checked)
        return;
    bool exists = false;
    // A tick whose question could not be asked would let a later import
    // replace the table unasked: it goes.
    if (!ReportingFailures(QStringLiteral("The table %1 was not ticked").arg(item->text()),
                           [&] { exists = TableExists(item->text()); })) {
        uncheck(item);
        return;
    }
    if (exists
        && MsgBox(QStringLiteral("Overwrite existing table ") + item->text() + u'?', Buttons::YesNo) != Answer::Yes)
        uncheck(item);
}

void frmInputTables::uncheck(QListWidgetItem* item)
{
    const QScopedValueRollback<bool> quiet(filling, true);
    item->setCheckState(Qt::Unchecked);
}

void frmInputTables::uncheckAll()
{
    for (int k = 0; k < lstTables->count(); ++k)
        uncheck(lstTables->item(k));
}

void frmInputTables::Command2_Click()
{
    if (SiteDBFile.isEmpty() || SiteDBFile != target) {
        MsgBox(QStringLiteral("No table was imported: %1 is no longer the open site database.").arg(target));
        Command1_Click();
        return;
    }
    QStringList tables;
    for (int k = 0; k < lstTables->count(); ++k)
        if (lstTables->item(k)->checkState() == Qt::Checked)
            tables << lstTables->item(k)->text();
    const QString points = PointsTable;
    const TablesImported done = ImportTables(*SourceDB, tables, [this](const QString& t) {
        Label2->setText(t.isEmpty() ? QString() : QStringLiteral("Importing ") + t);
        Label2->repaint();
    });
    uncheckAll();
    if (done.leftClosed && !retryOpening(points)) {
        leftClosed = LeftClosed{CFGFile, points};
        MsgBox(QStringLiteral("The site database %1 stays closed until Import Tables is closed, which opens it again.")
                   .arg(target));
    }
    // The window stays for further imports.
    BringForward(this);
    if (ShellEdition().importTablesCounts)
        MsgBox(QStringLiteral("%1 tables imported").arg(done.copied));
}

// Asks to try again to open the site database that the import left
// closed, with its points table, while the user says Retry and it cannot
// be opened. True once it is open.
bool frmInputTables::retryOpening(const QString& points)
{
    while (MsgBox(QStringLiteral("The tables were imported, but %1 could not be opened again. Retry?").arg(target),
                  Buttons::RetryCancel, Icon::Exclamation)
           == Answer::Retry)
        if (ReopenSiteDatabase(target, points))
            return true;
    return false;
}

// Opens the site database that the import left closed, once more and then
// as long as the user asks to retry; when the user gives up, tells how to
// get it back.
void frmInputTables::openLeftClosed(const QString& points)
{
    if (ReopenSiteDatabase(target, points) || retryOpening(points))
        return;
    MsgBox(QStringLiteral("The site database %1 stays closed. Open the project again with File > Open CFG once the "
                          "database can be opened.")
               .arg(target));
}

void frmInputTables::Command1_Click()
{
    CloseChildWindow(this);
    emit closed();
    // Unless another project or database has been opened since.
    const std::optional<LeftClosed> closed = std::exchange(leftClosed, std::nullopt);
    if (closed && SiteDBFile.isEmpty() && CFGFile == closed->cfg)
        return openLeftClosed(closed->points);
    // The database's lists are read again; the record shown stays. (The
    // import itself opened them again in both editions.)
    if (ShellEdition().importTablesReopensAtClose && !SiteDBFile.isEmpty() && OpenSiteDatabase(SiteDBFile))
        screens().ShowValues();
}
