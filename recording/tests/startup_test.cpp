/*
 * Tests the recording screen's Form_Load start-up and ConnectInstrumentAtStartup: a first run with
 * no settings file, a settings file naming a CFG whose database is missing, a CFG that is missing,
 * settings files that are no text or no regular file, and which instrument types get connected.
 * The StartUp fixture swaps frm.initializeComm for a counter, so a test can tell whether start-up
 * reached the instrument without opening a port. writeCfg and writeSettings build the files that
 * Form_Load reads. Each test then checks the prompter's collected messages, the warning labels and
 * CFGFile.
 */
#include "files.h"
#include "instrument_startup.h"
#include "screen_fixture.h"
#include "settings_file.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace Ostrel;

namespace {

class StartUp : public RecordingScreen {
protected:
    QTemporaryDir dir;
    // Counts calls to the replaced initializeComm; a test that expects 0 proves start-up stopped
    // before the instrument.
    int initializations = 0;
    void SetUp() override
    {
        // The flag argument is ignored, and the stub returns true after counting.
        frm.initializeComm = [this](bool) {
            ++initializations;
            return true;
        };
    }
    // Always writes to the same site.cfg in the temporary folder, so a second call overwrites the
    // first CFG.
    QString writeCfg(std::initializer_list<const char*> lines)
    {
        const QString path = dir.filePath("site.cfg");
        writeFile(path, crlf(lines));
        return path;
    }
    // The settings file gets one CRLF-ended line, CFGFILE=<path>, which Form_Load reads as the CFG
    // to open.
    static void writeSettings(const QString& cfg)
    {
        writeFile(SettingsPath(), crlf({("CFGFILE=" + cfg.toUtf8()).constData()}));
    }
};

} // namespace

TEST_F(StartUp, FirstRunShowsTheThreeWarningsAndDisablesTheCoordinateBoxes)
{
    Instrument = QStringLiteral("Topcon");
    COMPort = QStringLiteral("COM1");
    COMSettings = QStringLiteral("9600,n,8,1");
    frm.Form_Load();
    EXPECT_FALSE(frm.lblCFGWarning->isHidden());
    EXPECT_FALSE(frm.lblDBWarning->isHidden());
    EXPECT_FALSE(frm.lblPointsWarning->isHidden());
    EXPECT_TRUE(frm.lblPoleWarning->isHidden());
    for (QComboBox* box : frm.txtXYZ)
        EXPECT_FALSE(box->isEnabled());
    EXPECT_TRUE(prompter.messages.isEmpty());
    // The instrument here is Topcon with a port and settings, which the table at the end connects
    // with one call, so 0 shows a first run never reaches the instrument.
    EXPECT_EQ(initializations, 0);
    EXPECT_TRUE(frm.picksQuiet());
    EXPECT_EQ(FormMargin, 150);
    EXPECT_EQ(FormHeightMargin, 400);
    EXPECT_EQ(frm.FormWidth(), 8205);
    EXPECT_EQ(frm.FormHeight(), 4470);
}

TEST_F(StartUp, TheCoordinateBoxesOfferTheOffsets)
{
    frm.Form_Load();
    EXPECT_EQ(items(frm.txtXYZ[0]), QStringList({"Offset East", "Offset West"}));
    EXPECT_EQ(items(frm.txtXYZ[1]), QStringList({"Offset North", "Offset South"}));
    EXPECT_EQ(items(frm.txtXYZ[2]), QStringList({"Offset Up", "Offset Down"}));
    EXPECT_EQ(frm.txtXYZ[0]->currentText(), "");
}

TEST_F(StartUp, ACfgWhoseDatabaseIsMissingStopsBeforeTheInstrument)
{
    // DBPath is the temporary folder with a trailing slash, and gone.mdb is never created there,
    // so the database lookup fails.
    const QString cfg = writeCfg({"[OSTREL]", "Database=gone.mdb", ("DBPath=" + dir.path().toUtf8() + "/").constData(),
                                  "PointTable=points", "Instrument=Wild", "COMport=COM1", "Settings=9600,n,8,1",
                                  "[UNIT]", "Type=UNIT", "Length=6", "[NOTES]", "Type=TEXT"});
    writeSettings(cfg);
    frm.Form_Load();
    EXPECT_EQ(CFGFile, cfg);
    EXPECT_TRUE(prompter.messages.contains("Database given in " + cfg + " not found."));
    EXPECT_TRUE(frm.lblCFGWarning->isHidden());
    EXPECT_FALSE(frm.lblDBWarning->isHidden());
    EXPECT_FALSE(frm.lblPointsWarning->isHidden());
    // Wild on COM1 with settings would be connected once, as in the instrument table, so 0 shows
    // the missing database stops start-up first.
    EXPECT_EQ(initializations, 0);
    EXPECT_TRUE(frm.picksQuiet());
    // The screen is laid out for the CFG's fields all the same.
    ASSERT_NE(frm.TextBox[2], nullptr);
    EXPECT_EQ(frm.VarLabel[2]->text(), "notes");
    // The coordinate boxes are disabled by the closed database, not by a first run.
    EXPECT_FALSE(frm.txtXYZ[0]->isEnabled());
}

