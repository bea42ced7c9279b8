// Fuzz target of the earlier edition's converter of legacy (keyword) CFG
// files, which writes a CFG file of its own. The input is a CFG file of the
// older format, read as the earlier edition reads it. Property: the file
// that Create New CFG writes reads back, in the earlier edition, as the same
// fields, site, points table, unit fields and port.
#include "cfg_conversion.h"
#include "cfg_file.h"
#include "cfg_state.h"
#include "fuzz_support.h"
#include "state.h"
#include "textfile.h"

#include <QRegularExpression>

using namespace Ostrel;

namespace {

QStringList heldSettings()
{
    static const QRegularExpression apart(QStringLiteral("[\\s,]+"));
    return {Shown(SiteName), Shown(PointsTable), Shown(COMPort),
            Shown(UnitFieldsText.split(apart, Qt::SkipEmptyParts).join(u',')),
            QStringLiteral("sqid %1 limits %2").arg(SQIDOption).arg(LimitChecking)};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CurrentEdition = Edition::V10;
    const QString path = StartInputFile("legacy.cfg", data, size);
    const QString converted = ScratchPath("converted.cfg");
    const QStringList lines = ReadLines(path);
    if (!CanBeCfg(lines) || IsCurrentFormat(lines))
        return 0;
    ResetState();
    CFGFile = path;
    ReadLegacyCfg();
    SiteDBFile = ScratchPath("site.mdb");
    const QStringList fields = HeldFields(), settings = heldSettings();
    WriteConvertedCfg(converted);

    ResetState();
    CFGFile = converted;
    ReadCfgSettings();
    ReadCfgFields();
    Check(HeldFields() == fields, "the fields converted read back", FirstDifference(fields, HeldFields()));
    Check(heldSettings() == settings, "the settings converted read back", FirstDifference(settings, heldSettings()));
    Check(SiteDBFile == ScratchPath("site.mdb"), "the site database converted reads back", Shown(SiteDBFile));
    return 0;
}
