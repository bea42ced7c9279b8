#include "cfg_refusal.h"

#include "cfg_file.h"
#include "edition.h"
#include "ini_section.h"
#include "prompter.h"
#include "regular_file.h"
#include "state.h"
#include "textfile.h"

namespace Ostrel {

// The layout of the settings section tells the edition that made the file:
// only the earlier edition names the site (Sitename), only the current one
// keeps the database's folder apart (DBPath). A section with both keys, or
// neither, tells nothing. The two name their database differently, and
// each edition's option and station keys would be written into the other's
// file.
bool OtherEditionsCfg(const QStringList& lines)
{
    const QString settings = QStringLiteral("[OSTREL]");
    const bool site = SectionHasKey(lines, settings, QStringLiteral("Sitename"));
    const bool folder = SectionHasKey(lines, settings, QStringLiteral("DBPath"));
    return site != folder && site != Rules().siteNameAndFullDatabasePath;
}

namespace {

QString otherEditionRefusal(const QString& path, const QString& notDone)
{
    const QString why = Rules().siteNameAndFullDatabasePath
        ? QStringLiteral("its settings keep the database's folder apart (DBPath), as only the current edition's CFG "
                         "files do.")
        : QStringLiteral("its settings name the site (Sitename), as only the earlier edition's CFG files do.");
    return path + QStringLiteral(" was not ") + notDone + QStringLiteral(": ") + why + u' ' + OtherEditionsWayOn();
}

// A length sizes the field's column, its boxes and the IDs padded to it. The
// length is told as the file gives it: held to the range of a number it
// would be another.
std::optional<QString> lengthRefusal(const QString& path, const QStringList& lines, const QString& notDone)
{
    const QVector<LengthInFile> lengths = IsCurrentFormat(lines) ? CfgFieldLengths(lines) : LegacyFieldLengths(lines);
    for (const LengthInFile& l : lengths)
        if (l.value < 0 || l.value > MaxFieldLength)
            return QStringLiteral("%1 was not %2: its field %3 has the length %4, and a field's length must be "
                                  "from 0 to %5.")
                .arg(path, notDone, l.field, l.text, QString::number(MaxFieldLength));
    return std::nullopt;
}

} // namespace

std::optional<QString> CfgRefusal(const QString& path, const QStringList& lines, const QString& notDone)
{
    if (!CanBeCfg(lines))
        return QStringLiteral("%1 is not a CFG file and was not %2.").arg(path, notDone);
    if (OtherEditionsCfg(lines))
        return otherEditionRefusal(path, notDone);
    return lengthRefusal(path, lines, notDone);
}

bool CfgUsable(const QString& path)
{
    std::optional<QString> refusal = NotRegularFileRefusal(path);
    if (!refusal)
        refusal = CfgRefusal(path, ReadLines(path));
    if (refusal)
        MsgBox(*refusal, Buttons::OK, Icon::Exclamation);
    return !refusal;
}

} // namespace Ostrel
