// The Station and Options menus of the main window.
#include "mdi_main.h"

#include "cfg_keys.h"
#include "frm_horiz_angle.h"
#include "frm_main.h"
#include "frm_status.h"
#include "frm_theodolite.h"
#include "screens.h"
#include "serial_link.h"
#include "state.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

using namespace Ostrel;

void mdiMain::buildStationMenu()
{
    mnuStation = menuBar()->addMenu(QStringLiteral("&Station"));
    mnuTheodolite = mnuStation->addAction(QStringLiteral("&Select Total Station Type and COM port settings"),
                                          this, &mdiMain::mnuTheodolite_Click);
    mnuStation->addSeparator();
    SetHangle = mnuStation->addAction(QStringLiteral("Set Horizontal Angle"), this,
                                      [this] { frmHorizAngle::showModal(this); });
    mnuStation->addSeparator();
    mnuResetconnection = mnuStation->addAction(QStringLiteral("Reset Connection"), this,
                                               [] { OstrelWindows::ResetConnection(); });
}

void mdiMain::mnuTheodolite_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    frmTheodolite::showWindow(this);
    QApplication::restoreOverrideCursor();
}

void mdiMain::buildOptionsMenu()
{
    mnuOptions = menuBar()->addMenu(QStringLiteral("&Options"));
    auto option = [this](const QString& caption, auto handler) {
        QAction* a = mnuOptions->addAction(caption, this, handler);
        a->setCheckable(true);
        return a;
    };
    mnuspeech = option(QStringLiteral("Speak Unit-ID on new shots"), [this] {
        SpeakUnitID = !SpeakUnitID;
        RefreshFromState();
    });
    mnuFindUnit = option(QStringLiteral("&Auto-Find Unit"), &mdiMain::mnuFindUnit_Click);
    mnuPrismPrompt = option(QStringLiteral("&Prompt for Prism"),
                            [this] { toggleOption(PrismPrompt, "PrismPrompt", "YES", "NO"); });
    mnuNoAlert = option(QStringLiteral("No Update Alert"), &mdiMain::mnuNoAlert_Click);
    // The default unit of the unit lookup; a click forgets it.
    mnuSelectedUnit = option(QStringLiteral("mnuSelectedUnit"), [this] {
        if (frm)
            frm->SelectedUnit.clear();
        RefreshFromState();
    });
    mnuSelectedUnit->setVisible(false);
    mnuUpperCase = option(QStringLiteral("UpperCase all Entries"),
                          [this] { toggleOption(UpperCaseEntries, "UpperCase", "yes", "no"); });
}

void mdiMain::buildHelpMenu()
{
    mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    HelpStatus = mnuHelp->addAction(QStringLiteral("&Status"), this, [this] {
        frmStatus status(this);
        if (frm)
            frm->runModal(status);
        else
            status.exec();
    });
}

// Each option is written to the open CFG file at once.
void mdiMain::toggleOption(bool& option, const char* key, const char* on, const char* off)
{
    option = !option;
    WriteCfgKeys({{QString::fromLatin1(key), QString::fromLatin1(option ? on : off)}});
    screens().StateChanged();
}

void mdiMain::mnuFindUnit_Click() { toggleOption(LimitChecking, "Limitchecking", "YES", "NO"); }

void mdiMain::mnuNoAlert_Click()
{
    // The key stores the alerts, the option their absence.
    NoUpdateAlert = !NoUpdateAlert;
    WriteCfgKeys({{QStringLiteral("UpdateAlerts"), NoUpdateAlert ? QStringLiteral("NO") : QStringLiteral("YES")}});
    screens().StateChanged();
}
