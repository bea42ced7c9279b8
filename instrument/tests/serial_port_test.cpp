/*
 * Tests of the serial-port layer: COM names mapped to device paths, "baud,parity,data,stop"
 * strings parsed, open-failure messages worded, and the system's parity marks turned back into
 * plain input. Other tests open the pseudo-terminal that FakeInstrument provides. Some of them
 * first have a separate holder program take the device through Hold and then check what
 * SerialPort::open reports. One watches the device with inotify to see how often it is opened and
 * closed.
 */
#include "serial_port.h"

#include "fake_instrument.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

using namespace OstrelWindows;

namespace {

// Starts another program that opens the device with the program's port
// code and holds it; true once it holds it.
testing::AssertionResult Hold(QProcess& holder, const QString& device)
{
    // The holder gets the device and a settings string. Hold waits up to 30 s for its first output
    // and reports the holder's stderr if none comes.
    holder.start(QStringLiteral(OSTREL_PORT_HOLDER), {device, QStringLiteral("1200,E,7,1")});
    if (!holder.waitForReadyRead(30'000))
        return testing::AssertionFailure() << holder.readAllStandardError().toStdString();
    // Only the first line counts: it must read exactly "open", and any other text becomes the
    // failure message.
    const QByteArray said = holder.readLine().trimmed();
    if (said != "open")
        return testing::AssertionFailure() << said.toStdString();
    return testing::AssertionSuccess();
}

struct PathCase {
    QString name;
    // No value here means DevicePath is expected to find no device for the name.
    std::optional<QString> device;
};
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name.toStdString(); }

class DevicePathTest : public testing::TestWithParam<PathCase> {};

// Only /dev/ttyUSB0 is plugged in.
TEST_P(DevicePathTest, MapsComNamesAndTakesPathsAsTheyStand)
{
    // DevicePath is given a predicate for which paths are present. Here only /dev/ttyUSB0 is, so
    // COM1 goes to it, while COM2 to COM4 go to /dev/ttyS1 to /dev/ttyS3.
    const auto usb0Only = [](const QString& path) { return path == "/dev/ttyUSB0"; };
    EXPECT_EQ(DevicePath(GetParam().name, usb0Only), GetParam().device);
}

// COM names match in either case. COM0, COM5, a bare "ttyS0" and an empty name give no device, and
// a full path is passed through unchanged.
INSTANTIATE_TEST_SUITE_P(Names, DevicePathTest,
                         testing::Values(PathCase{"COM1", "/dev/ttyUSB0"}, PathCase{"com1", "/dev/ttyUSB0"},
                                         PathCase{"COM2", "/dev/ttyS1"}, PathCase{"com3", "/dev/ttyS2"},
                                         PathCase{"COM4", "/dev/ttyS3"}, PathCase{"/dev/pts/7", "/dev/pts/7"},
                                         PathCase{"COM5", std::nullopt}, PathCase{"COM0", std::nullopt},
                                         PathCase{"ttyS0", std::nullopt}, PathCase{"", std::nullopt}));

TEST(SerialPort, SettingsString)
{
    // Four comma-separated fields: the baud rate, a parity letter in either case (E, N or O), the
    // data bits, and the stop bits (1, 1.5 or 2).
    const auto s = ParseSettings("1200,E,7,1");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->baudRate, 1200);
    EXPECT_EQ(s->parity, QSerialPort::EvenParity);
    EXPECT_EQ(s->dataBits, QSerialPort::Data7);
    EXPECT_EQ(s->stopBits, QSerialPort::OneStop);
    const auto t = ParseSettings("9600,n,8,2");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->parity, QSerialPort::NoParity);
    EXPECT_EQ(t->dataBits, QSerialPort::Data8);
    EXPECT_EQ(t->stopBits, QSerialPort::TwoStop);
    EXPECT_EQ(ParseSettings("4800,O,8,1.5")->stopBits, QSerialPort::OneAndHalfStop);
    // Rejected: empty input, three or five fields, a non-numeric or zero baud rate, parity X, 9
    // data bits and 3 stop bits.
    for (const char* bad : {"", "1200,E,7", "abc,E,7,1", "0,E,7,1", "1200,X,7,1", "1200,E,9,1", "1200,E,7,3",
                            "1200,E,7,1,1"})
        EXPECT_FALSE(ParseSettings(bad)) << bad;
}

