// Database > Select/Create Points Table: the chooser and what the menu item
// writes after it.
#include "db/database.h"
#include "earlier_edition.h"
#include "frm_main.h"
#include "frm_pointfiles.h"
#include "ini_key.h"
#include "ini_section.h"
#include "mdi_main.h"
#include "open_cfg.h"
#include "points_table.h"
#include "qt_print.h"
#include "sample_window.h"
#include "widget_texts.h"
#include "scripted_prompter.h"
#include "shell_edition.h"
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

// The project from SampleWindow has the points table "points" with seven records. listed keeps the
// chooser's list texts as they were when it opened.
class PointsChooser : public SampleWindow {
protected:
    QStringList listed;

    // Runs the menu item; the chooser gets act.
    void choose(const std::function<void(frmPointfiles&)>& act)
    {
        // act is captured by reference; that holds because trigger runs the dialog before choose
        // returns.
        frm().runModal = [&](QDialog& d) {
            auto& chooser = dynamic_cast<frmPointfiles&>(d);
            EXPECT_EQ(chooser.windowTitle(), "Open/Create Point File");
            // Taken before act runs, so it reflects the list as shown, not after a new table is
            // made.
            listed = ListTexts(chooser.tablelist);
            act(chooser);
            return d.result();
        };
        main->mnuNewPointsTB->trigger();
    }
    // Command1_Click(0) is OK; the Cancel test below uses index 1.
    static void type(frmPointfiles& c, const QString& name)
    {
        c.tablename->setText(name);
        c.Command1_Click(0);
    }
    // The PointTable key of the [OSTREL] section as it stands in the CFG file.
    QString cfgTable() const { return KeyIn(cfg, "[OSTREL]", "PointTable"); }

    // The menu item, the table picked in the chooser's list and OK; the
    // earlier edition's chooser stays beside the program.
    void pickListed(const QString& table)
    {
        const auto pick = [&](frmPointfiles& c) {
            const QList<QListWidgetItem*> items = c.tablelist->findItems(table, Qt::MatchExactly);
            // An ASSERT inside the lambda only returns from the lambda; the failure is still
            // recorded.
            ASSERT_EQ(items.size(), 1) << table.toStdString();
            c.tablelist->setCurrentItem(items[0]);
            c.tablelist_Click();
            c.Command1_Click(0);
        };
        // A modal chooser runs through runModal. Otherwise the item leaves a chooser open, and the
        // visible one is driven directly.
        if (ShellEdition().chooserModal)
            return choose(pick);
        main->mnuNewPointsTB->trigger();
        for (frmPointfiles* c : main->findChildren<frmPointfiles*>())
            if (c->isVisible())
                return pick(*c);
        // Reached only when no visible chooser was found.
        ADD_FAILURE() << "no chooser";
    }

    // A points table "season2" of the project's fields, one record, made by
    // another program with the column X declared as given.
    static void madeWithX(const char* declared)
    {
        // season2 copies the columns of "points"; X is then dropped and re-added, so only X's
        // declared type differs. Its single record has counter 1 and X 1009.
        SiteDB->createTable("season2", SiteDB->fields("points"));
        SiteDB->execute("ALTER TABLE season2 DROP COLUMN X");
        SiteDB->execute(QString("ALTER TABLE season2 ADD COLUMN X %1").arg(declared));
        SiteDB->execute(QString("INSERT INTO season2 (%1, UNIT, ID, SUFFIX, X) VALUES (1, 'B2', '1', 0, 1009)")
                            .arg(CounterColumn()));
    }
    static QVariant lastX(const QString& table)
    {
        // The newest record by the counter column, which is where the last shot went.
        return SiteDB->scalar(QString("SELECT X FROM %1 ORDER BY %2 DESC LIMIT 1").arg(table, CounterColumn()));
    }
    static QString roundingX(const QString& table)
    {
        return "The points table " + table
            + " was not opened: its column X is declared INTEGER and would round the numbers of the CFG file's field X, "
              "which is NUMERIC.";
    }

