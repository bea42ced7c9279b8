// The station set-up window: opening, the set-up types, the datum lists and
// the boxes.
#include "frm_station_setup.h"

#include "datum_lookup.h"
#include "helpers.h"
#include "prompter.h"
#include "restoring.h"
#include "setup_edition.h"
#include "setup_look.h"
#include "state.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Ostrel;

namespace {

// SelectDatum is the placeholder text of an empty list. Unknown stands in the station list for
// types whose station is computed.
const QString SelectDatum = QStringLiteral("Select Datum");
const QString Unknown = QStringLiteral("Unknown");

// The help texts are indexed by Type, the same as TypeCaptions, and SetUpTypes_Click shows the
// chosen one.
const char* const TypeHelp[4] = {
    "Select a datum for the Current Station from the pull-down list. Optionally enter a horizontal angle and click "
    "on Set Horizontal Angle button.  And optionally enter instrument height in meters.",
    "Enter Horizontal Reference angle and click on Set H-Angle button.  Select Primary Reference datum and click on "
    "Record Datum Button.",
    "SelectCurrent Station datum and Primary Reference datum, set H-angle, then click on Record Datum button.",
    "First select Primary and Secondary Reference datums.  Then click on Record Datum 1 button, then on Record "
    "Datum 2 button.",
};

// The text that names no datum of a list.
bool NamesNoDatum(const QString& text)
{
    // Unknown is not counted as "no datum", but this is only asked of the two reference lists,
    // which are never set to Unknown.
    return text.isEmpty() || text == SelectDatum;
}

} // namespace

void frmStationSetup::Form_Load()
{
    // With no datums, the function returns before any type is chosen or any list is filled, and
    // showModal still shows the window.
    if (DatumCount() == 0) {
        MsgBox(QStringLiteral("You must define datums before initializing your station.  Use the Edit | Datums menu."));
        return;
    }
    // Direct is chosen first so that remembered station choices go through Direct's branch of
    // Station_Click instead of the refusal the computed types give. chosenType starts at -1, so
    // this always runs SetUpTypes_Click.
    selectType(Direct);
    // This replaces the Direct help text that selectType has just set.
    setuphelp->setText(QStringLiteral("Select datum for Current Station. Enter Horizontal Angle and click on Set "
                                      "H-Angle button. Enter Station Height."));
    AngleSet = false;
    const QStringList names = DatumNames();
    // The earlier edition chooses nothing again.
    const bool remember = SetupEdition().setupRemembered;
    const QString remembered[3] = {remember ? LastStation : QString(), remember ? ReferenceDatum : QString(),
                                   remember ? ReferenceDatum2 : QString()};
    for (int list = 0; list < 3; ++list) {
        Station[list]->clear();
        Station[list]->addItems(names);
        // No item is current and the placeholder is shown, so a list chooses a datum only when a
        // listed name matches.
        Station[list]->setCurrentIndex(-1);
        setListText(list, SelectDatum);
        for (const QString& name : names) {
            // Names are matched without regard to case, and only the first match is chosen.
            // chooseDatum then runs the same action as a click.
            if (name.compare(remembered[list], Qt::CaseInsensitive) == 0) {
                chooseDatum(list, name);
                break;
            }
        }
    }
    // A type the window does not know opens as Direct.
    if (remember)
        selectType(SetupType >= Direct && SetupType <= ThreePoint ? SetupType : Direct);
}

void frmStationSetup::selectType(int index)
{
    // setChecked emits no clicked signal, so the type's action is run here, but only on a change
    // of type.
    SetUpTypes[index]->setChecked(true);
    if (chosenType != index)
        SetUpTypes_Click(index);
}

void frmStationSetup::chooseDatum(int list, const QString& name)
{
    // MatchFixedString matches without regard to case. An unlisted name leaves no current item, so
    // its text is written in directly and Station_Click looks it up by that text.
    const int item = Station[list]->findText(name, Qt::MatchFixedString);
    Station[list]->setCurrentIndex(item);
    if (item < 0)
        setListText(list, name);
    Station_Click(list);
}

