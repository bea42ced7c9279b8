// Shots with instruments that answer in the forms real ones are found to
// use, through the real port code and the recording screen's own handlers:
// a Wild distance in any metric unit or word form is stored as measured,
// a Wild in feet or in 16-digit words stores nothing and says what to change
// on the instrument, and a measurement cut off on the line is told as such.
#include "fake_instrument.h"
#include "measurement.h"
#include "protocol.h"
#include "sample_shots.h"
#include "serial_link.h"
#include "serial_port.h"

#include <functional>
#include <memory>
#include <optional>

using namespace Ostrel;
using namespace OstrelWindows;
using MakeOfFake = FakeInstrument::Make;

namespace {

class ReplyForms : public SampleShots {
protected:
    // The instruments answer and measure in a tenth of their time; the
    // program waits for them as long as in the field, so that no load on the
    // machine makes an answer late.
    static constexpr double Scale = 0.1;

    void TearDown() override
    {
        port().close();
        SetTimeScale(1);
    }

    // An instrument of that make on the line that COMPort names, the port open.
    FakeInstrument& plugIn(MakeOfFake make, const QString& type)
    {
        Instrument = type;
        COMSettings = "1200,E,7,1";
        SetTimeScale(1);
        instrument = std::make_unique<FakeInstrument>(make);
        instrument->timeScale = Scale;
        COMPort = instrument->device();
        frm.show();
        EXPECT_FALSE(port().open(COMPort, SerialSettings{}).has_value());
        return *instrument;
    }

    // A shot that stores nothing: one message, the ID given back.
    void expectRefused(const QString& message)
    {
        EXPECT_EQ(prompter.messages, QStringList{message});
        EXPECT_EQ(recordCount(), 7);
        EXPECT_EQ(frm.txtID->currentText(), "    2");
        EXPECT_EQ(lastID("B2"), "    2");
    }
    // The shot just taken stored measurement n.
    void expectStored(int n)
    {
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
        ASSERT_EQ(recordCount(), 8);
        EXPECT_NEAR(record(8)["SLOPED"].toDouble(), FakeInstrument::SlopeOf(n), 1e-6);
        EXPECT_EQ(record(8)["ID"], "    3");
    }

