// Every window shows the project as it now is: with the plot (all layers)
// and the data grid open beside the recording screen, a change made in the
// prisms, units, datums or field editor, or a site database copied back from
// the handheld, shows at once in each of them. The record the screen shows
// stays where it is, and what is typed into its boxes stays too.
#include "db/database.h"
#include "earlier_edition.h"
#include "add_units.h"
#include "frm_ce_updownload.h"
#include "frm_data_grid.h"
#include "frm_datum_sheet.h"
#include "frm_edit_field.h"
#include "frm_plot.h"
#include "frm_polesheet.h"
#include "notices_heard.h"
#include "plot_canvas.h"
#include "points_grid_model.h"
#include "prism_box.h"
#include "sample_window.h"
#include "table_import.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using namespace Ostrel;

namespace {

class ProjectNoticeFollowing : public SampleWindow {
protected:
    void SetUp() override
    {
        SampleWindow::SetUp();
        main->mnuViewAll->trigger();
        main->mnuDataGrid->trigger();
        QApplication::processEvents();
        ASSERT_TRUE(PlotShowing && GridShowing);
    }
    frmPlot& plot() const { return main->plotWindow(); }
    frmDataGrid& grid() const { return main->dataGridWindow(); }
    int shownRecNo() const { return PointsRS->value(QStringLiteral("RecNo")).toInt(); }

