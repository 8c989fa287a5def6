/*
 * Declares a form whose members are its own data-bound controls, its event handlers and the steps
 * that recalculate one item's taxes. The exit handlers of the rate edits push the typed text into
 * the dataset, and the calculations then read fields rather than controls, work on plain structs
 * and write the results back. CarregaParametrosMonofasicos stores the rates that
 * CalculaIcmsMonofasico later reads, so the two depend on that order. The ad rem rate, the blend
 * index and flags about the item's earlier situation stay in the form between calls. Both the
 * DIFAL and the single-phase calculation do nothing unless the item is being edited.
 */
#pragma once

// "Detalhes Itens Devolução - Faturamento": the fiscal side of one returned item of a return
// invoice (a row of the view NORVA_MAT.V_ITEM_NOTA_DEVOLUCAO), edited in place on the detail form's
// return-item dataset. The material, quantities and values are the return's and are shown only;
// the return CFOP, the ICMS with the ICMS the supplier's invoice highlighted, the ICMS-ST, the
// PIS/COFINS (with the bases of a supplier holding an injunction), the returned IPI, the DIFAL of
// the return and the single-phase fuel ICMS follow the item's tax situations.

#include <QDateTime>
#include <QString>

#include "frame/U_NORVA_Controles.h"
#include "framework/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/text/Decimal.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "sales/items/ContextoNotaSaida.h"
#include "sales/items/RegrasItemDevolucao.h"
#include "sales/items/RegrasItemSaida.h"

// The controls are built by default member initialisers in declaration order, and they receive
// this while the form is still under construction. A panel or tab must therefore stay declared
// above the controls that name it as parent, or they would be handed an object not yet built.
// Destruction runs the other way, children first.
class TF_NotasFiscaisDevolucaoItensDetalhe : public TF_DetailGrid5 {
public:
    // fonte: the detail form's data source of the return items.
    TF_NotasFiscaisDevolucaoItensDetalhe(
        ui::Component* AOwner, ContextoNotaSaida& nota, db::DataSource& fonte);

    // Header: the returned item, read-only but for the NCM.
    ui::Panel Panel1 { this, QStringLiteral("Panel1") };
    ui::DBEdit DBEdit1 { this, QStringLiteral("DBEdit1"), &Panel1 };
    ui::DBEdit DBEdit2 { this, QStringLiteral("DBEdit2"), &Panel1 };
    ui::DBText DBTextMaterial { this, QStringLiteral("DBTextMaterial"), &Panel1 };
    ui::DBEdit DBEdit3 { this, QStringLiteral("DBEdit3"), &Panel1 };
    ui::DBText DBTextAlmoxarifado { this, QStringLiteral("DBTextAlmoxarifado"), &Panel1 };
    ui::DBEdit DBEdit4 { this, QStringLiteral("DBEdit4"), &Panel1 };
    ui::DBEdit DBEdit7 { this, QStringLiteral("DBEdit7"), &Panel1 };
    ui::DBText DBTextUnidade { this, QStringLiteral("DBTextUnidade"), &Panel1 };
    ui::DBEdit DBEdit8 { this, QStringLiteral("DBEdit8"), &Panel1 };
    ui::DBEdit DBEdit9 { this, QStringLiteral("DBEdit9"), &Panel1 };
    ui::DBEdit DBEdit10 { this, QStringLiteral("DBEdit10"), &Panel1 };
    ui::DBEdit DBEditNCM { this, QStringLiteral("DBEditNCM"), &Panel1 };

    // The return CFOP and the returned IPI.
    ui::Panel PanelCfop { this, QStringLiteral("PanelCfop"), &Panel1 };
    ui::DBEdit DBEdit15 { this, QStringLiteral("DBEdit15"), &PanelCfop };
    ui::SpeedButton b_natureza { this, QStringLiteral("b_natureza"), &PanelCfop };
    ui::DBText DBTextNatureza { this, QStringLiteral("DBTextNatureza"), &PanelCfop };
    ui::Panel PanelIpiDevolvido { this, QStringLiteral("PanelIpiDevolvido"), &Panel1 };
    ui::DBEdit Edt_PercentualMercadoria { this, QStringLiteral("Edt_PercentualMercadoria"),
        &PanelIpiDevolvido };
    ui::DBEdit Edt_ValorIPIDevolvido { this, QStringLiteral("Edt_ValorIPIDevolvido"), &PanelIpiDevolvido };

