// The editors' Record buttons against a Topcon played on a pseudo-terminal:
// the measured point goes into the boxes, and Cancel or Close while the
// instrument is awaited ends the measurement and leaves the window open.
#include "add_units.h"
#include "db/database.h"
#include "frm_datum_sheet.h"
#include "frm_select_prism.h"
#include "topcon_shots.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace Ostrel;
using namespace OstrelWindows;

namespace {

// Each test drives a units editor or a datum editor through a Topcon script and watches the Record
// buttons, CancelFlag and closings.
class RecordWithInstrument : public TopconShots {
protected:
    // The instrument answers Ready and then a measurement, and the prism window that follows is
    // accepted with OK.
    void answerOneMeasurement()
    {
        script({{0, Ready}, {30, Measured}});
        dialogs.then<frmSelectPrism>([](frmSelectPrism& w) { w.cmdOK_Click(); });
    }
    // The instrument never measures; act runs once the program waits for it.
    void whileWaiting(std::function<void()> act)
    {
        fake.on(topcon("Z34"));
        fake.on(topcon("Z10"), Ready);
        // The timer is parented to frm and checks every 10 ms; it stops and deletes itself the
        // first time StatusPanelVisible[7] is set, so act runs once.
        auto* poll = new QTimer(&frm);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
            if (!StatusPanelVisible[7])
                return;
            poll->stop();
            poll->deleteLater();
            act();
        });
        poll->start(10);
    }
};

TEST_F(RecordWithInstrument, ACornerOrTheCentreTakesTheMeasuredPoint)
{
    const struct {
        int button;
        int x, y;   // the boxes that take the point
    } cases[] = {{0, 0, 1}, {1, 2, 3}, {2, 7, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        AddUnits editor(&frm);
        // The boxes are seeded with "9" so that any box the measurement does not fill is seen to
        // keep its text.
        for (int i : {0, 1, 2, 3, 6, 7})
            editor.XY[i]->setText("9");
        answerOneMeasurement();
        editor.cmdOstrel_Click(c.button);
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
        EXPECT_FALSE(CancelFlag);
        for (int i : {0, 1, 2, 3, 6, 7}) {
            const char* expected = i == c.x ? "13.330" : i == c.y ? "1017.000" : "9";
            EXPECT_EQ(editor.XY[i]->text(), expected) << i;
        }
        // When a recording ends, Editing is false and all three Record buttons are enabled again.
        EXPECT_FALSE(editor.Editing);
        EXPECT_TRUE(editor.cmdOstrel[0]->isEnabled() && editor.cmdOstrel[1]->isEnabled()
                    && editor.cmdOstrel[2]->isEnabled());
    }
    // Each recording shows the prism window once.
    EXPECT_EQ(dialogs.shown, QStringList({"Select Prism", "Select Prism", "Select Prism"}));
}

// A failure after the instrument answered (here the database's, as the
// prism is chosen) leaves the editor taking input: every Record button
// measures again, and Close closes.
TEST_F(RecordWithInstrument, AnErrorDuringARecordingLeavesTheUnitsEditorTakingInput)
{
    AddUnits editor(&frm);
    int closings = 0;
    QObject::connect(&editor, &QDialog::finished, &editor, [&] { ++closings; });
    script({{0, Ready}, {30, Measured}});
    dialogs.then<frmSelectPrism>([](frmSelectPrism&) { throw Dao::Error("disk I/O error"); });
    // The database error thrown in the prism window propagates out of the click; the buttons are
    // re-enabled anyway, and box 0 stays empty.
    EXPECT_THROW(editor.cmdOstrel_Click(0), Dao::Error);
    for (const QPushButton* b : editor.cmdOstrel)
        EXPECT_TRUE(b->isEnabled());
    EXPECT_EQ(editor.XY[0]->text(), "");

    answerOneMeasurement();
    // Button 1 fills boxes 2 and 3.
    editor.cmdOstrel[1]->click();
    EXPECT_FALSE(CancelFlag);
    EXPECT_EQ(editor.XY[2]->text(), "13.330");
    EXPECT_EQ(editor.XY[3]->text(), "1017.000");
    // Command6 closes the editor once no measurement is pending.
    editor.Command6->click();
    EXPECT_EQ(closings, 1);
}

TEST_F(RecordWithInstrument, TheUnitsEditorsCancelEndsTheMeasurementFirst)
{
    AddUnits editor(&frm);
    int closings = 0;
    QObject::connect(&editor, &QDialog::finished, &editor, [&] { ++closings; });
    editor.XY[0]->setText("5");
    bool buttonsLocked = false;
    // While waiting, every Record button is disabled. Command7 ends the measurement, which sets
    // CancelFlag, and the dialog stays open.
    whileWaiting([&] {
        buttonsLocked = !editor.cmdOstrel[0]->isEnabled() && !editor.cmdOstrel[2]->isEnabled();
        editor.Command6_Click();   // Close does nothing meanwhile
        editor.Command7_Click();
    });
    editor.cmdOstrel_Click(0);
    EXPECT_TRUE(buttonsLocked);
    EXPECT_TRUE(CancelFlag);
    EXPECT_EQ(closings, 0);
    // A cancelled recording leaves the boxes as they were and re-enables the buttons, without a
    // message.
    EXPECT_EQ(editor.XY[0]->text(), "5");
    EXPECT_TRUE(editor.cmdOstrel[0]->isEnabled());
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    // Once no measurement is pending, Command7 closes the editor.
    editor.Command7_Click();
    EXPECT_EQ(closings, 1);
}

TEST_F(RecordWithInstrument, AnErrorDuringARecordingLeavesTheDatumsEditorTakingInput)
{
    frmDatumSheet sheet(&frm);
    script({{0, Ready}, {30, Measured}});
    dialogs.then<frmSelectPrism>([](frmSelectPrism&) { throw Dao::Error("disk I/O error"); });
    // Command3 records; the error propagates out, and Command3 is enabled again.
    EXPECT_THROW(sheet.Command3_Click(), Dao::Error);
    EXPECT_TRUE(sheet.Command3->isEnabled());

    answerOneMeasurement();
    sheet.Command3->click();
    EXPECT_FALSE(CancelFlag);
    EXPECT_EQ(sheet.txtX->text(), "13.330");
}

TEST_F(RecordWithInstrument, TheDatumsEditorsCloseEndsTheMeasurementFirst)
{
    frmDatumSheet sheet(&frm);
    int closings = 0;
    QObject::connect(&sheet, &QDialog::finished, &sheet, [&] { ++closings; });
    bool recordLocked = false;
    whileWaiting([&] {
        recordLocked = !sheet.Command3->isEnabled();
        // Esc during the wait ends the measurement instead of closing. Afterwards Command3 is the
        // default button and txtX stays empty, and Command2 then closes the window.
        sheet.reject();   // Esc
    });
    sheet.Command3_Click();
    EXPECT_TRUE(recordLocked);
    EXPECT_TRUE(CancelFlag);
    EXPECT_EQ(closings, 0);
    EXPECT_EQ(sheet.txtX->text(), "");
    EXPECT_TRUE(sheet.Command3->isDefault());
    sheet.Command2_Click();
    EXPECT_EQ(closings, 1);
}

} // namespace
