#pragma once

// "Gerenciador e-Doc", the server variant: the documents of one kind on a tab, the operations of
// its button bar, the manager's mode and service status, the certificate warning and the
// communication-failure panel. Every operation talks to the manager server (TConexaoManager).
// The frame (tabs, datasets, selection, log panel, preference, modes, status) is what the
// in-process form shares.

#include <functional>
#include <memory>
#include <vector>

#include <QDate>
#include <QDateTime>
#include <QString>

#include "edoc/server/ConexaoManager.h"
#include "edoc/server/Tx2NFSe.h"
#include "edoc/server/U_eDoc_CartaFrete.h"
#include "edoc/server/U_eDoc_DadosDocumentos.h"
#include "edoc/server/U_eDoc_EnvioIntegracoes.h"
#include "edoc/server/U_eDoc_MDFe.h"
#include "edoc/server/U_eDoc_Recibos.h"
#include "edoc/support/AverbacaoCTe.h"
#include "edoc/support/GerenciadorSubstituto.h"
#include "framework/TF_Single_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/report/Report.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Menus.h"

class TF_eDocImpressaoBoleto;

class TF_eDoc : public TF_Single_Form5, public IGerenciadorEdoc, public TDadosDocumentosEdoc {
public:
    // Owned by the application object; gerenciarNFe frees it once its caller's handler returns.
    explicit TF_eDoc(ui::Component* AOwner = nullptr);
    ~TF_eDoc() override;

    // Datasets
    db::Query Q_NFe { QString::fromLatin1(kDataBase) };
    db::DataSource DS_NFE { &Q_NFe };
    db::Query Q_NotasDestinadas { QString::fromLatin1(kDataBase) };
    db::DataSource DS_NotasDestinadas { &Q_NotasDestinadas };
    db::Query Q_Parametros { QString::fromLatin1(kDataBase) };
    db::Query Q_ParametrosVendasQ { QString::fromLatin1(kDataBase) };
    db::Query Q_NFeSelecionadaQ { QString::fromLatin1(kDataBase) };
    db::UpdateSQL UPD_NFeSelecionada;
    db::Query Q_MDFeDocumentos { QString::fromLatin1(kDataBase) };
    db::Query Q_UsuarioPreferencias { QString::fromLatin1(kDataBase) };
    db::UpdateSQL UPD_UsuarioPreferencias;

    // Operation bar
    ui::Panel Panel1 { this, QStringLiteral("Panel1") };
    ui::Label lblOperacoes { this, QStringLiteral("lblOperacoes"), &Panel1 };
    ui::Label LblDanfeDacte { this, QStringLiteral("LblDanfeDacte"), &Panel1 };
    ui::Label lblExtras { this, QStringLiteral("lblExtras"), &Panel1 };
    ui::Button btnEnvia { this, QStringLiteral("btnEnvia"), &Panel1 };
    ui::Button btnResolve { this, QStringLiteral("btnResolve"), &Panel1 };
    ui::Button btnCancela { this, QStringLiteral("btnCancela"), &Panel1 };
    ui::Button btnImprime { this, QStringLiteral("btnImprime"), &Panel1 };
    ui::Button btnPreview { this, QStringLiteral("btnPreview"), &Panel1 };
    ui::Button btnReenvia { this, QStringLiteral("btnReenvia"), &Panel1 };
    ui::Button btnExporta { this, QStringLiteral("btnExporta"), &Panel1 };
    ui::Button btnInutiliza { this, QStringLiteral("btnInutiliza"), &Panel1 };
    ui::Button btnEncerra { this, QStringLiteral("btnEncerra"), &Panel1 };
    ui::Button btnDocumentos { this, QStringLiteral("btnDocumentos"), &Panel1 };
    ui::Button BtnCertificados { this, QStringLiteral("BtnCertificados"), &Panel1 };
    ui::Button btnTermoCompromisso { this, QStringLiteral("btnTermoCompromisso"), &Panel1 };
    ui::Button btnComprovante { this, QStringLiteral("btnComprovante"), &Panel1 };
    ui::Button BtnMonitoramento { this, QStringLiteral("BtnMonitoramento"), &Panel1 };
    ui::Button btnObservacoesRomaneio { this, QStringLiteral("btnObservacoesRomaneio"), &Panel1 };
    ui::Button btnObservacoesCompraGado { this, QStringLiteral("btnObservacoesCompraGado"), &Panel1 };

    // Manager panel: failure panel, progress, status
    ui::Panel pnlGerenciador { this, QStringLiteral("pnlGerenciador"), &Panel1 };
    ui::Panel pnlStatusComunicacaoManager { this, QStringLiteral("pnlStatusComunicacaoManager"),
        &pnlGerenciador };
    ui::Memo MemoMensagemFalhaComunicacao { this, QStringLiteral("MemoMensagemFalhaComunicacao"),
        &pnlStatusComunicacaoManager };
    ui::GroupBox GroupBoxProgresso { this, QStringLiteral("GroupBoxProgresso"), &pnlGerenciador };
    ui::RichEdit RichProgresso { this, QStringLiteral("RichProgresso"), &GroupBoxProgresso };
    ui::GroupBox GroupBoxEdoc { this, QStringLiteral("GroupBoxEdoc"), &pnlGerenciador };
    ui::Label lblTituloAmbiente { this, QStringLiteral("lblTituloAmbiente"), &GroupBoxEdoc };
    ui::Label lblAmbiente { this, QStringLiteral("lblAmbiente"), &GroupBoxEdoc };
    ui::Label lblTituloModo { this, QStringLiteral("lblTituloModo"), &GroupBoxEdoc };
    ui::ComboBox comboModo { this, QStringLiteral("comboModo"), &GroupBoxEdoc };
    ui::Label LBLSituacao { this, QStringLiteral("LBLSituacao"), &GroupBoxEdoc };
    ui::Label lblSefaz { this, QStringLiteral("lblSefaz"), &GroupBoxEdoc };
    ui::Label lblTituloScan { this, QStringLiteral("lblTituloScan"), &GroupBoxEdoc };
    ui::Label lblScan { this, QStringLiteral("lblScan"), &GroupBoxEdoc };
    ui::Button btnAtualizaStatus { this, QStringLiteral("btnAtualizaStatus"), &GroupBoxEdoc };
    ui::GroupBox GroupBoxMotivoContingencia { this, QStringLiteral("GroupBoxMotivoContingencia"),
        &GroupBoxEdoc };
    ui::ComboBox ComboBoxMotivoContingencia { this, QStringLiteral("ComboBoxMotivoContingencia"),
        &GroupBoxMotivoContingencia };
    ui::GroupBox GroupBoxImpressao { this, QStringLiteral("GroupBoxImpressao"), &GroupBoxEdoc };
    ui::CheckBox CheckUtilizaImpressaoEdoc { this, QStringLiteral("CheckUtilizaImpressaoEdoc"),
        &GroupBoxImpressao };
    ui::ComboBox ComboBoxImpressoras { this, QStringLiteral("ComboBoxImpressoras"), &GroupBoxImpressao };

    // Warnings above the tabs
    ui::Panel pnlVerificaCertificado { this, QStringLiteral("pnlVerificaCertificado") };
    ui::Label lblInfoCertificado { this, QStringLiteral("lblInfoCertificado"), &pnlVerificaCertificado };
    ui::Label lblInfoDataCertificado { this, QStringLiteral("lblInfoDataCertificado"),
        &pnlVerificaCertificado };
    ui::Panel pnlAlerta { this, QStringLiteral("pnlAlerta") };
    ui::Label lblTextoDocumentosPendentes { this, QStringLiteral("lblTextoDocumentosPendentes"), &pnlAlerta };
    ui::Button btnContingencia { this, QStringLiteral("btnContingencia"), &pnlAlerta };

    // Print panel of the companies that do not issue NF-e
    ui::Panel Pnl_Impressao { this, QStringLiteral("Pnl_Impressao") };
    ui::Button btnImprimeNota { this, QStringLiteral("btnImprimeNota"), &Pnl_Impressao };
    ui::Button btnCancelaIntegral { this, QStringLiteral("btnCancelaIntegral"), &Pnl_Impressao };
    ui::Button btnCancelaFormulario { this, QStringLiteral("btnCancelaFormulario"), &Pnl_Impressao };
    ui::Button btnComprovanteImpressao { this, QStringLiteral("btnComprovanteImpressao"), &Pnl_Impressao };
    ui::Button btnDocumentosImpressao { this, QStringLiteral("btnDocumentosImpressao"), &Pnl_Impressao };

