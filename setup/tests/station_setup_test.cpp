// The station set-up window headless, with scripted shots and angles.
#include "frm_station_setup.h"

#include "setup_look.h"
#include "station_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace Ostrel;

namespace {

// These prompt texts are compared word for word with what the scripted prompter recorded.
const QString AngleRange = "Enter value between 0 and 360 degrees (ddd.mmss) for Angle to Reference Datum";
const QString HeightNumeric = "Enter Station Height as numeric value";
const QString NoPrisms = "No prisms defined - cannot initialize station";

// A shorthand for the answers queued in prompter.answers.
Answer OK = Answer::OK;

class StationSetup : public StationSite {
protected:
    void SetUp() override
    {
        // The base SetUp runs first so that the database, the datums and the CFG file exist before
        // the window is wired up.
        StationSite::SetUp();
        // The window's measure hook, and its sendAngle hook where it has one, now go to the
        // scripted instrument, so no instrument link is used.
        instrument.drive(window);
    }
    // Opens the window with the set-up memory given.
    void open(int type, const QString& station = {}, const QString& primary = {}, const QString& secondary = {})
    {
        // The window reads these values in Form_Load, so they must be set before it. The types are
        // 0 direct, 1 one point, 2 two points and 3 resection.
        SetupType = type;
        LastStation = station;
        ReferenceDatum = primary;
        ReferenceDatum2 = secondary;
        window.Form_Load();
    }
    // List 0 holds the current station, list 1 the primary reference datum and list 2 the
    // secondary.
    QString text(int list) const { return window.Station[list]->currentText(); }
    QStringList stationBoxes() const
    {
        // Index 0 of the coordinate boxes holds the station that the window has found or chosen.
        return {window.txtX[0]->text(), window.txtY[0]->text(), window.txtZ[0]->text()};
    }
    QStringList gridRow(int row) const
    {
        QStringList out;
        // Row 0 is the header ("", Expected, Recorded, Difference), and rows 1 and 2 hold X and Y.
        for (int c = 0; c < window.Grid->columnCount(); ++c)
            out << GridText(window.Grid, row, c);
        return out;
    }
    bool accepted() const { return window.result() == QDialog::Accepted; }

    frmStationSetup window;
    ScriptedInstrument instrument;
};

// Types a text into a box key by key, as the user would.
void Type(QWidget* box, const QString& text)
{
    for (QChar c : text) {
        // Each character is sent with key code 0 and only its text, so the box's own key filter
        // decides what is kept.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
}

} // namespace

TEST_F(StationSetup, Window)
{
    // The Accept button starts disabled and the X box is read-only, so a station can only come
    // from a datum or a recording.
    EXPECT_EQ(window.windowTitle(), "Station Setup");
    EXPECT_EQ(window.SetUpTypes[1]->caption(),
              "1 Point - The total station is over an unknown point.  The horizontal angle is already set or can "
              "be set here.  A known datum point can be recorded.");
    EXPECT_EQ(window.Frame1[2]->title(), "Setup Type");
    EXPECT_EQ(window.Frame1[0]->title(), "Primary Reference Datum");
    EXPECT_EQ(window.Frame1[1]->title(), "Secondary Reference Datum");
    EXPECT_EQ(window.Frame2->title(), "Current Station");
    EXPECT_EQ(window.frmCoordinates->title(), "Station Check");
    EXPECT_EQ(window.Label5->text(), "Click Accept button to continue with this station");
    EXPECT_FALSE(window.cmdAcceptStation->isEnabled());
    EXPECT_TRUE(window.txtX[0]->isReadOnly());
}

TEST_F(StationSetup, OpeningWithoutDatums)
{
    // Deleting every row with rowid > 0 removes all datums, and the datum recordset is requeried
    // so the window sees none.
    removeDatums(0);
    open(2, "BASE", "NE");
    EXPECT_EQ(prompter.messages,
              QStringList{"You must define datums before initializing your station.  Use the Edit | Datums menu."});
    EXPECT_EQ(window.Station[0]->count(), 0);
    // With no datums the window selects no type at all, shown as -1.
    EXPECT_EQ(window.type(), -1);
}

// The stored type and datums are chosen again as the window opens, whatever
// the case of the stored names.
TEST_F(StationSetup, OpeningChoosesTheStoredSetUp)
{
    const struct {
        int storedType;
        const char *station, *primary, *secondary;
        int type;
        QStringList lists;
        const char* angle;
        const char* record;   // caption of the visible Record button, or ""
        bool accept;
    } cases[] = {
        {0, "base", "", "", 0, {"BASE", "Select Datum", "Select Datum"}, "", "", true},
        {0, "", "", "", 0, {"Select Datum", "Select Datum", "Select Datum"}, "", "", false},
        {1, "Unknown", "PEG", "", 1, {"Unknown", "PEG", "Select Datum"}, "", "", false},
        {2, "BASE", "ne", "", 2, {"BASE", "NE", "Select Datum"}, "45.0000", "Record Datum", false},
        {3, "Unknown", "WEST", "EAST", 3, {"Unknown", "WEST", "EAST"}, "", "Record Datum 1", false},
        {7, "BASE", "", "", 0, {"BASE", "Select Datum", "Select Datum"}, "", "", true},
        {-1, "BASE", "", "", 0, {"BASE", "Select Datum", "Select Datum"}, "", "", true},
    };
    // Each case uses a new window. The lower-case names "base" and "ne" still select BASE and NE.
    // Stored types 7 and -1 fall back to the direct type 0, and for type 2 the angle box shows the
    // azimuth from BASE (0,0) to NE (10,10), which is 45.0000.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.storedType);
        frmStationSetup w;
        SetupType = c.storedType;
        LastStation = c.station;
        ReferenceDatum = c.primary;
        ReferenceDatum2 = c.secondary;
        w.Form_Load();
        EXPECT_EQ(w.type(), c.type);
        EXPECT_TRUE(w.SetUpTypes[c.type]->isChecked());
        EXPECT_EQ((QStringList{w.Station[0]->currentText(), w.Station[1]->currentText(), w.Station[2]->currentText()}),
                  c.lists);
        EXPECT_EQ(w.txtReferenceAngle->text(), c.angle);
        // A non-empty record caption means the Record button should be visible. Only then is its
        // caption compared.
        EXPECT_EQ(w.cmdRecord[0]->isVisibleTo(&w), *c.record != 0);
        if (*c.record) {
            EXPECT_EQ(w.cmdRecord[0]->text(), c.record);
        }
        // Accept is enabled only where the direct type has a station datum, since every other type
        // needs a recording first.
        EXPECT_EQ(w.cmdAcceptStation->isEnabled(), c.accept);
        // The primary list holds all five datums whatever the case, with BASE first.
        EXPECT_EQ(w.Station[1]->count(), 5);
        EXPECT_EQ(w.Station[1]->itemText(0), "BASE");
    }
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
}

