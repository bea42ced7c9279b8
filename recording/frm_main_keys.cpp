// The screen's key preview: every key typed anywhere on the recording screen
// passes Form_KeyDown first.
#include "frm_main.h"

#include "db/database.h"
#include "exchange.h"
#include "frm_select_prism.h"
#include "reporting.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>

using namespace Ostrel;

void frmMain::previewKeys()
{
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

// A key reaches the widgets that hold the one in focus as well; it is
// previewed once, where it is typed.
bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched == QApplication::focusWidget()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (Form_KeyDown(key->key(), key->modifiers()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool frmMain::Form_KeyDown(int keyCode, Qt::KeyboardModifiers shift)
{
    // While the instrument is being talked to no key may start or change
    // anything (another shot would take this one's reply); Esc ends the wait.
    if (OstrelWindows::InstrumentBusy()) {
        if (keyCode != Qt::Key_Escape)
            return true;
        if (StatusPanelVisible[7])
            CancelFlag = true;
        return false;
    }
    if (!PointsTableOpen() || !PointsRS || PointsRS->recordCount() == 0)
        return false;
    if (keyCode == Qt::Key_Escape) {
        Picture1->setFocus();
        return false;
    }
    if (keyCode == Qt::Key_Plus && shift.testFlag(Qt::KeypadModifier)) {
        ReportingFailures([this] {
            cmdPlusShot_Click();
            markUnit(false, false);
            ShowValues();
            Picture1->setFocus();
        });
        return true;
    }
    if ((shift & ~Qt::KeypadModifier) != Qt::ControlModifier || keyCode == Qt::Key_Control || keyCode > 0x7f)
        return false;
    const QString letter(QChar(static_cast<char16_t>(keyCode)));
    for (int n = 1; n <= MaxButtons; ++n)
        if (ButtonVisible[n] && ButtonKey[n] == letter) {
            Button_Click(n);
            return true;
        }
    return false;
}

void frmMain::ShowPrismWindow()
{
    frmSelectPrism window(*txtPrism, this);
    runModal(window);
}