    // Selection buttons
    ui::Panel Panel4 { this, QStringLiteral("Panel4") };
    ui::Button b_SelecionarTodos { this, QStringLiteral("b_SelecionarTodos"), &Panel4 };
    ui::Button b_DesmarcarTodos { this, QStringLiteral("b_DesmarcarTodos"), &Panel4 };
    ui::Button b_InverterSelecao { this, QStringLiteral("b_InverterSelecao"), &Panel4 };
    ui::Button btnExportaRomaneioExcel { this, QStringLiteral("btnExportaRomaneioExcel"), &Panel4 };

    // Tabs
    ui::PageControl PageControl1 { this, QStringLiteral("PageControl1") };
    ui::TabSheet TabSheetNFe { this, QStringLiteral("TabSheetNFe"), &PageControl1 };
    ui::TabSheet TabSheetCTe { this, QStringLiteral("TabSheetCTe"), &PageControl1 };
    ui::TabSheet TabSheetNFSe { this, QStringLiteral("TabSheetNFSe"), &PageControl1 };
    ui::TabSheet TabSheetRomaneio { this, QStringLiteral("TabSheetRomaneio"), &PageControl1 };
    ui::TabSheet TabSheetOrdemCompra { this, QStringLiteral("TabSheetOrdemCompra"), &PageControl1 };
    ui::TabSheet TabSheetViagem { this, QStringLiteral("TabSheetViagem"), &PageControl1 };
    ui::TabSheet TabSheetMDFe { this, QStringLiteral("TabSheetMDFe"), &PageControl1 };
    ui::TabSheet TabSheetDFe { this, QStringLiteral("TabSheetDFe"), &PageControl1 };
    ui::GroupBox GroupCancelamento { this, QStringLiteral("GroupCancelamento"), &TabSheetNFe };

    // The list tabs: loads, cattle purchase orders, trips (their queries come with their entry points).
    db::Query Q_Romaneio { QString::fromLatin1(kDataBase) };
    db::DataSource DS_Romaneio { &Q_Romaneio };
    db::Query Q_OrdemCompra { QString::fromLatin1(kDataBase) };
    db::DataSource DS_OrdemCompra { &Q_OrdemCompra };
    db::Query Q_Viagem { QString::fromLatin1(kDataBase) };
    db::DataSource DS_Viagem { &Q_Viagem };
    db::Query Q_ViagemCteNfe { QString::fromLatin1(kDataBase) };
    // The manifests under key 16 and the service invoices of their tabs (their operations come with
    // those tabs; the MDF-e tab's bar and the NFS-e selection read them here).
    db::Query Q_MDFe { QString::fromLatin1(kDataBase) };
    db::DataSource DS_MDFe { &Q_MDFe };
    db::Query Q_NFSe { QString::fromLatin1(kDataBase) };
    db::DataSource DS_NFSe { &Q_NFSe };
    ui::Grid cxGridRomaneio { this, QStringLiteral("cxGridRomaneio"), &TabSheetRomaneio };
    ui::GridDBTableView DBTVRomaneio { this, QStringLiteral("DBTVRomaneio"), &cxGridRomaneio };
    ui::Grid cxGridOrdemCompra { this, QStringLiteral("cxGridOrdemCompra"), &TabSheetOrdemCompra };
    ui::GridDBTableView DBTVOrdemCompra { this, QStringLiteral("DBTVOrdemCompra"), &cxGridOrdemCompra };
    ui::Grid cxGridViagem { this, QStringLiteral("cxGridViagem"), &TabSheetViagem };
    ui::GridDBTableView cxGridDBTViagem { this, QStringLiteral("cxGridDBTViagem"), &cxGridViagem };
    // The stand-alone CT-e list (its query comes with the CT-e tab's entry point).
    db::Query Q_Cte { QString::fromLatin1(kDataBase) };
    db::DataSource DS_CTe { &Q_Cte };
    ui::Grid cxGridCTeAvulso { this, QStringLiteral("cxGridCTeAvulso"), &TabSheetCTe };
    ui::GridDBTableView cxGridDBTCTeAvulso { this, QStringLiteral("cxGridDBTCTeAvulso"), &cxGridCTeAvulso };

    ui::PopupMenu ppChaveAcesso { this, QStringLiteral("ppChaveAcesso") };
    ui::MenuItem CopiarChaveAcesso1 { this, QStringLiteral("CopiarChaveAcesso1"), &ppChaveAcesso };

    ui::Timer TimerAtualizaStatus { this, QStringLiteral("TimerAtualizaStatus") };
    ui::Timer TimerStandBy { this, QStringLiteral("TimerStandBy") };

    // The record views' captions and values, by field.
    ui::DBText* campoNFe(const QString& campo) const;
    ui::DBText* campoDFe(const QString& campo) const;
    ui::Label* legendaNFe(const QString& campo) const;

    // State
    QString vIdentificador;
    int vParametroDataFaturamento = 0;
    QString vDataFaturamento;
    int vCodigoEmpresa = 0;
    double FEmitente_CTe = 0;
    bool FSemControle = false;
    bool vPermiteContigenciaFSDA = true;
    bool utilizaSistemaMonitoramento = false;
    bool utilizaIntegracaoSafeTrace = false;
    bool V_ExistGuiaRecolhimento = false;
    bool V_ValidaSigSifApuracaoFechamentoAbate = false;
    int vIdEntidadeUsuario = 0;
    int v_sequencial_romaneio_viagem = 0;
    int V_QtdeReentradaSelecionado = 0;
    TConexaoManager manager;

    // Handlers
    void FormCreate(ui::Component* Sender) override;
    void FormShow(ui::Component* Sender) override;
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
    void FormCloseQuery(ui::Component* Sender, bool& CanClose);
    void btnEnviaClick(ui::Component* Sender);
    void btnResolveClick(ui::Component* Sender);
    void btnReenviaClick(ui::Component* Sender);
    void btnExportaClick(ui::Component* Sender);
    void btnAtualizaStatusClick(ui::Component* Sender);
    void btnContingenciaClick(ui::Component* Sender);
    void CheckUtilizaImpressaoEdocClick(ui::Component* Sender);
    void ComboBoxImpressorasCloseUp(ui::Component* Sender);
    void comboModoChange(ui::Component* Sender);
    void comboModoCloseUp(ui::Component* Sender);
    void TimerAtualizaStatusTimer(ui::Component* Sender);
    void TimerStandByTimer(ui::Component* Sender);

    // Frame
    db::Query* obterDataSetDocumento();
    double empresaDocumento();
    void reabreParametros();
    void configurarParametrosEdoc(const QVariant& cnpj = {});
    void validaException(const QString& retorno) const;
    bool validaExceptionSemRetornarExcecao(const QString& retorno) const;
    void exibirFalhaComunicacao(bool mostrar, const QString& mensagem);
    virtual void habilitarBotoes(bool habilitar, bool manterAuxiliares);

    // Modes and status
    virtual void carregarModosNFe();
    virtual void desabilitarItemCombo(ui::ComboBox* combo, int indice, bool flag);
    virtual bool permiteContingenciaFSDA(double empresa);
    virtual TFormaEmissao retornaFormaEmissaoNFe() const;
    void alterarModoFacade();
    virtual void alterarModoNFe(const QString& modo);
    void validarModo(const QString& retorno);
    // The mode-change dialogs: a contingency taken (its motive asked for) and a failed change.
    static void avisaModoContingencia(const QString& modo);
    static void avisaFalhaModo(const QString& erro);
    void atualizarStatusFacade();
    virtual void atualizarStatusNFe();
    QString validarStatus(const QString& retorno);
    virtual void consultarModoManager();
    bool verificarCertificadoVencido(const QString& retorno);
    // The in-process form reads the date from its own components.
    virtual void VerificaVencimentoCertificado(const QString& tipo);
    // The warning of the days left onto the certificate line, the date turned red; false when the
    // days leave no warning.
    bool exibirAvisoCertificado(int diasRestantes, int diasNotificacao);
    void carregarMotivosContingencia(const QString& texto);
    // With the motive chosen on the form, or the one given.
    void setarFormaEmissaoNFe(int id_nota_fiscal, int modo);
    void setarFormaEmissaoNFe(int id_nota_fiscal, int modo, const QString& motivo);
    void exibirLogRetornoNFe(const TRetornoManager& retorno, const QString& documento);
    QString consultarNumeracaoAutomatica(const QString& tipo);
    void HabilitarControleContingenciaEPEC(bool Habilitar);
    void TrataIndicadoresContingencia(const TFormaEmissao& Forma_Emissao);
    TStatusNFCe ValidarStatusNFeParametros(const QString& retorno) const;
    QString ConsultarStatusNFeParametros();
    // Grey for the disabled mark, on white when highlighted.
    void comboModoDrawItem(
        ui::ComboBox* Sender, int Index, QPainter& Canvas, const QRect& Rect, bool Selected);

