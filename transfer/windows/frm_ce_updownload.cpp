/*
 * Builds the transfer dialog: a mount-folder row and two copy frames, one for the database and one
 * for the CFG file. Each copy button goes through ready() and runCopy, which pass the two box
 * texts to a Transfer function and show its status lines in Label1. The path boxes are watched by
 * eventFilter: entering a box records TextOnEntry, and leaving it after an edit calls
 * PathBox_LostFocus, which either stores the path in its global and writes the settings or CFG
 * file, or restores the box and shows the refusal. Command2_Click must connect before any copy can
 * run; done() and the destructor end the connection.
 */
#include "frm_ce_updownload.h"

#include "cfg_keys.h"
#include "copies.h"
#include "dialog_start.h"
#include "exchange.h"
#include "fit_texts.h"
#include "helpers.h"
#include "placement.h"
#include "prompter.h"
#include "remote.h"
#include "reporting.h"
#include "settings_file.h"
#include "state.h"
#include "textfile.h"

#include <QDir>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <tuple>

using namespace Ostrel;
using namespace OstrelWindows;

namespace {

// The folder part of a handheld path, with its last separator; the folder
// as it was when the path has none.
QString HandheldFolderOf(const QString& path, const QString& folder)
{
    // lastIndexOf gives -1 when a separator is absent, and max keeps the later of the two.
    // "\\Storage Card\\dig\\site.mdb" yields "\\Storage Card\\dig\\", while "site.cfg" has neither
    // separator and returns the folder passed in unchanged.
    const qsizetype last = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return last < 0 ? folder : path.left(last + 1);
}

// A folder typed as a shell takes it: "~" and "~/..." name the user's home
// folder, which the system's calls do not know.
QString withHomeFolder(const QString& path)
{
    // Only a bare "~" or a "~/" prefix is expanded; "~name" stays as typed. mid(1) keeps the
    // slash, so "~/Pocket PC" becomes the home path followed by "/Pocket PC".
    if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
        return QDir::homePath() + path.mid(1);
    return path;
}

void WriteSettingsFile()
{
    ReportingFailures(SettingsNotSaved, [] { WriteProgramIni(SettingsPath()); });
}

} // namespace

void frmCEupdownload::showModal(QWidget* parent, const std::function<int(QDialog&)>& run)
{
    // While InstrumentBusy() holds, the window is not opened at all.
    if (InstrumentBusy())
        return;
    frmCEupdownload window(parent);
    // run lets a caller drive the dialog instead of exec(). The window lives on the stack, so its
    // destructor runs as soon as run returns.
    if (run)
        run(window);
    else
        window.exec();
}

