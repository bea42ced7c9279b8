/*
 * Tests the manual shot window. It turns a typed horizontal angle, vertical angle, slope distance
 * and pole height into coordinates around the station, shows them on a point sheet, and stores the
 * accepted record in the site database's points table. SetUp builds a temporary site database,
 * fills the field list, creates and opens the points table and sets the station. It also replaces
 * the window's modal runner with a script that reads the sheet or drives the pole menu. Tests fill
 * the boxes with Enter, press Command1 with index 0 to store or 1 to cancel, and read the rows
 * back with Stored.
 */
#include "frm_manualshot.h"

#include "db/database.h"
#include "frm_menu.h"
#include "points_table.h"
#include "scripted_prompter.h"
#include "site_database.h"
#include "state.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Ostrel;

namespace {

// A site database with a points table that has the raw measurement columns,
// and a station set up at (100, 200, 50).
class ManualShotTest : public testing::Test {
protected:
    void SetUp() override
    {
        const QString path = dir.filePath("site.mdb");
        CreateSiteDatabase(path);
        ASSERT_TRUE(OpenSiteDatabase(path));
        // The field arrays are filled before CreatePointsTable runs: the unit, an eight-character
        // ID and numeric columns that include the raw angles and distance.
        const char* numeric[] = {"SUFFIX", "PRISM", "X", "Y", "Z", "HANGLE", "VANGLE", "SLOPED"};
        AddField("UNIT", "UNIT", 10);
        AddField("ID", "TEXT", 8);
        for (const char* name : numeric)
            AddField(name, "NUMERIC", 0);
        QString name = "points";
        CreatePointsTable(name);
        PointsTable = name;
        OstrelWindows::OpenPointsTable();
        ASSERT_TRUE(PointsTableOpen());
        // Every expected coordinate below is an offset from the station at (100, 200, 50).
        StationInitialized = true;
        StationX = 100;
        StationY = 200;
        StationZ = 50;
        // The sheet is accepted unless a test says otherwise; the prism menu
        // picks menuChoice.
        window.runModal = [this](QDialog& d) {
            // The sheet's seven boxes are captured in this order: x, y, z, slope distance,
            // horizontal angle, vertical angle, pole height. Then sheetAnswer decides whether it
            // is accepted.
            if (auto* sheet = qobject_cast<frmPointdata*>(&d)) {
                sheetShown = {sheet->x->text(),      sheet->y->text(),      sheet->z->text(),
                              sheet->sloped->text(), sheet->hangle->text(), sheet->vangle->text(),
                              sheet->poleh->text()};
                return sheetAnswer;
            }
            // Any dialog that is not the sheet is taken to be the pole menu. Its title and rows
            // are recorded and row menuChoice is selected. A negative choice presses button 1
            // (cancel); any other choice presses button 0.
            auto& menu = static_cast<frmMenu&>(d);
            menuShown = {menu.windowTitle()};
            for (int i = 0; i < menu.menulist->count(); ++i)
                menuShown << menu.menulist->item(i)->text();
            menu.menulist->setCurrentRow(menuChoice);
            menu.Command1_Click(menuChoice < 0 ? 1 : 0);
            return int(menu.result());
        };
    }
    static void AddField(const char* name, const char* type, int length)
    {
        // FieldCount is raised before it is used, so each field takes the slot after the last one
        // counted.
        const int i = ++FieldCount;
        FieldName[i] = name;
        FieldType[i] = type;
        FieldLength[i] = length;
    }
    void AddPrism(const QString& name, double height, double offset)
    {
        SiteDB->execute("INSERT INTO Ostrel_Poles (Name, Height, Offset) VALUES (?, ?, ?)", {name, height, offset});
        // The requery lets the pole menu see the row just inserted.
        PolesRS->requery();
    }
    void Enter(const char* h, const char* v, const char* d, const char* pole)
    {
        window.hangle->setText(h);
        window.vangle->setText(v);
        window.sloped->setText(d);
        window.poleh->setText(pole);
    }
    QStringList Stored()
    {
        // Each row becomes six numbers. arg(double) prints the shortest form, so 210.03 reads
        // "210.03" and 48.5 reads "48.5".
        auto rs = SiteDB->openQuery("SELECT x, y, z, hangle, vangle, sloped FROM points");
        QStringList rows;
        for (; !rs->eof(); rs->moveNext())
            rows << QStringLiteral("%1 %2 %3 %4 %5 %6")
                        .arg(rs->value("x").toDouble())
                        .arg(rs->value("y").toDouble())
                        .arg(rs->value("z").toDouble())
                        .arg(rs->value("hangle").toDouble())
                        .arg(rs->value("vangle").toDouble())
                        .arg(rs->value("sloped").toDouble());
        return rows;
    }

