#include "frm_horiz_angle.h"

#include "exchange.h"
#include "measurement.h"
#include "prompter.h"
#include "state.h"
#include "fit_texts.h"
#include "placement.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

using namespace Ostrel;
using namespace OstrelWindows;

namespace {

// Empty, or a number with a decimal point.
bool IsAngleText(const QString& text)
{
    const QString t = text.trimmed();
    bool number = false;
    t.toDouble(&number);
    return t.isEmpty() || (t.contains(u'.') && number);
}

} // namespace

void frmHorizAngle::showModal(QWidget* parent)
{
    frmHorizAngle window(parent);
    window.exec();
}

frmHorizAngle::frmHorizAngle(QWidget* parent) : QDialog(parent, NoControlBox)
{
    setWindowTitle(QStringLiteral("Set Horizontal Angle"));
    setFixedSize(Px(4800), Px(1560));
    Label1 = new QLabel(QStringLiteral("Enter Horizontal Angle (DDD.MMSS)"), this);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    PlaceTwips(Label1, 240, 180, 4320, 285);
    Text1 = new QLineEdit(this);
    PlaceTwips(Text1, 240, 600, 1800, 315);
    // Only digits and the point can be typed.
    Text1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), Text1));
    Text1->installEventFilter(this);
    Command1 = new QPushButton(QStringLiteral("Set Angle"), this);
    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    PlaceTwips(Command1, 2280, 570, 1095, 375);
    PlaceTwips(Command2, 3480, 570, 1095, 375);
    // Cancel takes no focus, so that pressing it does not check the box first.
    Command2->setFocusPolicy(Qt::NoFocus);
    connect(Command1, &QPushButton::clicked, this, &frmHorizAngle::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmHorizAngle::Command2_Click);
    // Set Angle starts nothing while the instrument is busy.
    Command1->setEnabled(!InstrumentBusy());
    connect(&exchangeSignals(), &ExchangeSignals::busyChanged, this, [this](bool busy) { Command1->setEnabled(!busy); });
    CenterOnMain(this);
    FitTextsWhenShown(this);
}

// Only the user moving on within the window checks the box, not a message
// box or another window taking the focus.
bool frmHorizAngle::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text1 && event->type() == QEvent::FocusOut && !checking) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason)
            Text1_LostFocus();
    }
    return QDialog::eventFilter(watched, event);
}

bool frmHorizAngle::Text1_LostFocus()
{
    if (IsAngleText(Text1->text()))
        return true;
    checking = true;
    MsgBox(QStringLiteral("Enter Horizontal Angle as DDD.MMSS"));
    Text1->setFocus();
    checking = false;
    return false;
}

void frmHorizAngle::Command1_Click()
{
    if (InstrumentBusy())
        return;
    if (Text1->text().isEmpty()) {
        MsgBox(QStringLiteral("Enter horizontal angle"));
        return;
    }
    // Enter in the box does not leave it: the same check as leaving it.
    if (!Text1_LostFocus())
        return;
    // The window stays open when the angle was not set.
    setting = true;
    const bool set = SendHorizontalAngle(Text1->text());
    setting = false;
    if (!set)
        return;
    MsgBox(QStringLiteral("Angle Set"));
    done(Accepted);
}

void frmHorizAngle::Command2_Click()
{
    if (setting)
        CancelFlag = true;   // ends the wait for the instrument
    else
        done(Rejected);
}
