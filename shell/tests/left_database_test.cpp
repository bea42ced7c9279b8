// A site database left for a new one takes its record with it, in either
// edition: after New Site Database and a new, empty points table the screen
// shows nothing of the record it showed, a box left does not go back to it,
// and the next shot stores none of its values, nor its default unit. The
// same database read again, after an editor wrote the CFG file, keeps it.
#include "earlier_edition.h"
#include "edition.h"
#include "frm_buttons.h"
#include "frm_main.h"
#include "frm_pointfiles.h"
#include "mdi_main.h"
#include "qt_print.h"
#include "sample_window.h"
#include "shell_edition.h"
#include "state.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace Ostrel;

namespace {

class LeftDatabase : public SampleWindow {
protected:
    void SetUp() override
    {
        SampleWindow::SetUp();
        main->show();
        main->activateWindow();
        QApplication::processEvents();
    }

    // Every box of the record on the screen, by its field's name.
    QMap<QString, QString> shownRecord() const
    {
        QMap<QString, QString> shown;
        for (int i = 1; i <= FieldCount; ++i) {
            QWidget* box = frm().FieldBox(i) ? frm().FieldBox(i) : frm().FixedBox(FieldName[i]);
            if (box && FieldName[i].toUpper() != "PRISM")
                shown.insert(FieldName[i].toUpper(), frmMain::BoxText(box).trimmed());
        }
        return shown;
    }

    void newSiteDatabase()
    {
        prompter.answers = {Answer::Yes};   // create
        if (ShellEdition().importTablesOffer)
            prompter.answers.push_back(Answer::No);   // no tables imported
        prompter.files = {dir.filePath("season2.mdb")};
        main->mnuNewDB->trigger();
        ASSERT_EQ(SiteDBFile, dir.filePath("season2.mdb"));
    }

    // Database > Select/Create Points Table, a new table named; the earlier
    // edition's chooser stays open beside the program.
    void newPointsTable(const QString& name)
    {
        if (ShellEdition().chooserModal) {
            ChoosePointsTable(*main, name);
        } else {
            main->mnuNewPointsTB->trigger();
            for (frmPointfiles* chooser : main->findChildren<frmPointfiles*>())
                if (chooser->isVisible()) {
                    chooser->tablename->setText(name);
                    chooser->Command1_Click(0);
                }
        }
        ASSERT_EQ(PointsTable, name);
    }

    // A prism, written while the prisms editor is open.
    void addPrism()
    {
        frm().runModal = [](QDialog& d) {
            SiteDB->execute(QStringLiteral("INSERT INTO Ostrel_Poles (%1, Height, Offset) VALUES ('Rod', 1.2, 0)")
                                .arg(Rules().prismNameColumn));
            d.reject();
            return d.result();
        };
        main->mnuEditPrisms->trigger();
    }

    void leftBehind()
    {
        frm().SelectedUnit = "SURF";   // the default unit, a unit of the sample database
        main->mnuFindUnit->trigger();   // Auto-Find Unit on: a point in no unit takes the default unit
        ASSERT_TRUE(LimitChecking);
        const QMap<QString, QString> before = shownRecord();
        ASSERT_NE(before.value("UNIT"), "");
        ASSERT_NE(before.value("EXCAVATOR"), "");   // carried into the next shot

        newSiteDatabase();
        newPointsTable("points");
        QMap<QString, QString> empty = before;
        for (QString& text : empty)
            text.clear();
        // The earlier edition's empty table waits with the first shot's
        // date, time and the CFG file's site name.
        if (Rules().emptyTableClearsScreen) {
            empty["DATE"] = frm().TextBox[FieldIndexOf("DATE")]->text();
            empty["TIME"] = frm().TextBox[FieldIndexOf("TIME")]->text();
            EXPECT_NE(empty["DATE"], before.value("DATE"));
            empty["SITENAME"] = SiteName;
        }
        EXPECT_EQ(shownRecord(), empty);
        EXPECT_FALSE(main->mnuSelectedUnit->isVisible());
        // The unit box left goes back to what the screen shows: nothing.
        main->activateWindow();
        frm().txtUnit->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(frm().txtUnit->hasFocus());
        frm().Picture1->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(frm().txtUnit->currentText(), "");

        addPrism();
        PickPrismWhenAsked(frm(), "Rod");
        prompter.messages.clear();
        prompter.answers = {Answer::No};   // no unit defined for the point
        frm().cmdShoot_Click();
        EXPECT_EQ(prompter.messages, QStringList{"Object in undefined unit.  Define now?"});
        ASSERT_EQ(recordCount(), 1);
        const QVariantMap stored = PointsRow(1);
        for (const char* field : {"UNIT", "CODE", "EXCAVATOR", "LEVEL", "NOTES"})
            EXPECT_EQ(stored.value(field).toString().trimmed(), "") << field;
    }
};

class EarlierLeftDatabase : private EarlierEdition, public LeftDatabase {};

// The default unit, with the menu item that shows it, after the shot
// buttons editor's Close has written the CFG file and the project was read
// again.
void KeptAfterTheButtonsEditor(mdiMain& main, frmMain& frm)
{
    frm.SelectedUnit = "SURF";
    frm.StateChanged();
    ASSERT_TRUE(main.mnuSelectedUnit->isVisible());
    frmButtons editor(&frm);
    editor.Command1_Click();
    ASSERT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_EQ(frm.SelectedUnit, "SURF");
    EXPECT_TRUE(main.mnuSelectedUnit->isVisible());
    EXPECT_TRUE(main.mnuSelectedUnit->text().endsWith("SURF")) << qPrintable(main.mnuSelectedUnit->text());
}

} // namespace

TEST_F(LeftDatabase, ANewDatabaseAndAnEmptyTableShowAndStoreNothingOfTheOldRecord)
{
    leftBehind();
}

TEST_F(EarlierLeftDatabase, ANewDatabaseAndAnEmptyTableShowAndStoreNothingOfTheOldRecord)
{
    leftBehind();
}

TEST_F(LeftDatabase, TheSameDatabaseReadAgainKeepsTheDefaultUnit)
{
    KeptAfterTheButtonsEditor(*main, frm());
}

TEST_F(EarlierLeftDatabase, TheSameDatabaseReadAgainKeepsTheDefaultUnit)
{
    KeptAfterTheButtonsEditor(*main, frm());
}
