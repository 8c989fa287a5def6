// The standalone item form's layout: the item's type and values shown, the CFOP line, the six tax
// pages and the account panel, each control bound to the detail form's service-item data source,
// and the handlers wired.

#include "sales/items/TelaItemSaida.h"
#include "sales/items/U_NotasFiscaisAvulsasItensDetalhe.h"

using namespace tela_item_saida;

namespace {

// A caption and its edit in one of the header's three columns.
void valor(ui::Component* dono, ui::Control& pai, const char* titulo, int coluna, int top, ui::DBEdit& edit,
    db::DataSource& fonte, const char* campo)
{
    // Columns start 215 apart, at 8, 223 and 438, with the edit 102 further in. The last edit
    // therefore runs from 540 to 645 and fits the panel's width of 660; a fourth column would not.
    const int left = 8 + coluna * 215;
    rotulo(dono, pai, titulo, left, top, 100);
    edit.SetBounds(left + 102, top, 105, kAltura);
    liga(edit, fonte, campo);
}

} // namespace

// Places the controls and binds them to the data source; the events are connected apart, in
// ligaHandlers. The blocks are stacked by fixed positions: the values panel ends at 194, the CFOP
// line sits at 200, the pages run from 228 to 588 and the account panel starts at 592. A taller
// block means moving those below it.
void TF_NotasFiscaisAvulsasItensDetalhe::montaTela(db::DataSource& fonte)
{
    // The width of 666 is the one ConfiguraTributacaoMonofasica returns to when it hides the
    // single-phase panel.
    SetBounds(0, 0, 666, 720);
    Panel1.SetAlign(ui::alClient);
    montaCabecalho(fonte);
    rotulo(this, Panel1, "CFOP", 8, 200, kRotulo);
    DBEdit15.SetBounds(160, 200, 70, kAltura);
    liga(DBEdit15, fonte, "CODIGO_NATUREZA_OPERACAO");
    b_natureza.SetCaption(QStringLiteral("..."));
    b_natureza.SetHint(QStringLiteral("Pesquisa (F3)"));
    b_natureza.SetBounds(232, 200, 22, kAltura);
    // Text beside an edit sits 3 lower and is 4 shorter than the edit, so that the two line up;
    // the other description texts follow the same measure.
    DBTextNatureza.SetBounds(260, 203, 390, kAltura - 4);
    liga(DBTextNatureza, fonte, "DESCRICAO_NATUREZA_OPERACAO");
    // Pairs the edit with its search button for the F3 key that the hint announces.
    f3(DBEdit15, b_natureza);
    PageControl1.SetBounds(8, 228, 650, 360);
    tsICMS.SetCaption(QStringLiteral("ICMS"));
    tsICMSST.SetCaption(QStringLiteral("ICMS ST"));
    tsIPI.SetCaption(QStringLiteral("IPI"));
    tsPISCOFINS.SetCaption(QStringLiteral("PIS/COFINS"));
    tsOutros.SetCaption(QStringLiteral("Outros Impostos"));
    montaIcms(fonte);
    montaIcmsSt(fonte);
    montaOutros(fonte);
    montaConta(fonte);
}