    ui::PageControl PageControl3 { this, QStringLiteral("PageControl3"), &Panel1 };
    ui::TabSheet TabICMS { this, QStringLiteral("TabICMS"), &PageControl3 };
    ui::TabSheet TabICMSST { this, QStringLiteral("TabICMSST"), &PageControl3 };
    ui::TabSheet TabIPI { this, QStringLiteral("TabIPI"), &PageControl3 };
    ui::TabSheet TabPISCOFINS { this, QStringLiteral("TabPISCOFINS"), &PageControl3 };
    // Visible for a return CFOP such as 6202 or 7202, hidden for 5202 or an empty one;
    // habilitarDIFAL decides from the first digit.
    ui::TabSheet TabDIFAL { this, QStringLiteral("TabDIFAL"), &PageControl3 };

    // ICMS.
    ui::DBEdit DBEdit25 { this, QStringLiteral("DBEdit25"), &TabICMS };
    ui::SpeedButton b_situacao_ICMS { this, QStringLiteral("b_situacao_ICMS"), &TabICMS };
    ui::DBText DBTextSituacaoIcms { this, QStringLiteral("DBTextSituacaoIcms"), &TabICMS };
    ui::DBRadioGroup rgModalidadeIcms { this, QStringLiteral("rgModalidadeIcms"), &TabICMS };
    ui::DBEdit DBEdit19 { this, QStringLiteral("DBEdit19"), &TabICMS };
    // With the fuel panel shown, enabled again for a CST outside single-phase taxation and
    // disabled for one ending in 61.
    ui::DBEdit DBEdit21 { this, QStringLiteral("DBEdit21"), &TabICMS };
    // Among the single-phase CSTs it is open for the one ending in 15, whose reduction lowers the
    // item's own ad rem rate.
    ui::DBEdit DBEdit30 { this, QStringLiteral("DBEdit30"), &TabICMS };
    // Among the single-phase CSTs it is open for the one ending in 53, the case that carries a
    // deferral.
    ui::DBEdit DBEditdiferido { this, QStringLiteral("DBEditdiferido"), &TabICMS };
    ui::DBEdit DBEditValorIcms { this, QStringLiteral("DBEditValorIcms"), &TabICMS };
    // Disabled by a single-phase CST while the fuel panel is shown; the stored amount is set to
    // zero when the parameters of such a CST are written.
    ui::DBEdit Edt_ValorIcmsDestacadoNfe { this, QStringLiteral("Edt_ValorIcmsDestacadoNfe"), &TabICMS };
    ui::DBCheckBox CkB_GeraEstornoDebito { this, QStringLiteral("CkB_GeraEstornoDebito"), &TabICMS };
    // The captions of these labels change with the CST, not with the product: a listed
    // single-phase code turns base and rate into the single-phase base and the ad rem value, and
    // hides the percent label.
    ui::Label lblBaseIcms { this, QStringLiteral("lblBaseIcms"), &TabICMS };
    ui::Label lblAliquotaIcms { this, QStringLiteral("lblAliquotaIcms"), &TabICMS };
    ui::Label lblPercentualIcms { this, QStringLiteral("lblPercentualIcms"), &TabICMS };
    ui::Label lblValorIcms { this, QStringLiteral("lblValorIcms"), &TabICMS };
    // The single-phase fuel ICMS.
    ui::Panel Pn_TributacaoMonofasica { this, QStringLiteral("Pn_TributacaoMonofasica"), &TabICMS };
    ui::GroupBox gbMonoRetencao { this, QStringLiteral("gbMonoRetencao"), &Pn_TributacaoMonofasica };
    // A calculated quantity, kept disabled by HabilitaCamposMonofasicos whatever the CST.
    ui::DBEdit BEdt_qBCMonoReten { this, QStringLiteral("BEdt_qBCMonoReten"), &gbMonoRetencao };
    // Open for a CST ending in 15; leaving it with a changed rate recalculates the single-phase
    // amounts.
    ui::DBEdit BEdt_adRemICMSReten { this, QStringLiteral("BEdt_adRemICMSReten"), &gbMonoRetencao };
    ui::DBEdit Edt_vICMSMonoReten { this, QStringLiteral("Edt_vICMSMonoReten"), &gbMonoRetencao };
    ui::DBEdit Edt_PercentualDestino { this, QStringLiteral("Edt_PercentualDestino"), &gbMonoRetencao };
    // Enabled and disabled together with the destination share, since both belong to the CST
    // ending in 15.
    ui::DBRadioGroup RdG_MotivoReducaoAdRem { this, QStringLiteral("RdG_MotivoReducaoAdRem"),
        &gbMonoRetencao };
    ui::GroupBox gbMonoRetido { this, QStringLiteral("gbMonoRetido"), &Pn_TributacaoMonofasica };
    ui::DBEdit Edt_qBCMonoRet { this, QStringLiteral("Edt_qBCMonoRet"), &gbMonoRetido };
    // Open for a CST ending in 61. A rate above zero stored here takes precedence over the fuel
    // table's rate.
    ui::DBEdit Edt_adRemICMSRet { this, QStringLiteral("Edt_adRemICMSRet"), &gbMonoRetido };
    ui::DBEdit Edt_vICMSMonoRet { this, QStringLiteral("Edt_vICMSMonoRet"), &gbMonoRetido };

