// The sample projects copied into a scratch folder and named in the settings
// file, as the programs find them on their first start.
#pragma once

#include "files.h"
#include "ini_section.h"
#include "settings_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

inline QString CopySampleProject(const QString& folder)
{
    const QDir sample(QStringLiteral(OSTREL_SAMPLE_DIR));
    QDir().mkpath(folder);
    const QString cfg = QDir(folder).filePath(QStringLiteral("sample.cfg"));
    for (const char* name : {"sample.cfg", "sample.mdb"})
        QFile::copy(sample.filePath(QLatin1String(name)), QDir(folder).filePath(QLatin1String(name)));
    Ostrel::WriteIniSection(cfg, QStringLiteral("[OSTREL]"), {{QStringLiteral("DBPath"), folder + u'/'}});
    writeFile(Ostrel::SettingsPath(), ("Filename1=" + cfg + "\r\nCFGFILE=" + cfg + "\r\n").toUtf8());
    return cfg;
}

inline QString CopySampleProject(const QTemporaryDir& dir) { return CopySampleProject(dir.path()); }

#ifdef OSTREL_SAMPLE10_DIR
// The earlier edition's sample project, its CFG naming the copied database.
inline QString CopyEarlierSampleProject(const QTemporaryDir& dir)
{
    const QDir sample(QStringLiteral(OSTREL_SAMPLE10_DIR));
    const QString cfg = dir.filePath(QStringLiteral("sample10.cfg"));
    for (const char* name : {"sample10.cfg", "sample10.mdb"})
        QFile::copy(sample.filePath(QLatin1String(name)), dir.filePath(QLatin1String(name)));
    Ostrel::WriteIniSection(cfg, QStringLiteral("[OSTREL]"),
                            {{QStringLiteral("Database"), dir.filePath(QStringLiteral("sample10.mdb"))}});
    writeFile(Ostrel::SettingsPath(), ("Filename1=" + cfg + "\r\nCFGFILE=" + cfg + "\r\n").toUtf8());
    return cfg;
}
#endif
