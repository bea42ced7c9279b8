// The keys that move between records and delete them, and the warning
// labels that open the main window's commands.
#include "editing_fixture.h"

using namespace Ostrel;

namespace {

using RecordKeys = EditingScreen;

// Each case shows one record, presses a key in the NOTES box and checks where the screen lands;
// PageDown on 7 and PageUp on 1 show that moves stop at the ends of the seven records and do not
// wrap.
TEST_F(RecordKeys, PageKeysHomeAndEndMoveBetweenRecords)
{
    const struct {
        int from;
        int key;
        int to;
    } cases[] = {
        {4, Qt::Key_PageDown, 5}, {4, Qt::Key_PageUp, 3}, {7, Qt::Key_PageDown, 7}, {1, Qt::Key_PageUp, 1},
        {4, Qt::Key_Home, 1},     {4, Qt::Key_End, 7},
    };
    for (const auto& c : cases) {
        showRecord(c.from);
        focus(fieldBox("NOTES"));
        press(c.key);
        EXPECT_EQ(currentRecNo(), c.to) << c.from << " " << c.key;
        EXPECT_EQ(frm.txtCurrentRecord->text(), QString::number(c.to));
        EXPECT_EQ(frm.txtTotalRecords->text(), "7");
        // The ID box must hold the new record's stored ID, so the boxes are refilled for the
        // record moved to, not just the counter.
        EXPECT_EQ(frm.txtID->currentText(), record(c.to)["ID"].toString());
        // After a move, focus goes to Picture1 and leaves the box the key was pressed in.
        EXPECT_TRUE(frm.Picture1->hasFocus());
    }
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
}

// A change typed but not committed is asked about for the record it was
// typed for, before the screen moves on.
TEST_F(RecordKeys, AnUncommittedChangeIsAskedAboutBeforeTheMove)
{
    showRecord(4);
    focus(fieldBox("NOTES"));
    type("sherd");
    // This Yes answers the update question; record 4 gets 'sherd' while record 5 keeps its own
    // notes, so the change is written before the move.
    prompter.answers = {Answer::Yes};
    press(Qt::Key_PageDown);
    EXPECT_EQ(prompter.messages.value(0), "Update value of notes to 'sherd'");
    EXPECT_EQ(stored(4, "NOTES"), "sherd");
    EXPECT_EQ(stored(5, "NOTES"), "sample for dating");
    EXPECT_EQ(currentRecNo(), 5);
    EXPECT_EQ(frmMain::BoxText(fieldBox("NOTES")), "sample for dating");
}

// The Delete key deletes records, not a character of the box it is pressed in.
TEST_F(RecordKeys, TheDeleteKeyAsksToDeleteAndIsUsedUp)
{
    // SetUp restores the seven records before each answer, so a Yes deletion cannot carry into the
    // next round.
    for (Answer answer : {Answer::No, Answer::Yes}) {
        SetUp();
        showRecord(7);
        auto* notes = static_cast<QLineEdit*>(fieldBox("NOTES"));
        focus(notes);
        // With the cursor at 0, a Delete reaching the box would remove the first character; the
        // text is unchanged after No, so the key was used up. After Yes the box is empty.
        notes->setCursorPosition(0);
        prompter.answers = {answer};
        press(Qt::Key_Delete);
        EXPECT_EQ(prompter.messages.value(0), "Warning:  Deleting will permanently remove records.  Continue anyway?");
        EXPECT_EQ(file->count("points"), answer == Answer::Yes ? 6 : 7);
        EXPECT_EQ(notes->text(), answer == Answer::Yes ? "" : "bucket 14");
    }
}

// Without a points table the keys are the boxes' own.
TEST_F(RecordKeys, WithoutRecordsTheKeysAreLeftToTheBoxes)
{
    // Emptying points and requerying leaves no records, so the keys have nothing to move between.
    SiteDB->execute("DELETE FROM points");
    PointsRS->requery();
    frm.ShowValues();   // the screen shows the table emptied
    auto* notes = static_cast<QLineEdit*>(fieldBox("NOTES"));
    focus(notes);
    notes->setText("bucket 14");
    notes->setCursorPosition(0);
    press(Qt::Key_Delete);
    press(Qt::Key_PageDown);
    // Delete removed the character after the cursor, and PageDown left focus where it was, so the
    // box handled both keys itself.
    EXPECT_EQ(notes->text(), "ucket 14");
    EXPECT_TRUE(notes->hasFocus());
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
}

// Each command only appends its name to ran, so the test can see which command a click reached.
class FakeMainWindow : public MainCommands {
public:
    QStringList ran;
    void mnuOpenCFG_Click() override { ran << "OpenCFG"; }
    void mnuOpenDB_Click() override { ran << "OpenDB"; }
    void mnuTheodolite_Click() override { ran << "Theodolite"; }
    void mnuNewPointsTB_Click() override { ran << "NewPointsTB"; }
    void mnuEditPrisms_Click() override { ran << "EditPrisms"; }
    void mnuInitialize_Click() override { ran << "Initialize"; }
};

// The recording screen beside a main window that notes the commands run.
class WarningLabels : public RecordKeys {
protected:
    void SetUp() override
    {
        RecordKeys::SetUp();
        // This is set after the base SetUp builds the form. TearDown clears it before the base
        // teardown, so the form never keeps main's address.
        frm.mainCommands = &main;
    }
    void TearDown() override
    {
        frm.mainCommands = nullptr;
        RecordKeys::TearDown();
    }
    FakeMainWindow main;
};

TEST_F(WarningLabels, AClickOnAWarningRunsTheCommandThatMendsIt)
{
    // The units warning is paired with nullptr: clicking it must run none of these commands.
    const std::pair<ClickLabel*, const char*> labels[] = {
        {frm.lblCFGWarning, "OpenCFG"},       {frm.lblDBWarning, "OpenDB"},
        {frm.lblOstrelWarning, "Theodolite"}, {frm.lblPointsWarning, "NewPointsTB"},
        {frm.lblPoleWarning, "EditPrisms"},   {frm.lblStationWarning, "Initialize"},
        {frm.lblUnitsWarning, nullptr},
    };
    for (const auto& [label, command] : labels) {
        main.ran.clear();
        // The label is shown and raised so it receives the events, then hidden again after the
        // click.
        label->show();
        label->raise();
        const QPoint middle = label->rect().center();
        // A press and then a release at the label's centre make one left click; the release
        // carries NoButton because no button is still held.
        QMouseEvent press(QEvent::MouseButtonPress, middle, label->mapToGlobal(middle), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, middle, label->mapToGlobal(middle), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(label, &press);
        QApplication::sendEvent(label, &release);
        // Exactly one command is expected per click, so a label that ran two would fail here too.
        EXPECT_EQ(main.ran, command ? QStringList{command} : QStringList()) << label->text().toStdString();
        label->hide();
    }
}

} // namespace
