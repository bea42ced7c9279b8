// The two programs come up on their sample projects as their start-up runs
// them: ostrelwin (the current edition) and ostrelwin10 (the earlier one).
#include "db/database.h"
#include "earlier_edition.h"
#include "frm_main.h"
#include "ini_section.h"
#include "mdi_main.h"
#include "sample_fixture.h"
#include "scripted_prompter.h"
#include "start_up.h"
#include "state.h"
#include "suspending_events.h"
#include "twips.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Ostrel;

namespace {

struct ProgramCase {
    Edition edition;
    const char* title;
    const char* cfgName;
    const char* question;        // the first message: the stored station
    int stationPanel;
    int stationWidth;            // the station's name padded to it
    bool currentEditionItems;    // handheld transfer, set angle, speech
    bool deleteObject, secondHelpText;
    int commandLeft;             // twips
    const char* buttonCaption;
};

const ProgramCase ProgramCases[] = {
    {Edition::V11, "ostrelwin", "sample.cfg",
     "Continue with station STATION 1\r\r           X: 9.000\r           Y: 1009.500\r           Z: 100.200\r", 5,
     0, true, true, false, 6825, "Bone (B)"},
    {Edition::V10, "ostrelwin10", "sample10.cfg",
     "Continue with station STATION 1\r   X: 9.500\r   Y: 996.500\r   Z: 100.200\r", 6,
     50, false, false, true, 6675, "&1 Bone"},
};

class Programs : public testing::Test {
protected:
    QTemporaryDir dir;
    ScriptedPrompter prompter;

    QString copySample(Edition edition)
    {
        return edition == Edition::V10 ? CopyEarlierSampleProject(dir) : CopySampleProject(dir);
    }
};

} // namespace

TEST_F(Programs, EachComesUpOnItsSampleProject)
{
    for (const ProgramCase& c : ProgramCases) {
        ResetState();
        CurrentEdition = c.edition;
        const QString cfg = copySample(c.edition);
        prompter.messages.clear();
        prompter.answers = {Answer::Yes};   // continue with the stored station
        mdiMain main;
        StartProgram(main);
        frmMain* frm = main.recordingScreen();
        ASSERT_TRUE(frm) << c.title;
        EXPECT_EQ(main.windowTitle(), c.title);
        ASSERT_EQ(main.mdiArea->subWindowList().size(), 1) << c.title;
        EXPECT_EQ(main.mdiArea->subWindowList()[0]->widget(), frm);
        ASSERT_FALSE(prompter.messages.isEmpty()) << c.title;
        EXPECT_EQ(prompter.messages[0], c.question) << c.title;
        // The earlier edition creates no voice: nothing more is said.
        for (const QString& m : prompter.messages.mid(1)) {
            EXPECT_EQ(c.edition, Edition::V11) << m.toStdString();
            EXPECT_EQ(m, "SAPI not found");
        }
        EXPECT_EQ(CFGFile, cfg);
        EXPECT_EQ(main.StatusPanel[c.stationPanel]->text(),
                  "Current Station: " + QString("STATION 1").leftJustified(c.stationWidth) + "  ")
            << c.title;
        EXPECT_FALSE(main.StatusPanel[c.stationPanel]->isHidden()) << c.title;
        for (QLabel* l : {frm->lblCFGWarning, frm->lblDBWarning, frm->lblPointsWarning, frm->lblPoleWarning,
                          frm->lblStationWarning})
            EXPECT_TRUE(l->isHidden()) << c.title << " " << l->text().toStdString();
        EXPECT_EQ(frm->txtCurrentRecord->text(), "7") << c.title;
        EXPECT_EQ(frm->txtUnit->currentText(), "B2");
        // The database's first prism is chosen for the next shot; the record
        // shown keeps its own height.
        EXPECT_EQ(frm->txtPrism->currentText(), "Hand prism") << c.title;
        EXPECT_EQ(frm->Button[1]->text(), c.buttonCaption);
        EXPECT_EQ(frm->cmdShoot->x() * TwipsPerPixel, c.commandLeft) << c.title;
        EXPECT_EQ(!frm->Command2->isHidden(), c.deleteObject) << c.title;
        EXPECT_EQ(!frm->Label10->isHidden(), c.secondHelpText) << c.title;
        for (QAction* a : {main.FileTransfer, main.SetHangle, main.mnuspeech})
            EXPECT_EQ(a->isVisible(), c.currentEditionItems) << c.title << " " << a->text().toStdString();
        EXPECT_FALSE(EventsSuspended());
        frm->Form_Unload();
    }
}

