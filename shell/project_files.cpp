#include "project_files.h"

#include "cfg_file.h"
#include "helpers.h"
#include "kept_paths.h"
#include "prompter.h"
#include "regular_file.h"
#include "restoring.h"
#include "screens.h"
#include "state.h"
#include "textfile.h"

namespace Ostrel {

namespace {

struct DefaultField {
    const char* name;
    const char* prompt;
    int length;
    const char* type;
};

// The fields of a new CFG file, in this order.
const DefaultField DefaultFields[] = {
    {"UNIT", "Unit", 6, "TEXT"},    {"ID", "ID", 5, "TEXT"}, {"SUFFIX", "Suffix", 10, "NUMERIC"},
    {"PRISM", "Prism", 10, "NUMERIC"}, {"X", "X", 10, "NUMERIC"}, {"Y", "Y", 10, "NUMERIC"},
    {"Z", "Z", 10, "NUMERIC"},
};

} // namespace

QVector<CfgField> NewCfgFields(const NewCfg& cfg)
{
    if (cfg.retain)
        return FieldModel();
    QVector<CfgField> fields;
    for (const DefaultField& f : DefaultFields)
        fields.append({QLatin1String(f.name), QLatin1String(f.type), QLatin1String(f.prompt), QString(), f.length});
    return fields;
}

namespace {

// The path that a CFG file is written to becomes the project's, which the
// settings file names and the program opens again.
void checkCfgTarget(const QString& path, const QString& notDone)
{
    if (const QString refusal = UnkeptPathRefusal(path); !refusal.isEmpty())
        throw FileError(refusal);
    if (const std::optional<QString> refusal = NotRegularFileRefusal(path, notDone))
        throw FileError(*refusal);
}

} // namespace

void WriteNewCfg(const NewCfg& cfg, const QVector<CfgField>& fields, CfgWriteOptions options)
{
    checkCfgTarget(cfg.path, QStringLiteral("made"));
    if (cfg.retain) {
        const QString source = CarrySource();
        options.carryOver = !source.isEmpty();
        WriteCfgFieldsTo(cfg.path, fields, options, source);
        return;
    }
    // What a new project does not take over from the open one, for the length
    // of the new file's writing.
    const Restoring kept(LimitChecking, SQIDOption, ButtonFieldCount, UnitFieldsText, SiteName, PointsTable,
                         SiteDBFile, DBFileName, DBFolder);
    LimitChecking = SQIDOption = false;
    ButtonFieldCount.fill(0);
    for (QString* s : {&UnitFieldsText, &SiteName, &PointsTable, &SiteDBFile, &DBFileName, &DBFolder})
        s->clear();
    options.carryOver = false;
    WriteCfgFieldsTo(cfg.path, fields, options);
}

QString CarrySource()
{
    return FileExists(CFGFile) && IsCurrentFormat(CFGFile) ? CFGFile : QString();
}

void SaveCfgAs(const QString& path)
{
    checkCfgTarget(path, QStringLiteral("saved"));
    const QString source = CarrySource();
    CfgWriteOptions options;
    options.carryOver = !source.isEmpty();
    WriteCfgFile(path, options, source);
    // The file saved as is the project from now on, under its own name
    // everywhere: the transfer to the handheld proposes that name.
    CFGFile = PCCFGPath = path;
    CFGFileName = FileNameOf(path);
    CFGFolder = path.left(path.size() - CFGFileName.size());
    StatusPanel[3] = QStringLiteral("CFG: ") + path + QStringLiteral("  ");
    screens().StateChanged();
}

QString DatabaseProposal(const QString& lastFileName)
{
    if (lastFileName.isEmpty() || lastFileName.endsWith(QLatin1String("mdb"), Qt::CaseInsensitive))
        return lastFileName;
    const QString name = FileNameOf(lastFileName);
    const qsizetype dot = name.indexOf(u'.');
    if (dot < 0)
        return lastFileName;
    return lastFileName.left(lastFileName.size() - name.size()) + name.left(dot + 1) + QStringLiteral("mdb");
}

QString WithoutExtension(const QString& path)
{
    const QString name = FileNameOf(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? path : path.left(path.size() - name.size() + dot);
}

namespace {

bool nameEndsIn(const QString& path, QLatin1String extension)
{
    return FileNameOf(path).endsWith(extension, Qt::CaseInsensitive);
}

} // namespace

QString CfgFileName(const QString& chosen)
{
    return nameEndsIn(chosen, QLatin1String(".cfg")) ? chosen : chosen + QStringLiteral(".cfg");
}

QString DatabaseNameRefusal(const QString& path)
{
    if (nameEndsIn(path, QLatin1String(".mdb")))
        return QString();
    return path + QStringLiteral("\rSite databases are named .mdb: the CFG file finds its database by that name.  "
                                 "Choose a file whose name ends in .mdb, or rename this one.");
}

bool LongerThanHandheldName(const QString& path)
{
    return FileNameOf(path).size() > 12;
}

} // namespace Ostrel
