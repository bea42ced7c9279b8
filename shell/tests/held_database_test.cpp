// The site database held by another program (a viewer, a GIS, a backup
// tool) while a command of the main window needs it: the command is refused
// in the program's words and the session stays as it was: the points table
// that was open stays open, with its records, its name and its warnings.
#include "another_program.h"
#include "frm_pointfiles.h"
#include "points_table.h"
#include "sample_window.h"

#include <QAction>
#include <functional>

using namespace Ostrel;

namespace {

const QString InUse = QStringLiteral(
    "the site database is in use by another program; try again when that program has finished with it (database is "
    "locked)");

class HeldDatabase : public SampleWindow {
protected:
    // While another program holds the file whole.
    void whileHeld(const std::function<void()>& command)
    {
        AnotherProgram other(SiteDBFile);
        other.holdWhole();
        command();
    }
    // The sample's points table open as before, its last record shown.
    void expectPointsOpenAsBefore()
    {
        EXPECT_EQ(PointsTable, "points");
        ASSERT_TRUE(PointsRS);
        EXPECT_EQ(PointsRS->recordCount(), 7);
        EXPECT_TRUE(PointsTableOpen());
        EXPECT_TRUE(frm().lblPointsWarning->isHidden());
        EXPECT_EQ(frm().txtPT->currentText(), "points");
        EXPECT_EQ(frm().txtTotalRecords->text(), "7");
        EXPECT_EQ(frm().txtUnit->currentText(), "B2");
        EXPECT_EQ(recordCount(), 7);
    }
    // The points-table box's list dropped down, read from the database.
    void dropDownPointsTables() const
    {
        frm().txtPT->showPopup();
        frm().txtPT->hidePopup();
    }
    // A table picked from the list dropped down before.
    void pickPointsTable(const QString& name) const
    {
        const int i = frm().txtPT->findText(name);
        ASSERT_GE(i, 0);
        frm().txtPT->setCurrentIndex(i);
        emit frm().txtPT->activated(i);
    }
};

} // namespace

TEST_F(HeldDatabase, DeleteAllPointsRefusedLeavesTheTableOpen)
{
    prompter.answers = {Answer::Yes};
    whileHeld([this] { main->mnuDeleteAll->trigger(); });
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_EQ(prompter.messages[1], "The points were not deleted: " + InUse);
    expectPointsOpenAsBefore();
    // Once the other program has let go, the command works.
    prompter.answers = {Answer::Yes};
    main->mnuDeleteAll->trigger();
    EXPECT_EQ(recordCount(), 0);
    EXPECT_TRUE(frm().lblPointsWarning->isHidden());
}

// A switch to another points table that cannot be read now keeps the one
// that was open, through the points-table box and through the chooser.
TEST_F(HeldDatabase, APointsTableSwitchRefusedKeepsTheOpenTable)
{
    QString trench = QStringLiteral("trench2");
    CreatePointsTable(trench);
    const QString refused = "The points table trench2 could not be opened: " + InUse;
    dropDownPointsTables();
    whileHeld([this] { pickPointsTable("trench2"); });
    EXPECT_EQ(prompter.messages, QStringList{refused});
    expectPointsOpenAsBefore();

    prompter.messages.clear();
    frm().runModal = [](QDialog& d) {
        auto& chooser = dynamic_cast<frmPointfiles&>(d);
        AnotherProgram other(SiteDBFile);
        other.holdWhole();
        chooser.tablename->setText("trench2");
        chooser.Command1_Click(0);
        return d.result();
    };
    main->mnuNewPointsTB->trigger();
    EXPECT_EQ(prompter.messages, QStringList{refused});
    expectPointsOpenAsBefore();

    dropDownPointsTables();
    pickPointsTable("trench2");
    EXPECT_EQ(PointsTable, "trench2");
    EXPECT_EQ(PointsRS->recordCount(), 0);
}
