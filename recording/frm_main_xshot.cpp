// The measure-only shot: measured and shown in its window, stored nowhere.
#include "frm_main.h"

#include "frm_select_prism.h"
#include "frm_xshot.h"
#include "prism_box.h"
#include "reporting.h"
#include "restoring.h"
#include "shot.h"

#include <QComboBox>

using namespace Ostrel;

void frmMain::Command1_Click()
{
    ReportingFailures(QStringLiteral("The shot could not be measured"), [this] {
        if (shotRefused(false))
            return;
        Picture1->setFocus();
        // With no prism chosen the X-Shot asks for one, as a stored shot does.
        if (xShot ? !prismInWindow() : !prismForShot())
            return;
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
            {
                // Put back however the window's run ends.
                const Restoring shown(XShotShowing, xShot);
                XShotShowing = true;
                xShot = &window;
                runModal(window);
            }
            Picture1->setFocus();
        }
    });
}

// The X-Shot window's prism: with none chosen there, the prism window
// offers the screen's prisms and the one picked is the window's.
bool frmMain::prismInWindow()
{
    if (xShot->txtprism->currentIndex() >= 0 || xShot->txtprism->count() == 0)
        return true;
    frmSelectPrism window(*txtPrism, this);
    runModal(window);
    if (window.result() != QDialog::Accepted)
        return false;
    SelectPrism(*xShot->txtprism, window.txtprism->currentIndex());
    return true;
}
