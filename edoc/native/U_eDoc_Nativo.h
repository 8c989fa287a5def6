#pragma once

// "Gerenciador e-Doc", the in-process variant: the server form's frame (tabs, datasets, selection,
// log panel, billing-date control, TX2 builder), with the NF-e, CT-e and MDF-e handed to the
// fiscal components the form owns instead of the manager server. The modes are the components'
// operation modes and the service status is asked through them, per authoriser.

#include <functional>
#include <memory>
#include <vector>

#include <QImage>
#include <QString>

#include "edoc/native/U_eDoc_Nativo_ImpressaoFormulario.h"
#include "edoc/native/U_eDoc_Nativo_MDFe.h"
#include "edoc/server/U_eDoc.h"
#include "edoc/server/U_eDoc_Expedicao.h"
#include "edoc/support/ParametrosEdoc.h"
#include "platform/fiscal/Component.h"

class TF_eDoc_Nativo : public TF_eDoc, public EscritorExpedicaoTexto, public VarianteNotificacaoRomaneio {
public:
    // Owned by the application object; gerenciarNFe frees it once its caller's handler returns.
    explicit TF_eDoc_Nativo(ui::Component* AOwner = nullptr);
    ~TF_eDoc_Nativo() override;

    // The expedition file's text layouts by the in-process writer.
    QString formatoLayoutExpedicao(double idLayout) override;
    bool escreverTextoExpedicao(db::Query& dados, const std::vector<expedicao::Coluna>& colunas,
        const QString& codigo, double idLayout, const QString& arquivo) override;
    // The load's notifications: the expedition file's addresses with the company's mail settings;
    // the carrier's notification with "<key>.xml" (the selection's ARQUIVO_NFE) and "<key>.pdf"
    // (its DANFE by the NF-e component on Caminho_RTM) of each group invoice in the selection,
    // inserted in one transaction, the files removed once read.
    std::unique_ptr<db::Query> emailsExpedicao(double id_entidade_dest, double codigo_empresa) override;
    void anexarDocumentosTransportadora(
        double id_notificacao, const QStringList& chaves, db::Query& selecao) override;
    // The note's DANFE into the PDF file by the NF-e component (batch "1", format 1, no third party),
    // on the company's template, else the component's portrait one.
    void exportarDanfe(const QString& xml, const QString& arquivoPdf);

    // "Imprime" and "Preview" through the components, from the XML stored with each document, on
    // the printer chosen on the form (FNomeImpressora); NFS-e stay on the manager, whose prints go
    // to its default printer. The dispatchers are the server form's, in its order.
    void imprimeFacade() override;
    // The NF-e and NFS-e of the selection: a note that fails is named in the outcome and left out,
    // only the PDFs made are merged into "Danfe" and printed by the shell.
    void imprimeNFeNativo();
    void imprimeCTeNativo();
    void imprimeMDFeNativo();
    // Each note to show exported into the private temporary folder under its key, merged into
    // "Danfe" and opened; a note whose export fails is a red line and left out. The rest is the
    // conference DANFE.
    void previewNFe() override;
    void previewCTe() override;
    // The imported supplier document: "Visualizar" and "Imprimir" both render its XML and open the
    // PDF (only for an invoice "Fechada"); "Exportar" saves the XML as the server form does.
    void gerenciaDocumentoImportado() override;
    // The note's DANFE (DANFCE for a consumer invoice) into the PDF file.
    void exportarDanfeNota(const QString& xml, const QString& arquivoPdf);
    // The note's stored XML; without one, the NF-e component's "<key>-nfe.xml", then stored on
    // the note. Empty when neither exists.
    QString xmlNotaSelecionada(db::Query& selecao);
    // The CT-e's stored XML (ARQUIVO_CTE).
    QString arquivoCTe(double id_cte);

    // The components of the form (configured by the factory); the NFC-e's only for a consumer invoice.
    std::unique_ptr<fiscal::NfeComponent> fcNFe;
    std::unique_ptr<fiscal::CteComponent> fcCTe;
    std::unique_ptr<fiscal::MdfeComponent> fcMDFe;
    std::unique_ptr<fiscal::NfceComponent> fcNFCe;

    // The printer of the documents, in place of the server form's printing preference.
    ui::Label lblImpressoras { this, QStringLiteral("lblImpressoras"), &GroupBoxImpressao };
    ui::ComboBox cmbImpressoras { this, QStringLiteral("cmbImpressoras"), &GroupBoxImpressao };

