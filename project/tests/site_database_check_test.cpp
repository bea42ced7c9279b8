// Whether a file can serve as the running edition's site database, and the
// words that refuse one that cannot.
#include "db_fixture.h"
#include "files.h"
#include "site_database.h"
#include "site_database_check.h"

using namespace Ostrel;

namespace {

// Checks run on files in a temporary folder. CurrentEdition is shared program state, so the
// destructor sets it back to V11 even when a test stops early.
class SiteDatabaseCheckTest : public TempFolder {
protected:
    ~SiteDatabaseCheckTest() override { CurrentEdition = Edition::V11; }

    // A site database as the edition makes it, changed by sql, closed again.
    QString made(const QString& name, Edition edition, const char* sql = "")
    {
        // The edition governs only how the file is made. It is set back before the SQL runs.
        CurrentEdition = edition;
        CreateSiteDatabase(path(name));
        CurrentEdition = Edition::V11;
        if (*sql)
            rawSql(path(name), sql);
        return path(name);
    }
};

// One row per database: the edition that made it, the SQL run on it afterwards, the edition
// running the check, and what the check must report. That report is the fault, the table, the
// column, a detail, and whether the file looks made by the other edition.
struct Case {
    const char* name;
    Edition made;
    const char* sql;        // what became of the tables afterwards
    Edition running;
    SiteDatabaseFault fault;
    const char* table;
    const char* column;
    const char* detail;
    bool otherEdition;
};

constexpr auto Now = Edition::V11;
constexpr auto Before = Edition::V10;
constexpr auto None = SiteDatabaseFault::None;
constexpr auto Missing = SiteDatabaseFault::MissingColumn;
constexpr auto Twice = SiteDatabaseFault::NameHeldTwice;

// The editions differ in the poles table's name column: a current-edition file lacks Pole and an
// earlier one lacks Name, and in both cases otherEdition is set. A dropped column that both
// editions share, such as Offset or Height, is a plain MissingColumn. Missing fixed tables and a
// missing SUFFIX column pass. A lost unique index passes while the names stay apart, NULLs
// included. 'Pole' and 'POLE', though, count as one name held twice; column then reports the
// index, PoleName, and detail the name as first held.
const Case Cases[] = {
    {"as made", Now, "", Now, None, "", "", "", false},
    {"as the earlier edition made it", Before, "", Before, None, "", "", "", false},
    {"of the earlier edition", Before, "", Now, Missing, "Ostrel_Poles", "Name", "", true},
    {"of the current edition", Now, "", Before, Missing, "Ostrel_Poles", "Pole", "", true},
    {"no offset", Now, "ALTER TABLE Ostrel_Poles DROP COLUMN Offset", Now, Missing, "Ostrel_Poles", "Offset", "", false},
    {"no height", Before, "ALTER TABLE Ostrel_Poles DROP COLUMN Height", Before, Missing, "Ostrel_Poles", "Height", "",
     false},
    {"no unit", Now, "DROP INDEX \"Ostrel_Units.UnitName\"; ALTER TABLE Ostrel_Units DROP COLUMN Unit", Now, Missing,
     "Ostrel_Units", "Unit", "", false},
    {"no radius", Now, "ALTER TABLE Ostrel_Units DROP COLUMN Radius", Now, Missing, "Ostrel_Units", "Radius", "", false},
    // A table is found by its name trimmed, as the opener finds it.
    {"no radius, a blank after the table's name", Now,
     "ALTER TABLE Ostrel_Units RENAME TO \"Ostrel_Units \"; ALTER TABLE \"Ostrel_Units \" DROP COLUMN Radius", Now,
     Missing, "Ostrel_Units", "Radius", "", false},
    {"no datum Z", Now, "ALTER TABLE Ostrel_Datums DROP COLUMN Z", Now, Missing, "Ostrel_Datums", "Z", "", false},
    // The units table's alteration itself drops SUFFIX when the CFG has no such field.
    {"no suffix", Now, "ALTER TABLE Ostrel_Units DROP COLUMN SUFFIX", Now, None, "", "", "", false},
    // Missing fixed tables are made when it opens.
    {"no prisms table", Now, "DROP TABLE Ostrel_Poles; DROP TABLE Ostrel_CFG", Now, None, "", "", "", false},
    {"only its datums tell the earlier edition", Before, "DROP TABLE Ostrel_Poles", Now, Missing, "Ostrel_Datums",
     "Name", "", true},
    {"nothing but the settings table", Now, "DROP TABLE Ostrel_Datums; DROP TABLE Ostrel_Poles; DROP TABLE Ostrel_Units",
     Now, None, "", "", "", false},
    {"lost index, names apart", Now, "DROP INDEX \"Ostrel_Units.UnitName\"; INSERT INTO Ostrel_Units (Unit) VALUES "
     "('A'), ('B'), (NULL), (NULL)", Now, None, "", "", "", false},
    {"lost index, one name twice", Now, "DROP INDEX \"Ostrel_Poles.PoleName\"; INSERT INTO Ostrel_Poles (Name) VALUES "
     "('Pole'), ('Hand'), ('POLE')", Now, Twice, "Ostrel_Poles", "PoleName", "Pole", false},
};

} // namespace

TEST_F(SiteDatabaseCheckTest, TablesAndColumnsThatTheProgramReads)
{
    int n = 0;
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own file, so one case's SQL cannot reach the next.
        const QString file = made(QStringLiteral("site%1.mdb").arg(++n), c.made, c.sql);
        // Comparing the bytes before and after shows the check leaves the file exactly as it was.
        const QByteArray before = readFile(file);
        CurrentEdition = c.running;
        const SiteDatabaseCheck check = CheckSiteDatabase(file);
        CurrentEdition = Edition::V11;
        EXPECT_EQ(check.fault, c.fault);
        EXPECT_EQ(check.table, c.table);
        EXPECT_EQ(check.column, c.column);
        EXPECT_EQ(check.detail, c.detail);
        EXPECT_EQ(check.otherEdition, c.otherEdition);
        EXPECT_EQ(readFile(file), before);
    }
}