    std::unique_ptr<FakeInstrument> instrument;
};

struct WildForm {
    const char* name;
    char unit;
    bool blankBeforeUnit;
    bool longWords;
    std::optional<QString> refusal;   // none: the shot is stored
};
void PrintTo(const WildForm& f, std::ostream* os) { *os << f.name; }

const QString NotMetres = "ERROR: Distance not in metres.  Set the instrument's distance unit to metres.";
const QString LongWords = "ERROR: The instrument sends 16-digit words.  Set it to 8-digit words (GSI 8).";

class WildReplyForm : public ReplyForms, public testing::WithParamInterface<WildForm> {};

TEST_P(WildReplyForm, StoresTheDistanceAsMeasuredOrSaysWhatToChange)
{
    FakeInstrument& wild = plugIn(MakeOfFake::Wild, "Wild");
    wild.wildDistanceUnit = GetParam().unit;
    wild.wildBlankBeforeUnit = GetParam().blankBeforeUnit;
    wild.wildLongWords = GetParam().longWords;
    frm.cmdShoot_Click();
    if (GetParam().refusal)
        expectRefused(*GetParam().refusal);
    else
        expectStored(0);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, WildReplyForm,
    testing::Values(WildForm{"MetresToTheMillimetre", '0', false, false, std::nullopt},
                    WildForm{"TenthsOfAMillimetre", '6', false, false, std::nullopt},
                    WildForm{"HundredthsOfAMillimetre", '8', false, false, std::nullopt},
                    WildForm{"BlankBeforeTheUnit", '0', true, false, std::nullopt},
                    WildForm{"BlankBeforeTenthsOfAMillimetre", '6', true, false, std::nullopt},
                    WildForm{"Feet", '1', false, false, NotMetres},
                    WildForm{"TenThousandthsOfAFoot", '7', false, false, NotMetres},
                    WildForm{"SixteenDigitWords", '6', false, true, LongWords}),
    [](const testing::TestParamInfo<WildForm>& info) { return std::string(info.param.name); });

// Lines in the forms the makes' instruments send, or as the line damaged
// them, through the real port: each is read whole and stored, or refused with
// a message that names the cause.
struct LineForm {
    const char* name;
    MakeOfFake make;
    // The line sent for the measurement, made from the instrument's good one.
    std::function<QByteArray(const QByteArray& good)> line;
    std::optional<QString> refusal;   // none: the shot is stored; %1 the device
};
void PrintTo(const LineForm& f, std::ostream* os) { *os << f.name; }

const char* TypeOf(MakeOfFake make)
{
    return make == MakeOfFake::Topcon ? "Topcon" : make == MakeOfFake::Wild ? "Wild" : "Sokkia";
}

QList<QByteArray> Words(const QByteArray& line)
{
    QList<QByteArray> words;
    for (const QByteArray& w : line.trimmed().split(' '))
        if (!w.isEmpty())
            words << w;
    return words;
}

// The words of a Wild line whose indexes are given, in that order.
QByteArray WildInOrder(const QByteArray& good, const QList<QByteArray>& indexes)
{
    QByteArray line;
    for (const QByteArray& index : indexes)
        for (const QByteArray& word : Words(good))
            if (word.startsWith(index))
                line += word + ' ';
    return line + "\r\n";
}

// A Topcon measurement with one character changed, its check value made anew.
QByteArray TopconWith(const QByteArray& good, int position, char c)
{
    QByteArray text = good.left(45);
    text[position - 1] = c;
    return FrameCommand(Make::Topcon, text);
}

const QString Damaged = DamagedMeasurementMessage("%1");

class ReplyLineForm : public ReplyForms, public testing::WithParamInterface<LineForm> {};

TEST_P(ReplyLineForm, IsStoredWholeOrRefusedWithItsCause)
{
    const LineForm& form = GetParam();
    FakeInstrument& instrument = plugIn(form.make, TypeOf(form.make));
    instrument.nextMeasurement = form.line(instrument.measurementReply(0));
    frm.cmdShoot_Click();
    if (form.refusal)
        expectRefused(form.refusal->contains("%1") ? form.refusal->arg(COMPort) : *form.refusal);
    else
        expectStored(0);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ReplyLineForm,
    testing::Values(
        LineForm{"TopconInFeet", MakeOfFake::Topcon, [](const QByteArray& good) { return TopconWith(good, 11, 'f'); },
                 NotMetres},
        LineForm{"TopconAfterALineEndInTheSameWrite", MakeOfFake::Topcon,
                 [](const QByteArray& good) { return "\r\n" + good; }, std::nullopt},
        LineForm{"TopconMarkedCharacter", MakeOfFake::Topcon,
                 [](const QByteArray& good) { return QByteArray(good).replace(5, 1, "\x1a"); }, Damaged},
        LineForm{"WildVerticalBeforeHorizontal", MakeOfFake::Wild,
                 [](const QByteArray& good) { return WildInOrder(good, {"11", "22", "21", "31", "51"}); }, std::nullopt},
        LineForm{"WildDistanceAndConstantBeforePointNumber", MakeOfFake::Wild,
                 [](const QByteArray& good) { return WildInOrder(good, {"31", "51", "11", "21", "22"}); }, std::nullopt},
        LineForm{"WildEmptyLineBeforeTheReply", MakeOfFake::Wild, [](const QByteArray& good) { return "\r\n" + good; },
                 std::nullopt},
        LineForm{"WildAnswerBeforeTheReply", MakeOfFake::Wild, [](const QByteArray& good) { return "?\r\n" + good; },
                 std::nullopt},
        LineForm{"WildSixteenDigitWordsAfterNoise", MakeOfFake::Wild,
                 [](const QByteArray&) {
                     return QByteArray("~*110001+0000000000000001 21.324+0000000003000000 22.324+0000000006000000 "
                                       "31..00+0000000000010000 51....+000000000000+000 \r\n");
                 },
                 LongWords},
        LineForm{"WildWithoutWord51", MakeOfFake::Wild,
                 [](const QByteArray& good) { return WildInOrder(good, {"11", "21", "22", "31"}); },
                 "ERROR: The instrument sent no word 51 (the prism constant).  Set the instrument to send word 51 "
                 "with its measurements."},
        LineForm{"WildHorizontalDistance", MakeOfFake::Wild,
                 [](const QByteArray& good) { return QByteArray(good).replace("31..00", "32..00"); },
                 "ERROR: The instrument sent the horizontal distance (word 32) in place of the slope distance (word "
                 "31).  Set the instrument to send word 31 with its measurements."},
        LineForm{"WildByteLostInTheDistance", MakeOfFake::Wild,
                 [](const QByteArray& good) { return QByteArray(good).remove(good.indexOf("31..00") + 8, 1); },
                 Damaged},
        LineForm{"SokkiaTwoBlanksBetweenWords", MakeOfFake::Sokkia,
                 [](const QByteArray& good) { return QByteArray(good).replace(" ", "  "); }, std::nullopt},
        LineForm{"SokkiaMinutesPastSixty", MakeOfFake::Sokkia,
                 [](const QByteArray& good) { return QByteArray(good).replace(" 0600000 ", " 0607200 "); }, Damaged}),
    [](const testing::TestParamInfo<LineForm>& info) { return std::string(info.param.name); });

// The instrument sends part of a measurement and stops: nothing is stored,
// the user is told to look at the cable and the line settings rather than
// that the instrument was silent, and the next shot stores its own
// measurement.
class CutOffMeasurement : public ReplyForms, public testing::WithParamInterface<const char*> {};

TEST_P(CutOffMeasurement, IsToldAsPartOfAMeasurement)
{
    const QString type = GetParam();
    FakeInstrument& instrument =
        plugIn(type == "Topcon" ? MakeOfFake::Topcon : type == "Wild" ? MakeOfFake::Wild : MakeOfFake::Sokkia, type);
    const QByteArray whole = instrument.measurementReply(0);
    instrument.nextMeasurement = type == "Topcon" ? whole.left(31) : whole.left(whole.size() / 2);
    // The part is judged once it has stalled (100 ms at a tenth of the waits).
    SetTimeScale(Scale);
    frm.cmdShoot_Click();
    expectRefused(PartialMeasurementMessage(COMPort));
    prompter.messages.clear();
    SetTimeScale(1);
    frm.cmdShoot_Click();
    expectStored(1);
}

INSTANTIATE_TEST_SUITE_P(Makes, CutOffMeasurement, testing::Values("Topcon", "Wild", "Sokkia"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