TEST(SerialPort, PermissionErrorNamesTheGroup)
{
    // On a permission error the message names the group that owns the device. With no group known
    // it ends in "(usually dialout)". Other errors carry only the system's text.
    EXPECT_EQ(OpenFailedMessage("/dev/ttyS0", QSerialPort::PermissionError, "Permission denied", "dialout"),
              "The serial port /dev/ttyS0 cannot be opened: Permission denied\n\n"
              "You must belong to the group that owns the device (dialout).");
    EXPECT_TRUE(OpenFailedMessage("/dev/ttyS0", QSerialPort::PermissionError, "Permission denied", "")
                    .endsWith("(usually dialout)."));
    EXPECT_EQ(OpenFailedMessage("/dev/ttyS9", QSerialPort::DeviceNotFoundError, "No such file or directory", ""),
              "The serial port /dev/ttyS9 cannot be opened: No such file or directory");
}

// Another program holds the port: belonging to a group does not mend that.
TEST(SerialPort, APermissionErrorOnAPortTheUserMayUseIsAnotherProgramHoldingIt)
{
    // The fifth argument, true, replaces the group advice with the advice to close the other
    // program.
    const QString held = OpenFailedMessage("/dev/ttyUSB0", QSerialPort::PermissionError,
                                           "Permission error while locking the device", "dialout", true);
    EXPECT_EQ(held, "The serial port /dev/ttyUSB0 cannot be opened: Permission error while locking the device\n\n"
                    "Another program is using the port.  Close that program, then try again.");
}

TEST(SerialPort, APortHeldByAnotherProgramIsToldSo)
{
    FakeInstrument line;
    QProcess holder;
    // The holder must have the pseudo-terminal open before this process tries it.
    ASSERT_TRUE(Hold(holder, line.device()));
    SerialPort port;
    const auto failure = port.open(line.device(), SerialSettings{});
    // The holder is killed before any assertion, so a failing ASSERT cannot leave it running.
    holder.kill();
    holder.waitForFinished(30'000);
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->startsWith("The serial port " + line.device() + " cannot be opened: ")) << failure->toStdString();
    EXPECT_TRUE(failure->endsWith("Another program is using the port.  Close that program, then try again."))
        << failure->toStdString();
    // The group hint must not appear, since joining a group would not help here.
    EXPECT_FALSE(failure->contains("group")) << failure->toStdString();
}

struct MarkCase {
    const char* name;
    QList<QByteArray> reads;   // what the system hands the port, read by read
    QByteArray input;          // what the port makes of it
};
void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

class MarkedInputTest : public testing::TestWithParam<MarkCase> {};

TEST_P(MarkedInputTest, MarksADamagedCharacterAndKeepsTheRest)
{
    // One MarkedInput is fed every read, so a mark split across reads is still recognised.
    MarkedInput marks;
    QByteArray input;
    for (const QByteArray& read : GetParam().reads)
        input += marks.feed(read);
    EXPECT_EQ(input, GetParam().input);
}

