/*
 * Runs the financial page of the invoice form: the distribution of cost, the payable titles and
 * the receivable titles compensated against the invoice. monta gives the controls, queries and
 * handlers their set-up and has to run before anything is opened, since the queries get their SQL
 * there. The data is then loaded by the invoice's key through the form's reabreComChave, and ativa
 * does this when the page is shown, after saving the header and generating the freight cost. The
 * form's category rules, parameters and lock state decide what is visible and enabled.
 */
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Financeiro.h"

#include <initializer_list>

#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Parte.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/invoices/rules/ContratoDespesaNota.h"

using namespace detalhenota;

// Hands its arguments to the base part and sets nothing up; captions, SQL and handlers wait for
// monta.
DetalheNotaFinanceiro::DetalheNotaFinanceiro(
    TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono, ui::PageControl* pai)
    : ParteDetalheNotaEm(form, dono, pai)
{
}

// Sets the three title buttons from the category's rules and from whether a title is listed. The
// query is tested for being open before it is asked for rows, so a closed one counts as empty.
void DetalheNotaFinanceiro::controlaBotoesTitulosPagar()
{
    const auto botoes = contratodespesa::botoesTitulosPagar(m_form.regrasCategoria.vObrigatorioTituloPagar,
        m_form.regrasCategoria.contrato_despesa, Q_Titulo_Pagar.Active() && !Q_Titulo_Pagar.IsEmpty(),
        m_form.regrasCategoria.v_credito_icms_ativo_permanente);
    // No answer from the rule means that it has no say, and the buttons keep their present state.
    if (!botoes)
        return;
    b_add_vencimento.SetEnabled(botoes->adiciona);
    b_modifica_vencimento.SetEnabled(botoes->modifica);
    b_exclui_vencimento.SetEnabled(botoes->exclui);
}

void DetalheNotaFinanceiro::Edit2Exit(ui::Component*)
{
    const QString texto = Edit2.Text().trimmed();
    bool ok = false;
    const double tabela = texto.toDouble(&ok);
    Label39.SetCaption(!ok
            ? QString()
            : BuscaValorCampo(QStringLiteral("NORVA_GER.TABELA_RATEIO"), QStringLiteral("DESCRICAO"),
                QStringLiteral("ID_TABELA_RATEIO"), QString(), tabela)
                  .toString());
}

