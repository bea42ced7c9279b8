// The import of fields from another project's CFG file into the sample
// project.
#include "config_windows.h"
#include "field_names.h"
#include "frm_import_fields.h"
#include "ini_key.h"
#include "ini_section.h"
#include "sample_window.h"
#include "screen_layout.h"
#include "widget_texts.h"

#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

using namespace Ostrel;

namespace {

// Each test starts from the sample project, with a donor CFG file in the test folder and an import
// window already opened on it over the recording screen. Tests that need another donor or a fresh
// window make their own.
class ImportFields : public SampleWindow {
protected:
    QString donor = dir.filePath("donor.cfg");
    std::unique_ptr<frmImportFields> window;

    void SetUp() override
    {
        SampleWindow::SetUp();
        // The donor mixes a settings section, a button section, a UNIT field, a bare [ID], an
        // INSTRUMENT field and three plain fields. The first test expects only COLOUR, EXCAVATOR
        // and MUNSELL in the list, upper-cased, so the other sections are held back.
        writeFile(donor, crlf({"[OSTREL]", "Database=other.mdb", "[BUTTON1]", "Title=B", "CODE=x", "[UNIT]",
                               "Type=UNIT", "Length=8", "[ID]", "[Colour]", "Type=menu", "Prompt=Colour",
                               "Menu=Red,Brown", "Length=8", "Carry=Yes", "[EXCAVATOR]", "Type=TEXT",
                               "Prompt=Digger", "Length=30", "[VANGLE]", "Type=INSTRUMENT", "[MUNSELL]",
                               "Type=TEXT", "Prompt=Munsell"}));
        window = std::make_unique<frmImportFields>(donor, &frm());
    }
    QStringList offered() const { return ListTexts(window->lstFields); }
    // A name not in the list fails the test through ASSERT_GE. That returns from this helper only,
    // and nothing is ticked.
    void tick(const QString& name)
    {
        const int k = int(offered().indexOf(name));
        ASSERT_GE(k, 0);
        window->lstFields->item(k)->setCheckState(Qt::Checked);
    }
    QString key(const char* section, const char* name) const { return KeyIn(cfg, QLatin1String(section), name); }
};

// Tests put the field's name in front of this question. The prompter's scripted answer then picks
// overwrite (Yes), add anyway (No) or skip (Cancel).
const QString Clash = " already exists in current CFG file.\rClick Yes to overwrite, No to add anyway, and Cancel to skip";

} // namespace

TEST_F(ImportFields, TheDonorsFieldsAreOfferedUnticked)
{
    EXPECT_EQ(window->windowTitle(), "Import Fields");
    EXPECT_EQ(window->Label1->text(), donor);
    EXPECT_EQ(offered(), QStringList({"COLOUR", "EXCAVATOR", "MUNSELL"}));
    for (int k = 0; k < window->lstFields->count(); ++k)
        EXPECT_EQ(window->lstFields->item(k)->checkState(), Qt::Unchecked);
    EXPECT_EQ(window->Command2->text(), "Inport Fields");
}

TEST_F(ImportFields, TheTickedFieldsAreWrittenIntoTheCfgAndTheProjectOpenedAgain)
{
    tick("COLOUR");
    tick("MUNSELL");
    window->Command2_Click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(prompter.messages,
              QStringList({"Points table and CFG file do not match.  Select different Points table or create one."}));
    // The written sections show the layout: Prompt, then Length padded with blanks, then Type
    // upper-cased, then Menu and Carry. MUNSELL gives no Length and gets 0, and the donor's
    // Carry=Yes comes back as True.
    EXPECT_TRUE(readFile(cfg).endsWith(crlf({"[COLOUR]", "Prompt=Colour", "Length= 8 ", "Type=MENU",
                                             "Menu=Red,Brown", "Carry=True", "", "[MUNSELL]", "Prompt=Munsell",
                                             "Length= 0 ", "Type=TEXT", ""})));
    // The sample has 16 fields, so the two imported ones follow them.
    EXPECT_EQ(fieldNames().mid(16), QStringList({"COLOUR", "MUNSELL"}));
    // Kept: the settings the layout does not write.
    EXPECT_EQ(key("[OSTREL]", "SetupType"), "1");
    // The recording screen has the imported field's box.
    EXPECT_TRUE(frm().MenuBox[FieldIndexOf("COLOUR")]);
}

