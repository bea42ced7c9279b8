#include "frm_convert_cfg.h"

#include "cfg_conversion.h"
#include "dialog_start.h"
#include "fit_texts.h"
#include "open_cfg.h"
#include "placement.h"
#include "project_files.h"
#include "prompter.h"
#include "reporting.h"
#include "site_database.h"
#include "state.h"
#include "textfile.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Ostrel;
using namespace OstrelWindows;

namespace {

QLineEdit* lockedBox(QWidget* parent, int left, int top, int width)
{
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    PlaceTwips(box, left, top, width, 315);
    return box;
}

} // namespace

frmConvertCFG::frmConvertCFG(QWidget* parent) : QDialog(parent, NoControlBox | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmConvertCFG"));
    setWindowTitle(QStringLiteral("Convert CFG to Windows Format"));
    setFixedSize(Px(8880), Px(1605));
    Label3 = HelpText(QStringLiteral("The CFG file that you opened is is an older format.  Select/Create a database and "
                                     "the name of the CFG file to contain the new format, then click on the Create New "
                                     "CFG button."),
                      this, 120, 60, 8640, 435);
    Label1 = PlacedLabel(QStringLiteral("Database:"), this, 120, 600, 900);
    txtDB = lockedBox(this, 1080, 570, 5400);
    Command1 = PlacedButton(QStringLiteral("Dir..."), this, 6540, 540, 780);
    Label2 = PlacedLabel(QStringLiteral("CFG Name:"), this, 120, 1020, 900);
    txtCFG = lockedBox(this, 1080, 990, 5400);
    Command2 = PlacedButton(QStringLiteral("Dir..."), this, 6540, 960, 780);
    Command3 = PlacedButton(QStringLiteral("Create New CFG"), this, 7440, 540, 1320);
    Command4 = PlacedButton(QStringLiteral("Cancel"), this, 7440, 960, 1320);
    connect(Command1, &QPushButton::clicked, this, &frmConvertCFG::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmConvertCFG::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmConvertCFG::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmConvertCFG::Command4_Click);
    CenterOnMain(this);
    FitTextsWhenShown(this);
    Form_Load();
}

// The database of the project read so far is closed: the legacy project
// gets the one chosen here.
void frmConvertCFG::Form_Load()
{
    CloseSiteDatabase();
    MayUnload = false;
}

// The database chosen, made first when there is none of that name. One that
// cannot be used or made is told and leaves the choice as it was.
void frmConvertCFG::Command1_Click()
{
    const QString chosen = ChooseFile(FileUse::Save, FileKind::Database, QString());
    if (chosen.isEmpty())
        return;
    // The CFG file names the database; its opening looks for it named .mdb.
    const QString path = WithMdbExtension(chosen);
    if (FileExists(path) ? SwitchToSiteDatabase(path) : NewSiteDatabase(path))
        txtDB->setText(path.toLower());
}

// The new file's name is the project's CFG file from now on, although the
// file is written only by Create New CFG.
void frmConvertCFG::Command2_Click()
{
    const QString chosen = ChooseFile(FileUse::Save, FileKind::Cfg, QString());
    if (chosen.isEmpty())
        return;
    const QString path = CfgFileName(chosen);
    CFGFile = path;
    txtCFG->setText(path.toLower());
}

void frmConvertCFG::Command3_Click()
{
    if (txtDB->text().isEmpty()) {
        MsgBox(QStringLiteral("Select database before converting CFG file"));
        return;
    }
    if (txtCFG->text().isEmpty()) {
        MsgBox(QStringLiteral("Select CFG file to save converted format to"));
        return;
    }
    QStringList refused;
    if (!ReportingFailures(QStringLiteral("The rows of the legacy CFG file could not be stored"),
                           [&] { refused = StoreLegacyRows(); }))
        return;
    if (!refused.isEmpty())
        MsgBox(QStringLiteral("These rows of the legacy CFG file were not stored in the site database:\r")
                   + refused.join(u'\r'),
               Buttons::OK, Icon::Exclamation);
    // A file that cannot be written leaves the window open to choose another.
    if (!ReportingFailures(CfgNotSaved, [] { WriteConvertedCfg(CFGFile); }))
        return;
    ReportingFailures(ProjectNotOpened, [] { OstrelWindows::OpenCfg(); });
    MayUnload = true;
    accept();
}

// Only a database chosen here stays open, and the project's CFG file is
// whatever name was chosen, written or not.
void frmConvertCFG::Command4_Click()
{
    MayUnload = true;
    reject();
}

bool frmConvertCFG::QueryUnload()
{
    if (MayUnload)
        return true;
    MsgBox(QStringLiteral("The selected CFG is not in proper format.  Click on the Create New CFG button before "
                          "closing, or hit the Cancel button.  If you cancel, select a new CFG file."));
    return false;
}

void frmConvertCFG::reject()
{
    if (QueryUnload())
        QDialog::reject();
}

void frmConvertCFG::closeEvent(QCloseEvent* e)
{
    if (!QueryUnload()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}