    bool FIs_NFCe = false;
    QString Caminho_Logo;
    QString Caminho_RTM;
    int FIntervaloConsultaSefaz = 5000;
    int FNumeroTentativas = 2;
    QString FNomeImpressora;

    // Creation, in this order: the base form's, the slip dataset's design text kept, the billing-date
    // fields and the cancellation flags cleared, the DFe tab hidden, the printers, the two settings
    // files ("nfeConfig.ini" beside the host program, "eDOC.ini" in the user's temporary folder).
    void FormCreate(ui::Component* Sender) override;
    // The caption of the certificate's date in the warning line.
    ui::Label lblTituloDataCertificado { this, QStringLiteral("lblTituloDataCertificado"),
        &pnlVerificaCertificado };
    // The slip data of the titles; its design text, restored before every opening. The slip
    // datasets are the send steps' (shared with the server form), under this form's text.
    db::Query& Q_ParametrosPlugBoleto = integracoes.Q_ParametrosPlugBoleto;
    QString& FSQLPlugBoleto = integracoes.FSQLPlugBoleto;
    db::Query& Q_NotasPlugBoleto = integracoes.Q_NotasPlugBoleto;
    db::Query& Q_NotaSaidaPlugBoleto = integracoes.Q_NotaSaidaPlugBoleto;
    db::Query& Q_SolicitaPlugBoleto = integracoes.Q_SolicitaPlugBoleto;
    db::Query& Q_Obs_Bancos = integracoes.Q_Obs_Bancos;
    // The company's logo and DANFE template; without a template, the NF-e component's portrait one.
    void Q_ParametrosAfterOpen(db::Dataset& DataSet);
    // The billing-date check of one note, the dates in the refusals as given.
    void validaDataFaturamento(
        const QString& dataFaturamento, const QString& dataSaida, double codigoEmpresa);
    void parametroControleCTe(double vEmitente_CTe);
    // The certificate's expiry of the kind ("nfe", "cte", "mdfe"; none for "nfse") under the panel,
    // red with its warning when close or past, navy otherwise.
    void VerificaVencimentoCertificado(const QString& tipo) override;
    void carregarImpressoras();
    void lerConfiguracaoConsulta();
    void selecionarImpressoraConfigurada();
    void gravarImpressoraConfigurada();
    void cmbImpressorasCloseUp(ui::Component* Sender);
    // The printer a document's TX2 names: the preference's printer when the user prints through the
    // manager (flag 1) and has one chosen; empty otherwise.
    QString impressoraEdoc() const override;
    bool textoNFeNativo() const override { return true; }
    // The coupon operations are the server form's, over the manager; but the payment blocks carry
    // the fields of note 2023.004 once it is in force, and the manager's prints take its default
    // printer (this form has no printing preference).
    bool pagamentosNotaTecnica2023004() const override { return true; }
    QString buscarImpressoraManager() const override { return {}; }
    // The NFC-e component's environment; none without the component.
    QString ambienteSemPainelTX2() override;

    // Frame
    TNFe gerenciarNFe(int id_nota_fiscal) override;
    // The load and trip tabs without a manager login: the parameters reopened, the certificate's
    // expiry, the motives, the kind's mode list with its first entry and the component's status;
    // the load tab deletes only key 14 when it closes and lists the NF-e modes again.
    void gerenciarRomaneio() override;
    void gerenciarViagem() override;
    // The purchase-order tab likewise (NF-e), the certificate's expiry after the component's status.
    void gerenciarOrdemCompra(int id_ordem_compra) override;

