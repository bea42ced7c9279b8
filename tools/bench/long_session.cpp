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

struct LongFigures {
    double growthMB = 0;
    double first = 0, last = 0;   // ms for the first and the last compared shots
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
    const BenchSize& size = input.size;
    prepareShotProject(input.longSite, input.table, size.records - size.longShots - 1);
    PointsTable = input.table;
    OstrelWindows::OpenPointsTable();
    frm.txtUnit->setEditText(ShotUnit);
    shootNewObject(frm, prompter);
    const int records = PointsRS->recordCount();
    const long long before = statusKb("VmRSS");
    LongFigures f;
    for (int shot = 0; shot < size.longShots; ++shot) {
        const double ms = milliseconds([&] { shootNewObject(frm, prompter); });
        if (shot < size.compared)
            f.first += ms;
        if (shot >= size.longShots - size.compared)
            f.last += ms;
    }
    f.growthMB = (statusKb("VmRSS") - before) / 1024.0;
    if (PointsRS->recordCount() != records + size.longShots || CancelFlag)
        throw std::runtime_error("the long session did not store every shot");
    figures = f;
    return *figures;
}

} // namespace

Figure measureLongSessionMemory(const BenchInput& input)
{
    const LongFigures& f = longFigures(input);
    return memoryFigure(QStringLiteral("long session, memory growth"), f.growthMB, 20,
                        QStringLiteral("VmRSS after %1 New Object shots in a row, against before")
                            .arg(input.size.longShots));
}

Figure measureLongSessionPace(const BenchInput& input)
{
    const LongFigures& f = longFigures(input);
    return timeFigure(QStringLiteral("long session, last vs first shots"), f.last, f.first, 1.2,
                      QStringLiteral("the last %1 of %2 shots onto up to %3 records / the first %1")
                          .arg(input.size.compared)
                          .arg(input.size.longShots)
                          .arg(input.size.records));
}
