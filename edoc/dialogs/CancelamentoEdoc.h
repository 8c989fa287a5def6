#pragma once

// "Cancelamento": the justification of an electronic document's cancellation and, for invoices of
// orders shipped by reader on a shipping list, why the sale is cancelled: "Desistência da Venda"
// with a closed physical reception, or "Novo Faturamento" with a destination order that receives
// the shipped boxes. One dialog for both managers; a policy says how each takes the data back.

#include <functional>
#include <map>

#include <QString>

#include "edoc/support/ManagerCallbacks.h"
#include "frame/U_NORVA.h"
#include "framework/TF_Single_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridView.h"

class TF_CancelamentoEdoc : public TF_Single_Form5, public IDialogoCancelamento {
public:
    // How the manager takes the data: `cancelamento` true on confirmation. The in-process manager
    // also takes it (false) when the dialog is destroyed; the server manager when "&Sair" is clicked.
    struct Politica {
        std::function<void(TF_CancelamentoEdoc&, bool cancelamento)> reporta;
        bool reportaAoDestruir = false;
        bool reportaAoSair = false;
    };

    ui::SpeedButton B_OK { this, QStringLiteral("B_OK"), &ToolBar1 };
    ui::Panel pnlJustificativa { this, QStringLiteral("pnlJustificativa") };
    ui::Label lblJustificativa { this, QStringLiteral("lblJustificativa"), &pnlJustificativa };
    ui::Memo MemoJustificativaCancelamento { this, QStringLiteral("MemoJustificativaCancelamento"),
        &pnlJustificativa };
    ui::GroupBox pnlMotivoCancelamento { this, QStringLiteral("pnlMotivoCancelamento") };
    ui::RadioButton rdbDesistenciaVenda { this, QStringLiteral("rdbDesistenciaVenda"),
        &pnlMotivoCancelamento };
    ui::RadioButton rdbNovoFaturamento { this, QStringLiteral("rdbNovoFaturamento"), &pnlMotivoCancelamento };
    ui::Panel pnlRecepcaoFisica { this, QStringLiteral("pnlRecepcaoFisica") };
    ui::Label lblRecepcaoFisica { this, QStringLiteral("lblRecepcaoFisica"), &pnlRecepcaoFisica };
    ui::Edit edtRecepcaoFisica { this, QStringLiteral("edtRecepcaoFisica"), &pnlRecepcaoFisica };
    ui::SpeedButton btnPesquisaRecepcao { this, QStringLiteral("btnPesquisaRecepcao"), &pnlRecepcaoFisica };
    ui::Panel pnlPedidoDestino { this, QStringLiteral("pnlPedidoDestino") };
    ui::Label lblPedidoDestino { this, QStringLiteral("lblPedidoDestino"), &pnlPedidoDestino };
    ui::Edit edtPedidoDestino { this, QStringLiteral("edtPedidoDestino"), &pnlPedidoDestino };
    ui::SpeedButton btnPesquisaPedido { this, QStringLiteral("btnPesquisaPedido"), &pnlPedidoDestino };
    ui::Button btnTranferenciaExpedicao { this, QStringLiteral("btnTranferenciaExpedicao"),
        &pnlPedidoDestino };
    ui::Panel pnlRealizouTransferencia { this, QStringLiteral("pnlRealizouTransferencia") };
    ui::CheckBox ckbRealizaTransferencia { this, QStringLiteral("ckbRealizaTransferencia"),
        &pnlRealizouTransferencia };
    ui::Panel pnlDocumentosItensLeitor { this, QStringLiteral("pnlDocumentosItensLeitor") };
    ui::GroupBox gbDocumentos { this, QStringLiteral("gbDocumentos"), &pnlDocumentosItensLeitor };
    db::DataSource DS_NFeSelecionada;
    // The grid's search buttons and the per-row transfer button (the editors outlive the columns).
    ui::ButtonEditProperties propPesquisaRecepcao;
    ui::ButtonEditProperties propPesquisaPedido;
    ui::ButtonEditProperties propTransferencia;
    ui::Grid grdDocumentos { this, QStringLiteral("grdDocumentos"), &gbDocumentos };
    ui::GridDBTableView viewDocumentos { this, QStringLiteral("viewDocumentos"), &grdDocumentos };
    ui::GridDBColumn colDocumento { this, QStringLiteral("colDocumento"), &viewDocumentos };
    ui::GridDBColumn colRecepcao { this, QStringLiteral("colRecepcao"), &viewDocumentos };
    ui::GridDBColumn colPedidoDestino { this, QStringLiteral("colPedidoDestino"), &viewDocumentos };
    ui::GridDBColumn colTransferencia { this, QStringLiteral("colTransferencia"), &viewDocumentos };
    ui::GridDBColumn colBotaoTransferencia { this, QStringLiteral("colBotaoTransferencia"), &viewDocumentos };

