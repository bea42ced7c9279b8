// The conditions each menu item tests, in their order, with their messages.
#include "db/database.h"
#include "earlier_edition.h"
#include "frm_main.h"
#include "guards.h"
#include "mdi_main.h"
#include "sample_fixture.h"
#include "scripted_prompter.h"
#include "state.h"

#include <QAction>
#include <cctype>
#include <string>
#include <gtest/gtest.h>

using namespace Ostrel;

namespace {

// One condition an item tests: the guard made to fail, the message the item must then show, and
// the icon that message must carry, which is Icon::None unless given.
struct Check {
    Guard guard;
    const char* message;
    Icon icon = Icon::None;
};

// One menu item: its name becomes the test's name, the action is a pointer to a member so each
// fresh mdiMain gives its own QAction, and the checks are listed in the order the item must test
// them.
struct Item {
    const char* name;
    QAction* mdiMain::*action;
    std::vector<Check> checks;
};

// Messages that several items share word for word.
const char* const OpenDatabaseFirst = "Open database before performing this operation";
const char* const OpenPointsTableFirst = "Open points table before performing this operation";

// Built once on first call. Both the instantiation below and its name generator index into this
// vector, so an item's place here fixes its test's parameter and its name.
const std::vector<Item>& guardTable()
{
    static const std::vector<Item> items = {
        {"Save CFG as", &mdiMain::mnuSaveCFGas,
         {{Guard::Cfg, "You must open or create a CFG file before creating a database."}}},
        {"Fields", &mdiMain::mnuEditFields, {{Guard::Cfg, "Open or Create CFG before performing this operation"}}},
        {"Prisms", &mdiMain::mnuEditPrisms,
         {{Guard::Cfg, "Open a valid CFG file and database first."}, {Guard::Database, "Open Site database first"}}},
        {"Units", &mdiMain::mnuEditUnits,
         {{Guard::Cfg, "Open CFG and Database before performing this operation"},
          {Guard::Database, "Open or create a site first.", Icon::Information}}},
        {"Datums", &mdiMain::mnuCreateDatum,
         {{Guard::Database, "You must open site database before defining datums"}}},
        {"Shot Buttons", &mdiMain::mnuButtons, {{Guard::Cfg, "Open or Create CFG before performing this operation"}}},
        {"Delete All points", &mdiMain::mnuDeleteAll,
         {{Guard::Database, "Open database and points table before performing this operation"},
          {Guard::PointsTable, OpenPointsTableFirst}}},
        {"Initialize Current Location", &mdiMain::mnuInitialize,
         {{Guard::Database, "Before you can initialize the station,  you need to open or create a site database.  Use "
                            "Database Open or New first."},
          {Guard::InstrumentType,
           "The type of total station has not yet been set.  Use Station Select Total Station first."},
          {Guard::Datums, "There are no datums defined.  Use Edit Datums first to add new datums and then initialize "
                          "the station."}}},
        {"View Current Coordinates", &mdiMain::mnuStationStatus, {{Guard::Station, "Station Not Initialized"}}},
        {"Verify Location", &mdiMain::mnuStationVerify, {{Guard::Station, "Station Not Initialized"}}},
        {"Points", &mdiMain::mnuViewPoints, {{Guard::Database, OpenDatabaseFirst}, {Guard::PointsTable, OpenPointsTableFirst}}},
        {"Units layer", &mdiMain::mnuViewUnits, {{Guard::Database, OpenDatabaseFirst}, {Guard::PointsTable, OpenPointsTableFirst}}},
        {"Datums layer", &mdiMain::mnuViewDatums, {{Guard::Database, OpenDatabaseFirst}, {Guard::PointsTable, OpenPointsTableFirst}}},
        {"All", &mdiMain::mnuViewAll, {{Guard::Database, OpenDatabaseFirst}, {Guard::PointsTable, OpenPointsTableFirst}}},
        {"New Site Database", &mdiMain::mnuNewDB,
         {{Guard::Cfg, "You must open or create a CFG file before creating a database."}}},
        {"Open Site Database", &mdiMain::mnuOpenDB,
         {{Guard::Cfg, "You must open or create a CFG file before opening a database."}}},
        {"Select/Create Points Table", &mdiMain::mnuNewPointsTB,
         {{Guard::Database, "Open or create a site database before creating a points file.", Icon::Information},
          {Guard::CfgWithFields, "Open or create a CFG file with fields before creating a points file"}}},
        {"Import Tables", &mdiMain::mnuImportTables, {{Guard::Database, OpenDatabaseFirst}}},
        {"Import Fields", &mdiMain::mnuImportCFGField,
         {{Guard::Cfg, "You must open or create a CFG file before importing fields."}}},
        {"Convert", &mdiMain::mnuConvert2Kartelo,
         {{Guard::Cfg, "Must open valid CFG file before performing this operation"},
          {Guard::Database, "Must open database before performing this operation"}}},
        {"Auto-Find Unit", &mdiMain::mnuFindUnit,
         {{Guard::CfgAndDatabase, "Open database before using this option."},
          {Guard::Units, "No units defined -- Auto-find Unit option is not available"}}},
        {"Show Data Grid", &mdiMain::mnuDataGrid, {{Guard::PointsTable, "Open points file before showing grid."}}},
    };
    return items;
}

// The earlier edition tests fewer conditions and words some messages its own way.
const std::vector<Item>& earlierGuardTable()
{
    // Compared with guardTable, the earlier edition has fewer items and conditions, and some
    // messages differ in wording or icon. Delete All points checks PointsTableNamed here, where
    // the current table checks PointsTable.
    static const std::vector<Item> items = {
        {"Fields", &mdiMain::mnuEditFields, {{Guard::Cfg, "Open or Create CFG before performing this operation"}}},
        {"Prisms", &mdiMain::mnuEditPrisms, {{Guard::Database, "Open or create a database first.", Icon::Information}}},
        {"Units", &mdiMain::mnuEditUnits,
         {{Guard::Cfg, "Open CFG and Database before performing this operation"},
          {Guard::Database, "Open or create a site first.", Icon::Information}}},
        {"Datums", &mdiMain::mnuCreateDatum,
         {{Guard::Database, "You must open site database before defining datums"}}},
        {"Delete All points", &mdiMain::mnuDeleteAll,
         {{Guard::Database, "Open database and points table before performing this operation"},
          {Guard::PointsTableNamed, OpenPointsTableFirst}}},
        {"Initialize Current Location", &mdiMain::mnuInitialize,
         {{Guard::Database, "Before you can initial the station,  you need to open or create a site database.  Use "
                            "Database Open or New first."},
          {Guard::InstrumentType,
           "The type of total station has not yet been set.  Use Station Select Total Station first."},
          {Guard::Datums, "There are no datums defind.  Use Edit Datums first to add new datums and then initialize "
                          "the station."}}},
        {"Verify Location", &mdiMain::mnuStationVerify, {{Guard::Station, "Station Not Initialized"}}},
        {"Points", &mdiMain::mnuViewPoints, {{Guard::Database, OpenDatabaseFirst}}},
        {"All", &mdiMain::mnuViewAll, {{Guard::Database, OpenDatabaseFirst}}},
        {"Select/Create Points Table", &mdiMain::mnuNewPointsTB,
         {{Guard::Database, "Open or create a site database before creating a points file.", Icon::Information},
          {Guard::CfgWithFields, "Open or create a CFG file with fields before creating a points file"}}},
    };
    return items;
}

// Makes the condition fail on the open sample project.
void breakGuard(Guard guard)
{
    // Each guard is broken by changing one piece of global state after the project has loaded. Cfg
    // and CfgAndDatabase both only clear CFGFile, which is enough to make the CfgAndDatabase
    // condition fail.
    switch (guard) {
    case Guard::Cfg:
    case Guard::CfgAndDatabase: CFGFile.clear(); break;
    case Guard::Database: SiteDBFile.clear(); break;
    case Guard::CfgWithFields: FieldCount = 0; break;
    // A points table that is named but failed its check counts as not open.
    case Guard::PointsTable: warning(Warning::Points) = true; break;
    // The earlier edition tests whether the table has a name; the current one tests the warning
    // flag set above.
    case Guard::PointsTableNamed: PointsTable.clear(); break;
    case Guard::Station: StationInitialized = false; break;
    case Guard::InstrumentType: warning(Warning::Ostrel) = true; break;
    // A query with WHERE 0 opens a recordset with the table's columns and no rows, so there appear
    // to be no datums or units while the sample database is left unchanged.
    case Guard::Datums: DatumsRS = SiteDB->openQuery("SELECT * FROM Ostrel_Datums WHERE 0"); break;
    case Guard::Units: UnitsRS = SiteDB->openQuery("SELECT * FROM Ostrel_Units WHERE 0"); break;
    }
}

// Each test gets its own temporary folder holding a copy of the sample project.
class Guards : public testing::Test {
protected:
    QTemporaryDir dir;
    // Members are initialised in the order they are declared, so dir exists before the project is
    // copied into it.
    QString cfg = CopySampleProject(dir);
    ScriptedPrompter prompter;