void frmStationSetup::SetUpTypes_Click(int index)
{
    chosenType = index;
    setuphelp->setText(QString::fromLatin1(TypeHelp[index]));
    setuphelp->show();
    cmdRecord[0]->hide();
    // Every type first resets what the last one left: the Record button is hidden, lists with
    // empty text lose their boxes, the check is hidden, Accept is withdrawn and any pending
    // station is dropped.
    for (int list = 0; list < 3; ++list)
        if (listText(list).isEmpty())
            clearBoxes(list);
    frmCoordinates->hide();
    acceptAllowed = false;
    completeStation = nullptr;
    switch (index) {
    case Direct:
        Frame1[0]->hide();
        Frame1[1]->hide();
        // On leaving a computed-station type, Unknown goes back to the placeholder, so the station
        // list invites a choice again.
        if (listText(0) == Unknown)
            setListText(0, SelectDatum);
        lockStationList(false);
        LockBox(txtStationHeight, false);
        LockBox(txtReferenceAngle, false);
        lblPrism->hide();
        txtPrism->hide();
        break;
    case OnePoint:
        setListText(0, Unknown);
        lockStationList(true);
        Frame1[0]->show();
        Frame1[1]->hide();
        clearBoxes(0);
        txtStationHeight->clear();
        txtReferenceAngle->clear();
        LockBox(txtStationHeight, true);
        // The earlier edition takes no angle here: the instrument's is used.
        LockBox(txtReferenceAngle, !SetupEdition().onePointAngle);
        break;
    case TwoPoint:
        Frame1[0]->show();
        Frame1[1]->hide();
        if (listText(0) == Unknown)
            setListText(0, SelectDatum);
        LockBox(txtStationHeight, true);
        LockBox(txtReferenceAngle, true);
        txtStationHeight->clear();
        txtReferenceAngle->clear();
        lockStationList(false);
        // A station datum already chosen keeps its coordinates, because only the placeholder's
        // boxes are cleared.
        if (listText(0) == SelectDatum)
            clearBoxes(0);
        // Clicking an already chosen primary again shows its azimuth and the Record button without
        // the user choosing it again.
        if (!NamesNoDatum(listText(1)) && SetupEdition().angleOnTypeChoice)
            Station_Click(1);
        break;
    case ThreePoint:
        Frame1[0]->show();
        Frame1[1]->show();
        setListText(0, Unknown);
        lockStationList(true);
        clearBoxes(0);
        LockBox(txtStationHeight, true);
        LockBox(txtReferenceAngle, true);
        txtStationHeight->clear();
        txtReferenceAngle->clear();
        // Clicking list 2 shows Record Datum 1 whenever list 1 holds text.
        for (int list = 1; list <= 2; ++list)
            if (!NamesNoDatum(listText(list)) && SetupEdition().angleOnTypeChoice)
                Station_Click(list);
        break;
    }
    // acceptAllowed is now false, so Accept is always disabled after a change of type.
    refreshAccept();
}

void frmStationSetup::Station_Click(int list)
{
    const QString name = listText(list);
    // The boxes are filled only when the text names a known datum. shownDatum keeps that name, so
    // Station_Change can tell typing from the datum shown.
    if (const std::optional<DatumRow> datum = FindDatum(name)) {
        txtX[list]->setText(CoordinateText(datum->x));
        txtY[list]->setText(CoordinateText(datum->y));
        txtZ[list]->setText(CoordinateText(datum->z));
        shownDatum[list] = name;
        if (list == 0)
            stationDatum = datumOf(0);
    }
    if (list == 1) {
        if (chosenType == TwoPoint && listText(0) != SelectDatum) {
            showAzimuthToPrimary();
            showRecordButton(QStringLiteral("Record Datum"));
        } else if (chosenType == OnePoint) {
            showRecordButton(QStringLiteral("Record Datum"));
        } else if (chosenType == ThreePoint && !listText(2).isEmpty()) {
            showRecordButton(QStringLiteral("Record Datum 1"));
        }
        // The name is stored as it stands, even when no datum matched. Form_Load chooses it again
        // later if remembering is on.
        ReferenceDatum = name;
    } else if (list == 2) {
        if (!listText(1).isEmpty())
            showRecordButton(QStringLiteral("Record Datum 1"));
        ReferenceDatum2 = name;
    } else if (chosenType == Direct) {
        // Accept still needs coordinates in the station boxes, so an unknown name leaves it
        // disabled.
        acceptAllowed = true;
        refreshAccept();
    } else if (chosenType == OnePoint) {
        MsgBox(QStringLiteral("For this type of setup, enter only the reference angle to the known Primary Site Datum"));
        // For a computed station the choice is refused: the text is emptied, not set back to
        // Unknown, and its boxes and height are cleared.
        setListText(0, QString());
        clearBoxes(0);
        txtStationHeight->clear();
    } else if (chosenType == TwoPoint) {
        if (!NamesNoDatum(listText(1))) {
            showAzimuthToPrimary();
            showRecordButton(QStringLiteral("Record Datum"));
            // The angle box now holds the newly computed azimuth, so AngleSet is reset.
            AngleSet = false;
        }
    } else if (chosenType == ThreePoint) {
        MsgBox(QStringLiteral("For this type of setup do not choose a station name."));
        setListText(0, QString());
        clearBoxes(0);
        txtStationHeight->clear();
        txtReferenceAngle->clear();
    }
}

