// The measure-only shot's window: where the last measurement lies, its
// distances from the station and the unit that holds it. Its Record button
// takes a further measure-only shot; its prism box shows the same point for
// another pole height. XShotShowing is set while it is open.
#pragma once

#include "state.h"

#include <QDialog>
#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

class frmXShot : public QDialog {
    Q_OBJECT
public:
    // Centred on the main window; record takes a new measure-only shot.
    explicit frmXShot(std::function<void()> record, QWidget* parent = nullptr);

    // Values 0 to 8: the shot and its distances from the station.
    void ShowShot(const Ostrel::ShotData& shot);
    // Value 9: the unit that holds the point.
    void FindUnit(double x, double y);

    void cmdRecord_Click();
    void cmdClose_Click();
    void txtprism_Click();

    std::array<QLabel*, 10> Label1, lblvalue;
    QComboBox* txtprism;
    QPushButton *cmdRecord, *cmdClose;

    void done(int r) override;
    // Esc (and the close box): while the Record button's measurement waits
    // for the instrument it cancels the measurement and the window stays.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> record;
};
