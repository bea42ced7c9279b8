// The site editors as the main window opens them: units and datums defined
// from the Edit menu, and the units editor offered for a new object that lies
// outside every unit.
#include "add_units.h"
#include "db/database.h"
#include "frm_datum_sheet.h"
#include "frm_main.h"
#include "ini_key.h"
#include "ini_section.h"
#include "mdi_main.h"
#include "sample_window.h"
#include "scripted_prompter.h"
#include "state.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace Ostrel;

namespace {

class SiteEditorMenus : public SampleWindow {
protected:
    QStringList shown;

    // The next window the main window shows modally is a W and gets act.
    template <typename W> void whenShown(std::function<void(W&)> act)
    {
        main->recordingScreen()->runModal = [this, act](QDialog& d) {
            shown << d.windowTitle();
            act(dynamic_cast<W&>(d));
            return d.result();
        };
    }
    static int count(const char* sql) { return SiteDB->scalar(QString::fromLatin1(sql)).toInt(); }
};

TEST_F(SiteEditorMenus, UnitsAndDatumsAreDefinedFromTheEditMenu)
{
    whenShown<AddUnits>([](AddUnits& e) {
        e.txtUnit->setEditText("SPOIL");
        e.optType[2]->setChecked(true);
        e.cmdAddUpdate_Click();
        e.Command6_Click();
    });
    main->mnuEditUnits->trigger();
    whenShown<frmDatumSheet>([](frmDatumSheet& e) {
        e.txtName->setText("DATUM D");
        e.txtX->setText("1010");
        e.txtY->setText("2010");
        e.txtZ->setText("100.25");
        e.Command4_Click();
        e.Command2_Click();
    });
    main->mnuCreateDatum->trigger();
    EXPECT_EQ(shown, QStringList({"Add Units", "Edit or Add Datums"}));
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_EQ(count("SELECT count(*) FROM Ostrel_Units WHERE Unit = 'SPOIL' AND MinX = -99999"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM Ostrel_Datums WHERE Name = 'DATUM D' AND Z = 100.25"), 1);
    EXPECT_EQ(KeyIn(cfg, "[OSTREL]", "Unitfields"), "EXCAVATOR");
}

TEST_F(SiteEditorMenus, ANewObjectOutsideEveryUnitOffersTheUnitsEditor)
{
    // The sample's station shoots into B2; from 1 km north-east of it the
    // simulated shots miss every unit.
    StationX += 1000;
    StationY += 1000;
    LimitChecking = true;
    SiteDB->execute("DELETE FROM Ostrel_Units WHERE Unit = 'SURF'");
    bool square = false;
    whenShown<AddUnits>([&](AddUnits& e) {
        square = e.optType[0]->isChecked() && e.XY[2]->text().toDouble() == e.XY[0]->text().toDouble() + 1;
        e.Command7_Click();
    });
    prompter.answers = {Answer::Yes};
    main->recordingScreen()->cmdShoot_Click();
    EXPECT_EQ(prompter.messages, QStringList{"Object in undefined unit.  Define now?"});
    EXPECT_EQ(shown, QStringList{"Add Units"});
    EXPECT_TRUE(square);
    // Cancelled: the shot is taken back.
    EXPECT_EQ(count("SELECT count(*) FROM points"), 7);
}

} // namespace
