// The return item form's layout: the read-only header with the editable NCM, the return CFOP, the
// returned IPI and the five tax pages, each control bound to the detail form's return-item data
// source, and the handlers wired.

#include "sales/items/TelaItemSaida.h"
#include "sales/items/U_NotasFiscaisDevolucaoItensDetalhe.h"

namespace {

// This form's columns are narrower than the invoiced form's: only the shared basics are taken.
using tela_item_saida::f3;
using tela_item_saida::kAltura;
using tela_item_saida::liga;
using tela_item_saida::rotulo;

// Caption and edit widths of one par column: 140 + 110 = 250, which leaves 20 pixels of the 270
// column step for gaps. Widening them past that makes column 0 run into column 1.
constexpr int kRotulo = 140;
constexpr int kEdit = 110;

// A caption and its edit in one of the page's two columns.
void par(ui::Component* dono, ui::Control& pai, const char* titulo, int coluna, int top, ui::DBEdit& edit,
    db::DataSource& fonte, const char* campo, ui::Label* legenda = nullptr)
{
    // Column 0 starts at 8 and column 1 at 8 + 270 = 278. A caller that passes one of the form's
    // own labels as legenda, such as lblBaseIcms, can still reach that caption afterwards.
    tela_item_saida::rotuloEEdit(
        dono, pai, titulo, 8 + coluna * 270, top, kRotulo, kEdit, edit, fonte, campo, legenda);
}

// A coded edit with its look-up button (F3) and the description beside it.
void codigo(ui::Component* dono, ui::Control& pai, const char* titulo, int top, ui::DBEdit& edit,
    ui::SpeedButton& botao, ui::DBText& descricao, db::DataSource& fonte, const char* campo,
    const char* campoDescricao)
{
    // The horizontal positions are fixed: edit from 160 to 210, button from 212 to 234,
    // description from 240. The description sits 3 pixels lower to line up with the text in the
    // edit.
    rotulo(dono, pai, titulo, 8, top, 150);
    edit.SetBounds(160, top, 50, kAltura);
    liga(edit, fonte, campo);
    botao.SetCaption(QStringLiteral("..."));
    botao.SetHint(QStringLiteral("Pesquisa (F3)"));
    botao.SetBounds(212, top, 22, kAltura);
    descricao.SetBounds(240, top + 3, 325, kAltura - 4);
    liga(descricao, fonte, campoDescricao);
    f3(edit, botao);
}

// Takes plain control pointers so that one list can mix edits and buttons. A handler that later
// opens one of these controls has to undo the grey colour as well as the lock.
void desabilita(std::initializer_list<ui::Control*> controles)
{
    for (ui::Control* c : controles) {
        c->SetEnabled(false);
        c->SetColor(ui::clBtnFace);
    }
}

// The two lists run in parallel: the caption at one position stores the value at the same
// position, so they need equal length and order. With Sim/Não and 1/3, picking Não stores 3.
void radio(ui::DBRadioGroup& grupo, const char* titulo, QStringList itens, QStringList valores)
{
    grupo.SetCaption(QString::fromUtf8(titulo));
    // One column per item puts the choices side by side; a group that wants them stacked must call
    // SetColumns again afterwards.
    grupo.SetColumns(int(itens.size()));
    grupo.SetItems(itens);
    grupo.SetValues(valores);
}

} // namespace

void TF_NotasFiscaisDevolucaoItensDetalhe::montaTela(db::DataSource& fonte)
{
    SetBounds(0, 0, 573, 700);
    Panel1.SetAlign(ui::alClient);
    montaCabecalho(fonte);
    // Starts 4 pixels under PanelIpiDevolvido, which ends at 210 + 30 = 240. A row added to the
    // header has to move this top as well.
    PageControl3.SetBounds(8, 244, 549, 350);
    TabICMS.SetCaption(QStringLiteral("ICMS"));
    TabICMSST.SetCaption(QStringLiteral("ICMS ST"));
    TabIPI.SetCaption(QStringLiteral("IPI"));
    TabPISCOFINS.SetCaption(QStringLiteral("PIS/COFINS"));
    TabDIFAL.SetCaption(QStringLiteral("DIFAL"));
    montaIcms(fonte);
    montaIcmsSt(fonte);
    montaIpiPisCofins(fonte);
    montaDifal(fonte);
}

