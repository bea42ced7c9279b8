// A small project on disk: a CFG file, a site database with prisms and a
// points table, and the settings file that names the CFG.
#pragma once

#include "db/database.h"
#include "cfg_file.h"
#include "files.h"
#include "points_table.h"
#include "screen_fixture.h"
#include "settings_file.h"
#include "site_database.h"
#include "state.h"

#include <QTemporaryDir>

class ProjectOnDisk : public RecordingScreen {
protected:
    QTemporaryDir dir;
    QString cfg = dir.filePath("dig.cfg");
    QString db = dir.filePath("dig.mdb");

    // Writes the CFG (the instrument lines given), a database whose points
    // table holds the record numbers given, and the settings file.
    void makeProject(std::initializer_list<int> recNos, std::initializer_list<const char*> instrument = {})
    {
        QByteArray text = crlf({"[OSTREL]", "Database=dig.mdb", ("DBPath=" + dir.path().toUtf8() + "/").constData(),
                                "PointTable=points"});
        for (const char* line : instrument)
            text += QByteArray(line) + "\r\n";
        text += crlf({"[UNIT]", "Type=UNIT", "Length=6", "[ID]", "Type=TEXT", "Length=5", "[SUFFIX]",
                      "Type=NUMERIC", "[PRISM]", "Type=NUMERIC", "[X]", "Type=NUMERIC", "[Y]", "Type=NUMERIC",
                      "[Z]", "Type=NUMERIC", "[NOTES]", "Type=TEXT", "Length=20"});
        writeFile(cfg, text);
        Ostrel::SiteDB = Ostrel::CreateSiteDatabase(db);
        Ostrel::SiteDB->execute("INSERT INTO Ostrel_Poles (Name, Height, Offset) VALUES ('Pole', 1.5, 0)");
        Ostrel::CFGFile = cfg;
        Ostrel::ReadCfgFields();
        QString table = QStringLiteral("points");
        Ostrel::CreatePointsTable(table);
        for (int r : recNos)
            Ostrel::SiteDB->execute("INSERT INTO points VALUES (?, 'A1', ?, 0, 1.5, ?, 2000, 100, 'n')",
                                    {r, QStringLiteral("%1").arg(r, 5), 1000.0 + r});
        Ostrel::ReleaseDatabase();
        Ostrel::CFGFile.clear();
        writeFile(Ostrel::SettingsPath(), ("CFGFILE=" + cfg + "\r\n").toUtf8());
    }
};