    // For a point-of-sale or parameters front end holding the form.
    bool verificarManagerAtivoNFCe();
    QString ConsultaFormaEmissaoNFCE();
    QString ConsultaFormaEmissaoNFE();
    // The manager's word for a point-of-sale mode: "1" for 1, "FSDA" for 5, "10" for 9, else empty.
    static QString PalavraModoNFCe(const QString& modo);
    virtual void SetarModoManagerNFCe(const QString& modo);
    void AlterarModoNFeParametros(const QString& modo);
    // On the database basePDVs names for the connection type.
    void AtualizarTipoEmissaoPDVs(const QString& TipoEmissao, TTipoConexao TipoConexao, double Codigo_Empresa,
        const QString& Motivo_Contingencia, const QDateTime& Data_Contingencia);
    void InserirLogTipoEmissao(double SequencialPDV, const QString& TipoEmissao, double IdUsuario,
        double CodigoEmpresa, const QString& Motivo, const QString& Usuario, const QString& ContingenciaForma,
        TTipoConexao TipoConexao);
    // The database of the points of sale's statements: the module's (tcBDE) only; the shared
    // point-of-sale connection is not handed to this form.
    virtual QString basePDVs(TTipoConexao TipoConexao) const;

    // Consumer invoices (NFC-e, and the NF-e of a coupon) for a point-of-sale front end. The coupon
    // statements run on the point-of-sale database kConexaoPDV when the host has registered one,
    // else on the module's database (conexaoCupom).
    static constexpr auto kConexaoPDV = "Global_Library";
    QString conexaoCupom() const;
    db::Query Q_NFCe;
    db::Query Q_Parametros_NFCe_DBE;
    QString delimitador;
    TTipoConexao FtipoConexao = tcBDE;
    TOrigemEnvio_Log fOrigemEnvioNota = oeGerenciadoreDOC;
    bool exceptionStandBy = false;
    void setarParametrosEDocNFCe(
        int empresa, TTipoConexao tipoConexao, double Sequencial_PDV, TOrigemEnvio_Log Origem_Envio_log);
    // The line in the colour and weight given (black regular by default).
    void RegistrarLogNFCe(const QString& Ocorrencia, ui::RichEdit* mmFita, double idCupom,
        ui::TColor cor = ui::clBlack, bool negrito = false);
    bool EnviarNFCe(double idCupom, ui::RichEdit* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
        TTipoEnvioNFCe TipoEnvio);
    double GerarNFCeNumeroLote(TTipoEnvioNFCe TipoEnvio);
    void GravarXMLRetornoSefaz(
        const QString& XMLEnvio_RetornadoSEFAZ, const QString& RetornoSEFAZ, double id_cupom);
    QDateTime fDataServidor();
    QDateTime ServerDate();
    TRetornoManager ConsultarNFCe(
        double id_Cupom, const QString& chave_Acesso, ui::RichEdit* mmFita, TTipoEnvioNFCe TipoEnvio);
    QString ResolverNFCe(
        double id_cupom, const QString& chave_Acesso, ui::RichEdit* mmFita, TTipoEnvioNFCe TipoEnvio);
    void DescartarNFCe(
        double id_cupom, const QString& chave_Acesso, ui::RichEdit* mmFita, TTipoEnvioNFCe TipoEnvio);
    bool ReenviarNFCe(double idCupom, ui::RichEdit* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
        const QString& UserName, TTipoEnvioNFCe TipoEnvio, int docPendente);
    void TratarRejeicaoManagerNFCe(const QString& retorno, double idCupom);
    void abrirCupom(double idCupom);
    bool verificarSituacaoEnvioNFCe(db::Query& cupom, const TFormaEmissao& forma);
    void atualizarDataEmissaoNFCe(double idCupom);
    void enviarNFCeManager(ui::RichEdit* mmFita, const TFormaEmissao& forma, TRetornoManager& result,
        TTipoEnvioNFCe TipoEnvio, double idCupom);
    // The NF-e of a coupon: on success the caller's record is left as it was.
    virtual void enviarNFePDV(ui::RichEdit* mmFita, const TFormaEmissao& forma, TRetornoManager& result,
        TTipoEnvioNFCe TipoEnvio, double idCupom);
    // The send itself; with `devolveRetorno` the record read from the manager's reply is the caller's.
    void enviarNFeCupomManager(ui::RichEdit* mmFita, const TFormaEmissao& forma, TRetornoManager& result,
        TTipoEnvioNFCe TipoEnvio, double idCupom, bool devolveRetorno);
    // The coupon's TX2 lines into the record; false when the send is to stop silently.
    virtual bool gerarTX2NFCe(TNFCe& nfce);
    // Whether the coupon's payment blocks carry the fields of note 2023.004 (the in-process form's).
    virtual bool pagamentosNotaTecnica2023004() const { return false; }
    void gravarTX2NFCe(const TNFCe& nfce);
    void tratarRetornoContingenciaNFCe(const QString& chave, const QString& retorno, TRetornoManager& result,
        const QString& modo, TTipoEnvioNFCe TipoEnvio, double idCupom);
    void aplicarSituacaoNFCe(const TRetornoManager& retorno, ui::RichEdit* mmFita, TTipoEnvioNFCe TipoEnvio);
    void setarSituacaoNFCeProcessamento(double idCupom);
    void setarSituacaoNFCeDigitacao(double idCupom);
    void setarSituacaoNFCeDenegada(const TRetornoManager& retorno);
    void setarSituacaoNFCeNaoTransmitida(double idCupom);
    void setarSituacaoNFCeAutorizada(const TRetornoManager& retorno);
    // The cancelled coupon (the date as day/month/year and time) and its receipts, uncommitted.
    void setarSituacaoNFCeCancelada(
        const QString& dataCancelamento, const QString& motivo, const QString& usuario, double idCupom);
    double buscarEmpresaCupom(double idCupom);
    void consultarNFCePorChave(
        const QString& chave, TTipoEnvioNFCe TipoEnvio, TRetornoManager& result, double idCupom);
    QString solicitarResolucaoNFCe(const QString& chave, TTipoEnvioNFCe TipoEnvio);
    QString solicitarDescarteNFCe(const QString& chave, TTipoEnvioNFCe TipoEnvio);

    // Cancellation, disablement and service status of the coupon kinds. The cancelled state and its
    // protocol are one transaction of the coupon's connection: a cancellation the manager does not
    // confirm leaves the coupon authorised.
    QString cnpjNFCe;
    QString grupoNFCe;
    void CancelarNFCe(double id_Cupom, const QString& chave_Acesso, const QString& Justificativa,
        ui::RichEdit* mmFita, const QString& UserName, TTipoEnvioNFCe TipoEnvio);
    TRetornoManager InutilizarNFCe(const QString& Serie, const QString& NotaIni, const QString& NotaFin,
        const QString& motivo, bool MostrarExcecao, TTipoEnvioNFCe TipoEnvio);
    TStatusNFCe ConsultarStatusNFCe(ui::RichEdit* mmFita);
    TStatusNFCe ConsultarStatusNFe(ui::RichEdit* mmFita);
    static TStatusNFCe ValidarStatusNFCe(const QString& retorno);
    bool verificarFechamentoCaixa(double idCupom);
    void solicitarCancelamentoNFCe(const QString& chave, const QString& justificativa,
        TRetornoManager& result, TTipoEnvioNFCe TipoEnvio, double idCupom);
    void lerRetornoCancelamentoNFCe(const QString& retorno, TRetornoManager& result) const;
    void setarProtocoloCancelamentoNFCe(double idCupom, const QString& protocolo);
    QString solicitarInutilizacaoNFCe(const QString& serie, const QString& inicio, const QString& fim,
        const QString& justificativa, TTipoEnvioNFCe TipoEnvio);
    void lerRetornoInutilizacaoNFCe(const QString& retorno, TRetornoManager& result) const;
    void validarRejeicaoInutilizacao(const QString& retorno) const;

