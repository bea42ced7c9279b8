#include "serial_port.h"

#include "helpers.h"
#include "protocol.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <cerrno>
#include <fcntl.h>
#include <linux/magic.h>
#include <poll.h>
#include <sys/vfs.h>
#include <termios.h>
#include <unistd.h>
#include <utility>

namespace OstrelWindows {
namespace {

// What the line has for a reader now.
short Ready(int fd)
{
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0 ? p.revents : 0;
}

bool HungUp(int fd)
{
    return Ready(fd) & POLLHUP;
}

// A pseudo-terminal (a virtual port) keeps eight data bits and no parity
// whatever it is told, and the C library takes a setting of the line that
// changed nothing at all for a refused one ("Invalid argument"). Opening
// passes on a fresh pseudo-terminal only because the port's other settings
// change with the parity; on one left in those very settings by a program
// that was killed, nothing changes and the opening fails. Clearing CLOCAL,
// which the opening sets, makes the next opening a change, as on a fresh
// line. Only a pseudo-terminal is touched, and only once an opening has
// failed. The device is held open until the port has it: a pseudo-terminal
// whose last user closes it hangs up on the program at its other end.
class FreshLine {
public:
    explicit FreshLine(const QString& device)
    {
        const QByteArray path = QFile::encodeName(device);
        struct statfs fileSystem {};
        if (::statfs(path.constData(), &fileSystem) != 0 || fileSystem.f_type != DEVPTS_SUPER_MAGIC)
            return;
        fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        termios line {};
        if (fd < 0 || ::tcgetattr(fd, &line) != 0)
            return;
        line.c_cflag &= ~tcflag_t(CLOCAL);
        cleared = ::tcsetattr(fd, TCSANOW, &line) == 0;
    }
    ~FreshLine()
    {
        if (fd >= 0)
            ::close(fd);
    }
    FreshLine(const FreshLine&) = delete;
    FreshLine& operator=(const FreshLine&) = delete;