    // Each dialog the command opens goes to the step of its kind, in turn.
    template <class Window> void whenOpened(std::function<void(Window&)> step)
    {
        frm().runModal = [step](QDialog& d) {
            step(dynamic_cast<Window&>(d));
            return d.result();
        };
    }
    // Edit > Prisms: the edits made in the editor, then Close.
    void editPrisms(const std::function<void(frmPolesheet&)>& edits)
    {
        whenOpened<frmPolesheet>([edits](frmPolesheet& sheet) {
            edits(sheet);
            sheet.Command2_Click();
        });
        main->mnuEditPrisms->trigger();
    }
    // The prisms editor's cell in the row of that name.
    static QTableWidgetItem* prismRow(frmPolesheet& sheet, const QString& name, int column)
    {
        for (int r = 0; r < sheet.polesheet->rowCount(); ++r)
            if (sheet.polesheet->item(r, 0)->text() == name)
                return sheet.polesheet->item(r, column);
        return nullptr;
    }
    // The plot's box of site coordinates reaches x.
    bool plotReaches(double x) const { return plot().extents.x.min <= x && plot().extents.x.max >= x; }
};

TEST_F(ProjectNoticeFollowing, APrismsHeightEditedShowsAndIsTheNextShots)
{
    ASSERT_EQ(frm().txtPrism->currentText(), "Pole 1.50");
    ASSERT_EQ(frm().txtPoleHT->text(), "1.5");
    editPrisms([](frmPolesheet& sheet) {
        prismRow(sheet, "Pole 1.50", 1)->setText("1.6");
    });
    EXPECT_EQ(frm().txtPrism->currentText(), "Pole 1.50");
    EXPECT_EQ(frm().txtPoleHT->text(), "1.6");
    // The record shown keeps its place and its stored height.
    EXPECT_EQ(shownRecNo(), 7);
    EXPECT_DOUBLE_EQ(record(7)["PRISM"].toDouble(), 1.5);
    frm().cmdShoot_Click();
    EXPECT_DOUBLE_EQ(record(8)["PRISM"].toDouble(), 1.6);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
}

// Renamed, the prism shown stays chosen under its new name, even when
// another prism takes its old name; deleted, it is no longer chosen: the
// screen says so, and the next shot asks for a prism instead of taking
// another one.
TEST_F(ProjectNoticeFollowing, APrismRenamedStaysChosenAndOneDeletedLeavesNoneAndTheShotAsks)
{
    editPrisms([](frmPolesheet& sheet) {
        prismRow(sheet, "Pole 1.50", 0)->setText("Long pole");
        prismRow(sheet, "Pole 2.00", 0)->setText("Pole 1.50");
    });
    EXPECT_EQ(frm().txtPrism->currentText(), "Long pole");
    EXPECT_EQ(frm().txtPoleHT->text(), "1.5");
    EXPECT_EQ(shownRecNo(), 7);
    QStringList asked;
    frm().runModal = [&](QDialog& d) {
        asked << d.windowTitle();
        return d.result();
    };
    frm().cmdShoot_Click();
    EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
    EXPECT_DOUBLE_EQ(record(8)["PRISM"].toDouble(), 1.5);
    EXPECT_EQ(frm().txtPrism->currentText(), "Long pole");

    editPrisms([](frmPolesheet& sheet) {
        sheet.polesheet->setCurrentCell(prismRow(sheet, "Long pole", 0)->row(), 0);
        sheet.Command1_Click();
    });
    EXPECT_EQ(frm().txtPrism->currentIndex(), -1);
    EXPECT_EQ(frm().txtPoleHT->text(), "");
    frm().runModal = [&](QDialog& d) {
        asked << d.windowTitle();
        dynamic_cast<frmSelectPrism&>(d).Command1_Click();
        return d.result();
    };
    frm().cmdShoot_Click();
    EXPECT_EQ(asked, QStringList{"Select Prism"});
    EXPECT_EQ(recordCount(), 8);
}

// The key of a deleted prism's record goes to the next prism added: a prism
// added after the chosen one was deleted, in the same session, does not
// become the chosen prism.
TEST_F(ProjectNoticeFollowing, APrismAddedAfterTheChosenOneWasDeletedIsNotChosen)
{
    SelectPrism(*frm().txtPrism, frm().txtPrism->findText("Hand prism"));   // the last record of the table
    editPrisms([](frmPolesheet& sheet) {
        sheet.polesheet->setCurrentCell(prismRow(sheet, "Hand prism", 0)->row(), 0);
        sheet.Command1_Click();
        sheet.txtPname->setText("Tall pole");
        sheet.txtPHeight->setText("3.25");
        sheet.txtPoffset->setText("0");
        sheet.cmdAdd_Click();
    });
    ASSERT_NE(frm().txtPrism->findText("Tall pole"), -1);
    EXPECT_EQ(frm().txtPrism->currentIndex(), -1);
    EXPECT_EQ(frm().txtPoleHT->text(), "");
}

// Nor does one of the same height and another offset, which the freed key
// of the deleted one's record goes to: no prism is chosen, and the next
// shot asks for one instead of measuring with an offset nobody chose.
TEST_F(ProjectNoticeFollowing, APrismOfTheSameHeightAddedAfterTheChosenOneWasDeletedIsNotChosen)
{
    SelectPrism(*frm().txtPrism, frm().txtPrism->findText("Hand prism"));   // 0.2 m, the last record of the table
    editPrisms([](frmPolesheet& sheet) {
        sheet.polesheet->setCurrentCell(prismRow(sheet, "Hand prism", 0)->row(), 0);
        sheet.Command1_Click();
        sheet.txtPname->setText("New pole");
        sheet.txtPHeight->setText("0.2");
        sheet.txtPoffset->setText("-0.02");
        sheet.cmdAdd_Click();
    });
    ASSERT_NE(frm().txtPrism->findText("New pole"), -1);
    EXPECT_EQ(frm().txtPrism->currentIndex(), -1);
    EXPECT_EQ(frm().txtPoleHT->text(), "");
    QStringList asked;
    frm().runModal = [&asked](QDialog& d) {
        asked << d.windowTitle();
        d.reject();
        return d.result();
    };
    frm().cmdShoot_Click();
    EXPECT_EQ(asked, QStringList{"Select Prism"});
    EXPECT_EQ(PointsRS->recordCount(), 7);
}

// A unit added is in the unit list when the editor closes, and the plot
// takes it in; the unit box still shows the record's unit.
TEST_F(ProjectNoticeFollowing, AUnitAddedIsListedAndDrawn)
{
    whenOpened<AddUnits>([](AddUnits& editor) {
        editor.txtUnit->setEditText("C3");
        editor.optType[0]->setChecked(true);
        const char* const corners[] = {"1100", "2100", "1101", "2101"};
        for (int i = 0; i < 4; ++i)
            editor.XY[i]->setText(QLatin1String(corners[i]));
        editor.cmdAddUpdate_Click();
        editor.Command6_Click();
    });
    main->mnuEditUnits->trigger();
    EXPECT_GE(frm().txtUnit->findText("C3"), 0);
    EXPECT_EQ(frm().txtUnit->currentText(), "B2");
    EXPECT_EQ(shownRecNo(), 7);
    EXPECT_EQ(record(7)["UNIT"], "B2");
    QApplication::processEvents();
    EXPECT_TRUE(plotReaches(1101));
    EXPECT_TRUE(plot().PlotArea->point.shown);
    EXPECT_EQ(grid().model->rowCount(), 7);
}

TEST_F(ProjectNoticeFollowing, ADatumAddedIsDrawnAndTakenIntoTheScale)
{
    const std::size_t datums = plot().PlotArea->datums.size();
    whenOpened<frmDatumSheet>([](frmDatumSheet& sheet) {
        sheet.txtName->setText("FAR");
        sheet.txtX->setText("1200");
        sheet.txtY->setText("2200");
        sheet.txtZ->setText("100");
        sheet.Command4_Click();
        sheet.Command2_Click();
    });
    main->mnuCreateDatum->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(plotReaches(1200));
    EXPECT_EQ(plot().PlotArea->datums.size(), datums + 1);
    EXPECT_TRUE(plot().PlotArea->point.shown);
    EXPECT_EQ(shownRecNo(), 7);
}

// Looking at an editor and closing it changes nothing: nothing is announced,
// and the plot keeps a zoom.
TEST_F(ProjectNoticeFollowing, AnEditorClosedWithoutAChangeLeavesThePlotAlone)
{
    plot().extents.side /= 2;
    const PlotExtents zoomed = plot().extents;
    Notices notices;
    whenOpened<frmDatumSheet>([](frmDatumSheet& sheet) { sheet.Command2_Click(); });
    main->mnuCreateDatum->trigger();
    whenOpened<AddUnits>([](AddUnits& editor) { editor.Command6_Click(); });
    main->mnuEditUnits->trigger();
    whenOpened<frmPolesheet>([](frmPolesheet& sheet) { sheet.Command2_Click(); });
    main->mnuEditPrisms->trigger();
    QApplication::processEvents();
    EXPECT_EQ(plot().extents.side, zoomed.side);
    EXPECT_TRUE(notices.heard.isEmpty()) << notices.heard.join('|').toStdString();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
}

// The site database copied back from the handheld, with a point recorded
// there far from the others: the plot takes it in with its marker, the grid
// lists it, the screen shows it.
TEST_F(ProjectNoticeFollowing, ADatabaseCopiedBackFromTheHandheldShowsEverywhere)
{
    QTemporaryDir ppc;
    QDir(ppc.path()).mkpath("My Documents");
    PPMount = ppc.path();
    frmCEupdownload window(&frm());
    window.Command2_Click();
    window.cmdDownload_Click();
    window.cmdDownloadFile_Click();
    ASSERT_EQ(window.Label1->text(), "File copied successfully.");
    Dao::Database::open(ppc.filePath("My Documents/sample.mdb"))
        ->execute("INSERT INTO points (RecNo, UNIT, ID, SUFFIX, PRISM, X, Y, Z) "
                  "VALUES (8, 'B2', '    3', 0, 1.5, 1300, 2300, 100)");
    window.cmdUpload_Click();
    window.cmduploadfile_Click();
    ASSERT_EQ(window.Label1->text(), "File copied successfully.");
    window.Command1_Click();
    QApplication::processEvents();
    EXPECT_EQ(frm().txtTotalRecords->text(), "8");
    EXPECT_TRUE(plotReaches(1300));
    EXPECT_TRUE(plot().PlotArea->point.shown);
    EXPECT_EQ(plot().PlotArea->point.at, QPointF(1300, 2300));
    EXPECT_EQ(grid().model->rowCount(), 8);
    EXPECT_EQ(frm().txtPrism->currentText(), "Pole 1.50");
}

// A project opened again without its site database leaves nothing to plot:
// the plot closes, the grid and the lists are empty.
TEST_F(ProjectNoticeFollowing, AProjectWithoutItsDatabaseClosesThePlotAndEmptiesTheGrid)
{
    ASSERT_TRUE(QFile::rename(dir.filePath("sample.mdb"), dir.filePath("elsewhere.mdb")));
    main->Filelist_Click(1);
    QApplication::processEvents();
    EXPECT_FALSE(SiteDB);
    EXPECT_FALSE(plot().isLoaded());
    EXPECT_FALSE(PlotShowing);
    EXPECT_EQ(grid().model->rowCount(), 0);
    EXPECT_EQ(frm().txtPrism->count(), 0);
    EXPECT_EQ(frm().txtUnit->count(), 0);
}

// A units table of another database that lacks a column the program reads
// is not imported, so the site database stays one the program can open: the
// windows go on showing the project as they did.
TEST_F(ProjectNoticeFollowing, AnImportTheProgramCouldNotReadLeavesTheWindowsOnTheProject)
{
    const QString source = dir.filePath("other.mdb");
    auto db = Dao::Database::create(source);
    db->createTable("Ostrel_Units", {{"Unit", Dao::Type::Text, 40}, {"ID", Dao::Type::Text, 40}});
    db->execute("INSERT INTO Ostrel_Units VALUES ('Z9', NULL)");
    const int units = frm().txtUnit->count();
    ImportTables(*db, {"ostrel_units"}, [](const QString&) {});
    QApplication::processEvents();
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].contains("has no column MinX")) << prompter.messages[0].toStdString();
    EXPECT_TRUE(SiteDB);
    EXPECT_TRUE(plot().isLoaded());
    EXPECT_TRUE(PlotShowing);
    EXPECT_EQ(grid().model->rowCount(), 7);
    EXPECT_EQ(frm().txtUnit->count(), units);
}

