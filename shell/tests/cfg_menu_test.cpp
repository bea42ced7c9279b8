// File > New CFG, Save CFG as and the file dialogs' proposals.
#include "cfg_file.h"
#include "dialog_start.h"
#include "frm_ce_updownload.h"
#include "frm_edit_field.h"
#include "frm_main.h"
#include "mdi_main.h"
#include "qt_print.h"
#include "sample_fixture.h"
#include "scripted_prompter.h"
#include "state.h"
#include "widget_texts.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Ostrel;

namespace {

QStringList fieldNames()
{
    QStringList out;
    for (int i = 1; i <= FieldCount; ++i)
        out << FieldName[i];
    return out;
}

// The lines of one section of a file, header included.
QStringList section(const QString& path, const QString& header)
{
    const QStringList lines = QString::fromUtf8(readFile(path)).split(QStringLiteral("\r\n"));
    const qsizetype start = lines.indexOf(header);
    if (start < 0)
        return {};
    QStringList out;
    for (qsizetype i = start; i < lines.size() && !lines[i].isEmpty(); ++i)
        out << lines[i];
    return out;
}

const QStringList SevenFields{"UNIT", "ID", "SUFFIX", "PRISM", "X", "Y", "Z"};

class CfgMenu : public testing::Test {
protected:
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    std::unique_ptr<mdiMain> main;

    // The main window on the sample project, its stored station taken over.
    QString startOnSample()
    {
        const QString cfg = CopySampleProject(dir);
        prompter.answers = {Answer::Yes};
        start();
        return cfg;
    }
    void start()
    {
        main = std::make_unique<mdiMain>();
        main->MDIForm_Load();
        prompter.messages.clear();
        prompter.fileDialogs.clear();
    }
    frmMain& frm() { return *main->recordingScreen(); }
    // The field editor that New CFG opened; null when there is none.
    frmEditField* fieldEditor() const
    {
        for (QMdiSubWindow* w : main->mdiArea->subWindowList())
            if (auto* e = qobject_cast<frmEditField*>(w->widget()))
                return e;
        return nullptr;
    }
    // Ok in the field editor that New CFG opened: the new file is written.
    void pressOk() const
    {
        frmEditField* editor = fieldEditor();
        ASSERT_TRUE(editor);
        editor->Command2_Click();
    }
};

} // namespace

TEST_F(CfgMenu, NewCfgWithNothingOpenMakesAProjectWithTheBuiltInFields)
{
    start();   // no settings file: nothing open
    const QString path = dir.filePath("dig.cfg");
    prompter.files = {path};
    main->mnuNewCFG->trigger();
    ASSERT_EQ(prompter.fileDialogs.size(), 1u);
    EXPECT_EQ(prompter.fileDialogs[0].title, "Create New CFG file");
    EXPECT_EQ(prompter.fileDialogs[0].filter, "CFG Files (*.cfg)");
    EXPECT_TRUE(prompter.fileDialogs[0].save);
    // No question before the dialog; the field editor shows the fields every
    // project has, and Ok writes them.
    EXPECT_TRUE(prompter.messages.isEmpty());
    ASSERT_TRUE(fieldEditor());
    EXPECT_EQ(fieldEditor()->lstFields->count(), 7);
    EXPECT_FALSE(QFile::exists(path));
    pressOk();
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(CFGFile, path);
    EXPECT_EQ(fieldNames(), SevenFields);
    EXPECT_EQ(section(path, "[UNIT]"), QStringList({"[UNIT]", "Prompt=Unit", "Length= 6 ", "Type=UNIT"}));
    EXPECT_EQ(section(path, "[ID]"), QStringList({"[ID]", "Prompt=ID", "Length= 5 ", "Type=TEXT"}));
    EXPECT_EQ(section(path, "[Z]"), QStringList({"[Z]", "Prompt=Z", "Length= 10 ", "Type=NUMERIC"}));
    EXPECT_FALSE(section(path, "[OSTREL]").join(u'\n').contains("Station"));
    EXPECT_EQ(main->StatusPanel[3]->text(), "CFG: dig.cfg  ");
    EXPECT_TRUE(frm().lblCFGWarning->isHidden());
    EXPECT_FALSE(frm().lblDBWarning->isHidden());
    EXPECT_TRUE(main->Filelist[1]->isVisible());
}

