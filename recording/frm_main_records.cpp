// Showing the current record of the points table, and forgetting the
// site database.
#include "frm_main.h"

#include "current_record.h"
#include "db/database.h"
#include "edition.h"
#include "helpers.h"
#include "points_table.h"
#include "records.h"
#include "reporting.h"
#include "screen_text.h"

#include <QComboBox>
#include <QLineEdit>

using namespace Ostrel;

namespace {

// A column of the current record; no value when the table lacks it.
QVariant column(const QString& name)
{
    if (!PointsRS->hasField(name))
        return {};
    return PointsRS->value(name);
}

bool isFixedField(const QString& name) { return FixedControlOf(name) != FixedControl::None; }

} // namespace

// A current record that is gone (another program deleted it) gives its
// place to the record that followed it, or to the last; a table that lost
// every record shows no record.
void frmMain::ShowValues()
{
    if (!PointsTableOpen())
        return;
    QStringList unreadable;
    {
        // The record's columns are read as one, and the lock on the file
        // is let go before any message.
        PointsReading reading;
        if (PointsRS && PointsRS->currentDeleted() && PointsRS->recordCount() > 0) {
            PointsRS->moveNext();
            if (PointsRS->eof())
                PointsRS->moveLast();
        }
        if (!PointsRS || PointsRS->recordCount() == 0) {
            txtCurrentRecord->setText(QStringLiteral("0"));
            txtTotalRecords->setText(QStringLiteral("0"));
            if (Rules().emptyTableClearsScreen)
                showEmptyTable();
            else if (showsRecord)
                forgetShownRecord();
            return;
        }
        SuspendingEvents suspended;
        FollowRecordPositions();
        // A record number outside the table of positions comes only from a
        // table filled elsewhere; it shows no position.
        const QVariant recNo = column(CounterColumn());
        const int r = HasValue(recNo) ? recNo.toInt() : -1;
        txtCurrentRecord->setText(r >= 0 && r <= MaxRecords ? QString::number(RecordPosition[r]) : QString());
        txtTotalRecords->setText(QString::number(PointsRS->recordCount()));
        unreadable = showRecordBoxes();
        showsRecord = true;
        editsStartAgain();
    }
    picksWaitForEnter = false;
    // An empty box alone would hide that the record holds a value there.
    if (!unreadable.isEmpty())
        MsgBox(unreadable.join(u'\n'), Buttons::OK, Icon::Exclamation);
    CheckFields();
    if (!GridShowing)
        Picture1->setFocus();
    emit recordShown();
}

// The boxes of the current record; the messages of the columns that could
// not be read, whose boxes show empty.
QStringList frmMain::showRecordBoxes()
{
    for (QWidget* w : std::initializer_list<QWidget*>{txtID, txtSuffix, txtXYZ[0], txtXYZ[1], txtXYZ[2],
                                                      txtVangle, txtHangle, txtSlopeD, txtPrism})
        w->setEnabled(true);
    for (int i = 1; i <= std::min(FieldCount, MaxFields); ++i)
        if (QWidget* box = FieldBox(i))
            box->setEnabled(true);
    lblBlankFields->hide();

    const QVariant suffix = column(QStringLiteral("SUFFIX"));
    txtUnit->setEditText(ValueText(column(QStringLiteral("UNIT"))));
    txtID->setEditText(OstrelWindows::PadID(ValueText(column(QStringLiteral("ID")))));
    txtSuffix->setText(HasValue(suffix) ? QString::number(suffix.toInt()) : QString());
    LastID = txtID->currentText();
    LastUnit = txtUnit->currentText();
    LastSuffix = static_cast<int>(LeadingNumber(txtSuffix->text()));

    const char* const xyz[] = {"X", "Y", "Z"};
    for (int k = 0; k < 3; ++k) {
        if (txtXYZ[k]->isHidden())
            continue;
        const QVariant v = column(QLatin1String(xyz[k]));
        txtXYZ[k]->setEditText(HasValue(v) ? Fixed(v.toDouble(), 3) : QString());
    }
    const std::pair<QLineEdit*, const char*> angles[] = {
        {txtVangle, "VANGLE"}, {txtHangle, "HANGLE"}, {txtSlopeD, "SLOPED"}};
    for (const auto& [box, name] : angles) {
        if (box->isHidden())
            continue;
        const QVariant v = column(QLatin1String(name));
        box->setText(HasValue(v) ? Fixed(v.toDouble(), 4) : QString());
    }
    // The prism and height boxes show what the next shot will use; the
    // record's own pole height is told where its Z is.
    const QVariant prism = column(QStringLiteral("PRISM"));
    txtXYZ[2]->setToolTip(HasValue(prism) ? QStringLiteral("Pole height of this record: ") + Fixed(prism.toDouble(), 3)
                                          : QString());

    QStringList unreadable;
    for (int i = 1; i <= std::min(FieldCount, MaxFields); ++i) {
        QWidget* box = FieldBox(i);
        if (!box)
            continue;
        QString text;
        try {
            text = ValueText(column(FieldName[i]));
        } catch (const Dao::Error& e) {
            unreadable << ReadingError(FieldName[i], e.description());
        }
        SetBoxText(box, text);
    }
    return unreadable;
}

