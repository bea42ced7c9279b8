// The main window's items that serve the shots: the default unit of the
// unit lookup and Help > Status.
#include "frm_main.h"
#include "frm_status.h"
#include "mdi_main.h"
#include "sample_fixture.h"
#include "scripted_prompter.h"
#include "state.h"

#include <QAction>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace Ostrel;

namespace {

class ShotMenus : public testing::Test {
protected:
    QTemporaryDir dir;
    QString cfg = CopySampleProject(dir);
    ScriptedPrompter prompter;
    mdiMain main;
    void SetUp() override
    {
        prompter.answers = {Answer::Yes};
        main.MDIForm_Load();
    }
};

TEST_F(ShotMenus, TheDefaultUnitShowsInTheOptionsMenuUntilClicked)
{
    frmMain* frm = main.recordingScreen();
    EXPECT_FALSE(main.mnuSelectedUnit->isVisible());
    frm->SelectedUnit = "SURF";
    frm->StateChanged();
    EXPECT_TRUE(main.mnuSelectedUnit->isVisible());
    EXPECT_EQ(main.mnuSelectedUnit->text().toStdString(), "Default unit=SURF");
    EXPECT_TRUE(main.mnuSelectedUnit->isChecked());
    main.mnuSelectedUnit->trigger();
    EXPECT_TRUE(frm->SelectedUnit.isEmpty());
    EXPECT_FALSE(main.mnuSelectedUnit->isVisible());
}

TEST_F(ShotMenus, HelpStatusShowsTheOpenProject)
{
    QString shownDatabase;
    main.recordingScreen()->runModal = [&](QDialog& d) {
        if (auto* status = qobject_cast<frmStatus*>(&d))
            shownDatabase = status->txtdbname->text();
        return 0;
    };
    main.HelpStatus->trigger();
    EXPECT_EQ(shownDatabase, SiteDBFile);
    EXPECT_TRUE(shownDatabase.endsWith("sample.mdb"));
}

} // namespace
