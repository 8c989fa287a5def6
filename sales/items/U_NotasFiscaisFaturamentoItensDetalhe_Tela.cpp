// The invoiced item form's layout: the read-only header, "Tributação" with the CFOP and the five
// tax pages, each control bound to the detail form's item data source, and the handlers wired.

#include "sales/items/TelaItemSaida.h"
#include "sales/items/U_NotasFiscaisFaturamentoItensDetalhe.h"

using namespace tela_item_saida;

// Lays out the whole form from one data source: the header first, then the tax box, then the
// pages, so the bound controls follow the same current item. Bounds are relative to the parent.
// GroupBox1 ends at 8 + 766 = 774 inside the 790 wide form, and PageControl1 ends at 52 + 360 =
// 412 inside the 420 high box, so growing one means checking the other.
void TF_NotasFiscaisFaturamentoItensDetalhe::montaTela(db::DataSource& fonte)
{
    SetBounds(0, 0, 790, 620);
    Panel1.SetAlign(ui::alClient);
    montaCabecalho(fonte);
    GroupBox1.SetCaption(QStringLiteral("Tributação"));
    GroupBox1.SetBounds(8, 126, 766, 420);
    rotulo(this, GroupBox1, "Código Natureza Operação", 8, 22, kRotulo);
    DBEdit5.SetBounds(160, 22, 70, kAltura);
    liga(DBEdit5, fonte, "CODIGO_NATUREZA_OPERACAO");
    SpeedButton1.SetCaption(QStringLiteral("..."));
    SpeedButton1.SetHint(QStringLiteral("Pesquisa (F3)"));
    SpeedButton1.SetBounds(232, 22, 22, kAltura);
    // The description starts 3 pixels below its edit (22 becomes 25) and is 4 pixels shorter,
    // which lines its text up with the text inside the edit.
    DBTextNatureza.SetBounds(260, 25, 490, kAltura - 4);
    liga(DBTextNatureza, fonte, "NATUREZA_OPERACAO");
    // Ties the F3 key of the edit to the button, as the button's hint announces. The click itself
    // is wired in ligaHandlers.
    f3(DBEdit5, SpeedButton1);
    PageControl1.SetBounds(8, 52, 750, 360);
    tsICMS.SetCaption(QStringLiteral("ICMS"));
    tsICMSST.SetCaption(QStringLiteral("ICMS ST"));
    tsIPI.SetCaption(QStringLiteral("IPI"));
    tsPISCOFINS.SetCaption(QStringLiteral("PIS/COFINS"));
    montaIcms(fonte);
    montaIcmsSt(fonte);
    montaIpiPisCofins(fonte);
}

void TF_NotasFiscaisFaturamentoItensDetalhe::montaCabecalho(db::DataSource& fonte)
{
    // The product code, its look-up button and the description take the first row by hand, since
    // the table below only describes a caption with one edit.
    rotulo(this, Panel1, "Produto", 8, 8, 100);
    DBEdit1.SetBounds(110, 8, 90, kAltura);
    liga(DBEdit1, fonte, "CODIGO_PRODUTO");
    SpeedButton2.SetCaption(QStringLiteral("..."));
    SpeedButton2.SetBounds(202, 8, 22, kAltura);
    DBTextProduto.SetBounds(230, 11, 540, kAltura - 4);
    liga(DBTextProduto, fonte, "DESCRICAO_PRODUTO");
    // One row per edit, with the position of its caption. The edit starts 102 pixels further right
    // and is 130 wide, so the left column runs from 110 to 240 and the right one, at 250, from 352
    // to 482. That leaves room for the unit group at 500.
    const struct {
        ui::DBEdit* edit;
        const char* titulo;
        const char* campo;
        int left;
        int top;
    } campos[] = {
        { &DBEdit2, "Quantidade", "QUANTIDADE", 8, 36 },
        { &DBEdit3, "Peso", "PESO", 250, 36 },
        { &DBEdit4, "Valor Unitário", "VALOR_UNITARIO", 8, 64 },
        { &DBEdit7, "Valor Unit. Pauta", "VALOR_UNITARIO_PAUTA", 250, 64 },
        { &DBEdit8, "Valor Total", "VALOR_TOTAL", 8, 92 },
        { &DBEdit9, "NCM", "CODIGO_NCM", 250, 92 },
    };
    for (const auto& c : campos) {
        rotulo(this, Panel1, c.titulo, c.left, c.top, 100);
        c.edit->SetBounds(c.left + 102, c.top, 130, kAltura);
        liga(*c.edit, fonte, c.campo);
    }
    DBRadioGroup1.SetCaption(QStringLiteral("Tipo Unidade"));
    DBRadioGroup1.SetBounds(500, 36, 180, 44);
    DBRadioGroup1.SetColumns(2);
    DBRadioGroup1.SetItems({ QStringLiteral("Peso"), QStringLiteral("Unidade") });
    // Values pair with the items by position: choosing "Peso" stores P and "Unidade" stores U.
    // Reordering one list without the other would store the wrong unit, and recalculaReducao
    // passes this field on when it works out the goods value.
    DBRadioGroup1.SetValues({ QStringLiteral("P"), QStringLiteral("U") });
    liga(DBRadioGroup1, fonte, "TIPO_UNIDADE_MEDIDA");
    // Runs after the bounds and bindings are set, so the listed controls show the item's data but
    // do not take input.
    somenteLeitura(
        { &DBEdit1, &SpeedButton2, &DBEdit2, &DBEdit3, &DBEdit4, &DBEdit7, &DBEdit8, &DBRadioGroup1 });
}