    // The pending slips of the load and NF-e tabs: the NF-e selection's count of them and the load
    // list's three columns of the buyer's remittance, "Gerar Boleto", the documents' question about
    // the slips not generated yet; the order list's reversed settlement invoices and the
    // conference's address complement.
    ui::Button btnGerarBoleto { this, QStringLiteral("btnGerarBoleto"), &Panel1 };
    void montaBoletosPendentes();
    void montaListasNativas();
    // "Gerar Boleto": on the load or NF-e tab, the slips of an authorised selection generated once,
    // when one of its invoices has pending slips; the selection ticked again.
    void btnGerarBoletoClick(ui::Component* Sender);
    // The question about the pending slips of the invoices in key 9, as confirmaGeracaoBoleto asks it.
    bool confirmarEnvioBoleto(int& resposta);
    // The slip step of "Documentos": a failure is a red line and the documents go on.
    void geraBoletosDocumentosNativo(TF_eDocImpressaoBoleto& boleto, bool somenteGerados);
    // "Gerar Boleto" goes with the extras.
    void habilitarBotoes(bool habilitar, bool manterAuxiliares) override;
    // A load billed on behalf of a buyer whose remittance is closed is not undone here.
    void desfazerFaturamentoPedido(db::Dataset& linha) override;
    static bool remessaContaOrdemFechada(db::Dataset& linha);
    // The NF-e or CT-e mode list with its first entry, the component's status, the motive box
    // while the component is not in normal mode, and the environment's caption.
    void prepararModosComponente(fiscal::DocumentKind tipo);
    void exibirAmbiente(fiscal::Environment ambiente);
    void reabrirParametrosEdoc(const QVariant& cnpj = {});
    void consultarModoManager() override { }
    void btnEnviaClick(ui::Component* Sender);
    void btnResolveClick(ui::Component* Sender);
    void FormShow(ui::Component* Sender) override;
    // One protocol record of a reply onto the form's result record (the key's parts, the letter of
    // the status, EPEC); a failure becomes the manager's problem text.
    void converterRetornoSefaz(const TRetornoManager& origem, TRetornoManager& result, double id);

    // Modes and status (through the components)
    void carregarModosNFe() override;
    void carregarModosCTe();
    void carregarModosNFCe();
    // Tab change: Preview also on the MDF-e tab, left of Imprime; the set-up through the
    // parameters and the kind's modes with "Normal" chosen, the status left to its timer.
    bool previewNaAbaMDFe() const override { return true; }
    void posicionarImpressao(int esquerda) override;
    void prepararAbaDocumentos(AbaDocumentos aba, const QVariant& cnpj) override;
    TFormaEmissao retornaFormaEmissaoNFe() const override;
    TFormaEmissao retornaFormaEmissaoCTe(TFormaEmissao anterior = {}) const;
    void consultarStatusSefazNFe();
    void consultarStatusSefazCTe();
    void consultarStatusSefazMDFe();
    void consultarStatusSefazNFCe();
    void alterarModoNFe(const QString& modo) override;
    void atualizarStatusNFe() override;
    // The FS-DA item is marked by its text, wherever it stands in the list.
    void desabilitarItemCombo(ui::ComboBox* combo, int indice, bool flag) override;

    // Send
    void enviarLoteNFe(db::Query& selecao, TRetornoManager& result) override;
    // True when the load has an order billed on behalf of a buyer without the buyer's sale-note key
    // or with the remittance open; a check that fails is logged in red and holds the send back.
    bool verificaRemessaContaOrdem(double sequencialRomaneio);
    // While the load tab is visible: the check over the current load, its refusal line logged.
    bool recusaRemessaContaOrdem();
    void enviarNFeIgnorarModo(const QString& id, const QString& chave, TRetornoManager& result) override;
    void tratarRetornoContingencia(int id_nota_fiscal, const TRetornoManager& protocolo,
        TRetornoManager& result, bool consultaPorChave, const QString& modo);
    void aplicarSituacaoNFe(const TRetornoManager& retorno, bool reenviarEPEC);
    void consultarNFePorChave(const QString& chave, TRetornoManager& result, double id);
    void setarSituacaoNFeAutorizada(
        const QString& protocolo, const QString& dataAutorizacao, const QString& situacao, double id);
    void setarSituacaoNFeCancelada(double id_nota_fiscal, const QString& protocolo_cancelamento,
        const QString& data_cancelamento, const QString& xml_cancelamento);
    void gravarXMLNFe(double id_nota_fiscal, const QString& xml);
    void setarReciboNFe(double id_nota_fiscal, const QString& recibo);
    // The text of the component's "<key>-nfe.xml" (UTF-8); empty when there is none.
    QString lerXMLComponente(const QString& chave) const;