    QTemporaryDir dir;
    ScriptedPrompter prompter;
    frmManualshot window;
    QStringList sheetShown, menuShown;
    int sheetAnswer = QDialog::Accepted;
    int menuChoice = 0;
};

TEST_F(ManualShotTest, LevelShotEastOfTheStation)
{
    EXPECT_TRUE(VHDMode);
    // A horizontal angle of 90 points east, so X gains the 10 m: 110. A vertical angle of 90 is
    // level, so Z stays 50. The sheet shows lengths with three decimals and angles with four.
    Enter("90", "90", "10", "0");
    window.Command1_Click(0);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_EQ(sheetShown, (QStringList{"110.000", "200.000", "50.000", "10.000", "90.0000", "90.0000", "0.000"}));
    EXPECT_EQ(Stored(), QStringList{"110 200 50 90 90 10"});
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST_F(ManualShotTest, PrismFromTheMenuGivesHeightAndOffset)
{
    AddPrism("Short", 1.5, 0.03);
    AddPrism("Tall", 2.25, 0);
    menuChoice = 0;
    window.varmenu_Click();
    // Rows read "name  height" with two blanks. Choosing row 0 puts " 1.5", with its leading
    // blank, into the pole box.
    EXPECT_EQ(menuShown, (QStringList{"Pole menu", "Short  1.5", "Tall  2.25"}));
    EXPECT_EQ(window.poleh->text(), " 1.5");
    // A horizontal angle of 0 points north. The 0.03 offset makes the distance 10.03, so Y is
    // 210.03, and Z is 50 - 1.5 = 48.5.
    Enter("0", "90", "10", " 1.5");
    window.Command1_Click(0);
    // 30 mm of prism offset on the distance; the pole taken off the height.
    EXPECT_EQ(sheetShown.mid(0, 4), (QStringList{"100.000", "210.030", "48.500", "10.030"}));
    EXPECT_EQ(Stored(), QStringList{"100 210.03 48.5 0 90 10.03"});
    // The PRISM column holds the pole height that was taken off Z.
    EXPECT_EQ(SiteDB->scalar("SELECT PRISM FROM points").toDouble(), 1.5);
}

TEST_F(ManualShotTest, TypedHeightBelongsToNoPrism)
{
    AddPrism("Short", 1.5, 0.03);
    window.varmenu_Click();
    // Clearing the box and typing "1" key by key drops the chosen prism: no 0.03 offset is added,
    // so Y is 210 and Z is 50 - 1 = 49.
    window.poleh->setText("");
    QKeyEvent key(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, "1");
    QApplication::sendEvent(window.poleh, &key);
    Enter("0", "90", "10", "1");
    window.Command1_Click(0);
    EXPECT_EQ(sheetShown.mid(0, 4), (QStringList{"100.000", "210.000", "49.000", "10.000"}));
}

TEST_F(ManualShotTest, NoStaleCorrectionFromTheLastShot)
{
    // The offset and constant left on Shot by an earlier shot must not reach this one; Y stays 210
    // and Z stays 50.
    Shot.PoleOffset = 0.05;
    Shot.PrismConstant = -0.03;
    Enter("0", "90", "10", "0");
    window.Command1_Click(0);
    EXPECT_EQ(Stored(), QStringList{"100 210 50 0 90 10"});
}

// The record is whole: the pole height taken off Z is stored as its PRISM.
TEST_F(ManualShotTest, PrismNameWithABlankGivesItsHeightAndTheRecordItsPrism)
{
    // A blank inside the name does not cut the height: " 2" still gives Z = 50 - 2 = 48.
    AddPrism("Big pole", 2, 0);
    window.varmenu_Click();
    EXPECT_EQ(menuShown, (QStringList{"Pole menu", "Big pole  2"}));
    EXPECT_EQ(window.poleh->text(), " 2");
    Enter("0", "90", "10", window.poleh->text().toLatin1().constData());
    window.Command1_Click(0);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_EQ(Stored(), QStringList{"100 210 48 0 90 10"});
    EXPECT_EQ(SiteDB->scalar("SELECT PRISM FROM points").toDouble(), 2.0);
}

// A value its column refuses is told with the column's name; nothing is
// stored and the window stays for another try.
TEST_F(ManualShotTest, AValueItsColumnRefusesIsToldAndNothingStored)
{
    PointsRS.reset();
    SiteDB->deleteTable("points");
    // X is made a five-character text column, so "110.000" (seven characters) is refused by the
    // column itself.
    SiteDB->createTable("points", {Dao::Field{"RecNo", Dao::Type::Long}, Dao::Field{"X", Dao::Type::Text, 5},
                                   Dao::Field{"Y", Dao::Type::Double}, Dao::Field{"Z", Dao::Type::Double},
                                   Dao::Field{"HANGLE", Dao::Type::Double}, Dao::Field{"VANGLE", Dao::Type::Double},
                                   Dao::Field{"SLOPED", Dao::Type::Double}});
    PointsRS = SiteDB->openTable("points");
    window.show();
    Enter("90", "90", "10", "0");
    window.Command1_Click(0);
    EXPECT_EQ(prompter.messages,
              QStringList{"The shot was not stored: Error when writing X: The text is too long for field X: it has 7 "
                          "characters, the field holds 5."});
    EXPECT_TRUE(Stored().isEmpty());
    EXPECT_TRUE(window.isVisible());
}

TEST_F(ManualShotTest, MenuWithoutPrismsOrCancelledChangesNothing)
{
    // With no prisms the menu is never shown. After one prism is added, a choice of -1 shows the
    // title and one row, cancels, and leaves "1" in the box.
    window.poleh->setText("1");
    window.varmenu_Click();
    EXPECT_TRUE(menuShown.isEmpty());
    AddPrism("Short", 1.5, 0);
    menuChoice = -1;
    window.varmenu_Click();
    EXPECT_EQ(menuShown.size(), 2);
    EXPECT_EQ(window.poleh->text(), "1");
}

// Each case has one bad box; the name labels the test and the message is the one expected.
struct RefusedCase {
    const char* name;
    const char *h, *v, *d, *pole;
    QString message;
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class ManualShotRefusedTest : public ManualShotTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(ManualShotRefusedTest, StoresNothing)
{
    const RefusedCase& c = GetParam();
    Enter(c.h, c.v, c.d, c.pole);
    window.Command1_Click(0);
    EXPECT_EQ(prompter.messages, QStringList{c.message});
    EXPECT_TRUE(sheetShown.isEmpty());
    EXPECT_TRUE(Stored().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, ManualShotRefusedTest,
    testing::Values(RefusedCase{"LettersInTheAngle", "9O", "90", "10", "0", "The horizontal angle must be a number."},
                    RefusedCase{"EmptyVertical", "90", "", "10", "0", "The vertical angle must be a number."},
                    RefusedCase{"CommaInDistance", "90", "90", "10,5", "0", "The slope distance must be a number."},
                    RefusedCase{"EmptyPrism", "90", "90", "10", "", "The prism height must be a number."}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST_F(ManualShotTest, RefusedWithoutPointsTableOrStation)
{
    Enter("90", "90", "10", "0");
    // The first click has neither the station nor the points warning set and gets the station
    // message. The second still has no station but now has the points warning, and gets the points
    // message, so the points table is checked before the station.
    StationInitialized = false;
    window.Command1_Click(0);
    warning(Warning::Points) = true;
    window.Command1_Click(0);
    EXPECT_EQ(prompter.messages, (QStringList{"Initialize the station before recording a point.",
                                              "Open a points table before recording a point."}));
    EXPECT_TRUE(sheetShown.isEmpty());
}

TEST_F(ManualShotTest, CancelOnTheSheetStoresNothing)
{
    // Cancel on the sheet stores nothing, and the window stays for another try.
    sheetAnswer = QDialog::Rejected;
    window.show();
    Enter("90", "90", "10", "0");
    window.Command1_Click(0);
    EXPECT_FALSE(sheetShown.isEmpty());
    EXPECT_TRUE(Stored().isEmpty());
    EXPECT_TRUE(window.isVisible());
}

TEST_F(ManualShotTest, CancelStoresNothing)
{
    window.show();
    Enter("90", "90", "10", "0");
    // Index 1 of Command1 is Cancel: it closes the window before any sheet is shown.
    window.Command1_Click(1);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(sheetShown.isEmpty());
    EXPECT_TRUE(Stored().isEmpty());
}

TEST_F(ManualShotTest, StoreErrorIsReportedAndTheWindowStays)
{
    // The store is replaced by one that throws, so the error text reaches the message after "The
    // shot was not stored: ".
    window.store = [](const ShotData&) { throw Dao::Error("disk I/O error"); };
    window.show();
    Enter("90", "90", "10", "0");
    window.Command1_Click(0);
    EXPECT_EQ(prompter.messages, QStringList{"The shot was not stored: disk I/O error"});
    EXPECT_TRUE(window.isVisible());
}

TEST_F(ManualShotTest, EnterMovesToTheNextBox)
{
    window.show();
    window.activateWindow();
    // hasFocus holds only for a widget in the active window, so the window is made active first.
    QApplication::setActiveWindow(&window);
    const QList<QWidget*> order{window.hangle, window.vangle, window.sloped, window.poleh, window.Command1[0]};
    // Return is sent on each box in turn but not on the button. The sheet staying empty shows that
    // Return in a box only moves the focus and stores nothing.
    for (int i = 0; i + 1 < order.size(); ++i) {
        order[i]->setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(order[i], &enter);
        EXPECT_TRUE(order[i + 1]->hasFocus()) << i;
    }
    EXPECT_TRUE(sheetShown.isEmpty());
}

} // namespace