TEST_F(CfgMenu, NewCfgAnsweredNoStartsFromTheSevenDefaultFields)
{
    const QString sample = startOnSample();
    main->mnuFindUnit->trigger();   // on: the sample has units
    ASSERT_TRUE(LimitChecking);
    const QByteArray sampleBytes = readFile(sample);
    const QString path = dir.filePath("fresh.cfg");
    prompter.answers = {Answer::No};
    prompter.files = {path};
    main->mnuNewCFG->trigger();
    pressOk();
    EXPECT_EQ(prompter.messages.first(), "Retain current settings and fields?");
    EXPECT_EQ(prompter.fileDialogs[0].preset, sample);
    EXPECT_EQ(fieldNames(), SevenFields);
    const struct { const char* type; int length; } expected[] = {{"UNIT", 6},     {"TEXT", 5},     {"NUMERIC", 10},
                                                                 {"NUMERIC", 10}, {"NUMERIC", 10}, {"NUMERIC", 10},
                                                                 {"NUMERIC", 10}};
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(FieldType[i], expected[i - 1].type) << i;
        EXPECT_EQ(FieldLength[i], expected[i - 1].length) << i;
        EXPECT_EQ(FieldMenu[i], "") << i;
        EXPECT_FALSE(FieldCarry[i]) << i;
        EXPECT_EQ(section(path, "[" + FieldName[i] + "]").size(), 4) << i;   // no Menu or Carry line
    }
    EXPECT_EQ(section(path, "[UNIT]"), QStringList({"[UNIT]", "Prompt=Unit", "Length= 6 ", "Type=UNIT"}));
    // Settings of the old project that the reset forgets; the instrument and station stay.
    EXPECT_FALSE(LimitChecking);
    EXPECT_FALSE(main->mnuFindUnit->isChecked());
    EXPECT_TRUE(frm().lblAutoFind->isHidden());
    EXPECT_TRUE(frm().Button[1]->isHidden());
    EXPECT_EQ(ButtonFieldCount[1], 0);
    EXPECT_EQ(SiteDBFile, "");
    EXPECT_EQ(PointsTable, "");
    EXPECT_FALSE(frm().lblDBWarning->isHidden());
    const QStringList settings = section(path, "[OSTREL]");
    for (const char* line : {"Database=", "PointTable=", "Unitfields=", "SQID=NO", "Limitchecking=No",
                             "Instrument=Simulate", "StationName=STATION 1"})
        EXPECT_TRUE(settings.contains(line)) << line;
    EXPECT_TRUE(section(path, "[BUTTON1]").isEmpty());
    EXPECT_EQ(readFile(sample), sampleBytes);
}

TEST_F(CfgMenu, NewCfgAnsweredYesKeepsFieldsSettingsAndTheDatabase)
{
    const QString sample = startOnSample();
    const QStringList before = fieldNames();
    const QString path = dir.filePath("season2.cfg");
    prompter.answers = {Answer::Yes};
    prompter.files = {path};
    main->mnuNewCFG->trigger();
    pressOk();
    EXPECT_EQ(fieldNames(), before);
    EXPECT_EQ(CFGFile, path);
    const QStringList settings = section(path, "[OSTREL]");
    // Keys the layout does not write come from the file the project was in.
    for (const QString& line : QStringList{"Settings=9600,n,8,1", "ReferenceDatum=DATUM A", "Database=sample.mdb",
                                           "DBPath=" + dir.path() + "/", "PointTable=points"})
        EXPECT_TRUE(settings.contains(line)) << line.toStdString();
    EXPECT_EQ(section(path, "[BUTTON1]"), QStringList({"[BUTTON1]", "TITLE=Bone", "CODE=BONE", "Shortcut=B"}));
    // The new file is the project, on the database it names.
    EXPECT_EQ(SiteDBFile, dir.filePath("sample.mdb"));
    EXPECT_TRUE(SiteDB);
    EXPECT_TRUE(PointsTableOpen());
    EXPECT_EQ(main->StatusPanel[3]->text(), "CFG: season2.cfg  ");
    EXPECT_NE(readFile(sample), readFile(path));
}

TEST_F(CfgMenu, NewCfgCancelledInTheDialogLeavesTheProjectAsItWas)
{
    const QString sample = startOnSample();
    const QStringList before = fieldNames();
    prompter.answers = {Answer::No};
    main->mnuNewCFG->trigger();   // the dialog is cancelled
    EXPECT_EQ(fieldNames(), before);
    EXPECT_EQ(CFGFile, sample);
    EXPECT_TRUE(SiteDB);
    EXPECT_EQ(PointsTable, "points");
    EXPECT_EQ(ButtonFieldCount[1], 1);
    EXPECT_TRUE(frm().lblDBWarning->isHidden());
}