    // Cancellation: the in-process dialog, the event through the NF-e or NFC-e component, the
    // situation asked again by key, the "-caneve.xml" file as the cancellation XML.
    void InformacoesDoCancelamento(ui::Component* sender) override;
    void gerenciaCancelamento(db::Query& query) override;
    // The printed-invoice panel's steps ("Imprime", "Integral", "Formulário").
    TImpressaoFormularioNativo& impressaoNativa();
    void cancelarNFe(double id_nota_fiscal);
    // The consult's record, kept for the caller that wants it; nothing in the form calls it.
    TRetornoManager validaRetornoCancelamento(
        const TRetornoManager& retorno, double id_nota, const QString& chave_acesso);
    // The consumer invoice's coupon cancelled, with the cancellation time (dd/MM/yyyy hh:mm:ss),
    // the motive and the user; inside the caller's transaction, no commit.
    void setarSituacaoCupomCancelado(
        const QString& data_cancelamento, const QString& motivo, const QString& usuario, double id_cupom);
    // The text of the component's "<key>-caneve.xml"; empty when there is none.
    QString lerXMLCancelamento(const QString& chave) const;

    // Point-of-sale coupons: the server form's operations over the manager, with these. The NF-e
    // of a coupon hands the record read from the manager's reply back to its caller (the coupon
    // send routes its NF-e kind here); a reply's reading under a contingency form raises its
    // failure, the record still filled.
    void enviarNFeCupom(ui::RichEdit* mmFita, const TFormaEmissao& forma, TRetornoManager& result,
        TTipoEnvioNFCe TipoEnvio, double idCupom);
    void enviarNFePDV(ui::RichEdit* mmFita, const TFormaEmissao& forma, TRetornoManager& result,
        TTipoEnvioNFCe TipoEnvio, double idCupom) override;
    void tratarRetornoNFCe(const QString& chave, const QString& retorno, TRetornoManager& result,
        const QString& formaEmissao, bool isNFe, double idCupom);
    void setarSituacaoCupomAnulado(double idCupom) { setarSituacaoNFCeNaoTransmitida(idCupom); }
    void atualizarDataEmissaoCupom(double idCupom) { atualizarDataEmissaoNFCe(idCupom); }
    void retornaDescricaoSituacaoNFCe(const QString& situacao, QString& descricao)
    {
        descricao = buscarDescricaoSituacaoNFCe(situacao);
    }
    void verificaRejeicaoNFCe(const QString& retorno) const { validarRejeicaoInutilizacao(retorno); }
    // The manager's NFC-e mode from a point-of-sale code; a refusal in the reply is an error too.
    void SetarModoManagerNFCe(const QString& modo) override;
    // The emission type of the company's points of sale and its log, on the module's database
    // (tcBDE) or on the point-of-sale connection (tcDBE); every value bound.
    QString basePDVs(TTipoConexao TipoConexao) const override;
    void AtualizarTipoEmissaoPDVs(const QString& TipoEmissao, TTipoConexao TipoConexao,
        const QDateTime& Data_Contingencia, const QString& Motivo_Contingencia, double Codigo_Empresa);
    void InserirLogTipoEmissao(const QString& Motivo, const QString& Usuario, TTipoConexao TipoConexao,
        const QString& ContingenciaForma, double CodigoEmpresa, double IdUsuario, double TipoEmissao,
        double SequencialPDV);
    // The CF-e of the SAT device is not sent from this form: its resend asks the device and only
    // brings the coupon up to date.
    TRetornoManager EnviarCFeSAT(double id_Cupom, ui::RichEdit* mmFita,
        const TFormaEmissao& FormaEmissaoSelecionada, TTipoEnvioNFCe TipoEnvio) override;

    // E-mail and XML export. After a send (the flag) the check is skipped and only authorised
    // notes are mailed, without log lines but for a failure.
    void verificaSelecaoReenviarEmail(db::Query& query, bool pEnviandoAposAutorizacao);
    void gerenciaReenvioemails(db::Query& query) override;
    void gerenciaReenvioemails(db::Query& query, bool pEnviandoAposAutorizacao);
    void enviarEmailAposAutorizacao();
    void enviarEmailNFe(const QString& chave, bool mostraMensagens, const QStringList& xml,
        double codigo_empresa, const QString& destinatario, const QString& numero, double id_entidade);
    void exportarXMLNFe(const QString& chave, const QString& pasta, double id_nota_fiscal) override;
    // The company's SMTP password, read at use.
    fiscal::Secret senhaEmail(double codigo_empresa) const;