TEST_F(StationSetup, HelpTextsOfTheTypes)
{
    open(0);
    EXPECT_EQ(window.setuphelp->text(), "Select datum for Current Station. Enter Horizontal Angle and click on Set "
                                        "H-Angle button. Enter Station Height.");
    window.selectType(3);
    EXPECT_EQ(window.setuphelp->text(), "First select Primary and Secondary Reference datums.  Then click on Record "
                                        "Datum 1 button, then on Record Datum 2 button.");
    window.selectType(2);
    EXPECT_EQ(window.setuphelp->text(),
              "SelectCurrent Station datum and Primary Reference datum, set H-angle, then click on Record Datum button.");
    EXPECT_TRUE(window.Frame1[0]->isVisibleTo(&window));
    EXPECT_FALSE(window.Frame1[1]->isVisibleTo(&window));
}

TEST_F(StationSetup, DirectStoresTheDatumAndTheHeight)
{
    open(2, "PEG", "NE");
    window.selectType(0);
    window.chooseDatum(0, "BASE");
    // The boxes show BASE's coordinates to three decimals.
    EXPECT_EQ(stationBoxes(), (QStringList{"0.000", "0.000", "10.000"}));
    ASSERT_TRUE(window.cmdAcceptStation->isEnabled());

    // An empty height gives a warning and a non-numeric height gives HeightNumeric. Neither
    // attempt accepts the window or marks the station initialized.
    window.cmdAcceptStation_Click();
    EXPECT_EQ(prompter.messages, QStringList{"Warning: You have not included a station height."});
    window.txtStationHeight->setText("1.2.3");
    window.cmdAcceptStation_Click();
    EXPECT_EQ(prompter.messages.last(), HeightNumeric);
    EXPECT_FALSE(StationInitialized);
    EXPECT_EQ(window.result(), 0);

    window.txtStationHeight->setText("1.55");
    // The station warning is set beforehand to show that an accepted station clears it.
    warning(Warning::Station) = true;
    window.cmdAcceptStation_Click();
    EXPECT_TRUE(accepted());
    EXPECT_TRUE(StationInitialized);
    EXPECT_FALSE(warning(Warning::Station));
    EXPECT_EQ(CurrentStation, "BASE");
    EXPECT_EQ(LastStation, "BASE");
    EXPECT_DOUBLE_EQ(StationX, 0);
    // StationZ is the datum's Z plus the height: 10 + 1.55 = 11.55.
    EXPECT_DOUBLE_EQ(StationZ, 11.55);
    EXPECT_EQ(StatusPanel[5], "Current Station: BASE  ");
    EXPECT_EQ(cfgKey("CurrentStation"), "BASE");
    EXPECT_EQ(cfgKey("stationZ"), "11.55");
    // The primary datum left from opening is still written, even though the direct type does not
    // use it.
    EXPECT_EQ(cfgKey("ReferenceDatum"), "NE");
    EXPECT_EQ(cfgKey("SetupType"), "0");
    // The type the file held when it was opened stays the one offered.
    EXPECT_EQ(SetupType, 2);
}

