// The data grid window beside the recording screen on the sample project:
// its columns and the GridFields key, its size and the settings file, the
// row chosen shown on the recording screen and the record shown followed,
// the rows read, the refresh after a shot and the keys passed on.
#include "db/database.h"
#include "grid_fixture.h"
#include "ini_key.h"
#include "ini_section.h"
#include "points_grid_model.h"
#include "points_table.h"
#include "sample_shots.h"
#include "settings_file.h"
#include "state.h"
#include "textfile.h"
#include "twips.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <new>
#include <utility>

using namespace Ostrel;

namespace {

class DataGrid : public GridOn<SampleShots> {
protected:
    static QString gridFieldsKey() { return KeyIn(CFGFile, "[OSTREL]", "GridFields"); }
    void check(const QString& column, bool on) const
    {
        for (int k = 0; k < grid->lstFields->count(); ++k)
            if (grid->lstFields->item(k)->text() == column)
                grid->lstFields->item(k)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    QStringList shownColumns() const
    {
        QStringList out;
        for (int p = 0; p < grid->model->columnCount(); ++p)
            if (!grid->DataGrid->isColumnHidden(p))
                out << grid->model->headerData(p, Qt::Horizontal).toString();
        return out;
    }
    int currentRow() const { return grid->DataGrid->currentIndex().row(); }
    // A row chosen with the mouse.
    void choose(int row) const
    {
        grid->DataGrid->setCurrentIndex(grid->model->index(row, 1));
    }
    // Paints the rows in view, as the screen would.
    void paint() const { grid->DataGrid->viewport()->grab(); }
};

TEST_F(DataGrid, WithoutGridFieldsTheDefaultColumnsShowAndTheCounterNeverDoes)
{
    grid->Form_Load();
    EXPECT_TRUE(GridShowing);
    EXPECT_EQ(grid->lstFields->item(0)->text(), "unit");
    EXPECT_FALSE(grid->lstFields->findItems(QStringLiteral("recno"), Qt::MatchFixedString).size());
    EXPECT_EQ(checkedItems(), QStringList({"unit", "id", "suffix", "x", "y", "z"}));
    EXPECT_EQ(shownColumns(), QStringList({"UNIT", "ID", "SUFFIX", "X", "Y", "Z"}));
    // The last record is the grid's row; the recording screen keeps its own.
    EXPECT_EQ(currentRow(), 6);
    EXPECT_EQ(grid->Data1Caption->text(), "7 \\ 7");
    EXPECT_EQ(grid->model->data(grid->model->index(6, 1)).toString(), "B2");
    EXPECT_FALSE(grid->Label2->isVisibleTo(grid.get()));
}

TEST_F(DataGrid, GridFieldsNamesTheColumnsAndClosingKeepsThemInTableOrder)
{
    WriteIniSection(CFGFile, QStringLiteral("[OSTREL]"), {{QStringLiteral("GridFields"), QStringLiteral(" X , y,z")}});
    grid->Form_Load();
    EXPECT_EQ(checkedItems(), QStringList({"y", "z"}));
    check(QStringLiteral("y"), false);
    check(QStringLiteral("z"), false);
    check(QStringLiteral("id"), true);
    check(QStringLiteral("unit"), true);
    EXPECT_EQ(shownColumns(), QStringList({"UNIT", "ID"}));
    grid->Unload();
    EXPECT_FALSE(GridShowing);
    EXPECT_EQ(gridFieldsKey(), "unit,id");
    // Nothing checked: the key goes, and the default columns come back.
    grid->Form_Load();
    EXPECT_EQ(checkedItems(), QStringList({"unit", "id"}));
    check(QStringLiteral("unit"), false);
    check(QStringLiteral("id"), false);
    grid->Unload();
    EXPECT_EQ(gridFieldsKey(), "");
    EXPECT_FALSE(readFile(CFGFile).toLower().contains("gridfields"));
    grid->Form_Load();
    EXPECT_EQ(checkedItems().size(), 6);
}

TEST_F(DataGrid, TheWindowOpensAtLeastAtItsLeastSizeAndKeepsItsPlaceInTheSettingsFile)
{
    GridWidth = 5000;
    GridHeight = 4000;
    GridLeft = 300;
    GridTop = 600;
    grid->Form_Load();
    EXPECT_EQ(grid->size(), QSize(Pixels(9525), Pixels(4000)));
    EXPECT_EQ(grid->pos(), QPoint(Pixels(300), Pixels(600)));
    grid->resize(Pixels(2000), Pixels(1000));
    EXPECT_EQ(grid->size(), QSize(Pixels(4000), Pixels(3000)));
    // The grid and the data control fill the window.
    EXPECT_EQ(grid->Data1->geometry().top(), grid->DataGrid->geometry().bottom() + 1 + Pixels(50));
    EXPECT_EQ(grid->Data1->width(), grid->DataGrid->width());
    EXPECT_LE(grid->Data1->geometry().bottom(), grid->height());
    grid->resize(Pixels(10005), Pixels(4005));
    grid->Unload();
    EXPECT_EQ(GridWidth, 10005);
    EXPECT_EQ(GridHeight, 4005);
    const QString settings = readFile(SettingsPath());
    EXPECT_TRUE(settings.contains("GridWidth=10005")) << settings.toStdString();
    EXPECT_TRUE(settings.contains("Gridheight=4005"));
    EXPECT_TRUE(settings.contains("Gridleft=300"));
}

TEST_F(DataGrid, ARowChosenIsShownOnTheRecordingScreenWithItsPosition)
{
    grid->Form_Load();
    choose(2);
    EXPECT_EQ(currentRecNo(), 3);
    EXPECT_EQ(frm.txtCurrentRecord->text(), "3");
    EXPECT_EQ(frm.txtID->currentText(), "    2");
    EXPECT_EQ(frm.txtSuffix->text(), "1");
    EXPECT_EQ(grid->Data1Caption->text(), "3 \\ 7");
    EXPECT_TRUE(grid->Label2->isVisibleTo(grid.get()));
    // Positions come from the record counter.
    SiteDB->execute("DELETE FROM points WHERE RecNo = 2");
    OstrelWindows::OpenPointsTable();
    grid->OpenGrid();
    choose(4);
    EXPECT_EQ(currentRecNo(), 6);
    EXPECT_EQ(grid->Data1Caption->text(), "5 \\ 6");
    // The data control's buttons choose rows too.
    grid->Data1First->click();
    EXPECT_EQ(currentRecNo(), 1);
    grid->Data1Next->click();
    EXPECT_EQ(currentRecNo(), 3);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
}

// An unexpected failure while a chosen row is shown on the recording screen
// (here in a window that follows the record shown) leaves the grid taking
// the rows chosen after it.
TEST_F(DataGrid, AnErrorWhileARowIsShownLeavesTheGridTakingRows)
{
    grid->Form_Load();
    bool fail = true;
    QObject::connect(&frm, &frmMain::recordShown, grid.get(), [&] {
        if (std::exchange(fail, false))
            throw std::bad_alloc();
    });
    EXPECT_THROW(choose(2), std::bad_alloc);
    choose(4);
    EXPECT_EQ(currentRecNo(), 5);
    EXPECT_EQ(frm.txtCurrentRecord->text(), "5");
    EXPECT_EQ(grid->Data1Caption->text(), "5 \\ 7");
    // The record the screen shows next is followed.
    frm.Form_KeyDown(Qt::Key_PageDown, Qt::NoModifier);
    EXPECT_EQ(currentRow(), 5);
}

TEST_F(DataGrid, TheGridFollowsTheRecordShownAndAScrollMovesNothing)
{
    grid->Form_Load();
    PointsRS->seek({4});
    frm.ShowValues();
    EXPECT_EQ(currentRow(), 3);
    EXPECT_EQ(grid->Data1Caption->text(), "4 \\ 7");
    grid->DataGrid->verticalScrollBar()->setValue(0);
    grid->DataGrid->horizontalScrollBar()->setValue(grid->DataGrid->horizontalScrollBar()->maximum());
    paint();
    EXPECT_EQ(currentRecNo(), 4);
    ASSERT_TRUE(frm.UpdatePointsTable(QStringLiteral("X"), QStringLiteral("1004.5"), 0, 0));
    EXPECT_DOUBLE_EQ(record(4)["X"].toDouble(), 1004.5);
    // The edit is read again once it is stored.
    QApplication::processEvents();
    int x = 0;
    while (grid->model->headerData(x, Qt::Horizontal).toString() != "X")
        ++x;
    EXPECT_EQ(grid->model->data(grid->model->index(3, x)).toString(), "1004.5");
    EXPECT_EQ(currentRow(), 3);
}

TEST_F(DataGrid, AnEmptyTableCountsNought)
{
    SiteDB->execute("DELETE FROM points");
    OstrelWindows::OpenPointsTable();
    grid->Form_Load();
    EXPECT_EQ(grid->model->rowCount(), 0);
    EXPECT_EQ(grid->Data1Caption->text(), "0\\0");
    choose(0);
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(DataGrid, EachNewShotIsTheGridsLastRowOnceItIsStored)
{
    grid->Form_Load();
    PointsRS->seek({2});
    frm.ShowValues();
    frm.cmdShoot_Click();
    QApplication::processEvents();
    EXPECT_EQ(grid->model->rowCount(), 8);
    EXPECT_EQ(currentRow(), 7);
    EXPECT_EQ(grid->Data1Caption->text(), "8 \\ 8");
    EXPECT_EQ(currentRecNo(), 8);
    // Another points table opened while the grid shows: the grid reads it.
    QString other = QStringLiteral("season2");
    CreatePointsTable(other);
    PointsTable = other;
    OstrelWindows::OpenPointsTable();
    QApplication::processEvents();
    EXPECT_EQ(grid->model->rowCount(), 0);
    EXPECT_EQ(grid->Data1Caption->text(), "0\\0");
    EXPECT_EQ(checkedItems().size(), 6);
}

// On a table of 5000 records, the first screen and the last read a few
// pages of rows, not the table.
TEST_F(DataGrid, OnlyTheRowsShownAreRead)
{
    {
        Dao::Transaction t(*SiteDB);
        for (int r = 8; r <= 5000; ++r)
            SiteDB->execute("INSERT INTO points (RecNo, UNIT, ID, SUFFIX, X, Y, Z) VALUES (?, 'A1', ?, 0, 1000, 2000, 99)",
                            {r, QString::number(r).rightJustified(5)});
        t.commit();
    }
    OstrelWindows::OpenPointsTable();
    grid->Form_Load();
    paint();
    EXPECT_GT(grid->model->rowsRead(), 0);
    EXPECT_LE(grid->model->rowsRead(), 2 * PointsGridModel::PageRows);
    const long long atEnd = grid->model->rowsRead();
    grid->DataGrid->scrollToTop();
    paint();
    EXPECT_LE(grid->model->rowsRead() - atEnd, 2 * PointsGridModel::PageRows);
    EXPECT_EQ(grid->model->data(grid->model->index(0, 0)).toString(), "1");
    EXPECT_EQ(grid->model->data(grid->model->index(4999, 0)).toString(), "5000");
}

TEST_F(DataGrid, EscRecordKeysAndCtrlLettersGoToTheRecordingScreen)
{
    grid->Form_Load();
    PointsRS->seek({3});
    frm.ShowValues();
    grid->activateWindow();
    grid->DataGrid->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), grid->DataGrid);
    QKeyEvent pageDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(grid->DataGrid, &pageDown);
    EXPECT_EQ(currentRecNo(), 4);
    EXPECT_EQ(currentRow(), 3);
    EXPECT_TRUE(grid->Form_KeyDown(Qt::Key_End, Qt::NoModifier));
    EXPECT_EQ(currentRecNo(), 7);
    EXPECT_TRUE(grid->Form_KeyDown(Qt::Key_L, Qt::ControlModifier));
    EXPECT_EQ(record(8)["CODE"], "LITHIC");
    EXPECT_TRUE(grid->Form_KeyDown(Qt::Key_Escape, Qt::NoModifier));
    EXPECT_FALSE(CancelFlag);
    EXPECT_FALSE(grid->Form_KeyDown(Qt::Key_Down, Qt::NoModifier));
}

} // namespace