    // Number-range disablement through the NF-e component.
    void InutilizarNFe(const QString& aAno, const QString& aCNPJCPF, TRetornoManager& result,
        const QString& aJustificativa, const QString& aNFFin, const QString& aNFIni, const QString& aSerie,
        const QString& aModelo) override;

    // NF-e tab support. FS-DA is permitted when the company's sales parameters say so (1, or null);
    // a company without parameters has not permitted it. The show handler asks it.
    bool verificaPermiteContingenciaFSDA(double codigo_empresa);
    bool permiteContingenciaFSDA(double empresa) override { return verificaPermiteContingenciaFSDA(empresa); }
    // True when the cattle purchase order has slaughter batches in a closed SIGSIF
    // apuração (a situation other than A): its settlement invoice takes no cancellation.
    bool verificaApuracaoAbateFechada(int id_ordem_compra_gado);
    double retornaEmpresaNotaFiscal(double id_nota_fiscal);
    // On the point-of-sale connection.
    double retornaEmpresaCupom(double id_cupom);
    // The loads the send placed under key 14 of NORVA.CLAUSULA_IN whose company monitors its trips.
    db::Query Q_RomaneioEnvioMonitoramentoViagem { QString::fromLatin1(kDataBase) };
    // Each load without pending invoices and with status "P" or 0 handed to the trip-monitoring form;
    // a load that fails is logged in red and the next one follows.
    void enviarMonitoramentoViagem();
    // After the NF-e tab's send, for a company whose trips Trafegus monitors (UTILIZA_MONITORAMENTO_VIAGEM
    // 1, LAYOUT_INTEGRACAO "T"): the loads of the sent notes put under key 14, handed off, and the
    // key emptied again.
    void integrarMonitoramentoViagemEnvio();
    bool utilizaMonitoramentoViagemTrafegus(double codigo_empresa);
    // A load's outcome at the trip-monitoring form: billed (vViagemFaturada) and its reply.
    struct TEnvioMonitoramento {
        bool faturada = false;
        QString retorno;
    };
    // Notes registered in EPEC, from the dataset's current row on (ID_NOTA_FISCAL, CHAVE_ACESSO,
    // ARQUIVO_NFE), sent as one batch; each protocol of the receipt sets its own note (receipt number,
    // situation, XML; one still in processing under EPEC sent again in Normal mode). A batch not
    // received and a protocol of no listed note are red lines.
    void enviar_nfeEpec_completo(db::Query& notas);
    // One enviNFe (batch 1, asynchronous) of the NFe elements of the stored XMLs.
    static QString montarLoteEpec(const QStringList& xmls);
    // The authorised note as nfeProc: the NFe of its stored XML and the protNFe of its key in the
    // receipt's reply; empty when either is missing.
    static QString montarNFeProcEpec(
        const QString& xmlNota, const QString& retornoRecibo, const QString& chave);
    // The trip-monitoring form's road for one load (its company and load set, its show and send
    // handlers run, its outcome read), installed by whoever links that form; none: the load fails.
    using EnvioMonitoramentoViagem = std::function<TEnvioMonitoramento(ui::Component*, int, double)>;
    static EnvioMonitoramentoViagem& envioMonitoramentoViagem();
    // The slip parameters reopened on their design text; the slip datasets closed.
    void reabrirParametrosPlugBoleto();
    void fecharConsultasPlugBoleto();

    // Supplier Pay, the credit product of the customers whose analysis form is 2: the server
    // form's steps (the pre-authorisations revalidated before the load tab's send, a failure
    // stopping it; the authorised notes billed and their slips asked for after it, a failed
    // billing putting its note back in processing; a cancelled note's billing cancelled in one
    // transaction, a refusal rolled back, the note in processing and the error raised).
    void supplierPayPreAutorizacao() { integracoes.validarPreAutorizacaoSupplierPay(); }
    void supplierPayFaturamento() { integracoes.enviarFaturamentoSupplierPay(); }
    void supplierPayBoletos() { integracoes.solicitarBoletosSupplierPay(); }
    void supplierPayCancelamento(double idNotaFiscal)
    {
        integracoes.cancelarFaturamentoSupplierPay(idNotaFiscal);
    }