    // A points table whose X another program declared INTEGER would round
    // every later shot's X: chosen, it is not opened and the message names
    // the table, the column and its type; the project keeps its points table
    // and the CFG file, and a shot goes into it as measured. One declared
    // SINGLE keeps the numbers: it opens and a shot's X is stored as shown.
    void expectARoundingTableNotOpened()
    {
        madeWithX("INTEGER");
        // Snapshots of both files, so the refusal can be shown to write nothing.
        const QByteArray site = readFile(SiteDBFile), settings = readFile(cfg);
        const int records = recordCount();
        pickListed("season2");
        EXPECT_EQ(prompter.messages, QStringList{roundingX("season2")});
        EXPECT_EQ(prompter.iconOf.value(roundingX("season2")), Icon::Exclamation);
        // The refusal also sets CancelFlag, as other ways out of the chooser do.
        EXPECT_TRUE(CancelFlag);
        EXPECT_EQ(readFile(SiteDBFile), site);
        EXPECT_EQ(readFile(cfg), settings);
        EXPECT_EQ(PointsTable, "points");
        EXPECT_EQ(frm().txtPT->currentText(), "points");
        EXPECT_TRUE(frm().lblPointsWarning->isHidden());
        prompter.messages.clear();
        // The project still records into "points", and the stored X equals the displayed
        // coordinate exactly.
        frm().cmdShoot_Click();
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
        EXPECT_EQ(recordCount(), records + 1);
        EXPECT_EQ(lastX("points"), QVariant(frm().txtXYZ[0]->currentText().toDouble()));

        SiteDB->deleteTable("season2");
        // Same table, only X declared SINGLE this time.
        madeWithX("SINGLE");
        prompter.messages.clear();
        pickListed("season2");
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
        EXPECT_EQ(PointsTable, "season2");
        EXPECT_EQ(cfgTable(), "season2");
        frm().cmdShoot_Click();
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
        const QString shown = frm().txtXYZ[0]->currentText();
        // The shown X must have a fraction, otherwise rounding would go unnoticed.
        EXPECT_NE(shown.toDouble(), std::round(shown.toDouble())) << shown.toStdString();
        EXPECT_EQ(lastX("season2"), QVariant(shown.toDouble()));
    }

    // The CFG file names such a table: File > Open CFG opens the project
    // without a points table, telling why.
    void expectAProjectOpenedWithoutARoundingTable()
    {
        madeWithX("INTEGER");
        // The CFG file now names season2, so opening it meets the INTEGER column while loading.
        WriteIniSection(cfg, "[OSTREL]", {{"PointTable", "season2"}});
        prompter.answers = {Answer::Yes};   // continue with the stored station
        OstrelWindows::OpenCfg();
        EXPECT_TRUE(prompter.messages.contains(roundingX("season2"))) << prompter.messages.join('|').toStdString();
        // The project opens with no points table and no record set, and the warning shows;
        // season2's row stays untouched at 1009.
        EXPECT_EQ(PointsTable, "");
        EXPECT_FALSE(PointsRS);
        EXPECT_FALSE(frm().lblPointsWarning->isHidden());
        EXPECT_EQ(SiteDB->scalar("SELECT X FROM season2").toInt(), 1009);
    }
};

// Bases are built in the order listed, so EarlierEdition is constructed before PointsChooser and
// its SampleWindow set-up.
class EarlierPointsChooser : private EarlierEdition, public PointsChooser {};

} // namespace

TEST_F(PointsChooser, ATableWhoseColumnWouldRoundTheShotsIsNotOpened)
{
    expectARoundingTableNotOpened();
}

TEST_F(EarlierPointsChooser, ATableWhoseColumnWouldRoundTheShotsIsNotOpened)
{
    expectARoundingTableNotOpened();
}

TEST_F(PointsChooser, AProjectWhosePointsTableWouldRoundTheShotsOpensWithoutIt)
{
    expectAProjectOpenedWithoutARoundingTable();
}

TEST_F(EarlierPointsChooser, AProjectWhosePointsTableWouldRoundTheShotsOpensWithoutIt)
{
    expectAProjectOpenedWithoutARoundingTable();
}

