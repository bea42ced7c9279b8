/*
 * Builds the fixed-size About dialog as six centred labels stacked in twips, its caption and first
 * line from the edition's rules unless these are empty, the version string then.
 */
#include "frm_about.h"

#include "fit_texts.h"
#include "placement.h"
#include "shell_edition.h"

#include <QLabel>

using namespace OstrelWindows;

frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint)
{
    const QString version =
        QStringLiteral("Ostrel Version %1.%2").arg(Ostrel::VersionMajor).arg(Ostrel::VersionMinor);
    // The earlier edition keeps the texts of its design.
    const Ostrel::ShellRules& edition = Ostrel::ShellEdition();
    setWindowTitle(edition.aboutCaption.isEmpty() ? version : edition.aboutCaption);
    setFixedSize(Px(5400), Px(2880));
    // The edition follows the version as the rest of its sentence.
    const QString lines[] = {
        edition.aboutFirstLine.isEmpty() ? version : edition.aboutFirstLine,
        edition.editionLine,
        QStringLiteral("Recording finds and features on an excavation"),
        QStringLiteral("with a total station"),
        QStringLiteral("Site databases: SQLite"),
        QStringLiteral("Windows and dialogs: Qt"),
    };
    // Six matches the texts and the slots of Label1.
    for (int k = 0; k < 6; ++k) {
        Label1[k] = new QLabel(lines[k], this);
        Label1[k]->setAlignment(Qt::AlignCenter);
        // Labels are 390 twips apart: the sixth starts at 240 + 390 × 5 = 2190 and ends at 2505,
        // inside the 2880-twip height.
        PlaceTwips(Label1[k], 120, 240 + 390 * k, 5160, 315);
    }
    QFont bold = Label1[0]->font();
    bold.setBold(true);
    Label1[0]->setFont(bold);
    CenterOnMain(this);
    FitTextsWhenShown(this);
}