void TF_NotasFiscaisDevolucaoItensDetalhe::montaCabecalho(db::DataSource& fonte)
{
    // One row per locked field. The loop tests descricao alone, so a row that names a text control
    // must also give its campoDescricao.
    const struct {
        ui::DBEdit* edit;
        const char* titulo;
        const char* campo;
        int left, top, largura;
        ui::DBText* descricao;
        const char* campoDescricao;
    } campos[] = {
        { &DBEdit1, "Nota Entrada", "NOTA_ENTRADA", 8, 8, 100, nullptr, nullptr },
        { &DBEdit2, "Material", "CODIGO_MATERIAL", 8, 36, 80, &DBTextMaterial, "NOME_MATERIAL" },
        { &DBEdit3, "Almox.", "CODIGO_ALMOXARIFADO", 8, 64, 80, &DBTextAlmoxarifado, "NOME_ALMOXARIFADO" },
        { &DBEdit4, "Quantidade Digitada", "QUANTIDADE_DIGITADA", 8, 92, 110, nullptr, nullptr },
        { &DBEdit7, "Unidade Medida Digitada", "CODIGO_UNIDADE_DIGITADA", 8, 120, 60, &DBTextUnidade,
            "UNIDADE_MEDIDA" },
        { &DBEdit8, "Quantidade", "QUANTIDADE", 8, 148, 110, nullptr, nullptr },
        { &DBEdit9, "Valor Unitário", "VALOR_UNITARIO", 280, 148, 120, nullptr, nullptr },
        { &DBEdit10, "Valor Total", "VALOR_TOTAL", 280, 92, 120, nullptr, nullptr },
    };
    for (const auto& c : campos) {
        rotulo(this, Panel1, c.titulo, c.left, c.top, 150);
        c.edit->SetBounds(c.left + 152, c.top, c.largura, kAltura);
        liga(*c.edit, fonte, c.campo);
        if (c.descricao) {
            // The width shrinks as the edit grows, so the descriptions share one right edge: 8 +
            // 156 + 80 + 310 = 554 for the material, 8 + 156 + 60 + 330 = 554 for the unit.
            c.descricao->SetBounds(c.left + 156 + c.largura, c.top + 3, 390 - c.largura, kAltura - 4);
            liga(*c.descricao, fonte, c.campoDescricao);
        }
        // The loop locks whatever it lays out, which is why the editable NCM is placed after it
        // and not as another row.
        desabilita({ c.edit });
    }
    rotulo(this, Panel1, "NCM", 280, 8, 150);
    DBEditNCM.SetBounds(432, 8, 100, kAltura);
    DBEditNCM.SetMaxLength(8);
    liga(DBEditNCM, fonte, "NCM");

    PanelCfop.SetBounds(8, 176, 549, 30);
    rotulo(this, PanelCfop, "CFOP", 4, 4, 60);
    DBEdit15.SetBounds(66, 4, 60, kAltura);
    liga(DBEdit15, fonte, "CODIGO_NATUREZA_DEVOLUCAO");
    b_natureza.SetCaption(QStringLiteral("..."));
    b_natureza.SetHint(QStringLiteral("Pesquisa (F3)"));
    b_natureza.SetBounds(128, 4, 22, kAltura);
    DBTextNatureza.SetBounds(156, 7, 385, kAltura - 4);
    liga(DBTextNatureza, fonte, "DESCRICAO_NATUREZA_OPERACAO");
    f3(DBEdit15, b_natureza);

    PanelIpiDevolvido.SetBounds(8, 210, 549, 30);
    rotulo(this, PanelIpiDevolvido, "Perc. Mercadoria Devolvida", 4, 4, 170);
    Edt_PercentualMercadoria.SetBounds(176, 4, 90, kAltura);
    liga(Edt_PercentualMercadoria, fonte, "PERC_MERCADORIA_DEVOLVIDA");
    // Edt_ValorIPIDevolvidoExit works this percentage out, so it is shown but cannot be typed.
    Edt_PercentualMercadoria.SetReadOnly(true);
    Edt_PercentualMercadoria.SetColor(ui::clBtnFace);
    rotulo(this, PanelIpiDevolvido, "Valor IPI Devolvido", 290, 4, 130);
    Edt_ValorIPIDevolvido.SetBounds(422, 4, 110, kAltura);
    liga(Edt_ValorIPIDevolvido, fonte, "VALOR_IPI_DEVOLVIDO");
}

