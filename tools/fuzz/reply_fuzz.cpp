// Fuzz target of one instrument's reply parser (the make is chosen at build
// time: topcon_reply, wild_reply, sokkia_reply). The input is what came in on
// the serial line: cut into reply lines as the link cuts it, each line parsed.
// A reply that parses as good holds finite numbers, so no shot is computed
// from an infinity.
#include "fuzz_support.h"
#include "protocol.h"

#include <cmath>

using namespace OstrelWindows;

namespace {

void parse(const QByteArray& reply)
{
    Ostrel::ShotData shot;
    const int code = ParseReply(Make::OSTREL_FUZZ_MAKE, reply, shot);
    if (code != ReplyGood)
        return;
    for (double v : {shot.SlopeD, shot.Hangle, shot.Vangle, shot.PrismConstant})
        Check(std::isfinite(v), "a good reply holds finite numbers", QString::fromLatin1(reply.toPercentEncoding()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    parse(input);
    IsCancelReply(input);
    IsTopconMeasurementLine(input);
    const qsizetype before = input.size();
    qsizetype taken = 0;
    while (const std::optional<QByteArray> line = TakeLine(input)) {
        Check(line->endsWith(CRLF), "a reply line ends with CR LF");
        taken += line->size();
        parse(*line);
        IsTopconMeasurementLine(*line);
    }
    Check(taken + input.size() == before, "the lines taken and the rest make up the input");
    return 0;
}
