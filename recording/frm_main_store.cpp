// Taking a shot: the measurement with the chosen prism, shown in the
// instrument boxes and appended to the points table; and the storing of a
// plan, a shot's or the unit box's.
#include "frm_main.h"
#include "state.h"

#include "db/database.h"
#include "edition.h"
#include "exchange.h"
#include "helpers.h"
#include "point_edits.h"
#include "points_notice.h"
#include "points_table.h"
#include "reporting.h"
#include "screen_text.h"
#include "shot.h"
#include "site_database.h"
#include "stored_shot.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace Ostrel;

namespace {

// The built-in fields in the order their columns are written.
const char* const FixedFields[] = {"UNIT", "ID", "SUFFIX", "PRISM", "X", "Y", "Z", "VANGLE", "HANGLE", "SLOPED"};

} // namespace

void frmMain::refreshShotCommands()
{
    const bool enabled = shotsRunning == 0 && !OstrelWindows::InstrumentBusy();
    for (QPushButton* b : {cmdShoot, cmdPlusShot, Command1})
        b->setEnabled(enabled);
    for (int n = 1; n <= MaxButtons; ++n)
        Button[n]->setEnabled(enabled);
}

// The pole height and offset of the prism chosen in the box; 0 without one.
void frmMain::takePrismFrom(const QComboBox& prisms)
{
    const int k = prisms.currentIndex() >= 0 ? prisms.currentData().toInt() : 0;
    const bool chosen = k >= 1 && k <= MaxPrisms;
    Shot.PoleHeight = chosen ? PoleHeights[k] : 0;
    Shot.PoleOffset = chosen ? PoleOffsets[k] : 0;
}

frmMain::ShotOutcome frmMain::Take_Shot(bool newObj, int button)
{
    if (!prismForShot()) {
        CancelFlag = true;
        return ShotOutcome::NotTaken;
    }
    takePrismFrom(*txtPrism);
    ShotLock locked(*this);
    Picture1->setFocus();
    const QStringList shownBefore = instrumentBoxTexts();
    OstrelWindows::MeasureSiteShot(0);
    if (CancelFlag)
        return ShotOutcome::NotTaken;
    showMeasurement();
    // Only a reminder: the shot is stored with the prism it was measured with.
    if (PrismPrompt)
        MsgBox(QStringLiteral("Verify Prism.  Currently set to ") + txtPrism->currentText());
    std::optional<ShotPlan> plan;
    if (!ReportingFailures(QStringLiteral("The shot was not stored"), [&] {
            plan = planShot(newObj, button);
            if (plan)
                storePlanned(*plan);
        })) {
        // Told while the boxes show it; then they show again what they did,
        // as after a cancelled measurement: no value of a shot not stored
        // stays beside the record shown.
        showInstrumentBoxTexts(shownBefore);
        CancelFlag = true;
        return ShotOutcome::NotTaken;
    }
    if (!plan) {
        CancelFlag = true;
        showLastRecord();
        return ShotOutcome::NoUnit;
    }
    return ShotOutcome::Stored;
}

QStringList frmMain::instrumentBoxTexts() const
{
    return {txtXYZ[0]->currentText(), txtXYZ[1]->currentText(), txtXYZ[2]->currentText(),
            txtVangle->text(),        txtHangle->text(),        txtSlopeD->text()};
}

void frmMain::showInstrumentBoxTexts(const QStringList& texts)
{
    for (int k = 0; k < 3; ++k)
        txtXYZ[k]->setEditText(texts.value(k));
    txtVangle->setText(texts.value(3));
    txtHangle->setText(texts.value(4));
    txtSlopeD->setText(texts.value(5));
}

void frmMain::showMeasurement()
{
    const double xyz[] = {Shot.X, Shot.Y, Shot.Z};
    for (int k = 0; k < 3; ++k)
        txtXYZ[k]->setEditText(Fixed(xyz[k], 3));
    txtVangle->setText(SignificantText(Shot.Vangle, 7));
    txtHangle->setText(SignificantText(Shot.Hangle, 7));
    txtSlopeD->setText(SignificantText(Shot.SlopeD, 7));
}

// The record as the boxes give it: the columns of the built-in fields that
// the CFG defines from their boxes, the other fields as their types and
// carry say. A built-in column that refuses its value refuses the shot (a
// Dao::Error); another value its column refuses is told and left out.
ShotPlan frmMain::gatherShot(bool newObj)
{
    ShotPlan plan;
    objectFromBoxes(plan);
    for (const char* name : FixedFields) {
        const QString column = QLatin1String(name);
        if (!FieldIndexOf(column))
            continue;
        QVariant value = BoxText(FixedBox(column));
        if (column == QLatin1String("ID"))
            value = OstrelWindows::PadID(value.toString());
        else if (column == QLatin1String("PRISM"))
            value = Shot.PoleHeight;
        plan.set({{column, value}});
    }
    for (int i = 1; i <= std::min(FieldCount, MaxFields); ++i) {
        const QString name = FieldName[i].toUpper();
        if (FixedControlOf(name) != FixedControl::None)
            continue;
        QString value;
        if (name == QLatin1String("DATE"))
            value = DateText();
        else if (name == QLatin1String("TIME"))
            value = TimeText();
        else if (FieldBox(i) && (FieldCarry[i] || (!newObj && Rules().continuationTakesEveryField)))
            value = BoxText(FieldBox(i));
        else
            continue;
        // The blanks an empty box gets for the caret are no value.
        if (value.trimmed().isEmpty())
            value.clear();
        try {
            plan.set({{FieldName[i], value}});
        } catch (const Dao::Error& e) {
            MsgBox(e.description());
        }
    }
    return plan;
}

// Stores the plan, a new shot or a change of the shown one, then shows its
// record and tells the other windows once; a unit that got its row joins the
// unit list.
void frmMain::storePlanned(const ShotPlan& plan)
{
    const bool newRecord = !plan.toStore().recNo;
    const int recNo = StoreShot(plan.toStore());
    if (newRecord) {
        const int count = PointsRS->recordCount();
        txtTotalRecords->setText(QString::number(count));
        if (recNo >= 0 && recNo <= MaxRecords)
            RecordPosition[recNo] = count;
        emit shotStored();
    }
    ShowValues();
    AnnouncePointsChange();
    if (plan.addsUnitRow())
        listUnitAdded();
}
