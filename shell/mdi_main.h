// The main window: the frame that holds the recording screen and the other
// child windows, with the menus and the status bar.
#pragma once

#include "main_commands.h"
#include "plot_layers.h"

#include <QMainWindow>
#include <array>

class QAction;
class QDialog;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolButton;
class frmDataGrid;
class frmMain;
class frmPlot;

class mdiMain : public QMainWindow, public MainCommands {
    Q_OBJECT
public:
    explicit mdiMain(QWidget* parent = nullptr);

    // Start-up: shows the main window, then the recording screen, whose load
    // opens the last project.
    void MDIForm_Load();
    // Loads the recording screen into the main window; its load opens the
    // last project. The earlier edition starts here, with the recording
    // screen as its start-up window.
    void LoadRecordingScreen();
    void ShowMaximised();

    // Menu commands; those named in the design are called by other windows
    // too (the recording screen's warning labels) with the menu's effect.
    void mnuNewCFG_Click();
    void mnuOpenCFG_Click() override;
    void mnuSaveCFGas_Click();
    void Filelist_Click(int index);
    void mnuExit_Click();
    void mnuEditFields_Click();
    void mnuEditPrisms_Click() override;
    void mnuEditUnits_Click();
    void mnuCreateDatum_Click();
    void mnuButtons_Click();
    void mnuDeleteAll_Click();
    void mnuTheodolite_Click() override;
    void mnuInitialize_Click() override;
    void mnuStationStatus_Click();
    void mnuStationVerify_Click();
    void mnuViewPoints_Click();
    void mnuViewUnits_Click();
    void mnuViewDatums_Click();
    void mnuViewAll_Click();
    void mnuNewDB_Click();
    void mnuOpenDB_Click() override;
    void mnuNewPointsTB_Click() override;
    void mnuImportTables_Click();
    void mnuImportCFGField_Click();
    void mnuConvert2Kartelo_Click();
    void mnuFindUnit_Click();
    void mnuNoAlert_Click();
    void mnuUpperCase_Click();
    void mnuDataGrid_Click();
    void mnuAbout_Click();

    // Shows the status panels, check marks and recent files held in the model.
    void RefreshFromState();

    frmMain* recordingScreen() const { return frm; }
    // The plot and the data grid, made at their first use; they live as
    // long as the main window (the plot keeps its extents when closed).
    frmPlot& plotWindow();
    frmDataGrid& dataGridWindow();

    QMdiArea* mdiArea;
    // Panels 1 to 7: date, time, CFG file, database, station, the picture of
    // a running shot and "Esc to cancel shot".
    std::array<QLabel*, 8> StatusPanel{};
    // At the right of the status bar, once the instrument has sent lines
    // that no request asked for (set aside): the last of them; a click lists
    // them all.
    QToolButton* SetAsideLines;
    // Pictures of the four stages of a running Topcon shot.
    std::array<QPixmap, 4> Picture2;
    // The file name the file dialogs propose: the one last chosen in any of them.
    QString cdFileName;
    Ostrel::PlotLayers plotLayers;

    QMenu* mnuFile;
    QAction *mnuNewCFG, *mnuOpenCFG, *mnuSaveCFGas, *FileTransfer, *mnuPrinter;
    std::array<QAction*, 6> Filelist{};   // recent files 1..5
    QAction* mnuExit;
    QMenu* mnuEdit;
    QAction *mnuEditFields, *mnuEditPrisms, *mnuEditUnits, *mnuCreateDatum, *mnuButtons, *mnuDeleteAll;
    QMenu* mnuStation;
    QAction *mnuTheodolite, *mnuInitialize, *SetHangle, *mnuStationStatus, *mnuStationVerify, *mnuResetconnection;
    QMenu* mnuPlot;
    QAction *mnuViewPoints, *mnuViewUnits, *mnuViewDatums, *mnuViewAll;
    QMenu* mnuDatabase;
    QAction *mnuNewDB, *mnuOpenDB, *mnuNewPointsTB, *mnuImportTables, *mnuImportCFGField, *mnuConvert2Kartelo;
    QMenu* mnuOptions;
    QAction *mnuspeech, *mnuFindUnit, *mnuPrismPrompt, *mnuPrintShots, *mnuNoAlert, *mnuSelectedUnit, *mnuUpperCase,
        *mnuDataGrid;
    QMenu* mnuHelp;
    QAction *HelpStatus, *mnuAbout;

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildFileMenu();
    void buildEditMenu();
    void buildStationMenu();
    void buildPlotMenu();
    void buildDatabaseMenu();
    void buildOptionsMenu();
    void buildHelpMenu();
    // The CFG file to write, from the save dialog, named .cfg and asked
    // again after a name that the settings file cannot keep and after
    // something that is no regular file (told as not notDone); "" when
    // cancelled.
    QString chooseCfgToWrite(const QString& title, const QString& notDone);
    // The database file from a dialog (a new one named .mdb), asked again
    // after a name that the CFG file cannot keep, a name to open that does not
    // end in .mdb, and while the user declines a name too long for the
    // handheld; "" when cancelled.
    QString chooseDatabase(bool toCreate, const QString& proposal);
    void plotLayer(Ostrel::PlotLayers::Layer layer);
    void actOnPlot(Ostrel::PlotLayers::Next next);
    void upperCaseMenus();
    void toggleOption(bool& option, const char* key, const char* on, const char* off);
    int runModal(QDialog& dialog);
    void buildStatusBar();
    void showClock();
    void showProgressPicture(int n);
    void storeSize();
    frmMain* frm = nullptr;
    QMdiSubWindow* frmFrame = nullptr;
    frmPlot* plot = nullptr;
    frmDataGrid* grid = nullptr;
    QTimer* clock;
};
