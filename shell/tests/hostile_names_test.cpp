// Folders, file names and points-table names that trip up careless code
// (quotes, brackets, semicolons, percent signs, blanks at the ends, letters
// beyond ASCII): the project is made, opened, recorded into and opened
// again at the next start under them as they were given.
#include "db/database.h"
#include "earlier_edition.h"
#include "points_table.h"
#include "frm_main.h"
#include "frm_buttons.h"
#include "frm_edit_field.h"
#include "frm_import_fields.h"
#include "frm_input_tables.h"
#include "frm_pointfiles.h"
#include "cfg_file.h"
#include "ini_key.h"
#include "ini_section.h"
#include "mdi_main.h"
#include "qt_print.h"
#include "sample_fixture.h"
#include "sample_window.h"
#include "scripted_prompter.h"
#include "state.h"

#include <QAction>
#include <QComboBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QListWidget>
#include <climits>
#include <gtest/gtest.h>

using namespace Ostrel;

namespace {

const QStringList Folders{"Fouille d'\u00e9t\u00e9; [2024] 50%", "trench 1 ", " before", "a \"quoted\" ]x["};

class HostileNames : public testing::Test {
protected:
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    std::unique_ptr<mdiMain> main;

    // The program started anew, the stored station taken over.
    void start()
    {
        main.reset();
        ResetState();
        prompter.messages.clear();
        prompter.answers = {Answer::Yes};
        main = std::make_unique<mdiMain>();
        main->MDIForm_Load();
        EXPECT_EQ(prompter.messages.filter(QRegularExpression("^(?!Continue with station|SAPI)")), QStringList());
        prompter.messages.clear();
        prompter.answers.clear();
    }
    // File > Exit, then the program started again.
    void restart()
    {
        main->mnuExit->trigger();
        start();
    }
    frmMain& frm() { return *main->recordingScreen(); }
    static int records() { return PointsRS ? PointsRS->recordCount() : -1; }
    void shoot()
    {
        frm().cmdShoot_Click();
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    }
    static QString cfgKey(const char* key) { return KeyIn(CFGFile, "[OSTREL]", key); }
};

} // namespace

TEST_F(HostileNames, AProjectInAFolderOfAnyNameOpensRecordsAndOpensAgain)
{
    for (const QString& name : Folders) {
        const QString cfg = CopySampleProject(dir.filePath(name));
        start();
        EXPECT_EQ(CFGFile, cfg);
        EXPECT_EQ(SiteDBFile, dir.filePath(name) + "/sample.mdb");
        EXPECT_EQ(records(), 7) << name.toStdString();
        shoot();
        restart();
        EXPECT_EQ(CFGFile, cfg);
        EXPECT_EQ(records(), 8) << name.toStdString();
        EXPECT_EQ(main->Filelist[1]->text(), cfg);
    }
}

// Blanks around a typed table name are dropped before anything is made; a
// name the database cannot hold is refused (see the chooser's tests).
TEST_F(HostileNames, PointsTablesOfAnyNameAreMadeRecordedAndOpenedAgain)
{
    CopySampleProject(dir.filePath(Folders[0]));
    start();
    for (const char* text : {"Season 'A'", "pts; DROP TABLE points; --", "50% _done_", "[trench 2",
                                "\u00c6r\u00f8 \u00df"}) {
        const QString name = QString::fromUtf8(text);
        ChoosePointsTable(*main, name);
        EXPECT_EQ(PointsTable, name);
        EXPECT_EQ(cfgKey("PointTable"), name);
        EXPECT_EQ(frm().txtPT->currentText(), name);
        shoot();
        restart();
        EXPECT_EQ(PointsTable, name);
        EXPECT_EQ(records(), 1) << qPrintable(name);
        EXPECT_EQ(SiteDB->scalar("SELECT count(*) FROM points").toInt(), 7);
    }
}