    // The coupon kinds' print by the point of sale's print form, the second copy, the PDF view, the
    // authorised XML, its e-mail and the contingency motives for a caller's combo box. Files go to
    // the user's temporary folder under the key's 44 digits.
    QString ImprimirNFe_NFCeManagerEdoc(const QString& ID_CUPOM, const QString& chave_acesso,
        TTipoEnvioNFCe TipoEnvio, const QString& TipoImpressao);
    void ImprimirNFCe(const QString& chave_acesso, ui::RichEdit* mmFita);
    void PreviewNFCe(const QString& chave_acesso, ui::RichEdit* mmFita);
    void RecuperarXMLNFCe(
        const QString& chave_acesso, ui::RichEdit* mmFita, double id_Cupom, TTipoEnvioNFCe TipoEnvio);
    void EnviarEmailNFCe(double idCupom, const QString& Emails, const QString& Chave_Acesso,
        ui::RichEdit* mmFita, TTipoEnvioNFCe TipoEnvio);
    void CarregarMotivosContingenciaNFCe(ui::ComboBox& Combo);
    QString buscarXMLDestinatarioNFCe(const QString& chave, TTipoEnvioNFCe TipoEnvio);
    QString enviarEmailManagerNFCe(const QString& emails, const QString& chave, TTipoEnvioNFCe TipoEnvio);

    // The CF-e of the SAT device for a point-of-sale front end, each operation through a TSAT of
    // its own on FtipoConexao: the send (device failures logged and returned, never raised), the
    // coupon brought up to date from the device (sent again when the device does not know it) and
    // the cancellation (the caller's justification stored, the device's fixed one sent; the
    // cancelled state and the device's "C" in one transaction of the coupon's connection).
    virtual TRetornoManager EnviarCFeSAT(double id_Cupom, ui::RichEdit* mmFita,
        const TFormaEmissao& FormaEmissaoSelecionada, TTipoEnvioNFCe TipoEnvio);
    bool ReenviarCFe(double idCupom, ui::RichEdit* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
        const QString& UserName, TTipoEnvioNFCe TipoEnvio);
    void CancelarCFe(double id_Cupom, const QString& chave_Acesso, const QString& Justificativa,
        ui::RichEdit* mmFita, const QString& UserName, TTipoEnvioNFCe TipoEnvio);
    // The colour of a send's outcome line: green for "A", and for "R" or "C" in a contingency mode;
    // red otherwise.
    static ui::TColor corRetornoCFe(const QString& situacao, int modo);

    // Shared look-ups. verificarMDFeVinculado: an MDF-e not in typing nor cancelled carries the
    // document (the other id 0); Q_MDFeDocumentos stays on that MDF-e's row for the caller's message.
    bool verificarMDFeVinculado(double id_cte, double id_nota_fiscal);
    bool verificarTituloRecebidoCTe(double id_cte);
    bool VerificaBO(int AID_NFe);
    // Number, series and key of the selection's current NF-e, copied into it and into the shown
    // document's row (cached, never written).
    void atualizarNumeracaoDocumento(db::Query& selecao);
    QString buscarPerfilCategoriaNFe(double id_nota_fiscal);
    // Whether the company asks for ICMS payment guides and the cattle purchase order has one.
    bool verificarGuiaRecolhimento(double id_ordem_compra_gado, double codigo_empresa);
    // The cattle purchase order settled with the note's incoming invoice; null for none.
    QVariant buscarOrdemCompraGadoNFe(double id_nota_fiscal);
    void buscarFormatoLayout(double id_layout, QString& formato);

    // Small services
    QString buscarModeloNotaFiscal(double id_nota_fiscal);
    QString buscarMotivoContingencia() const;
    QDate buscarVigenciaNotaTecnica(
        const QString& nota, const QString& modelo, const QString& ambiente, double versao, double empresa);
    // 01/01/2021 for a manifest that does not exist; its model "58" when it has none.
    QDate buscarVigenciaNotaTecnicaMDFe(const QString& nota, double versao, double id_mdfe);
    QString buscarCNPJIntermediadorNFe(double id_nota_fiscal);
    // Whether the manifest exists; its company and model ("58" when it has none), 0 and empty if not.
    bool buscarEmpresaModeloMDFe(double id_mdfe, double& empresa, QString& modelo);
    double buscarEmpresaNotaFiscal(double id_nota_fiscal);
    QString GetNomeDiretorioTemp() const;
    // One row of NORVA.LOG_NORVA committed on its own; never fails.
    void Registra_Log_Retorno(const QString& form, const QString& action, const QString& obs) noexcept;
    void CopiarChaveAcesso1Click(ui::Component* Sender);
    // A click on the access key opens its copy menu at the mouse cursor.
    void DBText4Click(ui::Component* Sender);

    // Send and resolve: the dispatchers (the NF-e when no other kind's tab shows), the selection
    // check ("E" send: at most 50 notes in typing; "R" resolve: notes in processing), the batch.
    void enviarFacade();
    void resolverFacade();
    bool verificaSelecaoEnvio(const QString& operacao);
    virtual void enviarLoteNFe(db::Query& selecao, TRetornoManager& result);
    virtual void enviarNFeIgnorarModo(const QString& id, const QString& chave, TRetornoManager& result);
    double gerarNumeroLoteNFe(QStringList& lote);
    void tratarRetornoContingencia(int id_nota_fiscal, const QString& chave, TRetornoManager& result,
        bool consultaPorChave, const QString& modo, const QString& linha);
    void aplicarSituacaoNFe(const TRetornoManager& retorno, bool reenviarEPEC);
    void consultarDocumentoPorChave(const QString& chave, TRetornoManager& result, double id);
    void consultarNFePorChave(const QString& chave, TRetornoManager& result, double id);
    void descartarNFe(const QString& chave, double id_nota_fiscal);
    void resolverNFe(int id_nota_fiscal, const QString& chave, TRetornoManager& result);
    void setarSituacaoNFeProcessamento(double id_nota_fiscal);
    void setarSituacaoNFeAutorizada(const TRetornoManager& retorno);
    void setarSituacaoNFeDenegada(double id_nota_fiscal);
    // The cancelled situation with its protocol, date and cancellation XML, in replication mode;
    // the business posting too unless this cancellation has run it already.
    void setarSituacaoNFeCancelada(double id_nota_fiscal, const QString& chave_acesso,
        const QString& numero_protocolo_cancelamento, const QString& data_cancelamento);

    // Cancellation: the dispatcher (NF-e and NFS-e), the selection check, the dialog and the loop,
    // one note, the manager's reply, the cancellation XML and the business posting.
    void btnCancelaClick(ui::Component* Sender);
    void cancelarFacade();
    void verificaSelecaoCancelamento(db::Query& query);
    // The in-process form shows its own dialog and cancels through its components.
    virtual void gerenciaCancelamento(db::Query& query);
    void cancelarNFe(const QString& chave, double id_nota_fiscal);
    TRetornoManager validaRetornoCancelamento(
        const QString& retorno, double id_nota, const QString& chave_acesso);
    QString buscarXMLCancelamentoNFe(const QString& chave_acesso);
    void registrarCancelamentoNFe(double id_nota_fiscal, const QDateTime& data_cancelamento);
    db::Query Q_cancelamento { QString::fromLatin1(kDataBase) };
    QString vPossuiNotaSaida = QStringLiteral("0");
    QString vMensagemCancelamento;
    void gravarXMLNFe(const TRetornoManager& retorno);
    void validarRegraTransportadora(double id_nota_fiscal);
    void validarCategoriaNotaEntrada(const QString& tpNF_B11, double id_nota_fiscal);
    void validarSeriePessoaFisica(int serie, bool pessoaFisica);
    void buscarEmailsNFe(
        double id_nota_fiscal, QString& destinatarios, QString& numero_documento, QString& transportadora);
    void adicionarEmailTX2NFe(TNFe& nfe);
    void remarcarSelecao(db::Query& processados);
    // The form's mode and motive recorded on a note sent in Normal mode.
    void registrarFormaEmissaoNFe(TNFe& nfe);
    TIntegracoesEnvioNFe integracoes { *this }; // the send's steps, also a resolve's and a cancellation's
    void enviarFaturamentoSupplierPay();
    void solicitarBoletosSupplierPay();
    void capturarPagamentoCartao();
    void cancelarFaturamentoSupplierPay(double id_nota_fiscal);
    // A key as it may go into a request: 44 digits, else refused.
    static QString chaveRequisicao(const QString& chave);

