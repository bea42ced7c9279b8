#include "files.h"
#include "textfile.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

TEST(TextFile, ReadsUtf8OrElseWindows1252)
{
    QTemporaryDir dir;
    const QString p = dir.filePath("a.txt");
    writeFile(p, "Fl\xc3\xa4" "che\r\n");
    EXPECT_EQ(ReadLines(p).first(), QString::fromUtf8("Fläche"));
    writeFile(p, "Fl\xe4" "che \x80\r\n");
    EXPECT_EQ(ReadLines(p).first(), QString::fromUtf8("Fläche €"));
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
