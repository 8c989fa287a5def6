// The tab "Previdência" of the item form: the tax and service types of the social-security
// retention, the contribution box with its base, the release boxes of the computed retentions and
// the edits that recompute them. The rules are RetencoesItemEntrada's.

#include "frame/U_NORVA.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "purchase/items/RetencoesItemEntrada.h"
#include "purchase/items/U_NotaEntradaRotinas.h"
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_Processos.h"

namespace {

constexpr QStringView kTipoImpostoNaoEncontrado
    = u"Código tipo imposto informado não foi encontrado.\n Verifique o cadastro de Tipo Imposto!";
constexpr QStringView kTipoServicoNaoEncontrado = u"Código tipo serviço informado não foi encontrado.";

// Changes only read-only state and colour. Enabled is left alone, so callers that also enable or
// disable an edit have to do that themselves.
void editavel(ui::DBEdit& edit, bool sim)
{
    edit.SetReadOnly(!sim);
    edit.SetColor(sim ? ui::clWindow : ui::clBtnFace);
}

} // namespace

// Sets up whatever does not depend on the row. The clicks of the two look-up buttons and the two
// "Detalhes" labels are left out on purpose: HabilitaCamposPrevidencia attaches them while the
// contribution is ticked.
void TF_Nota_Entrada_Detalhe_Item_Novo::montaPrevidencia()
{
    // Check boxes, texts and edits go through the same loop by way of their common base. A
    // misspelt field name would show up only at run time.
    const std::pair<ui::DataBinding*, const char*> campos[] = {
        { &chkPossuiContribuicao, "PREV_POSSUI_CONTRIBUICAO" }, { &edtTipoImposto, "CODIGO_TIPO_IMPOSTO" },
        { &DBTextTipoImposto, "DESCRICAO_TIPO_IMPOSTO" }, { &edtTipoServico, "CODIGO_TIPO_SERVICO" },
        { &DBTextTipoServico, "DESCRICAO_TIPO_SERVICO" }, { &edtPrevBaseCalculo, "PREV_BASE_CALCULO" },
        { &edtPrincipalAliq, "PREV_ALIQUOTA" }, { &edtPrincipalRetApurada, "PREV_RETENCAO_PRINCIPAL" },
        { &chkLiberaRetencaoPrincipal, "LIBERA_RETENCAO_PRINCIPAL" },
        { &edtPrevRetSubcontratado, "PREV_RETENCAO_SUBCONTRATADO" },
        { &edtPrevProcessoPrincipal, "PREV_VALOR_PROCESSO_PRINCIPAL" },
        { &edtPrevTotalPrincipal, "PREV_TOTAL_PRINCIPAL" }, { &edtPrevBase15, "PREV_BASE_15_ANOS" },
        { &edtPrevBase20, "PREV_BASE_20_ANOS" }, { &edtPrevBase25, "PREV_BASE_25_ANOS" },
        { &edtAliquota15, "PREV_ALIQUOTA_15_ANOS" }, { &edtAliquota20, "PREV_ALIQUOTA_20_ANOS" },
        { &edtAliquota25, "PREV_ALIQUOTA_25_ANOS" }, { &edtAdicionalApurada, "PREV_RETENCAO_ADICIONAL" },
        { &chkLiberaRetencaoAdicional, "LIBERA_RETENCAO_ADICIONAL" },
        { &edtPrevProcessoAdicional, "PREV_VALOR_PROCESSO_ADICIONAL" },
        { &edtPrevTotalAdicional, "PREV_TOTAL_ADICIONAL" }, { &edtPrevTotalGeral, "PREV_TOTAL_GERAL" }
    };
    for (const auto& [controle, nome] : campos) {
        controle->SetDataSource(&m_item);
        controle->SetDataField(QString::fromLatin1(nome));
    }
    // The boxes are bound to fields that hold 1 or 0, so these values decide both what is stored
    // and when a box shows as ticked.
    for (ui::DBCheckBox* c :
        { &chkPossuiContribuicao, &chkLiberaRetencaoPrincipal, &chkLiberaRetencaoAdicional }) {
        c->SetValueChecked(QStringLiteral("1"));
        c->SetValueUnchecked(QStringLiteral("0"));
    }
    chkPossuiContribuicao.SetCaption(QStringLiteral("Possui Retenção da Contribuição Previdenciária"));
    chkLiberaRetencaoPrincipal.SetCaption(QStringLiteral("Liberar"));
    chkLiberaRetencaoAdicional.SetCaption(QStringLiteral("Liberar"));
    btnTipoImposto.SetCaption(QStringLiteral("..."));
    btnTipoServico.SetCaption(QStringLiteral("..."));
    posiciona(chkPossuiContribuicao, 8, 8, 300, 17);
    posiciona(edtTipoImposto, 8, 30, 60);
    posiciona(btnTipoImposto, 70, 30, 22, 22);
    posiciona(DBTextTipoImposto, 96, 34, 250, 13);
    posiciona(edtTipoServico, 8, 56, 90);
    posiciona(btnTipoServico, 100, 56, 22, 22);
    posiciona(DBTextTipoServico, 126, 60, 250, 13);
    // Each column starts at 82 and moves down 24 per edit, so the third edit,
    // edtPrincipalRetApurada, lands at 82 + 2 * 24 = 130. Its release box is placed at 130 by a
    // fixed number and has to be moved when the list changes.
    int topo = 82;
    for (ui::Control* c :
        std::initializer_list<ui::Control*> { &edtPrevBaseCalculo, &edtPrincipalAliq, &edtPrincipalRetApurada,
            &edtPrevRetSubcontratado, &edtPrevProcessoPrincipal, &edtPrevTotalPrincipal }) {
        posiciona(*c, 8, topo, 90);
        topo += 24;
    }
    posiciona(chkLiberaRetencaoPrincipal, 100, 130, 60, 17);
    topo = 82;
    for (ui::Control* c : std::initializer_list<ui::Control*> { &edtPrevBase15, &edtAliquota15,
             &edtPrevBase20, &edtAliquota20, &edtPrevBase25, &edtAliquota25, &edtAdicionalApurada,
             &edtPrevProcessoAdicional, &edtPrevTotalAdicional, &edtPrevTotalGeral }) {
        posiciona(*c, 200, topo, 90);
        topo += 24;
    }
    // edtAdicionalApurada is the seventh edit of this column, at 82 + 6 * 24 = 226, and this fixed
    // top keeps its box beside it.
    posiciona(chkLiberaRetencaoAdicional, 292, 226, 60, 17);
    // Totals and process amounts are results and stay read-only. The tab later switches only their
    // Enabled state.
    for (ui::DBEdit* e : { &edtPrevTotalPrincipal, &edtPrevTotalAdicional, &edtPrevTotalGeral,
             &edtPrevProcessoPrincipal, &edtPrevProcessoAdicional })
        editavel(*e, false);

    using F = TF_Nota_Entrada_Detalhe_Item_Novo;
    edtTipoImposto.OnExit = ui::bind(this, &F::edtTipoImpostoExit);
    edtTipoServico.OnExit = ui::bind(this, &F::edtTipoServicoExit);
    const std::pair<ui::DBEdit*, ui::SpeedButton*> pesquisas[]
        = { { &edtTipoImposto, &btnTipoImposto }, { &edtTipoServico, &btnTipoServico } };
    // F3 goes through the button's Click, so it does nothing while HabilitaCamposPrevidencia has
    // taken the button's handler away or the button is disabled.
    for (const auto& [edit, botao] : pesquisas)
        edit->OnKeyDown = [botao](ui::Component*, ui::Word& Key, ui::ShiftState) {
            if (Key == ui::VK_F3 && botao->Enabled())
                botao->Click();
        };
    chkPossuiContribuicao.OnClick = ui::bind(this, &F::chkPossuiContribuicaoClick);
    chkLiberaRetencaoPrincipal.OnClick = ui::bind(this, &F::chkLiberaRetencaoPrincipalClick);
    chkLiberaRetencaoAdicional.OnClick = ui::bind(this, &F::chkLiberaRetencaoAdicionalClick);
    // The contribution base, the subcontractor's retention and the three yearly bases share one
    // exit, as a change in any of them calls for the full computation.
    for (ui::DBEdit* e :
        { &edtPrevBaseCalculo, &edtPrevRetSubcontratado, &edtPrevBase15, &edtPrevBase20, &edtPrevBase25 })
        e->OnExit = ui::bind(this, &F::edtPrevBaseCalculoExit);
    for (ui::DBEdit* e : { &edtPrincipalAliq, &edtAliquota15, &edtAliquota20, &edtAliquota25 })
        e->OnExit = ui::bind(this, &F::edtPrincipalAliqExit);
    lblPrevProcessoPrincipal.SetCaption(QStringLiteral("Detalhes"));
    lblPrevProcessoAdicional.SetCaption(QStringLiteral("Detalhes"));
    posiciona(lblPrevProcessoPrincipal, 100, 202, 50, 13);
    posiciona(lblPrevProcessoAdicional, 292, 250, 50, 13);
    // The two computed retentions are typed only when released, so leaving them refreshes the
    // totals instead of running the whole computation.
    edtPrincipalRetApurada.OnExit = ui::bind(this, &F::edtPrincipalRetApuradaExit);
    edtAdicionalApurada.OnExit = ui::bind(this, &F::edtAdicionalApuradaExit);
}

