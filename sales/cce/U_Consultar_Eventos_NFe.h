#pragma once

// "Consultar Eventos NF-e": one invoice's NF-e and the authority's events stored for it; "&Localizar"
// asks for the NF-e's events (through the NF-e component, or the manager server for a company whose
// messenger is "M") and stores the new ones; "&Baixar XML" writes the ticked events' XML to a folder.

#include <functional>

#include <QString>

#include "frame/U_NORVA.h"
#include "framework/TF_Global_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/GridView.h"
#include "sales/cce/EventosNFe.h"

class TF_Consultar_Eventos_NFe : public TF_Global_Form5 {
public:
    ui::SpeedButton B_Visualiza { this, QStringLiteral("B_Visualiza"), &ToolBar1 };
    ui::SpeedButton B_Imprime { this, QStringLiteral("B_Imprime"), &ToolBar1 };
    ui::SpeedButton B_Exportar { this, QStringLiteral("B_Exportar"), &ToolBar1 };

    ui::Panel pnlNFe { this, QStringLiteral("pnlNFe") };
    ui::Label lblId { this, QStringLiteral("lblId"), &pnlNFe };
    ui::DBEdit edtId { this, QStringLiteral("edtId"), &pnlNFe };
    ui::Label lblTipo { this, QStringLiteral("lblTipo"), &pnlNFe };
    ui::DBEdit edtTipo { this, QStringLiteral("edtTipo"), &pnlNFe };
    ui::Label lblDocumento { this, QStringLiteral("lblDocumento"), &pnlNFe };
    ui::DBEdit edtDocumento { this, QStringLiteral("edtDocumento"), &pnlNFe };
    ui::Label lblChave { this, QStringLiteral("lblChave"), &pnlNFe };
    ui::DBEdit edtChave { this, QStringLiteral("edtChave"), &pnlNFe };
    ui::Label lblEntidade { this, QStringLiteral("lblEntidade"), &pnlNFe };
    ui::DBEdit edtEntidade { this, QStringLiteral("edtEntidade"), &pnlNFe };
    ui::Label lblRazaoSocial { this, QStringLiteral("lblRazaoSocial"), &pnlNFe };
    ui::DBEdit edtRazaoSocial { this, QStringLiteral("edtRazaoSocial"), &pnlNFe };
    ui::Label lblEmissao { this, QStringLiteral("lblEmissao"), &pnlNFe };
    ui::DBEdit edtEmissao { this, QStringLiteral("edtEmissao"), &pnlNFe };
    ui::Label lblValor { this, QStringLiteral("lblValor"), &pnlNFe };
    ui::DBEdit edtValor { this, QStringLiteral("edtValor"), &pnlNFe };
    ui::Label lblSituacao { this, QStringLiteral("lblSituacao"), &pnlNFe };
    ui::DBEdit edtSituacao { this, QStringLiteral("edtSituacao"), &pnlNFe };
    ui::Label lblModo { this, QStringLiteral("lblModo"), &pnlNFe };
    ui::DBEdit edtModo { this, QStringLiteral("edtModo"), &pnlNFe };
    ui::Label lblProtocolo { this, QStringLiteral("lblProtocolo"), &pnlNFe };
    ui::DBEdit edtProtocolo { this, QStringLiteral("edtProtocolo"), &pnlNFe };
    ui::Label lblFeitoPor { this, QStringLiteral("lblFeitoPor"), &pnlNFe };
    ui::DBEdit edtFeitoPor { this, QStringLiteral("edtFeitoPor"), &pnlNFe };
    ui::GroupBox gbCancelamento { this, QStringLiteral("gbCancelamento"), &pnlNFe };
    ui::Label lblProtocoloCancelamento { this, QStringLiteral("lblProtocoloCancelamento"), &gbCancelamento };
    ui::DBEdit edtProtocoloCancelamento { this, QStringLiteral("edtProtocoloCancelamento"), &gbCancelamento };
    ui::Label lblCanceladoPor { this, QStringLiteral("lblCanceladoPor"), &gbCancelamento };
    ui::DBEdit edtCanceladoPor { this, QStringLiteral("edtCanceladoPor"), &gbCancelamento };

    ui::GroupBox gbEventos { this, QStringLiteral("gbEventos") };
    ui::Grid cxGridEventos { this, QStringLiteral("cxGridEventos"), &gbEventos };
    ui::GridDBTableView cxGridEventosDBTableView1 { this, QStringLiteral("cxGridEventosDBTableView1"),
        &cxGridEventos };
    ui::Panel pnlSelecao { this, QStringLiteral("pnlSelecao"), &gbEventos };
    ui::SpeedButton b_SelecionarTodos { this, QStringLiteral("b_SelecionarTodos"), &pnlSelecao };
    ui::SpeedButton b_DesmarcarTodos { this, QStringLiteral("b_DesmarcarTodos"), &pnlSelecao };
    ui::SpeedButton b_InverterSelecao { this, QStringLiteral("b_InverterSelecao"), &pnlSelecao };

    db::Query Q_NFe { QString::fromLatin1(kDataBase) };
    db::DataSource DS_NFe { &Q_NFe };
    db::Query Q_Eventos { QString::fromLatin1(kDataBase) };
    db::DataSource DS_Eventos { &Q_Eventos };

    // The base address of the manager server for the query.
    QString ServerURL;

    explicit TF_Consultar_Eventos_NFe(ui::Component* AOwner);
    ~TF_Consultar_Eventos_NFe() override;

    // Opens the invoice's NF-e and its events and shows the form.
    void ConsultaEventosNFe(double id_nota_fiscal);

    void FormShow(ui::Component* Sender);
    void B_VisualizaClick(ui::Component* Sender);
    void B_ImprimeClick(ui::Component* Sender);
    void B_ExportarClick(ui::Component* Sender);
    void b_SelecionarTodosClick(ui::Component* Sender);
    void b_DesmarcarTodosClick(ui::Component* Sender);
    void b_InverterSelecaoClick(ui::Component* Sender);

    void LocalizarEventosComponente();
    void LocalizarEventosManager();

private:
    void montaTela();
    void montaConsultas();
    // Sets every event's tick through `novo` (given the current one), back on the starting row.
    void marca(const std::function<int(int)>& novo);
    // The invoice's stored events that meet the fixed condition on :valor.
    int eventosGuardados(const char* condicao, const QVariant& valor);
    void guardaEvento(const QVariant& handle, const QVariant& dataHora, const QString& tipo,
        const QString& protocolo, const QString& situacao, const QString& motivo, const QString& xml);

    double m_idNotaFiscal = 0;
};

// Creates the event query for the invoice, shows it and releases it.
void ConsultaEventosNFe(ui::Component* dono, double idNotaFiscal);
