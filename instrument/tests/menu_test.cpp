/*
 * Drives the points-file menu dialog through its public widgets: the fixture fills the list with
 * two lines and shows the dialog, then each test selects a row, may edit the text, presses a
 * button or closes the window, and reads the global MenuResult the dialog leaves behind.
 */
#include "frm_menu.h"

#include "state.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

using namespace Ostrel;

namespace {

class MenuTest : public testing::Test {
protected:
    void SetUp() override
    {
        menu.menulist->addItems({"P1  1.5", "P2  2"});
        menu.show();
    }
    frmMenu menu;
};

TEST_F(MenuTest, Texts)
{
    EXPECT_EQ(menu.windowTitle(), "Menu");
    EXPECT_EQ(menu.menutitle->text(), "Select a points file:");
}

TEST_F(MenuTest, ChosenLineComesBack)
{
    menu.menulist->setCurrentRow(1);
    EXPECT_EQ(menu.menuitem->text(), "P2  2");
    // Button index 0 accepts: selecting row 1 filled menuitem, and its text, not the row, becomes
    // the result, as the next test shows with typed text.
    menu.Command1_Click(0);
    EXPECT_EQ(MenuResult, "P2  2");
    EXPECT_FALSE(menu.isVisible());
}

TEST_F(MenuTest, TypedLineNotInTheListComesBack)
{
    menu.menulist->setCurrentRow(0);
    menu.menuitem->setText("Other  3");
    menu.Command1_Click(0);
    EXPECT_EQ(MenuResult, "Other  3");
}

TEST_F(MenuTest, CancelGivesNothing)
{
    // Seeded so the test sees cancel clear an earlier result rather than leave it.
    MenuResult = "old";
    menu.menulist->setCurrentRow(0);
    menu.Command1_Click(1);
    EXPECT_EQ(MenuResult, "");
    EXPECT_FALSE(menu.isVisible());
}

TEST_F(MenuTest, ClosingTheWindowCancels)
{
    MenuResult = "old";
    menu.menulist->setCurrentRow(0);
    menu.close();
    EXPECT_EQ(MenuResult, "");
    EXPECT_FALSE(menu.isVisible());
}

} // namespace
