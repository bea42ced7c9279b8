#include "shutdown_keys.h"

#include "cfg_keys.h"
#include "edition.h"
#include "state.h"
#include "textfile.h"

namespace Ostrel {

KeyTable ShutdownKeys()
{
    QStringList unitFields;
    for (int i = 1; i <= std::min(UnitFieldCount, MaxUnitFields); ++i)
        unitFields << UnitFields[i];
    // The earlier edition names the site first and the database by its full path.
    const bool earlier = Rules().siteNameAndFullDatabasePath;
    KeyTable keys;
    if (earlier)
        keys.append({QStringLiteral("Sitename"), SiteName});
    keys.append({QStringLiteral("Database"), earlier ? SiteDBFile : DBFileName});
    keys.append({
        {QStringLiteral("PointTable"), PointsTable},
        {QStringLiteral("Instrument"), Instrument},
        {QStringLiteral("COMport"), COMPort},
        {QStringLiteral("Settings"), COMSettings},
        {QStringLiteral("SQID"), SQIDOption ? QStringLiteral("YES") : QStringLiteral("NO")},
        {QStringLiteral("Unitfields"), unitFields.join(u',')},
    });
    if (!earlier)
        keys.append({QStringLiteral("DBPath"), DBFolder});
    keys.append({QStringLiteral("Limitchecking"), LimitChecking ? QStringLiteral("Yes") : QStringLiteral("No")});
    return keys;
}

namespace {

// What a value of the settings section stands for, as the CFG reader takes it.
QString setting(const QString& key, const QString& value)
{
    const QString k = key.toUpper(), v = value.trimmed().toLower();
    if (k == QLatin1String("SQID"))
        return v == QLatin1String("y") || v == QLatin1String("yes") ? QStringLiteral("on") : QStringLiteral("off");
    if (k == QLatin1String("LIMITCHECKING"))
        return v == QLatin1String("yes") ? QStringLiteral("on") : QStringLiteral("off");
    return value.trimmed();
}

bool isDatabaseKey(const QString& key)
{
    return key.compare(QLatin1String("Database"), Qt::CaseInsensitive) == 0
        || key.compare(QLatin1String("DBPath"), Qt::CaseInsensitive) == 0;
}

} // namespace

KeyTable KeysToWrite(const QString& path, const KeyTable& keys)
{
    KeyTable inFile;
    for (const IniKey& row : keys)
        inFile.append({row.name, QString()});
    // A file that is gone is written whole from the program's state.
    if (FileExists(path))
        ReadIniSection(path, QStringLiteral("[OSTREL]"), inFile);
    // The database is one setting in two keys, which either edition's layout
    // may hold: a file that names the database open keeps its lines.
    const bool sameDatabase = NamedDatabase(inFile) == NamedDatabase(keys);
    KeyTable out;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const IniKey& row = keys[i];
        if (sameDatabase && isDatabaseKey(row.name))
            continue;
        if (!row.value.trimmed().isEmpty() && setting(row.name, row.value) != setting(row.name, inFile[i].value))
            out.append(row);
    }
    return out;
}

} // namespace Ostrel