    // E-mail re-send and XML export: the dispatchers (the NF-e when no other kind's tab shows),
    // the checks (authorised or cancelled notes only; a silent abort after their warning), one
    // request per invoicing address of the recipient, one file per note in the chosen folder.
    void reenviarEmailFacade();
    void exportarXmlFacade();
    void verificaSelecaoReenviarEmail(db::Query& query);
    void verificaSelecaoExportaXml(db::Query& query);
    virtual void gerenciaReenvioemails(db::Query& query);
    void gerenciaExportacao(db::Query& query, const QString& caminho);
    void enviarEmailNFe(
        const QString& chave, const QString& destinatario, const QString& numero, double id_entidade);
    virtual void exportarXMLNFe(const QString& chave, const QString& pasta, double id_nota_fiscal);
    // A failed export of one document's XML: the error shown, the bar given back, the export ended.
    [[noreturn]] void falhaExportacaoXML(const QString& erro);
    // The NFS-e's XML asked of the manager by its issue date and the export number, downloaded from
    // the manager's own address into the folder as <number>.xml, its bytes kept.
    void exportarXMLNFSe(const QString& pasta, double id_nota_fiscal);
    static QString numeroExportacaoNFSe();

    // Small services: documents only of authorised notes or notes issued in contingency; the
    // observations of the selected note (in typing, or with a cancelled one among them); a reply
    // reporting the service paralysed (108 short, 109 without forecast); a state code of the list;
    // the retained ICMS-ST control removed (answers 0); the taxable-unit print flag told to the manager.
    void verificaSelecaoAutorizada(db::Query& query);
    void verificaSelecaoObservacoes(db::Query& query);
    void observacoes();
    bool verificarServicoParalisado(const QString& retorno);
    static bool validarUF(const QString& uf);
    double excluirControleICMSSTRetido(double sequencial_nota_saida);
    void configurarImpressaoUnidadeTributada();
    // "Imprime" and "Preview": the dispatchers (NF-e and NFS-e), the manager's printer, the PDFs
    // fetched from the manager and merged, the conference report of the notes it cannot render.
    void btnImprimeClick(ui::Component* Sender);
    void btnPreviewClick(ui::Component* Sender);
    virtual void imprimeFacade();
    void previewFacade();
    virtual void previewNFe();
    void previewNFSe();
    // The printer of the manager's prints: the preference's choice, or empty for the default.
    virtual QString buscarImpressoraManager() const;
    // The document's PDF asked of the manager ("url=1"), downloaded to `arquivo`; throws on an
    // EXCEPTION reply, an address elsewhere or a body that is not a PDF.
    void buscarPdfDocumento(const QString& caminho, const QString& query, const QString& arquivo);
    // The files merged in list order into prefix + "ddmmyyyyhhmmss.pdf" in the temporary folder.
    // An NFS-e's local file, named by its number: digits only, so that it cannot lead elsewhere.
    static QString caminhoArquivoNumero(const QString& pasta, const QString& numero, const QString& sufixo);
    QString juntarPdfs(const QStringList& arquivos, const QString& prefixo);
    // The imported supplier document of the DFe tab, by vTipo: "Visualizar", "Imprimir", "Exportar".
    virtual void gerenciaDocumentoImportado();
    QString vTipo;
    db::Query Q_XMLMDeExportados { QString::fromLatin1(kDataBase) };
    db::Query Q_DanfeConferencia { QString::fromLatin1(kDataBase) };
    db::Query Q_DanfeConferenciaNFSe { QString::fromLatin1(kDataBase) };
    // The conference DANFE of the notes under key 5, titled for conference or as cancelled;
    // on the screen in the preview window, or straight to the printer.
    void executarRelatorioConferencia(bool cancelado, bool visualiza);
    // "Inutiliza": the number-range disablement of the active kind (NF-e and NFS-e, CT-e).
    void btnInutilizaClick(ui::Component* Sender);
    virtual void inutilizarFacade();
    db::Query Q_Observacoes { QString::fromLatin1(kDataBase) };
    db::DataSource DS_Observacoes { &Q_Observacoes };

    // The NF-e's TX2 text into the record (its key set) and stored with the note; the send's
    // per-note checks and e-mail lines come with the send.
    virtual void gerarTX2NFe(TNFe& nfe);
    // The note back into typing ("D"), committed.
    void setarSituacaoNFeDigitacao(double id_nota_fiscal);

    // The list tabs. gridAtiva: none on the NF-e tab, else the purchase-order or load view when
    // that tab shows, else the view given.
    ui::GridDBTableView* gridAtiva(ui::GridDBTableView* view);
    // The ticked rows' ID_NOTA_FISCAL into key 1, in view order (the load's also counts the
    // ticked redeliveries).
    void selecionarOrdemCompra();
    void selecionarRomaneio();
    void marcarOrdemCompra(int valor);
    void marcarRomaneio(int valor);
    void marcarViagem(int valor);
    void inverterOrdemCompra();
    void inverterRomaneio();
    void inverterViagem();
    void marcarCTeAvulso(int valor);
    void inverterCTeAvulso();
    void b_SelecionarTodosClick(ui::Component* Sender);
    void b_DesmarcarTodosClick(ui::Component* Sender);
    void b_InverterSelecaoClick(ui::Component* Sender);
    void PageControl1Change(ui::Component* Sender);
    void configurarAbaAtiva();
    // The document tabs whose bar and manager set-up configurarAbaAtiva adjusts.
    enum class AbaDocumentos { Viagem, MDFe, Romaneio };
    // Preview on the MDF-e tab's bar.
    virtual bool previewNaAbaMDFe() const { return false; }
    // The print title at `esquerda` and Imprime beside it.
    virtual void posicionarImpressao(int esquerda);
    // The tab's manager set-up for its issuer (`cnpj` empty: the company's own) and its mode list.
    virtual void prepararAbaDocumentos(AbaDocumentos aba, const QVariant& cnpj);
    void carregarModosCTe();
    // The CT-e service status into the panel, when "Atualiza" is enabled; the button comes back
    // with its timer.
    virtual void atualizarStatusCTe();
    void lerStatusCTe(const QString& retorno);
    // The load's trip CT-e on the trip tab, shown when there are any.
    void habilitaEdoc_Nfe_Cte(int sequencial_romaneio);

    // Manager replies. The tab that reads: the MDF-e's and NFS-e's when visible and showing, the
    // CT-e operations' on the CT-e tab or the trip tab showing.
    bool verificarAbaMDFeAtiva() const;
    bool verificarAbaCTeAtiva() const;
    bool verificarAbaNFSeAtiva() const;
    // One consult line into the record (also when it fails), with the company's delimiter.
    void lerRetornoManager(const QString& linha, TRetornoManager& result, double id);
    void lerRetornoManagerNFCe(const QString& linha, TRetornoManager& result, double id);
    QString buscarDescricaoSituacao(const QString& situacao);
    QString buscarDescricaoSituacaoNFCe(const QString& situacao);
    QString extrairXmlProcessado(const QString& texto) const;
    QString extrairXmlEventoCTe(const QString& texto) const;
    // Whether the note's version applies to the MDF-e by the server's date and time.
    bool notaTecnicaVigente(const QString& nota, double versao, double id_mdfe);
    bool notaTecnica2021001Vigente(double id_mdfe);

    // Billing-date control: an error box and a silent abort unless the billing date is open for
    // the company and equals the document's exit date.
    void validarDataFaturamento(const QString& dataFaturamento, const QDate& dataSaida, int empresa);
    // The same, the exit date shown in the refusals as `textoSaida`.
    void validarDataFaturamento(
        const QString& dataFaturamento, const QDate& dataSaida, const QString& textoSaida, int empresa);
    // With the control on, the billing-date check for every normally emitted invoice of the load
    // list, from its first row (the list is left at its end); contingency rows are not checked.
    void validarDataFaturamentoRomaneio(db::Dataset& Q_Romaneio);

    // Printing preference
    void carregarPreferenciasUsuario();
    void carregarImpressorasEdoc(const QString& lista, const QString& impressoraUsuario);
    void gravarPreferenciasUsuario();
    // The printer a document's TX2 names; empty for none.
    virtual QString impressoraEdoc() const;
    // The NF-e TX2 is the in-process form's text.
    virtual bool textoNFeNativo() const { return false; }
    // The environment the NF-e TX2 names when the status panel shows none: the manager's.
    virtual QString ambienteSemPainelTX2();

