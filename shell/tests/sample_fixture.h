// The sample project copied into a scratch folder (or the folder given) and
// named in the settings file, as the program finds it on its first start.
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
