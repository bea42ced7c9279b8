// The reader of CFG and settings files refuses a line longer than
// MaxTextLineBytes and a file larger than MaxTextFileBytes. The writers keep
// the same bounds: what the reader would refuse is never written, and the
// file stays byte for byte as it was; a line at the limit is written and
// reads back.
#include "button_sections.h"
#include "cfg_file.h"
#include "files.h"
#include "ini_section.h"
#include "settings_file.h"
#include "state.h"
#include "textfile.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace Ostrel;

namespace {

// n times a letter of 1, 2, 3 or 4 bytes in UTF-8.
QString letters(qsizetype n, char32_t letter)
{
    QString out;
    const QString one = QString::fromUcs4(&letter, 1);
    out.reserve(n * one.size());
    for (qsizetype i = 0; i < n; ++i)
        out += one;
    return out;
}

const char32_t Ascii = U'a', TwoBytes = U'\u00e9', ThreeBytes = U'\u4e2d', FourBytes = U'\U0001F600';

class LineLimit : public testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath("site.cfg");
    const QByteArray text = crlf({"[OSTREL]", "Database=site.mdb", "[NOTES]", "Type=TEXT", "Prompt=notes",
                                  "[BUTTON1]", "Title=Bone", "notes=one"});

    void SetUp() override
    {
        CFGFile = path;
        FieldCount = 1;
        FieldName[1] = "NOTES";
        FieldType[1] = "TEXT";
        FieldPrompt[1] = "notes";
        FieldLength[1] = 20;
        writeFile(path, text);
    }
};

} // namespace

// What a box keeps (32767 characters) of a paste of 3-byte letters, or of
// é, makes a line of more than 64 KB: each writer refuses it, naming the file
// and the key, and leaves the file as it was.
TEST_F(LineLimit, EveryWriterRefusesALineTheReaderWouldRefuse)
{
    const QString settings = dir.filePath("ostrel.ini");
    const QByteArray settingsText = crlf({"Filename1=/dig/site.cfg", "CFGFILE=/dig/site.cfg"});
    writeFile(settings, settingsText);
    const QString box = letters(32767, ThreeBytes);
    const struct {
        const char* name;
        QString file;
        std::function<void()> write;
        const char* key;
        qint64 bytes;   // of the line refused
    } cases[] = {
        {"a key of a section", path, [&] { WriteIniSection(path, "[OSTREL]", {{"COMport", box}}); }, "COMport",
         8 + 3 * 32767},
        {"a button's caption", path,
         [&] {
             ButtonDrafts b;
             b[1] = {letters(32767, TwoBytes), "B", {{"notes", "one"}}};
             WriteButtonSections(b);
         },
         "Title", 6 + 2 * 32767},
        {"a button's value", path,
         [&] {
             ButtonDrafts b;
             b[1] = {"Bone", "B", {{"notes", box}}};
             WriteButtonSections(b);
         },
         "notes", 6 + 3 * 32767},
        {"a field's prompt in the whole file", path, [&] { FieldPrompt[1] = box; WriteCfgFile(path); }, "Prompt",
         7 + 3 * 32767},
        {"the settings file", settings, [&] { PPMount = box; WriteProgramIni(settings); }, "PPMOUNT",
         8 + 3 * 32767},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray before = readFile(c.file);
        try {
            c.write();
            ADD_FAILURE() << "written";
        } catch (const FileError& e) {
            EXPECT_EQ(e.message(), c.file + " was not written: the line of " + c.key + " would hold "
                                       + QString::number(c.bytes)
                                       + " bytes, and a line of a CFG or settings file holds at most 65536; the file "
                                         "is as it was");
        }
        EXPECT_EQ(readFile(c.file), before);
        EXPECT_NO_THROW(ReadLines(c.file));
        FieldPrompt[1] = "notes";
        PPMount.clear();
    }
}

