// The Station, Options and Help menus of the main window.
#include "mdi_main.h"

#include "cfg_keys.h"
#include "frm_about.h"
#include "frm_data_grid.h"
#include "frm_horiz_angle.h"
#include "frm_main.h"
#include "frm_station_setup.h"
#include "frm_station_verify.h"
#include "frm_status.h"
#include "frm_theodolite.h"
#include "guards.h"
#include "helpers.h"
#include "prompter.h"
#include "protocol.h"
#include "screens.h"
#include "serial_link.h"
#include "shell_edition.h"
#include "state.h"
#include "suspending_events.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>

using namespace Ostrel;

// The actions are built in menu order, and each is kept in a member. Reset Connection refuses only
// when the edition's simulatedReset is off and the chosen instrument is the simulated one; in
// every other case it resets the connection.
void mdiMain::buildStationMenu()
{
    mnuStation = menuBar()->addMenu(QStringLiteral("&Station"));
    mnuTheodolite = mnuStation->addAction(QStringLiteral("&Select Total Station Type and COM port settings"),
                                          this, &mdiMain::mnuTheodolite_Click);
    mnuStation->addSeparator();
    mnuInitialize = mnuStation->addAction(QStringLiteral("&Initialize Current Location"), this,
                                          &mdiMain::mnuInitialize_Click);
    SetHangle = mnuStation->addAction(QStringLiteral("Set Horizontal Angle"), this,
                                      [this] { frmHorizAngle::showModal(this); });
    mnuStationStatus = mnuStation->addAction(QStringLiteral("View Current &Coordinates"), this,
                                             &mdiMain::mnuStationStatus_Click);
    mnuStationVerify = mnuStation->addAction(QStringLiteral("&Verify Location"), this,
                                             &mdiMain::mnuStationVerify_Click);
    mnuStation->addSeparator();
    mnuResetconnection = mnuStation->addAction(QStringLiteral("Reset Connection"), this, [] {
        // The earlier edition knows no simulated station here.
        if (!ShellEdition().simulatedReset && OstrelWindows::IsSimulate(Instrument))
            MsgBox(QStringLiteral("A valid total station type has not yet been selected so the connection can not "
                                  "be reset."),
                   Buttons::OK, Icon::Information);
        else
            OstrelWindows::ResetConnection();
    });
}

void mdiMain::mnuTheodolite_Click()
{
    // The wait cursor is set before the total station window is shown and is restored once
    // showWindow returns.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    frmTheodolite::showWindow(this);
    QApplication::restoreOverrideCursor();
}

void mdiMain::mnuInitialize_Click()
{
    // The guards are listed as database, instrument type, then datums; the database and datums
    // messages come from the edition.
    if (!GuardsPass({{Guard::Database, ShellEdition().initializeNeedsDatabase},
                     {Guard::InstrumentType, QStringLiteral("The type of total station has not yet been set.  Use "
                                                            "Station Select Total Station first.")},
                     {Guard::Datums, ShellEdition().initializeNeedsDatums}}))
        return;
    // Once the modal setup returns, focus goes back to the recording screen's Picture1, but only
    // when the main form exists.
    frmStationSetup::showModal(this, [this](QDialog& d) { return runModal(d); });
    if (frm)
        frm->Picture1->setFocus();
}

void mdiMain::mnuStationStatus_Click()
{
    if (!GuardsPass({{Guard::Station, QStringLiteral("Station Not Initialized")}}))
        return;
    // Each coordinate is shown with 3 decimals, one per line separated by carriage returns, after
    // the trimmed station name.
    MsgBox(QStringLiteral("Current station: ") + CurrentStation.trimmed() + u'\r' + QStringLiteral("   X: ")
           + Fixed(StationX, 3) + u'\r' + QStringLiteral("   Y: ") + Fixed(StationY, 3) + u'\r'
           + QStringLiteral("   Z: ") + Fixed(StationZ, 3) + u'\r');
}

void mdiMain::mnuStationVerify_Click()
{
    if (!GuardsPass({{Guard::Station, QStringLiteral("Station Not Initialized")}}))
        return;
    frmStationVerify::showModal(this, [this](QDialog& d) { return runModal(d); });
    if (frm)
        frm->Picture1->setFocus();
}

void mdiMain::buildOptionsMenu()
{
    mnuOptions = menuBar()->addMenu(QStringLiteral("&Options"));
    // The helper adds a checkable action wired to the handler. Nothing here sets the check marks:
    // the handlers change the state variables and then refresh.
    auto option = [this](const QString& caption, auto handler) {
        QAction* a = mnuOptions->addAction(caption, this, handler);
        a->setCheckable(true);
        return a;
    };
    // SpeakUnitID is flipped in memory only; unlike the options passed through toggleOption, it is
    // not written to the CFG file.
    mnuspeech = option(QStringLiteral("Speak Unit-ID on new shots"), [this] {
        SpeakUnitID = !SpeakUnitID;
        RefreshFromState();
    });

    mnuFindUnit = option(QStringLiteral("&Auto-Find Unit"), &mdiMain::mnuFindUnit_Click);
    mnuPrismPrompt = option(QStringLiteral("&Prompt for Prism"),
                            [this] { toggleOption(PrismPrompt, "PrismPrompt", "YES", "NO"); });
    // Print Shots has no handler and is not checkable, so a click on it does nothing.
    mnuPrintShots = mnuOptions->addAction(QStringLiteral("P&rint Shots"));   // no action
    mnuNoAlert = option(QStringLiteral("No Update Alert"), &mdiMain::mnuNoAlert_Click);
    // The default unit of the unit lookup; a click forgets it.
    mnuSelectedUnit = option(QStringLiteral("mnuSelectedUnit"), [this] {
        if (frm)
            frm->SelectedUnit.clear();
        RefreshFromState();
    });
    // The item is hidden when the menu is built.
    mnuSelectedUnit->setVisible(false);
    mnuUpperCase = option(QStringLiteral("UpperCase all Entries"), &mdiMain::mnuUpperCase_Click);
    mnuDataGrid = mnuOptions->addAction(QStringLiteral("Show Data Grid"), this, &mdiMain::mnuDataGrid_Click);
    // Ctrl+G is given only under the edition's plotAndGridShortcuts; the same flag gives Plot All
    // its Ctrl+P.
    if (ShellEdition().plotAndGridShortcuts)
        mnuDataGrid->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
}

