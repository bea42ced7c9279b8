// The measure-only shot: measured and shown in its window, stored nowhere.
#include "frm_main.h"

#include "frm_xshot.h"
#include "protocol.h"
#include "reporting.h"
#include "serial_link.h"
#include "shot.h"

#include <QComboBox>

using namespace Ostrel;

void frmMain::Command1_Click()
{
    ReportingFailures([this] {
        QString refusal;
        if (SiteDBFile.isEmpty())
            refusal = QStringLiteral("Open Site Database and define prisms before recording points");
        else if (!StationInitialized)
            refusal = QStringLiteral("Total Station not initialized.  Initialize before recording points");
        else if (!PolesRS || PolesRS->recordCount() == 0)
            refusal = QStringLiteral("No prisms defined.  Define before taking a shot");
        else if (!OstrelWindows::IsSimulate(Instrument) && !OstrelWindows::PortOpen())
            refusal = QStringLiteral("Total Station not cabled");
        if (!refusal.isEmpty()) {
            MsgBox(refusal);
            return;
        }
        Picture1->setFocus();
        takePrismFrom(xShot ? *xShot->txtprism : *txtPrism);
        ShotLock locked(*this);
        OstrelWindows::MeasureSiteShot(0);
        if (!CancelFlag && xShot) {
            xShot->ShowShot(Shot);
            xShot->FindUnit(Shot.X, Shot.Y);
        } else if (!CancelFlag) {
            frmXShot window([this] { Command1_Click(); }, this);
            window.ShowShot(Shot);
            window.FindUnit(Shot.X, Shot.Y);
            window.CopyPrisms(*txtPrism);
            XShotShowing = true;
            xShot = &window;
            runModal(window);
            xShot = nullptr;
            XShotShowing = false;
            Picture1->setFocus();
        }
    });
}
