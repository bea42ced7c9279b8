#include "config_windows.h"

#include "child_window.h"
#include "frm_buttons.h"
#include "frm_edit_field.h"
#include "frm_import_fields.h"
#include "frm_input_tables.h"
#include "frm_main.h"
#include "mdi_main.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace Ostrel::ConfigWindows {

namespace {

void focusRecordingScreen(mdiMain& main)
{
    if (frmMain* frm = main.recordingScreen())
        frm->Picture1->setFocus();
}

// Shows a child window that gives the focus back when it closes.
template <typename W> void showChild(mdiMain& main, W* window)
{
    QObject::connect(window, &W::closed, &main, [&main] { focusRecordingScreen(main); });
    ShowChildWindow(main.mdiArea, window);
}

} // namespace

void ShowFieldEditor(mdiMain& main, const QString& carryFrom)
{
    for (QMdiSubWindow* frame : main.mdiArea->subWindowList()) {
        if (qobject_cast<frmEditField*>(frame->widget())) {
            main.mdiArea->setActiveSubWindow(frame);
            return;
        }
    }
    showChild(main, new frmEditField(nullptr, carryFrom));
}

void ShowShotButtonsEditor(mdiMain& main)
{
    frmButtons editor(&main);
    if (frmMain* frm = main.recordingScreen())
        frm->runModal(editor);
    else
        editor.exec();
    focusRecordingScreen(main);
}

void ShowImportFields(mdiMain& main, const QString& donor)
{
    auto* window = new frmImportFields(donor);
    if (!window->Loaded()) {
        delete window;
        return;
    }
    showChild(main, window);
}

void ShowImportTables(mdiMain& main)
{
    if (std::unique_ptr<frmInputTables> window = frmInputTables::Open())
        showChild(main, window.release());
}

} // namespace Ostrel::ConfigWindows
