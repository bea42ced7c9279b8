#include "frm_ce_updownload.h"

#include "cfg_keys.h"
#include "copies.h"
#include "exchange.h"
#include "fit_texts.h"
#include "placement.h"
#include "prompter.h"
#include "remote.h"
#include "reporting.h"
#include "settings_file.h"
#include "state.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Ostrel;
using namespace OstrelWindows;

namespace {

// The folder part of a handheld path, with its last separator; the folder
// as it was when the path has none.
QString HandheldFolderOf(const QString& path, const QString& folder)
{
    const qsizetype last = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return last < 0 ? folder : path.left(last + 1);
}

void WriteSettingsFile()
{
    ReportingFailures([] { WriteProgramIni(SettingsPath()); });
}

} // namespace

void frmCEupdownload::showModal(QWidget* parent, const std::function<int(QDialog&)>& run)
{
    if (InstrumentBusy())
        return;
    frmCEupdownload window(parent);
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
    connect(txtPPCMount, &QLineEdit::textChanged, this, [this] { PathEdited = true; });
    cmdFileSelect[2] = addButton(this, QStringLiteral("..."), 9240, 240, 495, 315);
    Command2 = addButton(this, QStringLiteral("Initialize communication with Pocket PC"), 2160, 660, 3975, 375);

    Frame1 = new QGroupBox(QStringLiteral("Points Database"), this);
    PlaceTwips(Frame1, 120, 1140, 9735, 1695);
    txtDesktopDB = addPathBox(Frame1, QStringLiteral("Desktop DB"), 360);
    txtPPCDB = addPathBox(Frame1, QStringLiteral("PPC DB"), 780);
    cmdFileSelect[1] = addButton(Frame1, QStringLiteral("..."), 9120, 360, 495, 315);
    cmdDownload = addButton(Frame1, QStringLiteral("Copy to Pocket PC"), 1320, 1200, 2295, 375);
    cmdUpload = addButton(Frame1, QStringLiteral("Copy from Pocket PC"), 3840, 1200, 2295, 375);

    Frame2 = new QGroupBox(QStringLiteral("CFG File"), this);
    PlaceTwips(Frame2, 120, 2940, 9735, 1695);
    txtDesktopFile = addPathBox(Frame2, QStringLiteral("Desktop File"), 360);
    txtPPCFile = addPathBox(Frame2, QStringLiteral("PPC File"), 780);
    cmdFileSelect[0] = addButton(Frame2, QStringLiteral("..."), 9120, 360, 495, 315);
    cmdDownloadFile = addButton(Frame2, QStringLiteral("Copy to Pocket PC"), 1320, 1200, 2295, 375);
    cmduploadfile = addButton(Frame2, QStringLiteral("Copy from Pocket PC"), 3840, 1200, 2295, 375);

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
    for (int i = 0; i < 3; ++i)
        connect(cmdFileSelect[i], &QPushButton::clicked, this, [this, i] { cmdFileSelect_Click(i); });

    txtDesktopDB->setText(SiteDBFile);
    txtDesktopFile->setText(CFGFile);
    txtPPCDB->setText(PPPath + DBFileName);
    txtPPCFile->setText(PPPath + CFGFileName);
    PathEdited = false;
    HandheldReady = false;
    CenterOnMain(this);
    FitTextsWhenShown(this);
}

frmCEupdownload::~frmCEupdownload()
{
    if (HandheldReady)
        Handheld::CeRapiUninit();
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
    button->setAutoDefault(false);
    return button;
}

// A box left for another control of the window (not for a message box or
// another window) is a box the user is done with.
bool frmCEupdownload::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::FocusIn) {
        PathEdited = false;
    } else if (box && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (PathEdited && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            PathBox_LostFocus(box);
    }
    return QDialog::eventFilter(watched, event);
}

void frmCEupdownload::PathBox_LostFocus(QLineEdit* box)
{
    PathEdited = false;
    if (box == txtDesktopDB) {
        PCDBPath = box->text();
        WriteSettingsFile();
    } else if (box == txtDesktopFile) {
        PCCFGPath = box->text();
        WriteSettingsFile();
    } else if (box == txtPPCMount) {
        PPMount = box->text().trimmed();
        WriteSettingsFile();
    } else {
        PPPath = HandheldFolderOf(box->text(), PPPath);
        WriteCfgKeys({{QStringLiteral("PPPath"), PPPath}});
    }
}

void frmCEupdownload::Command2_Click()
{
    MsgBox(QStringLiteral("Insert Pocket PC into its cradle and make sure that it is ON"));
    if (txtPPCMount->text().trimmed() != PPMount)
        PathBox_LostFocus(txtPPCMount);
    Handheld::SetMountPoint(PPMount);
    if (Handheld::CeRapiInit() != 0) {
        MsgBox(QStringLiteral("Could not initialize communication with the Pocket PC.  Verify that all cables are "
                              "connected, that it is properly seated in its cradle, and that its power is on.  "
                              "Then close this form, re-open it, and try again"));
        done(Rejected);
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

void frmCEupdownload::showStatus(const QString& text) { Label1->setText(text); }

void frmCEupdownload::cmdDownload_Click()
{
    if (ready())
        Transfer::DatabaseToHandheld(txtDesktopDB->text(), txtPPCDB->text(), [this](const QString& s) { showStatus(s); });
}

void frmCEupdownload::cmdUpload_Click()
{
    if (ready())
        Transfer::DatabaseFromHandheld(txtDesktopDB->text(), txtPPCDB->text(),
                                       [this](const QString& s) { showStatus(s); });
}

void frmCEupdownload::cmdDownloadFile_Click()
{
    if (ready())
        Transfer::CfgToHandheld(txtDesktopFile->text(), txtPPCFile->text(), [this](const QString& s) { showStatus(s); });
}

void frmCEupdownload::cmduploadfile_Click()
{
    if (ready())
        Transfer::CfgFromHandheld(txtDesktopFile->text(), txtPPCFile->text(),
                                  [this](const QString& s) { showStatus(s); });
}

void frmCEupdownload::cmdFileSelect_Click(int index)
{
    if (index == 2) {
        const QString folder = prompter().folderName(lblMount->text(), txtPPCMount->text());
        if (folder.isEmpty())
            return;
        txtPPCMount->setText(folder);
        PathBox_LostFocus(txtPPCMount);
        return;
    }
    QLineEdit* box = index == 0 ? txtDesktopFile : txtDesktopDB;
    const QString filter = index == 0 ? QStringLiteral("CFG Files (*.cfg)") : QStringLiteral("Site Files (*.mdb)");
    const QString file = prompter().openFileName(QString(), filter, box->text());
    if (!file.isEmpty())
        box->setText(file);
}
