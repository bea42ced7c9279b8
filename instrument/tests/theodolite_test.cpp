/*
 * Tests the total station window: what it loads from the current settings, how its tabs enable the
 * serial boxes, and what Accept stores in the globals and writes to the [OSTREL] section of the
 * CFG file. They also cover what Accept refuses, and show that Cancel and Esc change nothing.
 * TheodoliteTest gives each test a new CFG file in a temporary folder and reads it back through
 * Written. TheodoliteLinkTest builds on LinkTest instead, so Accept on an instrument tab
 * initialises the link through the real port against a fake instrument. Its tests check the
 * questions the scripted prompter was asked and the bytes the instrument received.
 */
#include "frm_theodolite.h"

#include "clipboard_paste.h"
#include "earlier_edition.h"
#include "exchange.h"
#include "files.h"
#include "ini_section.h"
#include "link_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <optional>

using namespace Ostrel;
using namespace OstrelWindows;

namespace {

// The message Accept gives for an empty serial box, compared whole.
const QString Parameters =
    "Select the communications parameters: COMport, baudrate, databits, stopbits, and parity. You will need to "
    "match these to the settings in the instrument.  Consult the instrument's manual if you do not know them. If "
    "you don't have an total station connected, then select 'None'";

// The window on an open CFG file.
class TheodoliteTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Each test points the CFGFile global at a new file in the temporary folder, which goes
        // away with the folder.
        CFGFile = dir.filePath("site.cfg");
        // The file starts with Instrument=Topcon so a test can tell whether Accept rewrote it;
        // Sitename shows that keys the window does not set are kept.
        writeFile(CFGFile, crlf({"[OSTREL]", "Instrument=Topcon", "Sitename=Test"}));
    }
    // The settings section of the CFG file as written.
    KeyTable Written()
    {
        // Only these keys are read back; any others in the section are not checked.
        KeyTable keys = Keys({"Instrument", "COMport", "Settings", "VHD", "Sitename"});
        ReadIniSection(CFGFile, "[OSTREL]", keys);
        return keys;
    }
    QTemporaryDir dir;
    ScriptedPrompter prompter;
};

TEST_F(TheodoliteTest, OpensOnTheDefaultsWithoutSettings)
{
    frmTheodolite w;
    EXPECT_EQ(w.windowTitle(), "Total Station");
    // The five tabs the tests use: Topcon, Wild, Sokkia, Simulate and None.
    EXPECT_EQ(w.whichostrel->count(), 5);
    EXPECT_EQ(w.whichostrel->currentIndex(), frmTheodolite::Topcon);
    EXPECT_EQ(w.txtcomport->currentText(), "COM1");
    EXPECT_EQ(w.baudrate->currentText(), "1200");
    EXPECT_EQ(w.Parity->currentText(), "Even");
    EXPECT_EQ(w.databits->currentText(), "7");
    EXPECT_EQ(w.stopbits->currentText(), "1");
    EXPECT_TRUE(w.Option1[0]->isChecked());
    EXPECT_EQ(w.txtcomport->itemText(0), "COM1");
    // The port list offers at least COM1 to COM4, with COM4 at index 3.
    EXPECT_EQ(w.txtcomport->itemText(3), "COM4");
}

TEST_F(TheodoliteTest, LoadsTheCurrentSettings)
{
    // Stored in lower case: the window shows the port upper-cased and still finds the Wild tab.
    COMPort = "com2";
    COMSettings = "9600,N,8,2";
    Instrument = "wild";
    frmTheodolite w;
    EXPECT_EQ(w.txtcomport->currentText(), "COM2");
    EXPECT_EQ(w.baudrate->currentText(), "9600");
    EXPECT_EQ(w.Parity->currentText(), "None");
    EXPECT_EQ(w.databits->currentText(), "8");
    EXPECT_EQ(w.stopbits->currentText(), "2");
    EXPECT_EQ(w.whichostrel->currentIndex(), frmTheodolite::Wild);
}