void TF_NotasFiscaisFaturamentoItensDetalhe::montaIcms(db::DataSource& fonte)
{
    codigo(this, tsICMS, "Situação Tributária", 8, DBEdit47, b_situacao, DBTextSituacao, fonte,
        "SITUACAO_TRIBUTARIA_ICMS", "DESCRICAO_SITUACAO_TRIBUTARIA");
    // The braces fill the parameter by position, so the order of these controls matters: the
    // compiler would accept two swapped edits, and each would then show the other's field.
    valoresIcms(this, tsICMS,
        { &DBEdit19, &DBEdit21, &DBEdit30, &DBEdit22, &DBEditdiferido, &edtAliquotaDesoneracao,
            &edtValorDesoneracao, &lblBaseIcms, &lblAliquotaIcms, &lblPercentualIcms, &lblValorIcms },
        fonte, "ALIQUOTA_REDUCAO", "VALOR_DESONERACAO_ICMS");
    pauta(rgModalidadeIcms, "Base ICMS calculada com Pauta", 8, 150, 280, fonte, "MODALIDADE_ICMS");
    // The mode of the ICMS base is shown here but starts disabled, unlike the ICMS ST one in
    // montaIcmsSt, which this layout leaves enabled.
    rgModalidadeIcms.SetEnabled(false);
    montaMonofasico(fonte);
    somenteLeitura({ &DBEdit19 });
}

void TF_NotasFiscaisFaturamentoItensDetalhe::montaMonofasico(db::DataSource& fonte)
{
    // The three edits of the "Reten" group come before the three of the "Ret" group, again matched
    // by position. Whether this panel is visible also steers the calculation: the exit handlers of
    // the ICMS edits test it to choose between the single-phase and the ordinary calculation.
    painelMonofasico(this, Pn_TributacaoMonofasica, gbMonoRetencao, gbMonoRetido,
        { &DBEditQBCMonoReten, &BEdt_adRemICMSReten, &DBEditVICMSMonoReten, &DBEditQBCMonoRet,
            &Edt_adRemICMSRet, &DBEditVICMSMonoRet },
        fonte, 198, 358);
}