// The station keys head the settings section in their order, with "." as the
// decimal point and no grouping; an empty secondary datum removes its key.
TEST_F(StationSetup, AcceptWritesTheStationKeys)
{
    // The keys written beforehand show that an accepted station replaces them in place of adding
    // to them, and that StationX moves to the head of the section.
    WriteIniSection(CFGFile, "[OSTREL]", {{"ReferenceDatum2", "OLD"}, {"StationX", "5"}});
    const struct GermanNumbers {
        // The German locale is set only for this test, and the destructor restores C even when an
        // ASSERT leaves early.
        GermanNumbers() { QLocale::setDefault(QLocale(QLocale::German)); }
        ~GermanNumbers() { QLocale::setDefault(QLocale::c()); }
    } locale;
    open(0, "PEG");
    window.txtStationHeight->setText("1234.5");
    window.cmdAcceptStation_Click();
    ASSERT_TRUE(accepted());
    const QByteArray cfg = readFile(CFGFile);
    // StationZ is PEG's 50 plus 1234.5. It is written as 1284.5, with no German comma and no
    // grouping.
    EXPECT_TRUE(cfg.startsWith("[OSTREL]\r\nCurrentStation=PEG\r\nStationX=100\r\nstationY=200\r\nstationZ=1284.5\r\n"
                               "SetupType=0\r\n"))
        << cfg.toStdString();
    // The old ReferenceDatum2 key is removed, and the empty primary leaves no ReferenceDatum key
    // either.
    EXPECT_FALSE(cfg.contains("ReferenceDatum"));
}

TEST_F(StationSetup, DirectSetsTheTypedAngle)
{
    open(0, "BASE");
    window.txtReferenceAngle->setText("90.3");
    EXPECT_TRUE(window.cmdHangle->isVisibleTo(&window));
    EXPECT_TRUE(window.calccomp->isVisibleTo(&window));
    EXPECT_TRUE(window.cmdHangle->isDefault());
    // The first click is answered Cancel and sends nothing. The second is answered OK and sends
    // the padded text.
    prompter.answers = {Answer::Cancel, OK};
    window.cmdHangle_Click();
    EXPECT_TRUE(instrument.sent.isEmpty());
    EXPECT_FALSE(window.AngleSet);
    window.cmdHangle_Click();
    EXPECT_EQ(prompter.messages.last(), "Aim the total station at datum and press OK to set the horizontal angle to "
                                        "90.3000");
    EXPECT_EQ(instrument.sent, QStringList{"90.3000"});
    EXPECT_TRUE(window.AngleSet);

    // An angle the instrument did not take leaves the angle unset.
    frmStationSetup again;
    instrument.drive(again);
    again.Form_Load();
    // The same scripted instrument is wired into a second window, this time with angleFails set.
    again.txtReferenceAngle->setText("10");
    instrument.angleFails = true;
    prompter.answers = {OK};
    again.cmdHangle_Click();
    EXPECT_FALSE(again.AngleSet);
}

TEST_F(StationSetup, TheAngleBox)
{
    open(0, "BASE");
    // Letters, the minus sign and the space are filtered out as typed, leaving "270.153".
    Type(window.txtReferenceAngle, "2a7-0.1 53");
    EXPECT_EQ(window.txtReferenceAngle->text(), "270.153");
    // Losing focus with a valid angle returns true and pads the text to four decimals.
    EXPECT_TRUE(window.txtReferenceAngle_LostFocus());
    EXPECT_EQ(window.txtReferenceAngle->text(), "270.1530");
    // The flip button subtracts 180 from 270.1530 and keeps the mmss part.
    window.calccomp_Click();
    EXPECT_EQ(window.txtReferenceAngle->text(), "90.1530");
    // Each bad text is refused with the AngleRange message and left in the box as typed, which
    // gives three messages in all.
    for (const char* bad : {"", "360.5", "1.2.3"}) {
        window.txtReferenceAngle->setText(bad);
        EXPECT_FALSE(window.txtReferenceAngle_LostFocus()) << bad;
        EXPECT_EQ(window.txtReferenceAngle->text(), bad);
    }
    EXPECT_EQ(prompter.messages, QStringList(3, AngleRange));
    window.txtReferenceAngle->setText("360");
    EXPECT_TRUE(window.txtReferenceAngle_LostFocus());
    EXPECT_EQ(window.txtReferenceAngle->text(), "360.0000");
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(window.txtReferenceAngle, &in);
    // processEvents lets the selection on focus-in take effect before selectedText is read.
    QApplication::processEvents();
    EXPECT_EQ(window.txtReferenceAngle->selectedText(), "360.0000");
    window.txtReferenceAngle->clear();
    // An empty angle box hides the Set H-Angle and flip buttons.
    EXPECT_FALSE(window.cmdHangle->isVisibleTo(&window));
    EXPECT_FALSE(window.calccomp->isVisibleTo(&window));

    prompter.messages.clear();
    window.txtStationHeight->setText("1.5");
    EXPECT_TRUE(window.txtStationHeight_LostFocus());
    // An empty height is refused with HeightNumeric, while 1.5 is accepted.
    window.txtStationHeight->clear();
    EXPECT_FALSE(window.txtStationHeight_LostFocus());
    EXPECT_EQ(prompter.messages, QStringList{HeightNumeric});
}

