// Names that trip up careless code (quotes, brackets, semicolons, percent
// signs, blanks at the ends, letters beyond ASCII) given to prisms, datums
// and units in their editors: stored as given, or as the editor's own rule
// makes them (a unit is trimmed and upper-cased), and used by the recording
// screen and the station set-up by those names; a datum name that the CFG
// file could not keep is refused.
#include "add_units.h"
#include "cfg_file.h"
#include "frm_datum_sheet.h"
#include "frm_polesheet.h"
#include "frm_station_setup.h"
#include "sample_shots.h"
#include "site_database.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

using namespace Ostrel;

namespace {

using HostileNames = SampleShots;

QVariant lastStored(const char* column)
{
    return SiteDB->scalar(QStringLiteral("SELECT %1 FROM points ORDER BY RecNo DESC LIMIT 1").arg(QLatin1String(column)));
}

TEST_F(HostileNames, PrismsAreStoredAndChosenForAShotByTheirNames)
{
    const QStringList names{"O'B \"P\"", "[p] ]", "a;b--", "50%_", " before", "after ", "\u00c6r\u00f8 \u00df"};
    for (qsizetype k = 0; k < names.size(); ++k) {
        const QString height = QString::number(1.1 + 0.1 * double(k), 'f', 1);
        {
            frmPolesheet sheet(&frm);
            sheet.txtPname->setText(names[k]);
            sheet.txtPHeight->setText(height);
            sheet.txtPoffset->setText("0");
            sheet.cmdAdd_Click();
            sheet.Command2_Click();
        }
        ReloadPrismList();   // as the Edit menu does after the editor
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
        EXPECT_EQ(SiteDB->scalar("SELECT Height FROM Ostrel_Poles WHERE Name = ?", {names[k]}).toString(), height);
        const int item = frm.txtPrism->findText(names[k], Qt::MatchExactly);
        ASSERT_GE(item, 0) << names[k].toStdString() << items(frm.txtPrism).join('|').toStdString();
        frm.txtPrism->setCurrentIndex(item);
        frm.cmdPlusShot_Click();
        EXPECT_EQ(lastStored("PRISM").toString(), height) << names[k].toStdString();
    }
}

// Chosen as the station in a direct set-up, a datum's name goes into the
// CFG file, and the next set-up offers it again.
TEST_F(HostileNames, DatumsAreStoredAndRememberedAsTheStationByTheirNames)
{
    const QStringList names{"D'1 \"A\"", "[D] ]2", "d;1 --", "50% _d_", "\u00c6r\u00f8 \u00df"};
    for (const QString& name : names) {
        {
            frmDatumSheet sheet(&frm);
            sheet.txtName->setText(name);
            sheet.txtX->setText("1000");
            sheet.txtY->setText("2000");
            sheet.txtZ->setText("100");
            sheet.Command4_Click();
            sheet.Command2_Click();
        }
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
        EXPECT_EQ(SiteDB->scalar("SELECT Name FROM Ostrel_Datums WHERE Name = ?", {name}), name);
        {
            frmStationSetup setup;
            setup.Form_Load();
            setup.selectType(0);
            setup.chooseDatum(0, name);
            setup.txtStationHeight->setText("1.5");
            setup.cmdAcceptStation_Click();
            ASSERT_EQ(setup.result(), QDialog::Accepted) << prompter.messages.join('|').toStdString();
        }
        EXPECT_EQ(CurrentStation, name);
        ReadCfgSettings();
        EXPECT_EQ(CfgStation.name, name);
        frmStationSetup again;
        again.Form_Load();
        EXPECT_EQ(again.Station[0]->currentText(), name);
    }
}

TEST_F(HostileNames, ADatumNameWithBlanksAtItsEndsIsRefused)
{
    const int before = SiteDB->scalar("SELECT count(*) FROM Ostrel_Datums").toInt();
    for (const char* name : {" D9", "D9 "}) {
        frmDatumSheet sheet(&frm);
        sheet.txtName->setText(name);
        sheet.txtX->setText("1");
        sheet.txtY->setText("2");
        sheet.txtZ->setText("3");
        sheet.Command4_Click();
        EXPECT_EQ(prompter.messages.last(), "A datum name cannot begin or end with a blank.");
        EXPECT_EQ(sheet.txtName->text(), name);   // left for the user to mend
    }
    EXPECT_EQ(SiteDB->scalar("SELECT count(*) FROM Ostrel_Datums").toInt(), before);
}

TEST_F(HostileNames, UnitsAreStoredUpperCasedAndShotIntoByTheirNames)
{
    const QStringList names{"o'b\"1", "[u] ]", "a;b--", "5%_", "\u00e6r\u00f8"};
    for (const QString& name : names) {
        const QString unit = name.toUpper();
        {
            AddUnits editor(&frm);
            editor.txtUnit->setEditText(name);
            editor.optType[2]->setChecked(true);   // no limits
            editor.cmdAddUpdate_Click();
            editor.Command6_Click();
        }
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
        EXPECT_EQ(SiteDB->scalar("SELECT count(*) FROM Ostrel_Units WHERE Unit = ?", {unit}).toInt(), 1)
            << unit.toStdString();
        frm.txtUnit->showPopup();   // the list is read again as it drops down
        frm.txtUnit->hidePopup();
        EXPECT_GE(frm.txtUnit->findText(unit, Qt::MatchExactly), 0) << unit.toStdString();
        frm.txtUnit->setEditText(unit);
        frm.cmdShoot_Click();
        EXPECT_EQ(lastStored("UNIT"), unit);
        EXPECT_EQ(lastStored("ID"), "    1");
    }
}

} // namespace