// Puts the tab in step with the loaded row. The steps go from general to specific: the
// contribution box switches the whole tab, then the rates and the released retentions are narrowed
// down.
void TF_Nota_Entrada_Detalhe_Item_Novo::configuraPrevidencia()
{
    AtualizaTotaisPrevidencia();
    // Calling the click handler directly applies the box's state without a click. It returns at
    // once when the row is not in edit or the item is in situation "F", which is why the release
    // boxes are also set below.
    chkPossuiContribuicaoClick(&chkPossuiContribuicao);
    const bool possui = chkPossuiContribuicao.Checked();
    chkLiberaRetencaoPrincipal.SetEnabled(possui);
    chkLiberaRetencaoAdicional.SetEnabled(possui);
    // Has to come after the handler above, which only enables the rate edits. With
    // PERMITIR_ALIQUOTAS_DIVERSAS at 0 they are enabled but read-only.
    aliquotasPrevidencia(numero(QStringLiteral("PERMITIR_ALIQUOTAS_DIVERSAS")) != 0);
    // Runs last, because the contribution handler enables both retention edits. This disables
    // again the ones whose release box is not ticked.
    for (const auto& [caixa, edit] : { std::pair { &chkLiberaRetencaoPrincipal, &edtPrincipalRetApurada },
             std::pair { &chkLiberaRetencaoAdicional, &edtAdicionalApurada } })
        liberaRetencao(*caixa, *edit);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::aliquotasPrevidencia(bool editaveis)
{
    for (ui::DBEdit* e : { &edtPrincipalAliq, &edtAliquota15, &edtAliquota20, &edtAliquota25 })
        editavel(*e, editaveis);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::CalculaPrevidencia()
{
    // The two box states tell the rules which retentions the user has released, so the computation
    // can treat a typed amount differently from a computed one.
    RetencoesItemEntrada(item()).CalculaPrevidencia(
        chkLiberaRetencaoPrincipal.Checked(), chkLiberaRetencaoAdicional.Checked());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::AtualizaTotaisPrevidencia()
{
    // The totals are written into the row, so this does nothing on a row that is only being
    // viewed. That lets configuraPrevidencia call it in any state.
    if (detailgrid::EmEdicao(item()))
        RetencoesItemEntrada(item()).AtualizaTotaisPrevidencia();
}

// Switches the whole tab with the contribution box. It does not decide whether the rates or the
// retentions are writable; aliquotasPrevidencia and liberaRetencao do that.
void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaCamposPrevidencia(bool habilita)
{
    // The look-ups and the process details answer only while the contribution is ticked.
    using F = TF_Nota_Entrada_Detalhe_Item_Novo;
    // An empty event detaches the handler, so neither a click nor F3 can open a search while the
    // contribution is off.
    btnTipoImposto.OnClick = habilita ? ui::bind(this, &F::btnTipoImpostoClick) : ui::NotifyEvent {};
    btnTipoServico.OnClick = habilita ? ui::bind(this, &F::btnTipoServicoClick) : ui::NotifyEvent {};
    lblPrevProcessoPrincipal.OnClick
        = habilita ? ui::bind(this, &F::lblPrevProcessoPrincipalClick) : ui::NotifyEvent {};
    lblPrevProcessoAdicional.OnClick
        = habilita ? ui::bind(this, &F::lblPrevProcessoAdicionalClick) : ui::NotifyEvent {};
    // These controls only have Enabled changed. Making the rates or results writable here would
    // get round the tax type's rule and the release boxes.
    for (ui::Control* c : std::initializer_list<ui::Control*> { &btnTipoImposto, &btnTipoServico,
             &lblPrevProcessoPrincipal, &lblPrevProcessoAdicional, &DBTextTipoImposto, &DBTextTipoServico,
             &edtPrincipalAliq, &edtPrincipalRetApurada, &edtAliquota15, &edtAliquota20, &edtAliquota25,
             &edtAdicionalApurada, &edtPrevProcessoPrincipal, &edtPrevProcessoAdicional,
             &edtPrevTotalPrincipal, &edtPrevTotalAdicional, &edtPrevTotalGeral })
        c->SetEnabled(habilita);
    // The person's inputs also become writable or locked.
    for (ui::DBEdit* e : { &edtTipoImposto, &edtTipoServico, &edtPrevBaseCalculo, &edtPrevRetSubcontratado,
             &edtPrevBase15, &edtPrevBase20, &edtPrevBase25 }) {
        e->SetEnabled(habilita);
        editavel(*e, habilita);
    }
}

// ---- Tax and service types

void TF_Nota_Entrada_Detalhe_Item_Novo::btnTipoImpostoClick(ui::Component* Sender)
{
    focaSePuder(edtTipoImposto);
    // Lists entry tax types marked for the social-security retention. A null
    // PERMITIR_TODAS_CATEGORIAS counts as 1, so such a type is offered for every category. A type
    // with 0 appears only if it has a row for the header's category.
    const QVariant escolhido = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT T.CODIGO_TIPO_IMPOSTO \"Código\", T.DESCRICAO \"Nome\"\n"
                       "  FROM NORVA_FIS.TIPO_IMPOSTO T\n WHERE T.ENTRADA = 1\n"
                       "   AND T.REINF_RETENCAO_PREVIDENCIARIA = 1\n"
                       "   AND (NVL(T.PERMITIR_TODAS_CATEGORIAS, 1) = 1\n"
                       "        OR EXISTS (SELECT 1 FROM NORVA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA C\n"
                       "                    WHERE C.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO\n"
                       "                      AND C.SEQUENCIAL_CATEGORIA_ENTRADA = :pCategoria))"),
        1, 2, 1, pgWordSearch,
        { { QStringLiteral("pCategoria"),
            cabecalho().FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->AsFloat() } });
    if (escolhido.isNull())
        return;
    // The picked code goes through the same exit as a typed one, which loads the type's data and
    // recomputes the retention.
    campo(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->SetValue(escolhido);
    edtTipoImpostoExit(Sender);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::edtTipoImpostoExit(ui::Component*)
{
    db::Field* descricao = campo(QStringLiteral("DESCRICAO_TIPO_IMPOSTO"));
    // An erased type clears only its description. Rates, bases and retentions in the row are left
    // as they are.
    if (edtTipoImposto.Text().trimmed().isEmpty()) {
        if (descricao)
            descricao->Clear();
        return;
    }
    // The search takes the header's category as well as the code, so an existing type may still
    // not be found for this document.
    const auto tipo = RetencoesItemEntrada::BuscaTipoImposto(numero(QStringLiteral("CODIGO_TIPO_IMPOSTO")),
        cabecalho().FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->AsFloat());
    // The unknown code stays in the field for correction, and neither rates nor retentions change.
    // The focus is set after the message, since the dialog takes it while open.
    if (!tipo) {
        if (descricao)
            descricao->Clear();
        ui::MessageDlg(kTipoImpostoNaoEncontrado.toString(), ui::mtWarning, ui::mbOK);
        focaSePuder(edtTipoImposto);
        return;
    }
    // The type's data, which also depends on the supplier's CPRB status, has to be in the row
    // before CalculaPrevidencia reads it. Computing first would use the previous type.
    RetencoesItemEntrada(item()).AplicaTipoImposto(*tipo,
        RetencoesItemEntrada::FornecedorCPRB(
            cabecalho().FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsFloat()));
    CalculaPrevidencia();
    // The rate edits open only if the type permits differing rates. A value of 0 locks them,
    // matching what configuraPrevidencia does with the row's own flag on loading.
    aliquotasPrevidencia(tipo->permitirAliquotasDiversas != 0);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::btnTipoServicoClick(ui::Component* Sender)
{
    focaSePuder(edtTipoServico);
    const QVariant escolhido = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT CODIGO \"Código\", DESCRICAO \"Descrição\"\n"
                       "  FROM NORVA_FIS.V_REINF_CLASSIFICACAO_SERVICOS\n ORDER BY CODIGO"),
        1, 2, 1, pgWordSearch);
    // Closing the search without a choice keeps the service type and its description.
    if (escolhido.isNull())
        return;
    campo(QStringLiteral("CODIGO_TIPO_SERVICO"))->SetValue(escolhido);
    edtTipoServicoExit(Sender);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::edtTipoServicoExit(ui::Component*)
{
    db::Field* descricao = campo(QStringLiteral("DESCRICAO_TIPO_SERVICO"));
    // The description field is what this handler fills, so without it there is no look-up and no
    // warning.
    if (!descricao)
        return;
    if (edtTipoServico.Text().trimmed().isEmpty()) {
        descricao->Clear();
        return;
    }
    const QVariant achada = BuscaValorCampo(QStringLiteral("NORVA_FIS.V_REINF_CLASSIFICACAO_SERVICOS"),
        QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO"), QString(),
        texto(QStringLiteral("CODIGO_TIPO_SERVICO")));
    // The result is stored before it is tested, so an unknown code also wipes the description of
    // the former one.
    descricao->SetValue(achada);
    // The user is warned and sent back to the edit, but no Abort is thrown and the code stays in
    // the row.
    if (achada.isNull()) {
        ui::MessageDlg(kTipoServicoNaoEncontrado.toString(), ui::mtWarning, ui::mbOK);
        focaSePuder(edtTipoServico);
    }
}

// ---- Boxes and edits

void TF_Nota_Entrada_Detalhe_Item_Novo::chkPossuiContribuicaoClick(ui::Component*)
{
    // Leaves the tab untouched for a row being viewed or an item in situation "F", so those keep
    // the look they had.
    if (!detailgrid::EmEdicao(item()) || situacao() == QLatin1String("F"))
        return;
    const bool possui = chkPossuiContribuicao.Checked();
    HabilitaCamposPrevidencia(possui);
    // A base is proposed only when the box is ticked and the base is 0. A typed 500 survives
    // unticking and ticking again, while a 0 counts as not filled and is replaced. Unticking does
    // not clear the base.
    if (db::Field* base = campo(QStringLiteral("PREV_BASE_CALCULO")); base && possui && base->AsFloat() == 0)
        base->SetAsDecimal(RetencoesItemEntrada(item()).BaseContribuicao());
    chkLiberaRetencaoPrincipal.SetEnabled(possui);
    chkLiberaRetencaoAdicional.SetEnabled(possui);
}

// Makes the edit's state follow its box in all respects: enabled, writable and coloured when
// ticked, otherwise disabled and grey. It changes no amount, so the click handlers decide whether
// to recompute.
void TF_Nota_Entrada_Detalhe_Item_Novo::liberaRetencao(ui::DBCheckBox& caixa, ui::DBEdit& edit)
{
    const bool liberada = caixa.Checked();
    edit.SetEnabled(liberada);
    edit.SetReadOnly(!liberada);
    edit.SetColor(liberada ? kCorValorLiberado : ui::clBtnFace);
    edit.Font().SetColor(liberada ? ui::clBlack : ui::clGray);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::chkLiberaRetencaoPrincipalClick(ui::Component*)
{
    // A row outside edit gets neither the new look nor a recomputation.
    if (!detailgrid::EmEdicao(item()))
        return;
    liberaRetencao(chkLiberaRetencaoPrincipal, edtPrincipalRetApurada);
    // Ticking keeps the present amount as the starting point for typing. Unticking recomputes,
    // because the typed amount is no longer meant to hold.
    if (!chkLiberaRetencaoPrincipal.Checked())
        CalculaPrevidencia();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::chkLiberaRetencaoAdicionalClick(ui::Component*)
{
    if (!detailgrid::EmEdicao(item()))
        return;
    liberaRetencao(chkLiberaRetencaoAdicional, edtAdicionalApurada);
    // As for the principal retention, only taking the release back triggers the computation.
    if (!chkLiberaRetencaoAdicional.Checked())
        CalculaPrevidencia();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::edtPrevBaseCalculoExit(ui::Component*)
{
    CalculaPrevidencia();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::edtPrincipalAliqExit(ui::Component*)
{
    CalculaPrevidencia();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::edtPrincipalRetApuradaExit(ui::Component*)
{
    // Only the totals are added up again, so the amount just typed is not put through the
    // computation.
    AtualizaTotaisPrevidencia();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::edtAdicionalApuradaExit(ui::Component*)
{
    AtualizaTotaisPrevidencia();
}

// ---- Processes

QString TF_Nota_Entrada_Detalhe_Item_Novo::TipoProcessoRetencao(int tipoRetencao)
{
    // 0 gives "P" for the principal retention. Any other number gives "A", which the additional
    // one reaches by passing 1.
    return tipoRetencao == 0 ? QStringLiteral("P") : QStringLiteral("A");
}

// Saves the item, lets the user maintain its processes in a modal window and brings their total
// back into the row. The caller picks the retention and the field that receives the total.
void TF_Nota_Entrada_Detalhe_Item_Novo::AbreProcessosRetencao(
    int tipoRetencao, const QString& campoTotal, double codigoEmpresa, double sequencialItemEntrada)
{
    // Reopens the row for editing only if it is in Browse. A row already being edited or inserted
    // is left alone, so its pending changes are not disturbed.
    const auto emEdicao = [this] {
        if (item().State() == db::DataSetState::Browse)
            item().Edit();
    };
    // The item is saved before the window opens, since the window works on the item's sequence
    // number. If saving fails the row is put back into edit and the error passed on, so the window
    // does not open.
    try {
        Grava();
    } catch (...) {
        emEdicao();
        throw;
    }
    // Needed after a successful save too: the process total and the computation below write into
    // the row.
    emEdicao();
    // The window is a local object, so it still exists after ShowModal returns and can be asked
    // for its total.
    TF_Nota_Entrada_Detalhe_Item_Processos processos(
        nullptr, codigoEmpresa, TipoProcessoRetencao(tipoRetencao), sequencialItemEntrada);
    processos.ShowModal();
    // The total replaces the former amount however the window was closed, as the result of
    // ShowModal is not looked at.
    if (db::Field* f = campo(campoTotal))
        f->SetAsFloat(processos.valorTotalDosProcessos());
    // Has to follow the new process amount, so that the retention totals take it into account.
    CalculaPrevidencia();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::lblPrevProcessoPrincipalClick(ui::Component*)
{
    // The number and the field name belong together: 0 goes with the principal amount, and 1 in
    // the handler below with the additional one. Mixing them would put one retention's total in
    // the other's field.
    AbreProcessosRetencao(0, QStringLiteral("PREV_VALOR_PROCESSO_PRINCIPAL"),
        cabecalho().FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat(),
        numero(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::lblPrevProcessoAdicionalClick(ui::Component*)
{
    AbreProcessosRetencao(1, QStringLiteral("PREV_VALOR_PROCESSO_ADICIONAL"),
        cabecalho().FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat(),
        numero(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")));
}
