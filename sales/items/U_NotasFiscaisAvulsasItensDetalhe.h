/*
 * Declares the form that edits one item's taxes, with its controls, queries and working values
 * held as plain members. The event handlers and steps are public, while the building of the screen
 * and the small helpers are private. Control enters through the constructor, which assembles
 * everything once, and then through FormShow, which must run before any handler because it loads
 * the values they compare with. The item is reached through the private base LinhaItemSaida and
 * the invoice through m_nota. Member order is part of the design, since members are constructed
 * from top to bottom.
 */
#pragma once

// "Detalhes Item Saída - Serviços": the fiscal data of one item of a standalone outgoing invoice
// (a row of NORVA_MAT.ITEM_NOTA_SERVICO: a product, a service or a raw material), edited in place
// on the detail form's service-item dataset. The commercial values and the IPI are shown only;
// the NCM, the CFOP, the ICMS with its deferral and relief, the ICMS-ST, the PIS/COFINS, the
// other taxes, the DIFAL and the item's cost object can be changed.

#include <QString>

#include "frame/U_NORVA_Controles.h"
#include "framework/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/text/Decimal.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "sales/items/AbaDifal.h"
#include "sales/items/ContextoNotaSaida.h"
#include "sales/items/DesoneracaoIcms.h"
#include "sales/items/LinhaItemSaida.h"
#include "sales/items/MonofasicoItemSaida.h"
#include "sales/items/RegrasItemSaida.h"

