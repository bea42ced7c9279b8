// The File menu: new, open and save a CFG file, the recent files, the
// handheld transfer and Exit.
#include "mdi_main.h"

#include "config_windows.h"
#include "dialog_start.h"
#include "frm_ce_updownload.h"
#include "frm_main.h"
#include "frm_printer.h"
#include "guards.h"
#include "kept_paths.h"
#include "open_cfg.h"
#include "project_files.h"
#include "prompter.h"
#include "regular_file.h"
#include "reporting.h"
#include "screens.h"
#include "shell_edition.h"
#include "state.h"
#include "textfile.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

using namespace Ostrel;

void mdiMain::buildFileMenu()
{
    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuNewCFG = mnuFile->addAction(QStringLiteral("&New CFG"), this, &mdiMain::mnuNewCFG_Click);
    mnuOpenCFG = mnuFile->addAction(QStringLiteral("&Open CFG"), this, &mdiMain::mnuOpenCFG_Click);
    mnuSaveCFGas = mnuFile->addAction(QStringLiteral("&Save CFG as..."), this, &mdiMain::mnuSaveCFGas_Click);
    mnuFile->addSeparator();
    FileTransfer = mnuFile->addAction(QStringLiteral("Transfer files to/from Pocket PC"), this, [this] {
        frmCEupdownload::showModal(this, [this](QDialog& d) { return runModal(d); });
    });
    // The printer choice has no effect anywhere; only the earlier edition shows the item.
    mnuFile->addSeparator()->setVisible(ShellEdition().printerItem);
    mnuPrinter = mnuFile->addAction(QStringLiteral("Setup &Printer"), this, [this] {
        frmPrinter printer(this);
        runModal(printer);
    });
    mnuPrinter->setVisible(ShellEdition().printerItem);
    mnuFile->addSeparator();
    for (int n = 1; n <= 5; ++n) {
        Filelist[n] = mnuFile->addAction(QString(), this, [this, n] { Filelist_Click(n); });
        Filelist[n]->setVisible(false);
    }
    mnuFile->addSeparator();
    mnuExit = mnuFile->addAction(QStringLiteral("E&xit"), this, &mdiMain::mnuExit_Click);
}

QString mdiMain::chooseCfgToWrite(const QString& title, const QString& notDone)
{
    QString proposal = CFGFile;
    for (;;) {
        const QString chosen = ChooseFile(FileUse::Save, FileKind::Cfg, title, proposal);
        if (chosen.isEmpty())
            return QString();
        const QString path = CfgFileName(chosen);
        proposal = chosen;
        cdFileName = path;
        // Blanks typed at the ends are refused as typed, before ".cfg" hides them.
        QString refusal = UnkeptPathRefusal(chosen);
        // What was chosen, and the file it stands for, must be files: the
        // new file would take the place of a FIFO or a device.
        for (const QString& p : {chosen, path})
            if (refusal.isEmpty())
                refusal = NotRegularFileRefusal(p, notDone).value_or(QString());
        if (!refusal.isEmpty())
            MsgBox(refusal, Buttons::OK, Icon::Exclamation);
        else if (!FileExists(path) || MsgBox(QStringLiteral("Overwrite existing file?"), Buttons::YesNo) == Answer::Yes)
            return path;
    }
}

void mdiMain::mnuNewCFG_Click()
{
    // Without a CFG file the earlier edition starts from the fields of a new one.
    const bool open = !CFGFile.isEmpty();
    const bool retain = open ? MsgBox(QStringLiteral("Retain current settings and fields?"), Buttons::YesNo) == Answer::Yes
                             : !ShellEdition().newCfgDefaultFieldsWithoutCfg;
    // Cancel in the dialog leaves the open project as it was.
    const QString path = chooseCfgToWrite(QStringLiteral("Create New CFG file"), QStringLiteral("made"));
    if (path.isEmpty())
        return;
    // So does the field editor's Cancel: the project changes at its Ok.
    ConfigWindows::ShowFieldEditorOfNewCfg(*this, {path, CFGFile, retain});
}

void mdiMain::mnuOpenCFG_Click()
{
    const QString file = ChooseFile(FileUse::Open, FileKind::Cfg, QStringLiteral("Open existing CFG file"), cdFileName);
    if (file.isEmpty())
        return;
    cdFileName = file;
    if (const QString refusal = UnkeptPathRefusal(file); !refusal.isEmpty()) {
        MsgBox(refusal, Buttons::OK, Icon::Exclamation);
        return;
    }
    ReportingFailures(ProjectNotOpened, [&] { OstrelWindows::OpenCfgFile(file); });
}

void mdiMain::Filelist_Click(int index)
{
    CancelFlag = false;
    ReportingFailures(ProjectNotOpened, [&] { OstrelWindows::OpenCfgFile(RecentFile[index]); });
    if (CancelFlag) {
        CancelFlag = false;
        screens().FormatVarList();
    }
}

void mdiMain::mnuSaveCFGas_Click()
{
    if (ShellEdition().saveCfgAsNeedsCfg
        && !GuardsPass({{Guard::Cfg, QStringLiteral("You must open or create a CFG file before creating a database.")}}))
        return;
    const QString path = chooseCfgToWrite(QStringLiteral("Save CFG file as ...."), QStringLiteral("saved"));
    if (!path.isEmpty())
        ReportingFailures(CfgNotSaved, [&] { SaveCfgAs(path); });
}

void mdiMain::mnuExit_Click()
{
    close();
}
