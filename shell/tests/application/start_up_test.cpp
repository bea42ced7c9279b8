// The programs' start-up as they run it: queued to the event loop, inside
// the application's wall. A CFG file whose numbers the program cannot use
// is refused with a message naming it and the field, and the program comes
// up without it; a failure that escapes start-up is told once and the
// program stays up.
#include "frm_main.h"
#include "ini_section.h"
#include "mdi_main.h"
#include "sample_fixture.h"
#include "scripted_prompter.h"
#include "start_up.h"
#include "state.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace Ostrel;

namespace {

// The program started as its main starts it: the start-up has run once the
// recording screen is there (the screen is made and loaded in one event).
void startAsTheProgramDoes(mdiMain& main)
{
    QueueProgramStart(main);
    // Far beyond any load: the start-up runs in the first turn of the loop.
    const QDeadlineTimer deadline(120 * 1000);
    while (!main.recordingScreen() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

QString copySample(Edition edition, const QTemporaryDir& dir)
{
    return edition == Edition::V10 ? CopyEarlierSampleProject(dir) : CopySampleProject(dir);
}

// Fails the message box that asks whether to go on with the stored
// station, as a failure nobody foresaw would.
class FailingStationQuestion : public ScriptedPrompter {
public:
    Answer message(const QString& text, Buttons b, Icon icon, const QString& title, Answer defaultButton) override
    {
        if (text.startsWith(QLatin1String("Continue with station")))
            throw std::runtime_error("the question could not be shown");
        return ScriptedPrompter::message(text, b, icon, title, defaultButton);
    }
};

} // namespace

TEST(StartUp, ACfgFileWithAHugeFieldLengthIsRefusedNamingTheFileAndTheField)
{
    for (Edition edition : {Edition::V11, Edition::V10}) {
        SCOPED_TRACE(edition == Edition::V10 ? "earlier edition" : "current edition");
        ResetState();
        CurrentEdition = edition;
        QTemporaryDir dir;
        const QString cfg = copySample(edition, dir);
        WriteIniSection(cfg, QStringLiteral("[ID]"), {{QStringLiteral("Length"), QStringLiteral("2000000000")}});
        const QByteArray before = readFile(cfg);
        ScriptedPrompter prompter;
        prompter.answers = {Answer::Yes};   // the stored station, were it asked
        mdiMain main;
        startAsTheProgramDoes(main);
        ASSERT_TRUE(main.recordingScreen());
        EXPECT_EQ(prompter.messages, QStringList{cfg + " was not opened: its field ID has the length 2000000000, "
                                                       "and a field's length must be from 0 to 255."});
        EXPECT_EQ(prompter.iconOf.value(prompter.messages.value(0)), Icon::Exclamation);
        // Up without a project; the file is left as it was.
        EXPECT_TRUE(main.isVisible());
        EXPECT_TRUE(CFGFile.isEmpty());
        EXPECT_FALSE(main.recordingScreen()->lblCFGWarning->isHidden());
        EXPECT_FALSE(SiteDB);
        EXPECT_EQ(readFile(cfg), before);
        main.recordingScreen()->Form_Unload();
        EXPECT_EQ(readFile(cfg), before);
    }
    CurrentEdition = Edition::V11;
}

TEST(StartUp, AFailureThatEscapesStartUpIsToldOnceAndTheProgramStaysUp)
{
    QTemporaryDir dir;
    CopySampleProject(dir);
    FailingStationQuestion prompter;
    mdiMain main;
    startAsTheProgramDoes(main);
    ASSERT_TRUE(main.recordingScreen());
    EXPECT_EQ(prompter.messages, QStringList{"The command could not be completed: the question could not be shown"});
    EXPECT_TRUE(main.isVisible());
    // The loop goes on to the next command.
    bool next = false;
    QTimer::singleShot(0, &main, [&next] { next = true; });
    const QDeadlineTimer deadline(120 * 1000);
    while (!next && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(next);
    EXPECT_EQ(prompter.messages.size(), 1);
}
