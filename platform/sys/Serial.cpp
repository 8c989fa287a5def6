/*
 * Carries bytes from a serial port to a handler and cuts them into packets. A link opens the
 * device that serialDeviceName finds for the port name, and passes arriving bytes through
 * deliver(), which calls onRead on the thread the link was made on. The real and the scripted link
 * share that path, so a handler sees the same behaviour from both. PacketSplitter stands apart
 * from the links: its owner feeds it the bytes read, and it keeps an unfinished packet between
 * calls.
 */
#include "platform/sys/Serial.h"

#include <QMetaObject>
#include <QRegularExpression>
#include <QSerialPort>
#include <QThread>

#include "platform/sys/Error.h"
#include "platform/sys/IniFile.h"
#include "platform/sys/Paths.h"

namespace sys {

const std::vector<int>& serialBaudRates()
{
    static const std::vector<int> rates = { 1200, 2400, 4800, 9600, 14400, 19200, 38400, 57600, 115200 };
    return rates;
}

const std::vector<int>& serialDataBits()
{
    static const std::vector<int> bits = { 5, 6, 7, 8 };
    return bits;
}

// With "COM2=/dev/ttyUSB0", "com2" gives /dev/ttyUSB0, while the unmapped "COM3" gives /dev/ttyS2.
// The first matching entry wins. "COM0" and "COM01" do not fit the pattern and are kept as device
// names.
QString serialDeviceName(const QString& port, const QString& mapping)
{
    static const QRegularExpression com(
        QStringLiteral("^COM([1-9][0-9]*)$"), QRegularExpression::CaseInsensitiveOption);
    const QString name = port.trimmed();
    const QRegularExpressionMatch match = com.match(name);
    if (!match.hasMatch())
        return name;
    for (const QString& entry : mapping.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype equals = entry.indexOf(u'=');
        // Position 0 would mean an entry without a port name, which is skipped.
        if (equals > 0 && entry.left(equals).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return entry.mid(equals + 1).trimmed();
    }
    return QStringLiteral("/dev/ttyS%1").arg(match.captured(1).toInt() - 1);
}

// The environment wins; the ini file is read only when the variable is empty. Nothing is cached,
// so a changed setting counts from the next call.
QString serialDeviceName(const QString& port)
{
    QString mapping = environmentValue("NORVA_SERIAL_PORTS");
    if (mapping.isEmpty())
        mapping = IniFile(hostProgramFolder() + QStringLiteral("norva.ini"))
                      .readString(QStringLiteral("Norva"), QStringLiteral("SerialPorts"));
    return serialDeviceName(port, mapping);
}

// SerialLink
SerialLink::SerialLink()
    : m_context(std::make_unique<QObject>())
{
}

// Defined here because the header only declares QObject, and unique_ptr needs the full type to
// delete it. Deliveries still queued on m_context are discarded with it.
SerialLink::~SerialLink() = default;

// On the link's own thread the handler runs before this returns. From another thread the bytes are
// copied into a queued call, which needs an event loop on the link's thread to run.
void SerialLink::deliver(const QByteArray& bytes)
{
    if (QThread::currentThread() == m_context->thread()) {
        if (onRead)
            onRead(bytes);
        return;
    }
    // Queued calls run in the order they were posted, so the stream stays in order.
    QMetaObject::invokeMethod(
        m_context.get(),
        [this, bytes] {
            // Tested when the call runs, not when it was posted, so a handler cleared in between
            // is not called.
            if (onRead)
                onRead(bytes);
        },
        Qt::QueuedConnection);
}

void SerialLink::lost()
{
    if (onLost)
        onLost();
}

namespace {

class QtSerialLink : public SerialLink {
public:
    QtSerialLink()
    {
        // Takes all that has arrived; how bytes are grouped into reads says nothing about packet
        // limits.
        QObject::connect(&m_port, &QSerialPort::readyRead, &m_port, [this] { deliver(m_port.readAll()); });
        QObject::connect(
            &m_port, &QSerialPort::errorOccurred, &m_port, [this](QSerialPort::SerialPortError e) {
                // ResourceError is how QSerialPort reports a device that vanished. The isOpen()
                // test keeps an error raised while the port is closed from counting as a loss.
                if (e == QSerialPort::ResourceError && m_port.isOpen()) {
                    // Closed before the handler is told, so onLost finds isOpen() false and can
                    // open the link again.
                    m_port.close();
                    lost();
                }
            });
    }

    void open(const SerialSettings& s) override
    {
        if (m_port.isOpen())
            m_port.close();
        const QString device = serialDeviceName(s.port);
        m_port.setPortName(device);
        if (!m_port.open(QIODevice::ReadWrite))
            throw Error(QStringLiteral("Não foi possível abrir a porta %1 (%2): %3")
                            .arg(s.port, device, m_port.errorString()));
        // Applied after opening, when the device itself answers, so a refusal shows here. The
        // chain stops at the first setting refused.
        const bool set = m_port.setBaudRate(s.baudRate) && m_port.setDataBits(dataBits(s.dataBits))
            && m_port.setStopBits(stopBits(s.stopBits)) && m_port.setParity(parity(s.parity))
            && m_port.setFlowControl(flow(s.flowControl));
        if (!set) {
            // Taken before close(), which resets the error text.
            const QString why = m_port.errorString();
            m_port.close();
            throw Error(
                QStringLiteral("A porta %1 (%2) não aceita as configurações: %3").arg(s.port, device, why));
        }
    }

    void close() override { m_port.close(); }
    bool isOpen() const override { return m_port.isOpen(); }

private:
    // Anything other than 5, 6 or 7 is opened with 8 data bits.
    static QSerialPort::DataBits dataBits(int bits)
    {
        switch (bits) {
        case 5:
            return QSerialPort::Data5;
        case 6:
            return QSerialPort::Data6;
        case 7:
            return QSerialPort::Data7;
        default:
            return QSerialPort::Data8;
        }
    }
    // Without a default case, a compiler that checks enum switches can point at an enumerator
    // added later. The same holds for parity and flow control below.
    static QSerialPort::StopBits stopBits(StopBits bits)
    {
        switch (bits) {
        case StopBits::One:
            return QSerialPort::OneStop;
        case StopBits::OneAndHalf:
            return QSerialPort::OneAndHalfStop;
        case StopBits::Two:
            break;
        }
        return QSerialPort::TwoStop;
    }
    static QSerialPort::Parity parity(Parity p)
    {
        switch (p) {
        case Parity::None:
            return QSerialPort::NoParity;
        case Parity::Even:
            return QSerialPort::EvenParity;
        case Parity::Odd:
            return QSerialPort::OddParity;
        case Parity::Mark:
            return QSerialPort::MarkParity;
        case Parity::Space:
            break;
        }
        return QSerialPort::SpaceParity;
    }
    static QSerialPort::FlowControl flow(FlowControl f)
    {
        switch (f) {
        case FlowControl::None:
            return QSerialPort::NoFlowControl;
        case FlowControl::Hardware:
            return QSerialPort::HardwareControl;
        case FlowControl::Software:
            break;
        }
        return QSerialPort::SoftwareControl;
    }

    QSerialPort m_port;
};

} // namespace

std::unique_ptr<SerialLink> makeQtSerialLink()
{
    return std::make_unique<QtSerialLink>();
}

// ScriptedSerialLink
void ScriptedSerialLink::open(const SerialSettings& settings)
{
    // Recorded before the failure test, so settings() also shows a refused open, though opens()
    // does not count it.
    m_settings = settings;
    if (failOpen)
        throw Error(QStringLiteral("Não foi possível abrir a porta %1").arg(settings.port));
    m_open = true;
    ++m_opens;
    openChanged();
}

void ScriptedSerialLink::close()
{
    // Closing twice is harmless, and openChanged() hears of it once.
    if (!m_open)
        return;
    m_open = false;
    openChanged();
}

void ScriptedSerialLink::receive(const QByteArray& bytes)
{
    if (m_open)
        deliver(bytes);
}

// PacketSplitter
void PacketSplitter::setStart(const QByteArray& start)
{
    m_start = start;
    // What waits was kept under the old start text, so it is dropped with it; setStop does
    // likewise.
    m_buffer.clear();
}

void PacketSplitter::setStop(const QByteArray& stop)
{
    m_stop = stop;
    m_buffer.clear();
}

// With start "<" and stop ">", feeding "x<ab><c" returns "ab" and keeps "<c"; feeding "d>" next
// returns "cd". Here from marks how much of the buffer is used up.
std::vector<QByteArray> PacketSplitter::feed(const QByteArray& bytes)
{
    std::vector<QByteArray> packets;
    m_buffer.append(bytes);
    qsizetype from = 0;
    for (;;) {
        qsizetype body = from;
        if (!m_start.isEmpty()) {
            // A start text may be split between reads: for "ABC" and a buffer "xxAB", the last two
            // bytes stay.
            const qsizetype at = m_buffer.indexOf(m_start, from);
            if (at < 0) {
                // Keep only what could still begin a start text.
                from = std::max(from, m_buffer.size() - (m_start.size() - 1));
                break;
            }
            body = at + m_start.size();
        }
        if (m_stop.isEmpty()) {
            // Without a stop text every read that carries data is one packet.
            if (body < m_buffer.size())
                packets.push_back(m_buffer.mid(body));
            // The whole buffer is used up, so in this mode a packet does not span reads, and a
            // second start text in the same read stays inside the packet.
            from = m_buffer.size();
            break;
        }
        // Searched from the body on, so a stop text that also occurs within the start text does
        // not end the packet early.
        const qsizetype end = m_buffer.indexOf(m_stop, body);
        if (end < 0) {
            // Wait from the start text on (or from here when there is none).
            from = m_start.isEmpty() ? from : body - m_start.size();
            break;
        }
        // May be empty: with no start text, two stop texts in a row give an empty packet.
        packets.push_back(m_buffer.mid(body, end - body));
        from = end + m_stop.size();
    }
    m_buffer.remove(0, from);
    return packets;
}

} // namespace sys
