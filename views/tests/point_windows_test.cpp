// The point map and the point sheet, which the program holds but nothing
// opens: their controls fitted to the window, the sheet under the
// recording screen.
#include "frm_point_windows.h"
#include "points_grid_model.h"
#include "sample_shots.h"
#include "state.h"
#include "twips.h"

#include <QLabel>
#include <QTableView>

using namespace Ostrel;

namespace {

using PointWindows = SampleShots;

// The sheet is built against a screen given in twips and must take that screen's left edge, width
// and bottom.
TEST_F(PointWindows, TheSheetStandsUnderTheRecordingScreenAndKeepsItsDataControlUnderTheGrid)
{
    // These margins are what the controls leave free; the checks below read them back as
    // Pixels(150) and Pixels(400).
    FormMargin = 150;
    FormHeightMargin = 400;
    QWidget screen;
    screen.setGeometry(Pixels(600), Pixels(300), Pixels(8205), Pixels(4470));
    frmPointSheet sheet(screen);
    sheet.show();
    EXPECT_EQ(sheet.windowTitle(), "Point Data Sheet");
    // The sheet's top is Pixels(300) + Pixels(4470) - Pixels(2235), so it is 2235 twips high and
    // ends on the screen's bottom.
    EXPECT_EQ(sheet.geometry(), QRect(Pixels(600), Pixels(300) + Pixels(4470) - Pixels(2235), Pixels(8205), Pixels(2235)));
    EXPECT_EQ(sheet.geometry().bottom(), screen.geometry().bottom());
    EXPECT_EQ(sheet.pointdata->text(), "points");
    EXPECT_EQ(sheet.model->rowCount(), 7);
    // The loop grows the window and then shrinks it, so the layout must follow each resize and not
    // only the first.
    for (const QSize size : {QSize(500, 400), QSize(300, 200)}) {
        sheet.resize(size);
        EXPECT_EQ(sheet.pointsheet->geometry().topLeft(), QPoint(0, 0));
        EXPECT_EQ(sheet.pointsheet->width(), size.width() - Pixels(150));
        EXPECT_EQ(sheet.pointdata->geometry().top(), sheet.pointsheet->geometry().bottom() + 1);
        EXPECT_EQ(sheet.pointdata->width(), sheet.pointsheet->width());
        // At 400 pixels high, the data control's bottom + 1 is 400 - Pixels(400).
        EXPECT_EQ(sheet.pointdata->geometry().bottom() + 1 + Pixels(400), size.height());
    }
}

TEST_F(PointWindows, TheMapIsABlackPictureFittedToTheWindow)
{
    FormMargin = 150;
    FormHeightMargin = 400;
    frmPointmap map;
    map.show();
    EXPECT_EQ(map.windowTitle(), "Point Map");
    map.resize(Pixels(5460), Pixels(4635));
    // The picture starts at the origin and fills the window less both margins.
    EXPECT_EQ(map.pointmap->geometry(), QRect(0, 0, Pixels(5460) - Pixels(150), Pixels(4635) - Pixels(400)));
    EXPECT_EQ(map.pointmap->palette().color(QPalette::Window), QColor(Qt::black));
}

} // namespace