// A field added in the field editor: the points table no longer fits the
// fields, a new one is made; the prism chosen stays, the grid shows the new
// table with the field's column and the plot the empty table.
class FieldAdded : public ProjectNoticeFollowing {
protected:
    void addFieldAndNewTable()
    {
        main->mnuEditFields->trigger();
        auto* editor = main->findChild<frmEditField*>();
        ASSERT_TRUE(editor);
        prompter.inputs = {QStringLiteral("finds")};
        editor->cmdNew_Click(1);
        editor->optType_Click(1);
        editor->Command2_Click();
        // The earlier edition's chooser stays open beside the program.
        ChoosePointsTable(*main, QStringLiteral("season2"));
        if (auto* chooser = main->findChild<frmPointfiles*>()) {
            chooser->tablename->setText(QStringLiteral("season2"));
            chooser->Command1_Click(0);
        }
        QApplication::processEvents();
    }
    void expectTheWindowsFollow()
    {
        EXPECT_EQ(PointsTable, "season2") << prompter.messages.join('|').toStdString();
        EXPECT_EQ(frm().txtPrism->currentText(), "Pole 1.50");
        EXPECT_EQ(frm().txtPoleHT->text(), "1.5");
        EXPECT_EQ(grid().model->rowCount(), 0);
        QStringList columns;
        for (const Dao::Field& f : grid().model->columns())
            columns << f.name.toUpper();
        EXPECT_TRUE(columns.contains("FINDS"));
        EXPECT_FALSE(plot().PlotArea->point.shown);
    }
};

TEST_F(FieldAdded, ThePrismStaysChosenAndTheViewsShowTheNewTable)
{
    addFieldAndNewTable();
    expectTheWindowsFollow();
}

class EarlierFieldAdded : private EarlierEdition, public FieldAdded {};

TEST_F(EarlierFieldAdded, ThePrismStaysChosenAndTheViewsShowTheNewTable)
{
    addFieldAndNewTable();
    expectTheWindowsFollow();
}

} // namespace
