#include "frm_status.h"

#include "dialog_buttons.h"
#include "fit_texts.h"
#include "placement.h"
#include "settings_file.h"
#include "state.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Ostrel;
using namespace OstrelWindows;

frmStatus::frmStatus(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Ostrel Status"));
    setFixedSize(Px(7200), Px(3540));
    const std::pair<QLineEdit**, const char*> rows[] = {
        {&txtcfgfile, "CFG Filename :"},        {&txtinifile, "Ostrel INI Filename :"},
        {&txtdbname, "Database :"},             {&txtPointsTable, "Points Table: "},
        {&txttotalstation, "Total Station :"},  {&txtcomport, "COMPort :"},
        {&txtsettings, "Settings :"},
    };
    int top = 120;
    for (const auto& [box, caption] : rows) {
        auto* label = new QLabel(QLatin1String(caption), this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        PlaceTwips(label, 120, top, 1800, 285);
        *box = new QLineEdit(this);
        (*box)->setReadOnly(true);
        PlaceTwips(*box, 2040, top, 4920, 285);
        top += 360;
    }
    Command1[0] = DialogButtons(this, {QStringLiteral("&Ok")}, top + 60, 3000, 0)[0];
    connect(Command1[0], &QPushButton::clicked, this, &QDialog::accept);

    txtinifile->setText(SettingsPath());
    txtsettings->setText(COMSettings);
    txtcomport->setText(COMPort);
    txttotalstation->setText(Instrument);
    txtcfgfile->setText(CFGFile);
    txtdbname->setText(SiteDBFile);
    txtPointsTable->setText(PointsTable);
    CenterOnMain(this);
    FitTextsWhenShown(this);
}
