// The prisms editor: the prisms in a grid whose cells change the prisms
// table in place, a new prism added from three boxes after its checks, and
// the chosen prism deleted.
#pragma once

#include "editor_support.h"
#include "grid_cells.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

class frmPolesheet : public Ostrel::EditorDialog {
    Q_OBJECT
public:
    explicit frmPolesheet(QWidget* parent = nullptr);

    void cmdAdd_Click();
    void Command1_Click();   // Delete Prism
    void Command2_Click();   // Close
    bool txtPHeight_LostFocus();
    bool txtPoffset_LostFocus();

    // Esc is the Close button; the earlier edition's Close is no cancel button.
    void reject() override;

    QTableWidget* polesheet;
    QPushButton *Command1, *cmdAdd, *Command2;
    QLineEdit *txtPname, *txtPHeight, *txtPoffset;

private:
    void fillGrid();
    // A value typed into a cell of a prism goes into its row at once.
    std::optional<QString> storeCell(const QTableWidgetItem& cell, const QString& text);
    // The earlier edition's new prism, typed into the grid's last row, is
    // added once its three cells hold values; until then, and when it is
    // refused, the row keeps what was typed, to be mended.
    void newRowTyped(const QTableWidgetItem& cell, const QString& text);
    Ostrel::StoredCells cells{[this](const QTableWidgetItem& cell, const QString& text) { return storeCell(cell, text); }};
    // Some cells of the current row hold values, others none.
    bool currentRowIncomplete() const;
    // True when the prism was added.
    bool add();
    void typed(int box);
    std::array<bool, 3> typedInto{};   // a key was typed into the name, height, offset box
    static constexpr qlonglong NewRow = -1;   // the row of the last row, which holds no prism yet
};