    // ICMS ST.
    ui::DBRadioGroup cxDBRadioGroup1 { this, QStringLiteral("cxDBRadioGroup1"), &TabICMSST };
    ui::DBEdit DBEdit22 { this, QStringLiteral("DBEdit22"), &TabICMSST };
    ui::DBEdit DBEdit41 { this, QStringLiteral("DBEdit41"), &TabICMSST };
    ui::DBEdit DBEdit23 { this, QStringLiteral("DBEdit23"), &TabICMSST };
    ui::DBLookupComboBox lkpcb_Dief { this, QStringLiteral("lkpcb_Dief"), &TabICMSST };

    // IPI (shown only).
    ui::DBEdit DBEdit26 { this, QStringLiteral("DBEdit26"), &TabIPI };
    ui::SpeedButton b_situacao_IPI { this, QStringLiteral("b_situacao_IPI"), &TabIPI };
    ui::DBText DBTextIpi { this, QStringLiteral("DBTextIpi"), &TabIPI };
    ui::DBEdit DBEdit27 { this, QStringLiteral("DBEdit27"), &TabIPI };
    ui::DBEdit DBEdit28 { this, QStringLiteral("DBEdit28"), &TabIPI };
    ui::DBEdit DBEdit34 { this, QStringLiteral("DBEdit34"), &TabIPI };

    // PIS/COFINS.
    ui::DBEdit DBEdit29 { this, QStringLiteral("DBEdit29"), &TabPISCOFINS };
    ui::SpeedButton b_situacao_pis { this, QStringLiteral("b_situacao_pis"), &TabPISCOFINS };
    ui::DBText DBTextPis { this, QStringLiteral("DBTextPis"), &TabPISCOFINS };
    ui::DBEdit DBEdit31 { this, QStringLiteral("DBEdit31"), &TabPISCOFINS };
    ui::DBEdit DBEdit32 { this, QStringLiteral("DBEdit32"), &TabPISCOFINS };
    ui::DBEdit DBEdit33 { this, QStringLiteral("DBEdit33"), &TabPISCOFINS };
    ui::DBEdit DBEdit6 { this, QStringLiteral("DBEdit6"), &TabPISCOFINS };
    ui::DBEdit DBEdit35 { this, QStringLiteral("DBEdit35"), &TabPISCOFINS };
    ui::DBEdit DBEdit36 { this, QStringLiteral("DBEdit36"), &TabPISCOFINS };

    // DIFAL.
    ui::DBEdit edtDifaAliquotaUFDestino { this, QStringLiteral("edtDifaAliquotaUFDestino"), &TabDIFAL };
    ui::DBEdit edtDifaAliquotaInterEstadual { this, QStringLiteral("edtDifaAliquotaInterEstadual"),
        &TabDIFAL };
    ui::DBEdit edtAliquotaReducaoUfDest { this, QStringLiteral("edtAliquotaReducaoUfDest"), &TabDIFAL };
    ui::DBEdit edtDifaPercentualPartilha { this, QStringLiteral("edtDifaPercentualPartilha"), &TabDIFAL };
    ui::DBEdit edtDifaPercentualPobreza { this, QStringLiteral("edtDifaPercentualPobreza"), &TabDIFAL };
    ui::DBEdit edtDifaBaseCalcUFTermino { this, QStringLiteral("edtDifaBaseCalcUFTermino"), &TabDIFAL };
    ui::DBEdit edtDifaValorICMSDestino { this, QStringLiteral("edtDifaValorICMSDestino"), &TabDIFAL };
    ui::DBEdit edtDifaValorICMSInicio { this, QStringLiteral("edtDifaValorICMSInicio"), &TabDIFAL };
    ui::DBEdit edtDifaValorCombatePobreza { this, QStringLiteral("edtDifaValorCombatePobreza"), &TabDIFAL };
    // Asks for confirmation when at least one of the three DIFAL amounts is above zero; with all
    // of them at zero or empty it calculates at once.
    ui::Button btnCalculoDifal { this, QStringLiteral("btnCalculoDifal"), &TabDIFAL };

