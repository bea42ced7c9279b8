// Names with a line break or another control character, pasted into the
// site editors, are refused with the name of the field, in both editions. A
// datum named so by another program is refused as the station: its line
// in the CFG file would be split in two, the second line a key of its own
// ("Database=evil.mdb" would take the project from its site database).
#include "add_units.h"
#include "cfg_file.h"
#include "db/database.h"
#include "clipboard_paste.h"
#include "earlier_sample.h"
#include "edition.h"
#include "files.h"
#include "frm_datum_sheet.h"
#include "frm_station_setup.h"
#include "grid_editing.h"
#include "sample_shots.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

using namespace Ostrel;

namespace {

const QStringList Names{"S1\nDatabase=evil.mdb", "S1\rDatabase=evil.mdb", "S1\r\nDB", "S1\tB", "S1\u2028B",
                        QString("S1") + QChar(1) + "B"};

const char* const Refused = " cannot hold a line break, a tab or another control character.";

template <class Sample>
class PastedNames : public Sample {
protected:
    static int count(const char* table) { return SiteDB->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt(); }

    // The datum as another program may have stored it; none when gone.
    static void storeDatum(const QString& name, bool gone = false)
    {
        const QString column = Dao::quoteName(Rules().datumNameColumn);
        SiteDB->execute(QStringLiteral("DELETE FROM Ostrel_Datums WHERE %1 = ?").arg(column), {name});
        if (!gone)
            SiteDB->execute(
                QStringLiteral("INSERT INTO Ostrel_Datums (%1, X, Y, Z) VALUES (?, 1000, 2000, 100)").arg(column),
                {name});
        DatumsRS->requery();
    }

    // The name pasted into the datums editor and saved, or (the earlier
    // edition's way) pasted over a datum's name in its grid.
    void pasteDatum(const QString& name)
    {
        frmDatumSheet sheet(&this->frm);
        if (Rules().datumNameColumn == QLatin1String("Datum")) {
            PasteIntoCell(sheet.datumsheet, 0, 0, name);
            return;
        }
        sheet.show();
        sheet.txtName->setFocus();
        PasteInto(sheet.txtName, name);
        ASSERT_EQ(sheet.txtName->text(), name);
        sheet.txtX->setText("1");
        sheet.txtY->setText("2");
        sheet.txtZ->setText("3");
        sheet.Command4_Click();
        EXPECT_EQ(sheet.txtName->text(), name);   // left for the user to mend
    }

    void datumsNeverReachTheCfgFile()
    {
        const QByteArray cfg = readFile(CFGFile);
        const int datums = count("Ostrel_Datums");
        for (const QString& name : Names) {
            SCOPED_TRACE(name.toStdString());
            this->prompter.messages.clear();
            pasteDatum(name);
            Settle();
            EXPECT_EQ(this->prompter.messages, QStringList{QStringLiteral("A datum name") + Refused});
            EXPECT_EQ(count("Ostrel_Datums"), datums);

            storeDatum(name);
            this->prompter.messages.clear();
            const QString station = CurrentStation;
            frmStationSetup setup;
            setup.Form_Load();
            setup.selectType(frmStationSetup::Direct);
            setup.chooseDatum(0, name);
            ASSERT_FALSE(setup.txtX[0]->text().isEmpty());
            setup.txtStationHeight->setText("1.5");
            setup.cmdAcceptStation_Click();
            EXPECT_EQ(this->prompter.messages, QStringList{QStringLiteral("The name of the Current Station") + Refused});
            EXPECT_NE(setup.result(), QDialog::Accepted);
            EXPECT_EQ(CurrentStation, station);
            EXPECT_EQ(readFile(CFGFile), cfg);
            storeDatum(name, true);
        }
    }

    void unitsAreRefused()
    {
        const int units = count("Ostrel_Units");
        for (const QString& name : Names) {
            SCOPED_TRACE(name.toStdString());
            this->prompter.messages.clear();
            AddUnits editor(&this->frm);
            editor.show();
            editor.txtUnit->lineEdit()->setFocus();
            PasteInto(editor.txtUnit->lineEdit(), name);
            ASSERT_EQ(editor.txtUnit->currentText(), name);
            editor.optType[2]->setChecked(true);   // no limits
            editor.cmdAddUpdate_Click();
            EXPECT_EQ(this->prompter.messages, QStringList{QStringLiteral("A unit name") + Refused});
            EXPECT_EQ(count("Ostrel_Units"), units);
            EXPECT_TRUE(CancelFlag);
        }
        // The last ID box takes digits only: of a paste, a line break or tab
        // around the digits is left out and one between them refuses the
        // paste, so Update Last ID, which stores the box's text as it
        // stands, stores what the box shows and never a control character.
        const struct {
            const char* pasted;
            const char* shown;
        } ids[] = {{"12\n", "012"}, {"\t12", "012"}, {"1\r2", "0"}};
        for (const auto& id : ids) {
            SCOPED_TRACE(id.pasted);
            this->prompter.messages.clear();
            AddUnits editor(&this->frm);
            editor.txtUnit->setEditText("A1");
            editor.txtLastID->setFocus();
            PasteInto(editor.txtLastID, QString::fromLatin1(id.pasted));
            EXPECT_EQ(editor.txtLastID->text(), id.shown);
            editor.Command4_Click();
            EXPECT_TRUE(this->prompter.messages.isEmpty()) << this->prompter.messages.join('|').toStdString();
            EXPECT_EQ(SiteDB->scalar("SELECT ID FROM Ostrel_Units WHERE Unit = 'A1'").toString(), id.shown);
        }
    }
};

using CurrentNames = PastedNames<SampleShots>;
using EarlierNames = PastedNames<EarlierSampleShots>;

TEST_F(CurrentNames, ADatumNameWithALineBreakNeverReachesTheCfgFile)
{
    datumsNeverReachTheCfgFile();
}

TEST_F(EarlierNames, ADatumNameWithALineBreakNeverReachesTheCfgFile)
{
    datumsNeverReachTheCfgFile();
}

TEST_F(CurrentNames, AUnitNameOrLastIDWithAControlCharacterIsRefused)
{
    unitsAreRefused();
}

TEST_F(EarlierNames, AUnitNameOrLastIDWithAControlCharacterIsRefused)
{
    unitsAreRefused();
}

} // namespace
