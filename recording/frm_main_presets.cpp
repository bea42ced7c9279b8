// The presets of a shot button, written into the record of its shot, and
// the writing of columns of the shown record.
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

void frmMain::applyPreset(int field, const QString& value)
{
    if (field < 1 || field > std::min(FieldCount, MaxFields))
        return;
    const QString name = FieldName[field].toLower();
    if (name == QLatin1String("unit")) {
        txtUnit->setEditText(value);
        txtUnit_Enter();
    } else if (name == QLatin1String("id")) {
        if (value.compare(QLatin1String("alpha"), Qt::CaseInsensitive) == 0)
            presetAlphaID();
    } else if (name == QLatin1String("prism")) {
        presetPrism(value);
    } else {
        // Built-in fields without a box of their own show it in the fixed box.
        if (QWidget* box = FieldBox(field) ? FieldBox(field) : FixedBox(name))
            SetBoxText(box, value);
        writeColumns({{FieldName[field], value}});
    }
}

// The new object gets an ID of five random letters; a numeric ID it was
// given goes back to its unit once the record no longer holds it.
void frmMain::presetAlphaID()
{
    LastUnit = txtUnit->currentText();
    LastID = txtID->currentText();
    LastSuffix = static_cast<int>(LeadingNumber(txtSuffix->text()));
    const std::optional<double> id = NumberIn(LastID);
    const bool numeric = id && *id > 0;
    const QString newID = numeric ? OstrelWindows::RandomLetters(5) : LastID;
    if (!writeColumns({{QStringLiteral("ID"), OstrelWindows::PadID(newID)}, {QStringLiteral("SUFFIX"), 0}}))
        return;
    if (numeric) {
        DecrementID(LastUnit, LastID, LastSuffix);
        txtID->setEditText(newID);
    }
    LastID = txtID->currentText();
}

// The record takes the named prism.
void frmMain::presetPrism(const QString& name)
{
    int pos = 0;
    while (pos < txtPrism->count() && txtPrism->itemText(pos).compare(name, Qt::CaseInsensitive) != 0)
        ++pos;
    const int k = txtPrism->itemData(pos).toInt();
    if (pos == txtPrism->count() || k < 1 || k > MaxPrisms) {
        MsgBox(QStringLiteral("Prism name not found in current prism list"));
        return;
    }
    usePrism(pos, PoleHeights[k]);
}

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
