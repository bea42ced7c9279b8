// The project's notices as a test hears them, each as "notice: kind", in
// the order they were sent, for the lifetime of the object.
#pragma once

#include "points_notice.h"

#include <QObject>
#include <QStringList>
#include <utility>

struct NoticesHeard {
    explicit NoticesHeard(QStringList& into)
    {
        using N = Ostrel::ProjectNotice;
        const std::pair<void (N::*)(), const char*> kinds[] = {
            {&N::pointsChanged, "points"}, {&N::pointsTableReplaced, "points table"}, {&N::prismsChanged, "prisms"},
            {&N::unitsChanged, "units"},   {&N::datumsChanged, "datums"},             {&N::projectReplaced, "project"}};
        for (const auto& k : kinds) {
            const char* kind = k.second;
            QObject::connect(&Ostrel::projectNotice(), k.first, &listening,
                             [&into, kind] { into << QStringLiteral("notice: ") + QLatin1String(kind); });
        }
    }
    QObject listening;
};

// The notices heard while the object lives, alone.
struct Notices {
    QStringList heard;
    NoticesHeard listening{heard};
};