    // IImplementsEdoc
    void parametroControleDataFaturamento(
        int pParametroDataFaturamento, const QString& pDataFaturamento, int pCodigoEmpresa) override;
    void gerenciarRomaneio() override;
    void gerenciarCTe() override;
    void gerenciarMDFe() override;
    void gerenciarViagem() override;
    void gerenciarNFSe(int id_nota_fiscal) override;
    void gerenciarOrdemCompra(int id_ordem_compra) override;
    TNFe gerenciarNFe(int id_nota_fiscal) override;
    void fncSetIdentificador(const QString& pIdentificador) override { vIdentificador = pIdentificador; }
    void fncSetEmitenteCTe(double pEmitente) override { FEmitente_CTe = pEmitente; }
    db::Query* selecionarNFe() override;
    db::Query* selecionarCTe() override;

    // IManagerCallbacks
    void exibirLog(const QString& texto, ui::TColor cor) override;
    TLogGerenciador logGerenciador() const override;
    void dadosCancelamento(const QString& justificativa, const QString& motivo, int reimprime,
        int id_recepcao_produto, int sequencial_pedido_destino, bool cancelamento_nota) override;
    void InformacoesDoCancelamento(ui::Component* sender) override;
    void InutilizarNFe(const QString& aAno, const QString& aCNPJCPF, TRetornoManager& result,
        const QString& aJustificativa, const QString& aNFFin, const QString& aNFIni, const QString& aSerie,
        const QString& aModelo) override;
    void resolverNFeFacade(db::Query& Q_Notas) override;
    void imprimeCartaFrete(bool p_imprimir) override;
    void previewAbastecimentoViagem(bool p_imprimir) override;
    db::Query& Q_NFeSelecionada() override { return Q_NFeSelecionadaQ; }
    db::Query& Q_ParametrosVendas() override { return Q_ParametrosVendasQ; }
    bool Showing() const override { return ui::Form::Showing(); }
    bool TabSheetRomaneioVisivel() const override { return TabSheetRomaneio.TabVisible(); }
    bool TabSheetNFeVisivel() const override { return TabSheetNFe.TabVisible(); }
    bool TabSheetNFSeVisivel() const override { return TabSheetNFSe.TabVisible(); }
    TDefinicaoQuery Q_NotaFiscal() const override;
    TDefinicaoQuery Q_ItemNota() const override;

    // The NFS-e tab: the service invoices listed under the key handed to gerenciarNFSe, their RPS
    // sent to the manager as TX2, the resolve in two attempts, the discard by the manager's handle
    // and the e-mail to the service taker.
    ui::Grid cxGridNFSe { this, QStringLiteral("cxGridNFSe"), &TabSheetNFSe };
    ui::GridDBTableView cxGridDBTNFSe { this, QStringLiteral("cxGridDBTNFSe"), &cxGridNFSe };
    void montaNFSe();
    void Q_NFSeAfterOpen(db::Dataset& DataSet);
    void configurarModoNFSe();
    db::Query* selecionarNFSe();
    void enviarNFSe(db::Query& query);
    void enviarLoteNFSe(db::Query& query);
    // One line of the send's answer; false when the answer's treatment ends there.
    bool tratarLinhaEnvioNFSe(QString linha);
    void resolverNFSe(db::Query& query);
    void operacaoLoteNFSe(db::Query& query, const QString& operacao, void (TF_eDoc::*lote)(db::Query&));
    void resolverLoteNFSe(db::Query& query);
    TRetornoManager lerRetornoNFSe(const QString& linha);
    void aplicarSituacaoNFSe(const TRetornoManager& retorno);
    QString consultarNFSePorHandle(const QString& handle);
    QString consultarNFSePorIdIntegracao(const QString& id);
    QString consultarNFSePorRps(const QString& cnpj, const QString& rps, const QString& serie);
    QString consultarNFSeExistente(const QString& linha);
    static bool verificarNFSeLocalizada(const QString& retorno);
    QString buscarHandleNFSe(double id);
    void descartarNFSe(double id);
    void atualizarStatusNFSe();
    // The key dialog for one RPS, then the manager asked to resolve the handle (its answer checked).
    void abrirChaveNFSe(const QString& rps);
    void resolverHandleNFSe(const QString& handle);
    void gerarNFSe(TNFe& rNFe);
    tx2::AmbienteTX2NFSe ambienteTX2NFSe();
    virtual void adicionarImpressoraTX2NFSe(TNFe& rNFe);
    void adicionarEmailTX2NFSe(TNFe& rNFe);
    void verificaSelecaoReenviarEmailNFSe(db::Query& query);
    void gerenciaReenvioemailsNFSe(db::Query& query);
    void gerenciaEnvioemailsNFSe(db::Query& query);
    void enviarEmailNFSe(
        int id, const QString& nome_dest, const QString& numero_documento, double id_entidade_dest);
    // The recipient's invoicing addresses (column EMAIL) the e-mail goes to.
    virtual std::unique_ptr<db::Query> consultarEmailsNFSe(double id_entidade_dest);
    // The in-process form sends and resolves without setting the status panel first.
    virtual bool statusAntesOperacaoNFSe() const { return true; }
    virtual void setarSituacaoNFSeAutorizada(const TRetornoManager& retorno);
    QString cnpjNFSe();
    QString ufEmpresaNFSe();
    // Installation settings: the special NFS-e city (its layout) and the manager's NFS-e city.
    static QString cidadeEspecialNFSe();
    static QString cidadeManagerNFSe();

    // The CT-e tab: the CT-e of key 15 (closed ones only), the working selection of key 1, the
    // vehicles of the DACTE's detail band, the tab's own buttons.
    db::Query Q_CTeSelecionado { QString::fromLatin1(kDataBase) };
    db::Query Q_DacteConferencia { QString::fromLatin1(kDataBase) };
    db::Query Q_DacteTransportador { QString::fromLatin1(kDataBase) };
    db::UpdateSQL UpdCTe;
    ui::Panel pnlCTeAvulso { this, QStringLiteral("pnlCTeAvulso"), &TabSheetCTe };
    ui::Button btnAverbarSeguroManual { this, QStringLiteral("btnAverbarSeguroManual"), &pnlCTeAvulso };
    ui::Button btnObservacoesViagem { this, QStringLiteral("btnObservacoesViagem"), &TabSheetViagem };
    void Q_CteAfterOpen(db::Dataset& DataSet);
    void carregarSelecaoCTeAvulso();
    void carregarSelecaoViagem();
    // The CT-e item of the mode list: Normal 1, FS-DA 5, SVC-RS 7, SVC-SP 8.
    TFormaEmissao retornaFormaEmissaoCTe() const;
    // Each refuses with its warning and a silent abort; the selection is walked from its current row.
    void verificaSelecaoExportaXMLCTe(db::Query& query);
    void verificaSelecaoReenviarEmailCTe(db::Query& query);
    void verificaSelecaoCancelamentoCTe(db::Query& query);
    void verificaSelecaoObservacoesCTe(db::Query& query);
    // Each setter is one committed block; a failure raises its own first line and the database's text.
    void setarSituacaoCTeDigitacao(double id_cte);
    void setarSituacaoCTeProcessamento(double id_cte);
    void setarSituacaoCTeAutorizada(const TRetornoManager& retorno);
    void setarSituacaoCTeDenegado(double id_cte);
    // tipo "R": a cancellation a resolve or a send found, posted here; "N": posted by the cancellation.
    void setarSituacaoCTeCancelado(double id_cte, const QString& chave_acesso, const QString& tipo);
    virtual void consultarCTePorChave(const QString& chave, TRetornoManager& result, double id_cte);
    // The database posting of a CT-e's cancellation (date as the manager gives it, day first); an
    // empty justification takes the CT-e's stored one.
    void registrarCancelamentoCTe(double id_cte, const QString& data_cancelamento);
    // The cancellation event's XML; empty on any failure.
    QString buscarXMLCancelamentoCTe(const QString& chave_acesso);
    void remarcarSelecaoCTe(db::Query& selecao);
    void btnObservacoesViagemClick(ui::Component* Sender);
    // The e-mail of each CT-e to the party its taker role names, one request per invoicing address.
    virtual void gerenciaReenvioEmailsCte(db::Query& query);
    void enviarEmailCTe(
        const QString& chave, const QString& destinatario, const QString& numero, double id_entidade);
    // Before each detail band of the DACTE reports: the vehicles of the current CT-e.
    void ppDetailBand4BeforePrint(ui::Component* Sender);
    // "Imprime" on the CT-e: the manager prints the authorised and cancelled ones and those in
    // contingency. "Preview": their PDFs merged into "Dactes", the others in the conference DACTE
    // (key 5) or, issued on paper, in the receipt report ppRCT (key 25).
    void imprimeCTe();
    virtual void previewCTe();
    std::unique_ptr<report::Report> m_dacteConferencia;
    std::unique_ptr<report::Report> m_rct;
    // The CT-e's TX2 into the record (its key set) and stored with the CT-e; the batch group of a
    // send for layouts other than 4.00 (the batch number in both cases); the pre-send check.
    void gerarTX2CTe(TCTe& cte);
    double gerarLoteCTe(QStringList& lote);
    virtual bool validarTagsCTe(const QString& numero, double id_cte);