    // The messages of one click on the sample project (station taken over)
    // with the given conditions made to fail.
    QStringList click(QAction* mdiMain::*action, const std::vector<Guard>& broken)
    {
        // State left by an earlier click is cleared so each click starts afresh. The Yes answers
        // the question asked at load, which takes over the stored station.
        ResetState();
        prompter.answers = {Answer::Yes};
        mdiMain main;
        main.MDIForm_Load();
        // Any dialog the item opens is rejected at once, so an item that passes every condition
        // returns without changing the project.
        main.recordingScreen()->runModal = [](QDialog& d) {
            d.reject();
            return d.result();
        };
        // Conditions are broken only after the load, so the load itself sees the whole project.
        for (Guard g : broken)
            breakGuard(g);
        // The load's own messages are dropped, so only the click's messages are returned.
        prompter.messages.clear();
        (main.*action)->trigger();
        return prompter.messages;
    }
    void checkItem(const Item& item);
};

// Each item of a table is a test of its own: every one starts the program
// afresh for each of its conditions.
class EachItem : public Guards, public testing::WithParamInterface<size_t> {};
// A separate fixture type gives the earlier edition its own instantiation and its own test names.
class EachItemOfTheEarlierEdition : public Guards, public testing::WithParamInterface<size_t> {};

// The item's name as a test's name: its letters and digits.
std::string TestName(const char* name)
{
    // Keeps only letters and digits, for example "Select/Create Points Table" gives
    // "SelectCreatePointsTable". The item names in each table stay distinct after this.
    std::string out;
    for (const char* c = name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            out += *c;
    return out;
}

} // namespace

TEST_P(EachItem, TestsItsConditionsInOrderWithTheirMessages)
{
    checkItem(guardTable()[GetParam()]);
}

// One test for each index from 0 up to, but not including, the table's size.
INSTANTIATE_TEST_SUITE_P(Guards, EachItem, testing::Range<size_t>(0, guardTable().size()),
                         [](const testing::TestParamInfo<size_t>& info) {
                             return TestName(guardTable()[info.param].name);
                         });

// The earlier edition tests its own conditions.
TEST_P(EachItemOfTheEarlierEdition, TestsItsConditionsInOrderWithTheirMessages)
{
    // The EarlierEdition object stays alive until checkItem returns. cfg is then replaced with a
    // copy of the earlier edition's sample project.
    EarlierEdition earlier;
    cfg = CopyEarlierSampleProject(dir);
    checkItem(earlierGuardTable()[GetParam()]);
}

INSTANTIATE_TEST_SUITE_P(Guards, EachItemOfTheEarlierEdition, testing::Range<size_t>(0, earlierGuardTable().size()),
                         [](const testing::TestParamInfo<size_t>& info) {
                             return TestName(earlierGuardTable()[info.param].name);
                         });

// For Initialize Current Location, k=0 breaks Database, InstrumentType and Datums and expects the
// Database message. k=1 breaks the last two and expects the InstrumentType message, and k=2 breaks
// only Datums. If the item tested Datums before InstrumentType, k=1 would show the Datums message
// instead, so any fault in the order is caught.
void Guards::checkItem(const Item& item)
{
    // Condition k fails, and with it every later one: the message is k's.
    for (size_t k = 0; k < item.checks.size(); ++k) {
        std::vector<Guard> broken;
        for (size_t j = k; j < item.checks.size(); ++j)
            broken.push_back(item.checks[j].guard);
        const QStringList messages = click(item.action, broken);
        EXPECT_EQ(messages, QStringList{item.checks[k].message}) << item.name << " " << k;
        // The icon is the one the prompter recorded for that exact message text.
        EXPECT_EQ(prompter.iconOf.value(item.checks[k].message), item.checks[k].icon) << item.name;
    }
    // All hold: the item acts, and none of its refusals is shown.
    const QStringList messages = click(item.action, {});
    for (const Check& c : item.checks)
        EXPECT_FALSE(messages.contains(c.message)) << item.name;
}

// These items must work with no project open at all.
TEST_F(Guards, WithNothingOpenTheItemsThatNeedNoProjectWork)
{
    // No settings file: nothing is opened at start.
    QFile::remove(SettingsPath());
    ResetState();
    mdiMain main;
    main.MDIForm_Load();
    // Here dialogs are accepted instead of rejected, so a dialog such as the About box closes as
    // soon as it opens.
    main.recordingScreen()->runModal = [](QDialog& d) {
        d.accept();
        return d.result();
    };
    struct Case {
        QAction* action;
        const char* message;
        // How many file dialogs the item must open. The prompter cancels them, so no CFG file is
        // made or opened.
        size_t fileDialogs;
    };
    const Case cases[] = {
        {main.mnuResetconnection,
         "A valid total station type has not yet been selected so the connection can not be reset.", 0},
        {main.mnuNewCFG, nullptr, 1},   // the save dialog, cancelled
        {main.mnuOpenCFG, nullptr, 1},  // the open dialog, cancelled
        {main.mnuPrismPrompt, nullptr, 0},
        {main.mnuUpperCase, nullptr, 0},
        {main.mnuspeech, nullptr, 0},
        {main.mnuPrintShots, nullptr, 0},
        {main.HelpStatus, nullptr, 0},
        {main.mnuAbout, nullptr, 0},
        {main.FileTransfer, nullptr, 0},
    };
    for (const Case& c : cases) {
        prompter.messages.clear();
        prompter.fileDialogs.clear();
        c.action->trigger();
        // A null message means the item must show none.
        EXPECT_EQ(prompter.messages, c.message ? QStringList{c.message} : QStringList()) << c.action->text().toStdString();
        EXPECT_EQ(prompter.fileDialogs.size(), c.fileDialogs) << c.action->text().toStdString();
    }
    // The toggles did act, not just stay silent: after one trigger each, all three flags are set.
    EXPECT_TRUE(PrismPrompt && UpperCaseEntries && SpeakUnitID);
}
