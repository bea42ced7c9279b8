// The transfer window: copies the site database and the CFG file between
// the desktop and the handheld (see remote.h for how the handheld is
// reached: a folder where it is mounted).
#pragma once

#include <QDialog>
#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmCEupdownload : public QDialog {
    Q_OBJECT
public:
    // File > Transfer files to/from Pocket PC: shows the window modally
    // through run (by default exec()); nothing while the instrument is busy.
    static void showModal(QWidget* parent, const std::function<int(QDialog&)>& run = {});

    explicit frmCEupdownload(QWidget* parent = nullptr);
    ~frmCEupdownload() override;

    void Command2_Click();          // Initialize communication with Pocket PC
    void Command1_Click();          // OK: closes the window
    void cmdDownload_Click();       // the database to the handheld
    void cmdUpload_Click();         // the database from the handheld
    void cmdDownloadFile_Click();   // the CFG file to the handheld
    void cmduploadfile_Click();     // the CFG file from the handheld
    // "..." beside the desktop CFG file (0), the desktop database (1) and
    // the mount point (2).
    void cmdFileSelect_Click(int index);

    // Closing the window, however, ends the connection.
    void done(int result) override;

    QLabel* lblMount;
    QLineEdit* txtPPCMount;         // where the handheld is mounted
    QPushButton *Command2, *Command1;
    QGroupBox *Frame1, *Frame2;
    QLineEdit *txtDesktopDB, *txtPPCDB, *txtDesktopFile, *txtPPCFile;
    QPushButton *cmdDownload, *cmdUpload, *cmdDownloadFile, *cmduploadfile;
    std::array<QPushButton*, 3> cmdFileSelect{};
    QLabel* Label1;                 // status line

    bool HandheldReady = false;     // initialised since the window opened
    bool PathEdited = false;        // the focused path box changed since it got the focus
    QString TextOnEntry;            // what the focused path box held when it got the focus

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A frame of one file's copies: its two paths, "..." and the two buttons.
    struct CopyFrame {
        QGroupBox* frame;
        QLineEdit *desktop, *handheld;
        QPushButton *select, *toHandheld, *fromHandheld;
    };
    CopyFrame addCopyFrame(const QString& caption, int top, const QString& desktop, const QString& handheld);
    QLineEdit* addPathBox(QWidget* parent, const QString& label, int top);
    QPushButton* addButton(QWidget* parent, const QString& caption, int left, int top, int width, int height);
    // The line of the settings or CFG file that keeps a path box's path.
    struct PathLine;
    PathLine lineOf(const QLineEdit* box) const;
    // A path box left after a change: the path is remembered. False when
    // its line could not hold it (told; the mount box shows the folder kept,
    // another box what it held when it was entered).
    bool PathBox_LostFocus(QLineEdit* box);
    bool ready();
    void runCopy(void (*copy)(const QString&, const QString&, const std::function<void(const QString&)>&),
                 const QLineEdit* desktop, const QLineEdit* handheld);
};
