#pragma once

// "Modalidade de Pagamento": the record form of one payment modality of a payable title, over the
// title form's Q_Titulo_Modalidade. The paying bank at the top chooses the one bank-layout tab that
// shows; the tool bar writes the modality's bank account, or PIX key, into the supplier's registry
// with the modality's save.

#include <optional>

#include <QDate>
#include <QString>

#include "frame/U_NORVA_Controles.h"
#include "framework/C_DetailGrid2.h"
#include "payables/modality/AbasLeiaute.h"
#include "payables/modality/CodigosInss.h"
#include "payables/modality/ColetaBoleto.h"
#include "payables/modality/ConfiguracaoListaFixa.h"
#include "payables/modality/ContasTributos.h"
#include "payables/modality/TiposModalidade.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemoryDataset.h"
#include "platform/ui/ComPort.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"

class TF_Titulo_Pagar_Detalhe;

class TF_Titulo_Pagar_Detalhe_Modalidade : public TF_DetailGrid2 {
public:
    TF_Titulo_Pagar_Detalhe_Modalidade(ui::Component* AOwner, TF_Titulo_Pagar_Detalhe& detalhe);

    // The paying bank's layout name: tells Bradesco PAGFOR from Bradesco "CNAB 240".
    QString leiaute_pagfor;
    // The favoured bank a default bar-code type was last applied for.
    QVariant NovoCodBanco;

    ui::SpeedButton B_AtualizaCadForn { this, QStringLiteral("B_AtualizaCadForn"), &ToolBar1 };
    ui::SpeedButton B_Leitor { this, QStringLiteral("B_Leitor"), &ToolBar1 };

    // The serial bar-code reader: its port, the packets of one read code each, and the station's
    // port settings.
    ui::ComPort ComPortLeitor { this, QStringLiteral("ComPortLeitor") };
    ui::ComDataPacket ComDataPacketLeitor { this, QStringLiteral("ComDataPacketLeitor") };
    OwnedQuery Q_ParametroPerifericos { this, QStringLiteral("Q_ParametroPerifericos") };

    ui::Panel Panel1 { this, QStringLiteral("Panel1") };
    ui::Label Label1 { this, QStringLiteral("Label1"), &Panel1 };
    ui::DBEdit DBEdit2 { this, QStringLiteral("DBEdit2"), &Panel1 };
    ui::SpeedButton SpeedButton6 { this, QStringLiteral("SpeedButton6"), &Panel1 };
    ui::SpeedButton SpeedButton7 { this, QStringLiteral("SpeedButton7"), &Panel1 };
    ui::DBText DBText1 { this, QStringLiteral("DBText1"), &Panel1 };
    ui::Label Label2 { this, QStringLiteral("Label2"), &Panel1 };
    ui::DBEdit DBEdit1 { this, QStringLiteral("DBEdit1"), &Panel1 };

    // One tab per bank layout; only the paying bank's shows.
    ui::PageControl PageControl1 { this, QStringLiteral("PageControl1") };
    ui::TabSheet TabBrasil { this, QStringLiteral("TabBrasil"), &PageControl1 };
    ui::TabSheet TabSantander { this, QStringLiteral("TabSantander"), &PageControl1 };
    ui::TabSheet tabBanrisul { this, QStringLiteral("tabBanrisul"), &PageControl1 };
    ui::TabSheet TabBradesco { this, QStringLiteral("TabBradesco"), &PageControl1 };
    ui::TabSheet TabBradescoCNAB240 { this, QStringLiteral("TabBradescoCNAB240"), &PageControl1 };
    ui::TabSheet TabItau { this, QStringLiteral("TabItau"), &PageControl1 };
    ui::TabSheet TabReal { this, QStringLiteral("TabReal"), &PageControl1 };
    ui::TabSheet TabHSBC { this, QStringLiteral("TabHSBC"), &PageControl1 };
    ui::TabSheet TabUnibanco { this, QStringLiteral("TabUnibanco"), &PageControl1 };
    ui::TabSheet tabSafra { this, QStringLiteral("tabSafra"), &PageControl1 };
    ui::TabSheet tabSofisa { this, QStringLiteral("tabSofisa"), &PageControl1 };
    ui::TabSheet TabCitibank { this, QStringLiteral("TabCitibank"), &PageControl1 };
    ui::TabSheet TabSicredi { this, QStringLiteral("TabSicredi"), &PageControl1 };
    ui::TabSheet TbSSicoob { this, QStringLiteral("TbSSicoob"), &PageControl1 };