TEST_F(HostileNames, SaveCfgAsAndNewDatabaseTakeFileNamesOfAnyKind)
{
    CopySampleProject(dir.filePath(Folders[0]));
    start();
    const QString folder = dir.filePath(Folders[1]);
    QDir().mkpath(folder);
    const QString cfg = folder + "/copie; 'A' [1] 50%.cfg";
    prompter.files = {cfg};
    main->mnuSaveCFGas->trigger();
    EXPECT_EQ(CFGFile, cfg);
    const QString db = folder + "/site \u00e9t\u00e9; [\"1\"]";
    prompter.answers = {Answer::Yes, Answer::Yes, Answer::No};   // create; a long name; import no tables
    prompter.files = {db};
    main->mnuNewDB->trigger();
    EXPECT_EQ(SiteDBFile, db + ".mdb");
    EXPECT_EQ(cfgKey("Database"), "site \u00e9t\u00e9; [\"1\"].mdb");
    EXPECT_EQ(cfgKey("DBPath"), folder + "/");
    prompter.messages.clear();
    restart();
    EXPECT_EQ(CFGFile, cfg);
    EXPECT_EQ(SiteDBFile, db + ".mdb");
    EXPECT_TRUE(SiteDB);
}

// The CFG and settings files keep no blanks at the ends of a value, so a
// file name with them would not be found at the next start: it is refused
// with a message, nothing is written, and the dialog is shown again (not
// that of Open CFG, which opens at once).
TEST_F(HostileNames, AFileNameWithBlanksAtItsEndsIsRefused)
{
    const QString cfg = CopySampleProject(dir.filePath(Folders[0]));
    writeFile(dir.filePath("there.cfg "), readFile(cfg));
    writeFile(dir.filePath("there.mdb "), readFile(dir.filePath(Folders[0] + "/sample.mdb")));
    const struct {
        QAction* mdiMain::*item;
        const char* name;
        std::deque<Answer> answers;
    } cases[] = {
        {&mdiMain::mnuSaveCFGas, "copie.cfg ", {}},
        {&mdiMain::mnuNewCFG, "new.cfg ", {Answer::Yes}},             // keep the fields
        {&mdiMain::mnuOpenCFG, "there.cfg ", {}},
        {&mdiMain::mnuNewDB, " site", {Answer::Yes}},                 // create
        {&mdiMain::mnuOpenDB, "there.mdb ", {}},
    };
    for (const auto& c : cases) {
        start();
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        const QStringList before = QDir(dir.path()).entryList(QDir::Files);
        prompter.answers = c.answers;
        prompter.files = {path};
        (main.get()->*c.item)->trigger();
        EXPECT_EQ(prompter.messages.last(), path + "\rThe CFG and settings files cannot keep a file name that begins "
                                                   "or ends with a blank.  Choose another name.")
            << c.name;
        EXPECT_EQ(CFGFile, cfg) << c.name;
        EXPECT_EQ(SiteDBFile, dir.filePath(Folders[0] + "/sample.mdb")) << c.name;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), before) << c.name;
        EXPECT_EQ(prompter.fileDialogs.size(), c.item == &mdiMain::mnuOpenCFG ? 1u : 2u) << c.name;
        prompter.fileDialogs.clear();
    }
}