frmCEupdownload::frmCEupdownload(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Transfer between PC and Pocket PC"));
    setFixedSize(Px(9975), Px(5685));

    lblMount = new QLabel(QStringLiteral("Pocket PC mounted at"), this);
    PlaceTwips(lblMount, 120, 270, 1935, 285);
    txtPPCMount = new QLineEdit(PPMount, this);
    PlaceTwips(txtPPCMount, 2160, 240, 6960, 315);
    txtPPCMount->installEventFilter(this);
    // textChanged also fires for setText from code, so PathEdited is set by the code's own writes
    // too; this is why it is cleared again after those writes.
    connect(txtPPCMount, &QLineEdit::textChanged, this, [this] { PathEdited = true; });
    cmdFileSelect[2] = addButton(this, QStringLiteral("..."), 9240, 240, 495, 315);
    Command2 = addButton(this, QStringLiteral("Initialize communication with Pocket PC"), 2160, 660, 3975, 375);

    const CopyFrame db = addCopyFrame(QStringLiteral("Points Database"), 1140, QStringLiteral("Desktop DB"),
                                      QStringLiteral("PPC DB"));
    // The frame's widgets are assigned to the public members in one statement.
    std::tie(Frame1, txtDesktopDB, txtPPCDB, cmdFileSelect[1], cmdDownload, cmdUpload) =
        std::tie(db.frame, db.desktop, db.handheld, db.select, db.toHandheld, db.fromHandheld);
    const CopyFrame file = addCopyFrame(QStringLiteral("CFG File"), 2940, QStringLiteral("Desktop File"),
                                        QStringLiteral("PPC File"));
    std::tie(Frame2, txtDesktopFile, txtPPCFile, cmdFileSelect[0], cmdDownloadFile, cmduploadfile) =
        std::tie(file.frame, file.desktop, file.handheld, file.select, file.toHandheld, file.fromHandheld);

    Label1 = new QLabel(this);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setAlignment(Qt::AlignCenter);
    PlaceTwips(Label1, 120, 4740, 9735, 285);
    Command1 = addButton(this, QStringLiteral("OK"), 4320, 5160, 1335, 375);

    connect(Command2, &QPushButton::clicked, this, &frmCEupdownload::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &frmCEupdownload::Command1_Click);
    connect(cmdDownload, &QPushButton::clicked, this, &frmCEupdownload::cmdDownload_Click);
    connect(cmdUpload, &QPushButton::clicked, this, &frmCEupdownload::cmdUpload_Click);
    connect(cmdDownloadFile, &QPushButton::clicked, this, &frmCEupdownload::cmdDownloadFile_Click);
    connect(cmduploadfile, &QPushButton::clicked, this, &frmCEupdownload::cmduploadfile_Click);
    // Each lambda captures its own index, so the three "..." buttons pass 0 (CFG), 1 (database)
    // and 2 (mount) respectively.
    for (int i = 0; i < 3; ++i)
        connect(cmdFileSelect[i], &QPushButton::clicked, this, [this, i] { cmdFileSelect_Click(i); });

    txtDesktopDB->setText(SiteDBFile);
    txtDesktopFile->setText(CFGFile);
    // A handheld box shows the remembered folder joined to the file name, e.g. "My Documents\\" +
    // "sample.mdb".
    txtPPCDB->setText(PPPath + DBFileName);
    txtPPCFile->setText(PPPath + CFGFileName);
    // Cleared here because the setText calls above have already set it through textChanged.
    PathEdited = false;
    HandheldReady = false;
    CenterOnMain(this);
    FitTextsWhenShown(this);
}

frmCEupdownload::~frmCEupdownload()
{
    // done() uninitialises and clears HandheldReady itself, so a window closed through done() does
    // not end the connection a second time here.
    if (HandheldReady)
        Handheld::CeRapiUninit();
}

frmCEupdownload::CopyFrame frmCEupdownload::addCopyFrame(const QString& caption, int top, const QString& desktop,
                                                         const QString& handheld)
{
    CopyFrame f;
    f.frame = new QGroupBox(caption, this);
    PlaceTwips(f.frame, 120, top, 9735, 1695);
    f.desktop = addPathBox(f.frame, desktop, 360);
    f.handheld = addPathBox(f.frame, handheld, 780);
    f.select = addButton(f.frame, QStringLiteral("..."), 9120, 360, 495, 315);
    f.toHandheld = addButton(f.frame, QStringLiteral("Copy to Pocket PC"), 1320, 1200, 2295, 375);
    f.fromHandheld = addButton(f.frame, QStringLiteral("Copy from Pocket PC"), 3840, 1200, 2295, 375);
    return f;
}

// A path box of a frame, its label before it.
QLineEdit* frmCEupdownload::addPathBox(QWidget* parent, const QString& label, int top)
{
    auto* caption = new QLabel(label, parent);
    PlaceTwips(caption, 120, top + 30, 1095, 285);
    auto* box = new QLineEdit(parent);
    PlaceTwips(box, 1320, top, 7680, 315);
    box->installEventFilter(this);
    connect(box, &QLineEdit::textChanged, this, [this] { PathEdited = true; });
    return box;
}