// Lays out the item's type, product and amounts. Most of it is read-only here, because this form
// shows these values and edits the taxes.
void TF_NotasFiscaisAvulsasItensDetalhe::montaCabecalho(db::DataSource& fonte)
{
    DBRadioGroup1.SetCaption(QStringLiteral("Tipo"));
    DBRadioGroup1.SetBounds(8, 4, 360, 40);
    DBRadioGroup1.SetColumns(3);
    DBRadioGroup1.SetItems(
        { QStringLiteral("Produto"), QStringLiteral("Serviço"), QStringLiteral("Matéria - Prima") });
    // Matched to the captions by position: Produto is stored as P, Serviço as S and Matéria -
    // Prima as M. Reordering one list without the other would show the wrong type for existing
    // items.
    DBRadioGroup1.SetValues({ QStringLiteral("P"), QStringLiteral("S"), QStringLiteral("M") });
    liga(DBRadioGroup1, fonte, "TIPO");
    LabelProduto.SetCaption(QStringLiteral("Produto"));
    LabelProduto.SetBounds(8, 53, 100, kAltura - 4);
    // Placed but not bound to a field, unlike its neighbours, so the data source does not fill it
    // through this method.
    EdtProduto.SetBounds(110, 50, 105, kAltura);
    rotulo(this, Panel1, "Descrição", 223, 50, 100);
    DBEdit2.SetBounds(325, 50, 325, kAltura);
    liga(DBEdit2, fonte, "DESCRICAO_CURTA");

    // Coordinates inside the panel start again at 0: its rows at 4, 30, 58 and 86 fit the height
    // of 118.
    PnUnidade.SetBounds(0, 76, 660, 118);
    rotulo(this, PnUnidade, "Unidade Medida", 8, 4, 100);
    DBEdit3.SetBounds(110, 4, 50, kAltura);
    liga(DBEdit3, fonte, "CODIGO_UNIDADE_MEDIDA");
    DBTextUnidade.SetBounds(166, 7, 260, kAltura - 4);
    liga(DBTextUnidade, fonte, "UNIDADE_MEDIDA");
    valor(this, PnUnidade, "Quantidade", 0, 30, DBEdit4, fonte, "QUANTIDADE");
    valor(this, PnUnidade, "Peso", 1, 30, DBEdit5, fonte, "PESO");
    valor(this, PnUnidade, "Valor Unitário", 2, 30, DBEdit7, fonte, "VALOR_UNITARIO");
    valor(this, PnUnidade, "Valor Unit. Pauta", 0, 58, DBEdit8, fonte, "VALOR_UNITARIO_PAUTA");
    valor(this, PnUnidade, "Desconto %", 1, 58, DBEdit9, fonte, "DESCONTO_PERCENTUAL");
    valor(this, PnUnidade, "Desconto", 2, 58, DBEdit10, fonte, "DESCONTO_VALOR");
    valor(this, PnUnidade, "Valor Total", 0, 86, DBEdit11, fonte, "VALOR_TOTAL");
    valor(this, PnUnidade, "Despesas Acessórias", 1, 86, DBEdit12, fonte, "DESPESAS_ACESSORIAS");
    valor(this, PnUnidade, "NCM", 2, 86, DBEditNcm, fonte, "CODIGO_NCM");
    // An NCM code has eight digits.
    DBEditNcm.SetMaxLength(8);
    // The NCM edit is not in this list, so it is the one value of the header that this method
    // leaves open to typing.
    somenteLeitura({ &DBRadioGroup1, &EdtProduto, &DBEdit2, &DBEdit3, &DBEdit4, &DBEdit5, &DBEdit7, &DBEdit8,
        &DBEdit9, &DBEdit10, &DBEdit11, &DBEdit12 });
}

