// The station set up on the sample project by each set-up type, from shots
// of a Topcon on a pseudo-terminal (the real port code and measurement) and
// of the simulated instrument; New Object then stores coordinates from that
// station, and the verification shows how a datum measures from it.
#include "fake_instrument.h"
#include "frm_select_prism.h"
#include "frm_station_setup.h"
#include "frm_station_verify.h"
#include "protocol.h"
#include "sample_shots.h"
#include "serial_link.h"
#include "serial_port.h"
#include "setup_look.h"
#include "station_geometry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <cmath>
#include <memory>
#include <numbers>

using namespace Ostrel;
using namespace OstrelWindows;

namespace {

constexpr double Pi = std::numbers::pi;

const Point3 DatumA{1000, 2000, 100};
const Point3 DatumB{1020, 2000, 100.512};
const Point3 DatumC{1000, 2030, 99.874};

double Azimuth(const Point3& from, const Point3& to)
{
    const double a = std::atan2(to.x - from.x, to.y - from.y) * 180 / Pi;
    return a < 0 ? a + 360 : a;
}

// Decimal degrees to the seven digits dddmmss, to the nearest second.
QByteArray Seven(double degrees)
{
    const long long s = std::llround(degrees * 3600);
    return QByteArray::number(s / 3600).rightJustified(3, '0') + QByteArray::number(s / 60 % 60).rightJustified(2, '0')
         + QByteArray::number(s % 60).rightJustified(2, '0');
}

// The Topcon's measurement of a prism on `target` from an instrument whose
// axis is at `axis` and whose circle reads `offset` degrees less than the
// azimuth.
QByteArray Sight(const Point3& axis, const Point3& target, double poleHeight, double offset = 0)
{
    const double dx = target.x - axis.x, dy = target.y - axis.y, dz = target.z + poleHeight - axis.z;
    const double hd = std::hypot(dx, dy);
    const QByteArray mm = QByteArray::number(std::llround(std::hypot(hd, dz) * 1000)).rightJustified(8, '0');
    double h = Azimuth(axis, target) - offset;
    h = h < 0 ? h + 360 : h;
    const QByteArray text = "?+" + mm + "m" + Seven(90 - std::atan2(dz, hd) * 180 / Pi) + "+" + Seven(h) + "d+" + mm
                          + "t60+00+00";
    return text + TopconBCC(text) + ETX + CRLF;
}

QByteArray Topcon(const QByteArray& command)
{
    return FrameCommand(Make::Topcon, command);
}

class StationOnTheSample : public SampleShots {
protected:
    static constexpr double Scale = 0.1;
    // Where the instrument stands when it is not over a datum, and the point
    // New Object measures.
    const Point3 Unsurveyed{1010, 2010, 101.2};
    const Point3 Find{1012.345, 2013.456, 99.5};

