/*
 * Lists another CFG file's fields as checkable items and merges the ticked ones into the open CFG
 * file. The constructor records which CFG file is open and reads the donor through Form_Load.
 * Command2_Click then checks that the same file is still open and rewritable, merges the ticked
 * fields into FieldModel(), writes the result and opens the project again. Both buttons and Escape
 * leave through closeWindow, which emits closed.
 */
#include "frm_import_fields.h"

#include "child_window.h"
#include "donor_fields.h"
#include "fit_texts.h"
#include "open_cfg.h"
#include "placement.h"
#include "prompter.h"
#include "reporting.h"
#include "shell_edition.h"
#include "state.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace Ostrel;
using namespace OstrelWindows;

// cfgFile keeps the CFG file open at this moment, so a later import into a different project is
// refused.
frmImportFields::frmImportFields(const QString& donor, QWidget* parent)
    : QWidget(parent), DonorCFG(donor), cfgFile(CFGFile)
{
    setObjectName(QStringLiteral("frmImportFields"));
    setWindowTitle(QStringLiteral("Import Fields"));
    setFixedSize(Px(5235), Px(3540));
    Label1 = PlacedLabel(QString(), this, 120, 120, 4995, 255);
    lstFields = new QListWidget(this);
    PlaceTwips(lstFields, 120, 420, 3300, 2400);
    Command2 = PlacedButton(QStringLiteral("Inport Fields"), this, 3540, 420, 1575);
    Command1 = PlacedButton(QStringLiteral("Close"), this, 3540, 900, 1575);
    Label3 = HelpText(QStringLiteral("Select Fields to import by checking them, then click on the Input Fields button.  "),
                      this, 120, 2940, 4995, 495);
    connect(Command2, &QPushButton::clicked, this, &frmImportFields::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &frmImportFields::Command1_Click);
    EscapeRuns(this, [this] { Command1_Click(); });
    // The import opens the project again.
    EnabledWhileInstrumentIdle(Command2);
    Form_Load();
    FitTextsWhenShown(this);
}

void frmImportFields::Form_Load()
{
    Label1->setText(DonorCFG);
    std::optional<QVector<CfgField>> read;
    // loaded is false when reading throws or yields no value; donorFields then stays empty and the
    // list shows nothing.
    loaded = ReportingFailures(QStringLiteral("The fields of %1 could not be read").arg(DonorCFG),
                               [&] { read = ReadDonorFields(DonorCFG, ShellEdition().importedFieldPrefix); })
        && read;
    donorFields = read.value_or(QVector<CfgField>());
    for (const CfgField& f : donorFields) {
        auto* item = new QListWidgetItem(f.name, lstFields);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    CenterOnMain(this);
}

void frmImportFields::Command2_Click()
{
    QVector<CfgField> ticked;
    // Row k pairs with donorFields[k] because Form_Load adds one item per donor field, in order.
    for (int k = 0; k < lstFields->count(); ++k)
        if (lstFields->item(k)->checkState() == Qt::Checked)
            ticked << donorFields[k];
    if (CFGFile != cfgFile) {
        MsgBox(QStringLiteral("No field was imported: %1 is no longer the open CFG file.").arg(cfgFile));
        closeWindow();
        return;
    }
    if (!CfgRewritable(cfgFile))
        return;
    QVector<CfgField> fields = FieldModel();
    // A refused merge returns with the window still open, so the user can change the ticks.
    if (!MergeDonorFields(fields, ticked, ShellEdition().importedFieldPrefix))
        return;
    // Nothing ticked, or every field skipped: the file stays as it is.
    if (fields == FieldModel()) {
        closeWindow();
        return;
    }
    // stationAlways and upperCaseMenus are the write options for imported fields, set here before
    // writing.
    CfgWriteOptions options;
    options.stationAlways = true;
    options.upperCaseMenus = false;
    if (!ReportingFailures(CfgNotSaved, [&] { WriteCfgFields(fields, options); }))
        return;
    // The window closes first; a failed reopening is only reported, since the file is already
    // written.
    closeWindow();
    ReportingFailures(ProjectNotOpened, [] { OstrelWindows::OpenCfg(); });
}

void frmImportFields::Command1_Click()
{
    closeWindow();
}

void frmImportFields::closeWindow()
{
    CloseChildWindow(this);
    emit closed();
}
