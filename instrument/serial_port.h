// The serial port of the instrument: port names, the settings string and a
// small wrapper over QSerialPort that reports failures as texts for the user.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace OstrelWindows {

// "COM1" to "COM4" (any case) name /dev/ttyUSB0..3 when that device exists,
// else /dev/ttyS0..3; a name beginning with "/" is a device path as it
// stands. Any other name has no device.
std::optional<QString> DevicePath(const QString& portName,
                                  const std::function<bool(const QString&)>& exists = {});
QString UnknownPortMessage(const QString& portName);

// The settings string: baud rate, parity letter (N, E, O, M or S), data bits
// (5 to 8) and stop bits (1, 1.5 or 2) joined by commas, e.g. "1200,E,7,1".
struct SerialSettings {
    qint32 baudRate = 1200;
    QSerialPort::Parity parity = QSerialPort::EvenParity;
    QSerialPort::DataBits dataBits = QSerialPort::Data7;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
};
std::optional<SerialSettings> ParseSettings(const QString& settings);
QString BadSettingsMessage(const QString& settings);

// The message for a port that could not be opened. A permission error on a
// device the user may read and write (mayUse) is another program holding
// it; otherwise it adds the group the user must belong to.
QString OpenFailedMessage(const QString& device, QSerialPort::SerialPortError error,
                          const QString& systemText, const QString& ownerGroup, bool mayUse = false);

// COM1 to COM4, then the serial devices present.
QStringList PortChoices();

// The port has the system check the parity (and the framing) of every
// character it receives and mark one received with an error as 0xFF 0x00
// and the character, doubling a 0xFF received as such. This undoes the
// marking, across reads: a marked character becomes DamagedChar, so that its
// line is refused rather than read; a doubled 0xFF becomes one.
class MarkedInput {
public:
    QByteArray feed(const QByteArray& raw);
    void reset() { state = State::Plain; }

private:
    enum class State { Plain, Mark, Marked } state = State::Plain;
};

// Sets the open line's input checks as MarkedInput expects them; the
// system's text when the line refuses them.
std::optional<QString> MarkErrorsOnInput(int fd);

// The one port of the program. Input is kept until it is taken a line at a
// time. A device that goes away (an adapter pulled, a line hung up) makes
// the port count as closed at once; the port is closed right after and
// announces lost(): its read notifications would otherwise keep the event
// loop spinning.
class SerialPort : public QObject {
    Q_OBJECT
public:
    // Opens the device with the settings; on failure the message for the user.
    std::optional<QString> open(const QString& device, const SerialSettings& settings);
    // Closes the port on purpose: it counts as lost no more.
    void close();
    // False from the moment the device was found lost.
    bool isOpen() const { return port.isOpen() && loss.isEmpty(); }
    QString device() const { return devicePath; }
    // Hands the bytes to the driver; false (with errorText) when that fails.
    bool write(const QByteArray& bytes);
    // The next whole reply line, or nothing while none has come in full.
    std::optional<QByteArray> takeLine();
    // Everything received and not yet taken.
    QByteArray takeAll();
    // The same, left in place.
    QByteArray unread();
    // Part of a line has come in, and not its end yet (what the system holds
    // is fetched first).
    bool partLineWaiting();
    // Bytes have arrived that the port has not fetched yet (the event loop
    // fetches them).
    bool inputWaiting() const;
    // Discards what has arrived and not been taken, and gives it: what the
    // system holds is fetched first. With keepPartLine, a line whose end
    // has not come stays for the next read, and what follows it joins it.
    QByteArray discardInput(bool keepPartLine = false);
    // Milliseconds since a character last came in (or since input that had
    // come in was discarded unread); -1 when none has since the opening.
    qint64 quietMs() const { return lastArrival.isValid() ? lastArrival.elapsed() : -1; }
    // Characters received since the opening.
    qint64 receivedCount() const { return received; }
    // Milliseconds one character takes on the line at the port's settings
    // (its start, data, parity and stop bits).
    double characterMs() const;
    QString errorText() const { return port.errorString(); }
    // Counts the openings: input from before an opening never reaches a read.
    int opening() const { return openings; }

    // The device was lost since it was opened: the system's account of it,
    // empty while the port is fine or was closed on purpose.
    QString lossText() const { return loss; }
    // Opens the lost device again with its settings; the message for the
    // user when it cannot be opened (it then still counts as lost).
    std::optional<QString> reopen();

signals:
    void readyRead();
    void lost();

public:
    explicit SerialPort(QObject* parent = nullptr);

private:
    void errorOccurred(QSerialPort::SerialPortError error);
    void closePort();
    // Moves what the port has read into the input.
    void fetch();
    // The same, with what the system holds and the port has yet to read.
    void fetchWaiting();

    QSerialPort port;
    QString devicePath;
    SerialSettings settings;
    QByteArray input;
    MarkedInput marks;
    QElapsedTimer lastArrival;
    qint64 received = 0;
    QString loss;
    int openings = 0;   // so that a late close spares a port opened since
};

SerialPort& port();

} // namespace OstrelWindows
