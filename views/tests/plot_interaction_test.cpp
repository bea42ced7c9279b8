// What the user does in the plot: the zoom box and the right click, the
// pick onto the recording screen, the read-out under the cursor, the datum
// labels, the keys passed on, and that none of it but a pick moves the
// record the recording screen shows and edits.
#include "db/database.h"
#include "drop_down_box.h"
#include "plot_fixture.h"
#include "plot_picture.h"
#include "state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace Ostrel;

namespace {

using PlotInteraction = PlotOnSample;

TEST_F(PlotInteraction, ADraggedBoxZoomsAndARightClickReturnsTheWholeSite)
{
    open(AllLayers);
    const PlotExtents whole = plot->extents;
    drag({1000, 2000}, {1004, 2002});
    // The mouse reports whole pixels, so the box is the drag's to a nanometre.
    EXPECT_NEAR(plot->extents.x.min, 1000, 1e-9);
    EXPECT_NEAR(plot->extents.x.max, 1004, 1e-9);
    EXPECT_NEAR(plot->extents.y.min, 1999, 1e-9);
    EXPECT_NEAR(plot->extents.y.max, 2003, 1e-9);
    EXPECT_NEAR(plot->extents.side, 4, 1e-9);
    EXPECT_TRUE(plot->lblScale->isVisibleTo(plot.get()));
    EXPECT_FALSE(plot->PlotArea->band);
    // Once a box was drawn the plot's lines are 1 pixel wide.
    EXPECT_EQ(plot->lineWidth, 1);
    EXPECT_TRUE(colourNear({1001.203, 2001.517}, PlotColour::Points));
    click({1002, 2001}, Qt::RightButton);
    EXPECT_DOUBLE_EQ(plot->extents.x.min, whole.x.min);
    EXPECT_DOUBLE_EQ(plot->extents.side, whole.side);
    EXPECT_FALSE(plot->lblScale->isVisibleTo(plot.get()));
    // With Keep Scale a right click only redraws.
    drag({1000, 2000}, {1004, 2002});
    plot->KeepScale->setChecked(true);
    click({1002, 2001}, Qt::RightButton);
    EXPECT_NEAR(plot->extents.side, 4, 1e-9);
    EXPECT_FALSE(plot->lblScale->isVisibleTo(plot.get()));
}

TEST_F(PlotInteraction, ABoxSmallerThanATenthOfAMetreChangesNothing)
{
    open(PointsOnly);
    const PlotExtents whole = plot->extents;
    // The pointer leaves 3 % of the plot, then comes back near the start.
    mouse(QEvent::MouseButtonPress, {1003, 2003}, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, {1006, 2003}, Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, {1003.05, 2003.05}, Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {1003.05, 2003.05}, Qt::LeftButton, Qt::NoButton);
    EXPECT_DOUBLE_EQ(plot->extents.side, whole.side);
    EXPECT_FALSE(plot->PlotArea->band);
    EXPECT_FALSE(plot->lblScale->isVisibleTo(plot.get()));
    EXPECT_EQ(currentRecNo(), 7);
}

TEST_F(PlotInteraction, AClickOnAPointShowsItsRecordAndAClickBesideThemChangesNothing)
{
    open(PointsOnly);
    showRecord(7);
    // Within 0.1 of A1-3 (record 4), a shake of the hand under 3 % of the plot.
    mouse(QEvent::MouseButtonPress, {1004.10, 2000.70}, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, {1004.14, 2000.75}, Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {1004.14, 2000.75}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(currentRecNo(), 4);
    EXPECT_EQ(frm.txtID->currentText(), "    3");
    EXPECT_EQ(frm.txtCurrentRecord->text(), "4");
    EXPECT_EQ(plot->windowTitle(), "A1-3");   // the points layer is on: unit and trimmed ID
    EXPECT_TRUE(plot->PlotArea->point.shown);
    EXPECT_EQ(plot->PlotArea->point.at, QPointF(1004.120, 2000.733));
    // 0.5 m from every point: nothing is picked.
    click({1006, 2006});
    EXPECT_EQ(currentRecNo(), 4);
    EXPECT_EQ(plot->windowTitle(), "A1-3");
    EXPECT_EQ(plot->PlotArea->point.at, QPointF(1004.120, 2000.733));
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
}

// Records that share their unit, ID and suffix: the one clicked is shown.
TEST_F(PlotInteraction, ThePickShowsTheRecordClickedNotAnotherOfTheSameName)
{
    SiteDB->execute("INSERT INTO points (RecNo, UNIT, ID, SUFFIX, X, Y, Z) VALUES (8, 'A1', '    3', 0, 1007, 2007, 99)");
    open({false, false, true});
    click({1007.02, 2007});
    EXPECT_EQ(currentRecNo(), 8);
    EXPECT_EQ(plot->windowTitle(), "A1-    3(0)");   // the points layer is off
    EXPECT_TRUE(plot->PlotArea->point.shown);
}

TEST_F(PlotInteraction, TheReadOutShowsThePlaceAndTheUnitUnderTheCursor)
{
    open({false, true, false});
    const struct {
        QPointF at;
        const char* x;
        const char* y;
        const char* unit;
    } cases[] = {
        {{1002.5, 2002.5}, "1002.500", "2002.500", "A1"},
        {{1010.9, 2010.9}, "1010.900", "2010.900", "B2"},
        // Within the circle's square but beyond its radius.
        {{1011.9, 2011.9}, "1011.900", "2011.900", ""},
        {{1006, 2006}, "1006.000", "2006.000", ""},
    };
    for (const auto& c : cases) {
        mouse(QEvent::MouseMove, c.at, Qt::NoButton, Qt::NoButton);
        EXPECT_EQ(plot->txtX->text(), c.x);
        EXPECT_EQ(plot->txtY->text(), c.y);
        EXPECT_EQ(plot->txtUnit->text(), c.unit) << c.x;
    }
}

TEST_F(PlotInteraction, DatumLabelsStandBesideTheirMarkersAndCanBeDragged)
{
    SiteDB->execute("INSERT INTO Ostrel_Datums (Name, X, Y, Z) VALUES ('DATUM D', 1040, 2015, 100)");
    open({false, false, true});
    plot->DatumNames->click();
    ASSERT_EQ(plot->DatumLabel.size(), 4u);
    const QLabel* a = plot->DatumLabel[0];
    EXPECT_EQ(a->text(), "datum a");
    const QRect markerA = plot->PlotArea->datumRect({1000, 2000});
    EXPECT_EQ(a->geometry().left(), markerA.right() + 1);
    EXPECT_EQ(a->geometry().top(), markerA.top());
    // DATUM D lies near the right edge of the view: its label goes on the left.
    const QLabel* d = plot->DatumLabel[3];
    EXPECT_EQ(d->text(), "datum d");
    EXPECT_EQ(d->geometry().right() + 1, plot->PlotArea->datumRect({1040, 2015}).left());
    // Dragged by a press 3 pixels into it, dropped on the plot.
    QLabel* c = plot->DatumLabel[2];
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), c->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(c, &press);
    EXPECT_FALSE(c->isVisibleTo(plot->PlotArea));
    mouse(QEvent::MouseMove, {1008, 2010}, Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(plot->PlotArea->dragged);
    mouse(QEvent::MouseButtonRelease, {1010, 2015}, Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(c->isVisibleTo(plot->PlotArea));
    EXPECT_LE((c->pos() - (pixel({1010, 2015}) - QPoint(3, 3))).manhattanLength(), 1);
    EXPECT_FALSE(plot->PlotArea->dragged);
    EXPECT_EQ(currentRecNo(), 7);   // no pick
    // Many redraws leave one marker and one label a datum.
    for (int k = 0; k < 100; ++k)
        plot->PlotPoints();
    EXPECT_EQ(plot->PlotArea->datums.size(), 4u);
    EXPECT_EQ(plot->DatumLabel.size(), 4u);
    EXPECT_EQ(plot->PlotArea->findChildren<QLabel*>().size(), 4);
}

TEST_F(PlotInteraction, LabelDatumsAsksForTheDatumsLayerWhenItIsOff)
{
    open(PointsOnly);
    int wanted = 0;
    QObject::connect(plot.get(), &frmPlot::datumsLayerWanted, [&] { ++wanted; });
    plot->DatumNames->click();
    EXPECT_EQ(wanted, 1);
    EXPECT_TRUE(plot->DatumLabel.empty());
}

TEST_F(PlotInteraction, RecordKeysAndCtrlLettersGoToTheRecordingScreen)
{
    open(PointsOnly);
    showRecord(4);
    // Typed in the plot area, which has the focus.
    plot->activateWindow();
    plot->PlotArea->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), plot->PlotArea);
    QKeyEvent pageDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(plot->PlotArea, &pageDown);
    EXPECT_EQ(currentRecNo(), 5);
    plot->Form_KeyDown(Qt::Key_Home, Qt::NoModifier);
    EXPECT_EQ(currentRecNo(), 1);
    // Ctrl and a shot button's letter take that button's shot.
    EXPECT_TRUE(plot->Form_KeyDown(Qt::Key_B, Qt::ControlModifier));
    EXPECT_EQ(recordCount(), 8);
    EXPECT_EQ(record(8)["CODE"], "BONE");
    // Other keys, Esc among them, stay with the plot.
    EXPECT_FALSE(plot->Form_KeyDown(Qt::Key_Escape, Qt::NoModifier));
    EXPECT_FALSE(plot->Form_KeyDown(Qt::Key_A, Qt::ShiftModifier));
    EXPECT_FALSE(plot->Form_KeyDown(Qt::Key_Delete, Qt::NoModifier));
    EXPECT_EQ(recordCount(), 8);
}

// A redraw, a view change, the grid, a zoom, a right click, a pick beside
// every point, the read-out, the overlay and the datum labels leave the
// shown record current: an edit afterwards goes into the record shown.
TEST_F(PlotInteraction, NothingButAPickMovesTheRecordTheScreenShows)
{
    open(AllLayers);
    showRecord(2);
    const std::pair<const char*, std::function<void()>> operations[] = {
        {"redraw", [&] { plot->SetScale(); plot->PlotPoints(); }},
        {"side view", [&] { plot->View[1]->click(); }},
        {"plan view", [&] { plot->View[0]->click(); }},
        {"grid", [&] { plot->Grid->click(); }},
        {"zoom", [&] { drag({1000, 2000}, {1006, 2006}); }},
        {"right click", [&] { click({1003, 2003}, Qt::RightButton); }},
        {"pick beside the points", [&] { click({1006, 2006}); }},
        {"read-out", [&] { mouse(QEvent::MouseMove, {1002, 2002}, Qt::NoButton, Qt::NoButton); }},
        {"overlay", [&] {
             plot->txtOverlay_DropDown();
             plot->txtOverlay->setCurrentText(QStringLiteral("points"));
             plot->txtOverlay_Click();
         }},
        {"datum labels", [&] { plot->DatumNames->click(); }},
    };
    for (const auto& [name, operation] : operations) {
        operation();
        EXPECT_EQ(currentRecNo(), 2) << name;
    }
    EXPECT_EQ(frm.txtCurrentRecord->text(), "2");
    ASSERT_TRUE(frm.UpdatePointsTable(QStringLiteral("X"), QStringLiteral("1002.5"), 0, 0));
    EXPECT_DOUBLE_EQ(record(2)["X"].toDouble(), 1002.5);
    EXPECT_DOUBLE_EQ(record(7)["X"].toDouble(), 1010.733);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
}

} // namespace