    // Send and resolve of the CT-e tab (also the trip tab's CT-e): the selection check ("E" send:
    // closed CT-e in typing, a motive in FS-DA; "R" resolve: CT-e in processing), a batch for the
    // older layouts and one request per CT-e in the grid's order for 4.00, the mode recorded on
    // each CT-e sent, a result applied by its situation letter (the discard only when resolving).
    // The CT-e mode chosen on the form, with its motive (the in-process form reads its own list).
    virtual TFormaEmissao formaEmissaoCTe() const { return retornaFormaEmissaoCTe(); }
    // The manager's status is refreshed before a send and a resolve (the components' is not).
    virtual bool statusAntesDoEnvioCTe() const { return true; }
    void gerenciaEnvioCTe(db::Query& selecao);
    bool verificaSelecaoEnvioCTe(const QString& operacao);
    virtual void enviarCTe(db::Query& selecao, TRetornoManager& result);
    void enviarLoteCTe(db::Query& selecao, TRetornoManager& result);
    void enviarCTeIndividual(db::Query& selecao, TRetornoManager& result);
    // The ids of the visible CT-e grid (the trip grid when its tab shows) in its row order.
    std::vector<QVariant> idsGradeCTe() const;
    // The selection's current CT-e checked, its mode recorded, marked in processing and its text
    // ("Formato=tx2" and its TX2) built; false, with a red line, when the check refuses it.
    bool preparaEnvioCTe(db::Query& selecao, TCTe& cte, QStringList& texto);
    // The CT-e's mode recorded again (errors ignored) and the result's error in red.
    void falhaResultadoCTe(TCTe& cte, const QString& texto);
    void gravarFormaEmissaoCTe(TCTe& cte);
    virtual void aplicarSituacaoCTe(const TRetornoManager& retorno, bool resolvendo);
    // The result's XML (else the manager's) into ARQUIVO_CTE; a refused fetch keeps the stored one.
    void gravarXMLCTe(const TRetornoManager& retorno);
    // A non-empty XML into the CT-e's ARQUIVO_CTE, committed.
    void gravarArquivoCTe(double id_cte, const QString& xml);
    // A CT-e the manager does not know is no error.
    void descartarCTe(const QString& chave, double id_cte);
    void gerenciaResolveCTe(db::Query& selecao);
    // Consulted, resolved at the manager while it holds the CT-e unfinished, the outcome applied;
    // errors are logged. Only the manager's refusal sends the CT-e back into typing.
    virtual void resolverCTe(int id_cte, const QString& chave, TRetornoManager& result);
    void solicitarResolucaoCTe(int id_cte, const QString& chave);
    void exibirLogRetornoCTe(const TRetornoManager& retorno);
    // Cancellation: the dispatcher's CT-e branch, the dialog and the loop, one CT-e (its checks, the
    // posting and the manager's answer in one transaction), the answer read, the category's flag.
    db::Query Q_CancelamentoCTe { QString::fromLatin1(kDataBase) };
    void montaCancelamentoCTe();
    void cancelarCTeFacade();
    virtual void gerenciaCancelamentoCTe(db::Query& selecao);
    void mostraDialogoCancelamentoCTe();
    bool cteCancelavel(double id_cte);
    // The checks and the processing mark before a CT-e's cancellation is posted; false when it is not.
    bool preparaCancelamentoCTe(double id_cte);
    virtual void cancelarCTe(double id_cte);
    // The status code of "protocol|code|motive"; the motive raised unless 101 or 135, else the
    // cancellation's columns written (uncommitted) and the motive logged green.
    QString validaRetornoCancelamentoCTe(const QString& retorno, double id_cte);
    void gravarCancelamentoCTe(double id_cte, const QString& protocolo, const QString& data);
    double verificarCTeEmitidoForaSistema(double id_cte);
    // The mode change at the manager, the manager's mode ("NORMAL" or "CONTINGENCIA") and one XML
    // exported as folder + "/" + key + ".xml".
    virtual void alterarModoCTe(const QString& modo);
    QString retornaModoCTe();
    virtual void exportarXMLCTe(const QString& chave, const QString& pasta, double id_cte);

    // The cargo-insurance endorsement of the CT-e: "Averbar Seguro" (the CT-e tab's button and the
    // trip tab's), after a send, a resolve and a cancellation. Each CT-e of the selection is endorsed
    // at its insurer (a cancelled one has its endorsement cancelled), then the cancellations still
    // pending are retried; each reply is stored in one transaction of its own.
    db::Query Q_CtePendenteAverbacaoSeguro { QString::fromLatin1(kDataBase) };
    db::Query Q_insereAverbacao { QString::fromLatin1(kDataBase) };
    db::Query Q_ExcluiAverbacao { QString::fromLatin1(kDataBase) };
    // The insurer's endorsement service (the CT-e id, a cancellation); replaceable in tests.
    std::function<TXMLAverbacao(double, bool)> averbacaoSeguradora = EnviaAverbacaoCTe;
    void montaAverbacaoSeguro();
    void btnAverbarSeguroClick(ui::Component* Sender);
    // With `atualizaStatus` the CT-e service status is read first when the selection has rows.
    virtual void gerenciaAverbacaoSeguro(db::Query& selecao, bool atualizaStatus);
    void averbarSeguroCTe(db::Query& ctes);
    void gravaRetornoAverbacao(const TXMLAverbacao& retorno, bool cancelamento, double idCte);
    // Key 1 refilled with the pending cancelled CT-e; Q_CTeSelecionado reopened over them.
    db::Query* selecionarCTeAverbacaoPendente();
    // Key 1 and Q_CTeSelecionado back to the CT-e given, ticked again in the list.
    void remarcarCTeSelecionados(const std::vector<double>& ids);

    TDadosCancelamento cancelamento;

    // The load, trip and purchase-order tabs: the look-ups that link a load to its trip CT-e and
    // MDF-e, the remembered load and trip whose links were last resolved, the tabs' own buttons.
    db::UpdateSQL upd_Romaneio;
    db::UpdateSQL upd_OrdemCompra;
    db::UpdateSQL Upd_Viagem;
    db::Query Q_VerificaFat_NFe_CTe { QString::fromLatin1(kDataBase) };
    db::Query Q_VerificaFatVia_MDFe { QString::fromLatin1(kDataBase) };
    db::Query Q_MDFeRomaneioViagem { QString::fromLatin1(kDataBase) };
    db::Query Q_VerificaControle { QString::fromLatin1(kDataBase) };
    ui::Button btnDesfazer { this, QStringLiteral("btnDesfazer"), &Panel1 };
    ui::Panel pnlViagem { this, QStringLiteral("pnlViagem"), &TabSheetViagem };
    ui::Button btnDesfazerFaturamentoCTe { this, QStringLiteral("btnDesfazerFaturamentoCTe"), &pnlViagem };
    ui::Button btnAverbarSeguro { this, QStringLiteral("btnAverbarSeguro"), &pnlViagem };
    int v_sequencial_romaneio_selecionado = 0;
    int v_sequencial_viagem_selecionada = 0;
    int v_id_viagem_romaneio = 0;
    void montaRomaneio();
    void montaViagem();
    void montaOrdemCompra();
    // The form's own datasets closed (the load tab's entry point closes them on its way out).
    void fecharConsultasAbas();
    void Q_RomaneioAfterOpen(db::Dataset& DataSet);
    void Q_RomaneioAfterScroll(db::Dataset& DataSet);
    void Q_ViagemAfterOpen(db::Dataset& DataSet);
    void Q_ViagemAfterScroll(db::Dataset& DataSet);
    void verificarViagemRomaneio(int sequencial_romaneio);
    void verificarMDFeRomaneioViagem(int sequencial_romaneio, int id_cte_viagem);
    void habilitaEdocViagem(int sequencial_romaneio, int id_cte_viagem);
    // The slaughter batches of the order's settlements on a closed SIGSIF tally.
    bool verificarApuracaoAbateFechada(int id_ordem_compra);
    // The check box of a CT-e grid: the buttons follow the last CT-e of the selection.
    void cxGridDBTViagemSelPropertiesEditValueChanged(ui::Component* Sender);
    void cxGridDBTCTeAvulsoSelPropertiesEditValueChanged(ui::Component* Sender);
    void habilitarBotoesCTeSelecionado();
    // On the trip CT-e of a load, each selected CT-e whose outgoing NF-e is not authorised, as
    // "CTe <number> - NFe <number>"; none otherwise.
    QStringList cteComNFeNaoAutorizada();
    void btnExportaRomaneioExcelClick(ui::Component* Sender);