// The earlier edition on its sample project: a simulated shot is stored with
// the number the database gives it and the earlier simulated position, the
// fields that carry, and the shot's date and time; at Exit its settings file
// and CFG file are written in its own layout.
TEST_F(Programs, TheEarlierEditionRecordsAShotAndWritesItsFilesAtExit)
{
    EarlierEdition earlier;
    const QString cfg = copySample(Edition::V10);
    prompter.answers = {Answer::Yes};
    mdiMain main;
    StartProgram(main);
    frmMain& frm = *main.recordingScreen();
    main.activateWindow();
    QApplication::processEvents();
    prompter.messages.clear();
    frm.cmdShoot_Click();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    auto rs = SiteDB->openQuery("SELECT * FROM points ORDER BY Ostrel_RecCounter DESC LIMIT 1");
    ASSERT_EQ(rs->recordCount(), 1);
    rs->moveFirst();
    EXPECT_EQ(rs->value("Ostrel_RecCounter").toInt(), 8);
    EXPECT_EQ(rs->value("UNIT").toString(), "B2");
    EXPECT_EQ(rs->value("ID").toString(), "    3");
    // 999 to 1002 east and 1013 to 1014 north of the station: in B2.
    EXPECT_GE(rs->value("X").toDouble(), 1008.5);
    EXPECT_LT(rs->value("X").toDouble(), 1011.5);
    EXPECT_GE(rs->value("Y").toDouble(), 2009.5);
    EXPECT_LT(rs->value("Y").toDouble(), 2010.5);
    EXPECT_EQ(rs->value("EXCAVATOR").toString(), "JOHN");   // the unit's default
    EXPECT_TRUE(rs->value("CODE").isNull());                 // not carried
    EXPECT_FALSE(rs->value("DATE").toString().isEmpty());
    EXPECT_EQ(frm.txtCurrentRecord->text(), "8");
    // The focus stays on the record bar.
    EXPECT_TRUE(frm.Picture1->hasFocus());

    main.mnuExit->trigger();
    KeyTable keys = Keys({"Sitename", "Database", "DBPath"});
    ReadIniSection(cfg, "[OSTREL]", keys);
    EXPECT_EQ(keys[0].value, "Ostrel sample site");
    EXPECT_EQ(keys[1].value, dir.filePath("sample10.mdb"));
    EXPECT_EQ(keys[2].value, "");
    QStringList settings;
    for (const QString& line : QString::fromUtf8(readFile(SettingsPath())).split("\r\n", Qt::SkipEmptyParts))
        settings << line.section(u'=', 0, 0);
    EXPECT_EQ(settings, QStringList({"Filename1", "Width", "Height", "Top", "Left", "LASTOPEN", "CFGFILE"}));
}

// The two programs share one settings file: each opens the project the other
// ended with and, the user changing nothing, leaves its CFG file byte for
// byte as it stood, whichever edition's layout it is in; the project's own
// edition then finds its database again.
TEST_F(Programs, EachLeavesTheOtherEditionsProjectAsItStood)
{
    // Starts an edition, as it starts, on the settings file; Exit.
    auto run = [&](Edition edition) {
        ResetState();
        CurrentEdition = edition;
        prompter.messages.clear();
        prompter.answers = {Answer::Yes, Answer::Yes};   // continue with the stored station
        mdiMain main;
        StartProgram(main);
        const QString database = SiteDBFile;
        main.mnuExit->trigger();
        return database;
    };
    for (Edition own : {Edition::V10, Edition::V11}) {
        const QString cfg = copySample(own);
        const QString database = QFileInfo(cfg).path() + (own == Edition::V10 ? "/sample10.mdb" : "/sample.mdb");
        ASSERT_EQ(run(own), database);
        const QByteArray written = readFile(cfg);
        run(own == Edition::V10 ? Edition::V11 : Edition::V10);
        EXPECT_EQ(readFile(cfg), written) << int(own);
        EXPECT_EQ(run(own), database) << int(own);
        EXPECT_TRUE(prompter.messages.filter("not found").isEmpty()) << prompter.messages.join('|').toStdString();
        EXPECT_EQ(readFile(cfg), written) << int(own);
    }
    CurrentEdition = Edition::V11;
}

// Without a settings file the earlier edition's recording screen takes three
// quarters of the screen, in its middle, and misses its project with the
// record boxes left enabled (the current edition disables them).
TEST_F(Programs, TheEarlierEditionsFirstRun)
{
    for (Edition edition : {Edition::V11, Edition::V10}) {
        ResetState();
        CurrentEdition = edition;
        QFile::remove(SettingsPath());
        mdiMain main;
        StartProgram(main);
        frmMain& frm = *main.recordingScreen();
        EXPECT_FALSE(frm.lblCFGWarning->isHidden());
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
        EXPECT_EQ(frm.txtXYZ[0]->isEnabled(), edition == Edition::V10);
        if (edition == Edition::V11)
            continue;
        const QSize screen = frm.screen()->availableGeometry().size();
        EXPECT_EQ(frm.FormWidth(), screen.width() * TwipsPerPixel * 3 / 4);
        EXPECT_EQ(frm.FormHeight(), screen.height() * TwipsPerPixel * 3 / 4);
        const QMdiSubWindow* frame = main.mdiArea->subWindowList().value(0);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->x(), (screen.width() - frame->width()) / 2);
        EXPECT_EQ(frame->y(), (screen.height() - frame->height()) / 2);
    }
}
