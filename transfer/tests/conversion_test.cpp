// The site database to and from the handheld: a copy through the engine,
// checked whole before it takes the target's place; every failure leaves
// the target as it was and no stray file behind.
#include "conversion.h"
#include "db/database.h"
#include "handheld_folder.h"

#include <QFile>
#include <sqlite3.h>

using namespace Handheld;

namespace {

// Each test gets a fresh desktop folder; site is the desktop file, and onDevice is the local file
// that the tests name as "My Documents\\site.mdb" on the handheld.
class Conversion : public HandheldFolder {
protected:
    QTemporaryDir desktop;
    // Works only because desktop is declared first: members are initialised in declaration order.
    QString site = desktop.filePath("site.mdb");
    QString onDevice = onHandheld("My Documents/site.mdb");

    // A database of rows finds; the text makes each row fill some room.
    static void makeDatabase(const QString& path, int rows)
    {
        auto db = Dao::Database::create(path);
        db->execute("CREATE TABLE finds (RecNo INTEGER, Notes TEXT)");
        db->execute("CREATE INDEX FindsNotes ON finds (Notes)");
        Dao::Transaction t(*db);
        // All rows go in one transaction; an index on Notes adds pages of its own.
        for (int r = 1; r <= rows; ++r)
            db->execute("INSERT INTO finds VALUES (?, ?)", {r, QString("find %1 ").arg(r).repeated(8)});
        t.commit();
    }
    static int rowsOf(const QString& path)
    {
        return Dao::Database::open(path)->scalar("SELECT count(*) FROM finds").toInt();
    }
};

TEST_F(Conversion, TheDatabaseGoesToTheHandheldAndBackWhole)
{
    makeDatabase(site, 500);
    // Written without a leading separator here and with one further down: both forms name the same
    // file.
    EXPECT_EQ(DESKTOPTODEVICE(site, "", 0, -1, "My Documents\\site.mdb"), 0);
    EXPECT_EQ(rowsOf(onDevice), 500);
    {
        auto handheldDb = Dao::Database::open(onDevice);
        handheldDb->execute("INSERT INTO finds VALUES (501, 'recorded on the handheld')");
    }
    EXPECT_EQ(DEVICETODESKTOP(site, "", 0, -1, "\\My Documents\\site.mdb"), 0);
    EXPECT_EQ(rowsOf(site), 501);
    // One name in each folder: no temporary copy or journal is left beside either target.
    EXPECT_EQ(namesIn(desktop.path()), QStringList({"site.mdb"}));
    EXPECT_EQ(namesIn(onHandheld("My Documents")), QStringList({"site.mdb"}));
}

TEST_F(Conversion, AFailedCopyLeavesTheTargetAsItWas)
{
    makeDatabase(site, 3);
    makeDatabase(onDevice, 7);
    const QByteArray before = readFile(onDevice);
    writeFile(desktop.filePath("empty.mdb"), "");
    // 1000 bytes of text, which the engine does not take for a database.
    writeFile(desktop.filePath("notes.mdb"), QByteArray("[OSTREL]\r\n").repeated(100));
    // Pages of the table overwritten: the engine can read the file, the
    // check finds the damage.
    QByteArray damaged = readFile(site);
    // Overwrites the 4096 bytes from offset 8192 with 0xff.
    damaged.replace(4096 * 2, 4096, QByteArray(4096, '\xff'));
    writeFile(desktop.filePath("damaged.mdb"), damaged);
    struct Case {
        const char* what;
        QString source;
        QString tables;
        int synchronize;
        int overwrite;
        int result;
    };
    // "not to be overwritten" passes overwrite 0 while the handheld already holds site.mdb; for
    // every case, the handheld file's bytes and its folder's names must stay as they were.
    const Case cases[] = {
        {"missing", desktop.filePath("none.mdb"), "", 0, -1, SQLITE_CANTOPEN},
        {"empty", desktop.filePath("empty.mdb"), "", 0, -1, SQLITE_NOTADB},
        {"not a database", desktop.filePath("notes.mdb"), "", 0, -1, SQLITE_NOTADB},
        {"damaged", desktop.filePath("damaged.mdb"), "", 0, -1, SQLITE_CORRUPT},
        {"not to be overwritten", site, "", 0, 0, SQLITE_CANTOPEN},
        {"some tables", site, "finds", 0, -1, SQLITE_MISUSE},
        {"synchronised", site, "", 1, -1, SQLITE_MISUSE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DESKTOPTODEVICE(c.source, c.tables, c.synchronize, c.overwrite, "My Documents\\site.mdb"), c.result)
            << c.what;
        EXPECT_EQ(readFile(onDevice), before) << c.what;
        EXPECT_EQ(namesIn(onHandheld("My Documents")), QStringList({"site.mdb"})) << c.what;
    }
}

TEST_F(Conversion, AMissingFolderOrConnectionIsAnError)
{
    makeDatabase(site, 3);
    // The handheld has no "Storage Card" folder; in the next call the handheld has no site.mdb,
    // and the desktop file keeps its 3 rows.
    EXPECT_EQ(DESKTOPTODEVICE(site, "", 0, -1, "Storage Card\\site.mdb"), SQLITE_CANTOPEN);
    EXPECT_EQ(DEVICETODESKTOP(site, "", 0, -1, "My Documents\\site.mdb"), SQLITE_CANTOPEN);
    EXPECT_EQ(rowsOf(site), 3);
    CeRapiUninit();
    // Without a connection, nothing may be created on the handheld.
    EXPECT_EQ(DESKTOPTODEVICE(site, "", 0, -1, "My Documents\\site.mdb"), SQLITE_CANTOPEN);
    EXPECT_FALSE(QFile::exists(onDevice));
}

TEST_F(Conversion, AJournalLeftBesideTheReplacedFileGoesWithIt)
{
    makeDatabase(onDevice, 7);
    makeDatabase(site, 3);
    // A journal of the old file would be played into the new one.
    writeFile(site + "-journal", readFile(onDevice));
    EXPECT_EQ(DEVICETODESKTOP(site, "", 0, -1, "My Documents\\site.mdb"), 0);
    EXPECT_FALSE(QFile::exists(site + "-journal"));
    EXPECT_EQ(rowsOf(site), 7);
}

TEST_F(Conversion, TheReplacedFileKeepsItsPermissions)
{
    makeDatabase(site, 3);
    makeDatabase(onDevice, 7);
    // Owner read-write plus group read; the file that takes site's place must carry the same bits.
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    QFile::setPermissions(site, mode);
    EXPECT_EQ(DEVICETODESKTOP(site, "", 0, -1, "My Documents\\site.mdb"), 0);
    const auto ownerGroupOther = QFileDevice::Permissions(0x7077);   // not the "user" bits Qt adds
    EXPECT_EQ(QFile::permissions(site) & ownerGroupOther, mode & ownerGroupOther);
}

} // namespace