void TF_NotasFiscaisFaturamentoItensDetalhe::montaIcmsSt(db::DataSource& fonte)
{
    // Two groups stand side by side above the DIEF box. The left one ends at 8 + 360 = 368 and the
    // right one starts at 376 and ends at 738, the same right edge as the DIEF box (8 + 730). Both
    // end at 222, and the box starts at 230.
    gbAproveitamento.SetCaption(QStringLiteral("Aproveitamento de Crédito"));
    gbAproveitamento.SetBounds(8, 8, 360, 214);
    pauta(rgModalidadeIcmsSt, "Base ICMS ST calculada com Pauta", 8, 18, 340, fonte, "MODALIDADE_ICMS_ST");
    // Rows step by 28 pixels from 68 to 180. The first four edits feed the exit handler that
    // recalculates "Valor Imposto" in the fifth.
    par(this, gbAproveitamento, "Base Cálculo", 0, 68, DBEdit41, fonte, "BASE_CALCULO_ICMS_ST");
    par(this, gbAproveitamento, "Aliq.", 0, 96, DBEdit42, fonte, "ALIQUOTA_ICMS_ST");
    par(this, gbAproveitamento, "Aliq. Redução", 0, 124, DBEdit43, fonte, "ALIQUOTA_REDUCAO_ICMS_ST");
    par(this, gbAproveitamento, "Anulação Proporcional", 0, 152, DBEdit44, fonte, "ANULACAO_PROPORCIONAL");
    par(this, gbAproveitamento, "Valor Imposto", 0, 180, DBEdit45, fonte, "VALOR_ICMS_ST");

    gbSemAproveitamento.SetCaption(QStringLiteral("Sem Aproveitamento de Crédito"));
    gbSemAproveitamento.SetBounds(376, 8, 362, 214);
    rotulo(this, gbSemAproveitamento, "Formato", 8, 24, kRotulo);
    lkpcb_Formato.SetBounds(160, 24, 190, kAltura);
    // The list takes two sources: DS_Formato for the formats and the item's own source for the
    // field that keeps the chosen code.
    listaCodigos(lkpcb_Formato, DS_Formato, fonte, "FORMATO_ICMS_ST_RETIDO");
    // These edits use the separate RETIDO fields, so the two groups do not overwrite each other.
    // ligaHandlers gives them no exit handler, so leaving one of them does not recalculate the
    // group's value.
    par(this, gbSemAproveitamento, "Base Cálculo", 0, 68, DBEdit50, fonte, "BASE_CALCULO_ICMS_ST_RETIDO");
    par(this, gbSemAproveitamento, "Aliq.", 0, 96, DBEdit51, fonte, "ALIQUOTA_ICMS_ST_RETIDO");
    par(this, gbSemAproveitamento, "Aliq. Redução", 0, 124, DBEdit52, fonte, "ALIQUOTA_RED_ICMS_ST_RETIDO");
    par(this, gbSemAproveitamento, "Valor Imposto", 0, 152, DBEdit53, fonte, "VALOR_ICMS_ST_RETIDO");

    gbDief.SetCaption(QStringLiteral("Operação DIEF"));
    gbDief.SetBounds(8, 230, 730, 56);
    lkpcb_Dief.SetBounds(8, 22, 712, kAltura);
    listaCodigos(lkpcb_Dief, DS_Dief, fonte, "OPERACAO_ST_DIEF");
}

void TF_NotasFiscaisFaturamentoItensDetalhe::montaIpiPisCofins(db::DataSource& fonte)
{
    codigo(this, tsIPI, "Situação Tributária", 8, DBEdit48, SpeedButton4, DBTextIpi, fonte,
        "SITUACAO_TRIBUTARIA_IPI", "DESCRICAO_SITUACAO_IPI");
    par(this, tsIPI, "Base Cálculo", 0, 36, DBEdit26, fonte, "BASE_CALCULO_IPI");
    par(this, tsIPI, "Aliq.", 1, 36, DBEdit27, fonte, "ALIQUOTA_IPI_NFE");
    par(this, tsIPI, "Valor Imposto", 0, 64, DBEdit28, fonte, "VALOR_IPI_NFE");
    // The IPI edits and their look-up button are locked together, because an open button could
    // still change the code of a locked edit.
    somenteLeitura({ &DBEdit48, &SpeedButton4, &DBEdit26, &DBEdit27, &DBEdit28 });

    // One situation code serves both PIS and COFINS, which is why DBEdit29Exit passes the same
    // code twice to verifica_situacao. Bases and rates stay separate for the two taxes.
    codigo(this, tsPISCOFINS, "Situação Tributária", 8, DBEdit29, b_situacao_pis, DBTextPis, fonte,
        "SITUACAO_TRIBUTARIA_PIS", "DESCRICAO_SITUACAO_PIS");
    par(this, tsPISCOFINS, "Base PIS", 0, 36, DBEdit31, fonte, "BASE_CALCULO_PIS");
    par(this, tsPISCOFINS, "Aliq. PIS", 1, 36, DBEdit6, fonte, "ALIQUOTA_PERCENTUAL_PIS");
    par(this, tsPISCOFINS, "Valor PIS", 0, 64, DBEdit33, fonte, "VALOR_PIS_NFE");
    par(this, tsPISCOFINS, "Base COFINS", 0, 92, DBEdit32, fonte, "BASE_CALCULO_COFINS");
    par(this, tsPISCOFINS, "Aliq. COFINS", 1, 92, DBEdit35, fonte, "ALIQUOTA_PERCENTUAL_COFINS");
    par(this, tsPISCOFINS, "Valor COFINS", 0, 120, DBEdit36, fonte, "VALOR_COFINS_NFE");
    codigo(this, tsPISCOFINS, "Natureza Receita", 148, edtNaturezaReceita, btnNaturezaReceita,
        DBTextNaturezaReceita, fonte, "CODIGO_NATUREZA_RECEITA", "DESCRICAO_NATUREZA_RECEITA_PC");
}