namespace {

// A line break or another control character in a file name, or in the name
// of a folder on its path, cannot be kept by the CFG and settings files: the
// project would be made or opened there, recorded into, and lost at the next
// start. Each item refuses such a name before anything is made or opened,
// and shows its dialog again (not Open CFG, which opens at once); a recent
// file so named is refused as well.
class ControlCharacterNames : public HostileNames {
protected:
    void everyItemRefusesThem()
    {
        const QString cfg = Edition10() ? CopyEarlierSampleProject(dir) : CopySampleProject(dir);
        const QString db = dir.filePath(Edition10() ? "sample10.mdb" : "sample.mdb");
        writeFile(dir.filePath("there\nline.cfg"), readFile(cfg));
        writeFile(dir.filePath("there\nline.mdb"), readFile(db));
        QDir().mkpath(dir.filePath("new\nfolder"));
        const struct {
            QAction* mdiMain::*item;
            const char* name;
            std::deque<Answer> answers;
        } cases[] = {
            {&mdiMain::mnuSaveCFGas, "new\nline.cfg", {}},
            {&mdiMain::mnuSaveCFGas, "new\nfolder/copy.cfg", {}},
            {&mdiMain::mnuNewCFG, "new\tline.cfg", {Answer::Yes}},   // keep the fields
            {&mdiMain::mnuOpenCFG, "there\nline.cfg", {}},
            {&mdiMain::mnuNewDB, "new\nline", {Answer::Yes}},        // create
            {&mdiMain::mnuNewDB, "new\nfolder/site", {Answer::Yes}},
            {&mdiMain::mnuOpenDB, "there\nline.mdb", {}},
            {&mdiMain::mnuOpenDB, "new\rline.mdb", {}},
        };
        for (const auto& c : cases) {
            start();
            const QString path = dir.filePath(QString::fromUtf8(c.name));
            SCOPED_TRACE(c.name);
            const QStringList before = everything();
            prompter.answers = c.answers;
            prompter.files = {path};
            (main.get()->*c.item)->trigger();
            ASSERT_FALSE(prompter.messages.isEmpty());
            EXPECT_EQ(prompter.messages.last(), refusal(path));
            EXPECT_EQ(CFGFile, cfg);
            EXPECT_EQ(SiteDBFile, db);
            EXPECT_EQ(everything(), before);
            EXPECT_EQ(prompter.fileDialogs.size(), c.item == &mdiMain::mnuOpenCFG ? 1u : 2u);
            prompter.fileDialogs.clear();
        }
        const QString recent = dir.filePath("there\nline.cfg");
        RecentFile[5] = recent;
        RecentVisible[5] = true;
        main->RefreshFromState();
        main->Filelist[5]->trigger();
        EXPECT_EQ(prompter.messages.last(), refusal(recent));
        EXPECT_EQ(CFGFile, cfg);
        restart();
        EXPECT_EQ(CFGFile, cfg);
        EXPECT_EQ(SiteDBFile, db);
    }

    static QString refusal(const QString& path)
    {
        return path + "\rThe CFG and settings files cannot keep a path that holds a line break, a tab or another "
                      "control character.  Choose another name.";
    }
    // Every file and folder below the test's folder.
    QStringList everything() const
    {
        QStringList out;
        QDirIterator it(dir.path(), QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            out << it.next();
        out.sort();
        return out;
    }
};

class EarlierControlCharacterNames : private EarlierEdition, public ControlCharacterNames {};

} // namespace

TEST_F(ControlCharacterNames, APathWithALineBreakOrTabIsRefusedBeforeAnythingIsMadeOrOpened)
{
    everyItemRefusesThem();
}

TEST_F(EarlierControlCharacterNames, APathWithALineBreakOrTabIsRefusedBeforeAnythingIsMadeOrOpened)
{
    everyItemRefusesThem();
}

namespace {

class HostileImports : public SampleWindow {
protected:
    static int rows() { return SiteDB->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(Dao::quoteName(PointsTable))).toInt(); }
};

} // namespace

// Fields taken from another project's CFG file keep their prompts and menus
// as that file holds them; a name that could not be a field's (the field
// editor's rule, and no blanks at its ends) is not offered, and the user is
// told.
TEST_F(HostileImports, FieldsFromAnotherCfgKeepTheirTextsAndUnfitNamesAreNotOffered)
{
    const QString donor = dir.filePath("donor; 'A' [1].cfg");
    writeFile(donor, crlf({"[OSTREL]", "[Fund;ort 50%]", "Type=TEXT", "Prompt=O'Brien \"x\" [y]; 50% \xc3\xa9",
                           "Length=40", "[Couleur]", "Type=MENU", "Prompt=Couleur",
                           "Menu=Rouge \"vif\",[brun] ],a;b,50% _x_,\xc3\xa9t\xc3\xa9", "Length=12", "[x=y]",
                           "Type=TEXT", "[a\"b]", "Type=TEXT", "[RecNo]", "Type=NUMERIC", "[ padded ]",
                           "Type=TEXT"}));
    frmImportFields window(donor, &frm());
    QStringList offered;
    for (int k = 0; k < window.lstFields->count(); ++k) {
        offered << window.lstFields->item(k)->text();
        window.lstFields->item(k)->setCheckState(Qt::Checked);
    }
    EXPECT_EQ(offered, QStringList({"FUND;ORT 50%", "COULEUR"}));
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0],
              "X=Y, A\"B, RECNO,  PADDED  in " + donor
                  + " cannot name a field: a field name holds no [, ], =, double quote or control character, does "
                    "not begin or end with a blank and is none of the names the CFG file or the points table uses "
                    "itself.  These fields are not offered.");
    window.Command2_Click();
    ReadCfgFields();
    const int fund = FieldIndexOf("FUND;ORT 50%"), couleur = FieldIndexOf("COULEUR");
    ASSERT_TRUE(fund && couleur);
    EXPECT_EQ(FieldPrompt[fund], "O'Brien \"x\" [y]; 50% \u00e9");
    EXPECT_EQ(FieldMenu[couleur], "Rouge \"vif\",[brun] ],a;b,50% _x_,\u00e9t\u00e9");
    // A points table made for the new fields takes their values as typed.
    ChoosePointsTable(*main, "Saison 2");
    ASSERT_EQ(PointsTable, "Saison 2");
    prompter.messages.clear();
    frm().cmdShoot_Click();
    frmMain::SetBoxText(frm().FieldBox(fund), "a; b \"c\" [d] 50% \u00e9");
    frmMain::SetBoxText(frm().FieldBox(couleur), "[brun] ]");
    frm().cmdPlusShot_Click();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_EQ(SiteDB->scalar("SELECT \"FUND;ORT 50%\" || '|' || COULEUR FROM \"Saison 2\" ORDER BY RecNo DESC"),
              "a; b \"c\" [d] 50% \u00e9|[brun] ]");
}