TEST_F(StationSetup, OnePointSetsTheAngleThenRecords)
{
    open(1);
    window.txtReferenceAngle->setText("90.3000");
    window.chooseDatum(1, "PEG");
    ASSERT_TRUE(window.cmdRecord[0]->isVisibleTo(&window));
    EXPECT_EQ(window.cmdRecord[0]->text(), "Record Datum");
    // Recording first sends the typed angle and then takes the shot. The station is PEG less the
    // shot: (97, 196) with Z 50 + 1.5 + 1.8 = 53.3.
    instrument.shots = {RelativeShot{3, 4, -1.5, 1.8}};
    prompter.answers = {OK, OK};
    window.cmdRecord_Click(0);
    EXPECT_EQ(prompter.messages, (QStringList{"Aim the total station at PEG and press OK to set the horizontal angle "
                                              "to 90.3000",
                                              "Press OK to record PEG"}));
    EXPECT_EQ(instrument.sent, QStringList{"90.3000"});
    EXPECT_EQ(stationBoxes(), (QStringList{"97.000", "196.000", "53.300"}));
    EXPECT_TRUE(window.cmdAcceptStation->isEnabled());
    EXPECT_TRUE(window.cmdAcceptStation->isDefault());
    EXPECT_TRUE(window.cmdRecord[0]->isEnabled());

    // A second recording does not set the angle again.
    instrument.shots = {RelativeShot{3, 4, -1.5, 2.0}};
    prompter.answers = {OK};
    window.cmdRecord_Click(0);
    EXPECT_EQ(instrument.sent.size(), 1);
    EXPECT_EQ(window.txtZ[0]->text(), "53.500");

    window.cmdAcceptStation_Click();
    ASSERT_TRUE(accepted());
    // The one-point type stores "Unknown" as the station name, and the X and Z found by recording.
    EXPECT_EQ(CurrentStation, "Unknown");
    EXPECT_DOUBLE_EQ(StationX, 97);
    EXPECT_DOUBLE_EQ(StationZ, 53.5);
    EXPECT_EQ(cfgKey("SetupType"), "1");
    EXPECT_EQ(cfgKey("CurrentStation"), "Unknown");
}

TEST_F(StationSetup, TwoPointSetsTheAzimuthAndChecksTheStation)
{
    open(2, "BASE", "NE");
    prompter.answers = {OK, OK};
    instrument.shots = {RelativeShot{10.004, 9.998, 0.5, 1.5}};
    window.cmdRecord_Click(0);
    EXPECT_EQ(prompter.messages, (QStringList{"Aim the total station at NE and press OK to set the horizontal angle "
                                              "to 45.0000",
                                              "Now press OK to record NE"}));
    // The azimuth from BASE to NE goes as degrees, minutes and seconds with no text, so the
    // scripted instrument writes it as "45 0 0".
    EXPECT_EQ(instrument.sent, QStringList{"45 0 0"});
    // The station is NE less the shot: (10 - 10.004, 10 - 9.998) = (-0.004, 0.002), and Z is 12 -
    // 0.5 + 1.5 = 13. The grid compares this with BASE, and the height is 13 - 10 = 3.
    EXPECT_EQ(stationBoxes(), (QStringList{"-0.004", "0.002", "13.000"}));
    EXPECT_TRUE(window.frmCoordinates->isVisibleTo(&window));
    EXPECT_EQ(gridRow(0), (QStringList{"", "Expected", "Recorded", "Difference"}));
    EXPECT_EQ(gridRow(1), (QStringList{"X", "0.000", "-0.004", "-0.004"}));
    EXPECT_EQ(gridRow(2), (QStringList{"Y", "0.000", "0.002", "0.002"}));
    EXPECT_EQ(window.txtStationHeight->text(), "3.000");
    EXPECT_TRUE(window.cmdAcceptStation->isEnabled());

    // Recorded again, the station is checked against its datum, not against
    // the last recording; the angle is not sent again.
    prompter.answers = {OK};
    // Here X is 10 - 10.001 = -0.001 and Z is 12 - 0.4 + 1.5 = 13.1, giving a height of 3.100.
    instrument.shots = {RelativeShot{10.001, 10, 0.4, 1.5}};
    window.cmdRecord_Click(0);
    EXPECT_EQ(instrument.sent.size(), 1);
    EXPECT_EQ(gridRow(1), (QStringList{"X", "0.000", "-0.001", "-0.001"}));
    EXPECT_EQ(window.txtStationHeight->text(), "3.100");

    window.cmdAcceptStation_Click();
    ASSERT_TRUE(accepted());
    EXPECT_EQ(CurrentStation, "BASE");
    EXPECT_DOUBLE_EQ(StationX, -0.001);
    EXPECT_DOUBLE_EQ(StationZ, 13.1);
    EXPECT_EQ(cfgKey("SetupType"), "2");
}