// The fuel's parameters (V_AliquotaAdRemICMS and the others) are kept in VariaveisMonofasicas.
class TF_NotasFiscaisAvulsasItensDetalhe : public TF_DetailGrid5,
                                           private LinhaItemSaida,
                                           public item_saida::VariaveisMonofasicas {
public:
    // fonte: the detail form's data source of the service items.
    TF_NotasFiscaisAvulsasItensDetalhe(ui::Component* AOwner, ContextoNotaSaida& nota, db::DataSource& fonte);

    // Header: what the item is, shown only.
    ui::Panel Panel1 { this, QStringLiteral("Panel1") };
    // A control takes its parent's address, so the parent has to be declared above it: Panel1,
    // then PnUnidade, then DBEdit3. Members are destroyed in reverse order, so children go before
    // their parents. Keep this order when adding or moving a control.
    ui::DBRadioGroup DBRadioGroup1 { this, QStringLiteral("DBRadioGroup1"), &Panel1 };
    // The caption changes with the item's type: "Produto", "Serviço" or "Matéria - Prima".
    ui::Label LabelProduto { this, QStringLiteral("LabelProduto"), &Panel1 };
    // A plain edit, not bound to a column, because the key shown depends on the item's type.
    // mostraProduto fills it on show, and typing here would not reach the item.
    ui::Edit EdtProduto { this, QStringLiteral("EdtProduto"), &Panel1 };
    ui::DBEdit DBEdit2 { this, QStringLiteral("DBEdit2"), &Panel1 };
    ui::Panel PnUnidade { this, QStringLiteral("PnUnidade"), &Panel1 };
    ui::DBEdit DBEdit3 { this, QStringLiteral("DBEdit3"), &PnUnidade };
    ui::DBText DBTextUnidade { this, QStringLiteral("DBTextUnidade"), &PnUnidade };
    ui::DBEdit DBEdit4 { this, QStringLiteral("DBEdit4"), &PnUnidade };
    ui::DBEdit DBEdit5 { this, QStringLiteral("DBEdit5"), &PnUnidade };
    ui::DBEdit DBEdit7 { this, QStringLiteral("DBEdit7"), &PnUnidade };
    ui::DBEdit DBEdit8 { this, QStringLiteral("DBEdit8"), &PnUnidade };
    ui::DBEdit DBEdit9 { this, QStringLiteral("DBEdit9"), &PnUnidade };
    ui::DBEdit DBEdit10 { this, QStringLiteral("DBEdit10"), &PnUnidade };
    ui::DBEdit DBEdit11 { this, QStringLiteral("DBEdit11"), &PnUnidade };
    ui::DBEdit DBEdit12 { this, QStringLiteral("DBEdit12"), &PnUnidade };
    // Takes the focus when the form opens and is also handed to the base class as FirstTabField.
    ui::DBEdit DBEditNcm { this, QStringLiteral("DBEditNcm"), &PnUnidade };
    // The CFOP line.
    ui::DBEdit DBEdit15 { this, QStringLiteral("DBEdit15"), &Panel1 };
    // Opens the CFOP look-up, whose SQL depends on the company's state, the invoice's state and
    // whether the invoice context asks for CFOP validation.
    ui::SpeedButton b_natureza { this, QStringLiteral("b_natureza"), &Panel1 };
    ui::DBText DBTextNatureza { this, QStringLiteral("DBTextNatureza"), &Panel1 };

    ui::PageControl PageControl1 { this, QStringLiteral("PageControl1"), &Panel1 };
    ui::TabSheet tsICMS { this, QStringLiteral("tsICMS"), &PageControl1 };
    ui::TabSheet tsICMSST { this, QStringLiteral("tsICMSST"), &PageControl1 };
    ui::TabSheet tsIPI { this, QStringLiteral("tsIPI"), &PageControl1 };
    ui::TabSheet tsPISCOFINS { this, QStringLiteral("tsPISCOFINS"), &PageControl1 };
    ui::TabSheet tsOutros { this, QStringLiteral("tsOutros"), &PageControl1 };
    // No control is declared on this page here; the page itself is passed to Difal, which works on
    // it.
    ui::TabSheet tsDIFAL { this, QStringLiteral("tsDIFAL"), &PageControl1 };

    // ICMS.
    ui::DBEdit DBEdit47 { this, QStringLiteral("DBEdit47"), &tsICMS };
    ui::SpeedButton SpeedButton8 { this, QStringLiteral("SpeedButton8"), &tsICMS };
    ui::DBText DBTextSituacao { this, QStringLiteral("DBTextSituacao"), &tsICMS };
    ui::DBEdit DBEdit19 { this, QStringLiteral("DBEdit19"), &tsICMS };
    ui::DBEdit DBEdit21 { this, QStringLiteral("DBEdit21"), &tsICMS };
    ui::DBEdit DBEdit30 { this, QStringLiteral("DBEdit30"), &tsICMS };
    ui::DBEdit DBEdit20 { this, QStringLiteral("DBEdit20"), &tsICMS };
    ui::DBEdit DBEditdiferido { this, QStringLiteral("DBEditdiferido"), &tsICMS };
    ui::DBEdit edtAliquotaDesoneracao { this, QStringLiteral("edtAliquotaDesoneracao"), &tsICMS };
    ui::DBEdit edtValorDesoneracao { this, QStringLiteral("edtValorDesoneracao"), &tsICMS };
    ui::DBRadioGroup rgModalidadeIcms { this, QStringLiteral("rgModalidadeIcms"), &tsICMS };
    ui::Label lblBaseIcms { this, QStringLiteral("lblBaseIcms"), &tsICMS };
    ui::Label lblAliquotaIcms { this, QStringLiteral("lblAliquotaIcms"), &tsICMS };
    ui::Label lblPercentualIcms { this, QStringLiteral("lblPercentualIcms"), &tsICMS };
    ui::Label lblValorIcms { this, QStringLiteral("lblValorIcms"), &tsICMS };
    // On show the panel is asked for only when the item is of type P, has a product key and
    // ProdutoTributacaoMonofasica answers 1 for it.
    ui::Panel Pn_TributacaoMonofasica { this, QStringLiteral("Pn_TributacaoMonofasica"), &tsICMS };
    ui::GroupBox gbMonoRetencao { this, QStringLiteral("gbMonoRetencao"), &Pn_TributacaoMonofasica };
    ui::DBEdit DBEditQBCMonoReten { this, QStringLiteral("DBEditQBCMonoReten"), &gbMonoRetencao };
    ui::DBEdit BEdt_adRemICMSReten { this, QStringLiteral("BEdt_adRemICMSReten"), &gbMonoRetencao };
    ui::DBEdit DBEditVICMSMonoReten { this, QStringLiteral("DBEditVICMSMonoReten"), &gbMonoRetencao };
    // painelMonofasico places and binds its six edits by index: 0 to 2 belong to the first box and
    // 3 to 5 to this one. The parent is fixed here, so an edit passed at the wrong index would
    // stay in its box but take the other box's column.
    ui::GroupBox gbMonoRetido { this, QStringLiteral("gbMonoRetido"), &Pn_TributacaoMonofasica };
    ui::DBEdit DBEditQBCMonoRet { this, QStringLiteral("DBEditQBCMonoRet"), &gbMonoRetido };
    ui::DBEdit Edt_adRemICMSRet { this, QStringLiteral("Edt_adRemICMSRet"), &gbMonoRetido };
    ui::DBEdit DBEditVICMSMonoRet { this, QStringLiteral("DBEditVICMSMonoRet"), &gbMonoRetido };

    // ICMS ST.
    ui::DBEdit DBEdit22 { this, QStringLiteral("DBEdit22"), &tsICMSST };
    ui::DBEdit DBEdit23 { this, QStringLiteral("DBEdit23"), &tsICMSST };
    ui::DBEdit DBEdit41 { this, QStringLiteral("DBEdit41"), &tsICMSST };
    ui::DBEdit DBEdit42 { this, QStringLiteral("DBEdit42"), &tsICMSST };
    ui::DBRadioGroup rgModalidadeIcmsSt { this, QStringLiteral("rgModalidadeIcmsSt"), &tsICMSST };
    ui::GroupBox gbDief { this, QStringLiteral("gbDief"), &tsICMSST };
    // The choices come from qryDief and are fitted again on show and after each accepted CFOP.
    ui::DBLookupComboBox lkpcb_Dief { this, QStringLiteral("lkpcb_Dief"), &gbDief };

    // IPI (shown only).
    ui::DBEdit DBEdit48 { this, QStringLiteral("DBEdit48"), &tsIPI };
    ui::DBText DBTextIpi { this, QStringLiteral("DBTextIpi"), &tsIPI };
    ui::DBEdit DBEdit26 { this, QStringLiteral("DBEdit26"), &tsIPI };
    ui::DBEdit DBEdit27 { this, QStringLiteral("DBEdit27"), &tsIPI };
    ui::DBEdit DBEdit28 { this, QStringLiteral("DBEdit28"), &tsIPI };

    // PIS/COFINS.
    ui::DBEdit DBEdit29 { this, QStringLiteral("DBEdit29"), &tsPISCOFINS };
    ui::SpeedButton b_situacao_pis { this, QStringLiteral("b_situacao_pis"), &tsPISCOFINS };
    ui::DBText DBTextPis { this, QStringLiteral("DBTextPis"), &tsPISCOFINS };
    ui::DBEdit DBEdit31 { this, QStringLiteral("DBEdit31"), &tsPISCOFINS };
    // The numbers in the names do not follow the pages: DBEdit6 is on this page, while DBEdit5 and
    // DBEdit7 are in PnUnidade.
    ui::DBEdit DBEdit6 { this, QStringLiteral("DBEdit6"), &tsPISCOFINS };
    ui::DBEdit DBEdit33 { this, QStringLiteral("DBEdit33"), &tsPISCOFINS };
    ui::DBEdit DBEdit32 { this, QStringLiteral("DBEdit32"), &tsPISCOFINS };
    ui::DBEdit DBEdit35 { this, QStringLiteral("DBEdit35"), &tsPISCOFINS };
    ui::DBEdit DBEdit36 { this, QStringLiteral("DBEdit36"), &tsPISCOFINS };
    ui::DBEdit edtNaturezaReceita { this, QStringLiteral("edtNaturezaReceita"), &tsPISCOFINS };
    ui::SpeedButton btnNaturezaReceita { this, QStringLiteral("btnNaturezaReceita"), &tsPISCOFINS };
    ui::DBText DBTextNaturezaReceita { this, QStringLiteral("DBTextNaturezaReceita"), &tsPISCOFINS };

    // "Outros Impostos".
    ui::DBEdit DBEditInss { this, QStringLiteral("DBEditInss"), &tsOutros };
    ui::DBEdit DBEditIrrf { this, QStringLiteral("DBEditIrrf"), &tsOutros };
    ui::DBEdit DBEditIss { this, QStringLiteral("DBEditIss"), &tsOutros };

    // The account panel, shown only when the sale carries a cost object.
    ui::Panel Pn_ContaContabil { this, QStringLiteral("Pn_ContaContabil"), &Panel1 };
    ui::DBEdit DBEditConta { this, QStringLiteral("DBEditConta"), &Pn_ContaContabil };
    ui::DBText DBTextConta { this, QStringLiteral("DBTextConta"), &Pn_ContaContabil };
    ui::DBEdit Edt_ObjetoCusto { this, QStringLiteral("Edt_ObjetoCusto"), &Pn_ContaContabil };
    ui::SpeedButton SpB_ObjetoCusto { this, QStringLiteral("SpB_ObjetoCusto"), &Pn_ContaContabil };
    ui::DBText DBTextObjetoCusto { this, QStringLiteral("DBTextObjetoCusto"), &Pn_ContaContabil };

    // Returns one column, the invoice's state, and is opened only through ufNota, which sets its
    // parameter first.
    OwnedQuery Q_UF { this, QStringLiteral("Q_UF") };
    // Its parameters are set by its own BeforeOpen, so callers just close and open it. It must
    // stay above Difal, whose constructor receives it.
    OwnedQuery Q_Entidade { this, QStringLiteral("Q_Entidade") };
    // Prepared once by FormCreate and reused for each item shown; it must stay above DS_Dief,
    // which takes its address.
    OwnedQuery qryDief { this, QStringLiteral("qryDief") };
    db::DataSource DS_Dief { &qryDief };
    OwnedQuery Qr_Contabiliza_Saida_Grupo { this, QStringLiteral("Qr_Contabiliza_Saida_Grupo") };
    OwnedQuery Qr_Contabiliza_Saidas_Avulsa { this, QStringLiteral("Qr_Contabiliza_Saidas_Avulsa") };
    // Built from tsDIFAL and Q_Entidade, so both must be declared before it.
    AbaDifal Difal;

    // Called by the constructor itself after DoCreate, so it runs once for each form object.
    void FormCreate();
    void FormShow(ui::Component* Sender);
    void b_naturezaClick(ui::Component* Sender);
    // Does nothing outside edit mode or with an empty edit. A refused code leaves by exception, so
    // code placed after a call to it runs only when the code was accepted or there was nothing to
    // check.
    void DBEdit15Exit(ui::Component* Sender);
    // FormShow calls it for items of any type but M, after having hidden the account panel.
    void ConfiguraContaContabil();
    void SpB_ObjetoCustoClick(ui::Component* Sender);
    void Edt_ObjetoCustoExit(ui::Component* Sender);
    // Called with the item's stored operation on show and with the new nature's operation after a
    // CFOP check. Both callers pass the item's current VALOR_ICMS_ST, which also decides the
    // choices.
    void configurarDief(
        const QVariant& p_operacao, const QVariant& p_localOperacao, const QVariant& p_valorImposto);
    // Needs Q_Entidade opened for the current invoice, which FormShow does before its call.
    void habilitarDIFAL();
    void btnCalculoDifal1Click(ui::Component* Sender);

    // The tax situations.
    void SpeedButton8Click(ui::Component* Sender);
    void DBEdit47Enter(ui::Component* Sender);
    void DBEdit47Exit(ui::Component* Sender);
    void exitProduto(bool flag);
    // The situations are passed as codes, not read inside the call's arguments by name, so keep
    // the order ICMS, IPI, PIS; all three are strings and a swap would compile.
    void verifica_situacao(
        const QString& situacao_icms, const QString& situacao_ipi, const QString& situacao_pis);
    void b_situacao_pisClick(ui::Component* Sender);
    void DBEdit29Enter(ui::Component* Sender);
    void DBEdit29Exit(ui::Component* Sender);
    void DBEdit30Enter(ui::Component* Sender);
    void DBEdit30Exit(ui::Component* Sender);
    void DBEdit21Exit(ui::Component* Sender);
    void DBEdit19Exit(ui::Component* Sender);
    void DBEditdiferidoExit(ui::Component* Sender);
    void calculaICMS();
    void DBEdit41Exit(ui::Component* Sender);
    void DBEdit31Exit(ui::Component* Sender);
    void DBEdit6Exit(ui::Component* Sender);
    void DBEdit32Exit(ui::Component* Sender);
    void DBEdit35Exit(ui::Component* Sender);
    void btnNaturezaReceitaClick(ui::Component* Sender);
    void edtNaturezaReceitaExit(ui::Component* Sender);
    void edtAliquotaDesoneracaoEnter(ui::Component* Sender);
    void edtAliquotaDesoneracaoExit(ui::Component* Sender);

    // The ICMS relief.
    void CarregaBeneficioFiscal();
    void CalculaDesoneracaoIcms();
    text::Decimal RetornaValorBaseDesoneracao();

    // The single-phase fuel ICMS.
    void ConfiguraTributacaoMonofasica(bool exibe);
    void HabilitaCamposMonofasicos(const QString& sufixo);
    void CarregaParametrosMonofasicos();
    text::Decimal QuantidadeUnidadeTributavel();
    void CalculaIcmsMonofasico();
    void ValidaAlteracaoSituacaoMonofasica();
    void Edt_adRemICMSRetEnter(ui::Component* Sender);
    void Edt_adRemICMSRetExit(ui::Component* Sender);
    void BEdt_adRemICMSRetenEnter(ui::Component* Sender);
    void BEdt_adRemICMSRetenExit(ui::Component* Sender);

    // The form's state, rebuilt at every show.
    int V_PlanoContasUnificado = 0;
    // Read again from the accounting parameters at each show, so a changed parameter takes effect
    // the next time the form opens.
    QString V_SaidaVendaObjetoCusto;
    // Zero when the parameter gives no number; the same holds for V_ContaDebitoCteSubstituto.
    text::Decimal V_CategoriaGrupofamilia;
    text::Decimal V_ContaDebitoCteSubstituto;
    // Cleared first on show and finally taken from the item's POSSUI_RESOLUCAO_ICMS_SEFAZ, after
    // the benefit has been loaded.
    int V_PossuiResolucaoSefaz_33 = 0;
    int V_CodigoTipoTributacao = 0;
    int V_Diferimento = 0;
    int V_CodigoTipoReducao = 0;
    QString V_CodigoSituacaoTributaria;
    QString V_CodigoAjusteIcmsDesonerado;
    // Set to zero before CarregaBeneficioFiscal runs, so a former item's benefit rate cannot carry
    // over; the reduction below is treated alike.
    text::Decimal V_AliquotaBeneficioFiscal;
    text::Decimal V_ReducaoBeneficioFiscal;
    // This and the other old values are copies of the item's columns as they stood on show, after
    // verifica_situacao. Reading them earlier would miss what that step changed.
    text::Decimal old_aliquota_desoneracao;
    text::Decimal old_reducao_base_icms;
    text::Decimal old_adRemICMSReten;
    text::Decimal old_adRemICMSRet;
    text::Decimal Old_BaseCalculoICMS;
    // True only when the code on show is exactly "015"; "15" would leave it false.
    bool Old_SituacaoTributariaIcms_015 = false;
    bool V_SituacaoTributariaIcmsOrigemMonofasica = false;
    // Starts empty at each show, unlike m_situacaoIcmsExibida, which starts with the item's code.
    // The PIS/COFINS one below also starts empty.
    QString situacaoTributariaICMSAnterior;
    QString situacaoTributariaPISCOFINSAnterior;
    text::Decimal vicmsDiferidoGrupoICMS;

private:
    void montaTela(db::DataSource& fonte);
    void montaCabecalho(db::DataSource& fonte);
    void montaIcms(db::DataSource& fonte);
    void montaIcmsSt(db::DataSource& fonte);
    void montaOutros(db::DataSource& fonte);
    void montaConta(db::DataSource& fonte);
    // Sets the query texts and the BeforeOpen of Q_Entidade, so it has to run before the first
    // show.
    void montaConsultas();
    void montaContabilizacao();
    void ligaHandlers();

    // Asks the invoice context at each call and keeps no pointer of its own.
    db::Dataset& nota() const;
    QString ufNota();
    void mostraProduto();
    // Being noreturn, it must end in a throw on each path, since returning would be undefined
    // behaviour. The other refusals declared below are bound by the same rule.
    [[noreturn]] void recusaCfop(const QString& texto);
    // Reads the CFOP from the item's field, so the edit must have been written to the record
    // before the call.
    void validaCfop();
    // The order category's flags: a complementary invoice, an ICMS transfer invoice.
    bool notaComplemento();
    bool notaTransferenciaIcms();
    bool tipoProduto() const;
    bool casoMonofasico() const;
    void aplicaAliquotasIcms(const item_saida::SituacaoIcms& s);
    void aplicaIcmsSt(const item_saida::SituacaoIcms& s);
    void aplicaBaseIcms(const QString& situacao_icms, const item_saida::SituacaoIcms& s);
    void descricaoSituacaoIcms(const QString& codigo);
    void saiMonofasico();
    void legendasIcms();
    [[noreturn]] void recusaAliquotaDesoneracao();
    void aplicaDesoneracao(const desoneracao_icms::Resultado& r);
    [[noreturn]] void recusaObjetoCusto(const QString& texto);

    // A reference, so the invoice context must outlive the form. It is bound after Difal, which is
    // why the constructor hands Difal its own parameter.
    ContextoNotaSaida& m_nota;
    // The item's ICMS situation as read on show, before verifica_situacao is called with it.
    QString m_situacaoIcmsExibida;
};