// Tables copied from another site database: their rows as they were, under
// the table's name in lower case.
TEST_F(HostileImports, TablesFromAnotherSiteKeepTheirRowsAsTheyWere)
{
    const QString source = dir.filePath("autre site; [2] 50%.mdb");
    const QStringList names{"O'B \"P\"", "[p] ]", "a;b--", "50%_", " before", "after ", "\u00c6r\u00f8 \u00df"};
    {
        auto db = Dao::Database::create(source);
        db->createTable("Ostrel_Poles", SiteDB->fields("Ostrel_Poles"));
        db->createTable("Ostrel_Datums", SiteDB->fields("Ostrel_Datums"));
        // A points table's name may not hold "]" or a double quote (see the chooser).
        db->createTable("Saison 'A'; [1 50% \u00c9", SiteDB->fields("points"));
        for (qsizetype k = 0; k < names.size(); ++k) {
            db->execute("INSERT INTO Ostrel_Poles (Name, Height, Offset) VALUES (?, ?, 0)", {names[k], 1.0 + k});
            db->execute("INSERT INTO Ostrel_Datums (Name, X, Y, Z) VALUES (?, 1000, 2000, ?)", {names[k], 100.0 + k});
            db->execute("INSERT INTO \"Saison 'A'; [1 50% \u00c9\" (RecNo, UNIT, ID, SUFFIX, NOTES) "
                        "VALUES (?, ?, '    1', 0, ?)",
                        {k + 1, names[k].left(6), names[k]});
        }
    }
    prompter.files = {source};
    const auto w = frmInputTables::Open(&frm());
    ASSERT_TRUE(w);
    prompter.answers = {Answer::Yes, Answer::Yes};   // overwrite the prisms and the datums
    for (int k = 0; k < w->lstTables->count(); ++k)
        w->lstTables->item(k)->setCheckState(Qt::Checked);
    prompter.messages.clear();
    w->Command2_Click();
    EXPECT_EQ(prompter.messages.join(u'|'), "3 tables imported") << prompter.messages.join(u'|').toStdString();
    const QString table = "saison 'a'; [1 50% \u00e9";
    for (qsizetype k = 0; k < names.size(); ++k) {
        EXPECT_EQ(SiteDB->scalar("SELECT Height FROM Ostrel_Poles WHERE Name = ?", {names[k]}).toDouble(), 1.0 + k);
        EXPECT_EQ(SiteDB->scalar("SELECT Z FROM Ostrel_Datums WHERE Name = ?", {names[k]}).toDouble(), 100.0 + k);
        EXPECT_EQ(SiteDB->scalar(QStringLiteral("SELECT NOTES FROM %1 WHERE RecNo = ?").arg(Dao::quoteName(table)),
                                 {k + 1}),
                  names[k]);
    }
    // The copy is a points table the chooser opens, and a shot goes into it.
    ChoosePointsTable(*main, table);
    EXPECT_EQ(PointsTable, table);
    EXPECT_EQ(rows(), int(names.size()));
    // The prism chosen went with the prisms table; the shown unit's ID 1 is
    // in the copy already.
    PickPrismAndANewIDWhenAsked(frm(), names[0]);
    frm().cmdShoot_Click();
    EXPECT_EQ(rows(), int(names.size()) + 1);
    EXPECT_EQ(SiteDB->scalar(QStringLiteral("SELECT ID FROM %1 WHERE RecNo = ?").arg(Dao::quoteName(table)),
                             {int(names.size()) + 1}),
              "    2");
}

