// The main window: the frame that holds the recording screen and the other
// child windows, with the menus and the status bar.
#pragma once

#include "main_commands.h"

#include <QMainWindow>
#include <array>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class frmMain;

class mdiMain : public QMainWindow, public MainCommands {
    Q_OBJECT
public:
    explicit mdiMain(QWidget* parent = nullptr);

    // Start-up: shows the main window, then the recording screen, whose load
    // opens the last project.
    void MDIForm_Load();

    // Menu commands that other windows also run.
    void mnuOpenCFG_Click() override;
    void Filelist_Click(int index);
    void mnuExit_Click();
    void mnuTheodolite_Click() override;
    void mnuFindUnit_Click();
    void mnuNoAlert_Click();

    // Shows the status panels, check marks and recent files held in the model.
    void RefreshFromState();

    frmMain* recordingScreen() const { return frm; }

    QMdiArea* mdiArea;
    // Panels 1 to 7: date, time, CFG file, database, station, the picture of
    // a running shot and "Esc to cancel shot".
    std::array<QLabel*, 8> StatusPanel{};
    // Pictures of the four stages of a running Topcon shot.
    std::array<QPixmap, 4> Picture2;

    QMenu* mnuFile;
    QAction* mnuOpenCFG;
    std::array<QAction*, 6> Filelist{};   // recent files 1..5
    QAction* mnuExit;
    QMenu* mnuStation;
    QAction *mnuTheodolite, *SetHangle, *mnuResetconnection;
    QMenu* mnuOptions;
    QAction *mnuspeech, *mnuFindUnit, *mnuPrismPrompt, *mnuNoAlert, *mnuSelectedUnit, *mnuUpperCase;
    QMenu* mnuHelp;
    QAction* HelpStatus;

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildFileMenu();
    void buildStationMenu();
    void buildOptionsMenu();
    void buildHelpMenu();
    void toggleOption(bool& option, const char* key, const char* on, const char* off);
    void buildStatusBar();
    void showClock();
    void showProgressPicture(int n);
    void storeSize();
    frmMain* frm = nullptr;
    QMdiSubWindow* frmFrame = nullptr;
    QTimer* clock;
};
