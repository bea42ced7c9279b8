// The legacy CFG converter: a project read from a legacy CFG file written
// into a site database and a new CFG file, which is then opened.
#include "cfg_conversion.h"
#include "db/database.h"
#include "earlier_edition.h"
#include "files.h"
#include "frm_convert_cfg.h"
#include "full_disk.h"
#include "open_cfg.h"
#include "other_edition_texts.h"
#include "scripted_prompter.h"
#include "state.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Ostrel;

namespace {

class Converter : public testing::Test {
protected:
    EarlierEdition earlier;
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    QString legacy = dir.filePath("OLD.CFG");
    QString db = dir.filePath("site.mdb");
    QString converted = dir.filePath("site.cfg");

    // The legacy project read, as opening it reads it.
    void openLegacy(std::initializer_list<const char*> lines)
    {
        writeFile(legacy, crlf(lines));
        OstrelWindows::OpenCfgFile(legacy);
        prompter.messages.clear();
    }
    // Both choices made in the window.
    void choose(frmConvertCFG& window, const QString& database, const QString& cfgFile)
    {
        prompter.files = {database, cfgFile};
        window.Command1->click();
        window.Command2->click();
    }
};

TEST_F(Converter, TheNewCfgFileHoldsTheEarlierLayout)
{
    openLegacy({"FIELD: UNIT", "UNIT: INPUT TEXT", "UNIT: VARLEN 6", "UNIT: PROMPT Unit", "FIELD: ID", "ID: INPUT TEXT",
                "ID: VARLEN 5", "ID: PROMPT Object", "FIELD: CODE", "CODE: INPUT MENU", "CODE: MENULIST bone flint",
                "CODE: CARRY", "CODE: PROMPT Code", "POINTSFILE: trench1", "UNITFIELDS: level area",
                "OSTREL: GTS-301 COM2"});
    ASSERT_EQ(FieldCount, 3);
    SiteDBFile = db;
    PointsTable.clear();
    // A shot button held in memory is written with its field's name.
    ButtonFieldCount[2] = 1;
    ButtonTitle[2] = "Bone";
    ButtonField[2][1] = {3, "BONE"};
    WriteConvertedCfg(converted);
    EXPECT_EQ(readFile(converted), crlf({"[OSTREL]",
                                         "Sitename=",
                                         ("Database=" + db).toUtf8().constData(),
                                         "PointTable=",
                                         "SQID=NO",
                                         "Unitfields=level,area",
                                         "Limitchecking=No",
                                         "Instrument=",
                                         "COMport=COM2",
                                         "StationName=                                                  ",
                                         "StationX= 0 ",
                                         "stationY= 0 ",
                                         "stationZ= 0 ",
                                         "[BUTTON2]",
                                         "TITLE=Bone",
                                         "CODE=BONE",
                                         "",
                                         "",
                                         "[UNIT]",
                                         "Prompt=Unit",
                                         "Length= 6 ",
                                         "Type=TEXT",
                                         "",
                                         "[ID]",
                                         "Prompt=Object",
                                         "Length= 5 ",
                                         "Type=TEXT",
                                         "",
                                         "[CODE]",
                                         "Prompt=Code",
                                         "Length= 0 ",
                                         "Type=MENU",
                                         "Menu=BONE,FLINT",
                                         "Carry=True"}));
}

TEST_F(Converter, CreateNewCfgWritesTheFileAndOpensItWithItsDatabase)
{
    openLegacy({"FIELD: UNIT", "UNIT: INPUT TEXT", "UNIT: VARLEN 6", "FIELD: ID", "ID: INPUT TEXT", "ID: VARLEN 5",
                "POINTSFILE: trench1"});
    frmConvertCFG window;
    // The legacy project's database, if any, is closed at once.
    EXPECT_TRUE(SiteDBFile.isEmpty());
    EXPECT_TRUE(PointsTable.isEmpty());
    choose(window, db, converted);
    EXPECT_EQ(window.txtDB->text(), db.toLower());
    EXPECT_EQ(window.txtCFG->text(), converted.toLower());
    EXPECT_EQ(CFGFile, converted);
    EXPECT_FALSE(QFile::exists(converted));
    window.show();
    prompter.answers = {Answer::No};
    window.Command3->click();
    // Opening the new file offers its station, which has no name.
    ASSERT_EQ(prompter.messages.size(), 1) << prompter.messages.join('|').toStdString();
    EXPECT_TRUE(prompter.messages[0].startsWith("Continue with station"));
    EXPECT_TRUE(window.MayUnload);
    EXPECT_FALSE(window.isVisible());
    // The new file is the project's, with the database it names.
    EXPECT_TRUE(readFile(converted).startsWith("[OSTREL]\r\n"));
    EXPECT_EQ(CFGFile, converted);
    EXPECT_EQ(SiteDBFile, db);
    EXPECT_TRUE(SiteDB);
    EXPECT_EQ(FieldCount, 2);
}

// Each legacy row is stored on its own; those the database refuses are told
// once, at the end, and the conversion goes on.
TEST_F(Converter, TheLegacyDatumsUnitsAndPrismsAreStoredRowByRow)
{
    openLegacy({"FIELD: UNIT", "DATUMDEF: D1 100 200 10 x", "DATUMDEF: D1 1 2 3 y", "DATUMDEF: D2 5.5 6.5 7.25 z",
                "LIMIT: n12 rect 10 20 30 40", "LIMIT: c1 CIRCLE 5 5 2", "PRISMDEF: pole1 1.5 -0.03",
                "PRISMDEF: pole1 2 0"});
    frmConvertCFG window;
    choose(window, db, converted);
    prompter.answers = {Answer::No};   // the station offered by the new file
    window.Command3->click();
    const auto rows = [](const QString& sql) {
        QStringList out;
        SiteDB->forEach(sql, {}, [&](const Dao::Row& r) {
            QStringList values;
            for (int i = 0; i < r.size(); ++i)
                values << r.value(i).toString();
            out << values.join(u'|');
        });
        return out;
    };
    EXPECT_EQ(rows("SELECT Datum, X, Y, Z FROM Ostrel_Datums ORDER BY Datum"),
              QStringList({"D1|100|200|10", "D2|5.5|6.5|7.25"}));
    EXPECT_EQ(rows("SELECT Unit, MinX, MinY, MaxX, MaxY FROM Ostrel_Units ORDER BY Unit"),
              QStringList({"C1|0|0|0|0", "N12|10|20|30|40"}));
    EXPECT_EQ(rows("SELECT Pole, Height, Offset FROM Ostrel_Poles"), QStringList{"POLE1|1.5|-0.03"});
    ASSERT_GE(prompter.messages.size(), 1);
    const QString refused = prompter.messages[0];
    EXPECT_TRUE(refused.startsWith("These rows of the legacy CFG file were not stored in the site database:\r"));
    EXPECT_EQ(refused.count('\r'), 2) << refused.toStdString();
    EXPECT_TRUE(refused.contains("\rDatum D1: ")) << refused.toStdString();
    EXPECT_TRUE(refused.contains("\rPrism POLE1: ")) << refused.toStdString();
    // The file is written all the same, and opened.
    EXPECT_EQ(CFGFile, converted);
    EXPECT_TRUE(QFile::exists(converted));
}

// Names and texts with quotes, brackets, semicolons, percent signs and
// letters beyond ASCII reach the site database and the new CFG file as the
// legacy reader makes them, and come back so when the new file is opened.
TEST_F(Converter, HostileNamesAreStoredAndWrittenAsRead)
{
    openLegacy({"FIELD: UNIT", "FIELD: ID", "FIELD: o'b;50%_\xc3\xa9", "O'B;50%_\xc3\x89: INPUT MENU",
                "o'b;50%_\xc3\xa9: MENULIST o'b (x) a;b 5% \xc3\xa9", "o'b;50%_\xc3\xa9: PROMPT Is \"it\" [so]; 100%?",
                "SITE: Site o'b; \"x\" [1] 5% \xc3\xa6",
                "DATUMDEF: D'1;[x]\"%\xc3\xa9 1 2 3 x", "PRISMDEF: p\"1%;[\xc3\xa9] 1.5 0",
                "LIMIT: u'[1];%\xc3\xa9 rect 1 2 3 4"});
    frmConvertCFG window;
    choose(window, db, converted);
    prompter.answers = {Answer::No};   // the station offered by the new file
    window.Command3->click();
    ASSERT_EQ(CFGFile, converted);
    EXPECT_EQ(prompter.messages.size(), 1) << prompter.messages.join('|').toStdString();
    EXPECT_EQ(SiteDB->scalar("SELECT Datum FROM Ostrel_Datums").toString(), "D'1;[x]\"%\u00e9");
    EXPECT_EQ(SiteDB->scalar("SELECT Pole FROM Ostrel_Poles").toString(), "P\"1%;[\u00c9]");
    EXPECT_EQ(SiteDB->scalar("SELECT Unit FROM Ostrel_Units").toString(), "U'[1];%\u00c9");
    ASSERT_EQ(FieldCount, 3);
    EXPECT_EQ(FieldName[3], "O'B;50%_\u00c9");
    EXPECT_EQ(FieldType[3], "MENU");
    EXPECT_EQ(FieldMenu[3], "O'B,(X),A;B,5%,\u00c9");
    EXPECT_EQ(FieldPrompt[3], "Is \"it\" [so]; 100%?");
    EXPECT_EQ(SiteName, "Site o'b; \"x\" [1] 5% \u00e6");
}

TEST_F(Converter, ChoosingAnExistingFileReplacesItWholeTheLegacyFileToo)
{
    openLegacy({"FIELD: UNIT", "UNIT: INPUT TEXT", "UNIT: VARLEN 6"});
    frmConvertCFG window;
    choose(window, db, legacy);
    window.Command3->click();
    const QString written = QString::fromUtf8(readFile(legacy));
    EXPECT_TRUE(written.startsWith("[OSTREL]\r\n"));
    EXPECT_TRUE(written.contains("\r\n[UNIT]\r\nPrompt=\r\nLength= 6 \r\nType=TEXT\r\n"));
    EXPECT_FALSE(written.contains("FIELD:"));
    EXPECT_EQ(CFGFile, legacy);
    // No file of the temporary kind is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"OLD.CFG", "site.mdb"}));
}

TEST_F(Converter, BothChoicesAreNeededAndTheWindowClosesOnlyByConvertingOrCancel)
{
    openLegacy({"FIELD: UNIT"});
    frmConvertCFG window;
    window.show();
    window.Command3->click();
    EXPECT_EQ(prompter.messages, QStringList{"Select database before converting CFG file"});
    prompter.files = {db};
    window.Command1->click();
    window.Command3->click();
    EXPECT_EQ(prompter.messages.last(), "Select CFG file to save converted format to");
    // A cancelled dialog chooses nothing.
    prompter.files = {QString()};
    window.Command2->click();
    EXPECT_TRUE(window.txtCFG->text().isEmpty());
    // Closing is refused until Cancel.
    const QString refusal = "The selected CFG is not in proper format.  Click on the Create New CFG button before "
                            "closing, or hit the Cancel button.  If you cancel, select a new CFG file.";
    prompter.messages.clear();
    window.close();
    window.reject();
    EXPECT_EQ(prompter.messages, QStringList({refusal, refusal}));
    EXPECT_TRUE(window.isVisible());
    // Cancel after a name was chosen: the name is the project's CFG file,
    // although nothing was written; the database chosen stays open.
    prompter.files = {converted};
    window.Command2->click();
    window.Command4->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(CFGFile, converted);
    EXPECT_FALSE(QFile::exists(converted));
    EXPECT_EQ(SiteDBFile, db);
    EXPECT_TRUE(SiteDB);
}

TEST_F(Converter, ADatabaseThatCannotBeOpenedIsToldAndNotChosen)
{
    openLegacy({"FIELD: UNIT"});
    writeFile(db, "not a database");
    frmConvertCFG window;
    prompter.files = {db};
    window.Command1->click();
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].contains(db)) << prompter.messages[0].toStdString();
    EXPECT_TRUE(window.txtDB->text().isEmpty());
    EXPECT_TRUE(SiteDBFile.isEmpty());
    EXPECT_EQ(readFile(db), "not a database");
}

