// Random streams of what an instrument sends for one measurement request,
// through the real port code: the reply, whole, cut off for good, or
// stalled part-way (its rest comes once the program has judged the part); a
// measurement nobody asked for before or after it; noise bytes before it
// (then a stall), right after its line end, or a character's time later,
// once the program's next command has gone out (they begin the line of its
// answer); each split into writes inside its lines. A plain model of the rules says what the shot must do:
// - a whole reply is stored, at the first request, however much noise
//   follows it; with an unasked line beside it the shot is measured again
//   (the retake gets the reply alone) and the reply is stored;
// - a reply cut off or stalled stores nothing and says so;
// - no value but the reply's is ever stored;
// - no shot is held until the reply's wait runs out: a line that stalls is
//   judged after the stall. (Told by the clock against the whole wait, not
//   the stall, so that a busy machine's pauses fail no stream.)
// The streams start from a fixed seed, so that every run tries the same
// ones. OSTREL_STREAM_SEED sets another seed and OSTREL_STREAMS the number
// of streams for each make (40), for a longer run.
#include "link_fixture.h"
#include "measurement.h"
#include "screens.h"
#include "set_aside_lines.h"
#include "shot.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <functional>

using namespace Ostrel;
using namespace OstrelWindows;
using Chunk = FakeInstrument::Chunk;

namespace {

QByteArray Digits(qint64 value, int width)
{
    return QByteArray::number(value).rightJustified(width, '0');
}

// A measurement of the make with that slope distance in millimetres, every
// other value fixed (the instrument's constant 0).
QByteArray Reply(Make make, qint64 mm)
{
    switch (make) {
    case Make::Topcon:
        return FrameCommand(Make::Topcon, "?+" + Digits(mm, 8) + "m0600000+0300000d+" + Digits(mm, 8) + "t60+00+00");
    case Make::Wild:
        return "11....+00000001 21.324+03000000 22.324+06000000 31..00+" + Digits(mm, 8) + " 51....+0000+000 \r\n";
    default: return QByteArray::number(mm) + " 0600000 0300000 0\r\n";
    }
}

// Bytes that can be no measurement of any make: control characters other
// than the line end, DEL, bytes above 127.
char NoiseByte(QRandomGenerator& random)
{
    for (;;) {
        const char c = static_cast<char>(random.bounded(256));
        const auto u = static_cast<unsigned char>(c);
        if ((u < ' ' || u >= 127) && c != '\r' && c != '\n')
            return c;
    }
}

QByteArray Noise(QRandomGenerator& random)
{
    QByteArray bytes;
    for (int n = 1 + random.bounded(3); n > 0; --n)
        bytes += NoiseByte(random);
    return bytes;
}

struct Stream {
    QByteArray leadingNoise;   // sent first; the rest only once the program has set it aside
    QList<Chunk> chunks;       // the lines, each write after the first inside a line begun
    QByteArray afterStall;     // the rest of a reply that stalled, once the program has refused the shot
    QByteArray beforeAnswer;   // noise before the answer to the program's command after the request
    qint64 replyMm = 0;
    bool replyWhole = true;
    bool unasked = false;
    QString shown;
};

// Writes split only inside lines: a gap inside a line is awaited, while an
// instrument that answers in turn sends the next line before its answer to
// the program's next command (the exchanges rely on that).
QList<Chunk> Split(QRandomGenerator& random, const QByteArray& bytes)
{
    QList<qsizetype> cuts;
    for (int n = bytes.size() > 1 ? random.bounded(4) : 0; n > 0; --n) {
        const qsizetype at = 1 + random.bounded(bytes.size() - 1);
        if (bytes[at - 1] != '\n' && !cuts.contains(at))
            cuts << at;
    }
    std::sort(cuts.begin(), cuts.end());
    QList<Chunk> chunks;
    qsizetype from = 0;
    for (const qsizetype at : cuts) {
        chunks << Chunk{0, bytes.mid(from, at - from), !chunks.isEmpty()};
        from = at;
    }
    chunks << Chunk{0, bytes.mid(from), !chunks.isEmpty()};
    return chunks;
}

Stream Generate(QRandomGenerator& random, Make make)
{
    Stream s;
    s.replyMm = 1000 + random.bounded(98'000'000);
    // Another distance that shares a random part of the reply's start.
    qint64 unaskedMm = 0;
    do
        unaskedMm = s.replyMm + (1 + random.bounded(9)) * qint64(std::pow(10, random.bounded(8)));
    while (unaskedMm >= 100'000'000);
    const QByteArray reply = Reply(make, s.replyMm);
    const QByteArray unasked = Reply(make, unaskedMm);
    s.replyWhole = random.bounded(10) >= 3;
    const int unaskedAt = random.bounded(s.replyWhole ? 4 : 3);   // 1: before the reply, 3: after it
    s.unasked = unaskedAt == 1 || unaskedAt == 3;
    if (random.bounded(10) < 3)
        s.leadingNoise = Noise(random);
    const qsizetype cut = s.replyWhole ? reply.size() : 1 + random.bounded(reply.size() - 1);
    if (random.bounded(2) == 0)
        s.afterStall = reply.mid(cut);
    QByteArray bytes = (unaskedAt == 1 ? unasked : QByteArray()) + reply.left(cut);
    if (unaskedAt == 3)
        bytes += unasked;
    if (s.replyWhole && random.bounded(10) < 4)
        bytes += Noise(random);
    s.chunks = Split(random, bytes);
    if (make != Make::Sokkia && random.bounded(10) < 3)
        s.beforeAnswer = Noise(random);
    QStringList writes;
    for (const Chunk& chunk : s.chunks)
        writes << ShownLine(chunk.bytes);
    s.shown = QStringLiteral("noise [%1], stall, then [%2], stall, then [%3]; [%4] before the next answer")
                  .arg(ShownLine(s.leadingNoise), writes.join("] ["), ShownLine(s.afterStall),
                       ShownLine(s.beforeAnswer));
    return s;
}

int NoiseNotes()
{
    return int(SetAsideNotes().filter("noise").size());
}

class ReplyStreams : public LinkTest, public testing::WithParamInterface<const char*> {
protected:
    static int EnvNumber(const char* name, int fallback)
    {
        bool ok = false;
        const int n = qEnvironmentVariable(name).toInt(&ok);
        return ok ? n : fallback;
    }

