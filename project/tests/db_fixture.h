// Shared pieces of the site-database tests: a temporary folder, screens that
// record what the project data asked of them, and a field model.
#pragma once

#include "db/database.h"
#include "notices_heard.h"
#include "records.h"
#include "screens.h"
#include "scripted_prompter.h"
#include "state.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

// The notices of the project are noted among the calls, as "notice: kind".
struct RecordingScreens : Ostrel::Screens {
    RecordingScreens() { Ostrel::setScreens(this); }
    ~RecordingScreens() override { Ostrel::setScreens(nullptr); }

    QStringList calls;
    NoticesHeard notices{calls};
    QString pointsTableName = QStringLiteral("(untouched)");
    QString totalRecords;

    void ShowValues() override { calls << "ShowValues"; }
    void UpDatePointNo() override
    {
        calls << "UpDatePointNo";
        Ostrel::RenumberRecords();
    }
    void EmptyShotBoxes() override { calls << "EmptyShotBoxes"; }
    void ShowPointsTableName(const QString& name) override { pointsTableName = name; }
    void ShowTotalRecords(const QString& text) override { totalRecords = text; }
    void StateChanged() override { calls << "StateChanged"; }
};

struct FieldSpec {
    const char* name;
    const char* type;
    int length;
};

// Replaces the field model of the open CFG.
inline void setFields(std::initializer_list<FieldSpec> fields)
{
    Ostrel::FieldCount = 0;
    for (const FieldSpec& f : fields) {
        const int i = ++Ostrel::FieldCount;
        Ostrel::FieldName[i] = QString::fromLatin1(f.name);
        Ostrel::FieldType[i] = QString::fromLatin1(f.type);
        Ostrel::FieldLength[i] = f.length;
    }
}

// The fields a new CFG is given.
inline void setNewCfgFields()
{
    setFields({{"UNIT", "UNIT", 10}, {"ID", "TEXT", 8}, {"SUFFIX", "NUMERIC", 0}, {"PRISM", "NUMERIC", 0},
               {"X", "NUMERIC", 0}, {"Y", "NUMERIC", 0}, {"Z", "NUMERIC", 0}});
}

// A field of a table, or a failure naming it.
inline Dao::Field fieldOf(const QString& table, const QString& name)
{
    auto f = Ostrel::SiteDB->field(table, name);
    EXPECT_TRUE(f.has_value()) << name.toStdString();
    return f.value_or(Dao::Field());
}

class TempFolder : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
};

// Runs SQL on the file through a connection of its own, as another program
// would.
inline void rawSql(const QString& file, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}