TEST_F(TheodoliteTest, DevicePathIsShownAsStored)
{
    // A device path is shown unchanged, not upper-cased.
    COMPort = "/dev/ttyACM7";
    frmTheodolite w;
    EXPECT_EQ(w.txtcomport->currentText(), "/dev/ttyACM7");
}

TEST_F(TheodoliteTest, NoneTabDisablesTheSerialBoxesButNotThePort)
{
    Instrument = "None";
    frmTheodolite w;
    EXPECT_EQ(w.whichostrel->currentIndex(), frmTheodolite::None);
    EXPECT_FALSE(w.baudrate->isEnabled());
    EXPECT_FALSE(w.stopbits->isEnabled());
    EXPECT_TRUE(w.txtcomport->isEnabled());
    // Simulate neither enables nor disables the boxes, so they stay as None left them.
    w.whichostrel->setCurrentIndex(frmTheodolite::Simulate);
    EXPECT_FALSE(w.baudrate->isEnabled());   // Simulate leaves them as they were
    w.whichostrel->setCurrentIndex(frmTheodolite::Sokkia);
    EXPECT_TRUE(w.baudrate->isEnabled());
    EXPECT_TRUE(w.Parity->isEnabled());
}

TEST_F(TheodoliteTest, AcceptOnSimulateStoresTheBoxes)
{
    // VHDMode set beforehand is stored as "True", and Accept clears the Ostrel warning.
    VHDMode = true;
    warning(Warning::Ostrel) = true;
    frmTheodolite w;
    w.whichostrel->setCurrentIndex(frmTheodolite::Simulate);
    // Command1_Click(0) is Accept and Command1_Click(1) is Cancel.
    w.Command1_Click(0);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(Instrument, "Simulate");
    EXPECT_EQ(COMPort, "COM1");
    EXPECT_EQ(COMSettings, "1200,E,7,1");
    EXPECT_TRUE(VHDMode);
    EXPECT_FALSE(warning(Warning::Ostrel));
    const KeyTable keys = Written();
    EXPECT_EQ(KeyValue(keys, "Instrument"), "Simulate");
    EXPECT_EQ(KeyValue(keys, "COMport"), "COM1");
    EXPECT_EQ(KeyValue(keys, "Settings"), "1200,E,7,1");
    EXPECT_EQ(KeyValue(keys, "VHD"), "True");
    EXPECT_EQ(KeyValue(keys, "Sitename"), "Test");
}

TEST_F(TheodoliteTest, AcceptOnNoneNeedsNoSerialBoxes)
{
    // On None the empty baud rate box is not checked, and the earlier COMSettings survive.
    COMSettings = "2400,O,8,1";
    frmTheodolite w;
    w.whichostrel->setCurrentIndex(frmTheodolite::None);
    w.baudrate->setCurrentText("");
    // The second option turns VHD off, which is written as "False".
    w.Option1[1]->setChecked(true);
    w.Command1_Click(0);
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(Instrument, "None");
    EXPECT_FALSE(VHDMode);
    EXPECT_EQ(COMSettings, "2400,O,8,1");
    EXPECT_EQ(KeyValue(Written(), "VHD"), "False");
}

TEST_F(TheodoliteTest, UnknownParityKeepsTheSettingsButTakesThePort)
{
    COMSettings = "1200,E,7,1";
    frmTheodolite w;
    w.whichostrel->setCurrentIndex(frmTheodolite::Simulate);
    w.txtcomport->setCurrentText("COM3");
    w.baudrate->setCurrentText("9600");
    // "Mark" is a parity the window does not store: the settings keep their old value, but the
    // port box is still taken.
    w.Parity->setCurrentText("Mark");
    w.Command1_Click(0);
    EXPECT_EQ(COMPort, "COM3");
    EXPECT_EQ(COMSettings, "1200,E,7,1");
}