TEST_F(StartUp, AMissingCfgIsReportedAndStartUpStops)
{
    // The CFG named here is never written, so opening it must fail.
    writeSettings(dir.filePath("nowhere.cfg"));
    frm.Form_Load();
    EXPECT_EQ(prompter.messages, QStringList({"CFG file not found: " + dir.filePath("nowhere.cfg")
                                              + "\rOpen a CFG file with File > Open CFG, or choose one from the "
                                                "recent files in the File menu."}));
    EXPECT_EQ(CFGFile, "");
    EXPECT_FALSE(frm.lblCFGWarning->isHidden());
    EXPECT_FALSE(frm.lblPoleWarning->isHidden());
}

// A settings file that is no text, or something in its place that is no
// regular file (a folder, a FIFO, a loop of symbolic links), is told once, by
// its path, without waiting on a FIFO; the program starts as on a first run,
// and the project the file would name is not opened. A folder stays where it
// is; anything else makes way for the file written when the program ends.
TEST_F(StartUp, ASettingsFileThatIsNoTextIsToldOnce)
{
    const QString cfg = writeCfg({"[OSTREL]", "[UNIT]", "Type=UNIT"});
    const QByteArray text = crlf({"Filename1=/dig/site.cfg", ("CFGFILE=" + cfg.toUtf8()).constData()});
    // Each byte of the CRLF text is followed by a zero byte, giving little-endian UTF-16 of the
    // ASCII text; the first case prefixes the FF FE byte-order mark.
    QByteArray utf16;
    for (char c : text)
        utf16 += QByteArray(1, c) + QByteArray(1, '\0');
    const QString head = SettingsPath() + " was not read: ";
    const QString tail = ".  The program starts without its settings (the recent files, the last CFG file, the data "
                         "grid's place)";
    const QString rewritten = head + "it is no text file in UTF-8 or Windows-1252 (a binary or UTF-16 file)" + tail
        + " and writes the file anew when it ends.";
    const QString replaced = " and puts a regular file in its place when it ends.";
    const QByteArray settings = QFile::encodeName(SettingsPath());
    // make puts the unusable thing at the settings path, told is the one message expected, and
    // regularAtEnd says whether a regular settings file can be written there afterwards.
    const struct {
        std::function<void()> make;
        QString told;
        bool regularAtEnd;
    } cases[] = {
        {[&] { writeFile(SettingsPath(), "\xff\xfe" + utf16); }, rewritten, true},
        {[&] { writeFile(SettingsPath(), text + QByteArray("\0\x01\x02\x03", 4)); }, rewritten, true},
        {[] { QDir().mkpath(SettingsPath()); },
         head + "it is not a regular file but a folder" + tail
             + "; move the folder away, so that they can be saved when the program ends.",
         false},
        {[&] { ASSERT_EQ(mkfifo(settings.constData(), 0600), 0); },
         head + "it is not a regular file but a FIFO (named pipe)" + tail + replaced, true},
        {[&] { ASSERT_EQ(symlink("ostrel.ini", settings.constData()), 0); },
         head + "it is not a regular file but a loop of symbolic links" + tail + replaced, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told.toStdString());
        // Each case starts from fresh state: any file or folder left at the settings path by the
        // previous case is removed, and the settings folder is recreated so make has somewhere to
        // create its file.
        ResetState();
        prompter.messages.clear();
        QFile::remove(SettingsPath());
        QDir(SettingsPath()).removeRecursively();
        QDir().mkpath(SettingsFolder());
        c.make();
        frm.Form_Load();
        EXPECT_EQ(prompter.messages, QStringList{c.told});
        EXPECT_EQ(CFGFile, "");
        EXPECT_FALSE(RecentVisible[1]);
        EXPECT_FALSE(frm.lblCFGWarning->isHidden());
        // The folder case is skipped, because a folder stays in place and no file can be written
        // over it.
        if (c.regularAtEnd) {
            WriteProgramIni(SettingsPath());
            EXPECT_TRUE(QFileInfo(SettingsPath()).isFile());
        }
    }
}

// Topcon in any letter case gets one call with askFirst true; Wild and sokkia get one call without
// it; None, Simulate, an empty type, or an empty port or settings get no call.
TEST(InstrumentStartUp, EachTypeIsConnectedItsOwnWay)
{
    struct Case { const char* type; const char* port; const char* settings; int calls; bool askFirst; };
    const Case cases[] = {
        {"Topcon", "COM1", "9600,n,8,1", 1, true},   {"TOPCON", "COM2", "1200,e,7,1", 1, true},
        {"Wild", "COM1", "9600,n,8,1", 1, false},    {"sokkia", "COM1", "9600,n,8,1", 1, false},
        {"None", "COM1", "9600,n,8,1", 0, false},    {"Simulate", "COM1", "9600,n,8,1", 0, false},
        {"Topcon", "", "9600,n,8,1", 0, false},      {"Topcon", "COM1", "", 0, false},
        {"", "COM1", "9600,n,8,1", 0, false},
    };
    for (const Case& c : cases) {
        Instrument = QString::fromLatin1(c.type);
        COMPort = QString::fromLatin1(c.port);
        COMSettings = QString::fromLatin1(c.settings);
        int calls = 0;
        bool asked = false;
        // The callback records how often it ran and the askFirst it last received, for comparison
        // with each case.
        ConnectInstrumentAtStartup([&](bool askFirst) {
            ++calls;
            asked = askFirst;
            return true;
        });
        EXPECT_EQ(calls, c.calls) << c.type << c.port << c.settings;
        EXPECT_EQ(asked, c.askFirst) << c.type;
    }
}