QPushButton* frmCEupdownload::addButton(QWidget* parent, const QString& caption, int left, int top, int width,
                                        int height)
{
    auto* button = new QPushButton(caption, parent);
    PlaceTwips(button, left, top, width, height);
    // With autoDefault off, no button becomes the dialog's default, so Enter in a path box does
    // not press one.
    button->setAutoDefault(false);
    return button;
}

// A box entered or left within the window counts; the focus going to a
// message box or another window and coming back does not.
bool frmCEupdownload::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box || (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut))
        return QDialog::eventFilter(watched, event);
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // A focus change caused by another window or a popup is ignored, so TextOnEntry and PathEdited
    // survive a message box. In the test, focus leaving for another window keeps PPPath unchanged,
    // and the later mouse focus-out saves the edit.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        PathEdited = false;
        TextOnEntry = box->text();
    } else if (PathEdited) {
        PathBox_LostFocus(box);
    }
    // The event is never consumed, so the box still receives its focus change.
    return QDialog::eventFilter(watched, event);
}

// The settings file keeps the desktop paths and the mount folder, the CFG
// file the handheld's folder, each in one line.
struct frmCEupdownload::PathLine {
    QString what;   // the box, for a refusal
    QString key;
    QString path;   // what the line would keep of the box's text
    QString* kept;
};

// The mount box's text is trimmed and has its tilde expanded. Both handheld boxes share the PPPath
// key and keep only their folder part, so "\\Card\\site.mdb" keeps "\\Card\\".
frmCEupdownload::PathLine frmCEupdownload::lineOf(const QLineEdit* box) const
{
    if (box == txtDesktopDB)
        return {QStringLiteral("The path \"Desktop DB\""), QStringLiteral("PCDBPATH"), box->text(), &PCDBPath};
    if (box == txtDesktopFile)
        return {QStringLiteral("The path \"Desktop File\""), QStringLiteral("PCCFGPATH"), box->text(), &PCCFGPath};
    if (box == txtPPCMount)
        return {QStringLiteral("The folder \"Pocket PC mounted at\""), QStringLiteral("PPMOUNT"),
                withHomeFolder(box->text().trimmed()), &PPMount};
    const QString label = box == txtPPCDB ? QStringLiteral("PPC DB") : QStringLiteral("PPC File");
    return {QStringLiteral("The folder of \"%1\"").arg(label), QStringLiteral("PPPath"),
            HandheldFolderOf(box->text(), PPPath), &PPPath};
}

bool frmCEupdownload::PathBox_LostFocus(QLineEdit* box)
{
    PathEdited = false;
    const PathLine line = lineOf(box);
    // According to the tests, a refusal comes back when the line would exceed 65536 bytes or the
    // path holds a control character; otherwise the result is empty and the path is stored.
    const std::optional<QString> refusal = KeyLineRefusal(line.what, line.key, line.path);
    if (!refusal)
        *line.kept = line.path;
    // The mount box shows the folder that is used and kept.
    if (box == txtPPCMount)
        box->setText(PPMount);
    else if (refusal)
        box->setText(TextOnEntry);
    // Cleared again because the setText above fired textChanged.
    PathEdited = false;
    if (refusal) {
        // A refusal returns before any file is written, so the settings and CFG files keep their
        // bytes.
        MsgBox(*refusal);
        return false;
    }
    // PPPath lives in the CFG file; the desktop paths and the mount folder go to the settings
    // file.
    if (line.kept == &PPPath)
        WriteCfgKeys({{line.key, PPPath}});
    else
        WriteSettingsFile();
    return true;
}

