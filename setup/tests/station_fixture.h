// A site database with datums and prisms, a CFG file to store the station
// in, and shots and angles scripted for the station windows.
#pragma once

#include "db/database.h"
#include "edition.h"
#include "files.h"
#include "ini_section.h"
#include "qt_print.h"
#include "scripted_prompter.h"
#include "site_database.h"
#include "state.h"
#include "station_geometry.h"

#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>
#include <optional>

class StationSite : public testing::Test {
protected:
    // BASE (0, 0, 10) and NE (10, 10, 12) for a two-datum set-up, WEST
    // (0, 100, 5) and EAST (100, 100, 6) for a resection, PEG (100, 200, 50).
    void SetUp() override
    {
        Ostrel::CFGFile = dir.filePath("site.cfg");
        writeFile(Ostrel::CFGFile, crlf({"[OSTREL]", "Database=site.mdb", "Instrument=Topcon", "SetupType=2",
                                         "[UNIT]", "Type=UNIT", "Length=6"}));
        const QString db = dir.filePath("site.mdb");
        Ostrel::SiteDB = Ostrel::CreateSiteDatabase(db);
        Ostrel::SiteDB->execute(QStringLiteral("INSERT INTO Ostrel_Poles (%1, Height, Offset) VALUES ('Pole', 1.5, 0)")
                                    .arg(Ostrel::Rules().prismNameColumn));
        addDatum("BASE", 0, 0, 10);
        addDatum("NE", 10, 10, 12);
        addDatum("WEST", 0, 100, 5);
        addDatum("EAST", 100, 100, 6);
        addDatum("PEG", 100, 200, 50);
        Ostrel::SiteDB.reset();
        ASSERT_TRUE(Ostrel::OpenSiteDatabase(db));
        Ostrel::Instrument = "Topcon";
        prompter.messages.clear();
    }

    static void addDatum(const char* name, double x, double y, double z)
    {
        Ostrel::SiteDB->execute(QStringLiteral("INSERT INTO Ostrel_Datums (%1, X, Y, Z) VALUES (?, ?, ?, ?)")
                                    .arg(Ostrel::Rules().datumNameColumn),
                                {QString::fromLatin1(name), x, y, z});
    }
    static void removeDatums(int keep)
    {
        Ostrel::SiteDB->execute("DELETE FROM Ostrel_Datums WHERE rowid > ?", {keep});
        Ostrel::DatumsRS->requery();
    }

    // The [OSTREL] key of the CFG file.
    QString cfgKey(const char* key) const
    {
        Ostrel::KeyTable keys = Ostrel::Keys({key});
        Ostrel::ReadIniSection(Ostrel::CFGFile, "[OSTREL]", keys);
        return keys[0].value;
    }

    QTemporaryDir dir;
    ScriptedPrompter prompter;
};

// Shots and angles for a window instead of the instrument: each shot taken
// is the next of `shots` (an empty one is a cancelled shot), each angle sent
// is written down as the text or as "d m s".
struct ScriptedInstrument {
    std::deque<std::optional<Ostrel::RelativeShot>> shots;
    QStringList sent;
    int taken = 0;
    bool angleFails = false;

    template <typename Window> void drive(Window& w)
    {
        w.measure = [this] { shoot(); };
        if constexpr (requires { w.sendAngle; })
            w.sendAngle = [this](const QString& text, int d, int m, int s) { return send(text, d, m, s); };
    }
    // Measures as the instrument link does: CancelFlag cleared, then set
    // again for a cancelled shot.
    void shoot()
    {
        ++taken;
        Ostrel::CancelFlag = false;
        if (shots.empty() || !shots.front()) {
            if (!shots.empty())
                shots.pop_front();
            Ostrel::CancelFlag = true;
            return;
        }
        const Ostrel::RelativeShot s = *shots.front();
        shots.pop_front();
        Ostrel::Shot.X = s.x;
        Ostrel::Shot.Y = s.y;
        Ostrel::Shot.Z = s.z;
        Ostrel::Shot.PoleHeight = s.poleHeight;
        Ostrel::Shot.Hangle = s.hangle;
    }
    bool send(const QString& text, int d, int m, int s)
    {
        sent << (text.isEmpty() ? QStringLiteral("%1 %2 %3").arg(d).arg(m).arg(s) : text);
        Ostrel::CancelFlag = angleFails;
        return !angleFails;
    }
};