// A points table named in another case than the database spells it, with
// letters beyond ASCII that SQLite does not fold: chosen in the chooser, or
// named so in the CFG file, it opens and takes shots.
TEST_F(HostileImports, APointsTableNamedInAnotherCaseIsTheStoredOne)
{
    QString stored = QStringLiteral("\u00c6r\u00f8 \u00c9");
    const QString typed = QStringLiteral("\u00e6r\u00f8 \u00e9");
    CreatePointsTable(stored);
    SiteDB->execute(QStringLiteral("INSERT INTO %1 (RecNo, UNIT, ID, SUFFIX) VALUES (1, 'A1', '    1', 0)")
                        .arg(Dao::quoteName(stored)));
    ChoosePointsTable(*main, typed);
    EXPECT_EQ(PointsTable, stored) << prompter.messages.join('|').toStdString();
    EXPECT_EQ(rows(), 1);
    PickPrismWhenAsked(frm(), "Pole 1.50");   // the record shown names no prism
    frm().cmdPlusShot_Click();
    EXPECT_EQ(rows(), 2);

    WriteIniSection(cfg, "[OSTREL]", {{"PointTable", typed}});
    main->Filelist_Click(1);
    EXPECT_EQ(PointsTable, stored);
    frm().cmdPlusShot_Click();
    EXPECT_EQ(rows(), 3);
    EXPECT_TRUE(prompter.messages.filter(QRegularExpression("^(?!Continue with station)")).isEmpty())
        << prompter.messages.join('|').toStdString();
}

// Texts of the shot buttons editor and the field editor go into the CFG
// file and come back as the editors and the reading make them (presets and
// menu items in capitals).
TEST_F(HostileImports, TheConfigurationEditorsKeepHostileTexts)
{
    {
        frmButtons editor(&frm());
        editor.Button_Click(3);
        editor.txtCaption->setText("Os; \"br\u00fbl\u00e9\" [1] 50%");
        editor.AddField_Choose("excavator");
        editor.TextBox->setText("o'b \"x\" [1]; 50% \u00e9");
        editor.TextBox_LostFocus();
        editor.Command1_Click();
    }
    EXPECT_EQ(ButtonTitle[3], "Os; \"br\u00fbl\u00e9\" [1] 50%");
    frm().Button_Click(3);
    EXPECT_EQ(SiteDB->scalar("SELECT EXCAVATOR FROM points ORDER BY RecNo DESC LIMIT 1").toString().toStdString(),
              "O'B \"X\" [1]; 50% \u00c9");
    {
        frmEditField editor(&frm());
        editor.lstFields->setCurrentRow(FieldIndexOf("CODE") - 1);
        prompter.inputs = {QString("o'b \"x\""), QString("[t] ]"), QString("a;b--"), QString("50% _x_"),
                           QString("\u00e9t\u00e9 \u00e6r\u00f8")};
        for (int k = 0; k < 5; ++k)
            editor.cmdNew_Click(0);
        editor.txtPrompt->setText("F; \"c\" [1] 5%");
        prompter.inputs = {QString("Fund;ort 50% \u00e9")};
        editor.cmdNew_Click(1);
        editor.optType_Click(1);   // text
        editor.Command2_Click();
    }
    ReadCfgFields();
    EXPECT_EQ(FieldMenu[FieldIndexOf("CODE")].toStdString(),
              "BONE,LITHIC,CERAMIC,CHARCOAL,SEDIMENT,O'B \"X\",[T] ],A;B--,50% _X_,\u00c9T\u00c9 \u00c6R\u00d8");
    EXPECT_EQ(FieldPrompt[FieldIndexOf("CODE")].toStdString(), "F; \"c\" [1] 5%");
    EXPECT_GT(FieldIndexOf("FUND;ORT 50% \u00c9"), 0);
}
