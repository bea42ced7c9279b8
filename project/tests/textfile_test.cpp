#include "files.h"
#include "regular_file.h"
#include "textfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Ostrel;

TEST(TextFile, LinesEndAtCrLfLfOrCr)
{
    QTemporaryDir dir;
    const QString p = dir.filePath("a.txt");
    writeFile(p, "one\r\ntwo\nthree\rfour");
    EXPECT_EQ(ReadLines(p), QStringList({"one", "two", "three", "four"}));
    writeFile(p, "one\r\n\r\n");
    EXPECT_EQ(ReadLines(p), QStringList({"one", ""}));
}

TEST(TextFile, EachLineIsUtf8WhenValidOrElseWindows1252)
{
    QTemporaryDir dir;
    const QString p = dir.filePath("a.txt");
    // A byte-order mark at the start is not part of the first line.
    writeFile(p, "\xef\xbb\xbf" "Fl\xc3\xa4" "che\r\nFl\xe4" "che \x80\nGr\xc3\xb6\xc3\x9f" "e\r");
    EXPECT_EQ(ReadLines(p), QStringList({QString::fromUtf8("Fläche"), QString::fromUtf8("Fläche €"),
                                         QString::fromUtf8("Größe")}));
}

TEST(TextFile, KeptLinesAreWrittenWithTheirBytesNewOnesAsUtf8)
{
    QTemporaryDir dir;
    const QString p = dir.filePath("a.txt");
    writeFile(p, "Fl\xe4" "che\nGr\xc3\xb6\xc3\x9f" "e\n");
    const FileLines old = ReadFileLines(p);
    WriteLines(p, {old.text[1], QString::fromUtf8("Töpfe"), old.text[0]}, old);
    EXPECT_EQ(readFile(p), "Gr\xc3\xb6\xc3\x9f" "e\r\nT\xc3\xb6pfe\r\nFl\xe4" "che\r\n");
}

TEST(TextFile, WritesUtf8WithCrLfAndLeavesNoScratchFile)
{
    QTemporaryDir dir;
    const QString p = dir.filePath("a.cfg");
    WriteLines(p, {"[OSTREL]", QString::fromUtf8("Prompt=Fläche")});
    EXPECT_EQ(readFile(p), QByteArray("[OSTREL]\r\nPrompt=Fl\xc3\xa4" "che\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"a.cfg"}));
}

TEST(TextFile, AFailedWriteLeavesTheOriginalAndSaysWhy)
{
    QTemporaryDir dir;
    const QString p = dir.filePath("missing-folder/a.cfg");
    try {
        WriteLines(p, {"x"});
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_TRUE(e.message().contains("a.cfg"));
    }
    EXPECT_FALSE(FileExists(p));
}

// Only a regular file is read: anything else is refused by what it is,
// naming it, and a FIFO with no program writing into it is refused at once
// instead of holding the reader.
TEST(TextFile, WhatIsNoRegularFileIsRefusedWithoutWaiting)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo.cfg");
    const QString folder = dir.filePath("folder.cfg");
    const QString loop = dir.filePath("loop.cfg");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QDir().mkpath(folder);
    ASSERT_EQ(symlink("loop.cfg", QFile::encodeName(loop).constData()), 0);
    const struct {
        QString path;
        const char* kind;
    } cases[] = {{fifo, "a FIFO (named pipe)"},
                 {folder, "a folder"},
                 {"/dev/null", "a device"},
                 {loop, "a loop of symbolic links"}};
    for (const auto& c : cases) {
        const QString told = c.path + " was not read: it is not a regular file but " + c.kind + ".";
        EXPECT_EQ(NotRegularFileRefusal(c.path, "read"), told);
        try {
            ReadLines(c.path);
            ADD_FAILURE() << "read " << c.path.toStdString();
        } catch (const FileError& e) {
            EXPECT_EQ(e.message(), told);
        }
    }
    // A regular file, a link to one and a path where nothing is are no such thing.
    writeFile(dir.filePath("site.cfg"), "[OSTREL]\r\n");
    ASSERT_EQ(symlink("site.cfg", QFile::encodeName(dir.filePath("link.cfg")).constData()), 0);
    for (const char* name : {"site.cfg", "link.cfg", "missing.cfg"})
        EXPECT_EQ(NotRegularFile(dir.filePath(name)), std::nullopt) << name;
}

// A file written over one keeps its permissions, but its owner can always
// read and write the new one: written over a file of mode 000 (or a
// read-only one), the program's next reading of it, and its next rewrite,
// would fail. Each writer of CFG and settings files goes through the same
// replacement.
TEST(TextFile, AFileWrittenOverAnotherIsReadableAndWritableByItsOwner)
{
    QTemporaryDir dir;
    const QString p = dir.filePath("a.cfg");
    const auto modeOf = [](const QString& path) {
        struct stat st;
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 07777u;
    };
    for (const mode_t mode : {0000, 0200, 0400, 0444, 0640, 0755}) {
        writeFile(p, "old\r\n");
        ASSERT_EQ(::chmod(QFile::encodeName(p).constData(), mode), 0);
        WriteLines(p, {"[OSTREL]"});
        EXPECT_EQ(modeOf(p), mode | 0600) << std::oct << mode;
    }
    // A new file gets what the process's mask allows, and its owner's read
    // and write in any case.
    const mode_t mask = ::umask(0277);
    WriteLines(dir.filePath("new.cfg"), {"[OSTREL]"});
    ::umask(mask);
    EXPECT_EQ(modeOf(dir.filePath("new.cfg")), 0600u);
}
