/*
 * Builds a titled window sized in twips, with one background-filled picture that is refitted on
 * each resize.
 */
#include "map_window.h"

#include "design_font.h"
#include "placement.h"
#include "state.h"

using namespace Ostrel;
using OstrelWindows::Px;

MapWindow::MapWindow(const QString& title, int widthTwips, int heightTwips, QWidget* owner)
    : QWidget(owner, Qt::Window)
{
    setWindowTitle(title);
    setFont(DesignFont(8.25));
    resize(Px(widthTwips), Px(heightTwips));
    picture = new QWidget(this);
    picture->setAutoFillBackground(true);
    if (owner)
        move(owner->geometry().center() - rect().center());
}

void MapWindow::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Clamping at zero stops a window smaller than its margins from giving the picture a negative
    // size.
    picture->setGeometry(0, 0, std::max(0, width() - Px(FormMargin)), std::max(0, height() - Px(FormHeightMargin)));
}
