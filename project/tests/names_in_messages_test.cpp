// Names the user gave (fields, tables, files, IDs) that hold "%1" to "%9"
// are told as they stand: a message puts them in after its own numbers, so
// that no name is read as a place for a number.
#include "cfg_file.h"
#include "db_fixture.h"
#include "files.h"
#include "point_edits.h"
#include "points_table.h"
#include "site_database.h"

#include <functional>

using namespace Ostrel;
using namespace OstrelWindows;

namespace {

class NamesInMessages : public TempFolder {
protected:
    ScriptedPrompter prompter;
    RecordingScreens screens;

    void SetUp() override
    {
        SiteDB = CreateSiteDatabase(path("site.mdb"));
        DatabaseOpen = true;
    }
};

// The text of the database error that the step throws.
QString errorOf(const std::function<void()>& step)
{
    try {
        step();
    } catch (const Dao::Error& e) {
        return e.description();
    }
    return QString();
}

TEST_F(NamesInMessages, AFieldAndATableOfThePointsTable)
{
    setFields({{"UNIT", "UNIT", 10}, {"ID", "TEXT", 8}, {"A%2", "TEXT", 8}});
    QString table = "t%3";
    CreatePointsTable(table);
    SiteDB->execute("INSERT INTO \"t%3\" (RecNo, UNIT, ID, \"A%2\") VALUES (1, 'A', '1', '12345678')");
    FieldLength[3] = 4;
    PointsTable = table;
    OpenPointsTable();
    ASSERT_FALSE(prompter.messages.isEmpty());
    EXPECT_EQ(prompter.messages[0],
              "The column of field A%2 could not be resized: Field A%2 of points table t%3 cannot be made 4 characters "
              "long (records with a longer text: 1). The field keeps its size.");
    // The column's own limit names it too.
    PointsRS->moveFirst();
    EXPECT_EQ(errorOf([] {
                  PointsRS->edit();
                  PointsRS->setValue("A%2", QString(9, u'x'));
              }),
              "The text is too long for field A%2: it has 9 characters, the field holds 8.");
    PointsRS->cancelUpdate();
    SiteDB->execute("INSERT INTO \"t%3\" (RecNo) VALUES (100000)");
    EXPECT_EQ(errorOf([] { NextRecordNumber(); }), "The points table t%3 is full: record numbers end at 100000.");
}

TEST_F(NamesInMessages, AnIDLongerThanItsField)
{
    IDLength = 5;
    EXPECT_EQ(IDTooLong("A%2BCDEF"), "ID A%2BCDEF is longer than the ID field (5 characters).");
}

TEST_F(NamesInMessages, ACfgFileWithMoreFieldsThanItCanHold)
{
    QDir().mkpath(path("dig%2"));
    CFGFile = path("dig%2/site%1.cfg");
    QByteArray text = "[OSTREL]\r\n";
    for (int i = 1; i <= MaxFields + 1; ++i)
        text += QByteArray("[F") + QByteArray::number(i) + "]\r\nType=TEXT\r\n";
    writeFile(CFGFile, text);
    ReadCfgFields();
    EXPECT_EQ(prompter.messages, QStringList{CFGFile + " has more than 100 fields. Only the first 100 are used."});
}

} // namespace
