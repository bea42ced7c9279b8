// A site database opened as the project's, without a CFG file or screens,
// for the editors' rules.
#pragma once

#include "db/database.h"
#include "qt_print.h"
#include "scripted_prompter.h"
#include "site_database.h"
#include "state.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

class SiteDatabase : public testing::Test {
protected:
    QTemporaryDir dir;
    ScriptedPrompter prompter;

    void SetUp() override
    {
        const QString path = dir.filePath("site.mdb");
        Ostrel::CreateSiteDatabase(path);
        ASSERT_TRUE(Ostrel::OpenSiteDatabase(path));
        Ostrel::IDLength = 5;
        Ostrel::UnitLength = 6;
    }

public:
    static QVariant scalar(const QString& sql, const QVariantList& params = {})
    {
        return Ostrel::SiteDB->scalar(sql, params);
    }
    static void execute(const QString& sql, const QVariantList& params = {})
    {
        Ostrel::SiteDB->execute(sql, params);
    }
    // The first row of a query as "a|b|c", an empty value as "-".
    static QString row(const QString& sql, const QVariantList& params = {})
    {
        QString out;
        Ostrel::SiteDB->forEach(sql, params, [&](const Dao::Row& r) {
            if (!out.isEmpty())
                return;
            QStringList values;
            for (int i = 0; i < r.size(); ++i)
                values << (r.value(i).isValid() && !r.value(i).isNull() ? r.value(i).toString() : QStringLiteral("-"));
            out = values.join(u'|');
        });
        return out;
    }
    // Every later insert into the table fails, as a full disk would.
    static void refuseInserts(const char* table)
    {
        execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                    .arg(QLatin1String(table)));
    }
};