TEST_F(TheodoliteTest, EmptyBoxIsRefusedAndTheWindowStaysOpen)
{
    frmTheodolite w;
    w.show();
    w.whichostrel->setCurrentIndex(frmTheodolite::Simulate);
    // An empty data bits box makes Accept show the Parameters message and keep the window open.
    w.databits->setCurrentText("");
    w.Command1_Click(0);
    EXPECT_EQ(prompter.messages, QStringList{Parameters});
    EXPECT_TRUE(w.isVisible());
    // Nothing is stored: Instrument stays empty and the file still names Topcon.
    EXPECT_EQ(Instrument, "");
    EXPECT_EQ(KeyValue(Written(), "Instrument"), "Topcon");
}

// A box keeps 32767 characters of a paste: of three-byte letters they make a
// line of the CFG file longer than its reader takes, and the project would
// not open again. Accept refuses the box's text in words that name it; the
// window stays open and the file as it was. In either edition.
TEST_F(TheodoliteTest, ABoxWhoseLineTheCfgFileCouldNotHoldIsRefused)
{
    // Pasted text longer than the box keeps, so the paste is cut to 32767 characters of three
    // bytes each.
    const QString pasted(40000, QChar(0x4e2d));
    const QString tooLong = " is too long to be kept: its line would hold %1 bytes, and a line of a CFG or settings "
                            "file holds at most 65536.";
    for (const bool earlier : {false, true}) {
        // The second pass runs the same cases with EarlierEdition in place.
        std::optional<EarlierEdition> edition;
        if (earlier)
            edition.emplace();
        const struct {
            QComboBox* frmTheodolite::*box;
            QString message;
        } cases[] = {
            {&frmTheodolite::txtcomport, "The COM Port" + tooLong.arg(8 + 3 * 32767)},
            {&frmTheodolite::baudrate, "The communications parameters" + tooLong.arg(9 + 3 * 32767 + 6)},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.message.toStdString() + (earlier ? " (earlier edition)" : ""));
            // Read first so the file can be compared byte for byte after the refusal.
            const QByteArray before = readFile(CFGFile);
            prompter.messages.clear();
            frmTheodolite w;
            w.show();
            w.whichostrel->setCurrentIndex(frmTheodolite::Simulate);
            // The member pointer picks the combo box; pasting over a full selection replaces its
            // text.
            QLineEdit* box = (w.*c.box)->lineEdit();
            box->setFocus();
            box->selectAll();
            PasteInto(box, pasted);
            // ASSERT so that a box that kept a different length does not go on to check the wrong
            // message.
            ASSERT_EQ((w.*c.box)->currentText().size(), 32767);
            w.Command1_Click(0);
            EXPECT_EQ(prompter.messages, QStringList{c.message});
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(Instrument, "");
            EXPECT_EQ(COMPort, "");
            EXPECT_EQ(readFile(CFGFile), before);
        }
    }
}

// Only an instrument that is to be connected needs a port that exists.
TEST_F(TheodoliteTest, UnknownPortNameIsRefusedForAnInstrumentOnly)
{
    struct Case { frmTheodolite::Tab tab; bool refused; };
    // Only Wild, an instrument to connect, is refused; Simulate and None accept the unknown port.
    for (const Case c : {Case{frmTheodolite::Wild, true}, Case{frmTheodolite::Simulate, false},
                         Case{frmTheodolite::None, false}}) {
        COMPort = "COM7";   // stored by hand, or by an older edition
        Instrument.clear();
        prompter.messages.clear();
        frmTheodolite w;
        w.show();
        EXPECT_EQ(w.txtcomport->currentText(), "COM7");
        w.whichostrel->setCurrentIndex(c.tab);
        w.Command1_Click(0);
        EXPECT_EQ(w.isVisible(), c.refused) << c.tab;
        if (c.refused) {
            ASSERT_EQ(prompter.messages.size(), 1);
            EXPECT_TRUE(prompter.messages[0].startsWith("The port name \"COM7\" is not known."));
            EXPECT_EQ(Instrument, "");
        } else {
            EXPECT_TRUE(prompter.messages.isEmpty()) << c.tab;
            // The Instrument written to the file matches the global that Accept set.
            EXPECT_EQ(KeyValue(Written(), "Instrument"), Instrument);
        }
    }
}

