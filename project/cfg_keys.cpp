/*
 * Keeps the site database's settings in the "[OSTREL]" section of CFGFile. DatabasePathOf splits
 * Database and DBPath as the running edition reads them, and NamedDatabase turns either layout
 * into one comparable path. WriteDatabaseKeys reads the stored pair first, so an unchanged
 * database leaves the file untouched. A FileError from writing is shown in a message box and not
 * passed on.
 */
#include "cfg_keys.h"

#include "edition.h"
#include "helpers.h"
#include "prompter.h"
#include "reporting.h"
#include "site_database.h"
#include "state.h"
#include "textfile.h"

namespace Ostrel {

namespace {

void tellNotSaved(const FileError& e)
{
    MsgBox(FailureText(CfgNotSaved, e.message()), Buttons::OK,
           Icon::Exclamation);
}

} // namespace

void WriteCfgKeys(const KeyTable& keys)
{
    try {
        WriteIniSection(CFGFile, "[OSTREL]", keys);
    } catch (const FileError& e) {
        tellNotSaved(e);
    }
}

DatabaseLocation DatabasePathOf(const QString& database, const QString& dbPath)
{
    const QString name = database.trimmed();
    // A name starting with "/" is already a full path, so DBPath is then ignored, as it always is
    // under the earlier edition's rules.
    if (!Rules().siteNameAndFullDatabasePath && !name.startsWith(u'/'))
        return {dbPath.trimmed(), name};
    const QString fileName = FileNameOf(name);
    return {name.left(name.size() - fileName.size()), fileName};
}

QString NamedDatabase(const KeyTable& keys)
{
    const QString path = DatabasePathOf(KeyValue(keys, "Database"), KeyValue(keys, "DBPath")).path();
    return path.isEmpty() ? path : WithMdbExtension(path);
}

void WriteDatabaseKeys()
{
    try {
        KeyTable named = Keys({"Database", "DBPath"});
        if (FileExists(CFGFile))
            ReadIniSection(CFGFile, "[OSTREL]", named);
        if (NamedDatabase(named) == WithMdbExtension(DBFolder + DBFileName))
            return;
        WriteIniSection(CFGFile, "[OSTREL]",
                        {{QStringLiteral("Database"), DBFileName}, {QStringLiteral("Dbpath"), DBFolder}});
    } catch (const FileError& e) {
        tellNotSaved(e);
    }
}

} // namespace Ostrel
