// The serial port of the instrument: port names, the settings string and a
// small wrapper over QSerialPort that reports failures as texts for the user.
#pragma once

#include <QByteArray>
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

// The message for a port that could not be opened; a permission error adds
// the group the user must belong to.
QString OpenFailedMessage(const QString& device, QSerialPort::SerialPortError error,
                          const QString& systemText, const QString& ownerGroup);

// COM1 to COM4, then the serial devices present.
QStringList PortChoices();

// The one port of the program.
class SerialPort : public QObject {
    Q_OBJECT
public:
    // Opens the device with the settings; on failure the message for the user.
    std::optional<QString> open(const QString& device, const SerialSettings& settings);
    void close();
    bool isOpen() const { return port.isOpen(); }
    QString device() const { return devicePath; }
    // Hands the bytes to the driver; false (with errorText) when that fails.
    bool write(const QByteArray& bytes);
    QByteArray readAll() { return port.readAll(); }
    // Discards what has arrived and not been read.
    void discardInput();
    QString errorText() const { return port.errorString(); }

signals:
    void readyRead();

public:
    explicit SerialPort(QObject* parent = nullptr);

private:
    QSerialPort port;
    QString devicePath;
};

SerialPort& port();

} // namespace OstrelWindows
