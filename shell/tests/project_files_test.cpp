// A project's files after a whole session through the main window: started,
// used, ended with Exit and started again. Each file comes back as it was but
// for what the user changed, and the second start reads what the first read.
#include "db/database.h"
#include "frm_main.h"
#include "mdi_main.h"
#include "sample_fixture.h"
#include "scripted_prompter.h"
#include "state.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <gtest/gtest.h>

using namespace Ostrel;

namespace {

class ProjectFiles : public testing::Test {
protected:
    QTemporaryDir dir;
    ScriptedPrompter prompter;

    // One run of the program: start-up from the settings file, use, Exit.
    // Returns the messages shown.
    QStringList session(const std::function<void(mdiMain&)>& use = {})
    {
        ResetState();
        prompter.messages.clear();
        mdiMain main;
        main.MDIForm_Load();
        if (use)
            use(main);
        main.mnuExit->trigger();
        return prompter.messages;
    }
    static void startWith(const QString& cfg) { writeFile(SettingsPath(), ("CFGFILE=" + cfg + "\r\n").toUtf8()); }
    static QStringList fieldNames()
    {
        QStringList out;
        for (int i = 1; i <= FieldCount; ++i)
            out << FieldName[i];
        return out;
    }
    static QStringList recentFiles()
    {
        QStringList out;
        for (int n = 1; n <= 5; ++n)
            if (RecentVisible[n])
                out << RecentFile[n];
        return out;
    }
};

TEST_F(ProjectFiles, ALegacyCfgIsOnlyRead)
{
    // Windows-1252, LF line ends, a continued line: any rewrite would show.
    const QByteArray text = "' Grabung S\xfc" "dhang\nFIELD: unit\nFIELD: id\nid: VARLEN 5\nFIELD: mat\n"
                            "mat: MENULIST BONE \\\nLITHIC\nPOINTSFILE: dig\nPRISMDEF: pole 1.5 0\n";
    const QString cfg = dir.filePath("old.cfg");
    writeFile(cfg, text);
    startWith(cfg);
    const auto use = [](mdiMain& main) {
        main.mnuPrismPrompt->trigger();
        main.mnuUpperCase->trigger();
        EXPECT_TRUE(PrismPrompt);
        EXPECT_TRUE(UpperCaseEntries);
    };
    for (int run = 1; run <= 2; ++run) {
        const QStringList messages = session(use);
        EXPECT_EQ(readFile(cfg), text) << run;
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_TRUE(messages[0].startsWith("The configuration file should be converted")) << run;
        EXPECT_EQ(fieldNames(), QStringList({"UNIT", "ID", "MAT"})) << run;
        EXPECT_EQ(FieldMenu[3], "BONE,LITHIC");
        EXPECT_EQ(PointsTable, "DIG");
        EXPECT_EQ(CFGFile, cfg);
    }
}

TEST_F(ProjectFiles, ACfgWhoseDatabaseCouldNotBeOpenedKeepsItsNames)
{
    // The stick is not plugged in, or the file is not a site database.
    struct Case { const char* name; QByteArray database; };
    for (const Case& c : {Case{"absent", QByteArray()}, Case{"damaged", "Standard Jet DB"}}) {
        const QString folder = dir.filePath(c.name) + "/";
        if (!c.database.isEmpty())
            writeFile(folder + "dig.mdb", c.database);
        const QString cfg = dir.filePath(QString(c.name) + ".cfg");
        const auto lines = [&](bool prismPrompt) {
            QByteArray text = "[OSTREL]\r\n";
            if (prismPrompt)
                text += "PrismPrompt=YES\r\n";
            return text + "Database=dig.mdb\r\nDBPath=" + folder.toUtf8()
                + crlf({"PointTable=points", "Instrument=Simulate", "COMport=COM1", "", "[UNIT]", "Type=UNIT",
                        "[ID]", "Type=TEXT", "Length=5"});
        };
        writeFile(cfg, lines(false));
        startWith(cfg);
        for (int run = 1; run <= 2; ++run) {
            const QStringList messages = session([&](mdiMain& main) {
                EXPECT_TRUE(main.recordingScreen()->lblDBWarning->isVisibleTo(main.recordingScreen()));
                if (run == 1)
                    main.mnuPrismPrompt->trigger();
            });
            // What the user changed, and nothing else.
            EXPECT_EQ(readFile(cfg), lines(true)) << c.name << run;
            ASSERT_FALSE(messages.isEmpty());
            EXPECT_TRUE(messages[0].contains(folder + "dig.mdb") || messages[0].contains(cfg)) << c.name;
            EXPECT_TRUE(PrismPrompt);
            EXPECT_EQ(SiteDBFile, "");
            EXPECT_EQ(fieldNames(), QStringList({"UNIT", "ID"}));
        }
        EXPECT_EQ(readFile(folder + "dig.mdb"), c.database) << c.name;
    }
}

TEST_F(ProjectFiles, AFileThatIsNoCfgIsRefusedAndNeverWritten)
{
    const QString cfg = CopySampleProject(dir);
    const QByteArray binary("\x00\x01\x02[OSTREL]\r\nDatabase=x\r\n\xff\xfe", 27);
    const QString file = dir.filePath("photo.cfg");
    writeFile(file, binary);
    prompter.answers = {Answer::No};   // leave the stored station
    QStringList messages = session([&](mdiMain& main) {
        prompter.files.push_back(file);
        main.mnuOpenCFG->trigger();
    });
    EXPECT_TRUE(messages.contains(file + " is not a CFG file and was not opened."));
    EXPECT_EQ(recentFiles(), QStringList({cfg}));
    EXPECT_EQ(readFile(file), binary);

    // Started on it: refused, and nothing is opened or written.
    startWith(file);
    messages = session();
    EXPECT_EQ(messages.first(), file + " is not a CFG file and was not opened.");
    EXPECT_EQ(CFGFile, "");
    EXPECT_TRUE(recentFiles().isEmpty());
    EXPECT_EQ(readFile(file), binary);
}

TEST_F(ProjectFiles, AMixedEncodingCfgKeepsEveryLineAsItWasWritten)
{
    const QString cfg = CopySampleProject(dir);
    // A comment and one prompt in Windows-1252, another prompt in UTF-8.
    QByteArray text = "' Grabung S\xfc" "dhang\r\n" + readFile(cfg);
    text.replace("Prompt=Notes", "Prompt=Gr\xf6\xdf" "e");
    text.replace("Prompt=Excavator", "Prompt=Ausgr\xc3\xa4" "ber");
    writeFile(cfg, text);
    QByteArray changed = text;
    changed.replace("UpperCase=no\r\n", "");
    changed.replace("[OSTREL]\r\n", "[OSTREL]\r\nUpperCase=yes\r\n");

    prompter.answers = {Answer::Yes};   // continue with the stored station
    session([&](mdiMain& main) {
        main.recordingScreen()->cmdShoot_Click();
        main.mnuUpperCase->trigger();
    });
    EXPECT_EQ(readFile(cfg), changed);

    prompter.answers = {Answer::Yes};
    session([&](mdiMain& main) {
        EXPECT_EQ(main.recordingScreen()->txtTotalRecords->text(), "8");
        EXPECT_EQ(FieldPrompt[FieldIndexOf("NOTES")], QString::fromUtf8("größe"));
        EXPECT_EQ(FieldPrompt[FieldIndexOf("EXCAVATOR")], QString::fromUtf8("ausgräber"));
        EXPECT_TRUE(UpperCaseEntries);
    });
    EXPECT_EQ(readFile(cfg), changed);
}

} // namespace