    // Must stay above DS_Dief, which is built with its address and has to be destroyed before it.
    OwnedQuery qryDief { this, QStringLiteral("qryDief") };
    db::DataSource DS_Dief { &qryDief };

    void FormCreate();
    void FormShow(ui::Component* Sender);

    // The tax situations.
    void verifica_situacao(
        const QString& icms, const QString& ipi, const QString& cofins, const QString& pis);
    void DBEdit25Enter(ui::Component* Sender);
    void DBEdit25Exit(ui::Component* Sender);
    void b_situacao_ICMSClick(ui::Component* Sender);
    void DBEdit29Enter(ui::Component* Sender);
    void DBEdit29Exit(ui::Component* Sender);
    void b_situacao_pisClick(ui::Component* Sender);
    void configurarDief(
        const QVariant& p_operacao, const QVariant& p_localOperacao, const QVariant& p_valorImposto);

    // The values.
    void calculaICMS();
    void DBEdit21Exit(ui::Component* Sender);
    void DBEditdiferidoExit(ui::Component* Sender);
    void DBEdit30Exit(ui::Component* Sender);
    void DBEdit41Exit(ui::Component* Sender);
    void Edt_ValorIcmsDestacadoNfeEnter(ui::Component* Sender);
    void Edt_ValorIcmsDestacadoNfeExit(ui::Component* Sender);
    void DBEdit31Exit(ui::Component* Sender);
    void DBEdit6Exit(ui::Component* Sender);
    void DBEdit32Exit(ui::Component* Sender);
    void DBEdit35Exit(ui::Component* Sender);
    void Edt_ValorIPIDevolvidoExit(ui::Component* Sender);
    void b_naturezaClick(ui::Component* Sender);
    void DBEdit15Exit(ui::Component* Sender);

    // The DIFAL tab.
    void btnCalculoDifalClick(ui::Component* Sender);
    // Reads the item's fields into a struct, calculates, and writes back the amounts that changed.
    // A refused destination rate leaves through recusa before anything is written, so the item
    // keeps its earlier values.
    void CalculaDifal();
    void habilitarDIFAL();
    void TabDIFALShow(ui::Component* Sender);
    // Sends the typed amount to the field first, then repeats the situation check when the
    // supplier has an injunction and the highlighted ICMS is above zero.
    void edtDifaValorCombatePobrezaExit(ui::Component* Sender);

    // The single-phase fuel ICMS.
    void ConfiguraTributacaoMonofasica(bool exibe);
    // Takes the last two digits of the CST, for instance 15 for 015, but tests the full code from
    // the field to tell whether it is single-phase at all.
    void HabilitaCamposMonofasicos(const QString& sufixo);
    void CarregaParametrosMonofasicos();
    // Relies on the rates already stored in the item; it does not look them up. Call
    // CarregaParametrosMonofasicos first when the CST or the material changes.
    void CalculaIcmsMonofasico();
    // Returns normally when the change of CST is acceptable; otherwise it shows a message and
    // throws ui::Abort, so a caller must not have half-finished work pending.
    void ValidaAlteracaoSituacaoMonofasica();
    void BEdt_adRemICMSRetenEnter(ui::Component* Sender);
    void BEdt_adRemICMSRetenExit(ui::Component* Sender);
    void Edt_adRemICMSRetEnter(ui::Component* Sender);
    void Edt_adRemICMSRetExit(ui::Component* Sender);
    void Edt_PercentualDestinoEnter(ui::Component* Sender);
    void Edt_PercentualDestinoExit(ui::Component* Sender);

    // Set by the detail form before each opening: the invoice's debit-reversal flag.
    double Gera_Estorno_Debito_Indevido_Devolucao = 0;

