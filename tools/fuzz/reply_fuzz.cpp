// Fuzz target of one instrument's reply reading (the make is chosen at build
// time: topcon_reply, wild_reply, sokkia_reply). The input is what the system
// handed the port: its marks of characters received with errors undone, cut
// into reply lines as the link cuts them, each line parsed. What must hold:
// a reply read as good holds values in their ranges; a line holding a
// damaged character is never read as good; and every single fault of a good
// line is refused or read as the same values: one byte turned NUL; one byte
// lost, but for a digit of a Sokkia's distance or the blank after it (that
// word has no fixed width); one bit changed, but for a character turned into a digit on a Wild
// or a Sokkia or on a Topcon line without its check value, or any change of
// a Sokkia's distance (a line without parity lets those through). And the
// link's judgement of a line that stalled: what is left of a good reply cut
// off after its first visible character is never noise (IsNoise) and is
// part of a measurement (IsPartOfMeasurement), and noise
// is never read as a good reply; a good reply is never cut before an answer
// (AnswerStart).
#include "fuzz_support.h"
#include "protocol.h"
#include "serial_port.h"

#include <cmath>
#include <utility>

using namespace OstrelWindows;

namespace {

constexpr Make FuzzedMake = Make::OSTREL_FUZZ_MAKE;

QString Shown(const QByteArray& reply)
{
    return QString::fromLatin1(reply.toPercentEncoding());
}

bool InRange(const Ostrel::ShotData& shot)
{
    const auto angle = [](double a) { return std::isfinite(a) && a >= 0 && a < 360; };
    return std::isfinite(shot.SlopeD) && shot.SlopeD >= 0 && shot.SlopeD < 100000 && angle(shot.Hangle)
        && angle(shot.Vangle) && std::isfinite(shot.PrismConstant) && std::abs(shot.PrismConstant) < 1;
}

bool Same(const Ostrel::ShotData& a, const Ostrel::ShotData& b)
{
    return a.SlopeD == b.SlopeD && a.Hangle == b.Hangle && a.Vangle == b.Vangle && a.PrismConstant == b.PrismConstant;
}

// A changed form of a good reply is refused or read as the same values.
void CheckChanged(const QByteArray& changed, const Ostrel::ShotData& good, const char* what)
{
    Ostrel::ShotData shot;
    if (ParseReply(FuzzedMake, changed, shot) == ReplyGood)
        Check(Same(shot, good), what, Shown(changed));
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Where a Sokkia's distance word stands: the first word of the line, from
// its first byte to the one after its last.
std::pair<qsizetype, qsizetype> SokkiaDistance(const QByteArray& reply)
{
    qsizetype start = 0;
    while (start < reply.size() && reply[start] == ' ')
        ++start;
    qsizetype end = reply.indexOf(' ', start);
    if (end < 0)
        end = reply.size();
    return {start, end};
}

bool InSokkiaDistance(const QByteArray& reply, qsizetype at)
{
    const auto [start, end] = SokkiaDistance(reply);
    return at >= start && at < end;
}

// A byte lost there can go unseen: that word has no fixed width, and with
// the blank after it lost a distance of one digit takes the next word's
// seven in.
bool LossUnseenInSokkiaDistance(const QByteArray& reply, qsizetype at)
{
    const auto [start, end] = SokkiaDistance(reply);
    return at >= start && at <= end;
}

// A changed bit is caught whatever it makes of the character when the line
// carries a Topcon's check value (an ETX among the control characters before
// the line is a leftover of an earlier one, not this line's). Otherwise a character turned into a digit
// can be read as another value, and so can a Sokkia's distance word changed
// in any way (a 0 that ends it turned into a blank shortens it).
bool FlipCaught(const QByteArray& reply, qsizetype at, char flipped)
{
    if (FuzzedMake == Make::Topcon && StripLeadingControl(reply).contains(ETX))
        return true;
    if (FuzzedMake == Make::Sokkia && InSokkiaDistance(reply, at))
        return false;
    return !IsDigit(flipped);
}

// A good reply cut off anywhere after its first visible character is part
// of a measurement: the shot it belongs to is refused, never taken for the
// line before it because the part was passed over as noise; and it ends the
// wait for a reply owed to a request given up.
void CheckCutsAreNoNoise(const QByteArray& reply)
{
    bool visible = false;
    for (qsizetype n = 0; n < reply.size(); ++n) {
        visible = visible || (reply[n] > ' ' && reply[n] < 127);
        if (!visible)
            continue;
        Check(!IsNoise(FuzzedMake, reply.left(n + 1)), "a good reply cut off is never noise", Shown(reply.left(n + 1)));
        Check(IsPartOfMeasurement(FuzzedMake, reply.left(n + 1)), "a good reply cut off is part of a measurement",
              Shown(reply.left(n + 1)));
    }
}

// The single faults are tried on the lines the link cuts (a good reply is a
// whole line), once each.
void parse(const QByteArray& reply, bool faults)
{
    Ostrel::ShotData shot;
    if (ParseReply(FuzzedMake, reply, shot) != ReplyGood)
        return;
    Check(InRange(shot), "a good reply holds values in their ranges", Shown(reply));
    Check(!reply.contains(DamagedChar), "a line with a damaged character is never good", Shown(reply));
    Check(!IsNoise(FuzzedMake, reply), "a good reply is never noise", Shown(reply));
    Check(AnswerStart(FuzzedMake, reply) == 0, "a good reply never ends in an answer", Shown(reply));
    if (!faults)
        return;
    CheckCutsAreNoNoise(reply);
    for (qsizetype at = 0; at < reply.size(); ++at) {
        if (FuzzedMake != Make::Sokkia || !LossUnseenInSokkiaDistance(reply, at))
            CheckChanged(reply.left(at) + reply.mid(at + 1), shot,
                         "a good reply less a byte reads as itself or not at all");
        QByteArray changed = reply;
        changed[at] = '\0';
        CheckChanged(changed, shot, "a good reply with a NUL reads as itself or not at all");
        for (int bit = 0; bit < 8; ++bit) {
            changed[at] = static_cast<char>(reply[at] ^ (1 << bit));
            if (FlipCaught(reply, at, changed[at]))
                CheckChanged(changed, shot, "a good reply with a bit changed reads as itself or not at all");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray raw(reinterpret_cast<const char*>(data), qsizetype(size));
    parse(raw, false);
    IsCancelReply(raw);
    QByteArray input = MarkedInput().feed(raw);
    const qsizetype before = input.size();
    qsizetype taken = 0;
    while (const std::optional<QByteArray> line = TakeLine(input)) {
        Check(line->endsWith(CRLF), "a reply line ends with CR LF");
        taken += line->size();
        parse(*line, true);
        IsTopconMeasurementLine(*line);
        IsAnswerLine(FuzzedMake, *line);
        LooksLikeMeasurement(FuzzedMake, *line);
        IsNoise(FuzzedMake, *line);
        IsPartOfMeasurement(FuzzedMake, *line);
        const qsizetype answerAt = AnswerStart(FuzzedMake, *line);
        Check(answerAt == 0 || IsAnswerLine(FuzzedMake, line->mid(answerAt)), "an answer found ends the line");
    }
    Check(taken + input.size() == before, "the lines taken and the rest make up the input");
    return 0;
}
