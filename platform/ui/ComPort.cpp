/*
 * Carries bytes from a serial link to packet components and shows the connection on lights. A port
 * makes its link at the first Open; the link's callbacks then lead to read, which feeds each
 * packet component's splitter, and to connectionChanged, which sets the lights and calls the
 * handler. Port, packets and lights hold plain pointers to each other, so each one's destructor
 * has to undo the tie.
 */
#include "platform/ui/ComPort.h"

#include <algorithm>

#include <QPainter>
#include <QPointer>
#include <QWidget>

#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/HostScript.h"

namespace ui {

namespace {

// The port of an unattended run: the host's script writes into it what the device would send.
class ScriptPortLink : public sys::ScriptedSerialLink, public ScriptSerialPort {
public:
    ScriptPortLink(HostScript& script, QWidget* form, QString name)
        : m_script(script)
        , m_form(form)
        , m_name(std::move(name))
    {
    }
    // Closed here because, once this destructor has ended, a virtual call no longer reaches this
    // class's openChanged and the script would not hear of the close.
    ~ScriptPortLink() override { close(); }

    void receive(const QByteArray& bytes) override { ScriptedSerialLink::receive(bytes); }

protected:
    void openChanged() override
    {
        if (isOpen())
            m_script.serialPortOpened(m_form, m_name, this);
        else
            m_script.serialPortClosed(this);
    }

private:
    HostScript& m_script;
    // Becomes null by itself if the form's widget is destroyed before the link.
    QPointer<QWidget> m_form;
    QString m_name;
};

Form* formOf(const Component& component)
{
    // Walks up the owners to the nearest form; null when there is none, and the script then gets a
    // null widget.
    for (Component* c = component.Owner(); c; c = c->Owner()) {
        if (auto* form = dynamic_cast<Form*>(c))
            return form;
    }
    return nullptr;
}

std::unique_ptr<sys::SerialLink> defaultLink(ComPort& port)
{
    if (HostScript* script = attachedHostScript()) {
        Form* form = formOf(port);
        return std::make_unique<ScriptPortLink>(*script, form ? form->widget() : nullptr, port.Name());
    }
    return sys::makeQtSerialLink();
}

ComPort::LinkFactory& linkFactory()
{
    static ComPort::LinkFactory factory;
    return factory;
}

template<class T> void forget(std::vector<T*>& list, T* item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

} // namespace

// ComPort
ComPort::ComPort(Component* owner, const QString& name)
    : Component(owner, name, QStringLiteral("TComPort"))
{
}

ComPort::~ComPort()
{
    // Packets and lights may outlive the port. With m_port cleared, their own destructors do not
    // reach into its lists.
    for (ComDataPacket* p : m_packets)
        p->m_port = nullptr;
    for (ComLed* led : m_leds)
        led->m_port = nullptr;
    if (m_link) {
        m_link->onRead = nullptr;
        m_link->onLost = nullptr;
    }
}

ComPort::LinkFactory ComPort::setLinkFactory(LinkFactory factory)
{
    return std::exchange(linkFactory(), std::move(factory));
}

void ComPort::Open()
{
    // The link is kept across Close and Open, so a factory installed later serves only ports that
    // have not yet made theirs.
    if (!m_link) {
        m_link = linkFactory() ? linkFactory()(*this) : defaultLink(*this);
        m_link->onRead = [this](const QByteArray& bytes) { read(bytes); };
        m_link->onLost = [this] { connectionChanged(false); };
    }
    if (m_connected)
        Close();
    // Drops part of a packet left from the last connection, which would otherwise be joined to the
    // first new bytes.
    for (ComDataPacket* p : m_packets)
        p->m_splitter.clear();
    m_link->open(m_settings);
    // Reported after open has returned: if it throws, the port stays marked as not connected.
    connectionChanged(true);
}

void ComPort::Close()
{
    if (m_link)
        m_link->close();
    connectionChanged(false);
}

bool ComPort::Connected() const
{
    return m_connected && m_link && m_link->isOpen();
}

bool ComPort::ShowSetupDialog()
{
    // The dialog works on a copy, so cancelling leaves the settings as they were. A port already
    // open takes the new ones at its next Open.
    sys::SerialSettings chosen = m_settings;
    if (!dialogHost().serialPort(chosen))
        return false;
    m_settings = chosen;
    return true;
}

void ComPort::read(const QByteArray& bytes)
{
    // Packets may close the form: each packet component reads from a copy of the list.
    const std::vector<ComDataPacket*> packets = m_packets;
    for (ComDataPacket* p : packets) {
        // A packet component destroyed by an earlier one's handler has left m_packets, so the
        // copied pointer is looked up before it is used.
        if (std::find(m_packets.begin(), m_packets.end(), p) != m_packets.end())
            p->read(bytes);
    }
}

void ComPort::connectionChanged(bool connected)
{
    // A lost link followed by Close reports the end of the connection once.
    if (connected == m_connected)
        return;
    m_connected = connected;
    for (ComLed* led : std::vector<ComLed*>(m_leds))
        led->SetState(connected);
    if (OnConnectedChange)
        guarded([&] { OnConnectedChange(this, connected); });
}

ScopedSerialLinks::ScopedSerialLinks(ComPort::LinkFactory factory)
    : m_previous(ComPort::setLinkFactory(std::move(factory)))
{
}

ScopedSerialLinks::~ScopedSerialLinks()
{
    ComPort::setLinkFactory(std::move(m_previous));
}

// ComDataPacket
ComDataPacket::ComDataPacket(Component* owner, const QString& name)
    : Component(owner, name, QStringLiteral("TComDataPacket"))
{
}

ComDataPacket::~ComDataPacket()
{
    SetComPort(nullptr);
}

void ComDataPacket::SetComPort(ui::ComPort* port)
{
    if (m_port)
        forget(m_port->m_packets, this);
    m_port = port;
    // Bytes gathered from the previous port must not start a packet of the new one.
    m_splitter.clear();
    if (m_port)
        m_port->m_packets.push_back(this);
}

QString ComDataPacket::StartString() const
{
    return QString::fromLatin1(m_splitter.start());
}
void ComDataPacket::SetStartString(const QString& text)
{
    // Latin-1 maps each character from 0 to 255 to one byte, so control characters can be used as
    // marks.
    m_splitter.setStart(text.toLatin1());
}
QString ComDataPacket::StopString() const
{
    return QString::fromLatin1(m_splitter.stop());
}
void ComDataPacket::SetStopString(const QString& text)
{
    m_splitter.setStop(text.toLatin1());
}

void ComDataPacket::read(const QByteArray& bytes)
{
    // One read may complete no packet or several; the handler runs once for each.
    for (const QByteArray& packet : m_splitter.feed(bytes)) {
        if (OnPacket)
            guarded([&] { OnPacket(this, QString::fromLatin1(packet)); });
    }
}

// ComLed
ComLed::ComLed(Component* owner, const QString& name, Control* parent)
    : Control(owner, name, parent, QStringLiteral("TComLed"), make<QWidget>(), false)
{
    setDefaultSize(25, 25);
    widget()->setAutoFillBackground(false);
    // Painted here because SetState returns early while the state is unchanged.
    paint();
}

ComLed::~ComLed()
{
    SetComPort(nullptr);
}

void ComLed::SetComPort(ui::ComPort* port)
{
    if (m_port)
        forget(m_port->m_leds, this);
    m_port = port;
    if (m_port) {
        m_port->m_leds.push_back(this);
        // A light tied to an open port lights at once; taking the port away leaves the light as it
        // was.
        SetState(m_port->Connected());
    }
}

void ComLed::SetState(bool lit)
{
    if (lit == m_lit)
        return;
    m_lit = lit;
    paint();
    if (OnChange)
        guarded([&] { OnChange(this, lit); });
}

void ComLed::SetLitColor(TColor color)
{
    m_litColor = color;
    paint();
}

void ComLed::paint()
{
    // A round light: the lit colour, or a dark shade of it; the state is also the widget's
    // property "lit", which screen tests read back.
    QWidget* w = widget();
    const QColor lit = toQColor(m_litColor);
    // A factor of 400 divides the colour's brightness by four: 240 becomes 60.
    const QColor shown = m_lit ? lit : lit.darker(400);
    w->setProperty("lit", m_lit);
    // Half the shorter side rounds the corners into a circle: 25 by 25 gives a radius of 12.
    w->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid %2; border-radius: %3px;")
                         .arg(shown.name(), lit.darker(250).name())
                         .arg(std::min(Width(), Height()) / 2));
}

} // namespace ui