// Connects the controls to the form's methods. Handlers that react to a change come in pairs:
// OnEnter keeps the value found on entry and OnExit compares with it, so wiring one without the
// other would compare with a stale value.
void TF_NotasFiscaisFaturamentoItensDetalhe::ligaHandlers()
{
    using F = TF_NotasFiscaisFaturamentoItensDetalhe;
    OnShow = ui::bind(this, &F::FormShow);
    OnClose = ui::bind(this, &F::FormClose);
    B_Novo.OnClick = ui::bind(this, &F::B_NovoClick);
    SpeedButton1.OnClick = ui::bind(this, &F::SpeedButton1Click);
    DBEdit5.OnExit = ui::bind(this, &F::DBEdit5Exit);
    // The product edit and the two Difal edits share one exit handler.
    for (ui::DBEdit* e : { &DBEdit1, &Difal.edtPercentualPartilha, &Difal.edtAliquotaInterestadual })
        e->OnExit = ui::bind(this, &F::DBEdit1Exit);
    DBEdit47.OnEnter = ui::bind(this, &F::DBEdit47Enter);
    DBEdit47.OnExit = ui::bind(this, &F::DBEdit47Exit);
    b_situacao.OnClick = ui::bind(this, &F::b_situacaoClick);
    DBEdit29.OnEnter = ui::bind(this, &F::DBEdit29Enter);
    DBEdit29.OnExit = ui::bind(this, &F::DBEdit29Exit);
    b_situacao_pis.OnClick = ui::bind(this, &F::b_situacao_pisClick);
    DBEdit48.OnEnter = ui::bind(this, &F::DBEdit48Enter);
    DBEdit48.OnExit = ui::bind(this, &F::DBEdit48Exit);
    SpeedButton4.OnClick = ui::bind(this, &F::SpeedButton4Click);
    DBEdit21.OnExit = ui::bind(this, &F::DBEdit21Exit);
    DBEditdiferido.OnExit = ui::bind(this, &F::DBEditdiferidoExit);
    DBEdit19.OnExit = ui::bind(this, &F::DBEdit19Exit);
    DBEdit30.OnEnter = ui::bind(this, &F::DBEdit30Enter);
    DBEdit30.OnExit = ui::bind(this, &F::DBEdit30Exit);
    // The four inputs of the ICMS ST value share one handler. DBEdit45, which shows the result, is
    // left out, so leaving it does not recalculate over a typed value.
    for (ui::DBEdit* e : { &DBEdit41, &DBEdit42, &DBEdit43, &DBEdit44 })
        e->OnExit = ui::bind(this, &F::DBEdit41Exit);
    // Base and rate of each tax have their own handlers, because the calculation is told which of
    // the two was left.
    DBEdit31.OnExit = ui::bind(this, &F::DBEdit31Exit);
    DBEdit6.OnExit = ui::bind(this, &F::DBEdit6Exit);
    DBEdit32.OnExit = ui::bind(this, &F::DBEdit32Exit);
    DBEdit35.OnExit = ui::bind(this, &F::DBEdit35Exit);
    btnNaturezaReceita.OnClick = ui::bind(this, &F::btnNaturezaReceitaClick);
    edtNaturezaReceita.OnExit = ui::bind(this, &F::edtNaturezaReceitaExit);
    edtAliquotaDesoneracao.OnEnter = ui::bind(this, &F::edtAliquotaDesoneracaoEnter);
    edtAliquotaDesoneracao.OnExit = ui::bind(this, &F::edtAliquotaDesoneracaoExit);
    Difal.btnCalculoDifal1.OnClick = ui::bind(this, &F::btnCalculoDifal1Click);
    Edt_adRemICMSRet.OnEnter = ui::bind(this, &F::Edt_adRemICMSRetEnter);
    Edt_adRemICMSRet.OnExit = ui::bind(this, &F::Edt_adRemICMSRetExit);
    BEdt_adRemICMSReten.OnEnter = ui::bind(this, &F::BEdt_adRemICMSRetenEnter);
    BEdt_adRemICMSReten.OnExit = ui::bind(this, &F::BEdt_adRemICMSRetenExit);
}
