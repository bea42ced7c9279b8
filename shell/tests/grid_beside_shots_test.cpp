// Shots taken in the program while its data grid is open, in both editions:
// the grid read again each time its window becomes the active one and taking
// the focus never moves the record that the recording screen shows, so New
// Object, +-Shot, a shot button and Esc during a shot act on that record;
// a row the user chooses in the grid is shown on the screen.
#include "extras_fixture.h"
#include "frm_data_grid.h"
#include "points_grid_model.h"
#include "points_table.h"
#include "points_rows.h"
#include "silent_topcon.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>

using namespace Ostrel;

namespace {

template <typename Program> class GridBesideShots : public Program {
protected:
    void SetUp() override
    {
        Program::SetUp();
        this->main->show();
        QApplication::setActiveWindow(this->main.get());
        QApplication::processEvents();
    }
    frmDataGrid& grid() const { return this->main->dataGridWindow(); }
    // The user clicks into the recording screen, then into the grid: the
    // grid's window becomes the active one again and the grid takes the focus.
    void visitGrid() const
    {
        QMdiArea& area = *this->main->mdiArea;
        auto* gridFrame = qobject_cast<QMdiSubWindow*>(grid().parentWidget());
        ASSERT_TRUE(gridFrame);
        for (QMdiSubWindow* w : area.subWindowList())
            if (w != gridFrame && w->isVisible())
                area.setActiveSubWindow(w);
        area.setActiveSubWindow(gridFrame);
        grid().DataGrid->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }
    // What the recording screen shows, and the record it edits.
    std::string shown() const
    {
        const frmMain& f = this->frm();
        return (f.txtCurrentRecord->text() + " " + f.txtUnit->currentText() + "-" + f.txtID->currentText().trimmed()
                + "/" + f.txtSuffix->text() + " edits " + PointsRS->value(CounterColumn()).toString())
            .toStdString();
    }
};

// The earlier edition's program, and the current one.
class EarlierWithGrid : public EarlierProgram {};
class CurrentWithGrid : public SampleWindow {};
using Programs = testing::Types<EarlierWithGrid, CurrentWithGrid>;
TYPED_TEST_SUITE(GridBesideShots, Programs);

TYPED_TEST(GridBesideShots, ShotsActOnTheRecordTheScreenShows)
{
    ASSERT_EQ(this->shown(), "7 B2-2/0 edits 7");
    this->main->mnuDataGrid->trigger();
    this->visitGrid();
    EXPECT_EQ(this->shown(), "7 B2-2/0 edits 7");
    // New Object: the next ID of the unit shown, with its defaults.
    this->frm().cmdShoot_Click();
    this->visitGrid();
    EXPECT_EQ(this->shown(), "8 B2-3/0 edits 8");
    EXPECT_EQ(this->record(8)["EXCAVATOR"], "JOHN");
    // +-Shot continues the object shown, without a question.
    this->frm().cmdPlusShot_Click();
    this->visitGrid();
    EXPECT_EQ(this->shown(), "9 B2-3/1 edits 9");
    // A shot button.
    this->frm().Button_Click(1);
    this->visitGrid();
    EXPECT_EQ(this->shown(), "10 B2-4/0 edits 10");
    EXPECT_EQ(this->record(10)["CODE"], "BONE");
    EXPECT_TRUE(this->prompter.messages.isEmpty()) << this->prompter.messages.join('|').toStdString();
    // Esc during a shot, typed in the grid: it takes the user to the
    // recording screen, where a second Esc cancels the shot. Nothing is
    // stored, the screen keeps its record.
    {
        SilentTopcon topcon;
        topcon.whenAsked([this] {
            this->visitGrid();
            for (int k = 0; k < 2; ++k) {
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(QApplication::focusWidget(), &esc);
            }
        });
        this->frm().cmdShoot_Click();
        EXPECT_TRUE(CancelFlag);
    }
    this->visitGrid();
    EXPECT_EQ(this->record(11), QVariantMap());
    EXPECT_EQ(this->shown(), "10 B2-4/0 edits 10");
    // A row the user chooses is shown.
    this->grid().DataGrid->setCurrentIndex(this->grid().model->index(2, 1));
    EXPECT_EQ(this->shown(), "3 A1-2/1 edits 3");
}

} // namespace
