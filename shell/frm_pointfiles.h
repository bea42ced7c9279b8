// The points-table chooser: one of the site database's points tables, or a
// new one made from the CFG fields. CancelFlag tells the caller the outcome:
// clear when a table is open, set when none was chosen or it failed to open.
#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmPointfiles : public QDialog {
    Q_OBJECT
public:
    explicit frmPointfiles(QWidget* parent = nullptr);

    void Command1_Click(int index);   // 0 OK, 1 Cancel
    void tablelist_Click();
    void tablelist_DblClick();

    QLabel* Label1;
    QListWidget* tablelist;
    QLineEdit* tablename;
    std::array<QPushButton*, 2> Command1{};

    // Esc and the close box are Cancel (in the earlier edition the close box only).
    void reject() override { Command1_Click(1); }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void ArrangeControls();
};

namespace Ostrel {

// A name that a points table can take: none holding "]", a double quote or a
// control character (the name goes into SQL and into a CFG key).
bool PointsTableNameAllowed(const QString& name);

// Opens the table of that name (any case, or exactly as written with
// anyCase false), making it from the field model when the database has
// none; PointsTable and the CFG keep the name as given. CancelFlag set:
// nothing was opened (the user has been told why).
void OpenOrCreatePointsTable(const QString& name, bool anyCase = true);

} // namespace Ostrel
