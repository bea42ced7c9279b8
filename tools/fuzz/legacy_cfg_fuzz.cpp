// Fuzz target of the legacy (keyword) CFG reader. The input is a CFG file of
// the older format. Properties: reading never fails and fills no table past
// its limit; the file saved in the current format (File > Save CFG As)
// reads back as the same fields.
#include "cfg_file.h"
#include "cfg_state.h"
#include "fuzz_support.h"
#include "state.h"
#include "textfile.h"

using namespace Ostrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = StartInputFile("legacy.cfg", data, size);
    const QString saved = ScratchPath("saved.cfg");
    const QStringList lines = ReadLines(path);
    HasLegacyKeywordLine(lines);
    if (!CanBeCfg(lines) || IsCurrentFormat(lines))
        return 0;
    ResetState();
    CFGFile = path;
    ReadLegacyCfg();
    Check(FieldCount <= MaxFields && LegacyPrismCount <= MaxLegacy && LegacyDatumCount <= MaxLegacy
              && LegacyLimitCount <= MaxLegacy,
          "no table is filled past its limit");
    const QStringList fields = HeldFields();
    CfgWriteOptions options;
    options.carryOver = false;
    WriteCfgFile(saved, options);

    ResetState();
    CFGFile = saved;
    ReadCfgFields();
    Check(HeldFields() == fields, "the fields saved in the current format read back",
          FirstDifference(fields, HeldFields()));
    return 0;
}