// The earlier edition's screen of an empty points table: the record's
// boxes emptied and disabled but the unit's, and the first shot's date, time
// and site name waiting in their boxes.
void frmMain::showEmptyTable()
{
    forgetShownRecord();
    SuspendingEvents suspended;
    for (QWidget* w : std::initializer_list<QWidget*>{txtID, txtSuffix, txtXYZ[0], txtXYZ[1], txtXYZ[2],
                                                      txtVangle, txtHangle, txtSlopeD, txtPrism})
        w->setEnabled(false);
    for (int i = 1; i <= std::min(FieldCount, MaxFields); ++i) {
        QWidget* box = FieldBox(i);
        if (!box)
            continue;
        const QString name = FieldName[i].toUpper();
        if (TextBox[i] && name == QLatin1String("DATE"))
            SetBoxText(box, DateText());
        else if (TextBox[i] && name == QLatin1String("TIME"))
            SetBoxText(box, TimeText());
        else if (TextBox[i] && name == QLatin1String("SITENAME"))
            SetBoxText(box, SiteName);
        box->setEnabled(false);
    }
}

// The screen shows no record: its boxes are emptied, and nothing of a record
// shown before is kept for the boxes to go back to when they are left, nor
// carried into the next shot.
void frmMain::forgetShownRecord()
{
    showsRecord = false;
    SuspendingEvents suspended;
    txtUnit->setEditText(QString());
    EmptyShotBoxes();
    for (int i = 1; i <= std::min(FieldCount, MaxFields); ++i)
        if (QWidget* box = FieldBox(i))
            SetBoxText(box, QString());
    LastUnit.clear();
    LastID.clear();
    LastSuffix = 0;
}

void frmMain::CheckFields()
{
    lblBlankFields->hide();
    if (txtUnit->currentText().isEmpty()) {
        lblBlankFields->setText(QStringLiteral("Unit not entered."));
        lblBlankFields->adjustSize();
        lblBlankFields->show();
        return;
    }
    for (int i = 1; i <= std::min(FieldCount, MaxFields); ++i) {
        if (isFixedField(FieldName[i]))
            continue;
        QWidget* box = FieldBox(i);
        if (box && BoxText(box).isEmpty()) {
            lblBlankFields->setText(QStringLiteral("Record contains blank fields"));
            lblBlankFields->adjustSize();
            lblBlankFields->show();
            return;
        }
    }
}

void frmMain::FindBlankField()
{
    for (int i = 1; i <= std::min(FieldCount, MaxFields); ++i) {
        QWidget* box = FieldBox(i);
        if (!box || !BoxText(box).trimmed().isEmpty())
            continue;
        SetBoxText(box, QString());   // blanks alone are no value: the box waits empty
        box->setFocus();
        return;
    }
}

void frmMain::UpDatePointNo()
{
    RenumberRecords();
}

// The database left takes its record with it: an empty points table opened
// next shows no record, so nothing of it may stay on the screen. Its default
// unit stays while the same database is opened again (see followNotice).
void frmMain::ClearDBfields()
{
    prismChoiceKept = prismChosen();
    ClearDatabaseModel();
    txtPT->setEditText(QString());
    txtCurrentRecord->setText(QStringLiteral("0"));
    txtTotalRecords->setText(QStringLiteral("0"));
    txtPrism->clear();
    for (QComboBox* c : {txtUnit, txtID, txtXYZ[0], txtXYZ[1], txtXYZ[2]}) {
        c->clear();
        c->clearEditText();
    }
    forgetShownRecord();
    StateChanged();
}