    // The paying bank's lists of the database-list tabs: kinds, purposes, service-type complements
    // and TED purposes.
    OwnedQuery Q_ModalidadePagFor { this, QStringLiteral("Q_ModalidadePagFor") };
    OwnedQuery Q_FinalidadeDocPagto { this, QStringLiteral("Q_FinalidadeDocPagto") };
    OwnedQuery Q_CompTipoServicoPagto { this, QStringLiteral("Q_CompTipoServicoPagto") };
    OwnedQuery Q_FinalidadeTedPagto { this, QStringLiteral("Q_FinalidadeTedPagto") };
    db::DataSource DS_ModalidadePagFor { &Q_ModalidadePagFor };
    db::DataSource DS_FinalidadeDocPagto { &Q_FinalidadeDocPagto };
    db::DataSource DS_CompTipoServicoPagto { &Q_CompTipoServicoPagto };
    db::DataSource DS_FinalidadeTedPagto { &Q_FinalidadeTedPagto };

    // The fields of the modality's slip layout with their values, shown by each collection sub-tab's
    // field grid; edits stay here until they are written back into the record.
    db::MemoryDataset Q_Grid;
    db::DataSource DS_Grid { &Q_Grid };

    void FormShow(ui::Component* Sender);
    // "&Leitor": the port's settings dialog, the port closed around it; failures are silent.
    void B_LeitorClick(ui::Component* Sender);
    // A read code: trimmed, typed into the paying bank's bar-code entry for the payment kind.
    void ComDataPacketLeitorPacket(ui::Component* Sender, const QString& Str);
    // An indicator's label follows its light.
    void ComLedChange(ui::Component* Sender, bool AState);
    // Shows exactly the paying bank's tab; none while the modality is closed or the bank has none.
    // `pelaEscolha`: the clerk changed the bank, so the set-up may write the drawer and payer.
    void MostraTabBanco(bool pelaEscolha = false);
    // Brings the form in line with the paying bank and the payment kind and fills the favoured
    // party, drawer and payer a new modality (or the clerk's change) asks for.
    void ConfiguraModalidade(bool pelaEscolha = false);
    void PageControl1Change(ui::Component* Sender);
    // The Bradesco PAGFOR and HSBC kind lists: the kind chosen sets its code, sub-tab and defaults.
    void DBComboBox1Change(ui::Component* Sender);
    void DBComboBox2Change(ui::Component* Sender);
    // The kind lists of the other fixed-list tabs: opening steps, the kind's code and presets,
    // closing steps, then the set-up.
    void FormaLancamentoChange(ui::Component* Sender);
    // Banco do Brasil's kind: the INSS code cleared, the kind's code and presets written, on a new
    // modality or the clerk's choice (`escolha`) only.
    void DefineModalidadeBB(bool escolha);
    // The kind lookups of the database-list tabs: the text shown is stored with the code.
    void ModalidadeBancoChange(ui::Component* Sender);
    // Reopens the paying bank's four lists.
    void AbreConsultasBanco();
    // The set-ups of the database-list layouts.
    void ConfiguraModalidadeSicoob();
    void ConfiguraModalidadeSofisa();
    void ConfiguraModalidadeBanrisul();
    void ConfiguraModalidadeSafra();
    void ConfiguraModalidadeSicredi();
    // The clearing of a new modality of those layouts: the columns the kind does not use emptied,
    // the transfer presets of the credit kinds.
    void LimpaCamposModalidadeSicoob();
    void LimpaCamposModalidadeSicredi();
    void LimpaCamposModalidadeBanrisul();
    void LimpaCamposModalidadeSofisa();
    void LimpaCamposModalidadeSafra();
    // A slip page's "Tipo Lay-Out": its bar-code label takes the item's text.
    void TipoLayoutClick(ui::Component* Sender);
    // A bills page's "Tipo Lay-Out": bar-code or typed-line entry.
    void TipoLayoutTributosClick(ui::Component* Sender);
    // Switches a bills page between bar-code ("B") and typed-line ("L") entry.
    void AlternaEntradaCtaTriComCodigoBarra(const modalidade::AbaLeiaute& aba, const QString& tipo);
    // The INSS payment code of the tax sub-tabs: its parameter looked up (a code not found shown,
    // an emptied one clearing the parameter), its lookup and F3.
    void BuscaCodigoPagamentoINSS();
    void PesquisaCodigoPagamentoINSS(ui::Component* Sender);
    void CodigoInssKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    // The supplier's bank of the credit sub-tabs: its name into BANCO_CREDITO when the entry is
    // left (an unknown bank empties it; Bradesco CNAB 240 warns), its lookup and F3.
    void BancoFornecedorExit(ui::Component* Sender);
    void PesquisaBancoFornecedorClick(ui::Component* Sender);
    void BancoFornecedorKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    // The paying bank's lookup: banks set up for the electronic remittance only, then DBEdit2's exit.
    void SpeedButton6Click(ui::Component* Sender);
    // The Unibanco GPS code and its document type, chosen from the fixed GPS list; the CitiBank
    // branch of an administrative cheque, chosen from the branch list and named when left.
    void psqCodPagGPSUnbClick(ui::Component* Sender);
    void psqTipoDocUnbClick(ui::Component* Sender);
    void psqFilialCitiBankClick(ui::Component* Sender);
    void dbeFilialCitiBankExit(ui::Component* Sender);
    void CodigoListaKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    // The bills pages: leaving the bar code decomposes it; leaving a block checks it and, once all
    // four are whole, decomposes the code they make; the clear buttons.
    void CodBarraCtaTriExit(ui::Component* Sender);
    void LinDigCtaTriExit(ui::Component* Sender);
    void LimpaCtaTriClick(ui::Component* Sender);
    // The "Pagamento de FGTS" boxes of Real, Sicoob, Sofisa, Banrisul and Sicredi.
    void PagamentoFgtsClick(ui::Component* Sender);
    // The Banrisul clearing house (also Safra's): PIX only for the PIX transfer kind.
    void rgpBanrisulCamaraCompensacaoClick(ui::Component* Sender);
    // The Bradesco DOC/TED type, its exit, the long purpose list's exit, the DDA account type's
    // exit and the HSBC account type's exit.
    void AdrockRadioGroup2Click(ui::Component* Sender);
    void AdrockRadioGroup2Exit(ui::Component* Sender);
    void AdrockRadioGroup3Exit(ui::Component* Sender);
    void cxDBRadioGroup10Exit(ui::Component* Sender);
    void AdrockDBRadioGroup6Exit(ui::Component* Sender);
    // The PIX key blocks: the key type sets the key's length (Itaú's empties the key), typing keeps
    // a phone or CPF/CNPJ key to digits, leaving the key checks it; Banrisul's key type locks or
    // frees the bank account.
    void TipoChavePixClick(ui::Component* Sender);
    void ChavePixKeyPress(ui::Component* Sender, QChar& Key);
    void ChavePixExit(ui::Component* Sender);
    void ckb_Banrisul_tipo_chave_pixClick(ui::Component* Sender);
    // The HSBC and Bradesco "Título de Terceiro" slip banks: the bank's name and its default
    // bar-code type.
    void DBEdit13Exit(ui::Component* Sender);
    void edBancoExit(ui::Component* Sender);
    // The bank's default bar-code type; 0 when it has none.
    double RetornaTipoCodBarPadrao(double codigoBanco);
    // The collection sub-tabs' slip bank: its name shown, its default type proposed, then the type
    // entry's handling. The type entry: its description and the field grid, a blank bank refused.
    void AtualizaBancoCobranca(const modalidade::ColetaBoleto& coleta);
    void BancoCobrancaExit(ui::Component* Sender);
    void TipoCodBarExit(ui::Component* Sender);
    void PesquisaBancoCobrancaClick(ui::Component* Sender);
    void PesquisaTipoCodBarClick(ui::Component* Sender);
    // F3 in a slip bank or type entry clicks its lookup button, as the sub-tab allows.
    void CobrancaKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    // Bradesco PAGFOR's "Tipo Lay-Out": the label, then the slip bank's handling (or the grid).
    void rg_Linha_BarraClick(ui::Component* Sender);
    // The balance-check time of the Bradesco DOC/TED sub-tab: the DOC/TED type defaults to "C".
    void AdrockDBDateTimeEdit4Exit(ui::Component* Sender);
    // The HSBC CPF or CNPJ: an empty purpose becomes "Pagamento de Fornecedores".
    void DBEdit5Exit(ui::Component* Sender);
    // The collection sub-tabs' bar-code entries: Enter decodes the code; leaving the entry checks it
    // for the sub-tab's checked kinds and decodes a typed line.
    void CodigoBarraKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void CodigoBarraExit(ui::Component* Sender);
    // The clear buttons beside the entry: the entry emptied and focused, the record untouched.
    void LimpaCodigoBarraClick(ui::Component* Sender);
    // The field grids' value entries: the current row written back when left.
    void CampoBoletoExit(ui::Component* Sender);
    // Decodes the current sub-tab's bar-code entry into the record by the modality's bar-code type
    // and the chosen layout kind; false when the code was refused (its message shown).
    bool SetarCodBarraBoleto();
    // Reloads Q_Grid with the layout's fields and the record's values.
    void CarregaCamposBoleto();
    // Writes Q_Grid's values into the record: every row, or the current one.
    void SetaValorCampoBoleto(bool todosCampos);
    // The sub-tab showing in a layout tab's page control, if any.
    ui::TabSheet* subAbaAtiva(const modalidade::AbaLeiaute& aba) const;
    void Grava() override;
    void B_GravaClick(ui::Component* Sender);
    void DBEdit2Exit(ui::Component* Sender);
    void DBEdit2KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    // "Cadastrar Bancos": the bank registry, modally.
    void SpeedButton7Click(ui::Component* Sender);
    // Asks, then keeps the supplier's update for the modality's save, which runs it in its
    // transaction.
    void B_AtualizaCadFornClick(ui::Component* Sender);
    // The tab showing, if any.
    ui::TabSheet* abaVisivel() const;
    bool atualizacaoFornecedorPendente() const { return m_atualizaFornecedor.has_value(); }

private:
    struct AtualizacaoFornecedor {
        bool chavePix = false;
    };
    TF_Titulo_Pagar_Detalhe& m_detalhe;
    std::optional<AtualizacaoFornecedor> m_atualizaFornecedor;
    QString V_ModalidadePagamento;
    // The paying bank the tab and the set-up were last brought in line with.
    std::optional<QVariant> m_bancoConfigurado;
    QString SQL_FilialCitiBank;
    QString SQL_TipoDocUnb;
    // The set-up runs for the clerk's change (or a new modality): only then may it write.
    bool m_escreve = false;
    // The favoured-party locks of a title with a favoured party stay for the form's life.
    bool m_favorecidoTravado = false;

