// Deleting the shown shot or its whole object.
#include "frm_main.h"

#include "current_record.h"
#include "db/database.h"
#include "edition.h"
#include "helpers.h"
#include "point_edits.h"
#include "points_notice.h"
#include "reporting.h"
#include "screen_text.h"
#include "site_database.h"

#include <QComboBox>
#include <QLineEdit>

using namespace Ostrel;

void frmMain::Command2_Click()
{
    if (!PointsTableOpen()) {
        MsgBox(QStringLiteral("Open points table before performing this operation"));
        return;
    }
    if (PointsRS && PointsRS->recordCount() > 0)
        DeleteRecord();
}

// The object is the shown record's unit and ID as stored, whatever the boxes
// hold meanwhile. A whole object gives its ID back to its unit in the same
// transaction that deletes its shots.
void frmMain::DeleteRecord()
{
    if (editingLocked() || shownRecordGone() || !HasCurrentRecord())
        return;
    const bool earlier = Rules().earlierDeletion;
    const QString warning = earlier
        ? QStringLiteral("Warning:  This action will permanently remove records.  Continue anyway?")
        : QStringLiteral("Warning:  Deleting will permanently remove records.  Continue anyway?");
    if (MsgBox(warning, Buttons::YesNo, Answer::No) != Answer::Yes)
        return;
    const QString unit = ValueText(RecordValue(QStringLiteral("UNIT")));
    const QString id = ValueText(RecordValue(QStringLiteral("ID")));
    const int suffix = static_cast<int>(LeadingNumber(ValueText(RecordValue(QStringLiteral("SUFFIX")))));
    const int shown = CurrentRecNo();
    const QList<int> shots = ObjectShots(unit, id);
    if (shots.isEmpty())
        return;
    const int neighbour = NeighbourOf(shots);
    bool wholeObject = true;
    if (shots.size() > 1
        && MsgBox(QStringLiteral("Delete all %1 records for %2-%3?").arg(shots.size()).arg(unit, id.trimmed()),
                  Buttons::YesNo)
            != Answer::Yes) {
        if (suffix == 0) {
            MsgBox(QStringLiteral("You cannot delete the first shot in a series.  You must delete the entire object"));
            return;
        }
        wholeObject = false;
    }
    const bool deleted = ReportingFailures(QStringLiteral("The records were not deleted"), [&] {
        Dao::Transaction transaction(OpenDatabase());
        if (wholeObject)
            DecrementID(unit, id, suffix);
        DeleteShots(wholeObject ? shots : QList<int>{shown});
        transaction.commit();
    });
    if (!deleted) {
        PointsRS->seek({shown});
        ShowValues();
        return;
    }
    AnnouncePointsChange();
    // The earlier edition tells how many records went and shows the last one.
    if (earlier) {
        MsgBox(QStringLiteral("%1 records deleted").arg(wholeObject ? shots.size() : 1));
        showAfterDeletion(0, 0);
        return;
    }
    showAfterDeletion(neighbour, shown);
}

// The neighbour of the deleted object; without one, the record that followed
// the deleted one (shown), or the last (neither given). An emptied table
// shows no record (ShowValues).
void frmMain::showAfterDeletion(int neighbour, int shown)
{
    if (PointsRS->recordCount() > 0) {
        if (!neighbour && !shown)
            PointsRS->moveLast();
        else
            PointsRS->seek({neighbour ? neighbour : RecordAfterOrLast(shown)});
    }
    UpDatePointNo();
    ShowValues();
    Picture1->setFocus();
}

// The record shown is no longer in the table (another program deleted it):
// the screen shows the table as it now is, and the command that was to act
// on the record shown stops, telling why.
bool frmMain::shownRecordGone()
{
    bool gone = false;
    {
        PointsReading reading;
        gone = PointsRS && PointsRS->currentDeleted();
    }
    if (!gone)
        return false;
    ShowValues();
    MsgBox(ShownRecordGone());
    return true;
}
