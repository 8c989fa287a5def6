#pragma once

// The identification of the invoice in the header of the incoming-invoice detail form: company,
// partner, entry date, category, access key, currency, model, species, series, number and origin
// invoice, with the look-ups and checks of each.

#include "frame/U_NORVA_Controles.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Menus.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Parte.h"

// The left part of the header: who and what the invoice is.
class DetalheNotaIdentificacao : public ParteDetalheNotaEm<ui::Panel> {
public:
    ui::Panel pnTopoEsquerdo { m_dono, QStringLiteral("pnTopoEsquerdo"), m_pai };
    ui::Label Label5 { m_dono, QStringLiteral("Label5"), &pnTopoEsquerdo };
    ui::DBEdit DBEdit5 { m_dono, QStringLiteral("DBEdit5"), &pnTopoEsquerdo };
    ui::SpeedButton b_empresa { m_dono, QStringLiteral("b_empresa"), &pnTopoEsquerdo };
    ui::DBText DBText2 { m_dono, QStringLiteral("DBText2"), &pnTopoEsquerdo };
    ui::Label Label1 { m_dono, QStringLiteral("Label1"), &pnTopoEsquerdo };
    ui::DBEdit DBEdit1 { m_dono, QStringLiteral("DBEdit1"), &pnTopoEsquerdo };
    // Hint edits "Código" and "CNPJ", shown over the partner code and CNPJ while both are empty.
    ui::Edit edtCodTransparente { m_dono, QStringLiteral("edtCodTransparente"), &pnTopoEsquerdo };
    ui::SpeedButton b_fornecedor { m_dono, QStringLiteral("b_fornecedor"), &pnTopoEsquerdo };
    ui::DBEdit DBEdtCNPJPessoa { m_dono, QStringLiteral("DBEdtCNPJPessoa"), &pnTopoEsquerdo };
    ui::Edit edtCNPJTransparente { m_dono, QStringLiteral("edtCNPJTransparente"), &pnTopoEsquerdo };
    ui::DBText DBText1 { m_dono, QStringLiteral("DBText1"), &pnTopoEsquerdo };
    ui::Label Label2 { m_dono, QStringLiteral("Label2"), &pnTopoEsquerdo };
    ui::DBDateEdit DBDateEdit1 { m_dono, QStringLiteral("DBDateEdit1"), &pnTopoEsquerdo };
    ui::Label Label28 { m_dono, QStringLiteral("Label28"), &pnTopoEsquerdo };
    ui::DBEdit DBEdit28 { m_dono, QStringLiteral("DBEdit28"), &pnTopoEsquerdo };
    ui::SpeedButton b_categoria { m_dono, QStringLiteral("b_categoria"), &pnTopoEsquerdo };
    ui::DBText dbcategoria { m_dono, QStringLiteral("dbcategoria"), &pnTopoEsquerdo };
    ui::Label Label30 { m_dono, QStringLiteral("Label30"), &pnTopoEsquerdo };
    ui::DBEdit DBEdit_ChaveAcessoNFe { m_dono, QStringLiteral("DBEdit_ChaveAcessoNFe"), &pnTopoEsquerdo };
    // Shown while the invoice's key was validated at the tax authority (an imported invoice).
    ui::Label imgChaveValidaSefaz { m_dono, QStringLiteral("imgChaveValidaSefaz"), &pnTopoEsquerdo };
    ui::Panel PnConsultaChaveAcesso { m_dono, QStringLiteral("PnConsultaChaveAcesso"), &pnTopoEsquerdo };
    ui::SpeedButton SBConsultaSEFAZ { m_dono, QStringLiteral("SBConsultaSEFAZ"), &PnConsultaChaveAcesso };
    ui::SpeedButton SBSinconizaSEFAZ { m_dono, QStringLiteral("SBSinconizaSEFAZ"), &PnConsultaChaveAcesso };
    ui::SpeedButton btnSefazOk { m_dono, QStringLiteral("btnSefazOk"), &PnConsultaChaveAcesso };
    ui::SpeedButton btnSefazErro { m_dono, QStringLiteral("btnSefazErro"), &PnConsultaChaveAcesso };
    ui::Label LblResultadoSefaz { m_dono, QStringLiteral("LblResultadoSefaz"), &PnConsultaChaveAcesso };
    ui::Label Label9 { m_dono, QStringLiteral("Label9"), &pnTopoEsquerdo };
    ui::DBEdit DBEdit31 { m_dono, QStringLiteral("DBEdit31"), &pnTopoEsquerdo };
    ui::SpeedButton b_moeda { m_dono, QStringLiteral("b_moeda"), &pnTopoEsquerdo };
    ui::DBText DBText10 { m_dono, QStringLiteral("DBText10"), &pnTopoEsquerdo };
    ui::Label Label63 { m_dono, QStringLiteral("Label63"), &pnTopoEsquerdo };
    ui::DBLookupComboBox DBLookupComboBox1 { m_dono, QStringLiteral("DBLookupComboBox1"), &pnTopoEsquerdo };
    ui::Label Label6 { m_dono, QStringLiteral("Label6"), &pnTopoEsquerdo };
    ui::DBEdit DBEdtModeloDocumento { m_dono, QStringLiteral("DBEdtModeloDocumento"), &pnTopoEsquerdo };
    ui::Label Label3 { m_dono, QStringLiteral("Label3"), &pnTopoEsquerdo };
    ui::DBEdit DBEdit2 { m_dono, QStringLiteral("DBEdit2"), &pnTopoEsquerdo };
    ui::Label Label4 { m_dono, QStringLiteral("Label4"), &pnTopoEsquerdo };
    ui::DBEdit DBEdit3 { m_dono, QStringLiteral("DBEdit3"), &pnTopoEsquerdo };
    ui::Label Label7 { m_dono, QStringLiteral("Label7"), &pnTopoEsquerdo };
    ui::DBDateEdit dbDataEmissao { m_dono, QStringLiteral("dbDataEmissao"), &pnTopoEsquerdo };
    ui::Panel panel_propriedade { m_dono, QStringLiteral("panel_propriedade"), &pnTopoEsquerdo };
    ui::Label Label11 { m_dono, QStringLiteral("Label11"), &panel_propriedade };
    ui::DBEdit DBEdit32 { m_dono, QStringLiteral("DBEdit32"), &panel_propriedade };
    ui::SpeedButton b_propriedade { m_dono, QStringLiteral("b_propriedade"), &panel_propriedade };
    ui::DBText DBText15 { m_dono, QStringLiteral("DBText15"), &panel_propriedade };
    ui::Label Label8 { m_dono, QStringLiteral("Label8"), &pnTopoEsquerdo };
    ui::DBEdit DBEdit4 { m_dono, QStringLiteral("DBEdit4"), &pnTopoEsquerdo };
    ui::Label Label29 { m_dono, QStringLiteral("Label29"), &pnTopoEsquerdo };
    ui::DBEdit DBEdit25 { m_dono, QStringLiteral("DBEdit25"), &pnTopoEsquerdo };
    ui::DBEdit DBEdit30 { m_dono, QStringLiteral("DBEdit30"), &pnTopoEsquerdo };
    ui::Label LblNFOrigem { m_dono, QStringLiteral("LblNFOrigem"), &pnTopoEsquerdo };
    ui::DBEdit dbNFOrigem { m_dono, QStringLiteral("dbNFOrigem"), &pnTopoEsquerdo };
    ui::SpeedButton b_NF_Origem { m_dono, QStringLiteral("b_NF_Origem"), &pnTopoEsquerdo };
    ui::Label LblSerieComplemento { m_dono, QStringLiteral("LblSerieComplemento"), &pnTopoEsquerdo };
    ui::DBEdit dbSerieOrigem { m_dono, QStringLiteral("dbSerieOrigem"), &pnTopoEsquerdo };
    // Clears the tax authority's result line of the access-key panel while that panel is shown.
    ui::Timer TimerSefaz { m_dono, QStringLiteral("TimerSefaz") };
    OwnedQuery Q_UF { m_dono, QStringLiteral("Q_UF") };
    db::DataSource DS_UF { &Q_UF };

