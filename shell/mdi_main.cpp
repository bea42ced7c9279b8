#include "mdi_main.h"

#include "db/database.h"
#include "edition.h"
#include "exchange.h"
#include "frm_data_grid.h"
#include "frm_main.h"
#include "frm_plot.h"
#include "open_cfg.h"
#include "prompter.h"
#include "reporting.h"
#include "screen_layout.h"
#include "set_aside_lines.h"
#include "settings_file.h"
#include "shell_edition.h"
#include "site_editors.h"
#include "state.h"
#include "textfile.h"
#include "window_extensions.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

using namespace Ostrel;

namespace {

// A progress picture: a disc filled to (stage + 1) quarters.
QPixmap stagePicture(int stage)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::darkGray, 1));
    painter.setBrush(QColor(0, 128, 0));
    const QRectF r(1.5, 1.5, 13, 13);
    painter.drawPie(r, 90 * 16, -(stage + 1) * 90 * 16);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(r);
    return p;
}

QString menuCaption(const QString& path)
{
    QString caption = path;
    return caption.replace(u'&', QLatin1String("&&"));
}

} // namespace

mdiMain::mdiMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mdiMain"));
    setWindowTitle(Edition10() ? QStringLiteral("ostrelwin10") : QStringLiteral("ostrelwin"));
    mdiArea = new QMdiArea(this);
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea);
    buildFileMenu();
    buildEditMenu();
    buildStationMenu();
    buildPlotMenu();
    buildDatabaseMenu();
    buildOptionsMenu();
    buildHelpMenu();
    // The earlier edition has no handheld transfer, no set-angle window and no speech.
    FileTransfer->setVisible(Rules().handheldTransfer);
    SetHangle->setVisible(Rules().setAngleWindow);
    mnuspeech->setVisible(Rules().speech);
    buildStatusBar();
    for (int n = 0; n < 4; ++n)
        Picture2[n] = stagePicture(n);
    RefreshFromState();
    WindowMade(*this);
}

void mdiMain::buildStatusBar()
{
    for (int n = 1; n <= (Rules().progressPicture ? 7 : 6); ++n) {
        auto* panel = new QLabel(this);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setContentsMargins(4, 0, 4, 0);
        statusBar()->addWidget(panel);
        StatusPanel[n] = panel;
    }
    if (StatusPanel[7])
        StatusPanel[7]->setText(OstrelWindows::EscToCancelShot);
    SetAsideLines = new QToolButton(this);
    SetAsideLines->setObjectName(QStringLiteral("SetAsideLines"));
    SetAsideLines->setAutoRaise(true);
    SetAsideLines->setPopupMode(QToolButton::InstantPopup);
    SetAsideLines->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* list = new QMenu(SetAsideLines);
    connect(list, &QMenu::aboutToShow, this, [list] {
        list->clear();
        for (const QString& note : OstrelWindows::SetAsideNotes())
            list->addAction(menuCaption(note))->setEnabled(false);
    });
    SetAsideLines->setMenu(list);
    SetAsideLines->hide();
    statusBar()->addPermanentWidget(SetAsideLines);
    clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, &mdiMain::showClock);
    clock->start(1000);
    showClock();
}

void mdiMain::showClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    StatusPanel[1]->setText(QLocale::system().toString(now.date(), QLocale::ShortFormat));
    StatusPanel[2]->setText(QLocale::system().toString(now.time(), QLocale::ShortFormat));
}

void mdiMain::showProgressPicture(int n)
{
    if (n >= 0 && n < 4 && StatusPanel[7])
        StatusPanel[6]->setPixmap(Picture2[n]);
}