void mdiMain::buildHelpMenu()
{
    mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    // The Status dialog runs through the main form's runModal when that form exists, and through a
    // plain exec otherwise.
    HelpStatus = mnuHelp->addAction(QStringLiteral("&Status"), this, [this] {
        frmStatus status(this);
        if (frm)
            frm->runModal(status);
        else
            status.exec();
    });
    mnuAbout = mnuHelp->addAction(QStringLiteral("&About"), this, &mdiMain::mnuAbout_Click);
}

void mdiMain::mnuAbout_Click()
{
    frmAbout about(this);
    runModal(about);
    if (frm)
        frm->Picture1->setFocus();
}

void mdiMain::mnuDataGrid_Click()
{
    // The points table guard is asked only when the edition requires it; otherwise the grid is
    // shown without an open points table.
    if (ShellEdition().dataGridNeedsPointsTable
        && !GuardsPass({{Guard::PointsTable, QStringLiteral("Open points file before showing grid.")}}))
        return;
    // A click while the grid is showing unloads it. The caption goes back to "Show Data Grid"
    // through the unloaded signal connected in dataGridWindow, not here.
    if (GridShowing) {
        dataGridWindow().Unload();
        return;
    }
    mnuDataGrid->setText(QStringLiteral("Hide Data Grid"));
    dataGridWindow().Form_Load();
    if (ShellEdition().gridTakesFocus)
        dataGridWindow().DataGrid->setFocus();
}

frmDataGrid& mdiMain::dataGridWindow()
{
    // The grid is made once, on first use, and kept. It is built on *frm, so the main form must
    // exist by then. The single connection resets the caption after each unload.
    if (!grid) {
        grid = new frmDataGrid(*frm, mdiArea);
        connect(grid, &frmDataGrid::unloaded, this, [this] { mnuDataGrid->setText(QStringLiteral("Show Data Grid")); });
    }
    return *grid;
}

// Each option is written to the open CFG file at once.
void mdiMain::toggleOption(bool& option, const char* key, const char* on, const char* off)
{
    // The value written follows the new state: PrismPrompt going from off to on writes
    // PrismPrompt=YES.
    option = !option;
    WriteCfgKeys({{QString::fromLatin1(key), QString::fromLatin1(option ? on : off)}});
    screens().StateChanged();
}

// With autoFindNeedsUnits set, turning the option off still asks the CFG-and-database guard; only
// the units guard is skipped, because LimitChecking is already true. The refresh runs whether or
// not the option changed.
void mdiMain::mnuFindUnit_Click()
{
    // Turning it on needs units to find; turning it off never asks.
    if (!ShellEdition().autoFindNeedsUnits
        || (GuardsPass({{Guard::CfgAndDatabase, QStringLiteral("Open database before using this option.")}})
            && (LimitChecking
                || GuardsPass(
                    {{Guard::Units, QStringLiteral("No units defined -- Auto-find Unit option is not available")}}))))
        toggleOption(LimitChecking, "Limitchecking", "YES", "NO");
    RefreshFromState();
}

void mdiMain::mnuUpperCase_Click()
{
    // UpperCase is written as lowercase "yes"/"no". The menu terms are capitalized only when the
    // option turns on and the edition allows it; turning it off leaves them capitalized.
    toggleOption(UpperCaseEntries, "UpperCase", "yes", "no");
    if (UpperCaseEntries && ShellEdition().upperCaseMenus)
        upperCaseMenus();
}

// The menu terms of every menu field in capitals, in the model and in the
// field's box on the recording screen, whose text stays as it is.
void mdiMain::upperCaseMenus()
{
    SuspendingEvents suspended;
    // Fields are numbered from 1 to FieldCount inclusive, and the type is matched in any case.
    for (int i = 1; i <= FieldCount; ++i) {
        if (FieldType[i].toUpper() != QLatin1String("MENU"))
            continue;
        FieldMenu[i] = FieldMenu[i].toUpper();
        QComboBox* box = frm ? frm->MenuBox[i] : nullptr;
        if (!box)
            continue;
        // The shown text is saved before the box is refilled and put back afterwards. For example,
        // with a menu of "red,blue" and "blue" shown, the items become RED and BLUE while the text
        // stays "blue".
        const QString text = box->currentText();
        box->clear();
        box->addItems(FieldMenu[i].split(u','));
        box->setEditText(text);
    }
}

void mdiMain::mnuNoAlert_Click()
{
    // The key stores the alerts, the option their absence.
    NoUpdateAlert = !NoUpdateAlert;
    WriteCfgKeys({{QStringLiteral("UpdateAlerts"), NoUpdateAlert ? QStringLiteral("NO") : QStringLiteral("YES")}});
    screens().StateChanged();
}