    // Slips through the web API. The remittance type of the account of the first open slip title
    // of the selection's notes (key 1), as the server form reads it: "PG" for an account
    // registered at the API, else its type, "SM" without one; no other key list is touched.
    QString retornaTipoRemessaConta();
    // Before Q_ParametrosPlugBoleto opens: the load tab's invoices (key 9) or the current NF-e's
    // titles (key 10) with their criterion, the order clause, the value option and today.
    void Visi(db::Dataset& DataSet);
    void atualizaNotasPlugBoleto();
    // The run: bank numbers for titles without one, the titles included at the API, their PDFs
    // fetched and printed; keys 9, 10, 12 and 13 emptied and the five datasets closed in every
    // case. A title whose bank number failed is a red line and is left out.
    void processaPlugBoleto();
    void imprimeBoletosPlugBoleto(ui::Component* form);
    bool geraNossoNumero(int sequencialTituloReceber);
    // True when a title of the outgoing invoices in key 9 has no generated slip.
    db::Query Q_TituloSemBoleto { QString::fromLatin1(kDataBase) };
    bool existemBoletosPendentes();
    // Before the documents button generates slips: 6 without a question when none is pending,
    // else the "Alerta" form's answer; false only for its Cancel (2).
    bool confirmaGeracaoBoleto(int& resposta);
    // The slips after a send or a resolve, by the remittance type.
    void geraBoletosAposEnvio(db::Query& selecao) { integracoes.gerarBoletosPosEnvio(selecao); }

    // Resolve
    void resolverNFeFacade(db::Query& Q_Notas) override;
    void resolverNFe(
        int id_nota_fiscal, const QString& chave, TRetornoManager& result, const TRetornoManager& consultado);

    // The NFS-e tab: the server form's, over the manager, but for the printer line (only for a
    // preference flag other than 0 and 1), the addresses read with the company's mail settings, the
    // authorisation through this form's setter and no status panel set before a send or resolve.
    void adicionarImpressoraTX2NFSe(TNFe& rNFe) override;
    std::unique_ptr<db::Query> consultarEmailsNFSe(double id_entidade_dest) override;
    bool statusAntesOperacaoNFSe() const override { return false; }
    void setarSituacaoNFSeAutorizada(const TRetornoManager& retorno) override;
    // The CT-e tab through the CT-e component: the tab opened with the component's status and
    // environment; one CT-e at a time for every layout, its "-cte.xml" stored when the component
    // left it; the consult by key (with the markers' fallback); the resolve without a request; the
    // component's status, mode and the stored XML exported; the cancellation event.
    void gerenciarCTe() override;
    TFormaEmissao formaEmissaoCTe() const override;
    bool statusAntesDoEnvioCTe() const override { return false; }
    void enviarCTe(db::Query& selecao, TRetornoManager& result) override;
    // The text of the component's "<key>-cte.xml"; empty when there is none.
    QString lerXMLCTe(const QString& chave) const;
    void gravarXMLCTe(const QString& xml, double id_cte);
    void aplicarSituacaoCTe(const TRetornoManager& retorno, bool resolvendo) override;
    // The cancelled situation with the date and XML given (an empty XML keeps the stored one).
    void setarSituacaoCTeCancelado(double id_cte, const QString& tipo, const QString& pDataCancelamento,
        const QString& pXmlCancelamento);
    void consultarCTePorChave(const QString& chave, TRetornoManager& result, double id_cte) override;
    void resolverCTe(int id_cte, const QString& chave, TRetornoManager& result) override;
    void atualizarStatusCTe() override;
    void alterarModoCTe(const QString& modo) override;
    void exportarXMLCTe(const QString& chave, const QString& pasta, double id_cte) override;
    // The CT-e e-mail through the CT-e component: by hand (the dispatcher's false) with its log lines;
    // after an authorisation (true) silently and only for the CT-e in "A". Each goes to the "FA"
    // addresses of the party the taker role names, its stored XML and its DACTE attached; a failure
    // is a red line and the next CT-e follows.
    void gerenciaReenvioEmailsCte(db::Query& query) override;
    void gerenciaReenvioEmailsCte(db::Query& query, bool pEnviandoAposAutorizacao);
    void enviarEmailCTe(const QString& chave, bool mostraMensagens, const QStringList& xml,
        int codigo_empresa, const QString& destinatario, const QString& numero, double id_entidade);
    QString xmlArmazenadoCTe(double id_cte);
    void falhaEmailCTe(const QString& numero, const QString& destino, const QString& erro);
    // "Inutiliza": the CT-e disablement refused with the technical note's text, no dialog opened.
    void inutilizarFacade() override;
    void gerenciaCancelamentoCTe(db::Query& selecao) override;
    void cancelarCTe(double id_cte) override;
    // The motive raised unless the code is 101 or 135; else the cancellation's columns with its
    // date written (uncommitted) and the motive logged green.
    QString validaRetornoCancelamentoCTe(const QString& p_numero_protocolo,
        const QString& p_codigo_retorno_sefaz, const QString& pDataCancelamento, double id_cte,
        const QString& p_justificativa_cancelamento, const QString& p_mensagem_cancelamento);