    QString vMotivoCancelamento;
    int vRecepcaoFisica = 0;
    int vPedidoDestino = 0;
    int imprime = 0;
    int vReimprime = 0;
    bool vCancelar = false;
    bool vVariosDocumentosComLeitor = false;
    bool vExigeRecepcaoFisicaDesistencia = false;
    bool vRecepcaoAutomatica = false;
    bool vNotaFaturamento = false;
    int vQtdNfeSelecComLeitor = 0;

    ~TF_CancelamentoEdoc() override;

    // Does nothing; the managers call it before showing.
    void validaReimpressao(const QString& tipoDocumento);
    TDadosCancelamento informacoesCancelamento() const override;

    void FormShow(ui::Component* Sender) override;
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
    void B_OKClick(ui::Component* Sender);
    void B_SairClick(ui::Component* Sender) override;
    void rdbMotivoClick(ui::Component* Sender);
    void edtRecepcaoFisicaExit(ui::Component* Sender);
    void edtPedidoDestinoExit(ui::Component* Sender);
    void btnTranferenciaExpedicaoClick(ui::Component* Sender);
    void btnPesquisaRecepcaoClick(ui::Component* Sender);
    void btnPesquisaPedidoClick(ui::Component* Sender);
    void edtPesquisaKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void viewDocumentosKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void colRecepcaoButtonClick(ui::Component* Sender, int AButtonIndex);
    void colPedidoDestinoButtonClick(ui::Component* Sender, int AButtonIndex);
    void colBotaoTransferenciaButtonClick(ui::Component* Sender, int AButtonIndex);
    void DS_NFeSelecionadaDataChange(db::DataSource& Sender, db::Field* Field);

protected:
    TF_CancelamentoEdoc(ui::Component* AOwner, const QString& className, db::Query& selecao,
        db::Query& parametrosVendas, bool tabRomaneioVisivel, Politica politica);

private:
    db::Query& vQ_NFeSelecionada;
    db::Query& vQ_ParametrosVendas;
    bool vTabRomaneioVisible;
    Politica m_politica;
    bool vExistePedidoItensLeitor = false;
    bool vConfirma = false;
    double oldPedido = 0;
    double newPedido = 0;
    // Per document (its sequencial_nota) of the grid, the destination its boxes were moved to.
    std::map<double, double> m_destinoTransferido;

    void montaTela();
    void montaGrade();
    bool grade() const;
    double linha(const char* campo) const;
    QVariant PesquisaRecepcao(int campoPadrao);
    QVariant PesquisaPedidoDestino(int campoPadrao);
    bool transfere(double origem, double destino);
    bool TrocaDestinoLinha();
    bool unico() const;
    void CarregaParametrosCancelamento();
    void AjustaCamposMotivo();
    void AjustaBotoesTransferencia();
    void ColetaDadosCancelamento();
    bool ValidarRecepcaoFisica();
    bool ValidaPedidoDestino(double pedido);
    bool recepcaoValida(double recepcao);
    bool ValidaPedido(double origem, double destino, double antigo);
    bool DesfazTransferencias();
    bool desfaz(double origem, double destino);
    bool TransferenciaConcluida();
    void reporta(bool cancelamento);
};

// The in-process manager's dialog: `pProcedure` is called with the dialog on confirmation and again
// when it is destroyed.
class TF_eDocNFeCancelamento : public TF_CancelamentoEdoc {
public:
    TF_eDocNFeCancelamento(ui::Component* AOwner, db::Query& Q_NFeSelecionada, db::Query& Q_ParametrosVendas,
        bool pTabRomaneioVisible, std::function<void(ui::Component* Sender)> pProcedure);
};

// The server manager's dialog: reports through the manager's dadosCancelamento on "&OK" and "&Sair".
class TF_eDocCancelamento : public TF_CancelamentoEdoc {
public:
    explicit TF_eDocCancelamento(IManagerCallbacks& F_eDoc);
};
