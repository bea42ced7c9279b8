// Fuzz target of the CFG reader (current format) and the whole-file writer.
// The input is a CFG file. Properties: reading never fails; the file that the
// program writes from what it read (as File > Save CFG As does, the stored
// station taken over) reads back as the same fields, buttons and settings.
#include "cfg_file.h"
#include "cfg_state.h"
#include "fuzz_support.h"
#include "helpers.h"
#include "state.h"
#include "textfile.h"

using namespace Ostrel;

namespace {

void readCfg(const QString& path)
{
    ResetState();
    CFGFile = path;
    ReadCfgSettings();
    ReadCfgFields();
    ReadCfgButtons();
}

// The station as the program holds it once the user continues with it.
void takeStoredStation()
{
    const StoredStation& s = CfgStation;
    if (s.name.isEmpty() || s.x.isEmpty() || s.y.isEmpty() || s.z.isEmpty())
        return;
    CurrentStation = s.name;
    StationX = NumberIgnoringBlanks(s.x);
    StationY = NumberIgnoringBlanks(s.y);
    StationZ = NumberIgnoringBlanks(s.z);
}

QStringList heldStation()
{
    return {Shown(CurrentStation), GeneralNumber(StationX), GeneralNumber(StationY), GeneralNumber(StationZ)};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = StartInputFile("fuzz.cfg", data, size);
    const QString saved = ScratchPath("saved.cfg");
    const QStringList lines = ReadLines(path);
    if (!CanBeCfg(lines) || !IsCurrentFormat(lines))
        return 0;
    readCfg(path);
    takeStoredStation();
    const QStringList fields = HeldFields(), buttons = HeldButtons(), station = heldStation();
    const bool stationTaken = !CurrentStation.isEmpty();
    QStringList settings = HeldSettings();
    WriteCfgFile(saved, CfgWriteOptions(), path);

    readCfg(saved);
    takeStoredStation();
    Check(HeldFields() == fields, "the fields written read back", FirstDifference(fields, HeldFields()));
    Check(HeldButtons() == buttons, "the buttons written read back", FirstDifference(buttons, HeldButtons()));
    if (stationTaken)
        Check(heldStation() == station, "the station written reads back", FirstDifference(station, heldStation()));
    // The station's name is read only where the station was whole.
    settings.removeLast();
    QStringList after = HeldSettings();
    after.removeLast();
    Check(after == settings, "the settings written read back", FirstDifference(settings, after));
    return 0;
}