// A new station datum needs the angle sent anew; a new reference datum does
// not: the circle already reads azimuths.
TEST_F(StationSetup, TwoPointSendsTheAngleAgainForAnotherStationDatum)
{
    open(2, "BASE", "NE");
    // Five OKs are needed: two for the first recording, one for the second, which sends no angle,
    // and two for the third.
    prompter.answers = {OK, OK, OK, OK, OK};
    instrument.shots = {RelativeShot{10, 10, 0, 1.5}, RelativeShot{0, 100, 0, 1.5}, RelativeShot{90, 90, 0, 1.5}};
    window.cmdRecord_Click(0);
    window.chooseDatum(1, "WEST");
    // Choosing WEST sets the angle box to the azimuth from BASE (0,0) to WEST (0,100), which is 0.
    EXPECT_EQ(window.txtReferenceAngle->text(), "0.0000");
    window.cmdRecord_Click(0);
    EXPECT_EQ(instrument.sent, QStringList{"45 0 0"});
    // A new station datum clears AngleSet, so the next recording sends the azimuth again.
    window.chooseDatum(0, "NE");
    EXPECT_FALSE(window.AngleSet);
    window.chooseDatum(1, "EAST");
    window.cmdRecord_Click(0);
    // NE (10,10) to EAST (100,100) is again 45 degrees. The station is EAST less (90, 90) and Z is
    // 6 + 1.5 = 7.5.
    EXPECT_EQ(instrument.sent, (QStringList{"45 0 0", "45 0 0"}));
    EXPECT_EQ(stationBoxes(), (QStringList{"10.000", "10.000", "7.500"}));
}

TEST_F(StationSetup, TwoPointRefusals)
{
    open(2, "BASE", "BASE");
    window.cmdRecord_Click(0);
    EXPECT_EQ(prompter.messages, QStringList{"You have to select two different datums: the one you are currently "
                                             "setup over and a reference datum."});
    EXPECT_EQ(prompter.iconOf.value(prompter.messages.last()), Icon::Information);
    // With the prism list emptied, the step is refused before any angle is sent or shot taken, and
    // the Record button is left usable.
    PrismList.clear();
    window.chooseDatum(1, "NE");
    window.cmdRecord_Click(0);
    EXPECT_EQ(prompter.messages.last(), NoPrisms);
    EXPECT_EQ(instrument.taken, 0);
    EXPECT_TRUE(instrument.sent.isEmpty());
    EXPECT_TRUE(window.cmdRecord[0]->isEnabled());
}