void TF_NotasFiscaisAvulsasItensDetalhe::montaIcms(db::DataSource& fonte)
{
    codigo(this, tsICMS, "Situação Tributária ICMS", 8, DBEdit47, SpeedButton8, DBTextSituacao, fonte,
        "CODIGO_SITUACAO_TRIBUTARIA", "DESCRICAO_SITUACAO_TRIBUTARIA");
    // Same width that ConfiguraTributacaoMonofasica gives the description while the single-phase
    // panel is hidden. It comes after the call that places the control.
    DBTextSituacao.SetWidth(439);
    // Filled by position, so the order of edits and captions matters. The four captions are
    // members, not fixed labels, because legendasIcms handles them again for single-phase
    // situations. The two field names say where this form keeps the base reduction and the relief
    // amount.
    valoresIcms(this, tsICMS,
        { &DBEdit19, &DBEdit21, &DBEdit30, &DBEdit20, &DBEditdiferido, &edtAliquotaDesoneracao,
            &edtValorDesoneracao, &lblBaseIcms, &lblAliquotaIcms, &lblPercentualIcms, &lblValorIcms },
        fonte, "REDUCAO_BASE_ICMS", "VALOR_DESONERACAO");
    pauta(rgModalidadeIcms, "Base ICMS calculada com Pauta", 308, 120, 272, fonte, "MODALIDADE_ICMS");
    somenteLeitura({ &DBEdit19, &DBEdit20, &rgModalidadeIcms });
    // The six edits go in the same order as in controles: quantity, ad rem rate and amount for the
    // retention, then the same three for the tax retained earlier.
    painelMonofasico(this, Pn_TributacaoMonofasica, gbMonoRetencao, gbMonoRetido,
        { &DBEditQBCMonoReten, &BEdt_adRemICMSReten, &DBEditVICMSMonoReten, &DBEditQBCMonoRet,
            &Edt_adRemICMSRet, &DBEditVICMSMonoRet },
        fonte, 170, 368);
}

// Builds the ICMS ST page in two columns, with rows 28 apart. The base, the rate and the reduction
// stay open to typing and share one exit handler.
void TF_NotasFiscaisAvulsasItensDetalhe::montaIcmsSt(db::DataSource& fonte)
{
    par(this, tsICMSST, "Base Cálculo", 0, 8, DBEdit22, fonte, "BASE_CALCULO_ICMS_ST");
    par(this, tsICMSST, "Valor Imposto", 1, 8, DBEdit23, fonte, "VALOR_ICMS_ST");
    par(this, tsICMSST, "Aliq.", 0, 36, DBEdit41, fonte, "ALIQUOTA_ICMS_ST");
    par(this, tsICMSST, "Aliq. Redução", 1, 36, DBEdit42, fonte, "REDUCAO_BASE_ICMS_ST");
    pauta(rgModalidadeIcmsSt, "Base ICMS calculada com Pauta", 8, 64, 272, fonte, "MODALIDADE_ICMS_ST");
    gbDief.SetCaption(QStringLiteral("Operação DIEF"));
    gbDief.SetBounds(8, 116, 620, 56);
    // Measured from the group box, not from the page.
    lkpcb_Dief.SetBounds(8, 22, 600, kAltura);
    // Two sources are involved: DS_Dief supplies the list of operations, and the chosen code goes
    // to the item's OPERACAO_ST_DIEF.
    listaCodigos(lkpcb_Dief, DS_Dief, fonte, "OPERACAO_ST_DIEF");
}

