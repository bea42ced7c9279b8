// The handlers that only the earlier edition has on the shared windows:
// Delete Current Point and Hide Plot of the main window, the typed grid
// size of the plot, the data grid read again when it becomes active, the
// check of a typed offset.
#include "db/database.h"
#include "extras_fixture.h"
#include "datum_rules.h"
#include "frm_data_grid.h"
#include "frm_datum_sheet.h"
#include "placement.h"
#include "frm_offset.h"
#include "frm_plot.h"
#include "open_cfg.h"
#include "plot_canvas.h"
#include "points_grid_model.h"
#include "points_table.h"
#include "points_rows.h"
#include "qt_print.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>

using namespace Ostrel;

namespace {

using Handlers = EarlierProgram;

// The earlier edition's deletion asks and tells in its own words.
const QString DeleteWarning = "Warning:  This action will permanently remove records.  Continue anyway?";

TEST_F(Handlers, TheMainWindowHasDeleteCurrentPointAndHidePlot)
{
    EXPECT_EQ(MenuTexts(main->mnuEdit), QStringList({"&Fields", "&Prisms", "&Units", "&Datums", "Shot &Buttons", "-",
                                                 "Delete &Current Point", "Delete &All points"}));
    EXPECT_EQ(MenuTexts(main->mnuPlot), QStringList({"&Points", "&Units", "&Datums", "&All", "-", "&Hide Plot"}));
}

TEST_F(Handlers, DeleteCurrentPointDeletesTheRecordShownWithItsOwnQuestions)
{
    QAction* deleteLast = item(main->mnuEdit, "Delete &Current Point");
    ASSERT_TRUE(deleteLast);
    // The last record, B2-2, alone in its object: the warning, then it is gone.
    prompter.answers = {Answer::Yes};
    deleteLast->trigger();
    EXPECT_EQ(prompter.messages, QStringList({DeleteWarning, "1 records deleted"}));
    EXPECT_EQ(PointsRowCount(), 6);
    EXPECT_TRUE(PointsRow(7).isEmpty());
    // No keeps it.
    prompter.messages.clear();
    deleteLast->trigger();
    EXPECT_EQ(prompter.messages, QStringList{DeleteWarning});
    EXPECT_EQ(PointsRowCount(), 6);
    // An empty table: nothing, and nothing asked.
    SiteDB->execute("DELETE FROM points");
    OstrelWindows::OpenPointsTable();
    prompter.messages.clear();
    deleteLast->trigger();
    EXPECT_TRUE(prompter.messages.isEmpty());
    // No points table.
    PointsTable.clear();
    deleteLast->trigger();
    EXPECT_EQ(prompter.messages, QStringList{"Open points table before performing this operation"});
}

TEST_F(Handlers, HidePlotShowsThenHidesAndShowsTheLoadedPlotInTurn)
{
    QAction* hide = item(main->mnuPlot, "&Hide Plot");
    ASSERT_TRUE(hide);
    const auto shown = [&] { return main->plotWindow().isVisibleTo(main.get()) && main->plotWindow().isLoaded(); };
    // Used first while the plot shows already: it stays shown.
    main->mnuViewPoints->trigger();
    ASSERT_TRUE(shown());
    hide->trigger();
    EXPECT_TRUE(shown());
    EXPECT_EQ(hide->text(), "Hide");
    hide->trigger();
    EXPECT_FALSE(shown());
    EXPECT_TRUE(main->plotWindow().isLoaded());
    EXPECT_EQ(hide->text(), "Show");
    hide->trigger();
    EXPECT_TRUE(shown());
    EXPECT_EQ(hide->text(), "Hide");
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(Handlers, TheGridSizeMustBeANumberAboveNought)
{
    main->mnuViewPoints->trigger();
    frmPlot& plot = main->plotWindow();
    plot.Grid->setChecked(true);
    const struct {
        const char* size;
        bool redrawn;
    } cases[] = {{"0", false}, {"-1", false}, {"x", false}, {"", false}, {"0.5", true}, {" 2 ", true}};
    for (const auto& c : cases) {
        for (bool enter : {true, false}) {
            SCOPED_TRACE(std::string(c.size) + (enter ? " Enter" : " left"));
            prompter.messages.clear();
            plot.PlotArea->setPicture(QImage(), {});   // a redraw draws it again
            plot.GridSize->setText(c.size);
            if (enter) {
                emit plot.GridSize->returnPressed();
            } else {
                QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
                QApplication::sendEvent(plot.GridSize, &out);
            }
            EXPECT_EQ(prompter.messages,
                      c.redrawn ? QStringList() : QStringList{"Set grid size to number greater than 0"});
            EXPECT_EQ(!plot.PlotArea->picture().isNull(), c.redrawn);
            EXPECT_EQ(plot.GridSize->text(), c.size);
        }
    }
    // A message box taking the focus is no leaving: the refusal is told once.
    prompter.messages.clear();
    plot.GridSize->setText("0");
    emit plot.GridSize->returnPressed();
    QFocusEvent toMessage(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(plot.GridSize, &toMessage);
    EXPECT_EQ(prompter.messages, QStringList{"Set grid size to number greater than 0"});
}

TEST_F(Handlers, TheDataGridReadsTheTableAgainWhenItBecomesActive)
{
    main->mnuDataGrid->trigger();
    frmDataGrid& grid = main->dataGridWindow();
    ASSERT_EQ(grid.model->rowCount(), 7);
    // A record stored behind the program's back.
    SiteDB->execute("INSERT INTO points (UNIT, ID, SUFFIX, X, Y, Z) VALUES ('A1', '    9', 0, 1, 2, 3)");
    EXPECT_EQ(grid.model->rowCount(), 7);
    auto* frame = qobject_cast<QMdiSubWindow*>(grid.parentWidget());
    ASSERT_TRUE(frame);
    main->mdiArea->setActiveSubWindow(main->mdiArea->subWindowList().first());
    main->mdiArea->setActiveSubWindow(frame);
    EXPECT_EQ(grid.model->rowCount(), 8);
}

TEST_F(Handlers, ATypedOffsetThatIsNoNumberIsToldAtOnce)
{
    frmOffSet offset(frm());
    const struct {
        const char* text;
        bool told;
    } cases[] = {{"", false}, {"5", false}, {"-0.25", false}, {"5a", true}, {"1.2.3", true}, {"-", true}};
    for (const auto& c : cases) {
        prompter.messages.clear();
        offset.Text1->setText(c.text);
        EXPECT_EQ(prompter.messages, c.told ? QStringList{"Enter numeric value"} : QStringList()) << c.text;
        if (c.told)
            EXPECT_EQ(offset.Text1->selectedText(), c.text);
    }
}

// The user tabs on from a box.
void leave(QWidget* box)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

QStringList storedDatums()
{
    QStringList out;
    for (const DatumGridRow& r : DatumGridRows())
        out << QStringList{r.name, r.x, r.y, r.z}.join(u'|');
    return out;
}

TEST_F(Handlers, TheDatumSheetsColumnsHaveTheirWidthsAfterEveryFilling)
{
    frmDatumSheet sheet(&frm());
    const QFontMetrics m(sheet.font());
    const auto widths = [&] {
        QList<int> out;
        for (int c = 0; c < 5; ++c)
            out << sheet.datumsheet->columnWidth(c);
        return out;
    };
    const int margins = m.horizontalAdvance("00");
    const int coordinate = m.horizontalAdvance("0000.000") + margins;
    const QList<int> expected{OstrelWindows::Px(1500), m.horizontalAdvance("00/00/0000") + margins, coordinate,
                              coordinate, coordinate};
    EXPECT_EQ(widths(), expected);
    sheet.datumsheet->setColumnWidth(0, 5);
    sheet.FillDatumGrid();
    EXPECT_EQ(widths(), expected);
}

TEST_F(Handlers, ATypedDatumNameThatIsStoredIsReplacedAtSaveOnlyAfterYes)
{
    frmDatumSheet sheet(&frm());
    const QString question = "DATUM A already exists.  Replace?";
    // No: the focus goes back to the name, selected; the datum stays.
    sheet.txtName->setText("DATUM A");
    leave(sheet.txtName);
    EXPECT_EQ(prompter.messages, QStringList{question});
    EXPECT_EQ(prompter.defaultOf.value(question), Answer::No);
    QApplication::processEvents();
    EXPECT_EQ(sheet.txtName->selectedText(), "DATUM A");
    EXPECT_TRUE(sheet.replaceAgreed.isEmpty());
    // Yes by Enter: nothing is deleted until Save, which replaces it in one step.
    prompter.messages.clear();
    prompter.answers = {Answer::Yes};
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(sheet.txtName, &enter);
    EXPECT_EQ(prompter.messages, QStringList{question});
    EXPECT_EQ(storedDatums().value(0), "DATUM A|1000.000|2000.000|100.000");
    sheet.txtX->setText("1");
    sheet.txtY->setText("2");
    sheet.txtZ->setText("3");
    sheet.Command4_Click();
    EXPECT_EQ(storedDatums().value(0), "DATUM A|1.000|2.000|3.000");
    EXPECT_EQ(storedDatums().size(), 3);
    EXPECT_EQ(prompter.messages.size(), 1);
    // A name not stored asks nothing.
    sheet.txtName->setText("NEW");
    leave(sheet.txtName);
    EXPECT_EQ(prompter.messages.size(), 1);
}

// Enter in the name box checks the name and presses no button: Record
// would take a measurement into the coordinates.
TEST_F(Handlers, EnterInTheDatumNameBoxChecksTheNameOnly)
{
    frmDatumSheet sheet(&frm());
    sheet.show();
    warning(Warning::Pole) = true;   // Record would tell that no prism is defined
    const struct {
        const char* name;
        QStringList told;
    } cases[] = {{"NEW", {}}, {"DATUM A", {"DATUM A already exists.  Replace?"}}};
    for (const auto& c : cases) {
        prompter.messages.clear();
        sheet.txtName->setText(c.name);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(sheet.txtName, &enter);
        EXPECT_EQ(prompter.messages, c.told) << c.name;
        EXPECT_EQ(sheet.txtX->text(), "");
    }
}

TEST_F(Handlers, ADatumCoordinateLeftThatIsNoNumberIsTold)
{
    frmDatumSheet sheet(&frm());
    const struct {
        QLineEdit* box;
        const char* text;
        const char* message;
    } cases[] = {{sheet.txtX, "", "Enter numeric value for X"},
                 {sheet.txtY, "12", nullptr},
                 {sheet.txtZ, "1.2.3", "Enter numeric value for Z"}};
    for (const auto& c : cases) {
        prompter.messages.clear();
        c.box->setText(c.text);
        leave(c.box);
        EXPECT_EQ(prompter.messages, c.message ? QStringList{c.message} : QStringList()) << c.text;
        EXPECT_EQ(c.box->text(), c.text);
    }
}

TEST(ExtrasOfTheEarlierEdition, OnlyTheProgramThatInstallsThemHasThem)
{
    ScriptedPrompter prompter;
    const auto hasDeleteLast = [](const mdiMain& main) {
        for (const QAction* a : main.mnuEdit->actions())
            if (a->text() == "Delete &Current Point")
                return true;
        return false;
    };
    {
        EarlierEdition earlier;
        mdiMain main;
        EXPECT_FALSE(hasDeleteLast(main));
    }
    ExtrasInstalled extras;
    mdiMain main;
    EXPECT_TRUE(hasDeleteLast(main));
}

} // namespace