    // The check before a CT-e's text is built: a CT-e without a vehicle fails it, and a state is one
    // of the list's two-letter units (empty passes).
    static bool validaUF(const QString& uf);
    bool validaTagsCTe(const QString& numeroDocumento, double idCte);
    bool validarTagsCTe(const QString& numero, double id_cte) override
    {
        return validaTagsCTe(numero, id_cte);
    }
    // The cargo-insurance endorsement: the selection, then the pending cancellations, and the
    // clerk's selection ticked again; no status is read first.
    void gerenciaAverbacaoSeguro(db::Query& selecao, bool atualizaStatus) override;
    void processaAverbacaoSeguro(db::Query& selecionados);
    void averbaCTeSelecionados(db::Query& ctes) { averbarSeguroCTe(ctes); }

    // The MDF-e tab through the MDF-e component.
    TAbaMDFeNativo abaMDFeNativo { *this };
    void gerenciarMDFe() override { abaMDFeNativo.gerenciarMDFe(); }
    void enviarSelecaoMDFe(db::Query& selecao) override { abaMDFeNativo.gerenciaEnvioMDFe(selecao); }
    void resolverSelecaoMDFe(db::Query& selecao) override { abaMDFeNativo.gerenciaResolucaoMDFe(selecao); }
    void atualizarStatusMDFe() override { abaMDFeNativo.consultarStatusServicoMDFe(); }
    void alterarModoMDFe(const QString& modo) override { abaMDFeNativo.alterarModoMDFe(modo); }
    void previewMDFe() override { abaMDFeNativo.previewMDFe(); }
    void reenviarEmailMDFe() override { abaMDFeNativo.reenviarEmailFacadeMDFe(); }
    void exportarXmlMDFe() override { abaMDFeNativo.exportarXmlFacadeMDFe(); }
    void cancelarFacadeMDFe() override { abaMDFeNativo.cancelarFacadeMDFe(); }
    // The closed manifests of a load or a trip CT-e (the other 0) into the MDF-e list, as on the
    // server form.
    void verificaMDFeRomaneioViagem(int sequencial_romaneio, int id_cte_viagem)
    {
        verificarMDFeRomaneioViagem(sequencial_romaneio, id_cte_viagem);
    }
    // The freight letters: the reprint of the letters printed before and one print record.
    void reimprimeCartaFrete(bool imprimir) { cartaFrete.controlarReimpressaoCartaFrete(imprimir); }
    void registraImpressaoCartaFrete(double sequencialCartaFrete)
    {
        cartaFrete.registrarEmissaoCartaFrete(sequencialCartaFrete);
    }
    // The manifests that still hold the NF-e or CT-e (the other id 0) refuse its cancellation.
    bool verificaMDFeDocumento(double id_cte, double id_nota_fiscal)
    {
        return verificarMDFeVinculado(id_cte, id_nota_fiscal);
    }