// Until the new file is written the project that was open stays open: the
// field editor's Cancel, and an Ok that cannot write the file (here into a
// folder whose path is a file, which not even the superuser can write),
// leave it as it was, and Exit writes it and names it in the settings file.
TEST_F(CfgMenu, NewCfgNotSavedLeavesTheOpenProjectForExitToWrite)
{
    for (const bool okFails : {false, true}) {
        SCOPED_TRACE(okFails ? "Ok fails" : "Cancel");
        const QString sample = startOnSample();
        const QByteArray sampleBytes = readFile(sample);
        const QStringList before = fieldNames();
        writeFile(dir.filePath("file"), "not a folder");
        const QString path = okFails ? dir.filePath("file/fresh.cfg") : dir.filePath("fresh.cfg");
        prompter.answers = {Answer::No};   // not retained: the editor starts from the seven fields
        prompter.files = {path};
        main->mnuNewCFG->trigger();
        frmEditField* editor = fieldEditor();
        ASSERT_TRUE(editor);
        EXPECT_EQ(ListTexts(editor->lstFields), SevenFields);
        if (okFails) {
            prompter.messages.clear();
            editor->Command2_Click();
            ASSERT_EQ(prompter.messages.size(), 1);
            EXPECT_TRUE(prompter.messages[0].startsWith("The CFG file could not be saved: " + path))
                << prompter.messages[0].toStdString();
            ASSERT_EQ(fieldEditor(), editor);   // still open, the fields as they were typed
        }
        editor->Command3_Click();
        EXPECT_EQ(CFGFile, sample);
        EXPECT_EQ(main->StatusPanel[3]->text(), "CFG: sample.cfg  ");
        EXPECT_EQ(fieldNames(), before);
        EXPECT_EQ(ButtonFieldCount[1], 1);
        EXPECT_EQ(SiteDBFile, dir.filePath("sample.mdb"));
        EXPECT_TRUE(SiteDB);
        EXPECT_TRUE(PointsTableOpen());
        EXPECT_TRUE(frm().lblDBWarning->isHidden());
        main->mnuExit->trigger();
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_EQ(readFile(sample), sampleBytes);
        EXPECT_TRUE(readFile(SettingsPath()).contains(("CFGFILE=" + sample + "\r\n").toUtf8()));
        main.reset();
        ResetState();
    }
}

TEST_F(CfgMenu, AnExistingFileIsOverwrittenOnlyAfterYesAndNoShowsTheDialogAgain)
{
    struct Case {
        QAction* mdiMain::*item;
        std::deque<Answer> answers;   // before the overwrite question
    };
    const Case cases[] = {{&mdiMain::mnuNewCFG, {Answer::Yes}}, {&mdiMain::mnuSaveCFGas, {}}};
    for (const Case& c : cases) {
        const QString sample = startOnSample();
        const QString taken = dir.filePath("taken.cfg");
        writeFile(taken, "[OSTREL]\r\n");
        const QString other = dir.filePath("other.cfg");
        QFile::remove(other);
        prompter.answers = c.answers;
        prompter.answers.push_back(Answer::No);
        prompter.files = {taken, other};
        ((*main).*c.item)->trigger();
        if (c.item == &mdiMain::mnuNewCFG)
            pressOk();
        EXPECT_TRUE(prompter.messages.contains("Overwrite existing file?"));
        ASSERT_EQ(prompter.fileDialogs.size(), 2u);
        EXPECT_EQ(prompter.fileDialogs[0].preset, sample);
        EXPECT_EQ(prompter.fileDialogs[1].preset, taken);   // the dialog keeps the name last chosen
        EXPECT_EQ(readFile(taken), "[OSTREL]\r\n");
        EXPECT_EQ(CFGFile, other);
        EXPECT_TRUE(QFile::exists(other));
    }
}