// Rate, reduction and deferral stay open because their exits drive the calculation; the base and
// the value are results and end up locked.
void TF_NotasFiscaisDevolucaoItensDetalhe::montaIcms(db::DataSource& fonte)
{
    codigo(this, TabICMS, "Situação Tributária ICMS", 8, DBEdit25, b_situacao_ICMS, DBTextSituacaoIcms, fonte,
        "SITUACAO_TRIBUTARIA_ICMS", "DESCRICAO_SITUACAO_ICMS");
    radio(rgModalidadeIcms, "Base ICMS calculada com Pauta", { QStringLiteral("Sim"), QStringLiteral("Não") },
        { QStringLiteral("1"), QStringLiteral("3") });
    rgModalidadeIcms.SetBounds(8, 34, 250, 42);
    liga(rgModalidadeIcms, fonte, "MODALIDADE_ICMS");
    // The choice is shown but cannot be changed here, unlike the ST group, which montaIcmsSt
    // leaves enabled.
    rgModalidadeIcms.SetEnabled(false);
    par(this, TabICMS, "Base Cálculo", 0, 82, DBEdit19, fonte, "BASE_CALCULO_ICMS", &lblBaseIcms);
    par(this, TabICMS, "Aliq.", 0, 110, DBEdit21, fonte, "ALIQUOTA_ICMS_NFE", &lblAliquotaIcms);
    lblPercentualIcms.SetCaption(QStringLiteral("%"));
    // Measured from DBEdit21, so par must have placed that edit first; the sign lands 4 pixels
    // after its 110 pixel box.
    lblPercentualIcms.SetBounds(DBEdit21.Left() + kEdit + 4, 113, 16, kAltura - 4);
    par(this, TabICMS, "Aliq. Redução", 0, 138, DBEdit30, fonte, "REDUCAO_BASE_ICMS");
    par(this, TabICMS, "ICMS Diferido", 0, 166, DBEditdiferido, fonte, "ICMS_DIFERIDO");
    par(this, TabICMS, "Valor Imposto", 0, 194, DBEditValorIcms, fonte, "VALOR_ICMS_NFE", &lblValorIcms);
    // Left out of the locked list below because habilitaIcmsDestacado opens or closes this edit by
    // the item's type of taxation.
    par(this, TabICMS, "ICMS Destacado Nota", 0, 222, Edt_ValorIcmsDestacadoNfe, fonte,
        "VALOR_ICMS_DESTACADO_NFE");
    CkB_GeraEstornoDebito.SetCaption(QStringLiteral("Gera Estorno de Débito Indevido na Apuração"));
    CkB_GeraEstornoDebito.SetBounds(8, 252, 400, kAltura);
    CkB_GeraEstornoDebito.SetValueChecked(QStringLiteral("1"));
    CkB_GeraEstornoDebito.SetValueUnchecked(QStringLiteral("0"));
    liga(CkB_GeraEstornoDebito, fonte, "GERA_ESTORNO_DEBITO_INDEVIDO");
    // DBEdit30Exit writes both of these fields and calculaICMS writes the value, so a typed figure
    // would be lost at the next recalculation.
    desabilita({ &DBEdit19, &DBEditValorIcms });
    montaMonofasico(fonte);
}

