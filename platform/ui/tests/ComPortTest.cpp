// A form's serial reader over scripted links: packets on the user-interface thread, the indicator
// following the connection, and the settings dialog answered by the scripted dialog host.

#include "platform/ui/ComPort.h"

#include <thread>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include "platform/sys/Error.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScriptedHost.h"

#include <gtest/gtest.h>

namespace {

using namespace ui;

// The links the ports of a test opened, newest last.
struct Links {
    // Plain pointers for driving the links from a test. Ownership leaves with the returned
    // unique_ptr, so an entry may be used only while its port keeps the link.
    std::vector<sys::ScriptedSerialLink*> made;
    ScopedSerialLinks scope { [this](ComPort&) {
        auto link = std::make_unique<sys::ScriptedSerialLink>();
        made.push_back(link.get());
        return link;
    } };
};

class Leitor : public Form {
public:
    // The port is declared before the components attached to it, so it is destroyed after them.
    ComPort ComPortLeitor { this, QStringLiteral("ComPortLeitor") };
    ComDataPacket ComDataPacketLeitor { this, QStringLiteral("ComDataPacketLeitor") };
    ComLed ComLed1 { this, QStringLiteral("ComLed1") };
    Label Label1 { this, QStringLiteral("Label1") };
    QStringList packets;
    bool offThread = false;