    void SetUp() override
    {
        SampleShots::SetUp();
        frm.show();
    }
    void TearDown() override
    {
        port().close();
        SetTimeScale(1);
    }
    // A Topcon that answers and measures in a tenth of its time; the program
    // waits for it as long as in the field, so that no load on the machine
    // makes an answer late.
    void plugInTopcon()
    {
        SetTimeScale(1);
        topcon = std::make_unique<FakeInstrument>(FakeInstrument::Make::Topcon);
        topcon->timeScale = Scale;
        Instrument = "Topcon";
        COMPort = topcon->device();
        ASSERT_FALSE(port().open(COMPort, SerialSettings{}).has_value());
    }
    // The prism window of the next shot: Pole 1.50.
    void pickPole()
    {
        dialogs.then<frmSelectPrism>([](frmSelectPrism& w) {
            w.txtprism->setCurrentIndex(w.txtprism->findText("Pole 1.50"));
            w.cmdOK_Click();
        });
    }
    // The set-up memory of an instrument over DATUM A oriented on DATUM B,
    // set up last by that type (the sample's own was set up by one shot to
    // DATUM A from an unsurveyed point).
    static void rememberSetUpOverDatumA(int type)
    {
        LastStation = "DATUM A";
        ReferenceDatum = "DATUM B";
        SetupType = type;
    }
    // The set-up window opened on the set-up memory, of that type.
    std::unique_ptr<frmStationSetup> openSetup(int type)
    {
        auto w = std::make_unique<frmStationSetup>(&frm);
        w->Form_Load();
        w->selectType(type);
        return w;
    }
    void accept(frmStationSetup& w)
    {
        ASSERT_TRUE(w.cmdAcceptStation->isEnabled()) << prompter.messages.join('|').toStdString();
        w.cmdAcceptStation_Click();
        ASSERT_EQ(w.result(), QDialog::Accepted);
        ASSERT_TRUE(StationInitialized);
    }
    // New Object measures the find with the screen's Pole 1.50; the record
    // stored.
    QVariantMap newObject(const Point3& axis, double circleOffset = 0)
    {
        frm.txtPrism->setCurrentIndex(frm.txtPrism->findText("Pole 1.50"));
        if (topcon)
            topcon->nextMeasurement = Sight(axis, Find, 1.5, circleOffset);
        const int before = recordCount();
        frm.cmdShoot_Click();
        EXPECT_EQ(recordCount(), before + 1) << prompter.messages.join('|').toStdString();
        return record(recordCount());
    }
    // The verification's comparison for a datum measured from the axis.
    QStringList verify(const QString& datum, const Point3& axis, const Point3& where)
    {
        frmStationVerify w(&frm);
        EXPECT_TRUE(w.Form_Load());
        w.chooseDatum(datum);
        pickPole();
        if (topcon)
            topcon->nextMeasurement = Sight(axis, where, 1.5);
        w.cmdRecord_Click();
        QStringList differences;
        for (int row = 1; row <= 3; ++row)
            differences << GridText(w.Grid, row, 3);
        return differences;
    }
    static void expectNear(const QVariantMap& rec, const Point3& p, double tolerance)
    {
        EXPECT_NEAR(rec["X"].toDouble(), p.x, tolerance);
        EXPECT_NEAR(rec["Y"].toDouble(), p.y, tolerance);
        EXPECT_NEAR(rec["Z"].toDouble(), p.z, tolerance);
    }
    static void expectStationAt(const Point3& p, double tolerance)
    {
        EXPECT_NEAR(StationX, p.x, tolerance);
        EXPECT_NEAR(StationY, p.y, tolerance);
        EXPECT_NEAR(StationZ, p.z, tolerance);
    }
    static void expectSmall(const QStringList& differences, double tolerance)
    {
        ASSERT_EQ(differences.size(), 3);
        for (const QString& d : differences)
            EXPECT_LE(d.toDouble(), tolerance) << d.toStdString();
    }
    QString cfgKey(const char* key) const
    {
        KeyTable keys = Keys({key});
        ReadIniSection(CFGFile, "[OSTREL]", keys);
        return keys[0].value;
    }

    std::unique_ptr<FakeInstrument> topcon;
};

} // namespace

// Over DATUM A, 1.62 m high, the circle already reading azimuths.
TEST_F(StationOnTheSample, DirectWithTopcon)
{
    plugInTopcon();
    auto setup = openSetup(frmStationSetup::Direct);
    setup->chooseDatum(0, "DATUM A");
    setup->txtStationHeight->setText("1.62");
    accept(*setup);
    EXPECT_EQ(cfgKey("CurrentStation"), "DATUM A");
    EXPECT_EQ(cfgKey("stationZ"), "101.62");
    EXPECT_EQ(cfgKey("SetupType"), "0");
    const Point3 axis{1000, 2000, 101.62};
    expectNear(newObject(axis), Find, 0.002);
    expectSmall(verify("DATUM C", axis, DatumC), 0.002);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
}

// Over an unsurveyed point, the circle set to the typed azimuth of DATUM B.
TEST_F(StationOnTheSample, OnePointWithTopcon)
{
    plugInTopcon();
    auto setup = openSetup(frmStationSetup::OnePoint);
    const QString angle = ReferenceAngleText(AzimuthBetween(Unsurveyed, DatumB));
    setup->txtReferenceAngle->setText(angle);
    setup->chooseDatum(1, "DATUM B");
    prompter.answers = {Answer::OK, Answer::OK};
    pickPole();
    topcon->nextMeasurement = Sight(Unsurveyed, DatumB, 1.5);
    setup->cmdRecord_Click(0);
    EXPECT_TRUE(topcon->received().contains(Topcon("J+" + angle.toLatin1().replace(".", "") + "d")));
    accept(*setup);
    EXPECT_EQ(CurrentStation, "Unknown");
    expectStationAt(Unsurveyed, 0.002);
    expectNear(newObject(Unsurveyed), Find, 0.003);
    expectSmall(verify("DATUM C", Unsurveyed, DatumC), 0.003);
}

