// Database > Select/Create Points Table: the chooser and what the menu item
// writes after it.
#include "db/database.h"
#include "frm_main.h"
#include "frm_pointfiles.h"
#include "ini_key.h"
#include "ini_section.h"
#include "mdi_main.h"
#include "points_table.h"
#include "qt_print.h"
#include "sample_window.h"
#include "widget_texts.h"
#include "scripted_prompter.h"
#include "state.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace Ostrel;

namespace {

class PointsChooser : public SampleWindow {
protected:
    QStringList listed;

    // Runs the menu item; the chooser gets act.
    void choose(const std::function<void(frmPointfiles&)>& act)
    {
        frm().runModal = [&](QDialog& d) {
            auto& chooser = dynamic_cast<frmPointfiles&>(d);
            EXPECT_EQ(chooser.windowTitle(), "Open/Create Point File");
            listed = ListTexts(chooser.tablelist);
            act(chooser);
            return d.result();
        };
        main->mnuNewPointsTB->trigger();
    }
    static void type(frmPointfiles& c, const QString& name)
    {
        c.tablename->setText(name);
        c.Command1_Click(0);
    }
    QString cfgTable() const { return KeyIn(cfg, "[OSTREL]", "PointTable"); }
};

} // namespace

TEST_F(PointsChooser, ListsThePointsTablesAndMakesATypedNameTrimmedOnce)
{
    SiteDB->execute("CREATE TABLE notes (x INTEGER)");   // no RecNo: not a points table
    QString extra = "Extra";
    CreatePointsTable(extra);
    choose([](frmPointfiles& c) { type(c, "  Season 2  "); });
    EXPECT_EQ(listed, QStringList({"points", "extra"}));
    EXPECT_FALSE(CancelFlag);
    EXPECT_TRUE(SiteDB->tableExists("Season 2"));
    EXPECT_EQ(PointsTable, "Season 2");
    EXPECT_EQ(cfgTable(), "Season 2");
    EXPECT_TRUE(frm().lblPointsWarning->isHidden());
    EXPECT_EQ(frm().txtTotalRecords->text(), "0");
    for (QWidget* box : {(QWidget*)frm().txtUnit, (QWidget*)frm().txtID, (QWidget*)frm().txtPrism,
                         (QWidget*)frm().txtXYZ[0]})
        EXPECT_TRUE(box->isEnabled());
}

TEST_F(PointsChooser, ANameInOtherLettersOpensTheTableAndIsKeptAsTyped)
{
    choose([](frmPointfiles& c) { type(c, "POINTS"); });
    EXPECT_EQ(SiteDB->tableNames().filter("points", Qt::CaseInsensitive), QStringList{"points"});
    EXPECT_EQ(PointsTable, "POINTS");
    EXPECT_EQ(cfgTable(), "POINTS");
    EXPECT_EQ(frm().txtTotalRecords->text(), "7");
    // One line, spelled as the CFG file's layout spells the key.
    const QString text = readFile(cfg);
    EXPECT_TRUE(text.contains("\r\nPointTable=POINTS\r\n")) << text.toStdString();
    EXPECT_EQ(text.count("PointTable=", Qt::CaseInsensitive), 1) << text.toStdString();
}

TEST_F(PointsChooser, DoubleClickingAnItemOpensItAtOnce)
{
    QString extra = "extra";
    CreatePointsTable(extra);
    choose([](frmPointfiles& c) {
        c.tablelist->setCurrentRow(1);
        c.tablelist_DblClick();
    });
    EXPECT_EQ(PointsTable, "extra");
    EXPECT_EQ(cfgTable(), "extra");
}

TEST_F(PointsChooser, ATableThatIsNoPointsTableIsReportedAndNothingIsWritten)
{
    choose([](frmPointfiles& c) { type(c, "Ostrel_Units"); });
    EXPECT_EQ(prompter.messages,
              QStringList{"Points table and CFG file do not match.  Select different Points table or create one."});
    EXPECT_TRUE(CancelFlag);
    EXPECT_EQ(PointsTable, "");
    EXPECT_FALSE(frm().lblPointsWarning->isHidden());
    EXPECT_FALSE(frm().txtUnit->isEnabled());
    EXPECT_EQ(cfgTable(), "points");
}

TEST_F(PointsChooser, EveryWayOutWithoutANameIsCancelAndKeepsTheOpenTable)
{
    const std::pair<const char*, std::function<void(frmPointfiles&)>> ways[] = {
        {"OK with no name", [](frmPointfiles& c) { type(c, ""); }},
        {"OK with blanks", [](frmPointfiles& c) { type(c, "   "); }},
        {"Cancel", [](frmPointfiles& c) {
             c.tablename->setText("other");
             c.Command1_Click(1);
         }},
        {"Esc or the close box", [](frmPointfiles& c) {
             c.tablename->setText("other");
             c.reject();
         }},
    };
    for (const auto& [way, act] : ways) {
        const QByteArray before = readFile(cfg);
        CancelFlag = false;
        choose(act);
        EXPECT_TRUE(CancelFlag) << way;
        EXPECT_EQ(PointsTable, "points") << way;
        EXPECT_TRUE(frm().lblPointsWarning->isHidden()) << way;
        EXPECT_FALSE(SiteDB->tableExists("other")) << way;
        EXPECT_EQ(readFile(cfg), before) << way;
    }
}

TEST_F(PointsChooser, ANameThatCannotNameATableIsRefusedAndTheChooserStays)
{
    for (const QString name : {QStringLiteral("a]b"), QStringLiteral("a\"b"), QStringLiteral("a\tb")}) {
        int finished = 0;
        choose([&](frmPointfiles& c) {
            QObject::connect(&c, &QDialog::finished, [&] { ++finished; });
            type(c, name);
            EXPECT_EQ(finished, 0);   // still open
            c.reject();
        });
        EXPECT_EQ(prompter.messages.takeLast(),
                  "A points table name cannot hold \"]\", a double quote or a control character.");
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(SiteDB->tableExists(name));
        EXPECT_EQ(PointsTable, "points");
    }
}