    // The form's state, rebuilt at every show.
    QString situacaoTributariaICMSAnterior;
    QString situacaoTributariaPISCOFINSAnterior;
    int V_CodigoTipoTributacao = 0;
    // Whether the item counts as single-phase for the guard. It must describe the situation before
    // the change being checked, or the guard would compare the new CST with itself.
    bool V_TributacaoMonofasica = false;
    // Whether the earlier situation was exactly 015; the guard refuses a move into or out of that
    // code even between two single-phase ones.
    bool Old_SituacaoTributariaIcms_015 = false;
    text::Decimal Valor_Icms_Destacado_Nfe_Old;
    text::Decimal Valor_Icms_Destacado_Nfe_New;
    // Filled by buscaAdRem along with v_indice_mistura; both hold the values of the last lookup
    // until it runs again.
    text::Decimal v_aliquota_adrem_icms;
    text::Decimal v_indice_mistura;
    // Each pair holds the value on entering an edit and the value on leaving it; a difference
    // between them is what triggers the recalculation.
    text::Decimal old_adRemICMSReten, adRemICMSReten_New;
    text::Decimal old_adRemICMSRet, adRemICMSRet_New;
    text::Decimal PercentualDestino_Old, PercentualDestino_New;

private:
    void montaTela(db::DataSource& fonte);
    void montaCabecalho(db::DataSource& fonte);
    void montaIcms(db::DataSource& fonte);
    void montaMonofasico(db::DataSource& fonte);
    void montaIcmsSt(db::DataSource& fonte);
    void montaIpiPisCofins(db::DataSource& fonte);
    void montaDifal(db::DataSource& fonte);
    void ligaHandlers();

    db::Dataset& item() const;
    db::Dataset& nota() const;
    // The callers use the result without testing it, so it is meant for fields the view must have.
    // An optional field is looked up with item().FindField and tested for null.
    db::Field* campo(const char* nome) const;
    // An empty field reads as zero, so a caller that must tell empty from zero has to look at the
    // field itself.
    text::Decimal decimal(const char* nome) const;
    void poe(const char* nome, const text::Decimal& valor);
    void zera(std::initializer_list<const char*> nomes);
    // The calculations test this before writing to the item, which lets the display be refreshed
    // on an item that is only being viewed.
    bool emEdicao() const;
    void habilita(ui::DBEdit& edit, bool habilitado);
    void poeDescricao(const char* nome, const QVariant& valor);
    // x rounded by the database, halves away from zero.
    text::Decimal ArredondaValor(const text::Decimal& valor, int casas);
    QString ufNota();
    // Dates both the fuel table lookup and the entry-tax rules, so the rate is that of the
    // invoice's entry and not of the current day.
    QDateTime dataEntrada() const;
    // Never returns, so the statements after a call are reached only when nothing was refused;
    // CalculaDifal counts on this to keep a bad rate out of the calculation.
    [[noreturn]] void recusa(ui::DBEdit& edit, const QString& texto);
    void validaCfop();
    void situacaoDoItem();
    // The steps of the situation check.
    item_saida::SituacaoIcms leSituacaoIcms(const QString& codigo);
    void aplicaDiferimento(const item_saida::SituacaoIcms& s);
    void aplicaPisCofins(const QString& pis);
    void aplicaAliquotasIcms(const item_saida::SituacaoIcms& s);
    void aplicaIcmsSt(const item_saida::SituacaoIcms& s);
    // The ICMS highlighted on the supplier's invoice.
    void habilitaIcmsDestacado();
    void espelhaIcmsDestacado();
    // The PIS/COFINS bases of a supplier whose injunction removes the ICMS from them.
    bool fornecedorLiminar();
    void aplicaBasesLiminar();
    void depoisDoPisCofins();
    // The DIFAL.
    QString formaCalculoDifal();
    // The order of the list matters only in that it stays the same: two lists are compared whole
    // to decide whether the stored calculation form still holds.
    QStringList entradasRegraDifal() const;
    // The single-phase fuel ICMS.
    bool produtoMonofasico();
    double RetornaSequencialProduto();
    void buscaAdRem();
    void escreveParametrosMonofasicos(const text::Decimal& reducao, const text::Decimal& diferido,
        const text::Decimal& motivo, const text::Decimal& destino, const text::Decimal& retido);
    // velho is the value noted by the matching Enter handler and novo receives the field's value
    // after the edit is stored.
    void saiEditMonofasico(ui::DBEdit& edit, const char* campo, text::Decimal& velho, text::Decimal& novo);

    // A reference the form does not own: the invoice context must outlive it, and so must the data
    // source below. Both are bound after the controls above are built, so a control's initialiser
    // must not use them.
    ContextoNotaSaida& m_nota;
    db::DataSource& m_fonte;
    // What the entry-tax rules read when the stored calculation form was taken or worked out.
    QStringList m_entradasRegraDifal;
    bool m_exibindo = false;
};
