/*
 * Builds a column of labelled boxes, one row per entry in rows, and fills them from the program's
 * global state. Under the earlier-edition rule one row is hidden, the boxes stay editable, only
 * the instrument values are filled and the window is not centred. The single Ok button accepts.
 */
#include "frm_status.h"

#include "dialog_buttons.h"
#include "edition.h"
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
    // Each row pairs the member to create with its caption, in display order from top to bottom.
    const std::pair<QLineEdit**, const char*> rows[] = {
        {&txtcfgfile, "CFG Filename :"},        {&txtinifile, "Ostrel INI Filename :"},
        {&txtdbname, "Database :"},             {&txtPointsTable, "Points Table: "},
        {&txttotalstation, "Total Station :"},  {&txtcomport, "COMPort :"},
        {&txtsettings, "Settings :"},
    };
    // The earlier edition's window has no points-table line, shows only the
    // instrument's settings, lets its boxes be typed into and is not centred.
    const bool earlier = Rules().earlierStatusWindow;
    int top = 120;
    for (const auto& [box, caption] : rows) {
        *box = new QLineEdit(this);
        if (earlier && box == &txtPointsTable) {
            (*box)->hide();
            continue;
        }
        auto* label = new QLabel(QLatin1String(caption), this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        PlaceTwips(label, 120, top, 1800, 285);
        (*box)->setReadOnly(!earlier);
        PlaceTwips(*box, 2040, top, 4920, 285);
        // Rows are 360 twips apart. Seven rows take the button to 120 + 7 × 360 = 2640, and six
        // rows to 2280.
        top += 360;
    }
    // The button sits 60 twips below the last row.
    Command1[0] = DialogButtons(this, {QStringLiteral("&Ok")}, top + 60, 3000, 0)[0];
    connect(Command1[0], &QPushButton::clicked, this, &QDialog::accept);

    txtsettings->setText(COMSettings);
    txtcomport->setText(COMPort);
    txttotalstation->setText(Instrument);
    // Only the current edition shows the files and the points table.
    if (!earlier) {
        txtinifile->setText(SettingsPath());
        txtcfgfile->setText(CFGFile);
        txtdbname->setText(SiteDBFile);
        txtPointsTable->setText(PointsTable);
        CenterOnMain(this);
    }
    FitTextsWhenShown(this);
}