TEST_F(SiteDatabaseCheckTest, AFileThatIsNoDatabaseCannotBeRead)
{
    struct File {
        const char* name;
        QByteArray bytes;
    };
    // Two files that are not SQLite databases, one binary and one text. Both are Unreadable with
    // the engine's own wording as the detail, and neither is changed.
    for (const File& f : {File{"jet.mdb", QByteArray("\0\1\0\0Standard Jet DB\0\0\0", 23)},
                          File{"text.mdb", "a letter, not a database\r\n"}}) {
        writeFile(path(f.name), f.bytes);
        const SiteDatabaseCheck check = CheckSiteDatabase(path(f.name));
        EXPECT_EQ(check.fault, SiteDatabaseFault::Unreadable) << f.name;
        EXPECT_EQ(check.detail, "file is not a database") << f.name;
        EXPECT_EQ(readFile(path(f.name)), f.bytes) << f.name;
    }
    // A missing file is Unreadable too, and the check does not create it.
    EXPECT_EQ(CheckSiteDatabase(path("none.mdb")).fault, SiteDatabaseFault::Unreadable);
    EXPECT_FALSE(QFile::exists(path("none.mdb")));
}

TEST_F(SiteDatabaseCheckTest, TheRefusalNamesTheFileAndWhatIsWrong)
{
    const QString file = "/dig/site.mdb";
    struct Refusal {
        SiteDatabaseCheck check;
        Edition running;
        const char* text;
    };
    // Each check is built in field order: fault, table, column, detail, otherEdition. For a file
    // of the other edition, the text adds the way on, worded by which edition is running. An
    // unreadable file's detail goes in parentheses, and a name held twice gives the lost index and
    // the name.
    const Refusal refusals[] = {
        {{Missing, "Ostrel_Poles", "Offset"}, Now,
         "/dig/site.mdb cannot be used as a site database: its table Ostrel_Poles has no column Offset."},
        {{Missing, "Ostrel_Poles", "Name", "", true}, Now,
         "/dig/site.mdb cannot be used as a site database: its table Ostrel_Poles has no column Name. It was made by "
         "the earlier edition of the program: open its project with ostrelwin10 (./ostrelwin10.sh), or open a project "
         "of this edition with File > Open CFG or the recent files in the File menu."},
        {{Missing, "Ostrel_Poles", "Pole", "", true}, Before,
         "/dig/site.mdb cannot be used as a site database: its table Ostrel_Poles has no column Pole. It was made by "
         "the current edition of the program: open its project with ostrelwin (./ostrel.sh start), or open a project "
         "of this edition with File > Open CFG or the recent files in the File menu."},
        {{SiteDatabaseFault::Unreadable, "", "", "file is not a database"}, Now,
         "/dig/site.mdb cannot be used as a site database: the program cannot read it (file is not a database)."},
        {{Twice, "Ostrel_Units", "UnitName", "A1"}, Now,
         "/dig/site.mdb cannot be used as a site database: its table Ostrel_Units has lost its index UnitName, which "
         "cannot be made again while two rows hold the name A1."},
    };
    for (const Refusal& r : refusals) {
        CurrentEdition = r.running;
        EXPECT_EQ(SiteDatabaseRefusal(file, r.check), r.text);
    }
    // A default-built check passes and gives no text.
    EXPECT_EQ(SiteDatabaseRefusal(file, SiteDatabaseCheck()), "");
}

// A change cut off by a kill leaves a journal beside the file: the engine
// undoes the change when the file is looked at, as at every opening, and
// the database passes as it was before the change.
TEST_F(SiteDatabaseCheckTest, ADatabaseWhoseLastChangeWasCutOffPasses)
{
    // One pole row is committed and a notes table made before the change that gets cut off.
    const QString file = made("site.mdb", Now, "INSERT INTO Ostrel_Poles VALUES ('Pole', 1.5, 0); CREATE TABLE notes (x)");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
    // A cache of one page makes the engine write the change into the file
    // before its end, as a large change does.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA cache_size = 1; BEGIN; DELETE FROM Ostrel_Poles; "
                               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                               "INSERT INTO notes SELECT printf('%0500d', i) FROM n;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The files as a kill at this moment leaves them.
    const QString cut = path("cut.mdb");
    // Copied while the transaction is still open, so the copies hold the state a kill would leave;
    // both copies must succeed for the test to mean anything.
    ASSERT_TRUE(QFile::copy(file, cut));
    ASSERT_TRUE(QFile::copy(file + "-journal", cut + "-journal"));
    // Closing without COMMIT rolls the original back. The copies keep the state from mid-change.
    sqlite3_close(db);

    // The check on the copy rolls the hot journal back. The journal is then gone, the deleted pole
    // is back, and the 200 inserted notes rows are not.
    EXPECT_TRUE(CheckSiteDatabase(cut).passed()) << CheckSiteDatabase(cut).detail.toStdString();
    EXPECT_FALSE(QFile::exists(cut + "-journal"));
    auto copy = Dao::Database::openForReading(cut);
    EXPECT_EQ(copy->scalar("SELECT count(*) FROM Ostrel_Poles").toInt(), 1);
    EXPECT_EQ(copy->scalar("SELECT count(*) FROM notes").toInt(), 0);
}
