// The handheld reached as a folder: the connection, the file calls with
// their handles, and the error number of each failure.
#include "handheld_folder.h"
#include "remote.h"

#include <QByteArray>
#include <cerrno>
#include <unistd.h>

using namespace Handheld;

namespace {

using Remote = HandheldFolder;

// Repeats the alphabet, so a chunk that is lost, doubled or out of place changes the bytes: bytes
// 0 and 26 are both 'a'.
QByteArray pattern(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char('a' + i % 26);
    return bytes;
}

// A file of the handheld read through the calls, 16384 bytes a read.
QByteArray readThrough(const QString& path)
{
    // Opens for reading an existing file only.
    const CeHandle h = CeCreateFile(path, GenericRead, ShareRead, OpenExisting, NormalFile);
    EXPECT_NE(h, InvalidHandle) << CeGetLastError();
    QByteArray bytes, buffer(16384, Qt::Uninitialized);
    qint64 read = 0;
    // The loop stops when a read fails or returns 0 bytes, which is end of file.
    while (CeReadFile(h, buffer.data(), buffer.size(), read) && read > 0)
        bytes.append(buffer.constData(), read);
    EXPECT_TRUE(CeCloseHandle(h));
    return bytes;
}

// Each case gives the error number CeRapiInit should return and leave as the last error: an empty
// mount gives ENODEV, a missing path ENOENT, a plain file ENOTDIR, and a writable folder 0.
TEST(RemoteConnection, TheMountPointMustBeAFolderThatCanBeWritten)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("file"), "x");
    QDir(dir.path()).mkpath("ppc");
    struct Case {
        QString mount;
        int error;
    };
    const Case cases[] = {{"", ENODEV},
                          {dir.filePath("absent"), ENOENT},
                          {dir.filePath("file"), ENOTDIR},
                          {dir.filePath("ppc"), 0}};
    for (const Case& c : cases) {
        SetMountPoint(c.mount);
        EXPECT_EQ(CeRapiInit(), c.error) << c.mount.toStdString();
        if (c.error) {
            EXPECT_EQ(CeGetLastError(), c.error);
        }
        // Disconnects after every case, so the next one starts unconnected.
        CeRapiUninit();
    }
    // Owner read and execute without write must give EACCES. Write permission is restored
    // afterwards so the temporary folder can be removed.
    if (geteuid() != 0) {   // root may write any folder
        QFile::setPermissions(dir.filePath("ppc"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        SetMountPoint(dir.filePath("ppc"));
        EXPECT_EQ(CeRapiInit(), EACCES);
        QFile::setPermissions(dir.filePath("ppc"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

TEST(RemoteConnection, NothingIsReachedWithoutAConnection)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("site.cfg"), "[OSTREL]");
    SetMountPoint(dir.path());
    // Even with a valid mount point set, every call fails with ENODEV until CeRapiInit succeeds,
    // and LocalPath gives an empty string.
    CeRapiUninit();
    CeFindData found;
    EXPECT_EQ(CeFindFirstFile("site.cfg", found), InvalidHandle);
    EXPECT_EQ(CeGetLastError(), ENODEV);
    EXPECT_EQ(CeCreateFile("site.cfg", GenericRead, ShareRead, OpenExisting, NormalFile), InvalidHandle);
    EXPECT_EQ(CeGetLastError(), ENODEV);
    EXPECT_EQ(LocalPath("site.cfg"), "");
}

TEST_F(Remote, HandheldPathsNameFilesBelowTheRoot)
{
    const QString root = QDir(handheld.path()).absolutePath();
    struct Case {
        const char* path;
        QString local;
    };
    // Backslashes and slashes are both accepted, a leading separator is optional and "." is
    // dropped. A path that climbs above the root, the root itself and an empty path all map to ""
    // and set EINVAL.
    const Case cases[] = {{"My Documents\\site.cfg", root + "/My Documents/site.cfg"},
                          {"\\Storage Card\\dig\\site.mdb", root + "/Storage Card/dig/site.mdb"},
                          {"/My Documents/./site.cfg", root + "/My Documents/site.cfg"},
                          {"My Documents\\..\\..\\etc\\passwd", ""},
                          {"\\", ""},
                          {"", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(LocalPath(c.path), c.local) << c.path;
        if (c.local.isEmpty()) {
            EXPECT_EQ(CeGetLastError(), EINVAL) << c.path;
        }
    }
}

TEST_F(Remote, ANewFileTakesTheOldOnesPlaceWhenItsHandleIsClosed)
{
    writeFile(onHandheld("My Documents/site.cfg"), "old");
    // 40000 bytes need three 16384-byte reads in readThrough: 16384, 16384 and 7232.
    const QByteArray bytes = pattern(40000);   // longer than any one buffer
    const CeHandle h = CeCreateFile("\\My Documents\\site.cfg", GenericWrite, ShareRead, CreateAlways, NormalFile);
    ASSERT_NE(h, InvalidHandle);
    qint64 written = 0;
    ASSERT_TRUE(CeWriteFile(h, bytes.constData(), bytes.size(), written));
    EXPECT_EQ(written, bytes.size());
    // Until the handle is closed, the old file is still what sits at the path.
    EXPECT_EQ(readFile(onHandheld("My Documents/site.cfg")), "old");
    ASSERT_TRUE(CeCloseHandle(h));
    EXPECT_EQ(readFile(onHandheld("My Documents/site.cfg")), bytes);
    EXPECT_EQ(readThrough("My Documents\\site.cfg"), bytes);
    // After the close only site.cfg is in the folder, with no scratch file left beside it.
    EXPECT_EQ(namesIn(onHandheld("My Documents")), QStringList({"site.cfg"}));
}

TEST_F(Remote, AnUnfinishedFileIsDroppedWhenTheConnectionEnds)
{
    writeFile(onHandheld("My Documents/site.cfg"), "old");
    const CeHandle h = CeCreateFile("My Documents\\site.cfg", GenericWrite, ShareRead, CreateAlways, NormalFile);
    qint64 written = 0;
    ASSERT_TRUE(CeWriteFile(h, "new", 3, written));
    // Ending the connection while a write handle is open drops the unfinished file and keeps the
    // old one.
    CeRapiUninit();
    EXPECT_EQ(readFile(onHandheld("My Documents/site.cfg")), "old");
    EXPECT_EQ(namesIn(onHandheld("My Documents")), QStringList({"site.cfg"}));
    // The handle no longer exists after the disconnect, so closing it fails with EBADF.
    EXPECT_FALSE(CeCloseHandle(h));
    EXPECT_EQ(CeGetLastError(), EBADF);
}

TEST_F(Remote, EachFailureHasItsErrorNumber)
{
    writeFile(onHandheld("My Documents/site.cfg"), "[OSTREL]");
    struct Open {
        const char* path;
        unsigned access;
        int creation;
        int error;
    };
    const Open opens[] = {
        {"Nowhere\\site.cfg", GenericWrite, CreateAlways, ENOENT},       // a missing folder
        {"My Documents\\none.cfg", GenericRead, OpenExisting, ENOENT},   // a missing file
        {"My Documents", GenericRead, OpenExisting, EISDIR},
        {"My Documents", GenericWrite, CreateAlways, EISDIR},
        {"My Documents\\site.cfg", GenericRead, CreateAlways, EINVAL},  // read with a creation mode
    };
    for (const Open& o : opens) {
        // Each open returns InvalidHandle and leaves its own error number.
        EXPECT_EQ(CeCreateFile(o.path, o.access, ShareRead, o.creation, NormalFile), InvalidHandle) << o.path;
        EXPECT_EQ(CeGetLastError(), o.error) << o.path;
    }
    qint64 n = 0;
    char buffer[16];
    CeFindData found;
    const CeHandle reading = CeCreateFile("My Documents\\site.cfg", GenericRead, ShareRead, OpenExisting, NormalFile);
    // Each misuse of a handle fails with EBADF: writing through a read handle, using a number no
    // call returned, and passing a find handle to CeCloseHandle.
    const std::pair<const char*, std::function<bool()>> calls[] = {
        {"write to a file opened for reading", [&] { return CeWriteFile(reading, "x", 1, n); }},
        {"read a handle never given", [&] { return CeReadFile(4711, buffer, sizeof buffer, n); }},
        {"close a find handle as a file",
         [&] { return CeCloseHandle(CeFindFirstFile("My Documents\\site.cfg", found)); }},
    };
    for (const auto& [what, call] : calls) {
        EXPECT_FALSE(call()) << what;
        EXPECT_EQ(CeGetLastError(), EBADF) << what;
    }
    EXPECT_EQ(CeFindFirstFile("My Documents\\none.cfg", found), InvalidHandle);
    EXPECT_EQ(CeGetLastError(), ENOENT);
    // The read handle is still valid after the refused write and closes normally.
    EXPECT_TRUE(CeCloseHandle(reading));
}

TEST_F(Remote, AFindTellsTheFilesNameAndSize)
{
    writeFile(onHandheld("My Documents/site.cfg"), "[OSTREL]\r\n");
    CeFindData found;
    const CeHandle f = CeFindFirstFile("\\My Documents\\site.cfg", found);
    ASSERT_NE(f, InvalidHandle);
    EXPECT_EQ(found.fileName, "site.cfg");
    // "[OSTREL]" is 8 bytes and "\r\n" adds 2.
    EXPECT_EQ(found.size, 10);
    EXPECT_TRUE(CeFindClose(f));
    // A second close of the same find handle fails, because the first one released it.
    EXPECT_FALSE(CeFindClose(f));
}

} // namespace
