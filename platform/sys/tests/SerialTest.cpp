/*
 * Exercises the path of serial data from a port to whole packets: the splitter alone, the mapping
 * of port names to devices, a scripted link fed from another thread, and a Qt link reading a
 * pseudo-terminal. Links hand their bytes to an onRead callback, which in the pseudo-terminal test
 * feeds a splitter. Delivery depends on a running event loop, so tests with a link call app()
 * before creating it and then wait with waitFor(), which pumps events.
 */
#include "platform/sys/Serial.h"

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>

#include "platform/sys/Error.h"

#include <gtest/gtest.h>

namespace {

// The event loop the ports deliver through; a GUI application, as other tests of this program need.
void app()
{
    // Qt permits one application object per process, so one that another test has made is used as
    // it is.
    if (QCoreApplication::instance())
        return;
    // QGuiApplication keeps references to argc and argv, which therefore have to live as long as
    // the static instance.
    static int argc = 1;
    static char name[] = "platform_sys_tests";
    static char* argv[] = { name, nullptr };
    static QGuiApplication instance(argc, argv);
}

// Runs the event loop until the condition holds or five seconds pass.
bool waitFor(const std::function<bool()>& done)
{
    app();
    const QDeadlineTimer deadline(5000);
    // Each pass handles events for a bounded time, so a steady flow of them cannot keep the
    // deadline from being looked at.
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked once more after the loop, so a condition met during the last pass still counts as
    // success.
    return done();
}

// Feeds the reads in order to one splitter and gathers its packets in a flat list; which read
// completed a packet is not kept.
QList<QByteArray> split(sys::PacketSplitter& splitter, const QList<QByteArray>& reads)
{
    QList<QByteArray> packets;
    for (const QByteArray& read : reads) {
        for (QByteArray& p : splitter.feed(read))
            packets.append(std::move(p));
    }
    return packets;
}

struct SplitCase {
    const char* name;
    QByteArray start;
    QByteArray stop;
    QList<QByteArray> reads;
    QList<QByteArray> packets;
    // What the splitter must still hold after the last read.
    QByteArray pending;
};

TEST(PacketSplitter, CutsReadsIntoPackets)
{
    // Some literals are cut in two because a hex escape swallows every hex digit after it:
    // "\x02AB" would be a single escape, not the byte 2 followed by AB. In the "<<" case the reads
    // join to noise<<AB>>, so both markers are recognised although each arrives in halves.
    const std::vector<SplitCase> cases = {
        { "one packet in three reads", "", "\r\n", { "2379", "1234500", "9\r\n" },
            { "23791234500"
              "9" },
            "" },
        { "three packets in one read", "", "\r\n", { "A\r\nB\r\nC\r\n" }, { "A", "B", "C" }, "" },
        { "empty start text, empty lines kept", "", "\r\n", { "\r\nX\r\n" }, { "", "X" }, "" },
        { "stop text split across reads", "", "\r\n", { "123\r", "\n456\r", "\n" }, { "123", "456" }, "" },
        { "bytes after the last stop wait", "", "\r\n", { "12\r\n34" }, { "12" }, "34" },
        { "a lone CR is data", "", "\r\n", { "1\r2\r\n" }, { "1\r2" }, "" },
        { "start text drops what comes before", "\x02", "\x03",
            { "xx\x02"
              "AB\x03yy\x02"
              "C",
                "D\x03" },
            { "AB", "CD" }, "" },
        { "start text split across reads", "<<", ">>", { "noise<", "<AB>", ">" }, { "AB" }, "" },
        { "no stop text: each read a packet", "", "", { "AB", "CD" }, { "AB", "CD" }, "" },
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new splitter for each case, since bytes pending from one would run into the next.
        sys::PacketSplitter splitter;
        splitter.setStart(c.start);
        splitter.setStop(c.stop);
        EXPECT_EQ(split(splitter, c.reads), c.packets);
        EXPECT_EQ(splitter.pending(), c.pending);
    }
}

TEST(PacketSplitter, HundredThousandLinesInOrderNoneLost)
{
    QByteArray stream;
    for (int i = 0; i < 100000; ++i)
        stream += QByteArray::number(i) + "\r\n";
    sys::PacketSplitter splitter;
    int expected = 0;
    bool inOrder = true;
    // Reads of changing sizes, so that stop texts fall across every boundary.
    for (qsizetype at = 0, size = 1; at < stream.size(); at += size, size = size % 37 + 1) {
        // The read size runs 1, 2, up to 37 and then back to 1 (37 % 37 + 1). The position
        // advances by the old size before the size changes, so no byte is skipped or read twice;
        // mid() shortens the last read to what is left.
        for (const QByteArray& p : splitter.feed(stream.mid(at, size)))
            inOrder = inOrder && p == QByteArray::number(expected++);
    }
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(expected, 100000);
    EXPECT_TRUE(splitter.pending().isEmpty());
}

TEST(SerialNames, ComPortsMapToDevices)
{
    const QString mapping = QStringLiteral("COM2=/dev/ttyUSB0; com3 = /dev/ttyACM1");
    // Mapped names are found whatever their case and the spaces around them. Other COM numbers
    // count from one while ttyS devices count from zero, so COM12 becomes /dev/ttyS11. COM0 has no
    // device below it and COM2X is not a plain number, so both pass through unchanged.
    const std::vector<std::pair<const char*, const char*>> cases = {
        { "COM2", "/dev/ttyUSB0" },
        { "com3", "/dev/ttyACM1" },
        { "COM1", "/dev/ttyS0" },
        { "COM12", "/dev/ttyS11" },
        { "/dev/ttyUSB3", "/dev/ttyUSB3" },
        { "ttyACM0", "ttyACM0" },
        { "COM0", "COM0" },
        { "COM2X", "COM2X" },
    };
    for (const auto& [port, device] : cases)
        EXPECT_EQ(sys::serialDeviceName(QString::fromLatin1(port), mapping), QString::fromLatin1(device))
            << port;
    // Without a mapping the same COM2 falls back to the numbered device.
    EXPECT_EQ(sys::serialDeviceName(QStringLiteral("COM2"), QString()), QStringLiteral("/dev/ttyS1"));
}

TEST(SerialNames, EnvironmentSettingWins)
{
    const QByteArray old = qgetenv("NORVA_SERIAL_PORTS");
    // qgetenv() returns an empty array both for an unset and for an empty variable, so whether it
    // was set is kept apart to restore the right state.
    const bool had = qEnvironmentVariableIsSet("NORVA_SERIAL_PORTS");
    qputenv("NORVA_SERIAL_PORTS", "COM4=/dev/ttyUSB9");
    // EXPECT rather than ASSERT: a fatal check would leave the function before the variable is put
    // back.
    EXPECT_EQ(sys::serialDeviceName(QStringLiteral("COM4")), QStringLiteral("/dev/ttyUSB9"));
    if (had)
        qputenv("NORVA_SERIAL_PORTS", old);
    else
        qunsetenv("NORVA_SERIAL_PORTS");
}

TEST(ScriptedSerialLink, BytesFromAnotherThreadArriveOnTheLinksThread)
{
    app();
    sys::ScriptedSerialLink link;
    QByteArray got;
    bool otherThread = false;
    // The callback changes got and otherThread without a lock, which holds only while delivery
    // stays on the test's own thread; the flag remembers even a single call from elsewhere.
    link.onRead = [&](const QByteArray& bytes) {
        otherThread = otherThread || QThread::currentThread() != QCoreApplication::instance()->thread();
        got += bytes;
    };
    link.receive("closed"); // dropped: the port is not open
    link.open({});
    std::thread feeder([&link] {
        for (int i = 0; i < 1000; ++i)
            link.receive(QByteArray::number(i) + ",");
    });
    // The main thread is blocked here and handles no events, so bytes due on this thread arrive
    // during waitFor() below.
    feeder.join();
    QByteArray expected;
    for (int i = 0; i < 1000; ++i)
        expected += QByteArray::number(i) + ",";
    EXPECT_TRUE(waitFor([&] { return got.size() == expected.size(); }));
    // Comparing the content, not just the size, also catches pieces delivered out of order.
    EXPECT_EQ(got, expected);
    EXPECT_FALSE(otherThread);

    link.failOpen = true;
    EXPECT_THROW(link.open({}), sys::Error);
}

// A real port: one side of a pseudo-terminal pair opened through QSerialPort, lines written on the
// other side in pieces and in bursts.
TEST(QtSerialLink, ReadsLinesOfAPseudoTerminal)
{
    app();
    int controller = -1;
    int device = -1;
    char name[256] = {};
    // A machine without pseudo-terminals skips the test instead of failing it.
    if (openpty(&controller, &device, name, nullptr, nullptr) != 0)
        GTEST_SKIP() << "this machine gives no pseudo-terminal: " << strerror(errno);
    struct termios raw { };
    tcgetattr(device, &raw);
    // Raw mode turns off echo, line editing and the translation of CR to LF; otherwise the
    // terminal would alter the \r\n that the splitter looks for.
    cfmakeraw(&raw);
    tcsetattr(device, TCSANOW, &raw);

    auto link = sys::makeQtSerialLink();
    // No start or stop text is set here: the test relies on the splitter's defaults cutting at CR
    // LF.
    sys::PacketSplitter splitter;
    QList<QByteArray> packets;
    link->onRead = [&](const QByteArray& bytes) {
        for (QByteArray& p : splitter.feed(bytes))
            packets.append(std::move(p));
    };
    sys::SerialSettings settings;
    settings.port = QString::fromLocal8Bit(name);
    settings.flowControl = sys::FlowControl::None;
    ASSERT_NO_THROW(link->open(settings));
    ::close(device); // the port holds its own descriptor
    ASSERT_TRUE(link->isOpen());

    // A short write counts as a failure. ASSERT_EQ returns from the lambda only, so the test
    // itself goes on.
    auto writeAll = [controller](const QByteArray& bytes) {
        ASSERT_EQ(::write(controller, bytes.constData(), size_t(bytes.size())), bytes.size());
    };
    writeAll("00190000090");
    // Waiting for the first piece to be pending guarantees that the line spans at least two reads;
    // written back to back, the pieces could arrive as one.
    ASSERT_TRUE(waitFor([&] { return !splitter.pending().isEmpty(); })); // a read of the first piece
    writeAll("1234567\r");
    writeAll("\n");
    writeAll("A\r\nB\r\nC\r\n");
    EXPECT_TRUE(waitFor([&] { return packets.size() == 4; }));
    EXPECT_EQ(packets, (QList<QByteArray> { "001900000901234567", "A", "B", "C" }));

    link->close();
    EXPECT_FALSE(link->isOpen());
    ::close(controller);

    settings.port = QStringLiteral("/dev/norva-no-such-port");
    EXPECT_THROW(link->open(settings), sys::Error);
}

} // namespace
