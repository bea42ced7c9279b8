// Shots against a Topcon played on a pseudo-terminal: the real port code,
// the real measurement and the recording screen's handlers.
#include "frm_xshot.h"
#include "topcon_shots.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QTimer>

using namespace Ostrel;
using namespace OstrelWindows;

namespace {

TEST_F(TopconShots, NewObjectStoresTheMeasuredCoordinates)
{
    script({{0, Ready}, {30, Measured}});
    frm.cmdShoot_Click();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    const QVariantMap r = record(8);
    ASSERT_FALSE(r.isEmpty());
    // Station 9, 1009.5, 100.2; pole 1.5 m without offset.
    EXPECT_NEAR(r["X"].toDouble(), 13.330, 1e-9);
    EXPECT_NEAR(r["Y"].toDouble(), 1017.000, 1e-9);
    EXPECT_NEAR(r["Z"].toDouble(), 103.700, 1e-9);
    EXPECT_DOUBLE_EQ(r["HANGLE"].toDouble(), 30);
    EXPECT_DOUBLE_EQ(r["VANGLE"].toDouble(), 60);
    EXPECT_DOUBLE_EQ(r["SLOPED"].toDouble(), 10);
    EXPECT_EQ(r["ID"], "    3");
    EXPECT_EQ(frm.txtXYZ[1]->currentText(), "1017.000");
    EXPECT_TRUE(fake.scriptDone());
}

// Esc typed on the screen while the instrument is silent cancels the shot:
// nothing is stored and the ID box shows its ID again. The key goes out
// once the request is on the line and a box has the focus, whatever the
// machine's speed.
TEST_F(TopconShots, EscCancelsTheShotAndGivesTheIDBack)
{
    QApplication::setActiveWindow(&frm);
    for (auto shoot : {&frmMain::cmdShoot_Click, &frmMain::cmdPlusShot_Click}) {
        fake.on(topcon("Z34"));   // silent
        fake.on(topcon("Z10"), Ready);
        bool escWhileWaiting = false, commandsLocked = false;
        whenSent(
            topcon("Z34"),
            [&] {
                escWhileWaiting = StatusPanelVisible[7];
                commandsLocked = !frm.cmdShoot->isEnabled() && !frm.Command1->isEnabled();
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(QApplication::focusWidget(), &esc);
            },
            [] { return QApplication::focusWidget() != nullptr; });
        if (!QApplication::focusWidget())
            frm.txtID->setFocus();
        (frm.*shoot)();
        EXPECT_FALSE(watcher.isActive());
        EXPECT_TRUE(escWhileWaiting);
        EXPECT_TRUE(commandsLocked);
        EXPECT_TRUE(CancelFlag);
        EXPECT_EQ(recordCount(), 7);
        EXPECT_EQ(frm.txtID->currentText(), "    2");
        EXPECT_EQ(frm.txtSuffix->text(), "0");
        EXPECT_EQ(lastID("B2"), "    2");
        EXPECT_TRUE(frm.cmdShoot->isEnabled());
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    }
}

TEST_F(TopconShots, AShotButtonCancelledWithEscGivesTheIDBack)
{
    fake.on(topcon("Z34"));
    fake.on(topcon("Z10"), Ready);
    whenSent(topcon("Z34"), [&] { frm.Form_KeyDown(Qt::Key_Escape, Qt::NoModifier); });
    frm.Button_Click(1);
    EXPECT_FALSE(watcher.isActive());
    EXPECT_EQ(recordCount(), 7);
    EXPECT_EQ(frm.txtID->currentText(), "    2");
    EXPECT_EQ(lastID("B2"), "    2");
}

TEST_F(TopconShots, XShotShowsTheMeasuredPoint)
{
    script({{0, Ready}, {30, Measured}});
    dialogs.then<frmXShot>([](frmXShot& w) {
        EXPECT_EQ(w.lblvalue[0]->text(), "13.330");
        EXPECT_EQ(w.lblvalue[6]->text(), "4.330");
        EXPECT_EQ(w.lblvalue[8]->text(), "3.500");
        EXPECT_EQ(w.lblvalue[9]->text(), "Not in defined Unit.");
        w.cmdClose_Click();
    });
    frm.Command1_Click();
    EXPECT_EQ(dialogs.shown, QStringList{"X-Shot"});
    EXPECT_EQ(recordCount(), 7);
}

} // namespace
