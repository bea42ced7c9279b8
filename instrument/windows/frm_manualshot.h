// Recording a point from values read off the instrument's display:
// frmManualshot takes the angles, the slope distance and the prism, the sheet
// frmPointdata shows the point's site coordinates, and Accept there stores it.
#pragma once

#include "points_table.h"
#include "state.h"

#include <QDialog>
#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// The sheet of a computed point; what is typed into it is not read.
class frmPointdata : public QDialog {
    Q_OBJECT
public:
    explicit frmPointdata(QWidget* parent = nullptr);
    // Shows the shot: coordinates, distance and pole height with three
    // decimals, angles with four.
    void Fill(const Ostrel::ShotData& shot);

    QLineEdit *hangle, *vangle, *sloped, *x, *y, *z, *poleh;
    std::array<QPushButton*, 2> Command1;   // Accept, Cancel
};

class frmManualshot : public QDialog {
    Q_OBJECT
public:
    // Shows the window and waits for it.
    static void showModal(QWidget* parent = nullptr);

    explicit frmManualshot(QWidget* parent = nullptr);

    // Accept (0) and Cancel (1).
    void Command1_Click(int index);
    // "M": the prism menu.
    void varmenu_Click();

    QLineEdit *hangle, *vangle, *sloped, *poleh;
    QPushButton* varmenu;
    std::array<QPushButton*, 2> Command1;

    // Stores the point (by default the points table's appender).
    std::function<void(const Ostrel::ShotData&)> store = Ostrel::AddMeasurementRecord;
    // Shows the prism menu and the sheet modally (by default exec()).
    std::function<int(QDialog&)> runModal = [](QDialog& d) { return d.exec(); };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* AddRow(const QString& label, const QString& unit, int top);
    bool ReadNumber(QLineEdit* box, const QString& name, double& value);
    double prismOffset = 0;   // offset of the prism chosen from the menu
};