void TF_NotasFiscaisDevolucaoItensDetalhe::montaMonofasico(db::DataSource& fonte)
{
    Pn_TributacaoMonofasica.SetCaption(QStringLiteral("Tributação Monofásica"));
    Pn_TributacaoMonofasica.SetBounds(436, 2, 312, 314);
    // Hidden while the screen is built, since no item has been read yet; a later step has to show
    // it.
    Pn_TributacaoMonofasica.SetVisible(false);
    gbMonoRetencao.SetCaption(QStringLiteral("ICMS sujeito a Retenção"));
    gbMonoRetencao.SetBounds(2, 28, 308, 182);
    gbMonoRetido.SetCaption(QStringLiteral("ICMS Retido Anteriormente"));
    gbMonoRetido.SetBounds(2, 214, 308, 98);
    // The tops 18, 42 and 66 occur twice because they count from the row's own group box, which is
    // why the table carries the parent in grupo.
    const struct {
        ui::GroupBox* grupo;
        ui::DBEdit* edit;
        const char* titulo;
        const char* campo;
        int top;
    } campos[] = {
        { &gbMonoRetencao, &BEdt_qBCMonoReten, "Base Cálculo", "QBCMONORETEN", 18 },
        { &gbMonoRetencao, &BEdt_adRemICMSReten, "Valor ad rem", "ADREMICMSRETEN", 42 },
        { &gbMonoRetencao, &Edt_vICMSMonoReten, "Valor ICMS", "VICMSMONORETEN", 66 },
        { &gbMonoRetencao, &Edt_PercentualDestino, "Perc. Destino", "PERCENTUAL_DESTINO", 90 },
        { &gbMonoRetido, &Edt_qBCMonoRet, "Base Cálculo", "QBCMONORET", 18 },
        { &gbMonoRetido, &Edt_adRemICMSRet, "Valor ad rem", "ADREMICMSRET", 42 },
        { &gbMonoRetido, &Edt_vICMSMonoRet, "Valor ICMS", "VICMSMONORET", 66 },
    };
    for (const auto& c : campos) {
        rotulo(this, *c.grupo, c.titulo, 6, c.top, 110);
        c.edit->SetBounds(120, c.top, 120, kAltura);
        liga(*c.edit, fonte, c.campo);
    }
    // Bases and ICMS amounts are locked. The two ad rem rates and the destination percentage stay
    // open and have their enter and exit handlers wired in ligaHandlers.
    desabilita({ &BEdt_qBCMonoReten, &Edt_vICMSMonoReten, &Edt_qBCMonoRet, &Edt_vICMSMonoRet });
    radio(RdG_MotivoReducaoAdRem, "Motivo Redução ad rem",
        { QStringLiteral("Transporte coletivo de passageiros"), QStringLiteral("Outros") },
        { QStringLiteral("1"), QStringLiteral("9") });
    // Has to follow radio, which has just set two columns for the two items; one column stacks
    // them and gives the long first caption the full width.
    RdG_MotivoReducaoAdRem.SetColumns(1);
    RdG_MotivoReducaoAdRem.SetBounds(6, 114, 296, 62);
    liga(RdG_MotivoReducaoAdRem, fonte, "MOTREDADREM");
}

void TF_NotasFiscaisDevolucaoItensDetalhe::montaIcmsSt(db::DataSource& fonte)
{
    radio(cxDBRadioGroup1, "Base ICMS calculada com Pauta", { QStringLiteral("Sim"), QStringLiteral("Não") },
        { QStringLiteral("1"), QStringLiteral("3") });
    cxDBRadioGroup1.SetBounds(8, 8, 250, 42);
    liga(cxDBRadioGroup1, fonte, "MODALIDADE_ICMS_ST");
    par(this, TabICMSST, "Base Cálculo", 0, 56, DBEdit22, fonte, "BASE_CALCULO_ICMS_ST");
    par(this, TabICMSST, "Aliq.", 0, 84, DBEdit41, fonte, "ALIQUOTA_ICMS_ST");
    par(this, TabICMSST, "Valor Imposto", 0, 112, DBEdit23, fonte, "VALOR_ICMS_ST");
    rotulo(this, TabICMSST, "Operação DIEF", 8, 140, kRotulo);
    // Starts at 8 + 140 + 2 = 150, right after its caption.
    lkpcb_Dief.SetBounds(8 + kRotulo + 2, 140, 380, kAltura);
    tela_item_saida::listaCodigos(lkpcb_Dief, DS_Dief, fonte, "OPERACAO_ST_DIEF");
}