// With marking on, FF 00 before a character flags it as damaged and it becomes 0x1A. FF 00 00 is a
// break, also 0x1A. FF FF is a real 0xFF byte.
INSTANTIATE_TEST_SUITE_P(
    Reads, MarkedInputTest,
    testing::Values(MarkCase{"Plain", {"21.324+111\r\n"}, "21.324+111\r\n"},
                    MarkCase{"ParityError", {QByteArray("21.3\xff\0" "524+1", 11)}, "21.3\x1a" "24+1"},
                    MarkCase{"MarkAcrossReads", {"21.3\xff", QByteArray(1, '\0'), "524+1"}, "21.3\x1a" "24+1"},
                    MarkCase{"MarkedCharacterInItsOwnRead", {QByteArray("\xff\0", 2), "5", "24"}, "\x1a" "24"},
                    MarkCase{"Break", {QByteArray("A\xff\0\0B", 5)}, "A\x1a" "B"},
                    MarkCase{"DoubledFF", {"A\xff\xff" "B"}, "A\xff" "B"},
                    MarkCase{"DoubledFFAcrossReads", {"A\xff", "\xff" "B"}, "A\xff" "B"}),
    [](const testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

// A pseudo-terminal makes no parity errors: what can be seen is that the
// port asks the system to check and mark them, whatever the line's parity.
TEST(SerialPort, OpensWithInputParityCheckedAndMarked)
{
    // Checked for even, odd and no parity. Setting IGNPAR would drop bad characters and ISTRIP
    // would clear the top bit of the 0xFF marks, so both must be off.
    for (const QString settings : {"1200,E,7,1", "9600,O,8,1", "9600,N,8,1"}) {
        FakeInstrument line;
        SerialPort port;
        const auto failure = port.open(line.device(), *ParseSettings(settings));
        ASSERT_FALSE(failure) << failure->toStdString();
        // Read back from the master end of the pseudo-terminal, which reports the settings the
        // port left on its side.
        const termios t = line.lineSettings();
        EXPECT_TRUE(t.c_iflag & INPCK) << settings.toStdString();
        EXPECT_TRUE(t.c_iflag & PARMRK) << settings.toStdString();
        EXPECT_FALSE(t.c_iflag & (IGNPAR | ISTRIP)) << settings.toStdString();
    }
}

TEST(SerialPort, ChoicesBeginWithTheFourComPorts)
{
    const QStringList choices = PortChoices();
    ASSERT_GE(choices.size(), 4);
    // Only the first four entries are fixed; any further entries depend on the machine.
    EXPECT_EQ(choices.mid(0, 4), (QStringList{"COM1", "COM2", "COM3", "COM4"}));
}

// A line that opens at the first try is left as it is: the port alone
// opens the device, and nothing closes it. (Two openings in a row are told
// as one; the closing of the second tells it apart.)
TEST(SerialPort, AFreshVirtualPortIsOnlyOpened)
{
    FakeInstrument line;
    // Non-blocking, so the read loop below ends once the queued events are taken.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(line.device()).constData(), IN_OPEN | IN_CLOSE), 0);
    SerialPort port;
    const auto failure = port.open(line.device(), SerialSettings{});
    ASSERT_FALSE(failure) << failure->toStdString();
    std::vector<uint32_t> seen;
    // Aligned to inotify_event so that each cast header lies on a valid boundary.
    alignas(inotify_event) char events[4096];
    for (ssize_t n; (n = ::read(watch, events, sizeof events)) > 0;)
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(events + at);
            seen.push_back(e->mask);
            // Each event is its header followed by e->len bytes of name; this steps to the next
            // one.
            at += ssize_t(sizeof(inotify_event) + e->len);
        }
    ::close(watch);
    // Exactly one open and no close: any close event, or a second open told apart by a close,
    // would make the list longer.
    EXPECT_EQ(seen, std::vector<uint32_t>{IN_OPEN});
}

// A program killed while it held a virtual port leaves the line in the port's
// settings (and its lock file behind); the next program opens it all the
// same, and the line works.
TEST(SerialPort, OpensAVirtualPortLeftByAKilledProgram)
{
    FakeInstrument line;
    QProcess holder;
    // The holder left the pseudo-terminal in its own settings when killed, and this is the state
    // the port opens from.
    ASSERT_TRUE(Hold(holder, line.device()));
    holder.kill();
    ASSERT_TRUE(holder.waitForFinished(30'000));

    SerialPort port;
    // Opening twice with a close between shows that reopening after close works, not just the
    // first opening.
    for (int opening = 0; opening < 2; ++opening) {
        const auto failure = port.open(line.device(), SerialSettings{});
        ASSERT_FALSE(failure) << failure->toStdString();
        EXPECT_TRUE(port.write("SET/41/0\r\n"));
        // received() is what the fake has read on its side; the command must arrive there intact.
        EXPECT_TRUE(line.received().endsWith("SET/41/0\r\n"));
        port.close();
    }
}

} // namespace
