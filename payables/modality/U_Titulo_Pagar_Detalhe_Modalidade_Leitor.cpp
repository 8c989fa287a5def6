// The serial bar-code reader of the modality form.

#include <QLineEdit>

#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Arquivos.h"
#include "payables/modality/AbasLeiaute.h"
#include "payables/modality/LeitorCodBar.h"
#include "payables/modality/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"

using modalidade::AbaLeiaute;
using modalidade::TipoCampo;

// Prepares the query, the port and the lights without opening anything; AbreConexaoLeitor does
// that. The statement is set once here, and its two parameters are filled at each opening.
void TF_Titulo_Pagar_Detalhe_Modalidade::ligaLeitor()
{
    using Self = TF_Titulo_Pagar_Detalhe_Modalidade;
    Q_ParametroPerifericos.SQL().Assign(
        { QStringLiteral("SELECT /*PRG #6018*/ * FROM norva_pcp.parametro_balanca"),
            QStringLiteral("WHERE codigo_empresa = :codigo_empresa AND estacao = :estacao") });
    ComDataPacketLeitor.SetComPort(&ComPortLeitor);
    ComDataPacketLeitor.OnPacket = ui::bind(this, &Self::ComDataPacketLeitorPacket);
    B_Leitor.SetHint(QStringLiteral("Possibilita configurar o Dispositivo Óptico (Leitor CodBar)"));
    B_Leitor.SetShowHint(true);
    B_Leitor.OnClick = ui::bind(this, &Self::B_LeitorClick);
    // The lights of the collection and bar-code sub-tabs follow the port.
    for (const AbaLeiaute* aba : modalidade::abasLeiaute())
        for (const modalidade::SubAba& sub : aba->subAbas)
            for (const modalidade::CampoAba& c : sub.campos)
                if (c.tipo == TipoCampo::Indicador) {
                    // Each light is bound to the one shared port, so all sub-tabs show the same
                    // state whichever of them is open.
                    auto* led = find<ui::ComLed>(QLatin1String(c.componente));
                    led->SetComPort(&ComPortLeitor);
                    led->OnChange = ui::bind(this, &Self::ComLedChange);
                }
}

// The label is found by the light's own name with "lbl" in front; a light without such a label
// changes nothing.
void TF_Titulo_Pagar_Detalhe_Modalidade::ComLedChange(ui::Component* Sender, bool AState)
{
    if (auto* rotulo = find<ui::Label>(QStringLiteral("lbl") + Sender->Name()))
        rotulo->SetCaption(
            AState ? QStringLiteral("Leitor CodBar ativado") : QStringLiteral("Leitor CodBar desativado"));
}

// Opens the reader with the settings registered for this company and computer. It can be called
// again: port and query are closed first, so new settings and parameters take effect.
void TF_Titulo_Pagar_Detalhe_Modalidade::AbreConexaoLeitor()
{
    try {
        if (ComPortLeitor.Connected())
            ComPortLeitor.Close();
        Q_ParametroPerifericos.Close();
        Q_ParametroPerifericos.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
            ->SetAsInteger(RetornaEmpresaAtual().toInt());
        QString estacao;
        RetornaNomeComputador(estacao);
        // The computer name is sent in upper case, and the station has to be registered in that
        // form.
        Q_ParametroPerifericos.ParamByName(QStringLiteral("ESTACAO"))->SetAsString(estacao.toUpper());
        Q_ParametroPerifericos.Open();
        // A computer with no registered row is taken as having no reader: the port stays closed
        // and no message appears.
        if (Q_ParametroPerifericos.IsEmpty())
            return;
        // A column absent from the table gives a null value instead of an error.
        const auto coluna = [this](const char* nome) {
            const db::Field* f = Q_ParametroPerifericos.FindField(QString::fromLatin1(nome));
            return f ? f->Value() : QVariant();
        };
        // The port's present settings are passed in as the base for the registered ones.
        ComPortLeitor.SetSettings(modalidade::configuraLeitor(ComPortLeitor.Settings(),
            { coluna("porta_leitor"), coluna("bits_segundos_leitor"), coluna("bits_dados_leitor"),
                coluna("Bits_Parada_leitor"), coluna("Paridade_leitor"), coluna("Controle_Fluxo_leitor") }));
        ComDataPacketLeitor.SetStartString(QString());
        // A reading is complete at carriage return plus line feed; until they arrive the packet
        // handler is not called.
        ComDataPacketLeitor.SetStopString(QStringLiteral("\r\n"));
        ComPortLeitor.Open();
    } catch (const ui::Abort&) {
        // Caught ahead of std::exception so that an abort leaves the method instead of ending in
        // the message below.
        throw;
    } catch (const std::exception&) {
        ui::MessageDlg(
            QStringLiteral("Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as suas "
                           "configurações no cadastro de parâmetros ou no botão \"Leitor\" desta Tela!"),
            ui::mtError, ui::mbOK);
    }
}

// Lets the clerk set up the port by hand. The port is closed for the dialog and opened again after
// it, however the dialog ended. This method stores nothing in the table, so the next
// AbreConexaoLeitor that finds a row applies the registered settings again.
void TF_Titulo_Pagar_Detalhe_Modalidade::B_LeitorClick(ui::Component*)
{
    try {
        if (ComPortLeitor.Connected())
            ComPortLeitor.Close();
        ComPortLeitor.ShowSetupDialog();
        if (!ComPortLeitor.Connected())
            ComPortLeitor.Open();
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception&) {
        // The indicators show the port as it is.
    }
}

// Sends a reading to the bar-code entry of the current bank, layout and kind, whichever control
// has the focus. Without such an entry the reading is dropped after the message.
void TF_Titulo_Pagar_Detalhe_Modalidade::ComDataPacketLeitorPacket(ui::Component*, const QString& Str)
{
    if (!MainTable)
        return;
    const QString codigo = Str.trimmed();
    const char* nome = modalidade::entradaDoLeitor(
        valor("CODIGO_BANCO_MODALIDADE").toInt(), leiaute_pagfor, valor("MODALIDADE_PAGAMENTO").toString());
    auto* entrada = nome ? find<ui::Control>(QLatin1String(nome)) : nullptr;
    if (!entrada) {
        ui::MessageDlg(QStringLiteral("Atenção!\rInforme o Banco da Modalidade para Ler o Codbar!"),
            ui::mtError, ui::mbOK);
        return;
    }
    // Typed into the entry: a data-aware entry holds it as its pending text, and leaving the entry
    // writes and decodes it as after typing.
    if (entrada->CanFocus())
        entrada->SetFocus();
    // Selecting all first makes the reading replace the old text instead of joining it. A
    // read-only entry, or one that is not a QLineEdit, gets the text through SetText.
    if (auto* edit = qobject_cast<QLineEdit*>(entrada->widget()); edit && !edit->isReadOnly()) {
        edit->selectAll();
        edit->insert(codigo);
    } else {
        entrada->SetText(codigo);
    }
}