TEST_F(StationSetup, ThreePointResection)
{
    open(3, "", "WEST", "EAST");
    const double r = std::sqrt(5000.0);
    // In a resection each recording asks one aiming question. The first zeroes the circle, so "0 0
    // 0" is sent.
    prompter.answers = {OK};
    instrument.shots = {RelativeShot{0, r, 0, 2.0, 0}};
    window.cmdRecord_Click(0);
    EXPECT_EQ(prompter.messages, QStringList{"Aim the total station at WEST and press Ok."});
    EXPECT_EQ(instrument.sent, QStringList{"0 0 0"});
    EXPECT_EQ(stationBoxes(), (QStringList{"", "", ""}));
    ASSERT_TRUE(window.cmdRecord[1]->isVisibleTo(&window));
    EXPECT_FALSE(window.cmdAcceptStation->isEnabled());

    prompter.answers = {OK};
    // The shots are those of the geometry test's worked example. With WEST at (0,100,5) and EAST
    // at (100,100,6), Z is 6 + 1 + 1.5 = 8.5, and the resection's 44°59'59" is sent.
    instrument.shots = {RelativeShot{r, 0, -1, 1.5, 90}};
    window.cmdRecord_Click(1);
    EXPECT_EQ(prompter.messages.last(), "Aim the total station at EAST and press Ok.");
    EXPECT_EQ(stationBoxes(), (QStringList{"50.000", "50.000", "8.500"}));
    EXPECT_EQ(instrument.sent, (QStringList{"0 0 0", "44 59 59"}));
    EXPECT_TRUE(window.cmdAcceptStation->isEnabled());

    // Recording the first datum again starts over: the circle is zeroed
    // again, the station computed before is gone.
    prompter.answers = {OK};
    // The shot is cancelled, but the earlier station is cleared all the same and the second Record
    // button is hidden again.
    instrument.shots = {std::nullopt};
    window.cmdRecord_Click(0);
    EXPECT_EQ(stationBoxes(), (QStringList{"", "", ""}));
    EXPECT_FALSE(window.cmdAcceptStation->isEnabled());
    EXPECT_FALSE(window.cmdRecord[1]->isVisibleTo(&window));

    prompter.answers = {OK, OK};
    instrument.shots = {RelativeShot{0, r, 0, 2.0, 0}, RelativeShot{r, 0, -1, 1.5, 90}};
    window.cmdRecord_Click(0);
    window.cmdRecord_Click(1);
    window.cmdAcceptStation_Click();
    ASSERT_TRUE(accepted());
    EXPECT_EQ(CurrentStation, "Unknown");
    EXPECT_DOUBLE_EQ(StationY, 50);
    EXPECT_EQ(cfgKey("ReferenceDatum"), "WEST");
    EXPECT_EQ(cfgKey("ReferenceDatum2"), "EAST");
    EXPECT_EQ(cfgKey("SetupType"), "3");
}

// A refused resection keeps the first recording, which may be used again.
TEST_F(StationSetup, ThreePointRefusals)
{
    const double r = std::sqrt(5000.0);
    const struct {
        const char* secondary;
        RelativeShot second;
        QString message;
    } cases[] = {
        {"WEST", {r, 0, 0, 1.5, 90}, "Error: First and second shot must have different coordinates."},
        {"EAST", {1, 0, 0, 1.5, 90},
         "Calculation error: The datums selected and the points recorded do not match.  Verify that you have "
         "used the correct datums."},
    };
    for (const auto& c : cases) {
        frmStationSetup w;
        instrument.drive(w);
        SetupType = 3;
        ReferenceDatum = "WEST";
        ReferenceDatum2 = c.secondary;
        w.Form_Load();
        // The four OKs go to the first aiming question, the second aiming question, the refusal
        // box and the retry.
        prompter.answers = {OK, OK, OK, OK};   // the refusal's box takes one
        instrument.shots = {RelativeShot{0, r, 0, 2.0, 0}, c.second, RelativeShot{r, 0, 0, 1.5, 90}};
        w.cmdRecord_Click(0);
        w.cmdRecord_Click(1);
        EXPECT_EQ(prompter.messages.last(), c.message);
        EXPECT_EQ(prompter.iconOf.value(c.message), Icon::Information);
        EXPECT_EQ(w.txtX[0]->text(), "");
        EXPECT_FALSE(w.cmdAcceptStation->isEnabled());
        // The second Record button stays enabled so the second datum can be recorded again without
        // redoing the first.
        EXPECT_TRUE(w.cmdRecord[1]->isEnabled());
        w.chooseDatum(2, "EAST");
        w.cmdRecord_Click(1);
        // The retry succeeds from the kept first shot and the third scripted shot, giving X = 50.
        EXPECT_EQ(w.txtX[0]->text(), "50.000") << c.secondary;
    }
}

TEST_F(StationSetup, ThreePointNeedsTheSecondDatum)
{
    open(3, "", "WEST");
    EXPECT_EQ(window.cmdRecord[0]->text(), "Record Datum 1");
    prompter.answers = {OK};
    instrument.shots = {RelativeShot{0, 70, 0, 2.0, 0}};
    window.cmdRecord_Click(0);
    window.cmdRecord_Click(1);
    EXPECT_EQ(prompter.messages.last(), "Select a second datum point.");
    // The second recording is refused before measuring, so only the first shot is counted.
    EXPECT_EQ(instrument.taken, 1);
}