    Leitor()
        : Form(nullptr, QStringLiteral("TF_Leitor"))
    {
        ComDataPacketLeitor.SetComPort(&ComPortLeitor);
        ComDataPacketLeitor.SetStartString(QString());
        // A packet ends at carriage return plus line feed, and the packets the tests compare come
        // without these two characters.
        ComDataPacketLeitor.SetStopString(QStringLiteral("\r\n"));
        ComDataPacketLeitor.OnPacket = [this](Component*, const QString& text) {
            // Once set, the flag stays set, so a single packet delivered on another thread is
            // enough to fail the check made at the end.
            offThread = offThread || QThread::currentThread() != QCoreApplication::instance()->thread();
            packets << text;
        };
        ComLed1.SetComPort(&ComPortLeitor);
        // Set after the indicator is attached, so attaching cannot run it; the label changes only
        // with later changes of the connection.
        ComLed1.OnChange = [this](Component*, bool on) {
            Label1.SetCaption(
                on ? QStringLiteral("Leitor CodBar ativado") : QStringLiteral("Leitor CodBar desativado"));
        };
        DoCreate();
    }
};

class ComPortTest : public ::testing::Test {
protected:
    // Declared before the form, so the scripted links are in place before a port can open and go
    // away only after the form is destroyed.
    Links links;
    QStringList errors;
    ScopedExceptionHandler handler { [this](const std::exception& e) {
        errors << QString::fromUtf8(e.what());
    } };
    Leitor form;
};

TEST_F(ComPortTest, PacketsFromAnotherThreadArriveWholeInOrderOnTheUserInterfaceThread)
{
    form.ComPortLeitor.Open();
    ASSERT_EQ(links.made.size(), 1u);
    sys::ScriptedSerialLink& link = *links.made.back();
    std::thread reader([&link] {
        for (int i = 0; i < 2000; ++i) {
            const QByteArray line = QByteArray::number(i) + "\r\n";
            // "17" arrives as "1" and then "7" with the line end, while "5" arrives apart from its
            // line end, so the packet has to be put together across reads.
            link.receive(line.left(1)); // a line in two reads
            link.receive(line.mid(1));
        }
    });
    // The thread holds a reference to the link, so it is joined before anything can fail and leave
    // the test. Packets still waiting are then delivered by the event loop below.
    reader.join();
    const QDeadlineTimer deadline(5000);
    // Packets reach the form only while this thread processes events. The deadline turns a lost
    // packet into a failed count after 5 seconds instead of an endless loop.
    while (form.packets.size() < 2000 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Must stop the test when the count is wrong, since the loop below indexes 2000 entries.
    ASSERT_EQ(form.packets.size(), 2000);
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(form.packets[i], QString::number(i));
    EXPECT_FALSE(form.offThread);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ComPortTest, IndicatorFollowsTheConnectionAndTellsEveryChange)
{
    QList<bool> changes;
    form.ComPortLeitor.OnConnectedChange = [&](Component*, bool on) { changes << on; };
    EXPECT_FALSE(form.ComLed1.State());

    form.ComPortLeitor.SetBaudRate(19200);
    form.ComPortLeitor.Open();
    EXPECT_TRUE(form.ComPortLeitor.Connected());
    EXPECT_TRUE(form.ComLed1.State());
    EXPECT_TRUE(form.ComLed1.widget()->property("lit").toBool());
    EXPECT_EQ(form.Label1.Caption(), "Leitor CodBar ativado");
    EXPECT_EQ(links.made.back()->settings().baudRate, 19200);

    form.ComPortLeitor.Close();
    EXPECT_FALSE(form.ComLed1.State());
    EXPECT_EQ(form.Label1.Caption(), "Leitor CodBar desativado");

    // A failing open throws and leaves everything dark; bytes of a closed port are dropped.
    links.made.back()->failOpen = true;
    // The flag was set on the link made by the first open, so this throws only because the port
    // opens that same link again.
    EXPECT_THROW(form.ComPortLeitor.Open(), sys::Error);
    EXPECT_FALSE(form.ComPortLeitor.Connected());
    EXPECT_FALSE(form.ComLed1.State());
    links.made.back()->receive("123\r\n");
    EXPECT_TRUE(form.packets.isEmpty());
    // One entry for the open and one for the close; the failed open in between adds nothing, as
    // the state never changed.
    EXPECT_EQ(changes, (QList<bool> { true, false }));

    // An indicator attached to an open port lights at once.
    links.made.back()->failOpen = false;
    form.ComPortLeitor.Open();
    ComLed ComLed2(&form, QStringLiteral("ComLed2"));
    ComLed2.SetComPort(&form.ComPortLeitor);
    EXPECT_TRUE(ComLed2.State());
}

TEST_F(ComPortTest, BytesLeftOverWhenThePortClosedDoNotStartTheNextPacket)
{
    form.ComPortLeitor.Open();
    links.made.back()->receive("half a co");
    form.ComPortLeitor.Open(); // reopened: what waited belonged to the old connection
    links.made.back()->receive("83690000001\r\n");
    // Had the old bytes been kept, the packet would read "half a co83690000001".
    EXPECT_EQ(form.packets, QStringList { "83690000001" });
}

TEST_F(ComPortTest, SettingsDialogIsAnsweredByTheScriptedHost)
{
    ScriptedHost host;
    // Expectations are answered in the order they are queued: this one serves the first dialog,
    // the next one the second.
    host.expectSerialPort([](sys::SerialSettings& s) {
        EXPECT_EQ(s.port, "COM2");
        s.port = QStringLiteral("COM3");
        s.baudRate = 4800;
        s.parity = sys::Parity::Even;
        return true;
    });
    // Changes the settings it was handed and then cancels, so the port must work on a copy: the
    // rate stays 4800, not 2400.
    host.expectSerialPort([](sys::SerialSettings& s) {
        s.baudRate = 2400;
        return false;
    });
    EXPECT_TRUE(form.ComPortLeitor.ShowSetupDialog());
    EXPECT_EQ(form.ComPortLeitor.Port(), "COM3");
    EXPECT_EQ(form.ComPortLeitor.BaudRate(), 4800);
    EXPECT_EQ(form.ComPortLeitor.Parity(), sys::Parity::Even);
    // Cancel keeps every setting.
    EXPECT_FALSE(form.ComPortLeitor.ShowSetupDialog());
    EXPECT_EQ(form.ComPortLeitor.BaudRate(), 4800);
    // The second entry starts from COM3, which shows that the dialog opens with the settings the
    // first one stored.
    EXPECT_EQ(
        host.transcript(), (QStringList { "PORT DIALOG COM2 -> OK COM3", "PORT DIALOG COM3 -> Cancel" }));
    host.verify();
}

TEST_F(ComPortTest, ComponentsLeaveEachOtherWhenDestroyed)
{
    // Held by pointer so that the port can be destroyed first, while still open and with both
    // components attached.
    auto port = std::make_unique<ComPort>(&form, QStringLiteral("ComPortOutro"));
    ComDataPacket packet(&form, QStringLiteral("ComDataPacketOutro"));
    ComLed led(&form, QStringLiteral("ComLedOutro"));
    packet.SetComPort(port.get());
    led.SetComPort(port.get());
    port->Open();
    port.reset();
    // Each component must forget the port as it goes, or it would keep a dangling pointer and use
    // it in its own destruction.
    EXPECT_EQ(packet.ComPort(), nullptr);
    EXPECT_EQ(led.ComPort(), nullptr);
}

} // namespace