// While another exchange with the instrument runs, Accept starts nothing.
TEST_F(TheodoliteTest, AcceptWaitsWhileTheInstrumentIsBusy)
{
    frmTheodolite w;
    w.show();
    w.whichostrel->setCurrentIndex(frmTheodolite::Simulate);
    {
        // While this ExchangeLock lives, Accept is disabled and a click starts nothing; it is
        // enabled again once the lock is released.
        ExchangeLock shot;
        EXPECT_FALSE(w.Command1[0]->isEnabled());
        w.Command1_Click(0);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(Instrument, "");
    }
    EXPECT_TRUE(w.Command1[0]->isEnabled());
    w.Command1_Click(0);
    EXPECT_EQ(Instrument, "Simulate");
}

TEST_F(TheodoliteTest, CancelChangesAndWritesNothing)
{
    COMPort = "COM2";
    COMSettings = "9600,N,8,1";
    warning(Warning::Ostrel) = true;
    const QByteArray before = readFile(CFGFile);
    frmTheodolite w;
    w.show();
    w.txtcomport->setCurrentText("COM4");
    // Cancel does not check the boxes, so the empty one brings no message.
    w.databits->setCurrentText("");
    w.whichostrel->setCurrentIndex(frmTheodolite::Simulate);
    w.Command1_Click(1);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(COMPort, "COM2");
    EXPECT_EQ(COMSettings, "9600,N,8,1");
    EXPECT_EQ(Instrument, "");
    EXPECT_TRUE(warning(Warning::Ostrel));
    EXPECT_EQ(readFile(CFGFile), before);
}

TEST_F(TheodoliteTest, EscIsCancel)
{
    COMPort = "COM2";
    frmTheodolite w;
    w.show();
    w.txtcomport->setCurrentText("COM3");
    // reject() is what Esc does.
    w.reject();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(COMPort, "COM2");
}

TEST_F(TheodoliteTest, WithoutCfgFileNothingIsWritten)
{
    // With no CFG file, Accept still sets the global but writes nothing and reports nothing.
    CFGFile.clear();
    frmTheodolite w;
    w.whichostrel->setCurrentIndex(frmTheodolite::Simulate);
    w.Command1_Click(0);
    EXPECT_EQ(Instrument, "Simulate");
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(TheodoliteTest, FailedWriteIsReported)
{
    // The folder does not exist, so the write fails; the one message names the path.
    CFGFile = dir.filePath("missing-folder/site.cfg");
    frmTheodolite w;
    w.whichostrel->setCurrentIndex(frmTheodolite::Simulate);
    w.Command1_Click(0);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].contains("missing-folder/site.cfg"));
}

// Accept on an instrument tab initialises the link through the real port.
class TheodoliteLinkTest : public LinkTest {
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        // LinkTest::SetUp filled these in; they are cleared so what Accept stores comes from the
        // window alone.
        COMPort.clear();
        COMSettings.clear();
    }
    void Accept(frmTheodolite::Tab tab, const QString& device = {})
    {
        frmTheodolite w;
        w.whichostrel->setCurrentIndex(tab);
        // With no device given, the fixture's own fake instrument is used; with no rules scripted
        // it answers nothing.
        w.txtcomport->setCurrentText(device.isEmpty() ? fake.device() : device);
        w.Command1_Click(0);
    }
};

TEST_F(TheodoliteLinkTest, AnsweringTopconEndsTheQuestions)
{
    FakeInstrument& topcon = Behaving(FakeInstrument::Make::Topcon);
    // One OK answers the Cable question; a second question would find no answer scripted.
    prompter.answers = {Answer::OK};
    Accept(frmTheodolite::Topcon, topcon.device());
    EXPECT_EQ(prompter.messages, QStringList{Cable});
    EXPECT_EQ(Instrument, "Topcon");
    EXPECT_EQ(COMPort, topcon.device());
    EXPECT_EQ(COMSettings, "1200,E,7,1");
    EXPECT_TRUE(PortOpen());
    // The Topcon acknowledged both commands, so the framed ST0 and Z10 are all that was sent.
    EXPECT_EQ(topcon.received(), Topcon("ST0") + Topcon("Z10"));
}

