// The data grid window: the open points table, read-only, beside the
// recording screen, with the columns the user checks (kept in the CFG file
// as GridFields) and its size and place kept in the settings file.
//
// It reads the table through a model of its own that reads only the rows
// it shows. Its current row follows the record that the recording screen
// shows; a row the user chooses becomes that record (through the recording
// screen), and nothing else it does moves it. It follows the project notice:
// once a change of the records is done it reads the table again, and once
// another points table or project is open, its columns and their choice too.
#pragma once

#include "beside_screen.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class PointsGridModel;
class QFrame;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMdiArea;
class QMdiSubWindow;
class QTableView;
class QToolButton;
class frmMain;

class frmDataGrid : public QWidget {
    Q_OBJECT
public:
    // screen: the recording screen; area: the main window's MDI area (none:
    // a window of its own).
    explicit frmDataGrid(frmMain& screen, QMdiArea* area = nullptr);
    ~frmDataGrid() override;

    // Reads the column choice, reads the table, places and shows the window;
    // again when another points table or project is open while it shows.
    void Form_Load();
    // Reads the table again and lays out the checked columns.
    void OpenGrid();
    // Closes the window as its close box does.
    void Unload();

    // The grid's current row changed (the user chose a row).
    void DataGrid_RowColChange();
    // The keys the window passes to the recording screen; true when used.
    bool Form_KeyDown(int keyCode, Qt::KeyboardModifiers shift);

    QLabel *Label1, *Label2;
    QListWidget* lstFields;
    QTableView* DataGrid;
    QFrame* Data1;
    QLabel* Data1Caption;
    QToolButton *Data1First, *Data1Previous, *Data1Next, *Data1Last;
    PointsGridModel* model;

    QStringList GridFieldList;   // the shown columns, as the list spells them
    bool GridBusy = false;
    bool Gotit = false;

signals:
    // The window closed.
    void unloaded();

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildData1();
    void fillList();
    void layOutColumns();
    void placeWindow();
    // A stored place at which no part of the window would show is told and
    // given up for the window's usual place.
    void keepPlaceInSight(QSize size);
    void Form_Unload();
    void afterPointsChanged();
    void followShownRecord();
    // The row of the record the recording screen shows; -1 when it has none.
    int shownRow() const;
    void selectRow(int row);
    void showCounter(int row);
    void passRowOn();
    QWidget* boxOfCurrentColumn() const;
    void moveTo(int row);
    // Reading the table anew; a failure is told and leaves the grid empty.
    void readTable();
    QWidget* outer();

    frmMain& screen;
    QPointer<QMdiSubWindow> frame;
    Ostrel::RefreshOnce refresh{this, [this] { afterPointsChanged(); }};
    bool tableReplaced = false;   // another points table or project since the last refresh
};
