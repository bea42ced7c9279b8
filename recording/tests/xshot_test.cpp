// The measure-only shot and its window: nothing stored, the point's place,
// distances and unit shown, another prism's height applied.
#include "frm_xshot.h"
#include "helpers.h"
#include "sample_shots.h"
#include "silent_topcon.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

using namespace Ostrel;

namespace {

using XShot = SampleShots;

// The handler given to dialogs.then runs while Command1_Click has the X-Shot window open, so its
// checks see the window showing and the main Shoot button disabled; the checks after
// Command1_Click see the window closed again. Here the run starts with warning(Warning::Points)
// set.
TEST_F(XShot, MeasuresShowsAndStoresNothingEvenWithoutAPointsTable)
{
    warning(Warning::Points) = true;
    double firstX = 0;
    dialogs.then<frmXShot>([&](frmXShot& w) {
        EXPECT_TRUE(XShotShowing);
        EXPECT_FALSE(frm.cmdShoot->isEnabled());
        EXPECT_EQ(w.lblvalue[0]->text(), Fixed(Shot.X, 3));
        EXPECT_EQ(w.lblvalue[2]->text(), Fixed(Shot.Z, 3));
        // Slots 3 and 4 are compared to fixed texts with four decimals. Slots 0, 2 and 5 hold the
        // shot's own values with three decimals, and slots 6 and 8 hold the shot minus the
        // station.
        EXPECT_EQ(w.lblvalue[3]->text(), "111.5050");
        EXPECT_EQ(w.lblvalue[4]->text(), "98.2525");
        EXPECT_EQ(w.lblvalue[5]->text(), Fixed(Shot.SlopeD, 3));
        EXPECT_EQ(w.lblvalue[6]->text(), Fixed(Shot.X - StationX, 3));
        EXPECT_EQ(w.lblvalue[8]->text(), Fixed(Shot.Z - StationZ, 3));
        EXPECT_EQ(w.lblvalue[9]->text(), "B2");   // the sample's station shoots into B2
        // The sample defines three prisms, and the window starts on "Pole 1.50" with Record as the
        // default button.
        EXPECT_EQ(w.txtprism->count(), 3);
        EXPECT_EQ(w.txtprism->currentText(), "Pole 1.50");
        EXPECT_TRUE(w.cmdRecord->isDefault());
        firstX = Shot.X;
        // Record measures again into the same window: Shot changes, and slot 0 follows it.
        w.cmdRecord_Click();   // a further measurement into the open window
        EXPECT_NE(Shot.X, firstX);
        EXPECT_EQ(w.lblvalue[0]->text(), Fixed(Shot.X, 3));
        EXPECT_TRUE(w.cmdClose->isEnabled());
        PressEsc(w);           // Esc closes it
        EXPECT_FALSE(XShotShowing);
    });
    frm.Command1_Click();
    EXPECT_EQ(dialogs.shown, QStringList{"X-Shot"});
    EXPECT_FALSE(XShotShowing);
    EXPECT_TRUE(frm.cmdShoot->isEnabled());
    // Seven records is the sample's count, so nothing was added by either measurement.
    EXPECT_EQ(recordCount(), 7);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
}

// Esc while the Record button's measurement waits for a silent instrument
// cancels that measurement; the window stays open with its values. Then
// Esc closes it.
TEST_F(XShot, EscWhileRecordWaitsCancelsTheMeasurementAndKeepsTheWindow)
{
    dialogs.then<frmXShot>([&](frmXShot& w) {
        const QString x = w.lblvalue[0]->text();
        int closed = 0;
        QObject::connect(&w, &QDialog::finished, [&] { ++closed; });
        SilentTopcon topcon;
        bool waiting = false;
        // The instrument never answers. When it is asked, the test records whether status panel 7
        // is visible and presses Esc while the measurement still waits.
        topcon.whenAsked([&] {
            waiting = StatusPanelVisible[7];
            PressEsc(w);
        });
        w.cmdRecord_Click();
        EXPECT_TRUE(waiting);
        // Esc only raises CancelFlag: finished was not emitted, slot 0 keeps its earlier text, and
        // exactly one measurement was asked.
        EXPECT_TRUE(CancelFlag);
        EXPECT_EQ(closed, 0);
        EXPECT_TRUE(XShotShowing);
        EXPECT_EQ(w.lblvalue[0]->text(), x);
        EXPECT_EQ(topcon.measurementsAsked(), 1);
        // With nothing waiting, the second Esc finishes the dialog, once.
        PressEsc(w);
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(XShotShowing);
    });
    frm.Command1_Click();
    EXPECT_EQ(dialogs.shown, QStringList{"X-Shot"});
    EXPECT_EQ(recordCount(), 7);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
}

TEST_F(XShot, AnotherPrismRaisesOrLowersZ)
{
    dialogs.then<frmXShot>([&](frmXShot& w) {
        const double z = w.lblvalue[2]->text().toDouble(), dz = w.lblvalue[8]->text().toDouble();
        w.txtprism->setCurrentIndex(w.txtprism->findText("Pole 2.00"));
        // "Pole 2.00" is 0.5 higher than "Pole 1.50", so Z and its difference from the station
        // both drop by 0.5 (e.g. 10.250 becomes 9.750), and Shot takes the new pole height.
        EXPECT_EQ(w.lblvalue[2]->text(), Fixed(z - 0.5, 3));
        EXPECT_EQ(w.lblvalue[8]->text(), Fixed(dz - 0.5, 3));
        EXPECT_DOUBLE_EQ(Shot.PoleHeight, 2.0);
        w.txtprism->setCurrentIndex(w.txtprism->findText("Pole 1.50"));
        EXPECT_EQ(w.lblvalue[2]->text(), Fixed(z, 3));
        // A typed letter picks nothing.
        QKeyEvent h(QEvent::KeyPress, Qt::Key_H, Qt::NoModifier, "H");
        // The key event is sent straight to the prism list, bypassing the window's own key
        // handling.
        QApplication::sendEvent(w.txtprism, &h);
        EXPECT_EQ(w.txtprism->currentText(), "Pole 1.50");
        // The window's prism serves its next measurement.
        w.txtprism->setCurrentIndex(w.txtprism->findText("Hand prism"));
        w.cmdRecord_Click();
        EXPECT_DOUBLE_EQ(Shot.PoleHeight, 0.2);
        EXPECT_DOUBLE_EQ(Shot.PoleOffset, 0.03);
        w.cmdClose_Click();
    });
    // A key handled by the main screen before the window opens must not disturb the handler's
    // checks.
    frm.Form_KeyDown(Qt::Key_A, Qt::NoModifier);   // a key typed on the screen before
    frm.Command1_Click();
}

TEST_F(XShot, TheUnitLineUsesStrictRectanglesAndTrueCircles)
{
    const struct {
        double x, y;
        const char* unit;
    } cases[] = {
        {1001, 2001, "A1"},
        {1000, 2002, "Not in defined Unit."},   // on an edge
        {1010, 2011, "B2"},
        {1011.8, 2008.5, "Not in defined Unit."},   // in B2's square, not its circle
    };
    // The window is built with an empty callback and never shown; FindUnit is called directly and
    // writes its answer to slot 9.
    frmXShot window([] {});
    for (const auto& c : cases) {
        window.FindUnit(c.x, c.y);
        EXPECT_EQ(window.lblvalue[9]->text(), c.unit) << c.x << " " << c.y;
    }
}

TEST_F(XShot, RefusedUntilTheInstrumentCanMeasure)
{
    const struct {
        std::function<void()> spoil;
        const char* message;
    } cases[] = {
        {[] { SiteDBFile.clear(); }, "Open Site Database and define prisms before recording points"},
        {[] { StationInitialized = false; }, "Total Station not initialized.  Initialize before recording points"},
        {[] { SiteDB->execute("DELETE FROM Ostrel_Poles"); PolesRS->requery(); },
         "No prisms defined.  Define before taking a shot"},
        {[] { Instrument = "Wild"; }, "Total Station not cabled.  Connect its cable to the computer, then choose the instrument and its port "
                               "with Station > Select Total Station Type and COM port settings."},
    };
    // SetUp restores the whole sample before each case, so each case spoils exactly one condition.
    // Each case must give its one message and open no window.
    for (const auto& c : cases) {
        SetUp();
        c.spoil();
        frm.Command1_Click();
        EXPECT_EQ(prompter.messages, QStringList{c.message});
        EXPECT_TRUE(dialogs.shown.isEmpty());
    }
}

} // namespace
