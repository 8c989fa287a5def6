/*
 * Builds and runs the settings dialog of a serial port. Each choice comes from a list of text and
 * value pairs that serves twice: choices fills a combo box from it, and after OK pick turns the
 * box's index back into the value. The lists must therefore keep their order while the dialog is
 * open. The caller's settings are written after acceptance and stay as they were on Cancel.
 */
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSerialPortInfo>

#include "platform/sys/Serial.h"
#include "platform/ui/Application.h"
#include "platform/ui/SerialDialog_p.h"

namespace ui::detail {

namespace {

// A combo box of fixed choices, showing the one that holds the value.
template<class T> QComboBox* choices(const std::vector<std::pair<QString, T>>& items, T value)
{
    // A value missing from the list leaves the first entry showing, as a combo box selects the
    // first item it is given.
    auto* box = new QComboBox;
    for (const auto& [text, item] : items) {
        box->addItem(text);
        if (item == value)
            box->setCurrentIndex(box->count() - 1);
    }
    return box;
}

// Pairs each number with its own text, so rates and data bits go through the same choices and pick
// as the enumerations.
template<class T> std::vector<std::pair<QString, T>> numbered(const std::vector<T>& values)
{
    std::vector<std::pair<QString, T>> out;
    for (T v : values)
        out.emplace_back(QString::number(v), v);
    return out;
}

} // namespace

bool runSerialPortDialog(sys::SerialSettings& settings)
{
    using sys::FlowControl;
    using sys::Parity;
    using sys::StopBits;
    const std::vector<std::pair<QString, StopBits>> stops = { { QStringLiteral("1"), StopBits::One },
        { QStringLiteral("1,5"), StopBits::OneAndHalf }, { QStringLiteral("2"), StopBits::Two } };
    const std::vector<std::pair<QString, Parity>> parities = { { QStringLiteral("Nenhum"), Parity::None },
        { QStringLiteral("Par"), Parity::Even }, { QStringLiteral("Ímpar"), Parity::Odd },
        { QStringLiteral("Marca"), Parity::Mark }, { QStringLiteral("Espaço"), Parity::Space } };
    const std::vector<std::pair<QString, FlowControl>> flows
        = { { QStringLiteral("Nenhum"), FlowControl::None },
              { QStringLiteral("Hardware"), FlowControl::Hardware },
              { QStringLiteral("Software"), FlowControl::Software } };
    const auto rates = numbered(sys::serialBaudRates());
    const auto bits = numbered(sys::serialDataBits());

    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Configuração da porta"));
    // The layout belongs to the dialog, and the widgets added to it become the dialog's children;
    // they are destroyed with it on either way out.
    auto* form = new QFormLayout(&dialog);
    auto* port = new QComboBox;
    port->setObjectName(QStringLiteral("CB_Porta"));
    port->setEditable(true);
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        port->addItem(info.systemLocation());
    // The box is editable, so a configured port that is not among those found still appears, and
    // another can be typed.
    port->setCurrentText(settings.port);
    QComboBox* rate = choices(rates, settings.baudRate);
    QComboBox* data = choices(bits, settings.dataBits);
    QComboBox* stop = choices(stops, settings.stopBits);
    QComboBox* parity = choices(parities, settings.parity);
    QComboBox* flow = choices(flows, settings.flowControl);
    form->addRow(QStringLiteral("Porta"), port);
    form->addRow(QStringLiteral("Bits por segundo"), rate);
    form->addRow(QStringLiteral("Bits de dados"), data);
    form->addRow(QStringLiteral("Bits de parada"), stop);
    form->addRow(QStringLiteral("Paridade"), parity);
    form->addRow(QStringLiteral("Controle de fluxo"), flow);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);

    OutermostScope outermost;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    settings.port = port->currentText().trimmed();
    // Index 1 in the stop bits list gives StopBits::OneAndHalf. With nothing selected the index is
    // -1, as for an empty list, and the current setting is kept.
    auto pick = [](const auto& items, QComboBox* box, auto current) {
        const int i = box->currentIndex();
        return i >= 0 && i < static_cast<int>(items.size()) ? items[static_cast<size_t>(i)].second : current;
    };
    settings.baudRate = pick(rates, rate, settings.baudRate);
    settings.dataBits = pick(bits, data, settings.dataBits);
    settings.stopBits = pick(stops, stop, settings.stopBits);
    settings.parity = pick(parities, parity, settings.parity);
    settings.flowControl = pick(flows, flow, settings.flowControl);
    return true;
}

} // namespace ui::detail
