// Start-up and shut-down of the program, which run in the recording screen's
// load and unload.
#include "frm_main.h"

#include "db/database.h"
#include "instrument_startup.h"
#include "prompter.h"
#include "settings_file.h"
#include "shutdown_keys.h"
#include "textfile.h"

#include <QComboBox>
#include <QMdiSubWindow>

using namespace Ostrel;

namespace {

// Reads the settings file, which opens the last project. Failures to read are
// told and start-up goes on without it.
void readSettings(const QString& path)
{
    try {
        ReadProgramIni(path);
    } catch (const FileError& e) {
        MsgBox(e.message());
    } catch (const Dao::Error& e) {
        MsgBox(e.description());
    }
}

// Shows the warning of each of CFG file, database and points table that is
// missing; true when any is.
bool warnOfMissingFiles()
{
    if (SiteDBFile.isEmpty())
        warning(Warning::DB) = true;
    if (CFGFile.isEmpty())
        warning(Warning::CFG) = true;
    if (PointsTable.isEmpty())
        warning(Warning::Points) = true;
    return warning(Warning::DB) || warning(Warning::CFG) || warning(Warning::Points);
}

} // namespace

void frmMain::Form_Load()
{
    FormHeightMargin = 400;
    FormMargin = 150;
    setFormSize(8205, 4470);
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->move(0, 0);
    show();
    SuspendEvents = true;
    const QString path = SettingsPath();
    fillOffsetChoices();
    // The prism box is filled when the site database opens.
    PrismList.clear();
    txtPrism->clear();
    const bool firstRun = !FileExists(path);
    readSettings(path);
    const bool missing = warnOfMissingFiles();
    show();
    Picture1->setFocus();
    if (missing) {
        // The handlers stay quiet until a CFG, database or points table is opened.
        SuspendEvents = true;
        if (firstRun)
            RecordBoxesEnabled = false;
        StateChanged();
        return;
    }
    ConnectInstrumentAtStartup(initializeComm);
    SuspendEvents = false;
    ShowValues();
    show();
    Picture1->setFocus();
    if (createVoice && !createVoice())
        MsgBox(QStringLiteral("SAPI not found"));
    SpeakUnitID = false;
    StateChanged();
}

void frmMain::Form_Unload()
{
    if (unloaded)
        return;
    unloaded = true;
    // Neither failure may stop the program from ending; each is told once.
    try {
        WriteProgramIni(SettingsPath());
    } catch (const FileError& e) {
        MsgBox(QStringLiteral("The settings could not be saved.  ") + e.message(), Buttons::OK, Icon::Exclamation);
    }
    try {
        WriteIniSection(CFGFile, QStringLiteral("[OSTREL]"), KeysToWrite(CFGFile, ShutdownKeys()));
    } catch (const FileError& e) {
        MsgBox(QStringLiteral("The CFG file could not be saved.  ") + e.message(), Buttons::OK, Icon::Exclamation);
    }
}