// A question answered Cancel, a cancelled shot or an angle the instrument
// did not take ends the step with nothing changed.
TEST_F(StationSetup, AStepEndsWithNothingChanged)
{
    const struct {
        const char* name;
        int type;
        std::deque<Answer> answers;
        bool angleFails;
        int shotsTaken;
        int anglesSent;
        bool angleSet;   // the angle was taken before the step ended
    } cases[] = {
        {"1 Point, angle question", 1, {Answer::Cancel}, false, 0, 0, false},
        {"1 Point, angle not taken", 1, {OK}, true, 0, 1, false},
        {"1 Point, record question", 1, {OK, Answer::Cancel}, false, 0, 1, true},
        {"1 Point, shot cancelled", 1, {OK, OK}, false, 1, 1, true},
        {"2 Point, angle question", 2, {Answer::Cancel}, false, 0, 0, false},
        {"2 Point, angle not taken", 2, {OK}, true, 0, 1, false},
        {"2 Point, record question", 2, {OK, Answer::Cancel}, false, 0, 1, true},
        {"2 Point, shot cancelled", 2, {OK, OK}, false, 1, 1, true},
        {"3 Point, aiming question", 3, {Answer::Cancel}, false, 0, 0, false},
        {"3 Point, angle not taken", 3, {OK}, true, 0, 1, false},
        {"3 Point, shot cancelled", 3, {OK}, false, 1, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmStationSetup w;
        ScriptedInstrument cancelling;
        // The only shot is a cancelled one, so any step that reaches the measurement cancels
        // there.
        cancelling.shots = {std::nullopt};
        cancelling.angleFails = c.angleFails;
        cancelling.drive(w);
        SetupType = c.type;
        LastStation = "BASE";
        ReferenceDatum = "NE";
        ReferenceDatum2 = "EAST";
        w.Form_Load();
        // Only type 1 needs a typed angle. Types 2 and 3 keep what Form_Load put in the box.
        w.txtReferenceAngle->setText(c.type == 1 ? "10" : w.txtReferenceAngle->text());
        if (c.type == 1)
            w.chooseDatum(1, "NE");
        const QStringList before{w.txtX[0]->text(), w.txtY[0]->text(), w.txtZ[0]->text()};
        prompter.answers = c.answers;
        w.cmdRecord_Click(0);
        EXPECT_EQ(cancelling.taken, c.shotsTaken);
        EXPECT_EQ(cancelling.sent.size(), c.anglesSent);
        EXPECT_EQ((QStringList{w.txtX[0]->text(), w.txtY[0]->text(), w.txtZ[0]->text()}), before);
        EXPECT_FALSE(w.cmdAcceptStation->isEnabled());
        EXPECT_FALSE(w.frmCoordinates->isVisibleTo(&w));
        EXPECT_FALSE(w.cmdRecord[1]->isVisibleTo(&w));
        EXPECT_TRUE(w.cmdRecord[0]->isEnabled());
        // AngleSet records whether the instrument had taken the angle before the step ended, even
        // though the step itself changed nothing.
        EXPECT_EQ(w.AngleSet, c.angleSet);
    }
}

// While the instrument measures, only Cancel and Esc act: they stop the
// measurement and the window stays.
TEST_F(StationSetup, WhileAShotRuns)
{
    open(1, "", "PEG");
    window.chooseDatum(1, "PEG");
    prompter.answers = {OK};
    bool checked = false;
    // This measure hook inspects the window in the middle of a shot. ShotInProgress and panel 7
    // are set to look like a measurement that is running.
    window.measure = [&] {
        EXPECT_FALSE(window.cmdRecord[0]->isEnabled());
        EXPECT_FALSE(window.Frame1[2]->isEnabled());
        EXPECT_FALSE(window.Frame2->isEnabled());
        EXPECT_FALSE(window.Frame1[0]->isEnabled());
        EXPECT_FALSE(window.cmdAcceptStation->isEnabled());
        EXPECT_TRUE(window.Command1->isEnabled());
        ShotInProgress = true;
        StatusPanelVisible[7] = true;
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&window, &esc);
        EXPECT_TRUE(CancelFlag);
        // CancelFlag is cleared so that the Cancel button's effect is seen apart from Esc's.
        CancelFlag = false;
        window.Command1_Click();
        EXPECT_TRUE(CancelFlag);
        StatusPanelVisible[7] = false;
        window.Command1_Click();   // the measurement is still under way
        // While ShotInProgress is set, Accept does nothing.
        window.cmdAcceptStation_Click();
        ShotInProgress = false;
        checked = true;
    };
    window.cmdRecord_Click(0);
    ASSERT_TRUE(checked);
    EXPECT_EQ(window.result(), 0);
    EXPECT_FALSE(StationInitialized);
    // Once the shot returns the controls are enabled again, and the window stays open with no
    // station.
    EXPECT_TRUE(window.Frame2->isEnabled());
    EXPECT_TRUE(window.cmdRecord[0]->isEnabled());
    // With no shot running, Cancel closes the window as rejected.
    window.Command1_Click();
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_FALSE(StationInitialized);
}

