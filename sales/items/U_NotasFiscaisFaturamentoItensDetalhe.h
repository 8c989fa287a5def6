/*
 * Binds one item row to tabbed tax controls and works out the columns that depend on what is
 * edited. For the relief, CalculaDesoneracaoIcms gathers the item row, the invoice row and several
 * V_ members into one input, and aplicaDesoneracao takes the result back to the row. For fuel,
 * CarregaParametrosMonofasicos refreshes the ad rem parameters before CalculaIcmsMonofasico reads
 * the row, calculates and writes it back. The V_ members carry results of earlier lookups, so
 * those lookups must run first. The old_adRem members hold a rate between an edit's Enter and Exit
 * handlers, which therefore work as pairs.
 */
#pragma once

// "Detalhes Item Saída - Faturamento": the taxation of one invoiced product item of an outgoing
// invoice (a row of NORVA_VEN.ITEM_SAIDA_PRODUTO), edited in place on the detail form's item
// dataset. The commercial values come from billing and are shown only; the CFOP, the ICMS with
// its reduction and deferral, the ICMS-ST, the PIS/COFINS with the nature of revenue and the DIEF
// operation follow the item's tax situations. Closing checks the batches' weighings.

#include <QString>

#include "frame/U_NORVA_Controles.h"
#include "framework/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/UpdateSQL.h"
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
class TF_NotasFiscaisFaturamentoItensDetalhe : public TF_DetailGrid5,
                                               private LinhaItemSaida,
                                               public item_saida::VariaveisMonofasicas {
public:
    // fonte: the detail form's data source of the invoiced items.
    TF_NotasFiscaisFaturamentoItensDetalhe(
        ui::Component* AOwner, ContextoNotaSaida& nota, db::DataSource& fonte);

    // Header: the commercial values, read-only.
    ui::Panel Panel1 { this, QStringLiteral("Panel1") };
    // Members are constructed in declaration order, so a container such as Panel1 stands above the
    // controls that take its address as parent. Moving a control above its container would hand it
    // a parent that is not constructed yet.
    ui::DBEdit DBEdit1 { this, QStringLiteral("DBEdit1"), &Panel1 };
    ui::SpeedButton SpeedButton2 { this, QStringLiteral("SpeedButton2"), &Panel1 };
    ui::DBText DBTextProduto { this, QStringLiteral("DBTextProduto"), &Panel1 };
    ui::DBEdit DBEdit2 { this, QStringLiteral("DBEdit2"), &Panel1 };
    ui::DBEdit DBEdit3 { this, QStringLiteral("DBEdit3"), &Panel1 };
    ui::DBRadioGroup DBRadioGroup1 { this, QStringLiteral("DBRadioGroup1"), &Panel1 };
    ui::DBEdit DBEdit4 { this, QStringLiteral("DBEdit4"), &Panel1 };
    ui::DBEdit DBEdit7 { this, QStringLiteral("DBEdit7"), &Panel1 };
    ui::DBEdit DBEdit8 { this, QStringLiteral("DBEdit8"), &Panel1 };
    ui::DBEdit DBEdit9 { this, QStringLiteral("DBEdit9"), &Panel1 };

    // "Tributação": the CFOP and the tax pages.
    ui::GroupBox GroupBox1 { this, QStringLiteral("GroupBox1"), &Panel1 };
    ui::DBEdit DBEdit5 { this, QStringLiteral("DBEdit5"), &GroupBox1 };
    ui::SpeedButton SpeedButton1 { this, QStringLiteral("SpeedButton1"), &GroupBox1 };
    ui::DBText DBTextNatureza { this, QStringLiteral("DBTextNatureza"), &GroupBox1 };
    ui::PageControl PageControl1 { this, QStringLiteral("PageControl1"), &GroupBox1 };
    ui::TabSheet tsICMS { this, QStringLiteral("tsICMS"), &PageControl1 };
    ui::TabSheet tsICMSST { this, QStringLiteral("tsICMSST"), &PageControl1 };
    ui::TabSheet tsIPI { this, QStringLiteral("tsIPI"), &PageControl1 };
    ui::TabSheet tsPISCOFINS { this, QStringLiteral("tsPISCOFINS"), &PageControl1 };
    ui::TabSheet tsDIFAL { this, QStringLiteral("tsDIFAL"), &PageControl1 };

    // ICMS.
    ui::DBEdit DBEdit47 { this, QStringLiteral("DBEdit47"), &tsICMS };
    ui::SpeedButton b_situacao { this, QStringLiteral("b_situacao"), &tsICMS };
    ui::DBText DBTextSituacao { this, QStringLiteral("DBTextSituacao"), &tsICMS };
    ui::DBEdit DBEdit19 { this, QStringLiteral("DBEdit19"), &tsICMS };
    // This edit, DBEdit30, DBEditdiferido and the two relief edits are ordinary ICMS controls, yet
    // controlesMonofasicos() also hands them to the single-phase routines, so those routines can
    // reach them along with the fuel panel's own edits.
    ui::DBEdit DBEdit21 { this, QStringLiteral("DBEdit21"), &tsICMS };
    ui::DBEdit DBEdit30 { this, QStringLiteral("DBEdit30"), &tsICMS };
    ui::DBEdit DBEdit22 { this, QStringLiteral("DBEdit22"), &tsICMS };
    ui::DBEdit DBEditdiferido { this, QStringLiteral("DBEditdiferido"), &tsICMS };
    ui::DBEdit edtAliquotaDesoneracao { this, QStringLiteral("edtAliquotaDesoneracao"), &tsICMS };
    ui::DBEdit edtValorDesoneracao { this, QStringLiteral("edtValorDesoneracao"), &tsICMS };
    ui::DBRadioGroup rgModalidadeIcms { this, QStringLiteral("rgModalidadeIcms"), &tsICMS };
    // The four captions are passed to LegendasIcms together with casoMonofasico(), so they follow
    // the CST on the row and not the kind of product.
    ui::Label lblBaseIcms { this, QStringLiteral("lblBaseIcms"), &tsICMS };
    ui::Label lblAliquotaIcms { this, QStringLiteral("lblAliquotaIcms"), &tsICMS };
    ui::Label lblPercentualIcms { this, QStringLiteral("lblPercentualIcms"), &tsICMS };
    ui::Label lblValorIcms { this, QStringLiteral("lblValorIcms"), &tsICMS };
    // The visibility of this panel is also read as state: mudaSituacaoMonofasica recalculates the
    // fuel values only while it is visible. Hiding it for layout reasons alone would therefore
    // switch that recalculation off.
    ui::Panel Pn_TributacaoMonofasica { this, QStringLiteral("Pn_TributacaoMonofasica"), &tsICMS };
    ui::GroupBox gbMonoRetencao { this, QStringLiteral("gbMonoRetencao"), &Pn_TributacaoMonofasica };
    ui::DBEdit DBEditQBCMonoReten { this, QStringLiteral("DBEditQBCMonoReten"), &gbMonoRetencao };
    // Bound to the rate that CalculaIcmsMonofasico may have to use again after an edit; its Enter
    // handler keeps the starting rate in old_adRemICMSReten and its Exit handler compares from
    // there through SaiAdRem.
    ui::DBEdit BEdt_adRemICMSReten { this, QStringLiteral("BEdt_adRemICMSReten"), &gbMonoRetencao };
    ui::DBEdit DBEditVICMSMonoReten { this, QStringLiteral("DBEditVICMSMonoReten"), &gbMonoRetencao };
    ui::GroupBox gbMonoRetido { this, QStringLiteral("gbMonoRetido"), &Pn_TributacaoMonofasica };
    ui::DBEdit DBEditQBCMonoRet { this, QStringLiteral("DBEditQBCMonoRet"), &gbMonoRetido };
    // The twin of BEdt_adRemICMSReten for ADREMICMSRET. The two column names differ only in their
    // ending, so check which one is meant when touching either pair of handlers.
    ui::DBEdit Edt_adRemICMSRet { this, QStringLiteral("Edt_adRemICMSRet"), &gbMonoRetido };
    ui::DBEdit DBEditVICMSMonoRet { this, QStringLiteral("DBEditVICMSMonoRet"), &gbMonoRetido };

    // ICMS ST.
    ui::GroupBox gbAproveitamento { this, QStringLiteral("gbAproveitamento"), &tsICMSST };
    ui::DBRadioGroup rgModalidadeIcmsSt { this, QStringLiteral("rgModalidadeIcmsSt"), &gbAproveitamento };
    ui::DBEdit DBEdit41 { this, QStringLiteral("DBEdit41"), &gbAproveitamento };
    ui::DBEdit DBEdit42 { this, QStringLiteral("DBEdit42"), &gbAproveitamento };
    ui::DBEdit DBEdit43 { this, QStringLiteral("DBEdit43"), &gbAproveitamento };
    ui::DBEdit DBEdit44 { this, QStringLiteral("DBEdit44"), &gbAproveitamento };
    ui::DBEdit DBEdit45 { this, QStringLiteral("DBEdit45"), &gbAproveitamento };
    ui::GroupBox gbSemAproveitamento { this, QStringLiteral("gbSemAproveitamento"), &tsICMSST };
    ui::DBLookupComboBox lkpcb_Formato { this, QStringLiteral("lkpcb_Formato"), &gbSemAproveitamento };
    ui::DBEdit DBEdit50 { this, QStringLiteral("DBEdit50"), &gbSemAproveitamento };
    ui::DBEdit DBEdit51 { this, QStringLiteral("DBEdit51"), &gbSemAproveitamento };
    ui::DBEdit DBEdit52 { this, QStringLiteral("DBEdit52"), &gbSemAproveitamento };
    ui::DBEdit DBEdit53 { this, QStringLiteral("DBEdit53"), &gbSemAproveitamento };
    ui::GroupBox gbDief { this, QStringLiteral("gbDief"), &tsICMSST };
    ui::DBLookupComboBox lkpcb_Dief { this, QStringLiteral("lkpcb_Dief"), &gbDief };

    // IPI (shown only).
    ui::DBEdit DBEdit48 { this, QStringLiteral("DBEdit48"), &tsIPI };
    ui::SpeedButton SpeedButton4 { this, QStringLiteral("SpeedButton4"), &tsIPI };
    ui::DBText DBTextIpi { this, QStringLiteral("DBTextIpi"), &tsIPI };
    ui::DBEdit DBEdit26 { this, QStringLiteral("DBEdit26"), &tsIPI };
    ui::DBEdit DBEdit27 { this, QStringLiteral("DBEdit27"), &tsIPI };
    ui::DBEdit DBEdit28 { this, QStringLiteral("DBEdit28"), &tsIPI };

    // PIS/COFINS.
    ui::DBEdit DBEdit29 { this, QStringLiteral("DBEdit29"), &tsPISCOFINS };
    ui::SpeedButton b_situacao_pis { this, QStringLiteral("b_situacao_pis"), &tsPISCOFINS };
    ui::DBText DBTextPis { this, QStringLiteral("DBTextPis"), &tsPISCOFINS };
    ui::DBEdit DBEdit31 { this, QStringLiteral("DBEdit31"), &tsPISCOFINS };
    ui::DBEdit DBEdit6 { this, QStringLiteral("DBEdit6"), &tsPISCOFINS };
    ui::DBEdit DBEdit33 { this, QStringLiteral("DBEdit33"), &tsPISCOFINS };
    ui::DBEdit DBEdit32 { this, QStringLiteral("DBEdit32"), &tsPISCOFINS };
    ui::DBEdit DBEdit35 { this, QStringLiteral("DBEdit35"), &tsPISCOFINS };
    ui::DBEdit DBEdit36 { this, QStringLiteral("DBEdit36"), &tsPISCOFINS };
    ui::DBEdit edtNaturezaReceita { this, QStringLiteral("edtNaturezaReceita"), &tsPISCOFINS };
    ui::SpeedButton btnNaturezaReceita { this, QStringLiteral("btnNaturezaReceita"), &tsPISCOFINS };
    ui::DBText DBTextNaturezaReceita { this, QStringLiteral("DBTextNaturezaReceita"), &tsPISCOFINS };

    // The item's batches (weighings); nothing here adds or changes one.
    OwnedQuery Q_Item_Lote { this, QStringLiteral("Q_Item_Lote") };
    // Holds the address of Q_Item_Lote, so it is declared after the query. Destruction runs in
    // reverse order, which removes the source before the query it points to; the Q_Formato and
    // qryDief pairs keep the same order.
    db::DataSource DS_Item_Lote { &Q_Item_Lote };
    db::UpdateSQL Upd_Item_Lote;
    OwnedQuery Q_UF { this, QStringLiteral("Q_UF") };
    OwnedQuery Q_Entidade { this, QStringLiteral("Q_Entidade") };
    OwnedQuery Q_Formato { this, QStringLiteral("Q_Formato") };
    db::DataSource DS_Formato { &Q_Formato };
    OwnedQuery qryDief { this, QStringLiteral("qryDief") };
    db::DataSource DS_Dief { &qryDief };
    // The DIFAL tab, on Q_Entidade.
    AbaDifal Difal;

    void FormCreate();
    void FormShow(ui::Component* Sender);
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
    void B_NovoClick(ui::Component* Sender);
    void SpeedButton1Click(ui::Component* Sender);
    void DBEdit5Exit(ui::Component* Sender);
    void DBEdit1Exit(ui::Component* Sender);
    void existeProduto(bool exit);
    void Verifica_Pesagens();
    void Q_Item_LoteAfterOpen(db::Dataset& DataSet);
    void Q_Item_LoteAfterInsert(db::Dataset& DataSet);
    void Q_EntidadeBeforeOpen(db::Dataset& DataSet);
    void habilitarDIFAL();
    void btnCalculoDifal1Click(ui::Component* Sender);
    void CalcularDIFAL();

    // The tax-situation rules.
    void verifica_situacao(const QString& situacao_icms, const QString& situacao_ipi,
        const QString& situacao_cofins, const QString& situacao_pis);
    void HabilitaGruposST(const QString& situacao);
    void HabilitaEditsGrupo(ui::GroupBox& grupo, bool habilitado);
    void calculaICMS();
    void configurarDief(
        const QVariant& p_operacao, const QVariant& p_localOperacao, const QVariant& p_valorImposto);
    void DBEdit47Enter(ui::Component* Sender);
    void DBEdit47Exit(ui::Component* Sender);
    void b_situacaoClick(ui::Component* Sender);
    void DBEdit29Enter(ui::Component* Sender);
    void DBEdit29Exit(ui::Component* Sender);
    void b_situacao_pisClick(ui::Component* Sender);
    void DBEdit48Enter(ui::Component* Sender);
    void DBEdit48Exit(ui::Component* Sender);
    void SpeedButton4Click(ui::Component* Sender);
    void DBEdit21Exit(ui::Component* Sender);
    void DBEditdiferidoExit(ui::Component* Sender);
    void DBEdit19Exit(ui::Component* Sender);
    void DBEdit30Enter(ui::Component* Sender);
    void DBEdit30Exit(ui::Component* Sender);
    void DBEdit41Exit(ui::Component* Sender);
    void DBEdit31Exit(ui::Component* Sender);
    void DBEdit6Exit(ui::Component* Sender);
    void DBEdit32Exit(ui::Component* Sender);
    void DBEdit35Exit(ui::Component* Sender);
    void btnNaturezaReceitaClick(ui::Component* Sender);
    void edtNaturezaReceitaExit(ui::Component* Sender);
    void edtAliquotaDesoneracaoEnter(ui::Component* Sender);
    void edtAliquotaDesoneracaoExit(ui::Component* Sender);

    // The single-phase fuel ICMS.
    void ConfiguraTributacaoMonofasica(bool exibe);
    // The argument is the last two characters of the CST, such as "15" for "015". The full CST is
    // still read from the row, so both must describe the same situation.
    void HabilitaCamposMonofasicos(const QString& sufixo);
    // Refreshes the stored parameters and the panel in whatever state the dataset is, but writes
    // to the item row only in Edit state.
    void CarregaParametrosMonofasicos();
    // Reads SEQUENCIAL_PRODUTO without testing it for null, so the caller tests first, as
    // CalculaIcmsMonofasico does.
    text::Decimal QuantidadeUnidadeTributavel();
    // Can be called for an ordinary item too: the panel is then brought up to date and the tax
    // columns stay as they are.
    void CalculaIcmsMonofasico();
    // Judges the CST now on the row against the one the item was shown with, so several changes in
    // one session are still measured from the same starting point.
    void ValidaAlteracaoSituacaoMonofasica();
    void Edt_adRemICMSRetEnter(ui::Component* Sender);
    void Edt_adRemICMSRetExit(ui::Component* Sender);
    void BEdt_adRemICMSRetenEnter(ui::Component* Sender);
    void BEdt_adRemICMSRetenExit(ui::Component* Sender);

    // The ICMS relief.
    void CarregaBeneficioFiscal();
    // The company code is a double because it comes from the field through AsFloat().
    bool EmpresaPossuiBeneficio(const QString& situacao, double empresa);
    // A refused rate leaves through recusaAliquotaDesoneracao, which does not return. Code placed
    // after a call to this method is then skipped, so it must not hold work that has to happen in
    // every case.
    void CalculaDesoneracaoIcms();

    // The form's state, rebuilt at every show.
    QString situacaoTributariaICMSAnterior;
    QString situacaoTributariaIPIAnterior;
    QString situacaoTributariaPISCOFINSAnterior;
    // This member, V_Diferimento and V_CodigoTipoReducao enter the relief calculation from here
    // and not from the row. They must be current before CalculaDesoneracaoIcms runs, or the relief
    // is worked out on outdated settings.
    int V_CodigoTipoTributacao = 0;
    int V_Diferimento = 0;
    int V_CodigoTipoReducao = 0;
    // The CST used to look up the company's benefit. The fuel methods read
    // SITUACAO_TRIBUTARIA_ICMS from the row instead, so the two have to be kept in step whenever
    // the CST changes.
    QString V_CodigoSituacaoTributaria;
    text::Decimal old_aliquota_reducao;
    text::Decimal old_aliquota_desoneracao;
    text::Decimal vicmsDiferidoGrupoICMS;
    // Set by CarregaBeneficioFiscal together with the benefit's rate, reduction and adjustment
    // code. The four belong to one benefit row and should be replaced together.
    int V_PossuiResolucaoSefaz_33 = 0;
    text::Decimal V_AliquotaBeneficioFiscal;
    text::Decimal V_ReducaoBeneficioFiscal;
    // Passed along with every result that aplicaDesoneracao applies, so it must belong to the
    // product being edited at that moment.
    QString V_CodigoAjusteIcmsDesonerado;
    bool Old_SituacaoTributariaIcms_015 = false;
    bool V_SituacaoTributariaIcmsOrigemMonofasica = false;
    // The base handed to SaiMonofasico when the item leaves a single-phase CST. It is held apart
    // from the row because CalculaIcmsMonofasico writes another value to BASE_CALCULO.
    text::Decimal Old_BaseCalculoICMS;
    // The rate as AdRemNaEntrada returned it on entering the edit. It is meaningful only until the
    // matching Exit handler has run; old_adRemICMSRet works the same way for the other rate.
    text::Decimal old_adRemICMSReten;
    text::Decimal old_adRemICMSRet;

private:
    void montaTela(db::DataSource& fonte);
    void montaCabecalho(db::DataSource& fonte);
    void montaIcms(db::DataSource& fonte);
    void montaIcmsSt(db::DataSource& fonte);
    void montaMonofasico(db::DataSource& fonte);
    void montaIpiPisCofins(db::DataSource& fonte);
    void montaConsultas();
    void ligaHandlers();

    void habilita(ui::DBEdit& edit, bool habilitado, ui::TColor cinza);
    QString ufNota();
    // A refused CFOP: the message, the focus back in the edit, the DIFAL tab following the code.
    [[noreturn]] void recusaCfop(const QString& texto);
    void validaCfop();
    // The situation rows read for verifica_situacao.
    item_saida::SituacaoIcms leSituacaoIcms(const QString& codigo);
    // Takes the situation as a const reference, as aplicaAliquotasIcms and aplicaIcmsSt do, so
    // none of these steps can alter through it what another one reads.
    void aplicaDiferimento(const item_saida::SituacaoIcms& s);
    void aplicaPisCofins(const QString& situacao_pis);
    void aplicaNaturezaReceita();
    void aplicaAliquotasIcms(const item_saida::SituacaoIcms& s);
    void aplicaIcmsSt(const item_saida::SituacaoIcms& s);
    // The single-phase fuel ICMS of the item: shown and calculated only for fuel products.
    bool casoMonofasico() const;
    // Asks about the product, whereas casoMonofasico asks about the CST. A fuel product with an
    // ordinary CST is true here and false there, so one test cannot replace the other.
    bool produtoMonofasico() const;
    void legendasIcms();
    // The result holds addresses of this form's own controls, so it must not be kept beyond the
    // form's life. It is built anew at each call and owns nothing.
    item_saida::ControlesMonofasicos controlesMonofasicos();
    void saiMonofasico();
    // The old CST has to be passed in because the row already carries the new one when this runs.
    void mudaSituacaoMonofasica(const QString& anterior);
    // A relief rate of 100 or more: the message, the focus back in its edit, the step stopped.
    [[noreturn]] void recusaAliquotaDesoneracao();
    // Kept apart from the calculation: the result is const here, and the write to the item row
    // happens in this step alone.
    void aplicaDesoneracao(const desoneracao_icms::Resultado& r);
    void recalculaReducao();
    void poeDescricao(const char* campo, const QVariant& valor);

    // A reference, so the invoice context must outlive the form, and the form cannot be pointed at
    // another invoice after construction.
    ContextoNotaSaida& m_nota;
    // The ICMS CST the item was shown with, for the single-phase guard.
    QString m_situacaoIcmsExibida;
};
