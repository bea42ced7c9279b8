// The station verification window: shoots a datum from the current station
// and sets its known coordinates beside the measured ones. It changes
// nothing: no record, datum, station or CFG key.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class frmStationVerify : public QDialog {
    Q_OBJECT
public:
    // Station > Verify Location, once the menu's conditions hold: opens the
    // window when there are datums enough to verify with, and waits for it
    // to close. run shows the window (tests act on it instead); by default
    // it is shown modally.
    static void showModal(QWidget* parent = nullptr, const std::function<int(QDialog&)>& run = {});

    explicit frmStationVerify(QWidget* parent = nullptr);

    // False, after its message, when the window is not to open.
    bool Form_Load();
    void Station_DropDown();
    void Station_Click();
    // Chooses the datum by program, as the user's pick does.
    void chooseDatum(const QString& name);
    void cmdRecord_Click();
    void Command1_Click();   // OK
    void Command2_Click();   // Cancel
    void reject() override { Command2_Click(); }   // Esc is the Cancel button

    // One measurement into Shot in site coordinates, the prism chosen after
    // the instrument answered; CancelFlag set: no shot.
    std::function<void()> measure;

    QLineEdit* txtStationName;
    // Index 0: the station; 1: the reference datum.
    std::array<QLineEdit*, 2> txtX, txtY, txtZ;
    QGroupBox* Frame1;
    QComboBox* Station1;
    QLineEdit* txtReferenceAngle;
    QPushButton* cmdRecord;
    QGroupBox* frmCoordinates;
    QTableWidget* Grid;
    QPushButton *Command1, *Command2;
    QLabel* lblInstructions3;

private:
    void buildStation();
    void buildReference();
    void closeWith(int result);
    bool shooting = false;
};