    // The line is a pseudo-terminal, and another opening can pass now.
    bool changed() const { return cleared; }

private:
    int fd = -1;
    bool cleared = false;
};

// The user may read and write the device: a permission error then comes
// from another program that holds it (its lock, or its exclusive use).
bool MayUse(const QString& device)
{
    return ::access(QFile::encodeName(device).constData(), R_OK | W_OK) == 0;
}

} // namespace

std::optional<QString> DevicePath(const QString& portName,
                                  const std::function<bool(const QString&)>& exists)
{
    if (portName.startsWith(u'/'))
        return portName;
    const QString name = portName.toUpper();
    for (int n = 1; n <= 4; ++n) {
        if (name != QStringLiteral("COM%1").arg(n))
            continue;
        const QString usb = QStringLiteral("/dev/ttyUSB%1").arg(n - 1);
        const bool usbThere = exists ? exists(usb) : QFile::exists(usb);
        return usbThere ? usb : QStringLiteral("/dev/ttyS%1").arg(n - 1);
    }
    return std::nullopt;
}

QString UnknownPortMessage(const QString& portName)
{
    return QStringLiteral("The port name \"%1\" is not known.  Use COM1 to COM4 or the path of a "
                          "serial device such as /dev/ttyUSB0.")
        .arg(portName);
}

std::optional<SerialSettings> ParseSettings(const QString& settings)
{
    const QStringList parts = settings.split(u',');
    if (parts.size() != 4)
        return std::nullopt;
    SerialSettings s;
    bool ok = false;
    s.baudRate = parts[0].trimmed().toInt(&ok);
    if (!ok || s.baudRate <= 0)
        return std::nullopt;
    const QString parity = parts[1].trimmed().toUpper();
    if (parity == u"N") s.parity = QSerialPort::NoParity;
    else if (parity == u"E") s.parity = QSerialPort::EvenParity;
    else if (parity == u"O") s.parity = QSerialPort::OddParity;
    else if (parity == u"M") s.parity = QSerialPort::MarkParity;
    else if (parity == u"S") s.parity = QSerialPort::SpaceParity;
    else return std::nullopt;
    const int bits = parts[2].trimmed().toInt(&ok);
    if (!ok || bits < 5 || bits > 8)
        return std::nullopt;
    s.dataBits = static_cast<QSerialPort::DataBits>(bits);
    const QString stop = parts[3].trimmed();
    if (stop == u"1") s.stopBits = QSerialPort::OneStop;
    else if (stop == u"1.5") s.stopBits = QSerialPort::OneAndHalfStop;
    else if (stop == u"2") s.stopBits = QSerialPort::TwoStop;
    else return std::nullopt;
    return s;
}

QString BadSettingsMessage(const QString& settings)
{
    return QStringLiteral("The serial settings \"%1\" are not valid.  They must be the baud rate, "
                          "the parity (N, E or O), the data bits and the stop bits joined by commas, "
                          "for example 1200,E,7,1.")
        .arg(settings);
}

QString OpenFailedMessage(const QString& device, QSerialPort::SerialPortError error,
                          const QString& systemText, const QString& ownerGroup, bool mayUse)
{
    QString text = QStringLiteral("The serial port %1 cannot be opened: %2").arg(device, systemText);
    if (error == QSerialPort::PermissionError && mayUse) {
        text += QStringLiteral("\n\nAnother program is using the port.  Close that program, then try again.");
    } else if (error == QSerialPort::PermissionError) {
        const QString group = ownerGroup.isEmpty() || ownerGroup == u"root" ? QStringLiteral("usually dialout")
                                                                            : ownerGroup;
        text += QStringLiteral("\n\nYou must belong to the group that owns the device (%1).").arg(group);
    }
    return text;
}

QByteArray MarkedInput::feed(const QByteArray& raw)
{
    QByteArray out;
    out.reserve(raw.size());
    for (char c : raw) {
        switch (state) {
        case State::Plain:
            if (c == '\xff')
                state = State::Mark;
            else
                out += c;
            break;
        case State::Mark:
            if (c == '\0') {
                state = State::Marked;
            } else {
                // A doubled 0xFF is one received; a lone one (which the
                // system does not send) is taken as it stands.
                out += '\xff';
                if (c != '\xff')
                    out += c;
                state = State::Plain;
            }
            break;
        case State::Marked:
            out += DamagedChar;
            state = State::Plain;
            break;
        }
    }
    return out;
}

std::optional<QString> MarkErrorsOnInput(int fd)
{
    termios line{};
    if (::tcgetattr(fd, &line) == 0) {
        line.c_iflag |= INPCK | PARMRK;
        line.c_iflag &= ~tcflag_t(IGNPAR | ISTRIP | IGNBRK | BRKINT);
        if (::tcsetattr(fd, TCSANOW, &line) == 0)
            return std::nullopt;
    }
    return Ostrel::SystemErrorText(errno);
}

QStringList PortChoices()
{
    QStringList list{QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"),
                     QStringLiteral("COM4")};
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        if (!list.contains(info.systemLocation()))
            list << info.systemLocation();
    return list;
}

SerialPort::SerialPort(QObject* parent) : QObject(parent)
{
    connect(&port, &QSerialPort::readyRead, this, [this] {
        fetch();
        emit readyRead();
    });
    connect(&port, &QSerialPort::errorOccurred, this, &SerialPort::errorOccurred);
}

double SerialPort::characterMs() const
{
    double bits = 1 + settings.dataBits + (settings.parity == QSerialPort::NoParity ? 0 : 1);
    bits += settings.stopBits == QSerialPort::TwoStop ? 2 : settings.stopBits == QSerialPort::OneAndHalfStop ? 1.5 : 1;
    return settings.baudRate > 0 ? bits * 1000 / settings.baudRate : 0;
}

std::optional<QString> SerialPort::open(const QString& device, const SerialSettings& s)
{
    close();
    loss.clear();
    ++openings;
    devicePath = device;
    settings = s;
    port.setPortName(device);
    port.setBaudRate(s.baudRate);
    port.setParity(s.parity);
    port.setDataBits(s.dataBits);
    port.setStopBits(s.stopBits);
    port.setFlowControl(QSerialPort::NoFlowControl);
    bool opened = port.open(QIODevice::ReadWrite);
    if (!opened) {
        if (const FreshLine fresh(device); fresh.changed()) {
            port.clearError();
            opened = port.open(QIODevice::ReadWrite);
        }
    }
    if (!opened) {
        const QString message = OpenFailedMessage(device, port.error(), port.errorString(),
                                                  QFileInfo(device).group(), MayUse(device));
        port.clearError();
        return message;
    }
    if (const auto refused = MarkErrorsOnInput(port.handle())) {
        port.close();
        return QStringLiteral("The serial port %1 cannot check the parity of what it receives: %2")
            .arg(device, *refused);
    }
    return std::nullopt;
}

std::optional<QString> SerialPort::reopen()
{
    const QString lastLoss = loss;
    const auto failure = open(devicePath, settings);
    if (failure)
        loss = lastLoss;
    return failure;
}

void SerialPort::close()
{
    if (port.isOpen() && loss.isEmpty())
        port.flush();
    loss.clear();
    closePort();
}

void SerialPort::closePort()
{
    input.clear();
    marks.reset();
    lastArrival.invalidate();
    received = 0;
    if (port.isOpen())
        port.close();
}

// A read that fails or finds the end of input, a write that fails: the
// device is gone. The port is closed once the signal has returned.
void SerialPort::errorOccurred(QSerialPort::SerialPortError error)
{
    const bool gone = error == QSerialPort::ResourceError || error == QSerialPort::ReadError
                   || error == QSerialPort::WriteError || error == QSerialPort::DeviceNotFoundError;
    if (!gone || !port.isOpen() || !loss.isEmpty())
        return;
    // A hang-up reads as the end of input: the error text left over from an
    // earlier call means nothing then.
    loss = HungUp(port.handle()) ? QStringLiteral("The line was hung up.") : port.errorString();
    QMetaObject::invokeMethod(
        this,
        [this, opening = openings] {
            if (opening != openings)
                return;
            closePort();
            emit lost();
        },
        Qt::QueuedConnection);
}

bool SerialPort::write(const QByteArray& bytes)
{
    if (!port.isOpen() || !loss.isEmpty() || port.write(bytes) != bytes.size())
        return false;
    port.flush();
    return loss.isEmpty();
}

void SerialPort::fetch()
{
    if (!port.isOpen())
        return;
    const QByteArray raw = port.readAll();
    if (raw.isEmpty())
        return;
    lastArrival.start();
    const QByteArray bytes = marks.feed(raw);
    received += bytes.size();
    input += bytes;
}

std::optional<QByteArray> SerialPort::takeLine()
{
    fetch();
    return TakeLine(input);
}

QByteArray SerialPort::takeAll()
{
    fetch();
    return std::exchange(input, {});
}

QByteArray SerialPort::unread()
{
    fetch();
    return input;
}

bool SerialPort::inputWaiting() const
{
    return port.isOpen() && (Ready(port.handle()) & POLLIN);
}

void SerialPort::fetchWaiting()
{
    if (inputWaiting())
        port.waitForReadyRead(0);
    fetch();
}

bool SerialPort::partLineWaiting()
{
    fetchWaiting();
    return WholeLinesSize(input) < input.size();
}

QByteArray SerialPort::discardInput(bool keepPartLine)
{
    // What the system holds is fetched first, so that every line received
    // before the discard is handed over, not only those the event loop has
    // fetched.
    fetchWaiting();
    if (keepPartLine) {
        const qsizetype whole = WholeLinesSize(input);
        QByteArray dropped = input.left(whole);
        input.remove(0, whole);
        return dropped;
    }
    QByteArray dropped = takeAll();
    if (!port.isOpen())
        return dropped;
    // What reaches the system after that is dropped unseen: it came in just
    // now.
    if (inputWaiting())
        lastArrival.start();
    port.clear(QSerialPort::Input);
    marks.reset();
    return dropped;
}

SerialPort& port()
{
    // Owned by the application, so that it closes while the event loop's
    // machinery still exists.
    static SerialPort* thePort = new SerialPort(QCoreApplication::instance());
    return *thePort;
}

} // namespace OstrelWindows