    // Undoing an invoicing: the loads' orders (each in one transaction with its webhook post and its
    // retained ICMS-ST release) and the trip CT-e (each committed by its own block).
    void verificaSelecaoFaturamento(db::Query& selecao);
    void btnDesfazerClick(ui::Component* Sender);
    void btnDesfazerFaturamentoCTeClick(ui::Component* Sender);
    void desfazerFaturamentoCTe(int id_cte_viagem, int id_cte);
    virtual void desfazerFaturamentoPedido(db::Dataset& linha);
    // The availability of the entry items the invoice's control rows used, then the rows removed.
    void liberarControleICMSSTRetido(double sequencial_nota_saida);
    // The load's reclassification posted to the webhook API ("D" for an undo), when it applies.
    void postarReclassificacaoWebhook(const QString& AId_Reclassificacao, const QString& AOperacao);

    // The MDF-e tab: its datasets, controls and operations.
    TAbaMDFe abaMDFe { *this };
    // The freight letters of the selected CT-e; the incoming invoices when the documents dialog closes.
    TCartaFrete cartaFrete { *this };
    void geraNotaEntradaCartaFrete() { cartaFrete.geraNotaEntradaCartaFrete(); }
    // The delivery receipts and the stub list of the selected NF-e ("Comprovantes").
    TComprovantes comprovantes { *this };
    void btnComprovanteClick(ui::Component*) { comprovantes.btnComprovanteClick(); }
    db::Query* selecionarMDFe() override;
    // The MDF-e operations the dispatchers route to; the in-process form does them through its
    // MDF-e component.
    virtual void enviarSelecaoMDFe(db::Query& selecao) { abaMDFe.transmitirMDFe(selecao); }
    virtual void resolverSelecaoMDFe(db::Query& selecao) { abaMDFe.resolverSelecaoMDFe(selecao); }
    virtual void atualizarStatusMDFe() { abaMDFe.atualizarStatusMDFe(); }
    virtual void alterarModoMDFe(const QString& modo) { abaMDFe.alterarModoMDFe(modo); }
    virtual void previewMDFe() { abaMDFe.previewMDFe(); }
    virtual void reenviarEmailMDFe() { abaMDFe.reenviarEmailFacadeMDFe(); }
    virtual void exportarXmlMDFe() { abaMDFe.exportarXmlFacadeMDFe(); }
    virtual void cancelarFacadeMDFe() { abaMDFe.cancelarFacadeMDFe(); }

    // "Documentos" (both bars), "Certificados" and "Termo Compromisso": for CT-e the transport
    // documents dialog over key 16; for NF-e (key 7) the duplicates (key 8), the bank slips (key 9),
    // the return voucher, the pending delivery stubs and the pallet voucher, each in its preview
    // (their datasets and reports in TDadosDocumentosEdoc).
    void montaDocumentos();
    void montaBotoesDocumentos();
    void btnDocumentosClick(ui::Component* Sender);
    void BtnCertificadosClick(ui::Component* Sender);
    void btnTermoCompromissoClick(ui::Component* Sender);
    void documentosCTe();
    void documentosNFe();
    QString escolheTextoDuplicata();
    // By the system parameter imprime_duplicata; a layout it does not know aborts the documents.
    void imprimeDuplicatas(TF_eDocImpressaoBoleto& boleto);
    // False at the first title account (not paid by card) whose slips are not certified.
    bool verificarBoletosHomologados();
    // True when no title of the invoices in key 9 is still open.
    bool verificarTitulosBaixados();
    // The remittance type of the selection's slip account: "PG", "PM", "PA", else "SM".
    virtual QString obterTipoRemessaBoleto();
    bool permiteBoletoDevolucaoEntrada(double empresa);
    void habilitaControlesImpressao(bool habilitar, bool habilitarCasoException);
    void previewDocumento(report::Report& relatorio, db::Query& dados, const QString& pipeline);

protected:
    friend class TAbaMDFe;
    // The frame under another class name (the in-process form), not held as the server variant's form.
    TF_eDoc(ui::Component* AOwner, const QString& classe);
    // The posting and the replicated update to "C" with the cancellation XML given.
    void gravarSituacaoNFeCancelada(double id_nota_fiscal, const QString& numero_protocolo_cancelamento,
        const QString& data_cancelamento, const QString& xml);
    // The note the running cancellation has posted (-1 for none).
    double vCancelamentoRegistrado = -1;
    void abreCancelamento(double id_nota_fiscal);
    // What the NF-e manager of either form does first: the NF-e page with the note open, the
    // company's sales parameters (true when it issues NF-e), and the open note as returned.
    void abrirNotaGerenciada(int id_nota_fiscal);
    bool lerParametrosVendasNFe();
    // The printed-invoice panel of a company that issues no NF-e, in place of the operation bar.
    void exibirPainelImpressao();
    TNFe registroNFe();
    // True, after telling the clerk, when a selection on the purchase-order page mixes an incoming
    // note with its return.
    bool recusaEntradaComDevolucao(db::Query& selecao);
    // What follows the resolution of the selected notes.
    void concluirResolucao(db::Query& Q_Notas);
    // The note is authorised and tied to no live MDF-e (a warning otherwise).
    bool notaCancelavel(double id_nota_fiscal);
    // The error dialog of a failed cancellation, by UTILIZA_NFE; the failure is raised again.
    [[noreturn]] void falhaCancelamento(const QString& texto);
    void montaCancelamento();
    void montaObservacoes();
    void montaImpressao();
    void montaDocumentoImportado();
    std::unique_ptr<report::Report> m_relatorio;
    std::unique_ptr<report::Report> m_relatorioNFSe;
    void verificaSelecao(db::Query& query, bool email);
    void montaSQL();
    void montaAbas();
    void montaCTe();
    void montaImpressaoCTe();
    void carregaSelecaoCTe(const ui::GridDBTableView& view);
    bool abreAbaCTe();
    // The billing-date control and the "Processo sem Controle" refusal of `evento`, then the
    // operation with the bar's buttons disabled around it.
    void executaOperacao(const QString& evento, const std::function<void()>& operacao);
    QString postaLote(const QStringList& lote);
    QStringList consultaLote(double numero);
    void selecionaMarcados(ui::GridDBTableView& view, bool contaReentregas);
    // Ticks or unticks the first visible tab among purchase orders, loads, trips and CT-e.
    void marcarAbaVisivel(int valor);
    // Ticks (1), unticks (0) or inverts (-1) the rows in view order; past `limite` ticked rows
    // the rest are unticked.
    void marcaLinhas(db::Query& q, ui::GridDBTableView& view, int valor, bool reabre, int limite = -1);
    void barraDaAba(bool comprovantes, bool documentos, bool termo, bool encerra, bool preview, bool exporta,
        bool inutiliza, bool certificados);
    void montaTela();
    void montaRegistroNFe();
    void montaRegistroDFe();
    bool documentoImportado() const;
    int paisEmpresa() const;
    [[noreturn]] void operacaoIndisponivel(const QString& operacao) const;
};

// Registers the form as the server variant of CriaGerenciadorEdoc (the module's start-up block).
void RegistraGerenciadorServidor();
