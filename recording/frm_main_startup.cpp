// Start-up and shut-down of the program, which run in the recording screen's
// load and unload.
#include "frm_main.h"

#include "db/database.h"
#include "edition.h"
#include "instrument_startup.h"
#include "prompter.h"
#include "settings_file.h"
#include "shutdown_keys.h"
#include "textfile.h"

#include <QComboBox>
#include <QMdiSubWindow>
#include <QScreen>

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
// missing; true when any is. The earlier edition misses a points table only
// when it has no name.
bool warnOfMissingFiles()
{
    if (SiteDBFile.isEmpty())
        warning(Warning::DB) = true;
    if (CFGFile.isEmpty())
        warning(Warning::CFG) = true;
    if (PointsTable.isEmpty())
        warning(Warning::Points) = true;
    const bool noPoints = Rules().earlierStartUp ? PointsTable.isEmpty() : warning(Warning::Points);
    return warning(Warning::DB) || warning(Warning::CFG) || noPoints;
}

} // namespace

// The current edition places the screen at the top left with its start-up
// size; the earlier one, where the screen is the start-up window, shows it
// and only moves it to the left edge.
void frmMain::placeAtStartUp()
{
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (Rules().earlierStartUp) {
        show();
        if (frame)
            frame->move(0, frame->y());
        return;
    }
    setFormSize(8205, 4470);
    if (frame)
        frame->move(0, 0);
    show();
}

// The earlier edition's first run: the screen takes three quarters of the
// screen's width and height, in its middle.
void frmMain::sizeForFirstRun()
{
    const QScreen* s = screen();
    if (!s)
        return;
    const QSize area = s->availableGeometry().size();
    setFormSize(area.width() * TwipsPerPixel * 3 / 4, area.height() * TwipsPerPixel * 3 / 4);
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->move((area.width() - frame->width()) / 2, (area.height() - frame->height()) / 2);
}

void frmMain::Form_Load()
{
    FormHeightMargin = 400;
    FormMargin = 150;
    placeAtStartUp();
    const QString path = SettingsPath();
    {
        SuspendingEvents suspended;
        fillOffsetChoices();
        // The prism box is filled when the site database opens.
        PrismList.clear();
        txtPrism->clear();
    }
    // Opening the project fills the screen; each fill suspends the handlers
    // for itself.
    const bool firstRun = !FileExists(path);
    readSettings(path);
    if (firstRun && Rules().earlierStartUp)
        sizeForFirstRun();
    const bool missing = warnOfMissingFiles();
    show();
    Picture1->setFocus();
    if (missing) {
        // The list picks stay quiet until a CFG, database or points table
        // is opened and shown.
        picksWaitForEnter = true;
        if (firstRun && !Rules().earlierStartUp)
            RecordBoxesEnabled = false;
        StateChanged();
        return;
    }
    {
        SuspendingEvents suspended;
        ConnectInstrumentAtStartup(initializeComm);
    }
    ShowValues();
    show();
    Picture1->setFocus();
    if (createVoice && !createVoice())
        MsgBox(QStringLiteral("SAPI not found"));
    SpeakUnitID = false;
    StateChanged();
}

// The focus leaves the box for the record bar, also from the menu bar that
// File > Exit chosen with the keys left it in.
void frmMain::Form_QueryUnload()
{
    if (enteredBox && !unloaded)
        Picture1->setFocus();
}

void frmMain::Form_Unload()
{
    if (unloaded)
        return;
    unloaded = true;
    // The screen is gone for the user: where the focus goes from here (the
    // menu bar gives it back as its menu closes, the windows are destroyed)
    // runs no handler of its boxes.
    disconnect(focusWatch);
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