// Cancel (or Esc) while Accept waits for the instrument ends the wait; the
// type stays chosen, as after Cancel at the question.
TEST_F(TheodoliteLinkTest, CancelEndsTheWaitOfAccept)
{
    prompter.answers = {Answer::OK};
    frmTheodolite w;
    w.show();
    w.whichostrel->setCurrentIndex(frmTheodolite::Wild);
    w.txtcomport->setCurrentText(fake.device());
    bool acceptDisabled = false;
    // Runs once the Wild set command has reached the instrument, so Accept is inside its reply
    // wait; it notes the busy state, then presses Esc.
    WhenReceived("SET/41/0\r\n", [&] {
        acceptDisabled = !w.Command1[0]->isEnabled() && InstrumentBusy();
        w.reject();   // Esc
    });
    clock.start();
    w.Command1_Click(0);
    // The waits are full length here, so ending well short of 15 s shows that Esc, not the reply
    // wait, ended the wait.
    EXPECT_LT(clock.elapsed(), WellBeforeTheReplyWaitMs);
    EXPECT_TRUE(acceptDisabled);
    EXPECT_EQ(prompter.messages, QStringList{Cable});
    EXPECT_EQ(Instrument, "Wild");
    // The window still counts as accepted, with the type stored, although reject() was called
    // during the wait.
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(fake.received(), "SET/41/0\r\n");
}

// A port that cannot be opened is told once and counts as initialised: the
// window closes with the choice stored, without asking to cable the
// instrument again (which does not mend it).
TEST_F(TheodoliteLinkTest, APortThatCannotBeOpenedIsToldOnceAndTheWindowCloses)
{
    // Three answers are scripted but only two questions come: Cable, then the open failure, which
    // is not followed by Cable again.
    prompter.answers = {Answer::OK, Answer::OK, Answer::Cancel};
    frmTheodolite w;
    w.show();
    w.whichostrel->setCurrentIndex(frmTheodolite::Sokkia);
    w.txtcomport->setCurrentText("/dev/ostrel-no-such-port");
    w.Command1_Click(0);
    ASSERT_EQ(prompter.messages.size(), 2) << prompter.messages.join('|').toStdString();
    EXPECT_EQ(prompter.messages[0], Cable);
    EXPECT_TRUE(prompter.messages[1].startsWith("The serial port /dev/ostrel-no-such-port cannot be opened: "));
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(Instrument, "Sokkia");
    EXPECT_EQ(COMPort, "/dev/ostrel-no-such-port");
    EXPECT_FALSE(PortOpen());
}

TEST_F(TheodoliteLinkTest, WildThatIsOffIsReportedUntilCancelled)
{
    // The reply wait shrinks from 30 s to 0.3 s, so the silent fake times out quickly.
    ShortWaits();
    prompter.answers = {Answer::OK, Answer::OK, Answer::OK, Answer::OK, Answer::Cancel};
    Accept(frmTheodolite::Wild);
    // Each OK after the communications error asks to cable again, and the final Cancel at Cable
    // ends the questions.
    EXPECT_EQ(prompter.messages, (QStringList{Cable, CommError, Cable, CommError, Cable}));
    EXPECT_EQ(Instrument, "Wild");   // the type stays chosen
    // One set command for each of the two tries.
    EXPECT_EQ(fake.received(), QByteArray("SET/41/0\r\n").repeated(2));
}

TEST_F(TheodoliteLinkTest, CancelAtTheQuestionLeavesTheLinkAlone)
{
    // Cancel at the first question stores the type but never opens the port.
    prompter.answers = {Answer::Cancel};
    Accept(frmTheodolite::Sokkia);
    EXPECT_EQ(prompter.messages, QStringList{Cable});
    EXPECT_EQ(Instrument, "Sokkia");
    EXPECT_FALSE(PortOpen());
}

} // namespace