// Builds the IPI, PIS/COFINS and other-taxes pages, which differ in what the user may change.
void TF_NotasFiscaisAvulsasItensDetalhe::montaOutros(db::DataSource& fonte)
{
    rotulo(this, tsIPI, "Situação Tributária IPI", 8, 8, kRotulo);
    DBEdit48.SetBounds(160, 8, 60, kAltura);
    liga(DBEdit48, fonte, "SITUACAO_TRIBUTARIA_IPI");
    DBTextIpi.SetBounds(226, 11, 400, kAltura - 4);
    liga(DBTextIpi, fonte, "DESCRICAO_SITUACAO_IPI");
    par(this, tsIPI, "Base Cálculo", 0, 36, DBEdit26, fonte, "BASE_CALCULO_IPI");
    par(this, tsIPI, "Aliq.", 1, 36, DBEdit27, fonte, "ALIQUOTA_IPI_NFE");
    par(this, tsIPI, "Valor Imposto", 0, 64, DBEdit28, fonte, "VALOR_IPI_NFE");
    // All the IPI edits are locked, which is why this page has no search button and ligaHandlers
    // connects nothing for it.
    somenteLeitura({ &DBEdit48, &DBEdit26, &DBEdit27, &DBEdit28 });

    // The page has a single situation code, bound to the PIS field; the COFINS rows below carry
    // just base, rate and amount.
    codigo(this, tsPISCOFINS, "Situação Tributária", 8, DBEdit29, b_situacao_pis, DBTextPis, fonte,
        "SITUACAO_TRIBUTARIA_PIS", "DESCRICAO_SITUACAO_PIS");
    DBTextPis.SetWidth(400);
    par(this, tsPISCOFINS, "Base Cálculo PIS", 0, 36, DBEdit31, fonte, "BASE_CALCULO_PIS");
    par(this, tsPISCOFINS, "Aliquota PIS", 1, 36, DBEdit6, fonte, "ALIQUOTA_PERCENTUAL_PIS");
    par(this, tsPISCOFINS, "Valor PIS", 0, 64, DBEdit33, fonte, "VALOR_PIS_NFE");
    par(this, tsPISCOFINS, "Base Cálculo COFINS", 0, 92, DBEdit32, fonte, "BASE_CALCULO_COFINS");
    par(this, tsPISCOFINS, "Aliquota COFINS", 1, 92, DBEdit35, fonte, "ALIQUOTA_PERCENTUAL_COFINS");
    par(this, tsPISCOFINS, "Valor COFINS", 0, 120, DBEdit36, fonte, "VALOR_COFINS_NFE");
    codigo(this, tsPISCOFINS, "Natureza Receita", 148, edtNaturezaReceita, btnNaturezaReceita,
        DBTextNaturezaReceita, fonte, "CODIGO_NATUREZA_RECEITA", "DESCRICAO_NATUREZA_RECEITA_PC");
    DBTextNaturezaReceita.SetWidth(400);
    // Only the two tax amounts are locked. The bases and rates stay editable, and each of those
    // four has its own exit handler.
    somenteLeitura({ &DBEdit33, &DBEdit36 });

    // These three edits are bound and left unlocked, with no handler of their own, so a typed
    // amount goes to the field as it is.
    par(this, tsOutros, "INSS", 0, 8, DBEditInss, fonte, "INSS");
    par(this, tsOutros, "IRRF", 0, 36, DBEditIrrf, fonte, "IRRF");
    par(this, tsOutros, "ISS", 0, 64, DBEditIss, fonte, "ISS");
}

// Builds the account panel that ConfiguraContaContabil later fills, shows or hides.
void TF_NotasFiscaisAvulsasItensDetalhe::montaConta(db::DataSource& fonte)
{
    Pn_ContaContabil.SetBounds(0, 592, 660, 60);
    // Starts hidden; it appears once an account with cost centre has been found for the item.
    Pn_ContaContabil.SetVisible(false);
    rotulo(this, Pn_ContaContabil, "Conta Contábil", 8, 4, 100);
    DBEditConta.SetBounds(110, 4, 120, kAltura);
    liga(DBEditConta, fonte, "CONTA");
    // The account comes from the accounting query and is not typed, so this edit stays disabled
    // even when the cost object is opened.
    DBEditConta.SetEnabled(false);
    DBTextConta.SetBounds(236, 7, 410, kAltura - 4);
    liga(DBTextConta, fonte, "DESCRICAO_CONTA_CONTABIL");
    rotulo(this, Pn_ContaContabil, "Objeto Custo", 8, 32, 100);
    Edt_ObjetoCusto.SetBounds(110, 32, 90, kAltura);
    liga(Edt_ObjetoCusto, fonte, "CODIGO_OBJETO_CUSTO");
    SpB_ObjetoCusto.SetCaption(QStringLiteral("..."));
    SpB_ObjetoCusto.SetHint(QStringLiteral("Pesquisa (F3)"));
    SpB_ObjetoCusto.SetBounds(202, 32, 22, kAltura);
    DBTextObjetoCusto.SetBounds(230, 35, 416, kAltura - 4);
    liga(DBTextObjetoCusto, fonte, "DESCRICAO_OBJETO_CUSTO");
    // F3 in the cost-object edit belongs to the same search button that ConfiguraContaContabil
    // enables and disables together with it.
    f3(Edt_ObjetoCusto, SpB_ObjetoCusto);
}

