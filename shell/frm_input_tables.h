// The import of tables ("Import Tables"): the tables of another site
// database, ticked to be copied into the open one.
#pragma once

#include "db/database.h"

#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class frmInputTables : public QWidget {
    Q_OBJECT
public:
    // Asks for the source database and lists its tables. No window when the
    // dialog is cancelled, the source is the open site database or cannot be
    // opened (the user is told why).
    static std::unique_ptr<frmInputTables> Open(QWidget* parent = nullptr);

    // The check mark of an item changed: a table the open database has is
    // asked about before it is overwritten.
    void lstTables_Click(QListWidgetItem* item);
    void Command2_Click();   // Import Tables
    // Close. A site database that an import left closed is opened again,
    // unless another project or database has been opened since.
    void Command1_Click();

    std::unique_ptr<Dao::Database> SourceDB;
    QLabel *Label1, *Label2;
    QListWidget* lstTables;
    QPushButton *Command2, *Command1;

signals:
    void closed();

private:
    frmInputTables(std::unique_ptr<Dao::Database> source, QWidget* parent);
    void uncheck(QListWidgetItem* item);   // asking nothing
    void uncheckAll();
    bool retryOpening(const QString& points);
    void openLeftClosed(const QString& points);
    QString target;   // the open site database when the window opened
    bool filling = false;
    // The import copied tables but could not open target again: the CFG
    // file open then and the points table to open with it.
    struct LeftClosed {
        QString cfg, points;
    };
    std::optional<LeftClosed> leftClosed;
};