    db::Query& modalidade() const;
    // Applies the station's port settings and opens the port; no row leaves it closed, a failure
    // is told once.
    void AbreConexaoLeitor();
    void ligaLeitor();
    QVariant valor(const char* coluna) const;
    void poe(const char* coluna, const QVariant& valor);
    void montaTela();
    void montaLeiautes();
    void montaAba(const modalidade::AbaLeiaute& aba);
    int montaCampos(const modalidade::AbaLeiaute& aba, ui::Control* dono,
        std::span<const modalidade::CampoAba> campos, int topo);
    ui::Control* montaCampo(const modalidade::AbaLeiaute& aba, ui::Control* dono,
        const modalidade::CampoAba& c, int x, int topo, int& altura);
    void ligaLeiautes();
    void ligaListasBanco();
    void ligaPix();
    void ligaBoletos();
    void ligaCobranca();
    void ligaContasTributos();
    void ligaCodigosInss();
    void ligaBancosFornecedor();
    void ligaListasCodigos();
    void montaListasCodigos();
    // The INSS code's exit on one tab: a database failure passed over or shown as the tab says.
    void buscaCodigoInss(const modalidade::CodigoInss& c);
    // Whether F3 in the entry may click its lookup button.
    bool permiteF3(
        modalidade::CondicaoF3 condicao, const ui::Control* entrada, const ui::Control* botao) const;
    // The bank lookup from the entry; the code chosen, or none (cancelled, or the record not in edit).
    QVariant pesquisaBanco(ui::Control* entrada, bool soComRemessa);
    // One of the form's fixed lists in the lookup, without word search; the column chosen as text.
    QVariant pesquisaLista(ui::Control* entrada, const QString& sql, int coluna);
    void montaBancoFornecedor(ui::Control* subAba);
    void montaCodigoInss(ui::Control* subAba);
    void montaContaTributo(ui::Control* subAba);
    void decompoeCtaTri(const modalidade::ContaTributo& conta, const QString& codigo);
    QDate emissaoTitulo() const;
    std::optional<QVariant> m_codigoCtaTriAntes;
    void montaMembrosCobranca(const modalidade::ColetaBoleto& coleta, ui::Control* subAba);
    void descreveTipoCodBar(const modalidade::ColetaBoleto& coleta);
    // Q_Grid is being walked or loaded: its scroll events write nothing back.
    bool m_percorrendoGrade = false;
    // The field grid of a collection sub-tab, below its controls.
    void montaGradeBoleto(ui::Control* subAba, int topo);
    // Q_Grid's columns and its refusal of new rows.
    void preparaGrade();
    bool m_carregandoGrade = false;
    // The last Enter on a bar-code entry refused its code.
    bool m_recusouCodigo = false;
    // The refusal of the record's PIX key by its type's check, if any.
    std::optional<QString> erroChavePix() const;
    // Banrisul's PIX refusals before a save.
    void checaPixBanrisul();
    void mostraPainelDda();
    static QString rotuloDe(const char* componente);
    db::DataSource* fonteDaLista(const char* coluna);
    void aplicaPresets(const char* presets);
    // The layout set-ups the set-up dispatches to.
    void configuraListaFixa(modalidade::Leiaute leiaute);
    void aplicaLinha(const modalidade::AbaLeiaute& aba, modalidade::Leiaute leiaute,
        const modalidade::LinhaConfiguracao& linha);
    void aplicaTributo(const modalidade::AbaLeiaute& aba, modalidade::Leiaute leiaute,
        const modalidade::LinhaTributo& tributo);
    // The tax panels named shown, the sub-tab's other tax panels hidden.
    void paineisTributo(const modalidade::AbaLeiaute& aba, const char* palavras);
    // Panels named by a tax panel's word or a control's name, shown or hidden.
    void paineis(const modalidade::AbaLeiaute& aba, const char* lista, bool sim);
    void servicoDiversos();
    // Each layout's steps after its table, for every kind.
    void finalBB(const QString& codigo);
    void finalSantander(const QString& codigo);
    void finalReal(const QString& codigo);
    void finalUnibanco(const QString& codigo);
    void configuraPagfor();
    void configuraCnab240();
    void configuraItau();
    // The service-type items enabled for the kind, by position.
    void itensDoServico(const char* radio, std::span<const char* const> tipos, const QString& codigo);
    // The tax fields and exercise caption of a tax kind.
    void camposDoTributo(const modalidade::AbaLeiaute& aba, const QString& codigo);
    void entradasDaConta(const char* sufixo, const QString& codigo);
    // A PIX kind: the key for a transfer, the QR code otherwise, and the PIX service type.
    void chavesPix(const char* tipoChave, const char* chave, const char* qrCode, const QString& codigo,
        const char* finalidade);
    // The common set-up of Sicoob, Sofisa and Sicredi.
    void configuraCooperativa(modalidade::Leiaute leiaute);
    void limpaCamposCooperativa(modalidade::Leiaute leiaute);
    void apagaRotulosBoleto(const char* sufixo);
    void mostraPagina(
        const modalidade::AbaLeiaute& aba, modalidade::Pagina pagina, const char* caption = nullptr);
    void escondePaginas(const modalidade::AbaLeiaute& aba);
    void nomeBancoFavorecido();
    void chavePixDoFornecedor();
    void restauraBancoSantander();
    void avisoObservacaoSantander(const QString& codigo);
    void ativa(const char* componente, bool sim);
    QString codigo() const;
    void mostraSubAba(const modalidade::AbaLeiaute& aba, const char* subAba, const char* caption);
    // Applies a Bradesco PAGFOR or HSBC kind: chosen by the clerk, or stored when the form opens.
    void aplicaTipoPagfor(const modalidade::TipoPagamento& tipo, bool escolha);
    void aplicaTipoHsbc(const modalidade::TipoPagamento& tipo, bool escolha);
    void mostraTipoGuardado();
    void padroesDaParte(std::optional<modalidade::Leiaute> leiaute, bool escreveSacado);
    bool containerVisivel(const char* nome) const;
    QVariant doTitulo(const char* coluna) const;
    bool insercao() const;
    void bancoFavorecidoHsbc();
    void editavel(const char* componente, bool sim);
    void mostra(const char* componente, bool sim);
    void escondeAbas();
    void padroesDoFornecedor();
    void limpaContaPix();
    void travaFavorecido();
    // The favoured bank the modality would have: its stored one, the supplier's, the entity's.
    QVariant bancoFavorecido();
    void AtualizaContaFornecedor();
    void atualizaFornecedor();
    void gravaDevolucao();
};