void mdiMain::RefreshFromState()
{
    menuBar()->setEnabled(!OstrelWindows::InstrumentBusy());
    // Panel 6 holds the picture of a running shot, or in the earlier edition
    // (six panels, no "Esc to cancel shot") the current station.
    const int textPanels = Rules().progressPicture ? 5 : 6;
    for (int n = 3; n <= textPanels; ++n) {
        StatusPanel[n]->setText(Ostrel::StatusPanel[n]);
        StatusPanel[n]->setVisible((n == 6 || StatusPanelVisible[n]) && !Ostrel::StatusPanel[n].isEmpty());
    }
    // Panel 7 says what a running exchange waits for. The earlier edition
    // has no such panel: a wait for something other than the instrument's
    // answers is told in the status bar's message while it lasts.
    if (Rules().progressPicture) {
        StatusPanel[6]->setVisible(StatusPanelVisible[6]);
        StatusPanel[7]->setVisible(StatusPanelVisible[7]);
        if (!Ostrel::StatusPanel[7].isEmpty())
            StatusPanel[7]->setText(Ostrel::StatusPanel[7]);
    } else if (StatusPanelVisible[7] && !Ostrel::StatusPanel[7].isEmpty()
               && Ostrel::StatusPanel[7] != OstrelWindows::EscToCancelShot) {
        statusBar()->showMessage(Ostrel::StatusPanel[7]);
    } else {
        statusBar()->clearMessage();
    }
    const QStringList setAside = OstrelWindows::SetAsideNotes();
    SetAsideLines->setVisible(!setAside.isEmpty());
    if (!setAside.isEmpty()) {
        constexpr int Shown = 80;
        const QString last = setAside.last();
        SetAsideLines->setText(menuCaption(last.size() > Shown ? last.left(Shown - 3) + QStringLiteral("...") : last));
        SetAsideLines->setToolTip(QStringLiteral("Lines from the instrument that no shot took (%1); click to see them all")
                                      .arg(setAside.size()));
    }
    mnuspeech->setChecked(SpeakUnitID);
    mnuFindUnit->setChecked(LimitChecking);
    mnuPrismPrompt->setChecked(PrismPrompt);
    mnuNoAlert->setChecked(NoUpdateAlert);
    mnuUpperCase->setChecked(UpperCaseEntries);
    const QString defaultUnit = frm ? frm->SelectedUnit : QString();
    // The earlier edition's item names the unit alone.
    mnuSelectedUnit->setText(Edition10() ? defaultUnit : QStringLiteral("Default unit=") + defaultUnit);
    mnuSelectedUnit->setChecked(!defaultUnit.isEmpty());
    mnuSelectedUnit->setVisible(!defaultUnit.isEmpty());
    mnuConvert2Kartelo->setEnabled(ConvertMenuEnabled);
    const std::array<QAction*, 3> layers{mnuViewPoints, mnuViewUnits, mnuViewDatums};
    for (int k = 0; k < 3; ++k)
        layers[k]->setChecked(plotLayers.shown[k]);
    mnuViewAll->setText(plotLayers.allCaption);
    for (int n = 1; n <= 5; ++n) {
        Filelist[n]->setText(menuCaption(RecentFile[n]));
        Filelist[n]->setVisible(RecentVisible[n]);
    }
}

int mdiMain::runModal(QDialog& dialog)
{
    return frm ? frm->runModal(dialog) : dialog.exec();
}

void mdiMain::MDIForm_Load()
{
    ShowMaximised();
    LoadRecordingScreen();
}

void mdiMain::ShowMaximised()
{
    // The window system maximises the window; the geometry serves where none does.
    if (QScreen* s = screen())
        setGeometry(s->availableGeometry());
    showMaximized();
}

void mdiMain::LoadRecordingScreen()
{
    frm = new frmMain;
    // A new object outside every unit can have its unit defined on the spot.
    Ostrel::InstallUnitsEditor(*frm);
    frmFrame = mdiArea->addSubWindow(frm, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    frmFrame->setOption(QMdiSubWindow::RubberBandMove);
    connect(frm, &frmMain::frameStateChanged, this, &mdiMain::RefreshFromState);
    connect(frm, &frmMain::progressPicture, this, &mdiMain::showProgressPicture);
    // Each warning label of the recording screen runs the command that mends it.
    frm->mainCommands = this;
    frmFrame->show();
    frm->Form_Load();
}

void mdiMain::storeSize()
{
    MainWidth = frameGeometry().width() * TwipsPerPixel;
    MainHeight = frameGeometry().height() * TwipsPerPixel;
    MainTop = frameGeometry().top() * TwipsPerPixel;
    MainLeft = frameGeometry().left() * TwipsPerPixel;
}

void mdiMain::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    storeSize();
}

// Alt+F4 closes the window: a window manager makes it the window's close;
// without one the key reaches the program.
void mdiMain::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F4 && (e->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

void mdiMain::closeEvent(QCloseEvent* e)
{
    // Closing while the instrument is being talked to cancels the wait; the
    // window stays until the exchange has ended.
    if (OstrelWindows::InstrumentBusy()) {
        CancelFlag = true;
        e->ignore();
        return;
    }
    // A value typed into a box of the recording screen is asked about
    // before anything closes, as before every other command.
    if (frm)
        frm->Form_QueryUnload();
    storeSize();
    // The grid and the plot close first: the grid writes its columns into
    // the CFG file and the settings file, which the recording screen's
    // unload then writes whole.
    if (ShellEdition().exitClosesViews) {
        if (grid && GridShowing)
            grid->Unload();
        if (plot && PlotShowing)
            plot->Unload();
    }
    if (frm)
        frm->Form_Unload();
    e->accept();
}