// Over DATUM A 1.55 m high, oriented on DATUM B: the program sets 90 degrees.
TEST_F(StationOnTheSample, TwoPointWithTopcon)
{
    plugInTopcon();
    rememberSetUpOverDatumA(frmStationSetup::TwoPoint);
    auto setup = openSetup(frmStationSetup::TwoPoint);
    EXPECT_EQ(setup->txtReferenceAngle->text(), "90.0000");
    prompter.answers = {Answer::OK, Answer::OK};
    pickPole();
    const Point3 axis{1000, 2000, 101.55};
    topcon->nextMeasurement = Sight(axis, DatumB, 1.5);
    setup->cmdRecord_Click(0);
    EXPECT_TRUE(topcon->received().contains(Topcon("J+0900000d")));
    EXPECT_EQ(GridText(setup->Grid, 1, 3), "0.000");
    EXPECT_EQ(GridText(setup->Grid, 2, 3), "0.000");
    EXPECT_EQ(setup->txtStationHeight->text(), "1.550");
    accept(*setup);
    EXPECT_EQ(cfgKey("CurrentStation"), "DATUM A");
    EXPECT_EQ(cfgKey("ReferenceDatum"), "DATUM B");
    EXPECT_EQ(cfgKey("SetupType"), "2");
    expectNear(newObject(axis), Find, 0.002);
    expectSmall(verify("DATUM C", axis, DatumC), 0.002);
}

// Over an unsurveyed point: zeroed on DATUM B, turned to DATUM C; the program
// then sets the azimuth of DATUM C.
TEST_F(StationOnTheSample, ThreePointWithTopcon)
{
    plugInTopcon();
    rememberSetUpOverDatumA(frmStationSetup::ThreePoint);
    ReferenceDatum2 = "DATUM C";
    auto setup = openSetup(frmStationSetup::ThreePoint);
    const double zero = Azimuth(Unsurveyed, DatumB);
    prompter.answers = {Answer::OK, Answer::OK};
    pickPole();
    topcon->nextMeasurement = Sight(Unsurveyed, DatumB, 1.5, zero);
    setup->cmdRecord_Click(0);
    EXPECT_TRUE(topcon->received().contains(Topcon("J+0000000d")));
    pickPole();
    topcon->nextMeasurement = Sight(Unsurveyed, DatumC, 1.5, zero);
    setup->cmdRecord_Click(1);
    const QByteArray sent = topcon->received();
    const qsizetype last = sent.lastIndexOf("J+");
    ASSERT_GT(last, sent.indexOf("J+0000000d"));
    const double set = sent.mid(last + 2, 3).toInt() + sent.mid(last + 5, 2).toInt() / 60.0
                     + sent.mid(last + 7, 2).toInt() / 3600.0;
    // Distances read to the millimetre over 20 m give the azimuth to a few
    // tens of seconds.
    EXPECT_NEAR(std::remainder(set - Azimuth(Unsurveyed, DatumC), 360), 0, 60.0 / 3600);
    accept(*setup);
    expectStationAt(Unsurveyed, 0.002);
    EXPECT_EQ(cfgKey("SetupType"), "3");
    EXPECT_NEAR(cfgKey("StationX").toDouble(), Unsurveyed.x, 0.002);
    expectNear(newObject(Unsurveyed), Find, 0.003);
    expectSmall(verify("DATUM A", Unsurveyed, DatumA), 0.003);
}

// The simulated instrument measures about 1000 m east and north of the
// station: a station from one of its shots puts the next ones within its
// spread of the datum shot.
TEST_F(StationOnTheSample, SimulatedShots)
{
    for (int type : {frmStationSetup::OnePoint, frmStationSetup::TwoPoint}) {
        SCOPED_TRACE(type);
        rememberSetUpOverDatumA(type);
        auto setup = openSetup(type);
        setup->chooseDatum(1, "DATUM B");
        prompter.answers = {Answer::OK, Answer::OK};
        pickPole();
        setup->cmdRecord_Click(0);
        accept(*setup);
        const QVariantMap rec = newObject({});
        EXPECT_NEAR(rec["X"].toDouble(), DatumB.x, 2.01);
        EXPECT_NEAR(rec["Y"].toDouble(), DatumB.y, 1.01);
        const QStringList differences = verify("DATUM B", {}, {});
        ASSERT_EQ(differences.size(), 3);
        EXPECT_LE(differences[0].toDouble(), 2.01);
        EXPECT_LE(differences[1].toDouble(), 1.01);
        EXPECT_LE(differences[2].toDouble(), 1.01);
    }
    EXPECT_TRUE(dialogs.wrongDialogs.isEmpty());
}