// A datum list's text that no longer names the datum shown empties its
// boxes: nothing is computed or stored from them.
TEST_F(StationSetup, AnEmptiedDatumIsRefused)
{
    open(0, "BASE");
    ASSERT_TRUE(window.cmdAcceptStation->isEnabled());
    // The list text no longer names BASE. Station_Change then empties the boxes and disables
    // Accept, and a direct click on Accept stores nothing.
    window.Station[0]->lineEdit()->setText("BASEX");
    window.Station_Change(0);
    EXPECT_EQ(stationBoxes(), (QStringList{"", "", ""}));
    EXPECT_FALSE(window.cmdAcceptStation->isEnabled());
    window.cmdAcceptStation_Click();
    EXPECT_FALSE(StationInitialized);

    window.txtReferenceAngle->setText("10.0000");
    // Clearing the station list also clears the angle box.
    window.Station[0]->lineEdit()->clear();
    window.Station_Change(0);
    EXPECT_EQ(window.txtReferenceAngle->text(), "");

    frmStationSetup two;
    instrument.drive(two);
    SetupType = 2;
    LastStation = "BASE";
    ReferenceDatum = "NE";
    two.Form_Load();
    // With the primary list emptied, recording is refused before any angle is sent.
    two.Station[1]->lineEdit()->clear();
    two.Station_Change(1);
    prompter.answers = {OK, OK};
    two.cmdRecord_Click(0);
    EXPECT_EQ(prompter.messages.last(), "Select a Primary Reference datum.");
    two.chooseDatum(1, "NE");
    two.Station[0]->lineEdit()->setText("NE");
    two.Station_Change(0);
    // The text now reads PEG while the boxes were filled for NE, and no change event was sent.
    // Recording is refused, and no shot is taken in this whole test.
    two.Station[0]->lineEdit()->setText("PEG");
    two.cmdRecord_Click(0);
    EXPECT_EQ(prompter.messages.last(), "Select the datum of the Current Station.");
    EXPECT_EQ(instrument.taken, 0);
}

TEST_F(StationSetup, AStationNameWhereTheTypeTakesNone)
{
    open(1);
    window.txtReferenceAngle->setText("10");
    // The one-point type takes no station datum. The list and boxes are emptied, but the typed
    // angle is kept.
    window.chooseDatum(0, "BASE");
    EXPECT_EQ(prompter.messages,
              QStringList{"For this type of setup, enter only the reference angle to the known Primary Site Datum"});
    EXPECT_EQ(text(0), "");
    EXPECT_EQ(stationBoxes(), (QStringList{"", "", ""}));
    EXPECT_EQ(window.txtReferenceAngle->text(), "10");

    window.selectType(3);
    // The resection type refuses a station name too, with its own message.
    window.chooseDatum(0, "BASE");
    EXPECT_EQ(prompter.messages.last(), "For this type of setup do not choose a station name.");
    EXPECT_EQ(text(0), "");
    EXPECT_EQ(stationBoxes(), (QStringList{"", "", ""}));
}

TEST_F(StationSetup, CancelWithoutAShotCloses)
{
    open(0, "BASE");
    // While a shot is marked as running, Cancel does not close the window.
    ShotInProgress = true;
    window.Command1_Click();
    EXPECT_EQ(window.result(), 0);
    ShotInProgress = false;
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&window, &esc);
    EXPECT_EQ(window.result(), QDialog::Rejected);
    // Esc with no shot running closes the window as rejected and leaves CancelFlag unset.
    EXPECT_FALSE(CancelFlag);
    EXPECT_FALSE(StationInitialized);
}

// An angle the program cannot send to the instrument ends the step before
// the shot: a station recorded with the circle not set would be turned.
TEST_F(StationSetup, AngleSentThroughTheInstrumentLink)
{
    const struct {
        const char* instrument;
        QStringList messages;
        int shots;
    } cases[] = {
        {"Simulate", {}, 1},
        {"Sokkia", {"The horizontal angle can only be set on a Topcon or Wild total station."}, 0},
        {"None", {"The horizontal angle can only be set on a Topcon or Wild total station."}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.instrument);
        frmStationSetup w;
        ScriptedInstrument shots;
        shots.shots = {RelativeShot{10, 10, 0, 1.5}};
        // Only measure is scripted here. The angle goes through the window's own instrument link,
        // so the Instrument name decides whether it can be sent.
        w.measure = [&] { shots.shoot(); };
        Instrument = c.instrument;
        SetupType = 2;
        LastStation = "BASE";
        ReferenceDatum = "NE";
        w.Form_Load();
        prompter.answers = {OK, OK};
        prompter.messages.clear();
        w.cmdRecord_Click(0);
        // The aiming question is dropped. The record prompt is dropped next, but it appears only
        // when the angle was taken.
        prompter.messages.removeFirst();   // the aiming question
        if (!prompter.messages.isEmpty() && prompter.messages.first().startsWith("Now press OK"))
            prompter.messages.removeFirst();
        EXPECT_EQ(prompter.messages, c.messages);
        EXPECT_EQ(shots.taken, c.shots);
        // A refused angle leaves AngleSet false, takes no shot and keeps Accept disabled.
        EXPECT_EQ(w.AngleSet, c.shots == 1);
        EXPECT_EQ(w.cmdAcceptStation->isEnabled(), c.shots == 1);
    }
}
