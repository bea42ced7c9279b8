// A long day at the trench: 10000 New Object shots in a row through the
// recording screen's own handler, headless, on the 100000-record table.
// The process must not grow, nor the shots slow down, as the day goes on.
#include "measurements.h"

#include "bench_project.h"
#include "bench_prompter.h"
#include "frm_main.h"
#include "points_table.h"
#include "proc_status.h"
#include "state.h"

#include <QComboBox>
#include <optional>
#include <stdexcept>

using namespace Ostrel;

namespace {

constexpr int LongShots = 10000;
constexpr int Compared = 1000;   // the first and the last shots compared

struct LongFigures {
    double growthMB = 0;
    double first = 0, last = 0;   // ms for the first and the last Compared shots
};

const LongFigures& longFigures(const BenchInput& input)
{
    static std::optional<LongFigures> figures;
    if (figures)
        return *figures;
    BenchPrompter prompter;
    frmMain frm;
    frm.FormatVarList();
    // One shot before the measured ones starts what starts only once.
    prepareShotProject(input.longSite, input.table, BenchInput::Records - LongShots - 1);
    PointsTable = input.table;
    OstrelWindows::OpenPointsTable();
    frm.txtUnit->setEditText(QStringLiteral("U1"));
    frm.cmdShoot_Click();
    const int records = PointsRS->recordCount();
    const long long before = statusKb("VmRSS");
    LongFigures f;
    for (int shot = 0; shot < LongShots; ++shot) {
        const double ms = milliseconds([&] { frm.cmdShoot_Click(); });
        if (shot < Compared)
            f.first += ms;
        if (shot >= LongShots - Compared)
            f.last += ms;
    }
    f.growthMB = (statusKb("VmRSS") - before) / 1024.0;
    if (PointsRS->recordCount() != records + LongShots || CancelFlag || !prompter.messages.isEmpty())
        throw std::runtime_error(qPrintable(QStringLiteral("the long session did not store every shot: ")
                                            + prompter.messages.value(0)));
    figures = f;
    return *figures;
}

} // namespace

Figure measureLongSessionMemory(const BenchInput& input)
{
    const LongFigures& f = longFigures(input);
    return memoryFigure(QStringLiteral("long session, memory growth"), f.growthMB, 20,
                        QStringLiteral("VmRSS after %1 New Object shots in a row, against before").arg(LongShots));
}

Figure measureLongSessionPace(const BenchInput& input)
{
    const LongFigures& f = longFigures(input);
    return timeFigure(QStringLiteral("long session, last vs first shots"), f.last, f.first, 1.2,
                      QStringLiteral("the last %1 of %2 shots onto up to %3 records / the first %1")
                          .arg(Compared)
                          .arg(LongShots)
                          .arg(BenchInput::Records));
}
