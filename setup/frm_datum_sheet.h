// The datums editor: the datums in a read-only grid; a new one typed in or
// measured with the instrument, stored in place of one of the same name;
// one deleted. Every change goes into the datums table at once.
#pragma once

#include "editor_support.h"
#include "grid_cells.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

class frmDatumSheet : public Ostrel::EditorDialog {
    Q_OBJECT
public:
    explicit frmDatumSheet(QWidget* parent = nullptr);

    void FillDatumGrid();

    void Command3_Click();   // Record
    void Command4_Click();   // Save
    void Command5_Click();   // Delete Datum
    void Command2_Click();   // Close; while a measurement waits it ends the measurement

    void reject() override { Command2_Click(); }   // Esc is the Close button

    QTableWidget* datumsheet;
    QLineEdit *txtName, *txtX, *txtY, *txtZ;
    QPushButton *Command5, *Command3, *Command4, *Command2;
    QLabel* Label4;

    // The earlier edition asks about a datum of the typed name when the name
    // box is left; the name whose datum the user agreed to replace then,
    // which Save replaces.
    QString replaceAgreed;

signals:
    // The grid was filled anew from the datums table.
    void gridFilled();

private:
    // True when the datum was stored.
    bool save();
    // The earlier edition's grid: a cell of a datum edited in place.
    std::optional<QString> storeCell(const QTableWidgetItem& cell, const QString& text);
    Ostrel::StoredCells cells{[this](const QTableWidgetItem& cell, const QString& text) { return storeCell(cell, text); }};
};