// Lines that each fit can still make a file larger than the reader takes:
// it is refused whole.
TEST_F(LineLimit, AFileLargerThanTheReaderTakesIsNotWritten)
{
    FieldCount = 20;
    for (int f = 1; f <= FieldCount; ++f) {
        FieldName[f] = QString("F%1").arg(f);
        FieldType[f] = "TEXT";
        FieldLength[f] = 10;
        FieldPrompt[f] = letters(60000, Ascii);
    }
    try {
        WriteCfgFile(path);
        ADD_FAILURE() << "written";
    } catch (const FileError& e) {
        EXPECT_TRUE(e.message().startsWith(path + " was not written: it would hold "));
        EXPECT_TRUE(e.message().endsWith(" bytes, and a CFG or settings file holds at most 1048576; the file is as it "
                                         "was"))
            << e.message().toStdString();
    }
    EXPECT_EQ(readFile(path), text);
}

// The limit counts the bytes as written: a line of exactly 65536 bytes, in
// letters of any width, is written and reads back; one byte more is not.
TEST_F(LineLimit, ALineAtTheLimitIsWrittenAndReadsBack)
{
    const QString key = "Menu";   // "Menu=" takes 5 bytes
    const QString fill = letters(65536 - 5 - 12, Ascii);
    for (const char32_t letter : {Ascii, TwoBytes, ThreeBytes, FourBytes}) {
        const int width = QString::fromUcs4(&letter, 1).toUtf8().size();
        const QString value = fill + letters(12 / width, letter);
        ASSERT_EQ((key + '=' + value).toUtf8().size(), 65536);
        WriteIniSection(path, "[NOTES]", {{key, value}});
        KeyTable keys = Keys({"Menu"});
        ReadIniSection(path, "[NOTES]", keys);
        EXPECT_EQ(keys[0].value, value) << width;
        const QByteArray written = readFile(path);
        EXPECT_THROW(WriteIniSection(path, "[NOTES]", {{key, value + 'x'}}), FileError) << width;
        EXPECT_EQ(readFile(path), written);
    }
}

// Values of letters of every width, of lengths around the limit, drawn from
// a fixed seed: the box's rule refuses exactly what the writer refuses, and
// that is exactly a line of more bytes than the limit as UTF-8 counts them.
// What is written reads back; what is refused leaves the file as it was.
TEST_F(LineLimit, TheBoxesAndTheWriterKeepOneLimit)
{
    QRandomGenerator random(20260101);
    const char32_t widths[] = {Ascii, TwoBytes, ThreeBytes, FourBytes};
    for (int round = 0; round < 40; ++round) {
        QString value;
        qint64 model = 8;   // "COMport="
        const qint64 target = 65536 - 12 + random.bounded(24);
        while (model < target) {
            const int w = random.bounded(4);
            value += QString::fromUcs4(&widths[w], 1);
            model += w + 1;
        }
        SCOPED_TRACE(model);
        const bool over = model > MaxTextLineBytes;
        EXPECT_EQ(KeyLineRefusal("The COM Port", "COMport", value).has_value(), over);
        const QByteArray before = readFile(path);
        bool refused = false;
        try {
            WriteIniSection(path, "[OSTREL]", {{"COMport", value}});
        } catch (const FileError&) {
            refused = true;
        }
        EXPECT_EQ(refused, over);
        if (refused) {
            EXPECT_EQ(readFile(path), before);
            continue;
        }
        KeyTable keys = Keys({"COMport"});
        ReadIniSection(path, "[OSTREL]", keys);
        EXPECT_EQ(keys[0].value, value);
    }
}

// The box's rule names the box, and a control character is refused by it
// as before.
TEST(KeyLineRefusal, NamesTheBoxAndTheBytes)
{
    EXPECT_EQ(KeyLineRefusal("The COM Port", "COMport", letters(21843, ThreeBytes)),
              "The COM Port is too long to be kept: its line would hold 65537 bytes, and a line of a CFG or settings "
              "file holds at most 65536.");
    EXPECT_EQ(KeyLineRefusal("The COM Port", "COMport", "COM1\n[OSTREL]"),
              "The COM Port cannot hold a line break, a tab or another control character.");
    EXPECT_EQ(KeyLineRefusal("The COM Port", "COMport", letters(21842, ThreeBytes)), std::nullopt);
}
