#include "config_windows.h"

#include "child_window.h"
#include "frm_buttons.h"
#include "frm_edit_field.h"
#include "frm_import_fields.h"
#include "frm_input_tables.h"
#include "frm_main.h"
#include "mdi_main.h"
#include "shell_edition.h"
#include "state.h"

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

// The earlier edition's field editor is a window of its own, and the rest
// of the program waits while it is open.
void showFieldEditor(mdiMain& main, frmEditField* editor)
{
    if (!ShellEdition().fieldEditorModal)
        return showChild(main, editor);
    QObject::connect(editor, &frmEditField::closed, &main, [&main] { focusRecordingScreen(main); });
    editor->setParent(&main, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    editor->setWindowModality(Qt::ApplicationModal);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->show();
}

// The field editor that is open for the open project, or null; one open
// for another project is closed.
frmEditField* openFieldEditor(mdiMain& main)
{
    for (QMdiSubWindow* frame : main.mdiArea->subWindowList()) {
        auto* editor = qobject_cast<frmEditField*>(frame->widget());
        if (!editor)
            continue;
        if (editor->ProjectCfgFile() == CFGFile) {
            main.mdiArea->setActiveSubWindow(frame);
            return editor;
        }
        frame->close();
    }
    return nullptr;
}

} // namespace

void ShowFieldEditor(mdiMain& main)
{
    if (!openFieldEditor(main))
        showFieldEditor(main, new frmEditField);
}

void ShowFieldEditorOfNewCfg(mdiMain& main, const NewCfg& cfg)
{
    if (frmEditField* editor = openFieldEditor(main))
        CloseChildWindow(editor);
    showFieldEditor(main, new frmEditField(nullptr, cfg));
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