    DetalheNotaIdentificacao(TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono, ui::Panel* pai);
    // Positions of the part's controls.
    void posiciona();
    // Captions, data bindings, the SQL of the part's queries and its handlers.
    void monta();
    // Switches the partner fields to the customer (1) or to the supplier (anything else).
    void HabilitaFornecedorOuCliente(int devolucao);
    // Entering a hint edit hands the focus to the data edit beneath it.
    void edtCodTransparenteEnter(ui::Component* Sender);
    void edtCNPJTransparenteEnter(ui::Component* Sender);
    void edtCodTransparenteExit(ui::Component* Sender);
    // The hint edits over the partner edits while both are empty and neither has the focus; then
    // the rural-property panel of the partner.
    void AlternaCamposTransparentes();
    void DBEdit1Enter(ui::Component* Sender);
    // Leaving the partner code or its CNPJ loads the partner it names.
    void DBEdit1Exit(ui::Component* Sender);
    void DBEdtCNPJPessoaExit(ui::Component* Sender);
    // The supplier, resp. the customer, by code or (after the CNPJ edit) by CNPJ; an inactive one
    // is refused and several sharing one CNPJ are offered for a choice.
    void BuscaFornecedor();
    void BuscaCliente();
    // The choice among the suppliers, resp. customers, of one CNPJ: the chosen code, state and
    // name; all null when the clerk cancels.
    void SelecionaFornecedorPorCNPJ(const QVariant& cgc, QVariant& codigo, QVariant& uf, QVariant& nome);
    void SelecionaClientePorCNPJ(const QVariant& cgc, QVariant& codigo, QVariant& uf, QVariant& nome);
    // The rural-property panel, shown while the partner owns a rural property.
    void HabilitaPropriedadeRural(bool valor);
    void VerificaPropriedadeRural();
    void VerificaPropriedadeRuralFornecedor();
    void VerificaPropriedadeRuralCliente();
    // A return with bulletins cannot close or reopen until its financial rule is chosen.
    void VerificaRegraFinanceira();
    void ExibeConsultaChaveAcesso();
    bool ConsultaChaveSefazAtiva();
    void TimerSefazTimer(ui::Component* Sender);
    void habilitaDesabilitaCampos();
    // The invoice whose identification items or titles locked (opened again when both are gone);
    // none when negative.
    double notaTravada = -1;
    void b_fornecedorClick(ui::Component* Sender);
    void b_empresaClick(ui::Component* Sender);
    void DBEdit5Exit(ui::Component* Sender);
    void DBEdit_ChaveAcessoNFeExit(ui::Component* Sender);
    void b_moedaClick(ui::Component* Sender);
    void DBEdit31Exit(ui::Component* Sender);
    void b_NF_OrigemClick(ui::Component* Sender);
    void b_propriedadeClick(ui::Component* Sender);
    void DBEdit32Exit(ui::Component* Sender);
    void ExibeChaveAcesso();
    // After a category typed in: the focus on the first identification field that takes it.
    void focaPrimeiroAposCategoria();
    // The origin invoice, shown by the category's complement flag (kept apart from the origin
    // invoice's number); cleared when the category takes none.
    void aplicaComplemento();
    // The number, document and complement fields the system parameters show.
    void exibeNumeroDocumento();

private:
    // The partner's CNPJ when the clerk entered the partner edits.
    QString m_cnpjAoEntrar;
    // The partner named by the edit just left; the other edit's field is cleared when it is empty.
    void buscaParceiro(ui::DBEdit& editado, ui::DBEdit& outro);
    bool buscaPorCNPJ() const;
    void alternaCampos(const ui::Control* saindo);
    void selecionaPorCNPJ(bool cliente, const QVariant& cgc, QVariant& codigo, QVariant& uf, QVariant& nome);
    // The plate and number masks and the rural property, by the supplier's country and entity type.
    void aplicaEntidadeFornecedor();
};
