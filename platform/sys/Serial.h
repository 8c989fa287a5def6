#pragma once

// Serial ports: the settings of a port, the link that carries its bytes (a real port through
// QSerialPort, or a scripted one for tests and unattended runs), the splitter that cuts the byte
// stream into packets, and the Linux device behind a workstation's "COMn" name.

#include <functional>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QPointer>
#include <QString>

class QObject;

namespace sys {

enum class StopBits { One, OneAndHalf, Two };
enum class Parity { None, Even, Odd, Mark, Space };
enum class FlowControl { None, Hardware, Software };

// A port's settings; the defaults are a reader's usual ones.
struct SerialSettings {
    QString port = QStringLiteral("COM2");
    int baudRate = 9600;
    int dataBits = 8;
    StopBits stopBits = StopBits::One;
    Parity parity = Parity::None;
    FlowControl flowControl = FlowControl::Hardware;

    bool operator==(const SerialSettings&) const = default;
};

// The speeds and data bits a port offers.
const std::vector<int>& serialBaudRates();
const std::vector<int>& serialDataBits();

// The device a port name opens. A workstation's "COMn" (any case) is the device the installation
// setting NORVA_SERIAL_PORTS (environment) or SerialPorts (section [Norva] of "norva.ini" beside the
// host program) maps it to, as "COM2=/dev/ttyUSB0;COM3=/dev/ttyACM0"; an unmapped COMn is the n-th
// serial port of the machine, /dev/ttyS(n-1). Any other name is the device's own and is kept.
QString serialDeviceName(const QString& port);
// The same over a mapping text given (what the setting holds).
QString serialDeviceName(const QString& port, const QString& mapping);

// The bytes of an open port. A link delivers what arrives on the thread it was made on, in order,
// however the bytes reached it.
class SerialLink {
public:
    SerialLink();
    virtual ~SerialLink();
    SerialLink(const SerialLink&) = delete;
    SerialLink& operator=(const SerialLink&) = delete;

    // Opens the port with the settings; throws sys::Error naming the port when it cannot be had.
    virtual void open(const SerialSettings& settings) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // Bytes arrived.
    std::function<void(const QByteArray&)> onRead;
    // The port went away by itself (the device was unplugged).
    std::function<void()> onLost;

protected:
    // Hands bytes to onRead, on the link's own thread (posted there when called from another).
    void deliver(const QByteArray& bytes);
    void lost();

private:
    std::unique_ptr<QObject> m_context;
};

// A real port through QSerialPort; the name goes through serialDeviceName.
std::unique_ptr<SerialLink> makeQtSerialLink();

// A port with no device: open and close only record the settings; receive() plays bytes as the
// device would send them, from any thread. failOpen makes the next opens fail.
class ScriptedSerialLink : public SerialLink {
public:
    void open(const SerialSettings& settings) override;
    void close() override;
    bool isOpen() const override { return m_open; }

    // Bytes as the device sends them; dropped while the port is closed, as a real port's are.
    void receive(const QByteArray& bytes);

    bool failOpen = false;
    // The settings of the last open.
    const SerialSettings& settings() const { return m_settings; }
    int opens() const { return m_opens; }

protected:
    // Told after every open and close that succeeded.
    virtual void openChanged() { }

private:
    bool m_open = false;
    int m_opens = 0;
    SerialSettings m_settings;
};

// Cuts a byte stream into packets: a packet is what lies between the start text (none: the
// stream's start or the last packet's end) and the stop text. Bytes before a start text are
// dropped; bytes after the last stop text wait for the next read.
class PacketSplitter {
public:
    void setStart(const QByteArray& start);
    void setStop(const QByteArray& stop);
    const QByteArray& start() const { return m_start; }
    const QByteArray& stop() const { return m_stop; }

    // The packets the bytes complete, in order.
    std::vector<QByteArray> feed(const QByteArray& bytes);
    // Drops what waits (the port was closed).
    void clear() { m_buffer.clear(); }
    const QByteArray& pending() const { return m_buffer; }

private:
    QByteArray m_start;
    QByteArray m_stop = "\r\n";
    QByteArray m_buffer;
};

} // namespace sys
