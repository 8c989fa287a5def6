#pragma once

// A form's serial device: the port component, the packet component that cuts what the port reads
// into packets, and the indicator light that follows the port's connection.
//
//     ui::ComPort ComPortLeitor {this, "ComPortLeitor"};
//     ui::ComDataPacket ComDataPacketLeitor {this, "ComDataPacketLeitor"};
//     ComDataPacketLeitor.SetComPort(&ComPortLeitor);
//     ComDataPacketLeitor.OnPacket = ui::bind(this, &TF_X::ComDataPacketLeitorPacket);
//
// Everything runs on the user-interface thread: packets and state changes arrive there however
// the bytes reached the port. Handlers run inside the application's exception hook.

#include <functional>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QString>

#include "platform/sys/Serial.h"
#include "platform/ui/Controls.h"

namespace ui {

class ComDataPacket;
class ComLed;

class ComPort : public Component {
public:
    ComPort(Component* owner, const QString& name);
    ~ComPort() override;

    const sys::SerialSettings& Settings() const { return m_settings; }
    // New settings reach an open port at its next opening.
    void SetSettings(const sys::SerialSettings& settings) { m_settings = settings; }
    const QString& Port() const { return m_settings.port; }
    void SetPort(const QString& port) { m_settings.port = port; }
    int BaudRate() const { return m_settings.baudRate; }
    void SetBaudRate(int rate) { m_settings.baudRate = rate; }
    int DataBits() const { return m_settings.dataBits; }
    void SetDataBits(int bits) { m_settings.dataBits = bits; }
    sys::StopBits StopBits() const { return m_settings.stopBits; }
    void SetStopBits(sys::StopBits bits) { m_settings.stopBits = bits; }
    sys::Parity Parity() const { return m_settings.parity; }
    void SetParity(sys::Parity parity) { m_settings.parity = parity; }
    sys::FlowControl FlowControl() const { return m_settings.flowControl; }
    void SetFlowControl(sys::FlowControl flow) { m_settings.flowControl = flow; }

    // Opens the port with its settings (closing it first when open); throws sys::Error naming the
    // port when it cannot be had, and the port stays closed.
    void Open();
    void Close();
    bool Connected() const;

    // The settings dialog, through the dialog host: true when the person confirmed, and the
    // settings are then the ones chosen.
    bool ShowSetupDialog();

    // The connection opened or closed (also when the device went away).
    std::function<void(Component* Sender, bool Connected)> OnConnectedChange;

    // Where ports get their link: the real port, or the host's scripted one in an unattended run.
    // Tests install their own factory while a ScopedSerialLinks lives.
    using LinkFactory = std::function<std::unique_ptr<sys::SerialLink>(ComPort&)>;
    static LinkFactory setLinkFactory(LinkFactory factory);
    // The port's link; null until the first opening.
    sys::SerialLink* link() const { return m_link.get(); }

private:
    friend class ComDataPacket;
    friend class ComLed;
    void read(const QByteArray& bytes);
    void connectionChanged(bool connected);

    sys::SerialSettings m_settings;
    std::unique_ptr<sys::SerialLink> m_link;
    bool m_connected = false;
    std::vector<ComDataPacket*> m_packets;
    std::vector<ComLed*> m_leds;
};

// Installs a link factory while alive and puts the previous one back.
class ScopedSerialLinks {
public:
    explicit ScopedSerialLinks(ComPort::LinkFactory factory);
    ~ScopedSerialLinks();
    ScopedSerialLinks(const ScopedSerialLinks&) = delete;
    ScopedSerialLinks& operator=(const ScopedSerialLinks&) = delete;

private:
    ComPort::LinkFactory m_previous;
};

// Packets of a port's byte stream: one OnPacket per complete packet, in order (see
// sys::PacketSplitter). The texts are read as Latin-1, as a reader sends them.
class ComDataPacket : public Component {
public:
    ComDataPacket(Component* owner, const QString& name);
    ~ComDataPacket() override;

    ui::ComPort* ComPort() const { return m_port; }
    void SetComPort(ui::ComPort* port);
    QString StartString() const;
    void SetStartString(const QString& text);
    QString StopString() const;
    void SetStopString(const QString& text);

    std::function<void(Component* Sender, const QString& Str)> OnPacket;

private:
    friend class ComPort;
    void read(const QByteArray& bytes);

    ui::ComPort* m_port = nullptr;
    sys::PacketSplitter m_splitter;
};

// An indicator light: lit or dark, drawn in its colour; attached to a port it follows the port's
// connection. OnChange tells every change of state.
class ComLed : public Control {
public:
    ComLed(Component* owner, const QString& name, Control* parent = nullptr);
    ~ComLed() override;

    bool State() const { return m_lit; }
    void SetState(bool lit);
    ui::ComPort* ComPort() const { return m_port; }
    void SetComPort(ui::ComPort* port);
    TColor LitColor() const { return m_litColor; }
    void SetLitColor(TColor color);

    std::function<void(Component* Sender, bool AState)> OnChange;

private:
    friend class ComPort;
    void paint();

    ui::ComPort* m_port = nullptr;
    bool m_lit = false;
    TColor m_litColor = clLime;
};

} // namespace ui
