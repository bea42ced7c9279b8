// The import of tables ("Import Tables"): the tables of another site
// database, ticked to be copied into the open one.
#pragma once

#include "db/database.h"

#include <QWidget>
#include <memory>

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
    void Command1_Click();   // Close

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
    QString target;   // the open site database when the window opened
    bool filling = false;
};