// Connects the events to the form's methods. Controls placed by the layout methods do nothing of
// their own until this has run.
void TF_NotasFiscaisAvulsasItensDetalhe::ligaHandlers()
{
    using F = TF_NotasFiscaisAvulsasItensDetalhe;
    OnShow = ui::bind(this, &F::FormShow);
    b_natureza.OnClick = ui::bind(this, &F::b_naturezaClick);
    DBEdit15.OnExit = ui::bind(this, &F::DBEdit15Exit);
    SpB_ObjetoCusto.OnClick = ui::bind(this, &F::SpB_ObjetoCustoClick);
    // SpB_ObjetoCustoClick also calls this handler directly, so a change to it affects the search
    // as well as leaving the edit.
    Edt_ObjetoCusto.OnExit = ui::bind(this, &F::Edt_ObjetoCustoExit);
    SpeedButton8.OnClick = ui::bind(this, &F::SpeedButton8Click);
    DBEdit47.OnEnter = ui::bind(this, &F::DBEdit47Enter);
    DBEdit47.OnExit = ui::bind(this, &F::DBEdit47Exit);
    b_situacao_pis.OnClick = ui::bind(this, &F::b_situacao_pisClick);
    DBEdit29.OnEnter = ui::bind(this, &F::DBEdit29Enter);
    DBEdit29.OnExit = ui::bind(this, &F::DBEdit29Exit);
    DBEdit30.OnEnter = ui::bind(this, &F::DBEdit30Enter);
    DBEdit30.OnExit = ui::bind(this, &F::DBEdit30Exit);
    DBEdit21.OnExit = ui::bind(this, &F::DBEdit21Exit);
    DBEdit19.OnExit = ui::bind(this, &F::DBEdit19Exit);
    DBEditdiferido.OnExit = ui::bind(this, &F::DBEditdiferidoExit);
    // Rate, base and base reduction of ICMS ST share the handler named after the rate's edit, so a
    // change in DBEdit41Exit reaches all three.
    for (ui::DBEdit* e : { &DBEdit41, &DBEdit22, &DBEdit42 })
        e->OnExit = ui::bind(this, &F::DBEdit41Exit);
    DBEdit31.OnExit = ui::bind(this, &F::DBEdit31Exit);
    DBEdit6.OnExit = ui::bind(this, &F::DBEdit6Exit);
    DBEdit32.OnExit = ui::bind(this, &F::DBEdit32Exit);
    DBEdit35.OnExit = ui::bind(this, &F::DBEdit35Exit);
    btnNaturezaReceita.OnClick = ui::bind(this, &F::btnNaturezaReceitaClick);
    edtNaturezaReceita.OnExit = ui::bind(this, &F::edtNaturezaReceitaExit);
    edtAliquotaDesoneracao.OnEnter = ui::bind(this, &F::edtAliquotaDesoneracaoEnter);
    edtAliquotaDesoneracao.OnExit = ui::bind(this, &F::edtAliquotaDesoneracaoExit);
    // The button belongs to the Difal part, but its click is handled by this form.
    Difal.btnCalculoDifal1.OnClick = ui::bind(this, &F::btnCalculoDifal1Click);
    // Enter and exit work as a pair for both ad rem edits: the first stores the old rate that the
    // second passes on. With the enter event left unconnected, the exit would use a rate from an
    // earlier visit or item.
    Edt_adRemICMSRet.OnEnter = ui::bind(this, &F::Edt_adRemICMSRetEnter);
    Edt_adRemICMSRet.OnExit = ui::bind(this, &F::Edt_adRemICMSRetExit);
    BEdt_adRemICMSReten.OnEnter = ui::bind(this, &F::BEdt_adRemICMSRetenEnter);
    BEdt_adRemICMSReten.OnExit = ui::bind(this, &F::BEdt_adRemICMSRetenExit);
}