    // What went against the model in one stream, or nothing.
    QString Run(const Stream& s)
    {
        FakeInstrument instrument;
        const Make make = MakeOf(GetParam());
        Instrument = GetParam();
        if (port().open(instrument.device(), SerialSettings{}))
            return "the port did not open";
        const QByteArray reply = Reply(make, s.replyMm);
        // The first request gets the stream (the leading noise first, the
        // rest once the program has set the noise aside), a retake the reply
        // alone.
        int requests = 0;
        int notesBefore = -1;
        QElapsedTimer sinceRequest;   // the reply's wait runs from the request
        const auto measure = [&] {
            sinceRequest.start();
            if (++requests > 1)
                return instrument.send(reply);
            if (s.leadingNoise.isEmpty())
                return instrument.play(s.chunks);
            notesBefore = NoiseNotes();
            instrument.send(s.leadingNoise);
        };
        const QByteArray request = make == Make::Wild ? WildRequest : QByteArray("\x11");
        qsizetype requestsSeen = 0;
        bool stallEnded = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (make != Make::Topcon) {
                for (const qsizetype seen = instrument.received().count(request); requestsSeen < seen; ++requestsSeen)
                    measure();
            }
            if (notesBefore >= 0 && NoiseNotes() > notesBefore) {
                notesBefore = -1;
                instrument.play(s.chunks);
            }
            if (!s.afterStall.isEmpty() && !stallEnded && LastFailure() != Failure::None) {
                stallEnded = true;
                instrument.send(s.afterStall);
            }
        });
        watch.start(1);
        AwaitingMeasurement measuring([&] {
            if (make == Make::Topcon)
                measure();
        });
        for (int n = 0; n < 2; ++n) {
            const QByteArray noise = n == 0 ? s.beforeAnswer : QByteArray();
            if (make == Make::Topcon) {
                instrument.on(Topcon("Z34"), TopconAnswer);
                instrument.on(Topcon("C"), TopconAnswer);
                instrument.on(Topcon("Z10"), noise + TopconAnswer);
            } else if (make == Make::Wild) {
                instrument.on(WildInTurnLine, "?\r\n");
                instrument.on(WildRequest);
                instrument.on(WildInTurnLine, noise + "?\r\n");
            } else {
                instrument.on(request);
            }
        }
        prompter.messages.clear();
        ClearFailure();
        Shot = ShotData{};
        Shot.SlopeD = 7;
        MeasureSiteShot(0);
        const qint64 held = sinceRequest.isValid() ? sinceRequest.elapsed() : 0;
        watch.stop();
        port().close();

        const QString told = prompter.messages.join('|');
        if (!s.replyWhole) {
            if (!CancelFlag || Shot.SlopeD != 7)
                return QStringLiteral("a cut reply stored %1").arg(Shot.SlopeD);
            if (prompter.messages != QStringList{PartialMeasurementMessage(instrument.device())})
                return "a cut reply was told: " + told;
            if (requests != 1)
                return QStringLiteral("a cut reply made %1 requests").arg(requests);
        } else {
            if (CancelFlag)
                return "a whole reply was refused: " + told;
            if (!told.isEmpty())
                return "a whole reply was told: " + told;
            if (Shot.SlopeD != s.replyMm / 1000.0)
                return QStringLiteral("stored %1, not the reply's %2").arg(Shot.SlopeD).arg(s.replyMm / 1000.0);
            if (requests != (s.unasked ? 2 : 1))
                return QStringLiteral("%1 requests").arg(requests);
        }
        if (held >= HeldAtMostMs)
            return QStringLiteral("held %1 ms after the request: the reply's whole wait").arg(held);
        return {};
    }

    // Four fifths of the reply's wait under ShortWaits(0.1) (3 s, from a
    // moment just before the fake instrument sees the request): a shot that
    // waited it out is always caught, and one judged after the stall (100
    // ms) is held this long only by a pause of seconds.
    static constexpr qint64 HeldAtMostMs = 2400;
};

TEST_P(ReplyStreams, KeepTheRules)
{
    ShortWaits(0.1);   // the stall 100 ms, the reply's wait 3 s
    const auto seed = quint32(EnvNumber("OSTREL_STREAM_SEED", 1));
    const int count = EnvNumber("OSTREL_STREAMS", 40);
    QRandomGenerator random(seed);
    QStringList wrong;
    for (int n = 0; n < count; ++n) {
        const Stream stream = Generate(random, MakeOf(GetParam()));
        ClearSetAsideNotes();
        if (const QString what = Run(stream); !what.isEmpty())
            wrong << QStringLiteral("seed %1, stream %2 (%3): %4").arg(seed).arg(n).arg(stream.shown, what);
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Makes, ReplyStreams, testing::Values("Topcon", "Wild", "Sokkia"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