// A database of the current edition cannot take the earlier edition's rows:
// it is refused with one message and the database chosen before stays.
TEST_F(Converter, ADatabaseOfTheCurrentEditionIsRefusedAndTheChoiceStays)
{
    openLegacy({"FIELD: UNIT", "PRISMDEF: pole 1.5 0"});
    frmConvertCFG window;
    prompter.files = {db};
    window.Command1->click();
    ASSERT_EQ(SiteDBFile, db);
    const QString current = dir.filePath("current.mdb");
    QFile::copy(OSTREL_SAMPLE_DIR "/sample.mdb", current);
    const QByteArray bytes = readFile(current);
    prompter.messages.clear();
    prompter.files = {current};
    window.Command1->click();
    EXPECT_EQ(prompter.messages, QStringList{current + " cannot be used as a site database: its table Ostrel_Poles has "
                                                       "no column Pole." + CurrentEditionsWayOn});
    EXPECT_EQ(window.txtDB->text(), db.toLower());
    EXPECT_EQ(SiteDBFile, db);
    ASSERT_TRUE(SiteDB);
    EXPECT_EQ(SiteDB->path(), db);
    EXPECT_EQ(readFile(current), bytes);
}

} // namespace

// On a full disk the legacy file chosen as the converted file's name keeps
// what it held; the user is told which file could not be written, and the
// window stays open to choose another.
TEST_F(Converter, AConvertedFileThatCannotBeWrittenLeavesTheLegacyFile)
{
    const QString full = dir.filePath("full");
    QDir().mkpath(full);
    FullDisk disk(full);
    const QString old = full + "/OLD.CFG";
    writeFile(old, crlf({"FIELD: UNIT", "UNIT: INPUT TEXT", "UNIT: VARLEN 6"}));
    OstrelWindows::OpenCfgFile(old);
    prompter.messages.clear();
    const QByteArray before = readFile(old);
    frmConvertCFG window;
    choose(window, full + "/site.mdb", old);
    window.show();
    disk.fill();
    window.Command3->click();
    disk.makeRoom();
    const QString why = disk.mounted() ? "the disk is full (No space left on device)"
                                       : "the file would be larger than the system allows (File too large)";
    EXPECT_EQ(prompter.messages.filter("CFG file"),
              QStringList{"The CFG file could not be saved: " + old + " could not be written: " + why
                          + "; the file is as it was"});
    EXPECT_EQ(readFile(old), before);
    EXPECT_FALSE(window.MayUnload);
    EXPECT_EQ(QDir(full).entryList(QDir::Files | QDir::Hidden), QStringList({"OLD.CFG", "site.mdb"}));
}
