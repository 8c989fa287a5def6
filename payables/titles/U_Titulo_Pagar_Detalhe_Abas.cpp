// The title form's read-only pages that tell where the title comes from and what happened to it: an
// advance's compensation, the advances used to pay the title, cancelled electronic payments and
// settlements, the approval history; and the sales order of a title compensated against a receivable.

#include "frame/U_NORVA.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/DialogosGlobais.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/db/Field.h"

namespace {

// Fills the title form's read-only lists and totals, and looks after the sales order field of a
// compensated title. montaAbas assigns the SQL, grids and handlers once the form is being built,
// and reabreAbas then closes and reopens the queries for a given title key, deciding from the
// title's origin, the rows found and the company's number of approvals which pages show. Number
// formats are put on the fields after a query opens. VerificaTitulosCompensados decides separately
// whether the sales order panel is visible, and its handlers keep the order's description in step
// with the number.
constexpr auto kFormatoValor = "##,###,##0.00";

// An advance whose commitments make it one of the compensated ones: not rejected, with committed cost
// lines and not a trip advance.
QString adiantamento()
{
    // The condition refers to the title by the alias T, so it fits only into a query that names
    // TITULO_PAGAR that way. NVL matters because a null SITUACAO_APROVACAO compared with 'R' would
    // be unknown and drop the row; replaced by 'X' it passes as not rejected.
    return QStringLiteral("T.ORIGEM = 'A' AND NVL(T.SITUACAO_APROVACAO, 'X') <> 'R'"
                          " AND EXISTS (SELECT 1 FROM NORVA_FIN.CUSTO_TITULO_PAGAR CT, NORVA_GER.EMPENHO EM"
                          " WHERE CT.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND "
                          "EM.CODIGO_EMPENHO = CT.CODIGO_EMPENHO)"
                          " AND NOT EXISTS (SELECT 1 FROM NORVA_VEN.ADIANTAMENTO_VIAGEM AV"
                          " WHERE AV.ID_ADIANTAMENTO_FORNECEDOR = T.ID_ADIANTAMENTO_FORNECEDOR)");
}

// Builds the advance's totals from a UNION ALL of its kinds of compensation and refund, each row
// giving the advance's value, a compensated amount and a refunded one. UNION ALL is needed because
// two equal amounts must both count. An advance of 1000 with payments of 300 and 200 against it
// gives 500 in T_COMPENSADO and a SALDO of 500. Rows are grouped by value, so branches fold into
// one line when they bring the same value.
QStringList sqlTotal()
{
    // The fragment already holds the WHERE, so whatever follows it in a branch has to begin with
    // AND.
    const QString chave = QStringLiteral(" WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND ") + adiantamento();
    // A refund is the receivable's value less its open part: 400 with 150 open counts 250. In the
    // branch that tests OCORRENCIA_ADIANTAMENTO the unpaid rest counts as compensated, so 1000
    // with 300 paid adds 700 and the balance becomes 0. An entry note without due dates counts at
    // most the title's value: a note of 1200 on a title of 1000 gives 1000. The last branch adds
    // only nulls, read as 0, so an advance without compensation still has a row with its full
    // balance.
    return {
        QStringLiteral("SELECT /*PRG #4044*/ X.VALOR_ADIANTAMENTO, SUM(NVL(X.COMPENSADO, 0)) T_COMPENSADO,"),
        QStringLiteral("       SUM(NVL(X.RESARCIDO, 0)) T_RESARCIDO,"),
        QStringLiteral("       X.VALOR_ADIANTAMENTO - SUM(NVL(X.COMPENSADO, 0) + NVL(X.RESARCIDO, 0)) SALDO"),
        QStringLiteral("  FROM (SELECT AF.VALOR_ADIANTAMENTO, 0 COMPENSADO,"),
        QStringLiteral(
            "               R.VALOR - NORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(R.SEQUENCIAL_TITULO_RECEBER,"
            " SYSDATE) RESARCIDO"),
        QStringLiteral("          FROM NORVA_FIN.TITULO_PAGAR T, NORVA_FIN.ADIANTAMENTO_FORNECEDOR AF,"),
        QStringLiteral("               NORVA_FIN.ADIANTAMENTO_RESARCIMENTO AR, NORVA_FIN.TITULO_RECEBER R")
            + chave,
        QStringLiteral("           AND AF.ID_ADIANTAMENTO_FORNECEDOR = T.ID_ADIANTAMENTO_FORNECEDOR"),
        QStringLiteral("           AND AR.ID_ADIANTAMENTO_FORNECEDOR = AF.ID_ADIANTAMENTO_FORNECEDOR"),
        QStringLiteral("           AND R.SEQUENCIAL_TITULO_RECEBER = AR.SEQUENCIAL_TITULO_RECEBER"),
        QStringLiteral("        UNION ALL"),
        QStringLiteral("        SELECT T.VALOR, V.VALOR_PAGO, 0"),
        QStringLiteral("          FROM NORVA_FIN.TITULO_PAGAR T, NORVA_MAT.VENCIMENTOS_NOTA V") + chave,
        QStringLiteral("           AND V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"),
        QStringLiteral("        UNION ALL"),
        QStringLiteral("        SELECT T.VALOR, T.VALOR - NVL((SELECT SUM(V.VALOR_PAGO) FROM "
                       "NORVA_MAT.VENCIMENTOS_NOTA V"),
        QStringLiteral("                WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0), 0"),
        QStringLiteral("          FROM NORVA_FIN.TITULO_PAGAR T") + chave,
        QStringLiteral("           AND EXISTS (SELECT 1 FROM NORVA_FIN.PARAMETROS PA, "
                       "NORVA_FIN.HISTORICO_OCORRENCIA HO"),
        QStringLiteral("                        WHERE PA.CODIGO_EMPRESA = T.CODIGO_EMPRESA"),
        QStringLiteral(
            "                          AND HO.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"),
        QStringLiteral("                          AND HO.CODIGO_OCORRENCIA = PA.OCORRENCIA_ADIANTAMENTO)"),
        QStringLiteral("        UNION ALL"),
        QStringLiteral("        SELECT T.VALOR, LEAST(N.VALOR_TOTAL, T.VALOR), 0"),
        QStringLiteral("          FROM NORVA_FIN.TITULO_PAGAR T, NORVA_MAT.NOTA_ENTRADA N") + chave,
        QStringLiteral("           AND N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral("           AND NOT EXISTS (SELECT 1 FROM NORVA_MAT.VENCIMENTOS_NOTA V"),
        QStringLiteral(
            "                            WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)"),
        QStringLiteral("        UNION ALL"),
        QStringLiteral("        SELECT T.VALOR, PC.VALOR_PAGO, 0"),
        QStringLiteral("          FROM NORVA_FIN.TITULO_PAGAR T, NORVA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO PC")
            + chave,
        QStringLiteral("           AND PC.SEQUENCIAL_TITULO_ADIANTAMENTO = T.SEQUENCIAL_TITULO_PAGAR"),
        QStringLiteral("        UNION ALL"),
        QStringLiteral("        SELECT T.VALOR, NULL, NULL"),
        QStringLiteral("          FROM NORVA_FIN.TITULO_PAGAR T"),
        QStringLiteral("         WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND T.ORIGEM = 'A'"),
        QStringLiteral("           AND T.SEQUENCIAL_NOTA_ENTRADA IS NULL"),
        QStringLiteral("           AND NOT EXISTS (SELECT 1 FROM NORVA_FIN.ADIANTAMENTO_RESARCIMENTO AR"),
        QStringLiteral("                            WHERE AR.ID_ADIANTAMENTO_FORNECEDOR = "
                       "T.ID_ADIANTAMENTO_FORNECEDOR)) X"),
        QStringLiteral(" GROUP BY X.VALOR_ADIANTAMENTO"),
    };
}

// Source and field are set together, for any control that offers both setters, so the same helper
// serves the edit and the texts.
template<class Edit> void liga(Edit& edit, db::DataSource& fonte, const char* campo)
{
    edit.SetDataSource(&fonte);
    edit.SetDataField(QString::fromLatin1(campo));
}

// Captions are read as UTF-8 because they carry accents, while field names are plain Latin-1. The
// grid is made read-only here, so no list built this way can be edited.
void colunas(ui::DBGrid& grade, db::DataSource& fonte,
    std::initializer_list<std::tuple<const char*, const char*, int>> lista)
{
    grade.SetDataSource(&fonte);
    grade.SetReadOnly(true);
    for (const auto& [nome, caption, largura] : lista)
        grade.AddColumn(QString::fromLatin1(nome), QString::fromUtf8(caption), largura);
}

// A name that the dataset lacks is skipped, since FindField gives null for it, so a changed SELECT
// does not break the opening.
void formata(db::Dataset& d, std::initializer_list<const char*> nomes, const char* formato)
{
    for (const char* nome : nomes)
        if (db::Field* f = d.FindField(QString::fromLatin1(nome)))
            f->SetDisplayFormat(QString::fromLatin1(formato));
}

// The sum of a column over the rows of a list, in the list's format.
QString soma(db::Query& q, const char* nome, const char* formato)
{
    // A closed or empty query leaves the total at zero, which is still formatted, so the label
    // shows a zero amount rather than a blank.
    text::Decimal total;
    if (q.Active() && !q.IsEmpty()) {
        // The loop moves the query's cursor, so the current row is marked first and restored at
        // the end. The controls are disabled meanwhile, so that the grid does not scroll along
        // with the loop.
        const db::Bookmark marca = q.GetBookmark();
        q.DisableControls();
        for (q.First(); !q.Eof(); q.Next())
            total = total + q.FieldByName(QString::fromLatin1(nome))->AsDecimal();
        q.GotoBookmark(marca);
        q.EnableControls();
    }
    return total.format(QString::fromLatin1(formato));
}

} // namespace

// Sets up queries, handlers and controls without opening a query, so it must run before
// reabreAbas, which sets parameters that exist only through the SQL assigned here.
void TF_Titulo_Pagar_Detalhe::montaAbas()
{
    using Self = TF_Titulo_Pagar_Detalhe;
    Q_Total.SQL().Assign(sqlTotal());
    Q_Total.AfterOpen = [this](db::Dataset& d) { Q_TotalAfterOpen(d); };
    // Lists the titles paid with this advance, so :CHAVE is matched against the advance's side of
    // the payment. The outer join keeps a payment whose supplier is not found, with an empty name.
    Q_TipoBaixa.SQL().Assign(
        { QStringLiteral("SELECT /*PRG #4044*/ PC.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO,"
                         " F.RAZAO_SOCIAL, T.DATA_BAIXA, PC.VALOR_PAGO"),
            QStringLiteral("  FROM NORVA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO PC, NORVA_FIN.TITULO_PAGAR T,"
                           " NORVA_MAT.FORNECEDOR F"),
            QStringLiteral(" WHERE PC.SEQUENCIAL_TITULO_ADIANTAMENTO = :CHAVE"),
            QStringLiteral("   AND T.SEQUENCIAL_TITULO_PAGAR = PC.SEQUENCIAL_TITULO_PAGAR"),
            QStringLiteral("   AND F.CODIGO_FORNECEDOR(+) = PC.CODIGO_FORNECEDOR") });
    Q_TipoBaixa.AfterOpen = [this](db::Dataset& d) { Q_TipoBaixaAfterOpen(d); };
    // The mirror of Q_TipoBaixa: here the title is the one paid, and the rows are the advances
    // used for it. The payment's advance key is renamed SEQUENCIAL_TITULO_PAGAR for the grid. SUM
    // OVER () repeats the full total on each row, so payments of 300 and 200 both carry 500 and
    // the total text is right whichever row is current.
    Q_TitulosAdiantamento.SQL().Assign(
        { QStringLiteral("SELECT /*PRG #4044*/ PC.SEQUENCIAL_TITULO_ADIANTAMENTO SEQUENCIAL_TITULO_PAGAR,"
                         " A.NUMERO_TITULO, A.VALOR, T.DATA_BAIXA,"),
            QStringLiteral("       F.RAZAO_SOCIAL, PC.VALOR_PAGO, SUM(PC.VALOR_PAGO) OVER () TOTAL_PAGO"),
            QStringLiteral("  FROM NORVA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO PC, NORVA_FIN.TITULO_PAGAR A,"
                           " NORVA_FIN.TITULO_PAGAR T, NORVA_MAT.FORNECEDOR F"),
            QStringLiteral(" WHERE PC.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"),
            QStringLiteral("   AND A.SEQUENCIAL_TITULO_PAGAR = PC.SEQUENCIAL_TITULO_ADIANTAMENTO"),
            QStringLiteral("   AND T.SEQUENCIAL_TITULO_PAGAR = PC.SEQUENCIAL_TITULO_PAGAR"),
            QStringLiteral("   AND F.CODIGO_FORNECEDOR(+) = A.CODIGO_FORNECEDOR") });
    // A settlement date before 1900, such as 30/12/1899, is shown as blank, and a null date takes
    // the same path through year 0. A RETORNO code outside the DECODE list also comes out blank.
    // The outer joins keep a cancellation even when its payment or modality is not found.
    Q_HistoricoCancelamentoPagFor.SQL().Assign(
        { QStringLiteral("SELECT /*PRG #4044*/ H.SEQUENCIAL_PAGAMENTO, P.NUMERO_PAGAMENTO, P.DATA_PAGAMENTO,"
                         " M.MODALIDADE_PAGAMENTO,"),
            QStringLiteral(
                "       DECODE(H.RETORNO, 'E', 'Enviado', 'O', 'OK', 'R', 'Rejeitado', 'F', 'Finalizado')"
                " RETORNO,"),
            QStringLiteral(
                "       CASE WHEN NVL(TO_NUMBER(TO_CHAR(H.DATA_BAIXA, 'YYYY')), 0) < 1900 THEN NULL"
                " ELSE H.DATA_BAIXA END DATA_BAIXA,"),
            QStringLiteral("       H.USUARIO_CANCELAMENTO, H.DATA_CANCELAMENTO"),
            QStringLiteral(
                "  FROM NORVA_FIN.HISTORICO_CANCELAMENTO_PAGFOR H, NORVA_FIN.PAGAMENTO_ELETRONICO P,"
                " NORVA_FIN.TITULO_PAGAR_MODALIDADE M"),
            QStringLiteral(" WHERE H.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"),
            QStringLiteral("   AND P.SEQUENCIAL_PAGAMENTO(+) = H.SEQUENCIAL_PAGAMENTO"),
            QStringLiteral("   AND M.ID_TITULO_PAGAR_MODALIDADE(+) = H.ID_TITULO_PAGAR_MODALIDADE"),
            QStringLiteral(" ORDER BY H.DATA_CANCELAMENTO DESC") });
    // ID_DOCUMENTO is compared with the title's key only for rows of TIPO 'P', so the TIPO test
    // has to stay with it.
    Q_HistoricoCancelamento.SQL().Assign(
        { QStringLiteral("SELECT /*PRG #4044*/ H.DATA_CRIACAO, H.USUARIO, H.DATA, H.VALOR"),
            QStringLiteral("  FROM NORVA_FIN.HISTORICO_CANCELAMENTO_LIQUIDA H"),
            QStringLiteral(" WHERE H.TIPO = 'P' AND H.ID_DOCUMENTO = :SEQUENCIAL_TITULO_PAGAR"),
            QStringLiteral(" ORDER BY H.DATA_CRIACAO DESC") });
    Q_HistoricoCancelamento.AfterOpen = [this](db::Dataset& d) { Q_HistoricoCancelamentoAfterOpen(d); };
    // The title's creation is added as the first line of the history: ORDEM is 1 for it and 2 for
    // the approvals, so it leads whatever the dates say. Approvals follow by their own key, and a
    // TIPO outside the DECODE list, null included, reads as 'Pendente'.
    Q_HistoricoAprovacao.SQL().Assign(
        { QStringLiteral("SELECT /*PRG #4044*/ X.TIPO, X.TIPO_DESCRICAO, X.USUARIO, X.DATA FROM ("),
            QStringLiteral(
                "SELECT 'C' TIPO, 'Criação' TIPO_DESCRICAO, T.USUARIO_CRIACAO USUARIO, T.DATA_CRIACAO DATA,"
                " 1 ORDEM, 0 ID"),
            QStringLiteral(
                "  FROM NORVA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"),
            QStringLiteral("UNION ALL"),
            QStringLiteral(
                "SELECT A.TIPO, DECODE(A.TIPO, 'V', 'Visto', 'A', 'Aprovação', 'R', 'Redirecionada',"
                " 'N', 'Não Aprovado', 'Pendente'),"),
            QStringLiteral("       A.USUARIO, A.DATA, 2, A.ID_TITULO_PAGAR_APROVACAO"),
            QStringLiteral("  FROM NORVA_FIN.TITULO_PAGAR_APROVACAO A"
                           " WHERE A.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR) X"),
            QStringLiteral(" ORDER BY X.ORDEM, X.ID, X.DATA") });
    // A company of 0 takes in the parameters of every company, and MAX then picks the highest
    // number of approvals. A row without a number counts as 1.
    Q_Parametros.SQL().Assign(
        { QStringLiteral(
              "SELECT /*PRG #4044*/ MAX(NVL(P.QTDE_APROVACAO_FINANCEIRA, 1)) QTDE_APROVACAO_FINANCEIRA"),
            QStringLiteral("  FROM NORVA_FIN.PARAMETROS P"),
            QStringLiteral(" WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA OR NVL(:CODIGO_EMPRESA, 0) = 0") });
    // The company is read from the title at each opening, so reopening the query is enough to
    // follow a change of title. A title with no company sends 0.
    Q_Parametros.BeforeOpen = [this](db::Dataset&) {
        const QVariant empresa = valorTitulo("CODIGO_EMPRESA");
        Q_Parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
            ->SetAsFloat(empresa.isNull() ? 0 : empresa.toDouble());
    };

    // "Nota Entrada" or "Compensação": the advance's totals and the titles it paid.
    p_Total.SetAlign(ui::alBottom);
    p_Total.SetHeight(30);
    // Each entry pairs a caption with the text beside it and the column of Q_Total that the text
    // shows.
    const std::tuple<ui::Label*, const char*, ui::DBText*, const char*> totais[]
        = { { &lblValorAdiantamento, "Valor Título", &dbtValorAdiantamento, "VALOR_ADIANTAMENTO" },
              { &lblCompensado, "Compensado", &dbtCompensado, "T_COMPENSADO" },
              { &lblRessarcido, "Ressarcido", &dbtRessarcido, "T_RESARCIDO" },
              { &lblSaldo, "Saldo", &dbtSaldo, "SALDO" } };
    // The pairs stand 200 apart: labels at 8, 208, 408 and 608, each value 82 to the right of its
    // label, so the first value starts at 90.
    int x = 8;
    for (const auto& [rotulo, caption, valor, campo] : totais) {
        rotulo->SetCaption(QString::fromUtf8(caption));
        rotulo->SetBounds(x, 7, 80, 17);
        valor->SetBounds(x + 82, 7, 100, 17);
        valor->SetAlignment(ui::taRightJustify);
        liga(*valor, DS_Total, campo);
        x += 200;
    }
    gbTipoBaixa.SetCaption(QStringLiteral("Tipo Baixa"));
    gbTipoBaixa.SetAlign(ui::alBottom);
    gbTipoBaixa.SetHeight(150);
    DBGrid6.SetAlign(ui::alClient);
    colunas(DBGrid6, DS_TipoBaixa,
        { { "SEQUENCIAL_TITULO_PAGAR", "Chave", 70 }, { "NUMERO_TITULO", "Número", 110 },
            { "RAZAO_SOCIAL", "Fornecedor", 260 }, { "DATA_BAIXA", "Data Baixa", 85 },
            { "VALOR_PAGO", "Valor Pago", 110 } });
    lblTotalTipoBaixa.SetAlign(ui::alBottom);
    lblTotalTipoBaixa.SetAlignment(ui::taRightJustify);
    lblTotalPagoNota.SetAlign(ui::alBottom);
    lblTotalPagoNota.SetAlignment(ui::taRightJustify);

    DBGrid7.SetAlign(ui::alClient);
    colunas(DBGrid7, DS_TitulosAdiantamento,
        { { "SEQUENCIAL_TITULO_PAGAR", "Chave", 70 }, { "NUMERO_TITULO", "Número Título", 110 },
            { "VALOR", "Valor Título", 110 }, { "DATA_BAIXA", "Data Baixa", 85 },
            { "RAZAO_SOCIAL", "Fornecedor", 260 }, { "VALOR_PAGO", "Valor Pago", 110 } });
    Panel21.SetAlign(ui::alBottom);
    Panel21.SetHeight(28);
    lblTotalPago.SetCaption(QStringLiteral("Total Pago"));
    lblTotalPago.SetBounds(500, 6, 70, 17);
    dbtTotalPago.SetBounds(572, 6, 110, 17);
    dbtTotalPago.SetAlignment(ui::taRightJustify);
    // The total is a column of the rows themselves, so it needs no sum in code, unlike the label
    // under DBGrid6.
    liga(dbtTotalPago, DS_TitulosAdiantamento, "TOTAL_PAGO");

    lblCancelamentoPagFor.SetCaption(QStringLiteral("Cancelamento: Usuário e Data"));
    lblCancelamentoPagFor.SetAlign(ui::alTop);
    DBGrid8.SetAlign(ui::alClient);
    colunas(DBGrid8, DS_HistoricoCancelamentoPagFor,
        { { "SEQUENCIAL_PAGAMENTO", "Chave", 70 }, { "NUMERO_PAGAMENTO", "Número Pagamento", 120 },
            { "DATA_PAGAMENTO", "Data Pagamento", 100 }, { "MODALIDADE_PAGAMENTO", "Modalidade", 80 },
            { "RETORNO", "Retorno", 90 }, { "DATA_BAIXA", "Data Baixa", 85 },
            { "USUARIO_CANCELAMENTO", "Usuário", 110 }, { "DATA_CANCELAMENTO", "Data", 125 } });
    DBGrid9.SetAlign(ui::alClient);
    colunas(DBGrid9, DS_HistoricoCancelamento,
        { { "DATA_CRIACAO", "Cancelamento", 125 }, { "USUARIO", "Usuário", 110 }, { "DATA", "Baixa", 85 },
            { "VALOR", "Valor", 110 } });
    DBGrid10.SetAlign(ui::alClient);
    colunas(DBGrid10, DS_HistoricoAprovacao,
        { { "TIPO_DESCRICAO", "Tipo", 120 }, { "USUARIO", "Usuário", 120 }, { "DATA", "Data", 125 } });

    // "Documento": the sales order.
    pnlOrdemVenda.SetBounds(8, 296, 360, 46);
    // The panel starts hidden and is shown only by VerificaTitulosCompensados.
    pnlOrdemVenda.SetVisible(false);
    lblOrdemVendaCaption.SetCaption(QStringLiteral("Ordem de Venda"));
    lblOrdemVendaCaption.SetBounds(0, 4, 100, 17);
    edtOrdemExp.SetBounds(102, 0, 90, 21);
    // The edit is bound to the title's own data source, so a number entered here becomes part of
    // the title, while the description beside it is only looked up.
    liga(edtOrdemExp, m_lista.DS_TituloPagar, "ID_ORDEM_VENDA");
    btnOrdemVenda.SetCaption(QStringLiteral("..."));
    btnOrdemVenda.SetBounds(194, 0, 23, 22);
    lblOrdemVenda.SetBounds(0, 26, 360, 17);
    btnOrdemVenda.OnClick = ui::bind(this, &Self::btnOrdemVendaClick);
    edtOrdemExp.OnExit = ui::bind(this, &Self::edtOrdemExpExit);
    edtOrdemExp.OnKeyDown
        = [this](ui::Component* s, ui::Word& k, ui::ShiftState sh) { edtOrdemExpKeyDown(s, k, sh); };
}

// Reloads the pages for the title whose key is given. The origin and company come from the current
// title instead, so the title's dataset must already stand on the same title as chave.
void TF_Titulo_Pagar_Detalhe::reabreAbas(double chave)
{
    // Closing before the parameter is set makes the query run again with the new key. The result
    // tells whether there are rows, which some callers use as the visibility of a page.
    const auto reabre = [](db::Query& q, const char* parametro, double valor) {
        q.Close();
        q.ParamByName(QString::fromLatin1(parametro))->SetAsFloat(valor);
        q.Open();
        return !q.IsEmpty();
    };
    // Only a title with ORIGEM 'A' has compensation totals and a list of titles it paid.
    const bool adiantamento = valorTitulo("ORIGEM").toString() == QLatin1String("A");
    p_Total.SetVisible(adiantamento);
    gbTipoBaixa.SetVisible(adiantamento);
    if (adiantamento) {
        reabre(Q_Total, "CHAVE", chave);
        reabre(Q_TipoBaixa, "CHAVE", chave);
        // The sum walks the rows, so it can come only after Q_TipoBaixa has been reopened.
        lblTotalTipoBaixa.SetCaption(soma(Q_TipoBaixa, "VALOR_PAGO", ",0.00"));
    } else {
        // Closed rather than just hidden, so that no figures of the previous advance stay loaded
        // behind an ordinary title.
        Q_Total.Close();
        Q_TipoBaixa.Close();
    }
    // This page and the one of the advances used appear only when their queries return rows, so an
    // ordinary title does not show empty pages.
    TabSheet7.SetTabVisible(reabre(Q_HistoricoCancelamentoPagFor, "SEQUENCIAL_TITULO_PAGAR", chave));
    tabTitulosAdiantamento.SetTabVisible(reabre(Q_TitulosAdiantamento, "SEQUENCIAL_TITULO_PAGAR", chave));
    reabre(Q_HistoricoCancelamento, "SEQUENCIAL_TITULO_PAGAR", chave);
    // Unlike the two pages above, this one is shown even when it has no rows.
    tbHistoricoCancelamentoBaixa.SetTabVisible(true);
    // The reopening runs BeforeOpen, which picks up the company of the title now shown.
    Q_Parametros.Close();
    Q_Parametros.Open();
    const int aprovacoes = Q_Parametros.IsEmpty() ? 1 : Q_Parametros.Fields(0)->AsInteger();
    // The history is read and shown only when the company asks for more than one approval: with 2
    // the page appears, with 1 the query is closed and the page hidden.
    if (aprovacoes > 1)
        reabre(Q_HistoricoAprovacao, "SEQUENCIAL_TITULO_PAGAR", chave);
    else
        Q_HistoricoAprovacao.Close();
    tbsHistoricoAprovacao.SetTabVisible(aprovacoes > 1);
}

// The formats are set after the opening, when the fields are there to receive them, so they are
// set again each time reabreAbas reloads the totals.
void TF_Titulo_Pagar_Detalhe::Q_TotalAfterOpen(db::Dataset& DataSet)
{
    formata(DataSet, { "VALOR_ADIANTAMENTO", "T_COMPENSADO", "T_RESARCIDO", "SALDO" }, kFormatoValor);
    // The texts show the values again in the format just set.
    for (ui::DBText* t : { &dbtValorAdiantamento, &dbtCompensado, &dbtRessarcido, &dbtSaldo })
        t->SetDataField(t->DataField());
}

void TF_Titulo_Pagar_Detalhe::Q_TipoBaixaAfterOpen(db::Dataset& DataSet)
{
    formata(DataSet, { "VALOR_PAGO" }, ",0.00");
}

void TF_Titulo_Pagar_Detalhe::Q_HistoricoCancelamentoAfterOpen(db::Dataset& DataSet)
{
    formata(DataSet, { "VALOR" }, kFormatoValor);
}

// Decides whether the title was compensated against a receivable, by following its transactions to
// a settlement type of TIPO 'CD', and shows the sales order panel accordingly.
void TF_Titulo_Pagar_Detalhe::VerificaTitulosCompensados()
{
    // The inner GROUP BY folds repeated join rows, so the count is of distinct combinations of
    // receivable, transaction and the other columns listed.
    auto q = NovaQuery(
        { "SELECT /*PRG #4044*/ COUNT(1) QTDE FROM (",
            "SELECT R.CODIGO_ESPECIE, R.SEQUENCIAL_TITULO_RECEBER, R.NUMERO_TITULO, R.DATA_EMISSAO,",
            "       R.DATA_VENCIMENTO, C.RAZAO_SOCIAL, R.VALOR, TL.VALOR_LIQUIDO, "
            "TP.SEQUENCIAL_TITULO_PAGAR,",
            "       TR.ID_TRANSACAO, I.CIFRA",
            "  FROM NORVA_FIN.RECEBIMENTO_FATURA RF, NORVA_FIN.TITULO_RECEBER R, "
            "NORVA_FIN.TRANSACAO_RECEBER_PAGAR TR,",
            "       NORVA_FIN.TRANSACAO_TITULO_PAGAR TP, NORVA_FIN.TRANSACAO_TIPO_BAIXA TB,",
            "       NORVA_FIN.TRANSACAO_LIQUIDACAO TL, NORVA_FIN.TIPO_BAIXA B, NORVA_FIN.CLIENTE C, "
            "NORVA_FIN.INDICE I,",
            "       NORVA_FIN.TITULO_PAGAR T", " WHERE T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR",
            "   AND TP.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR",
            "   AND TR.ID_TRANSACAO = TP.ID_TRANSACAO AND TB.ID_TRANSACAO = TR.ID_TRANSACAO",
            "   AND TL.ID_TRANSACAO = TR.ID_TRANSACAO AND RF.ID_TRANSACAO = TR.ID_TRANSACAO",
            "   AND R.SEQUENCIAL_TITULO_RECEBER = RF.SEQUENCIAL_TITULO_RECEBER",
            "   AND B.CODIGO_TIPO_BAIXA = TB.CODIGO_TIPO_BAIXA AND B.TIPO = 'CD'",
            "   AND C.CODIGO_CLIENTE = T.CODIGO_FORNECEDOR AND I.CODIGO_INDICE = R.CODIGO_INDICE",
            " GROUP BY R.CODIGO_ESPECIE, R.SEQUENCIAL_TITULO_RECEBER, R.NUMERO_TITULO, R.DATA_EMISSAO,",
            "       R.DATA_VENCIMENTO, C.RAZAO_SOCIAL, R.VALOR, TL.VALOR_LIQUIDO, "
            "TP.SEQUENCIAL_TITULO_PAGAR,",
            "       TR.ID_TRANSACAO, I.CIFRA)" },
        { { "SEQUENCIAL_TITULO_PAGAR", valorTitulo("SEQUENCIAL_TITULO_PAGAR").toDouble() } });
    q->Open();
    // COUNT gives a row with 0 when nothing matches, so the value has to be tested and not just
    // whether the query is empty.
    pnlOrdemVenda.SetVisible(!q->IsEmpty() && q->Fields(0)->AsInteger() > 0);
    // The exit handler is called directly because the user has not left the edit yet, and without
    // it the description would stay that of an earlier order.
    if (pnlOrdemVenda.Visible())
        edtOrdemExpExit(&edtOrdemExp);
}

void TF_Titulo_Pagar_Detalhe::btnOrdemVendaClick(ui::Component*)
{
    if (edtOrdemExp.CanFocus())
        edtOrdemExp.SetFocus();
    // The quoted aliases name the result columns and include accents and spaces, so the order
    // number comes back as "Nº Orden de Venda" and not as ID_ORDEM_VENDA.
    const QString sql = QStringLiteral(
        "SELECT /*PRG #7801*/ O.DESCRICAO \"Descrição\", O.ID_ORDEM_VENDA \"Nº Orden de Venda\",\n"
        "       O.NUMERO_REFERENCIA_FRIGORIFICO \"N° Ref. Frigorífico\",\n"
        "       O.NUMERO_REFERENCIA_CLIENTE \"N° Ref. Cliente\"\n"
        "  FROM NORVA_VEN.ORDEM_VENDA O");
    // The exit handler is handed over with the search result, as it is the one place that renews
    // the description from the edit's text.
    escolhe(edtOrdemExp, "ID_ORDEM_VENDA", F_PesquisaGlobal5->Open(sql, 2, 2, 1, pgWordSearch, QString()),
        &TF_Titulo_Pagar_Detalhe::edtOrdemExpExit);
}

// Works from the edit's text, not from the field. A blank number clears the description without a
// lookup; any other is searched in ORDEM_VENDA by ID_ORDEM_VENDA.
void TF_Titulo_Pagar_Detalhe::edtOrdemExpExit(ui::Component*)
{
    const QString ordem = edtOrdemExp.Text().trimmed();
    lblOrdemVenda.SetCaption(ordem.isEmpty()
            ? QString()
            : BuscaValorCampo(QStringLiteral("NORVA_VEN.ORDEM_VENDA"), QStringLiteral("DESCRICAO"),
                QStringLiteral("ID_ORDEM_VENDA"), QString(), ordem)
                  .toString());
}

void TF_Titulo_Pagar_Detalhe::edtOrdemExpKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState)
{
    // The key acts only while the search button is enabled, so it cannot open a search that the
    // button would refuse.
    if (Key == 114 && btnOrdemVenda.Enabled()) {
        // Key is a reference, so setting it to 0 tells the caller that the key has been used, and
        // this is done before the search opens.
        Key = 0;
        btnOrdemVenda.Click();
    }
}