namespace {

// What is wrong with the folder where the handheld is mounted, and what to
// do about it.
QString mountFailure(int error)
{
    // An empty folder gets its own advice with no system error text; any other folder gets the
    // error number rendered by SystemErrorText.
    if (PPMount.isEmpty())
        return QStringLiteral("The folder \"Pocket PC mounted at\" is empty: choose the folder where the Pocket PC "
                              "is mounted with the \"...\" button beside it.");
    return QStringLiteral("The folder %1, where the Pocket PC is to be mounted, cannot be used: %2.  Mount the Pocket "
                          "PC there, or choose the folder where it is mounted with the \"...\" button beside "
                          "\"Pocket PC mounted at\"; then Initialize again.")
        .arg(PPMount, SystemErrorText(error));
}

} // namespace

void frmCEupdownload::Command2_Click()
{
    // The prompt is shown first, so it leads the messages even when the folder is then refused or
    // fails.
    MsgBox(QStringLiteral("Insert Pocket PC into its cradle and make sure that it is ON"));
    // A mount folder typed but not yet left is settled here, for example "~" is expanded and
    // saved. A refusal stops before connecting, and HandheldReady stays false.
    if (txtPPCMount->text().trimmed() != PPMount && !PathBox_LostFocus(txtPPCMount))
        return;
    Handheld::SetMountPoint(PPMount);
    // The handheld is reached through its folder alone: what is wrong is the
    // folder, which can be chosen again here.
    if (const int error = Handheld::CeRapiInit()) {
        MsgBox(mountFailure(error));
        return;
    }
    HandheldReady = true;
    // The connection stands for this folder until the window closes.
    txtPPCMount->setEnabled(false);
    cmdFileSelect[2]->setEnabled(false);
    Label1->setText(QStringLiteral("Communication with Pocket PC initialized"));
}

void frmCEupdownload::Command1_Click() { done(Accepted); }

void frmCEupdownload::done(int result)
{
    // Called whether or not a connection stands.
    Handheld::CeRapiUninit();
    HandheldReady = false;
    QDialog::done(result);
}

bool frmCEupdownload::ready()
{
    if (!HandheldReady)
        MsgBox(QStringLiteral("First Initialize communication with the Pocket PC"));
    return HandheldReady;
}

// A copy between the two boxes once the connection stands; its status
// lines go to Label1.
void frmCEupdownload::runCopy(void (*copy)(const QString&, const QString&, const Transfer::StatusLine&),
                              const QLineEdit* desktop, const QLineEdit* handheld)
{
    // The copy receives the box texts as shown, not the remembered globals.
    if (ready())
        copy(desktop->text(), handheld->text(), [this](const QString& s) { Label1->setText(s); });
}

void frmCEupdownload::cmdDownload_Click() { runCopy(Transfer::DatabaseToHandheld, txtDesktopDB, txtPPCDB); }
void frmCEupdownload::cmdUpload_Click() { runCopy(Transfer::DatabaseFromHandheld, txtDesktopDB, txtPPCDB); }
void frmCEupdownload::cmdDownloadFile_Click() { runCopy(Transfer::CfgToHandheld, txtDesktopFile, txtPPCFile); }
void frmCEupdownload::cmduploadfile_Click() { runCopy(Transfer::CfgFromHandheld, txtDesktopFile, txtPPCFile); }

void frmCEupdownload::cmdFileSelect_Click(int index)
{
    // Choosing a folder is checked and saved through PathBox_LostFocus, like a typed folder; an
    // empty result from the folder dialog leaves everything as it was.
    if (index == 2) {
        const QString folder = prompter().folderName(lblMount->text(), txtPPCMount->text());
        if (folder.isEmpty())
            return;
        txtPPCMount->setText(folder);
        PathBox_LostFocus(txtPPCMount);
        return;
    }
    // A chosen desktop file is only shown in the box; it is not checked or written here.
    QLineEdit* box = index == 0 ? txtDesktopFile : txtDesktopDB;
    const FileKind kind = index == 0 ? FileKind::Cfg : FileKind::Database;
    const QString file = ChooseFile(FileUse::Open, kind, QString(), box->text());
    if (file.isEmpty())
        return;
    box->setText(file);
}
