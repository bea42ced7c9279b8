// ostrel_bench: measures the site database layer, the shots and the views on
// a fixed input, side by side with bare sqlite3 (and a bare QPainter loop),
// and tells whether each target is met. Exit status 0 when all are met, 1
// when one is missed, 2 when the run failed. With --small it runs every
// measurement on a small input and judges no target: 0 when it ran to its
// end.
#include "measurements.h"

#include "db/database.h"

#include <QApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <exception>

namespace {

void print(const Figure& f)
{
    const QString ratio = f.bare > 0 ? QString::number(f.program / f.bare, 'f', 2) : QStringLiteral("-");
    const QString target = (f.bare > 0 ? QStringLiteral("ratio < ") : QStringLiteral("< "))
        + QString::number(f.limit) + (f.bare > 0 ? QString() : u' ' + f.unit);
    const QString bare = f.bare > 0 ? QString::number(f.bare, 'f', 1) + u' ' + f.unit : QStringLiteral("-");
    std::printf("%-36s %14s %14s %7s %14s  %-4s %s\n", qPrintable(f.name),
                qPrintable(QString::number(f.program, 'f', 1) + u' ' + f.unit), qPrintable(bare), qPrintable(ratio),
                qPrintable(target), f.met() ? "yes" : "NO", qPrintable(f.note));
}

} // namespace

int main(int argc, char** argv)
{
    // The shots run through the recording screen, which needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    const bool small = arguments == QStringList{QStringLiteral("--small")};
    if (!arguments.isEmpty() && !small) {
        std::fprintf(stderr, "usage: ostrel_bench [--small]\n");
        return 2;
    }
    // The first opening is the one whose memory is measured, so it comes first.
    // The views read the table as made, before the shots change it.
    const std::vector<Measurement> measurements{
        measureOpenMemory,      measureOpen,        measurePlotDraw,          measureGridFirstScreen,
        measureGridScroll,      measureViewsMemory, measureAppend,            measureShotsLargeTable,
        measureShotsSmallTable, measureShotsGrowth, measureLongSessionMemory, measureLongSessionPace};
    QTemporaryDir folder;
    try {
        const BenchSize& size = small ? SmallSize : FullSize;
        std::printf("Making a site database with a points table of %d records, 20 columns (seed %u) in %s\n",
                    size.records, BenchInput::Seed, qPrintable(folder.path()));
        std::fflush(stdout);
        const BenchInput input = makeInput(folder.path(), size);
        std::printf("%-36s %14s %14s %7s %14s  %-4s %s\n", "measurement", "program", "bare sqlite3", "ratio", "target",
                    "met", "");
        bool allMet = true;
        for (const Measurement& measure : measurements) {
            const Figure f = measure(input);
            print(f);
            std::fflush(stdout);
            allMet = allMet && f.met();
        }
        if (small) {
            std::printf("Every measurement ran; on the small input no target is judged.\n");
            return 0;
        }
        return allMet ? 0 : 1;
    } catch (const Dao::Error& e) {
        std::fprintf(stderr, "ostrel_bench: %s\n", qPrintable(e.description()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ostrel_bench: %s\n", e.what());
    }
    return 2;
}
