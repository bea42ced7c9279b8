/*
 * Builds the point map and the point sheet windows and lays out the sheet's controls. The map is a
 * MapWindow whose picture is given a black window palette. The sheet puts a read-only table above
 * a sunken label, takes the lower half of the screen widget's area, and loads its model once when
 * built, reporting a failure as PointsNotRead.
 */
#include "frm_point_windows.h"

#include "design_font.h"
#include "placement.h"
#include "points_grid_model.h"
#include "reporting.h"
#include "state.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>

using namespace Ostrel;
using OstrelWindows::Px;

frmPointmap::frmPointmap(QWidget* owner) : MapWindow(QStringLiteral("Point Map"), 5460, 4635, owner)
{
    QPalette black = pointmap->palette();
    black.setColor(QPalette::Window, Qt::black);
    pointmap->setPalette(black);
}

frmPointSheet::frmPointSheet(const QWidget& screen, QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Point Data Sheet"));
    setFont(DesignFont(8.25));
    model = new PointsGridModel(this);
    pointsheet = new QTableView(this);
    pointsheet->setModel(model);
    pointsheet->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pointsheet->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    pointdata = new QLabel(PointsTable, this);
    pointdata->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Only the label's height is fixed here; resizeEvent keeps that height and sets its width.
    pointdata->resize(pointdata->width(), Px(330));
    const QRect s = screen.geometry();
    // For a screen 600 high at y 100, the sheet starts at 100 + 600 - 300 = 400 and is 300 high,
    // so its bottom meets the screen's bottom.
    setGeometry(s.x(), s.y() + s.height() - s.height() / 2, s.width(), s.height() / 2);
    ReportingFailures(PointsNotRead, [this] { model->reload(); });
}

void frmPointSheet::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // While minimized, the controls keep their last layout.
    if (isMinimized())
        return;
    const int width = std::max(0, this->width() - Px(FormMargin));
    // The grid gets whatever height the label and the bottom margin leave, never below zero; the
    // label starts on the row just below the grid's bottom.
    pointsheet->setGeometry(0, 0, width, std::max(0, height() - pointdata->height() - Px(FormHeightMargin)));
    pointdata->setGeometry(0, pointsheet->geometry().bottom() + 1, width, pointdata->height());
}
