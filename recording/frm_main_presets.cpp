// A prism for the shown record, and the writing of columns of the shown
// record.
#include "frm_main.h"
#include "state.h"

#include "current_record.h"
#include "db/database.h"
#include "helpers.h"
#include "points_notice.h"
#include "prism_box.h"
#include "reporting.h"
#include "screen_text.h"

#include <QComboBox>
#include <QLineEdit>

using namespace Ostrel;

// The shown record takes the prism at list position pos, of that pole
// height: Z follows the change of height, and PRISM and Z are stored.
void frmMain::usePrism(int pos, double height)
{
    const double before = currentPoleHeight();
    SelectPrism(*txtPrism, pos);
    txtPoleHT->setText(ValueText(height));
    txtXYZ[2]->setEditText(Fixed(before + LeadingNumber(txtXYZ[2]->currentText()) - height, 3));
    if (HasCurrentRecord())
        writeColumns({{QStringLiteral("PRISM"), txtPoleHT->text()}, {QStringLiteral("Z"), txtXYZ[2]->currentText()}});
}

// The pole height of the shown record; the pole-height box without one.
double frmMain::currentPoleHeight() const
{
    if (const QVariant h = RecordValue(QStringLiteral("PRISM")); HasValue(h))
        return h.toDouble();
    return LeadingNumber(txtPoleHT->text());
}

// Stores the values in the current record; a record that holds them already
// is left alone. A value its column refuses is told, and the record keeps
// what it had.
bool frmMain::writeColumns(const QList<std::pair<QString, QVariant>>& values)
{
    QString writing;
    try {
        if (std::all_of(values.begin(), values.end(), [](const auto& v) {
                return PointsRS->hasField(v.first) && HoldsValue(PointsRS->value(v.first), v.second);
            }))
            return true;
        PointsRS->edit();
        for (const auto& [column, value] : values) {
            writing = column;
            PointsRS->setValue(column, value);
        }
        writing = QStringLiteral("the record");
        PointsRS->update();
        AnnouncePointsChange();
        return true;
    } catch (const Dao::Error& e) {
        PointsRS->cancelUpdate();
        MsgBox(WritingError(writing, e.description()));
        return false;
    }
}