    // The load tab's steps around its send, cancellation and undo, under this form's names; each
    // runs the server form's step, which both forms share.
    // Undoing a load's billing (the frame's btnDesfazerClick, one transaction per order with one
    // commit at its end): the reclassification posted to the webhook ("D"), the units the outgoing
    // invoice's retained-ICMS-ST control rows give back to the other outgoing invoices of the same
    // incoming items, and those rows removed; none of them commits.
    void enviaReclassificacaoWebhook(const QString& AId_Reclassificacao, const QString& AOperacao)
    {
        postarReclassificacaoWebhook(AId_Reclassificacao, AOperacao);
    }
    void recalculaControleICMSSTRetido(const QString& sequencialNotaSaida);
    void excluiControleICMSSTRetido(double sequencialNotaSaida)
    {
        excluirControleICMSSTRetido(sequencialNotaSaida);
    }
    // The trips of the selection's loads to trip monitoring (after a send and by "Monitoramento"),
    // their cancellation (after a cancellation) and the loads to traceability; each load's failure
    // is its own red line and the next load follows.
    void enviaXMLViagemRomaneios() { integracoes.enviarXMLViagemMonitoramento(); }
    void cancelaIntegracaoViagemRomaneios() { integracoes.cancelarXMLViagemMonitoramento(); }
    void enviaSafeTraceRomaneios() { integracoes.enviarXMLSafeTrace(); }
    void BtnMonitoramentoClick(ui::Component* Sender) { integracoes.BtnMonitoramentoClick(Sender); }
    // The load grid's pending-slips column: a count above 0 in red beside the slip icon.
    ui::GridDBColumn* DBTVRomaneioBoletosPendentes = nullptr;
    // Its count in a list whose outgoing invoice is the column `notaSaida` (NF the invoice).
    static QString sqlBoletosPendentes(const QString& notaSaida);
    QImage cxImageList1;
    void DBTVRomaneioCustomDrawCell(ui::GridDBTableView* Sender, QPainter& ACanvas,
        const ui::GridCellDraw& AViewInfo, const QRect& ARect, bool& ADone);
    // The reports' before-print handlers: the company logo loaded once per report (its image's tag),
    // and the NFS-e check report's instalments (group header) and items (detail) of each note.
    void ppRelatorioBeforePrint();
    void ValePalletBeforePrint();
    void ppVoucherBeforePrint();
    void DacteConferenciaBeforePrint();
    void ppRCTBeforePrint();
    void RelatorioNFSeBeforePrint();
    void ppGroupHeaderBand9BeforePrint();
    void ppDetailBand19BeforePrint();
    report::Report& RelatorioNFSe() { return *m_relatorioNFSe; }
    report::Report& DacteConferencia() { return *m_dacteConferencia; }
    report::Report& ppRCT() { return *m_rct; }
    // The NFS-e e-mail of one note, one post per invoicing address of its recipient.
    void enviaEmailNFSe(
        int id, const QString& nome_dest, const QString& numero_documento, double id_entidade_dest)
    {
        enviarEmailNFSe(id, nome_dest, numero_documento, id_entidade_dest);
    }

protected:
    friend class TAbaMDFeNativo;
    // One load through the trip-monitoring form: its show and send handlers, its outcome and reply.
    virtual TEnvioMonitoramento enviarRomaneioMonitoramento(int codigo_empresa, double sequencial_romaneio);

private:
    // What the creation finds wired: the slip dataset's text, the parameters' handler and columns,
    // the certificate date's font, the DFe key's menu.
    void montaCriacao();
    void montaMonitoramentoViagem();
    void montaEtapasRomaneio();
    void montaRelatoriosNativo();
    void montaBoletosPlugBoleto();
    // The days to the certificate's expiry as the database counts them (0 without a row).
    int diasVencimentoCertificado(const QString& vencimento);
    // The situation after a cancellation event: asked again by key; when that fails, the event
    // registered in the first infEvento of the last reply read.
    TRetornoManager situacaoAposCancelamento(const QString& chave, double id, const QString& retornoEvento);
    int numeroNotasSelecao(db::Query& selecao);
    // The receipt read after the send: polled after an asynchronous send, made from the reply of a
    // synchronous one.
    TRetornoRecibo consultarRecibo(
        const QString& recibo, int quantidade, bool sincrono, const TRetornoManager& envio);
    bool resolverLoteRecibo(db::Query& Q_Notas);
    void enviarEPEC(const std::vector<QStringList>& notas, db::Query& selecao, TRetornoManager& result);
    // The note sent again on its own, as a batch of one.
    void reenviarNotaEPEC(int id_nota_fiscal);
    // The send's own resolve of a synchronous note: whatever mode the form is in, and only by
    // consulting (an EPEC note sent again from there would be sent for ever).
    bool m_resolveDoEnvio = false;
};

// Registers the form as the in-process variant of CriaGerenciadorEdoc (the module's start-up block).
void RegistraGerenciadorNativo();
// Installs the trip-monitoring form as the road of envioMonitoramentoViagem (done by the former).
void InstalaEnvioMonitoramentoViagem();
