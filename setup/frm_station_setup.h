// The station set-up window: puts the instrument on site coordinates by one
// of four set-up types, orients its horizontal circle, and stores the
// station at Accept.
#pragma once

#include "station_geometry.h"

#include <QDialog>
#include <QRadioButton>
#include <array>
#include <functional>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// An option button whose caption wraps over several lines; a click anywhere
// on it selects it.
class WrappedOption : public QRadioButton {
    Q_OBJECT
public:
    WrappedOption(const QString& caption, QWidget* parent);
    QString caption() const;

protected:
    bool hitButton(const QPoint& pos) const override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QLabel* label;
};

class frmStationSetup : public QDialog {
    Q_OBJECT
public:
    enum Type { Direct = 0, OnePoint = 1, TwoPoint = 2, ThreePoint = 3 };

    // Station > Initialize Current Location, once the menu's conditions
    // hold: opens the window and waits for it to close. run shows the
    // window (tests act on it instead); by default it is shown modally.
    static void showModal(QWidget* parent = nullptr, const std::function<int(QDialog&)>& run = {});

    explicit frmStationSetup(QWidget* parent = nullptr);

    // Opening: the datum lists filled, the stored station, datums and type
    // chosen again.
    void Form_Load();

    // Setting an option button or choosing a datum by program runs the same
    // action as the user's click.
    void selectType(int index);
    void chooseDatum(int list, const QString& name);

    void SetUpTypes_Click(int index);
    void Station_Click(int list);
    // The user changed a list's text by typing.
    void Station_Change(int list);
    void txtReferenceAngle_Change();
    // Leaving a box: a bad value is told and kept. False when it was.
    bool txtReferenceAngle_LostFocus();
    bool txtStationHeight_LostFocus();
    void cmdHangle_Click();
    void calccomp_Click();
    void cmdRecord_Click(int index);
    void cmdAcceptStation_Click();
    void Command1_Click();   // Cancel
    // The window's own prism list (the earlier edition's): the recording
    // screen's prisms, and the prism whose pole height the station takes.
    void txtPrism_DropDown();
    void txtPrism_Click();
    void reject() override { Command1_Click(); }   // Esc is the Cancel button

    int type() const { return chosenType; }

    // One measurement into Shot, relative to the instrument, the prism
    // chosen after the instrument answered; CancelFlag set: no shot.
    std::function<void()> measure;
    // Sets the instrument's horizontal angle (a text, or degrees, minutes
    // and seconds when the text is empty); false, after telling the user,
    // when it could not.
    std::function<bool(const QString&, int, int, int)> sendAngle;

    bool AngleSet = false;

    QGroupBox* Frame1[3];   // primary, secondary reference datum; set-up type
    std::array<WrappedOption*, 4> SetUpTypes;
    QLabel* setuphelp;
    QGroupBox* Frame2;
    std::array<QComboBox*, 3> Station;
    std::array<QLineEdit*, 3> txtX, txtY, txtZ;
    QLineEdit *txtStationHeight, *txtReferenceAngle;
    QPushButton *cmdHangle, *calccomp;
    std::array<QPushButton*, 2> cmdRecord;
    QGroupBox* frmCoordinates;
    QTableWidget* Grid;
    QLabel* Label5;
    QLabel* lblPrism;
    QComboBox* txtPrism;
    QPushButton *cmdAcceptStation, *Command1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Building the window
    void buildTypes();
    void buildStationFrame();
    void buildReferenceFrame(int list, int left, int height);
    void buildCheckFrame();
    void buildPrismList();
    QComboBox* datumList(QWidget* parent, int list, int left, int top, int width);

    // Boxes and lists
    QString listText(int list) const;
    void setListText(int list, const QString& text);
    void clearBoxes(int list);
    void showStation(const Ostrel::Point3& station);
    std::optional<Ostrel::Point3> datumOf(int list) const;
    void lockStationList(bool locked);
    void showRecordButton(const QString& caption);
    void showAzimuthToPrimary();
    void makeDefault(QPushButton* button);
    void stationAvailable();
    void refreshAccept();
    // A station stands in the boxes, or, for a recording that waits for its
    // prism in the window's own list, its place does.
    bool stationReady() const;
    // The station of a recording, made with the pole height of the prism
    // shot: at once where the prism window gave it, else once the prism is
    // chosen in the window's list.
    void stationRecorded(std::function<void(double poleHeight)> complete);
    std::optional<double> chosenPoleHeight() const;

    // Steps
    bool ask(const QString& question);
    bool shoot();
    Ostrel::RelativeShot lastShot() const;
    bool exchange(const std::function<bool()>& step);
    void recordOnePoint();
    void recordTwoPoint();
    void recordFirstDatum();
    void recordSecondDatum();
    void fillCheck(const Ostrel::Point3& expected);

    int chosenType = -1;
    bool acceptAllowed = false;   // Accept as the steps leave it
    bool stepRunning = false;     // a Record step
    bool waiting = false;         // an exchange with the instrument
    bool checking = false;        // a box's message is showing
    // The names whose coordinates the lists' boxes show.
    std::array<QString, 3> shownDatum;
    // The datum under the instrument, as chosen in the station list: the
    // check's expected values.
    std::optional<Ostrel::Point3> stationDatum;
    // The first datum of a resection: its coordinates and the shot on it.
    Ostrel::Point3 firstDatum;
    Ostrel::RelativeShot firstShot;
    // The last recording's station, waiting for the pole height.
    std::function<void(double)> completeStation;
};