TEST_F(CfgMenu, SaveCfgAsWritesTheWholeFileThenSwitchesToIt)
{
    const QString sample = startOnSample();
    const QByteArray sampleBytes = readFile(sample);
    FieldType[FieldIndexOf("CODE")] = "menu";   // only "MENU" itself writes its menu
    const QString path = dir.filePath("Season Two.cfg");
    prompter.files = {path};
    main->mnuSaveCFGas->trigger();
    EXPECT_EQ(prompter.fileDialogs[0].title, "Save CFG file as ....");
    EXPECT_EQ(prompter.fileDialogs[0].preset, sample);
    EXPECT_EQ(CFGFile, path);
    EXPECT_EQ(main->StatusPanel[3]->text(), "CFG: " + path + "  ");
    const QStringList settings = section(path, "[OSTREL]");
    EXPECT_EQ(settings.mid(0, 15),
              QStringList({"[OSTREL]", "Database=sample.mdb", "DBPath=" + dir.path() + "/", "PointTable=points",
                           "SQID=NO", "Unitfields=Unit,ID,SUFFIX,EXCAVATOR", "Limitchecking=No", "UpdateAlerts=YES",
                           "PrismPrompt=NO", "Instrument=Simulate", "COMport=COM1", "StationName=STATION 1",
                           "StationX= 9 ", "stationY= 1009.5 ", "stationZ= 100.2 "}));
    EXPECT_TRUE(settings.contains("Settings=9600,n,8,1"));
    EXPECT_EQ(section(path, "[CODE]").filter("Menu=").size(), 0);
    EXPECT_EQ(readFile(sample), sampleBytes);
    // The project is not reloaded and the recent files stay; later settings go to the new file.
    EXPECT_EQ(main->Filelist[1]->text(), sample);
    EXPECT_FALSE(main->Filelist[2]->isVisible());
    main->mnuPrismPrompt->trigger();
    EXPECT_TRUE(section(path, "[OSTREL]").contains("PrismPrompt=YES"));
    EXPECT_EQ(readFile(sample), sampleBytes);
}

// The file saved as is the project: the transfer proposes its name on the
// handheld, so that its copy there never replaces another project's CFG file.
// Written over a file that no one could read (mode 000), Yes to
// "Overwrite existing file?", the new CFG file is readable and writable by
// its owner: Exit saves the project into it, and the next start opens it.
TEST_F(CfgMenu, AFileWrittenOverOneWithoutPermissionsIsTheProjectAtTheNextStart)
{
    struct Case {
        QAction* mdiMain::*item;
        std::deque<Answer> answers;   // before the overwrite question
    };
    const Case cases[] = {{&mdiMain::mnuNewCFG, {Answer::Yes}}, {&mdiMain::mnuSaveCFGas, {}}};
    for (const Case& c : cases) {
        startOnSample();
        const QString locked = dir.filePath("locked.cfg");
        writeFile(locked, "[OSTREL]\r\n");
        ASSERT_TRUE(QFile::setPermissions(locked, {}));
        prompter.answers = c.answers;
        prompter.answers.push_back(Answer::Yes);
        prompter.files = {locked};
        ((*main).*c.item)->trigger();
        if (c.item == &mdiMain::mnuNewCFG)
            pressOk();
        ASSERT_EQ(CFGFile, locked);
        EXPECT_TRUE(QFile::permissions(locked).testFlags(QFile::ReadOwner | QFile::WriteOwner));
        main->mnuExit->trigger();
        EXPECT_TRUE(prompter.messages.contains("Overwrite existing file?"));
        EXPECT_EQ(prompter.messages.filter("could not"), QStringList());
        EXPECT_TRUE(QFile::permissions(locked).testFlags(QFile::ReadOwner | QFile::WriteOwner));
        ResetState();
        prompter.answers = {Answer::Yes};
        start();
        EXPECT_EQ(CFGFile, locked);
        EXPECT_EQ(fieldNames().mid(0, 3), QStringList({"UNIT", "ID", "SUFFIX"}));
        main.reset();
        QFile::remove(locked);
    }
}

TEST_F(CfgMenu, AfterSaveCfgAsTheTransferCopiesTheFileUnderItsNewName)
{
    startOnSample();
    QTemporaryDir handheld;
    QDir(handheld.path()).mkpath("My Documents");
    const QString otherProject = handheld.filePath("My Documents/sample.cfg");
    writeFile(otherProject, "[OSTREL]\r\nDatabase=sample.mdb\r\n");
    PPMount = handheld.path();
    const QString path = dir.filePath("trenchB.cfg");
    prompter.files = {path};
    main->mnuSaveCFGas->trigger();
    ASSERT_EQ(CFGFile, path);
    QString proposed;
    frm().runModal = [&](QDialog& d) {
        auto& transfer = dynamic_cast<frmCEupdownload&>(d);
        proposed = transfer.txtDesktopFile->text() + " -> " + transfer.txtPPCFile->text();
        transfer.Command2_Click();
        transfer.cmdDownloadFile_Click();
        return 0;
    };
    main->FileTransfer->trigger();
    EXPECT_EQ(proposed, path + " -> My Documents\\trenchB.cfg");
    EXPECT_EQ(readFile(handheld.filePath("My Documents/trenchB.cfg")), readFile(path));
    EXPECT_EQ(readFile(otherProject), "[OSTREL]\r\nDatabase=sample.mdb\r\n");
}