void TF_NotasFiscaisDevolucaoItensDetalhe::montaIpiPisCofins(db::DataSource& fonte)
{
    codigo(this, TabIPI, "Situação Tributária IPI", 8, DBEdit26, b_situacao_IPI, DBTextIpi, fonte,
        "SITUACAO_TRIBUTARIA_IPI", "DESCRICAO_SITUACAO_IPI");
    par(this, TabIPI, "Base Cálculo", 0, 36, DBEdit27, fonte, "BASE_CALCULO_IPI");
    par(this, TabIPI, "Aliq.", 0, 64, DBEdit28, fonte, "ALIQUOTA_IPI_NFE");
    par(this, TabIPI, "Valor Imposto", 0, 92, DBEdit34, fonte, "VALOR_IPI_NFE");
    // The whole IPI page is for reading. The look-up button is locked too, since locking the edit
    // alone would still let a click open the search.
    desabilita({ &DBEdit26, &b_situacao_IPI, &DBEdit27, &DBEdit28, &DBEdit34 });

    codigo(this, TabPISCOFINS, "Situação Tributária", 8, DBEdit29, b_situacao_pis, DBTextPis, fonte,
        "SITUACAO_TRIBUTARIA_PIS", "DESCRICAO_SITUACAO_PIS");
    par(this, TabPISCOFINS, "Base Cálculo PIS", 0, 36, DBEdit31, fonte, "BASE_CALCULO_PIS");
    par(this, TabPISCOFINS, "Aliquota PIS", 0, 64, DBEdit32, fonte, "ALIQUOTA_PERCENTUAL_PIS");
    par(this, TabPISCOFINS, "Valor PIS", 0, 92, DBEdit33, fonte, "VALOR_PIS_NFE");
    par(this, TabPISCOFINS, "Base Cálculo COFINS", 1, 36, DBEdit6, fonte, "BASE_CALCULO_COFINS");
    par(this, TabPISCOFINS, "Aliquota COFINS", 1, 64, DBEdit35, fonte, "ALIQUOTA_PERCENTUAL_COFINS");
    par(this, TabPISCOFINS, "Valor COFINS", 1, 92, DBEdit36, fonte, "VALOR_COFINS_NFE");
    // Bases and rates stay open on this page; the exits of those four edits recompute the two
    // values locked here.
    desabilita({ &DBEdit33, &DBEdit36 });
}

// Rates and percentages go in column 0, the base and the amounts in column 1. Nothing is locked
// here: whether the page can be used is for habilitarDIFAL to settle.
void TF_NotasFiscaisDevolucaoItensDetalhe::montaDifal(db::DataSource& fonte)
{
    const struct {
        ui::DBEdit* edit;
        const char* titulo;
        const char* campo;
        int coluna, top;
    } campos[] = {
        { &edtDifaAliquotaUFDestino, "Alíquota UF Término", "DIFAL_ALIQUOTA_ICMS_DESTINO", 0, 8 },
        { &edtDifaAliquotaInterEstadual, "Alíquota InterEstadual", "DIFAL_ALIQUOTA_INTERESTADUAL", 0, 36 },
        { &edtAliquotaReducaoUfDest, "Alíq. Redução UF Término", "DIFAL_ALIQUOTA_REDUCAO_DESTINO", 0, 64 },
        { &edtDifaPercentualPartilha, "Percentual Partilha", "DIFAL_PERCENTUAL_PARTILHA", 0, 92 },
        { &edtDifaPercentualPobreza, "% Combate Pobreza", "DIFAL_PERCENTUAL_POBREZA", 0, 120 },
        { &edtDifaBaseCalcUFTermino, "Base Calc. UF Término", "DIFAL_BASE_ICMS_DESTINO", 1, 8 },
        { &edtDifaValorICMSDestino, "Valor ICMS Término", "DIFAL_VALOR_ICMS_DESTINO", 1, 36 },
        { &edtDifaValorICMSInicio, "Valor ICMS Início", "DIFAL_VALOR_ICMS_INICIO", 1, 64 },
        { &edtDifaValorCombatePobreza, "Valor Combate Pobreza", "DIFAL_VALOR_COMBATE_POBREZA", 1, 92 },
    };
    for (const auto& c : campos)
        par(this, TabDIFAL, c.titulo, c.coluna, c.top, *c.edit, fonte, c.campo);
    btnCalculoDifal.SetCaption(QStringLiteral("Calcular"));
    // Column 1 has one row fewer than column 0, and the button takes that space, below the last
    // amount at 92.
    btnCalculoDifal.SetBounds(410, 126, 110, 25);
}

