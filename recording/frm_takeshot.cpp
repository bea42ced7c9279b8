/*
 * Builds a window with a 0 to 100 progress bar starting at 0 and a Cancel button. Both are placed
 * and then centred horizontally, and Cancel only closes the window.
 */
#include "frm_takeshot.h"

#include "fit_texts.h"
#include "placement.h"

#include <QProgressBar>
#include <QPushButton>

using namespace OstrelWindows;

frmTakeshot::frmTakeshot(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Recording point..."));
    setFixedSize(Px(4800), Px(1800));
    progress = new QProgressBar(this);
    progress->setRange(0, 100);
    progress->setValue(0);
    PlaceTwips(progress, 0, 300, 4200, 315);
    Command1 = new QPushButton(QStringLiteral("&Cancel"), this);
    PlaceTwips(Command1, 0, 900, 1215, 375);
    // Both centred across the window.
    for (QWidget* w : std::initializer_list<QWidget*>{progress, Command1})
        w->move(width() / 2 - w->width() / 2, w->y());
    setCursor(Qt::ArrowCursor);
    connect(Command1, &QPushButton::clicked, this, &QDialog::close);
    CenterOnMain(this);
    FitTextsWhenShown(this);
}