TEST_F(PointsChooser, ListsThePointsTablesAndMakesATypedNameTrimmedOnce)
{
    // Without RecNo the table must not appear in the chooser's list.
    SiteDB->execute("CREATE TABLE notes (x INTEGER)");   // no RecNo: not a points table
    QString extra = "Extra";
    CreatePointsTable(extra);
    // Only the outer blanks go; the inner space stays, giving the table "Season 2".
    choose([](frmPointfiles& c) { type(c, "  Season 2  "); });
    EXPECT_EQ(listed, QStringList({"points", "extra"}));
    EXPECT_FALSE(CancelFlag);
    EXPECT_TRUE(SiteDB->tableExists("Season 2"));
    EXPECT_EQ(PointsTable, "Season 2");
    EXPECT_EQ(cfgTable(), "Season 2");
    EXPECT_TRUE(frm().lblPointsWarning->isHidden());
    // The new table is empty, and the entry boxes are enabled for it.
    EXPECT_EQ(frm().txtTotalRecords->text(), "0");
    for (QWidget* box : {(QWidget*)frm().txtUnit, (QWidget*)frm().txtID, (QWidget*)frm().txtPrism,
                         (QWidget*)frm().txtXYZ[0]})
        EXPECT_TRUE(box->isEnabled());
}

TEST_F(PointsChooser, ANameInOtherLettersOpensTheTableAndIsKeptAsTyped)
{
    // The name matches "points" regardless of case, so no second table is made; the name is kept
    // as typed.
    choose([](frmPointfiles& c) { type(c, "POINTS"); });
    EXPECT_EQ(SiteDB->tableNames().filter("points", Qt::CaseInsensitive), QStringList{"points"});
    EXPECT_EQ(PointsTable, "POINTS");
    EXPECT_EQ(cfgTable(), "POINTS");
    EXPECT_EQ(frm().txtTotalRecords->text(), "7");
    // One line, spelled as the CFG file's layout spells the key.
    const QString text = readFile(cfg);
    // Exactly one key line, with CRLF ends and spelled as the layout spells it.
    EXPECT_TRUE(text.contains("\r\nPointTable=POINTS\r\n")) << text.toStdString();
    EXPECT_EQ(text.count("PointTable=", Qt::CaseInsensitive), 1) << text.toStdString();
}

TEST_F(PointsChooser, DoubleClickingAnItemOpensItAtOnce)
{
    QString extra = "extra";
    CreatePointsTable(extra);
    choose([](frmPointfiles& c) {
        // Row 1 is "extra", after "points"; a double click opens it without OK.
        c.tablelist->setCurrentRow(1);
        c.tablelist_DblClick();
    });
    EXPECT_EQ(PointsTable, "extra");
    EXPECT_EQ(cfgTable(), "extra");
}

TEST_F(PointsChooser, ATableThatIsNoPointsTableIsReportedAndNothingIsWritten)
{
    // Ostrel_Units exists but does not suit the CFG file's fields, so it is refused with the
    // mismatch message.
    choose([](frmPointfiles& c) { type(c, "Ostrel_Units"); });
    EXPECT_EQ(prompter.messages,
              QStringList{"Points table and CFG file do not match.  Select different Points table or create one."});
    EXPECT_TRUE(CancelFlag);
    EXPECT_EQ(PointsTable, "");
    EXPECT_FALSE(frm().lblPointsWarning->isHidden());
    EXPECT_FALSE(frm().txtUnit->isEnabled());
    // The open table is dropped in memory, but the CFG file keeps naming "points".
    EXPECT_EQ(cfgTable(), "points");
}

TEST_F(PointsChooser, EveryWayOutWithoutANameIsCancelAndKeepsTheOpenTable)
{
    // Each way leaves without a usable name: empty, only blanks, the Cancel button, or reject.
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
        // Cleared each round, so every way must set CancelFlag itself.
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
    // Each name holds a character a table name may not contain: "]", a double quote or a tab.
    for (const QString name : {QStringLiteral("a]b"), QStringLiteral("a\"b"), QStringLiteral("a\tb")}) {
        int finished = 0;
        choose([&](frmPointfiles& c) {
            QObject::connect(&c, &QDialog::finished, [&] { ++finished; });
            type(c, name);
            // The refusal keeps the dialog open, so finished has not fired before reject.
            EXPECT_EQ(finished, 0);   // still open
            c.reject();
        });
        // The refusal message is the last one told; takeLast also clears it before the next name.
        EXPECT_EQ(prompter.messages.takeLast(),
                  "A points table name cannot hold \"]\", a double quote or a control character.");
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(SiteDB->tableExists(name));
        EXPECT_EQ(PointsTable, "points");
    }
}