TEST_F(ImportFields, ANameTheProjectHasIsReplacedInPlaceSkippedOrNotAddedTwice)
{
    struct Case { Answer answer; const char* prompt; const char* length; QStringList messages; };
    // Yes takes the donor's Prompt and Length into the existing section. No and Cancel leave the
    // sample's Excavator and 20, and No adds a refusal, since a name is held once. In every case
    // the field keeps index 9 and the count stays 16.
    const Case cases[] = {
        {Answer::Yes, "Digger", "30", {"EXCAVATOR" + Clash}},
        // Nothing imported: the file keeps its section as it was.
        {Answer::No, "Excavator", "20",
         {"EXCAVATOR" + Clash, "EXCAVATOR is not added a second time: a CFG file holds each field once."}},
        {Answer::Cancel, "Excavator", "20", {"EXCAVATOR" + Clash}},
    };
    const QByteArray original = readFile(cfg);
    for (const Case& c : cases) {
        // Each case starts from the untouched file, opened again, so a Yes in one case does not
        // carry into the next case's expected values.
        writeFile(cfg, original);
        main->Filelist_Click(1);
        window = std::make_unique<frmImportFields>(donor, &frm());
        tick("EXCAVATOR");
        prompter.messages.clear();
        prompter.answers = {c.answer};
        window->Command2_Click();
        EXPECT_EQ(prompter.messages, c.messages);
        EXPECT_EQ(key("[EXCAVATOR]", "Prompt"), c.prompt);
        EXPECT_EQ(key("[EXCAVATOR]", "Length"), c.length);
        EXPECT_EQ(FieldIndexOf("EXCAVATOR"), 9);
        EXPECT_EQ(FieldCount, 16);
        EXPECT_EQ(readFile(cfg).count("[EXCAVATOR]"), 1);
    }
}

TEST_F(ImportFields, TheFileIsWrittenWithItsStationLinesAlsoWithoutAStation)
{
    // No station taken over: the station lines are written empty.
    StationInitialized = false;
    CurrentStation.clear();
    StationX = StationY = StationZ = 0;
    tick("MUNSELL");
    window->Command2_Click();
    const QByteArray text = readFile(cfg);
    EXPECT_TRUE(text.contains(crlf({"COMport=COM1", "StationName=", "StationX= 0 ", "stationY= 0 ", "stationZ= 0 "})))
        << text.toStdString();
    EXPECT_EQ(FieldCount, 17);
    EXPECT_FALSE(window->isVisible());
}

// Nothing ticked, or every field ticked skipped: the import closes and the
// CFG file and the project stay as they are.
TEST_F(ImportFields, NothingImportedWritesNothing)
{
    const struct {
        const char* situation;
        const char* ticked;   // "" none
        QStringList messages;
    } cases[] = {
        {"nothing ticked", "", {}},
        {"skipped", "EXCAVATOR", {"EXCAVATOR" + Clash}},
    };
    const QByteArray before = readFile(cfg);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        window = std::make_unique<frmImportFields>(donor, &frm());
        // An empty string ticks nothing, so the scripted Cancel is never asked for in that case.
        if (*c.ticked)
            tick(c.ticked);
        prompter.messages.clear();
        prompter.answers = {Answer::Cancel};
        window->Command2_Click();
        EXPECT_EQ(prompter.messages, c.messages);
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(readFile(cfg), before);
        EXPECT_EQ(CFGFile, cfg);
        EXPECT_EQ(FieldCount, 16);
        EXPECT_TRUE(PointsTableOpen());
    }
}

TEST_F(ImportFields, CloseImportsNothing)
{
    const QByteArray before = readFile(cfg);
    tick("COLOUR");
    window->Command1_Click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(readFile(cfg), before);
    EXPECT_EQ(FieldCount, 16);
}

// A name longer than the recording screen lays out is not offered, and the
// user is told why; the donor's other fields are.
TEST_F(ImportFields, ANameTooLongForTheScreenIsNotOffered)
{
    // The longest name the screen lays out is offered and one letter more is refused, which checks
    // the limit at its edge.
    const QString longest(MaxFieldNameLength(), u'L'), longer(MaxFieldNameLength() + 1, u'L');
    writeFile(donor, ("[" + longer + "]\r\nType=TEXT\r\n[" + longest + "]\r\nType=TEXT\r\n[MUNSELL]\r\nType=TEXT\r\n")
                         .toUtf8());
    prompter.messages.clear();
    frmImportFields w(donor, &frm());
    EXPECT_EQ(ListTexts(w.lstFields), QStringList({longest, "MUNSELL"}));
    EXPECT_EQ(prompter.messages, QStringList{longer + " in " + donor + ": " + FieldNameLengthRule()
                                             + "  These fields are not offered."});
}

TEST_F(ImportFields, ADonorThatCannotBeReadOpensNoWindow)
{
    ConfigWindows::ShowImportFields(*main, dir.filePath("missing.cfg"));
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].contains("missing.cfg")) << prompter.messages[0].toStdString();
    // After the refused donor, a readable one must give exactly one window, which shows the
    // missing file left no window behind.
    ConfigWindows::ShowImportFields(*main, donor);
    int windows = 0;
    for (QMdiSubWindow* w : main->mdiArea->subWindowList())
        windows += qobject_cast<frmImportFields*>(w->widget()) != nullptr;
    EXPECT_EQ(windows, 1);
}

TEST_F(ImportFields, NothingIsWrittenIntoAProjectOpenedSince)
{
    const QString other = dir.filePath("other.cfg");
    const QByteArray text = crlf({"[OSTREL]", "[UNIT]", "Type=UNIT", "Length=6"});
    writeFile(other, text);
    // Switching the open CFG after the window was made stands for another project opened since.
    // The import refuses, and the other file keeps its bytes.
    CFGFile = other;
    tick("COLOUR");
    window->Command2_Click();
    EXPECT_EQ(prompter.messages, QStringList({"No field was imported: " + cfg + " is no longer the open CFG file."}));
    EXPECT_EQ(readFile(other), text);
}