// An edit whose exit is not set here still stores its text through the binding, but leaving it
// triggers no check or recalculation.
void TF_NotasFiscaisDevolucaoItensDetalhe::ligaHandlers()
{
    using F = TF_NotasFiscaisDevolucaoItensDetalhe;
    OnShow = ui::bind(this, &F::FormShow);
    b_natureza.OnClick = ui::bind(this, &F::b_naturezaClick);
    // The look-up can change the code without the clerk leaving the edit, so b_naturezaClick calls
    // this same exit itself.
    DBEdit15.OnExit = ui::bind(this, &F::DBEdit15Exit);
    DBEdit25.OnEnter = ui::bind(this, &F::DBEdit25Enter);
    DBEdit25.OnExit = ui::bind(this, &F::DBEdit25Exit);
    b_situacao_ICMS.OnClick = ui::bind(this, &F::b_situacao_ICMSClick);
    DBEdit29.OnEnter = ui::bind(this, &F::DBEdit29Enter);
    DBEdit29.OnExit = ui::bind(this, &F::DBEdit29Exit);
    b_situacao_pis.OnClick = ui::bind(this, &F::b_situacao_pisClick);
    DBEdit21.OnExit = ui::bind(this, &F::DBEdit21Exit);
    DBEditdiferido.OnExit = ui::bind(this, &F::DBEditdiferidoExit);
    DBEdit30.OnExit = ui::bind(this, &F::DBEdit30Exit);
    // The ST base and the ST rate share one handler: it reads both from the row, so it does not
    // matter which of them was left.
    DBEdit22.OnExit = ui::bind(this, &F::DBEdit41Exit);
    DBEdit41.OnExit = ui::bind(this, &F::DBEdit41Exit);
    // The two work as a pair: enter keeps the old amount and exit compares with it. Without the
    // first, the exit would compare with a stale amount.
    Edt_ValorIcmsDestacadoNfe.OnEnter = ui::bind(this, &F::Edt_ValorIcmsDestacadoNfeEnter);
    Edt_ValorIcmsDestacadoNfe.OnExit = ui::bind(this, &F::Edt_ValorIcmsDestacadoNfeExit);
    DBEdit31.OnExit = ui::bind(this, &F::DBEdit31Exit);
    DBEdit32.OnExit = ui::bind(this, &F::DBEdit32Exit);
    DBEdit6.OnExit = ui::bind(this, &F::DBEdit6Exit);
    DBEdit35.OnExit = ui::bind(this, &F::DBEdit35Exit);
    Edt_ValorIPIDevolvido.OnExit = ui::bind(this, &F::Edt_ValorIPIDevolvidoExit);
    btnCalculoDifal.OnClick = ui::bind(this, &F::btnCalculoDifalClick);
    // Serves as a show event for the DIFAL page; a change to another page does nothing.
    PageControl3.OnChange = [this](ui::Component* Sender) {
        if (PageControl3.ActivePage() == &TabDIFAL)
            TabDIFALShow(Sender);
    };
    edtDifaValorCombatePobreza.OnExit = ui::bind(this, &F::edtDifaValorCombatePobrezaExit);
    BEdt_adRemICMSReten.OnEnter = ui::bind(this, &F::BEdt_adRemICMSRetenEnter);
    BEdt_adRemICMSReten.OnExit = ui::bind(this, &F::BEdt_adRemICMSRetenExit);
    Edt_adRemICMSRet.OnEnter = ui::bind(this, &F::Edt_adRemICMSRetEnter);
    Edt_adRemICMSRet.OnExit = ui::bind(this, &F::Edt_adRemICMSRetExit);
    Edt_PercentualDestino.OnEnter = ui::bind(this, &F::Edt_PercentualDestinoEnter);
    Edt_PercentualDestino.OnExit = ui::bind(this, &F::Edt_PercentualDestinoExit);
}
