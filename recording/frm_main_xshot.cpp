// The measure-only shot: measured and shown in its window, stored nowhere.
#include "frm_main.h"

#include "frm_xshot.h"
#include "prism_box.h"
#include "reporting.h"
#include "shot.h"

#include <QComboBox>

using namespace Ostrel;

void frmMain::Command1_Click()
{
    ReportingFailures(QStringLiteral("The shot could not be measured"), [this] {
        if (shotRefused(false))
            return;
        Picture1->setFocus();
        takePrismFrom(xShot ? *xShot->txtprism : *txtPrism);
        ShotLock locked(*this);
        OstrelWindows::MeasureSiteShot(0);
        if (!CancelFlag)
            emit measureOnlyShotTaken();
        if (!CancelFlag && xShot) {
            xShot->ShowShot(Shot);
            xShot->FindUnit(Shot.X, Shot.Y);
        } else if (!CancelFlag) {
            frmXShot window([this] { Command1_Click(); }, this);
            window.ShowShot(Shot);
            window.FindUnit(Shot.X, Shot.Y);
            CopyPrismBox(*txtPrism, *window.txtprism);
            XShotShowing = true;
            xShot = &window;
            runModal(window);
            xShot = nullptr;
            XShotShowing = false;
            Picture1->setFocus();
        }
    });
}