TEST_F(CfgMenu, SaveCfgAsThatCannotWriteKeepsTheOpenFile)
{
    const QString sample = startOnSample();
    const QString panel = main->StatusPanel[3]->text();
    const QString path = dir.filePath("no such folder/x.cfg");
    prompter.files = {path};
    main->mnuSaveCFGas->trigger();
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].contains(path)) << prompter.messages[0].toStdString();
    EXPECT_EQ(CFGFile, sample);
    EXPECT_EQ(main->StatusPanel[3]->text(), panel);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(CfgMenu, SaveCfgAsTurnsALegacyFileIntoTheCurrentFormat)
{
    const QString legacy = dir.filePath("old.cfg");
    const QByteArray text = "FIELD: unit\nFIELD: id\nid: VARLEN 5\nPOINTSFILE: dig\n";
    writeFile(legacy, text);
    writeFile(SettingsPath(), ("CFGFILE=" + legacy + "\r\n").toUtf8());
    start();
    const QString path = dir.filePath("new.cfg");
    prompter.files = {path};
    main->mnuSaveCFGas->trigger();
    const QStringList lines = QString::fromUtf8(readFile(path)).split("\r\n");
    EXPECT_EQ(lines.first(), "[OSTREL]");
    EXPECT_FALSE(lines.join(u'\n').contains("FIELD:"));
    // No station: the four lines stand without values.
    for (const char* line : {"StationName=", "StationX= 0 ", "stationY= 0 ", "stationZ= 0 "})
        EXPECT_TRUE(lines.contains(line)) << line;
    EXPECT_TRUE(IsCurrentFormat(path));
    EXPECT_EQ(section(path, "[ID]").mid(0, 3), QStringList({"[ID]", "Prompt=id", "Length= 5 "}));
    EXPECT_EQ(readFile(legacy), text);
}

// A CFG file gets the name Open CFG lists: ".cfg" is added to a name typed
// without it, and the questions judge the name the file gets.
TEST_F(CfgMenu, ANameTypedWithoutCfgGetsIt)
{
    const struct {
        const char* typed;
        const char* file;
    } names[] = {{"season2", "season2.cfg"}, {"SEASON3.CFG", "SEASON3.CFG"}, {"notes.txt", "notes.txt.cfg"}};
    for (const auto& n : names) {
        startOnSample();
        const QString file = dir.filePath(n.file);
        prompter.files = {dir.filePath(n.typed)};
        main->mnuSaveCFGas->trigger();
        EXPECT_EQ(CFGFile, file) << n.typed;
        EXPECT_TRUE(QFile::exists(file)) << n.typed;
        EXPECT_FALSE(QFile::exists(dir.filePath(n.typed)) && file != dir.filePath(n.typed)) << n.typed;
    }
    // New CFG: the file of the full name exists, so it is asked about.
    startOnSample();
    writeFile(dir.filePath("taken.cfg"), "[OSTREL]\r\n");
    prompter.answers = {Answer::Yes, Answer::No};   // keep the fields; do not overwrite
    prompter.files = {dir.filePath("taken")};
    main->mnuNewCFG->trigger();
    EXPECT_TRUE(prompter.messages.contains("Overwrite existing file?"));
    EXPECT_EQ(readFile(dir.filePath("taken.cfg")), "[OSTREL]\r\n");
    ASSERT_EQ(prompter.fileDialogs.size(), 2u);
    EXPECT_EQ(prompter.fileDialogs[1].preset, dir.filePath("taken"));   // the name as typed
}

// With a project open the CFG dialogs start in its folder; with none, in the
// folder of the CFG file last used, else in the data folder of the samples.
TEST_F(CfgMenu, TheDialogsStartWhereTheProjectIs)
{
    const QString sample = startOnSample();
    main->mnuOpenCFG->trigger();
    EXPECT_EQ(prompter.fileDialogs.back().preset, dir.path() + '/');
    main->mnuImportCFGField->trigger();
    EXPECT_EQ(prompter.fileDialogs.back().preset, dir.path() + '/');

    QFile::remove(SettingsPath());
    ResetState();
    QDir().mkpath(DataFolder());
    start();
    main->mnuOpenCFG->trigger();
    EXPECT_EQ(prompter.fileDialogs.back().preset, DataFolder());
    PCCFGPath = sample;   // as the settings file gives it back
    main->mnuNewCFG->trigger();
    EXPECT_EQ(prompter.fileDialogs.back().preset, dir.path() + '/');
}
