// Fuzz target of the settings file reader. The input is a settings file
// (ostrel.ini); a CFG file it names is opened as at start-up. Properties:
// reading never fails; the file the program writes from what it read reads
// back as the same recent files, handheld folder and grid.
#include "fuzz_support.h"
#include "settings_file.h"
#include "state.h"

using namespace Ostrel;

namespace {

// A grid line of 0 reads as the grid's default size.
int gridRead(int written, int fallback) { return written == 0 ? fallback : written; }

QStringList held()
{
    QStringList out;
    for (int n = 1; n <= 5; ++n)
        out << (RecentVisible[n] ? Shown(RecentFile[n]) : QStringLiteral("-"));
    out << Shown(PPMount)
        << QStringLiteral("grid %1 %2 %3 %4").arg(gridRead(GridWidth, 9525)).arg(gridRead(GridHeight, 3165))
               .arg(GridLeft).arg(GridTop);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = StartInputFile("ostrel.ini", data, size);
    const QString saved = ScratchPath("saved.ini");
    ResetState();
    ReadProgramIni(path);
    const QStringList before = held();
    WriteProgramIni(saved);
    ResetState();
    ReadProgramIni(saved);
    Check(held() == before, "the settings written read back", before.join(u'\n') + QStringLiteral("\n--\n") + held().join(u'\n'));
    return 0;
}