// A list whose text no longer names the datum its boxes show has no datum:
// its boxes are emptied, so that nothing is computed from them.
void frmStationSetup::Station_Change(int list)
{
    const QString text = listText(list);
    // Once boxes are cleared, shownDatum is empty too, so retyping the old name does not refill
    // them; only Station_Click does.
    if (!text.isEmpty() && text.compare(shownDatum[list], Qt::CaseInsensitive) == 0)
        return;
    clearBoxes(list);
    if (list == 0 && text.isEmpty()) {
        txtStationHeight->clear();
        txtReferenceAngle->clear();
    }
}

void frmStationSetup::txtReferenceAngle_Change()
{
    const bool angle = !txtReferenceAngle->text().isEmpty();
    cmdHangle->setVisible(angle);
    // Without flipForEveryType, the flip button appears only for Direct and OnePoint. Making Set
    // the default lets Enter send the angle.
    calccomp->setVisible(angle && (SetupEdition().flipForEveryType || chosenType == Direct || chosenType == OnePoint));
    if (angle)
        makeDefault(cmdHangle);
}

bool frmStationSetup::txtReferenceAngle_LostFocus()
{
    if (const std::optional<QString> angle = CheckedAngleText(txtReferenceAngle->text())) {
        // The checked angle replaces the typed text in its normalised form.
        txtReferenceAngle->setText(*angle);
        return true;
    }
    const Raised asking(checking);
    MsgBox(QStringLiteral("Enter value between 0 and 360 degrees (ddd.mmss) for Angle to Reference Datum"));
    return false;
}

bool frmStationSetup::txtStationHeight_LostFocus()
{
    // Unlike the angle, a valid height is left exactly as typed.
    if (BoxNumber(txtStationHeight->text()))
        return true;
    const Raised asking(checking);
    MsgBox(QStringLiteral("Enter Station Height as numeric value"));
    return false;
}

QString frmStationSetup::listText(int list) const
{
    return Station[list]->currentText();
}

void frmStationSetup::setListText(int list, const QString& text)
{
    // For an editable list this sets the text that listText reads, without choosing an item.
    Station[list]->setEditText(text);
}

void frmStationSetup::clearBoxes(int list)
{
    for (QLineEdit* box : {txtX[list], txtY[list], txtZ[list]})
        box->clear();
    shownDatum[list].clear();
    if (list == 0) {
        stationDatum.reset();
        // Without a station datum or a pending station, stationReady fails, so Accept goes off at
        // the next refreshAccept.
        completeStation = nullptr;
    }
}

void frmStationSetup::showStation(const Point3& station)
{
    // The computed station is written with Fixed to 3 places, while datums use CoordinateText.
    txtX[0]->setText(Fixed(station.x, 3));
    txtY[0]->setText(Fixed(station.y, 3));
    txtZ[0]->setText(Fixed(station.z, 3));
}

std::optional<Point3> frmStationSetup::datumOf(int list) const
{
    // The result is empty unless PointOfBoxes can make a point from all three texts.
    return PointOfBoxes(txtX[list]->text(), txtY[list]->text(), txtZ[list]->text());
}

void frmStationSetup::lockStationList(bool locked)
{
    // Only the station list is disabled; code can still set its text.
    Station[0]->setEnabled(!locked);
}

void frmStationSetup::showRecordButton(const QString& caption)
{
    cmdRecord[0]->setText(caption);
    cmdRecord[0]->show();
}

// The azimuth from the station datum to the primary datum, when both are known.
void frmStationSetup::showAzimuthToPrimary()
{
    const std::optional<Point3> primary = datumOf(1);
    if (stationDatum && primary)
        txtReferenceAngle->setText(ReferenceAngleText(AzimuthBetween(*stationDatum, *primary)));
}

void frmStationSetup::makeDefault(QPushButton* button)
{
    // findChildren searches the frames too, so exactly this one button, hidden or not, is default
    // afterwards.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setDefault(b == button);
}

void frmStationSetup::stationAvailable()
{
    acceptAllowed = true;
    makeDefault(cmdAcceptStation);
    refreshAccept();
}

// Accept only while a station stands in the boxes and no exchange runs.
void frmStationSetup::refreshAccept()
{
    // Accept needs three things at once: a step allowing it, no exchange with the instrument
    // running, and a station ready.
    cmdAcceptStation->setEnabled(acceptAllowed && !waiting && stationReady());
}

bool frmStationSetup::stationReady() const
{
    // A pending completion counts as ready even while the station's boxes are still empty.
    return datumOf(0).has_value() || completeStation;
}