// Generates the cost distribution from an apportionment table. The entry date is checked, the
// header saved and the clerk asked before the server procedure writes the rows, which are then
// read back.
void DetalheNotaFinanceiro::SpeedButton3Click(ui::Component*)
{
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    const QVariant inicio = BuscaConfiguracao(QStringLiteral("Data_Sistema_Custo_NE"));
    const QVariant entrada = nota.FieldValues(QStringLiteral("DATA_ENTRADA"));
    // Compared only if both dates exist. A start on the 15th refuses an entry of the 10th, and an
    // entry at exactly the start passes.
    if (!inicio.isNull() && !entrada.isNull() && inicio.toDateTime() > entrada.toDateTime()) {
        ui::MessageDlg(QStringLiteral("Data de Entrada menor que a Data do Sistema de Custo!!!"),
            ui::mtWarning, ui::mbOK);
        throw ui::Abort();
    }
    // The procedure receives just the invoice's key and works on the server, where header edits
    // still held in the form would be missing.
    if (editando(nota))
        m_form.gravaCabecalho();
    const QString texto = Edit2.Text().trimmed();
    // Leaves quietly when no table was typed; the header has been saved by then.
    if (texto.isEmpty())
        return;
    bool ok = false;
    const double tabela = texto.toDouble(&ok);
    const QString descricao = !ok
        ? QString()
        : BuscaValorCampo(QStringLiteral("NORVA_GER.TABELA_RATEIO"), QStringLiteral("DESCRICAO"),
            QStringLiteral("ID_TABELA_RATEIO"), QString(), tabela)
              .toString();
    if (ui::MessageDlg(QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela ")
                + descricao + QStringLiteral("?"),
            ui::mtConfirmation, ui::mbYesNo)
        != ui::mrYes)
        return;
    // The block commits on its own. In Oracle this ends the session's whole transaction, so the
    // generated rows cannot be rolled back by the form, and running it inside an open transaction
    // would commit that work too.
    auto bloco = NovaQuery({ "begin",
        "  norva_ger.pkg_tabela_rateio_item.incluir_nota_entrada_custo(:p_id_tabela_rateio, "
        ":p_sequencial_nota_entrada);",
        "  commit;", "end;" });
    bloco->ParamByName(QStringLiteral("p_id_tabela_rateio"))->SetAsFloat(ok ? tabela : 0);
    bloco->ParamByName(QStringLiteral("p_sequencial_nota_entrada"))
        ->SetValue(nota.FieldValues(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")));
    bloco->ExecSQL();
    // The rows were inserted by the server, so the grid shows them only after the query is opened
    // again.
    m_form.reabreComChave(Q_DistribuicaoCusto);
}

// Sets the page up once: captions, grid columns, SQL and the first handlers, and then the
// distribution and the titles through their own methods. Nothing is opened here, so no key is
// needed yet.
void DetalheNotaFinanceiro::monta()
{
    TabSheetCusto.SetCaption(QStringLiteral("Fin&anceiro"));
    GrCusto.SetCaption(QStringLiteral("Distribuição Financeira"));
    GrCusto.SetAlign(ui::alTop);
    pnDistribuicaoFinanceiraTopo.SetAlign(ui::alTop);
    grd_DistribuicaoCusto.SetPopupMenu(&PopupMenu8);
    view_DistribuicaoCusto.SetDataSource(&DS_DistribuicaoCusto);
    montaColunas(view_DistribuicaoCusto,
        { { "CODIGO_EMPENHO", "Cód." }, { "DESCRICAO_EMPENHO", "Emprenho" },
            { "CODIGO_OBJETO_CUSTO", "Cód." }, { "DESCRICAO_OBJETO_CUSTO", "Objeto Custo" },
            { "CONTA", "Cód." }, { "DESCRICAO_CONTA_CONTABIL", "Conta Contábil" },
            { "VALOR", "Valor", ",0.00" } });
    view_DistribuicaoCusto.SetFooter(true);
    // The footer sums the value column, so it is added after the columns of the view have been set
    // up.
    view_DistribuicaoCusto.AddFooterSummary(&view_DistribuicaoCustoVALOR, ui::skSum, QStringLiteral(",0.00"));
    // The apportionment table: its look-up, and the distribution it generates.
    botao(SpeedButton2, QString(), "pesquisa");
    botao(SpeedButton3, QString(), "ok");
    botao(b_AdicionaCusto, QStringLiteral("Adiciona registro "), "novo");
    botao(b_ModificaCusto, QStringLiteral("Modifica registro "), "altera");
    botao(b_ExcluiCusto, QStringLiteral("Exclui registro "), "exclui");
    MenuItem5.SetCaption(QStringLiteral("Exclui"));
    // Both totals come from Q_Total_Custo's single source, which is apart from the grid's; a
    // change in the distribution shows in them only after abreTotalCusto.
    DBTextADistribuir.SetDataSource(&DS_Total_Custo);
    DBTextADistribuir.SetDataField(QStringLiteral("A_DISTRIBUIR"));
    DBTextDistribuido.SetDataSource(&DS_Total_Custo);
    DBTextDistribuido.SetDataField(QStringLiteral("VALOR_DISTRIBUIDO"));
    tbsTituloPagar.SetCaption(QStringLiteral(" Títulos a Pagar "));
    tbsTituloReceber.SetCaption(QStringLiteral(" Título a Receber Compensados "));
    // The pages and the receivables tab start hidden. exibeCompensacao shows them for a company
    // that compensates titles.
    pgcTitulos.SetVisible(false);
    tbsTituloReceber.SetTabVisible(false);
    view_TituloCompensacao.SetDataSource(&DS_Titulo_Compensacao);
    montaColunas(view_TituloCompensacao,
        { { "SEQUENCIAL_TITULO_RECEBER", "Chave" }, { "NUMERO_TITULO", "Título" },
            { "DATA_EMISSAO", "Emissão" }, { "DATA_VENCIMENTO", "Vencimento" }, { "CIFRA", "Moeda" },
            { "VALOR", "Valor", ",0.00" }, { "VALOR_ABERTO", "Valor Aberto", ",0.00" },
            { "VALOR_COMPENSADO", "Valor Compensado", ",0.00" } });
    GrTitulo.SetCaption(QStringLiteral(" Títulos a Pagar "));
    GrTitulo.SetAlign(ui::alClient);
    grd_Titulo_Pagar.SetPopupMenu(&PopupTitulo);
    view_Titulo_Pagar.SetDataSource(&DS_Titulo_Pagar);
    // The grid is for reading; changes to a title go through the buttons, the menu and the double
    // click.
    view_Titulo_Pagar.SetEditing(false);
    montaColunas(view_Titulo_Pagar,
        { { "SEQUENCIAL_TITULO_PAGAR", "Chave" }, { "NUMERO_TITULO", "Título" },
            { "DATA_VENCIMENTO", "Vencimento" }, { "VALOR_TITULO", "Valor", ",0.00" },
            { "SITUACAO", "Situação" } });
    view_Titulo_Pagar.SetFooter(true);
    // The column is looked up by its field name, so montaColunas must have created it first.
    view_Titulo_Pagar.AddFooterSummary(view_Titulo_Pagar.GetColumnByFieldName(QStringLiteral("VALOR_TITULO")),
        ui::skSum, QStringLiteral(",0.00"));
    b_add_vencimento.SetCaption(QStringLiteral("Adiciona"));
    b_modifica_vencimento.SetCaption(QStringLiteral("Modifica"));
    b_exclui_vencimento.SetCaption(QStringLiteral("Exclui"));
    botao(b_add_vencimento, QStringLiteral("Adiciona um novo registro"), "novo");
    botao(b_modifica_vencimento, QStringLiteral("Edita o registro corrente"), "altera");
    botao(b_exclui_vencimento, QStringLiteral("Exclui o registro corrente"), "exclui");
    Adiciona2.SetCaption(QStringLiteral("Adiciona"));
    Modifica2.SetCaption(QStringLiteral("Modifica"));
    Exclui2.SetCaption(QStringLiteral("Exclui"));
    // Joins two kinds of title. The first part takes those that carry the invoice's key and have
    // no row in VENCIMENTOS_NOTA, with their full value; the second takes those tied to the
    // invoice through that table, with the part paid for it. A title of 1000 with 600 recorded for
    // this invoice therefore shows 600. NOT EXISTS keeps such a title from appearing twice.
    // VALOR_TOTAL repeats the sum on each row: 600 and 250 give 850 on both.
    Q_Titulo_Pagar.SQL().Assign({ QStringLiteral(
                                      "SELECT /*PRG #1753*/ X.*, SUM(X.VALOR_TITULO) OVER () VALOR_TOTAL"),
        QStringLiteral("  FROM (SELECT T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, T.DATA_VENCIMENTO, "
                       "T.VALOR VALOR_TITULO, "
                       "T.SITUACAO, T.SITUACAO_APROVACAO, T.ORIGEM, T.CODIGO_EMPRESA, T.CODIGO_FORNECEDOR, "
                       "T.SEQUENCIAL_TRIBUTACAO_ENTRADA"),
        QStringLiteral("          FROM NORVA_FIN.V_TITULO_PAGAR T"),
        QStringLiteral("         WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral("           AND NOT EXISTS (SELECT 1 FROM NORVA_MAT.VENCIMENTOS_NOTA V"),
        QStringLiteral(
            "                            WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)"),
        QStringLiteral("        UNION ALL"),
        QStringLiteral(
            "        SELECT T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, T.DATA_VENCIMENTO, V.VALOR_PAGO "
            "VALOR_TITULO, T.SITUACAO, T.SITUACAO_APROVACAO, T.ORIGEM,"),
        QStringLiteral(
            "               T.CODIGO_EMPRESA, T.CODIGO_FORNECEDOR, T.SEQUENCIAL_TRIBUTACAO_ENTRADA"),
        QStringLiteral("          FROM NORVA_FIN.V_TITULO_PAGAR T, NORVA_MAT.VENCIMENTOS_NOTA V"),
        QStringLiteral("         WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"),
        QStringLiteral("           AND V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA) X"),
        QStringLiteral(" ORDER BY X.DATA_VENCIMENTO") });
    // Changes stay in the client until they are applied. The result of a union with an analytic
    // sum cannot be written back by itself, so montaTitulos attaches an update object.
    Q_Titulo_Pagar.SetCachedUpdates(true);
    // An inner join: the compensation's own columns come with the number, due date and value of
    // its receivable title, and a compensation without a title would not be listed.
    Q_Titulo_Compensacao.SQL().Assign(
        { QStringLiteral("SELECT /*PRG #1753*/ C.*, T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR"),
            QStringLiteral("  FROM NORVA_FIN.TITULO_COMPENSACAO C, NORVA_FIN.TITULO_RECEBER T"),
            QStringLiteral(" WHERE T.SEQUENCIAL_TITULO_RECEBER = C.SEQUENCIAL_TITULO_RECEBER"),
            QStringLiteral("   AND C.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA") });
    Q_Titulo_Compensacao.SetCachedUpdates(true);
    // Leaving the field refreshes the description, so the clerk sees which table the number stands
    // for before generating anything.
    Edit2.OnExit = ui::bind(this, &DetalheNotaFinanceiro::Edit2Exit);
    SpeedButton3.OnClick = ui::bind(this, &DetalheNotaFinanceiro::SpeedButton3Click);
    // Placed to the right of the button that posiciona puts at 232 with a width of 22: it ends at
    // 254 and the label starts at 260.
    Label39.SetBounds(260, 7, 300, 17);
    montaDistribuicao();
    montaTitulos();
}

// The payable titles' update object, the look-ups of their buttons and the handlers.
void DetalheNotaFinanceiro::montaTitulos()
{
    // Deleting a listed title runs this statement against the base table, not against the view
    // that the list reads. The OLD_ prefix binds the key as it was read, so a key changed in the
    // record would not redirect the deletion.
    Q_Titulo_Pagar.SetUpdateObject(&Upd_Titulo_Pagar);
    Upd_Titulo_Pagar.SetName(QStringLiteral("Upd_Titulo_Pagar"));
    Upd_Titulo_Pagar.DeleteSQL().Assign({ QStringLiteral("DELETE /*PRG #1753*/ FROM NORVA_FIN.TITULO_PAGAR"),
        QStringLiteral(" WHERE SEQUENCIAL_TITULO_PAGAR = :OLD_SEQUENCIAL_TITULO_PAGAR") });
    // Tells whether the freight title is to be generated automatically, and with which
    // instalments. The flag is 1 only if the category has freight, the carrier has a rule and the
    // company uses the freight closing; a null in any of them counts as 0. The outer joins keep
    // the invoice's row when supplier, carrier or instalments are missing, and NUMERO is then
    // null. Otherwise there is one row for each instalment, and ULTIMA_PARCELA repeats the highest
    // number: instalments 1, 2 and 3 all carry 3.
    Q_VerificaTransportadora.SQL().Assign({ QStringLiteral(
                                                "SELECT /*PRG #1753*/ CASE WHEN NVL(C.FRETE, 0) = 1"),
        QStringLiteral("              AND NVL(TR.ID_TRANSP_PARAMETROS_REGRAS, 0) > 0"),
        QStringLiteral("              AND NVL(PV.UTILIZA_FECHAMENTO_FIN_FRETE, 0) = 1 THEN 1 ELSE 0 END"),
        QStringLiteral("         GERA_TITULO_FRETE_AUTO,"),
        QStringLiteral("       PP.NUMERO, PP.PERCENTUAL, PP.DIAS_VENCIMENTO,"),
        QStringLiteral("       NVL(PP.CRITERIO_APROVACAO_PARCELAS, 'T') CRITERIO_APROVACAO_PARCELAS,"),
        QStringLiteral("       MAX(PP.NUMERO) OVER () ULTIMA_PARCELA"),
        QStringLiteral(
            "  FROM NORVA_MAT.NOTA_ENTRADA N, NORVA_MAT.CATEGORIA_NOTA_ENTRADA C, NORVA_MAT.FORNECEDOR F,"),
        QStringLiteral("       NORVA_VEN.TRANSPORTADORA TR, NORVA_VEN.TRANSP_PARAMETROS_PARCELAS PP,"),
        QStringLiteral("       NORVA_VEN.PARAMETROS PV"),
        QStringLiteral(" WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral("   AND C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA"),
        QStringLiteral("   AND F.CODIGO_FORNECEDOR(+) = N.CODIGO_FORNECEDOR"),
        QStringLiteral("   AND TR.ID_ENTIDADE(+) = F.ID_ENTIDADE"),
        QStringLiteral("   AND PP.ID_TRANSP_PARAMETROS_REGRAS(+) = TR.ID_TRANSP_PARAMETROS_REGRAS"),
        QStringLiteral("   AND PV.CODIGO_EMPRESA(+) = N.CODIGO_EMPRESA"),
        QStringLiteral(" ORDER BY PP.NUMERO") });
    // Reads the commitment code kept on the supplier's own record; an unknown supplier gives no
    // row.
    Q_Empenho.SQL().Assign({ QStringLiteral("SELECT /*PRG #1753*/ F.CODIGO_EMPENHO"),
        QStringLiteral("  FROM NORVA_MAT.FORNECEDOR F"),
        QStringLiteral(" WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR") });
    // Finds the advances that still leave a balance after :VALOR_TOTAL is taken off. The amount is
    // taken off each title separately: with 300, advances of 500 and 400 leave 200 and 100, and
    // one of 300 leaves 0 and drops out. The total is computed after that filter, so it is 300
    // here and counts only the rows returned. Matching by CGC also limits the titles to those of
    // the given registration.
    Qr_Ressarcimento.SQL().Assign(
        { QStringLiteral("SELECT /*PRG #1753*/ X.*, SUM(X.SALDO_COMPENSAR) OVER () TOTAL_SALDO_COMPENSAR"),
            QStringLiteral("  FROM (SELECT T.SEQUENCIAL_TITULO_PAGAR,"),
            QStringLiteral(
                "               "
                "NORVA_FIN.PKG_TITULO_PAGAR.ValorCompensacaoAdiantamento(T.SEQUENCIAL_TITULO_PAGAR)"),
            QStringLiteral("                 SALDO_ADIANTAMENTO,"),
            QStringLiteral(
                "               "
                "NORVA_FIN.PKG_TITULO_PAGAR.ValorCompensacaoAdiantamento(T.SEQUENCIAL_TITULO_PAGAR)"),
            QStringLiteral("                 - :VALOR_TOTAL SALDO_COMPENSAR"),
            QStringLiteral("          FROM NORVA_FIN.TITULO_PAGAR T, NORVA_MAT.FORNECEDOR F"),
            QStringLiteral("         WHERE T.ORIGEM IN ('A', 'T')"),
            QStringLiteral("           AND T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"),
            QStringLiteral("           AND F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"),
            QStringLiteral("           AND F.CGC = :CGC_FORNECEDOR) X"),
            QStringLiteral(" WHERE X.SALDO_COMPENSAR > 0") });
    // The dataset events are attached before any of the queries is opened, so the first load
    // already runs them. Opening one ahead of montaTitulos would skip its handler.
    Qr_Ressarcimento.BeforeOpen = [this](db::Dataset& d) { Qr_RessarcimentoBeforeOpen(d); };
    Q_Titulo_Pagar.AfterOpen = [this](db::Dataset& d) { Q_Titulo_PagarAfterOpen(d); };
    Q_Titulo_Pagar.AfterInsert = [this](db::Dataset& d) { Q_Titulo_PagarAfterInsert(d); };
    Q_Titulo_Pagar.BeforePost = [this](db::Dataset& d) { Q_Titulo_PagarBeforePost(d); };
    Q_Titulo_Pagar.AfterScroll = [this](db::Dataset& d) { Q_Titulo_PagarAfterScroll(d); };
    Q_Titulo_Compensacao.AfterOpen = [this](db::Dataset& d) { Q_Titulo_CompensacaoAfterOpen(d); };
    b_add_vencimento.OnClick = ui::bind(this, &DetalheNotaFinanceiro::b_add_vencimentoClick);
    b_modifica_vencimento.OnClick = ui::bind(this, &DetalheNotaFinanceiro::b_modifica_vencimentoClick);
    b_exclui_vencimento.OnClick = ui::bind(this, &DetalheNotaFinanceiro::b_exclui_vencimentoClick);
    // The menu items share the buttons' handlers, so both ways follow the same rules. Code that
    // disables a button has to disable its menu item as well, as exibeDistribuicao does.
    Adiciona2.OnClick = ui::bind(this, &DetalheNotaFinanceiro::b_add_vencimentoClick);
    Modifica2.OnClick = ui::bind(this, &DetalheNotaFinanceiro::b_modifica_vencimentoClick);
    Exclui2.OnClick = ui::bind(this, &DetalheNotaFinanceiro::b_exclui_vencimentoClick);
    view_Titulo_Pagar.OnDblClick = ui::bind(this, &DetalheNotaFinanceiro::view_Titulo_PagarDblClick);
}

// Places the controls after monta has given them their content. The toolbar rows hold buttons 80
// wide with 4 between them: the first runs from 4 to 84, the next starts at 88 and the third at
// 172.
void DetalheNotaFinanceiro::posiciona()
{
    pnDistribuicaoFinanceiraTopo.SetHeight(30);
    em(Edit2, 4, 4, 200);
    em(SpeedButton2, 208, 4, 22);
    em(SpeedButton3, 232, 4, 22);
    Panel16.SetAlign(ui::alTop);
    Panel16.SetHeight(30);
    em(b_AdicionaCusto, 4, 4, 80);
    em(b_ModificaCusto, 88, 4, 80);
    em(b_ExcluiCusto, 172, 4, 80);
    posicionaTotaisDistribuicao();
    grd_DistribuicaoCusto.SetAlign(ui::alClient);
    // A starting height only; exibeCompensacao replaces it with half of the page.
    GrCusto.SetHeight(160);
    pgcTitulos.SetAlign(ui::alClient);
    grd_TituloCompensacao.SetAlign(ui::alClient);
    Panel21.SetAlign(ui::alTop);
    Panel21.SetHeight(30);
    em(b_add_vencimento, 4, 4, 80);
    em(b_modifica_vencimento, 88, 4, 80);
    em(b_exclui_vencimento, 172, 4, 80);
    grd_Titulo_Pagar.SetAlign(ui::alClient);
}

// Reloads the titles for the current invoice. The query's AfterOpen handler runs with each call.
void DetalheNotaFinanceiro::abreTitulos()
{
    m_form.reabreComChave(Q_Titulo_Pagar);
}

void DetalheNotaFinanceiro::abreDistribuicao()
{
    m_form.reabreComChave(Q_DistribuicaoCusto);
}

// Feeds the amounts distributed and still to distribute, and has to be called after each reload of
// the distribution for the two to agree.
void DetalheNotaFinanceiro::abreTotalCusto()
{
    m_form.reabreComChave(Q_Total_Custo);
}

void DetalheNotaFinanceiro::abreCompensacao()
{
    m_form.reabreComChave(Q_Titulo_Compensacao);
}

// The receivable titles compensated against the invoice.
void DetalheNotaFinanceiro::exibeCompensacao()
{
    // Looked up with FindField, so a parameter query without this column means no compensation
    // instead of an error.
    const db::Field* compensacao
        = m_form.Q_Parametros.FindField(QStringLiteral("UTILIZA_COMPENSACAO_FINANCEIRA"));
    // The company must compensate titles and the invoice must not be a return; an empty parameter
    // record counts as no.
    const bool compensa = compensacao && !m_form.Q_Parametros.IsEmpty() && compensacao->AsFloat() == 1
        && m_form.numeroNota("DEVOLUCAO") == 0;
    tbsTituloReceber.SetTabVisible(compensa);
    pgcTitulos.SetVisible(compensa);
    // The two halves of the page go to the distribution above and the titles below. It depends on
    // the page's present height, so it is worked out at each call.
    GrCusto.SetHeight(TabSheetCusto.Height() / 2);
    if (compensa) {
        abreCompensacao();
        // The one group of payable titles moves between two parents instead of existing twice.
        // Inside the tab its caption is cleared, because the tab already bears the same words;
        // back on the page it gets the caption again.
        GrTitulo.SetParent(&tbsTituloPagar);
        GrTitulo.SetCaption(QString());
    } else {
        GrTitulo.SetParent(&TabSheetCusto);
        GrTitulo.SetCaption(QStringLiteral(" Títulos a Pagar "));
    }
}

// The financial distribution from the date the system starts keeping it.
void DetalheNotaFinanceiro::exibeDistribuicao()
{
    // A record being inserted is judged by the setting alone: with a start date the distribution
    // is shown, without one it is hidden. A stored invoice is judged by dataCustoValida.
    if (m_form.emInsercao()) {
        if (!BuscaConfiguracao(QStringLiteral("Data_Sistema_Custo_NE")).isNull()) {
            GrCusto.SetVisible(true);
            grd_Titulo_Pagar.SetEnabled(true);
            // Titles cannot be added, changed or deleted while the invoice is still being
            // inserted, so buttons and menu items are turned off together.
            for (ui::Control* c : std::initializer_list<ui::Control*> {
                     &b_add_vencimento, &b_modifica_vencimento, &b_exclui_vencimento })
                c->SetEnabled(false);
            for (ui::MenuItem* m : { &Adiciona2, &Modifica2, &Exclui2 })
                m->SetEnabled(false);
        } else {
            GrCusto.SetVisible(false);
        }
    } else {
        GrCusto.SetVisible(m_form.dataCustoValida());
    }
}

// Prepares the page when it is shown. The order matters: the header is saved first, the server
// then works out the freight cost by the invoice's key, and the queries are opened last so that
// they show the rows just generated.
void DetalheNotaFinanceiro::ativa(const QString& sit)
{
    // Showing the page of a locked invoice writes nothing: neither the header nor the freight cost.
    const bool bloqueada = detalhenota::situacaoBloqueada(sit) || m_form.notaBloqueada();
    if (!bloqueada)
        m_form.gravaCabecalho();
    // The cost is generated only if the invoice's date falls under the cost system; otherwise the
    // distribution is hidden, though its queries are still opened below.
    if (m_form.dataCustoValida()) {
        GrCusto.SetVisible(true);
        if (!bloqueada)
            m_form.executaBloco(
                QStringLiteral(" norva_mat.pkg_nota_entrada_custo.Gera_Custo_Nota_Frete(:sequencial_nota);"));
    } else {
        GrCusto.SetVisible(false);
    }
    abreDistribuicao();
    abreTotalCusto();
    // The tab's visibility stands for the decision made in exibeCompensacao, which must have run
    // before for the receivables to load.
    if (tbsTituloReceber.TabVisible())
        abreCompensacao();
}

// A distribution row of origin "A" cannot be deleted by the clerk. The test reads the current row,
// so it has to be repeated when the grid moves to another one. An empty list or a missing column
// leaves the deletion enabled.
void DetalheNotaFinanceiro::exibeOrigemCusto()
{
    const db::Field* origemCusto = Q_DistribuicaoCusto.FindField(QStringLiteral("ORIGEM"));
    const bool custoAutomatico
        = !Q_DistribuicaoCusto.IsEmpty() && origemCusto && origemCusto->AsString() == QLatin1String("A");
    b_ExcluiCusto.SetEnabled(!custoAutomatico);
    MenuItem5.SetEnabled(!custoAutomatico);
}

// Deletes the payable titles that came from certain taxation rows of the invoice, if the company's
// parameter asks for such titles. Q_Titulo_Pagar is not reopened here, so a list already on screen
// keeps the deleted rows until abreTitulos runs.
void DetalheNotaFinanceiro::ExcluiTitulosDifal(double codigoEmpresa, double sequencialNotaEntrada)
{
    auto parametro = NovaQuery(
        { "SELECT /*PRG #1753*/ NVL(M.GERAR_TITULO_PAGAR_DIFAL, 0) GERAR_TITULO_PAGAR_DIFAL",
            "  FROM NORVA_MAT.PARAMETRO_MATERIAIS M", " WHERE M.CODIGO_EMPRESA = :CODIGO_EMPRESA" },
        { { "CODIGO_EMPRESA", codigoEmpresa } });
    parametro->Open();
    // A company without a parameter record is treated like one with the parameter at 0 or null:
    // nothing is deleted.
    if (parametro->IsEmpty() || parametro->Fields(0)->AsFloat() != 1)
        return;
    // A title goes only if it belongs to the invoice and points to one of the selected taxation
    // rows of that same invoice. Ordinary titles, whose SEQUENCIAL_TRIBUTACAO_ENTRADA is null, do
    // not match the IN and stay. The key appears twice in the statement under one name, so the
    // single value given serves both places.
    auto apaga
        = NovaQuery({ "DELETE /*PRG #1753*/ FROM NORVA_FIN.TITULO_PAGAR T",
                        " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
                        "   AND T.SEQUENCIAL_TRIBUTACAO_ENTRADA IN (SELECT TE.SEQUENCIAL_TRIBUTACAO_ENTRADA",
                        "          FROM NORVA_MAT.TRIBUTACAO_ENTRADA TE",
                        "         WHERE TE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
                        "           AND TE.CODIGO_TIPO_TRIBUTACAO = 4",
                        "           AND TE.DIFERENCIAL_ALIQUOTA IS NOT NULL",
                        "           AND TE.CODIGO_TIPO_IMPOSTO = 1)" },
            { { "SEQUENCIAL_NOTA_ENTRADA", sequencialNotaEntrada } });
    apaga->ExecSQL();
}
