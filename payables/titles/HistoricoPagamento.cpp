/*
 * Supplies the SQL behind a title's payment history and settled totals, and two calculations on
 * values already read from it. The history text carries a marker that can be swapped for a filter
 * before the query runs; its rows, reduced to kind and net amount, can then be summed into the
 * amount paid. For the totals, the currencies found by the configuration query carry the names of
 * the summary query's parameters, so that query has to run first. The symbols query supplies what
 * decides the captions and the visibility of the total lines. No state is kept between calls.
 */
#include "payables/titles/HistoricoPagamento.h"

namespace historico {

namespace {

// Puts a symbol in brackets with a space on both sides, so "US$" becomes " (US$) " and can be
// appended directly to a caption. An empty symbol still gives the brackets.
QString entre(const QString& cifra)
{
    return QStringLiteral(" (") + cifra + QStringLiteral(") ");
}

} // namespace

// One row per event of the title, from four UNION ALL branches: payments (1), invoice settlements
// (2), settlements with SITUACAO 'P' in the workflow table (3) and reversals (4 or 5). Only the
// first branch names the columns; the others match it by position, so a column added to one must
// be added to all at the same place. The filter marker sits in the payment branch alone, between
// two conditions, so a filter has to start with AND. Left in place, the marker is an ordinary SQL
// comment and the query runs unfiltered.
QStringList sqlBaixa()
{
    // For a title in a foreign currency, VALOR_ABERTO is the unsettled part converted at the index
    // of :HOJE: value 1000, settled 400 and index 5 give (1000 - 400) * 5 = 3000. Other titles
    // take the package's own figure. The reversal branch reads ESTORNO_PAGAMENTO twice, once for
    // the movement undone (GERADO 0, kind 4) and once for the movement generated (GERADO 1, kind
    // 5), and both rows show the same amounts. DOCUMENTO prefers the return note's number over the
    // settlement's own document when there is one.
    return {
        QStringLiteral(
            "SELECT /*PRG #4044*/ B.TIPO_LINHA, B.ESTORNO, B.SITUACAO, B.DATA, B.CODIGO_TIPO_BAIXA,"),
        QStringLiteral("       B.USUARIO, B.DATA_CRIACAO, B.CODIGO_BANCO, B.CODIGO_AGENCIA, B.NUMERO_CONTA,"),
        QStringLiteral(
            "       NVL(B.DOCUMENTO_DEVOLUCAO, B.DOCUMENTO) DOCUMENTO, B.ACRESCIMOS, B.DESCONTOS,"),
        QStringLiteral("       B.VALOR_LIQUIDO, B.VALOR_BRUTO, T.DESCONTO_DIARIO, B.CONCILIADO,"),
        QStringLiteral("       CASE WHEN T.CODIGO_INDICE <> C.MOEDA_NACIONAL"),
        QStringLiteral("            THEN (T.VALOR - ROUND(NORVA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO("),
        QStringLiteral("                  T.SEQUENCIAL_TITULO_PAGAR, :HOJE, T.CODIGO_INDICE), 2))"),
        QStringLiteral("                 * NORVA_FIN.VALOR_INDICE(T.CODIGO_INDICE, :HOJE)"),
        QStringLiteral(
            "            ELSE NORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(:sequencial) END VALOR_ABERTO,"),
        QStringLiteral(
            "       SUM(DECODE(B.SITUACAO, 'Aprovado', B.VALOR_LIQUIDO, 0)) OVER () VALOR_LIQUIDADO,"),
        QStringLiteral("       B.CIFRA, B.VALOR_COTACAO, B.OBSERVACAO, B.ORIGEM_LANCAMENTO,"),
        QStringLiteral("       B.DESCRICAO_ORIGEM_LANCAMENTO"),
        QStringLiteral("  FROM (SELECT 1 TIPO_LINHA, 0 ESTORNO, 'Aprovado' SITUACAO, pagamento_titulo.DATA,"),
        QStringLiteral("               pagamento_titulo.CODIGO_TIPO_BAIXA, pagamento_titulo.USUARIO,"),
        QStringLiteral("               pagamento_titulo.DATA_CRIACAO, NVL(AG.CODIGO_BANCO, 0) CODIGO_BANCO,"),
        QStringLiteral(
            "               NVL(AG.CODIGO_AGENCIA, 0) CODIGO_AGENCIA, NVL(CC.NUMERO_CONTA, 0) NUMERO_CONTA,"),
        QStringLiteral("               '(' || NVL(M.CODIGO_TIPO_MOVIMENTO, 0) || ') ' || NVL(M.DOCUMENTO, 0) "
                       "DOCUMENTO,"),
        QStringLiteral("               NULL DOCUMENTO_DEVOLUCAO,"),
        QStringLiteral("               NVL(pagamento_titulo.ACRESCIMO1, 0) + "
                       "NVL(pagamento_titulo.ACRESCIMO2, 0) ACRESCIMOS,"),
        QStringLiteral("               NVL(pagamento_titulo.DESCONTO1, 0) + NVL(pagamento_titulo.DESCONTO2, "
                       "0) DESCONTOS,"),
        QStringLiteral("               pagamento_titulo.VALOR_LIQUIDO, pagamento_titulo.VALOR_BRUTO,"),
        QStringLiteral("               DECODE(M.SITUACAO, 'C', '*', NULL) CONCILIADO, I.CIFRA,"),
        QStringLiteral("               pagamento_titulo.VALOR_COTACAO, pagamento_titulo.OBSERVACAO,"),
        QStringLiteral("               NULL ORIGEM_LANCAMENTO, 'Pagar' DESCRICAO_ORIGEM_LANCAMENTO"),
        QStringLiteral(
            "          FROM NORVA_FIN.PAGAMENTO_TITULO pagamento_titulo, NORVA_FIN.MOVIMENTO_BANCARIO M,"),
        QStringLiteral(
            "               NORVA_FIN.CONTA_CORRENTE CC, NORVA_FIN.AGENCIA AG, NORVA_FIN.INDICE I"),
        QStringLiteral("         WHERE pagamento_titulo.SEQUENCIAL_TITULO_PAGAR = :sequencial ")
            + QLatin1String(kMarcadorFiltro),
        QStringLiteral("           AND M.SEQUENCIAL_MOVIMENTO_BANCARIO(+) = "
                       "pagamento_titulo.SEQUENCIAL_MOVIMENTO_BANCARIO"),
        QStringLiteral("           AND CC.SEQUENCIAL_CONTA_CORRENTE(+) = M.SEQUENCIAL_CONTA_CORRENTE"),
        QStringLiteral("           AND AG.SEQUENCIAL_AGENCIA(+) = CC.SEQUENCIAL_AGENCIA"),
        QStringLiteral("           AND I.CODIGO_INDICE(+) = pagamento_titulo.MOEDA_PAGAMENTO"),
        QStringLiteral("        UNION ALL"),
        QStringLiteral("        SELECT 2, 0, 'Aprovado', F.DATA, F.CODIGO_TIPO_BAIXA, F.USUARIO, "
                       "F.DATA_CRIACAO, 0, NULL, 0,"),
        QStringLiteral("               '(' || E.CODIGO_ESPECIE || ') ' || F.NUMERO_TITULO,"),
        QStringLiteral("               (SELECT '(DEV-NF: ' || ND.NUMERO_NOTA_SAIDA || ')'"),
        QStringLiteral(
            "                  FROM NORVA_MAT.NOTA_DEVOLUCAO_ABATIMENTO NA, NORVA_MAT.NOTA_DEVOLUCAO ND"),
        QStringLiteral("                 WHERE NA.ID_PAGAMENTO_FATURA = F.ID_PAGAMENTO_FATURA"),
        QStringLiteral("                   AND ND.ID_NOTA_DEVOLUCAO = NA.ID_NOTA_DEVOLUCAO AND ROWNUM = 1),"),
        QStringLiteral("               NVL(F.ACRESCIMO1, 0) + NVL(F.ACRESCIMO2, 0), NVL(F.DESCONTO1, 0) + "
                       "NVL(F.DESCONTO2, 0),"),
        QStringLiteral("               F.VALOR_LIQUIDO, F.VALOR_BRUTO, NULL,"),
        QStringLiteral("               (SELECT I2.CIFRA FROM NORVA_FIN.INDICE I2, NORVA.CONFIG_NORVA C2"),
        QStringLiteral(
            "                 WHERE I2.CODIGO_INDICE = DECODE(T2.CODIGO_INDICE, C2.MOEDA_ESTRANGEIRA1,"),
        QStringLiteral("                       C2.MOEDA_ESTRANGEIRA1, C2.MOEDA_NACIONAL)),"),
        QStringLiteral("               0, F.OBSERVACAO, F.ORIGEM_LANCAMENTO,"),
        QStringLiteral("               DECODE(NVL(F.ORIGEM_LANCAMENTO, 'LTP'), 'LTR', 'Receber', 'Pagar')"),
        QStringLiteral("          FROM NORVA_FIN.PAGAMENTO_FATURA F, NORVA_FIN.ESPECIE_TITULO E, "
                       "NORVA_FIN.TITULO_PAGAR T2"),
        QStringLiteral("         WHERE F.SEQUENCIAL_TITULO_PAGAR = :sequencial"),
        QStringLiteral("           AND E.SEQUENCIAL_ESPECIE_TITULO(+) = F.SEQUENCIAL_ESPECIE_TITULO"),
        QStringLiteral("           AND T2.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR"),
        QStringLiteral("        UNION ALL"),
        QStringLiteral("        SELECT 3, 0, 'Aguardando Aprovação', W.DATA, W.CODIGO_TIPO_BAIXA, W.USUARIO, "
                       "W.DATA_CRIACAO,"),
        QStringLiteral(
            "               0, NULL, 0, '(' || E.CODIGO_ESPECIE || ') ' || W.NUMERO_TITULO, NULL,"),
        QStringLiteral("               NVL(W.ACRESCIMO1, 0) + NVL(W.ACRESCIMO2, 0), NVL(W.DESCONTO1, 0) + "
                       "NVL(W.DESCONTO2, 0),"),
        QStringLiteral("               W.VALOR_LIQUIDO, W.VALOR_BRUTO, NULL,"),
        QStringLiteral("               (SELECT I2.CIFRA FROM NORVA_FIN.INDICE I2, NORVA.CONFIG_NORVA C2"),
        QStringLiteral(
            "                 WHERE I2.CODIGO_INDICE = DECODE(T2.CODIGO_INDICE, C2.MOEDA_ESTRANGEIRA1,"),
        QStringLiteral("                       C2.MOEDA_ESTRANGEIRA1, C2.MOEDA_NACIONAL)),"),
        QStringLiteral("               0, W.OBSERVACAO, NULL, 'Pagar'"),
        QStringLiteral("          FROM NORVA_GER.PAGAMENTO_FATURA_WF W, NORVA_FIN.ESPECIE_TITULO E, "
                       "NORVA_FIN.TITULO_PAGAR T2"),
        QStringLiteral("         WHERE W.SEQUENCIAL_TITULO_PAGAR = :sequencial AND W.SITUACAO = 'P'"),
        QStringLiteral("           AND E.SEQUENCIAL_ESPECIE_TITULO(+) = W.SEQUENCIAL_ESPECIE_TITULO"),
        QStringLiteral("           AND T2.SEQUENCIAL_TITULO_PAGAR = W.SEQUENCIAL_TITULO_PAGAR"),
        QStringLiteral("        UNION ALL"),
        QStringLiteral(
            "        SELECT DECODE(X.GERADO, 0, 4, 5), X.GERADO, 'Aprovado', M.DATA, ET.CODIGO_TIPO_BAIXA,"),
        QStringLiteral("               M.USUARIO_CRIACAO, M.DATA_CRIACAO, NVL(AG.CODIGO_BANCO, 0), "
                       "NVL(AG.CODIGO_AGENCIA, 0),"),
        QStringLiteral("               NVL(CC.NUMERO_CONTA, 0),"),
        QStringLiteral(
            "               '(' || NVL(M.CODIGO_TIPO_MOVIMENTO, 0) || ') ' || NVL(M.DOCUMENTO, 0), NULL,"),
        QStringLiteral("               NVL(ET.ACRESCIMO1, 0) + NVL(ET.ACRESCIMO2, 0), NVL(ET.DESCONTO1, 0) + "
                       "NVL(ET.DESCONTO2, 0),"),
        QStringLiteral("               ET.VALOR_LIQUIDO, ET.VALOR_BRUTO, NULL, I.CIFRA, ET.VALOR_COTACAO, "
                       "NULL, NULL, 'Pagar'"),
        QStringLiteral("          FROM (SELECT EP.ID_ESTORNO_PAGAMENTO, EP.ID_MOVIMENTO_ESTORNADO "
                       "ID_MOVIMENTO, 0 GERADO"),
        QStringLiteral("                  FROM NORVA_FIN.ESTORNO_PAGAMENTO EP"),
        QStringLiteral("                UNION ALL"),
        QStringLiteral("                SELECT EP.ID_ESTORNO_PAGAMENTO, EP.ID_MOVIMENTO_GERADO, 1"),
        QStringLiteral("                  FROM NORVA_FIN.ESTORNO_PAGAMENTO EP) X,"),
        QStringLiteral(
            "               NORVA_FIN.ESTORNO_PAGAMENTO_TITULO ET, NORVA_FIN.MOVIMENTO_BANCARIO M,"),
        QStringLiteral(
            "               NORVA_FIN.CONTA_CORRENTE CC, NORVA_FIN.AGENCIA AG, NORVA_FIN.INDICE I"),
        QStringLiteral("         WHERE ET.ID_ESTORNO_PAGAMENTO = X.ID_ESTORNO_PAGAMENTO"),
        QStringLiteral("           AND ET.SEQUENCIAL_TITULO_PAGAR = :sequencial"),
        QStringLiteral("           AND M.SEQUENCIAL_MOVIMENTO_BANCARIO = X.ID_MOVIMENTO"),
        QStringLiteral("           AND CC.SEQUENCIAL_CONTA_CORRENTE(+) = M.SEQUENCIAL_CONTA_CORRENTE"),
        QStringLiteral("           AND AG.SEQUENCIAL_AGENCIA(+) = CC.SEQUENCIAL_AGENCIA"),
        QStringLiteral("           AND I.CODIGO_INDICE(+) = ET.MOEDA_PAGAMENTO) B,"),
        QStringLiteral("       NORVA_FIN.TITULO_PAGAR T, NORVA.CONFIG_NORVA C"),
        QStringLiteral(" WHERE T.SEQUENCIAL_TITULO_PAGAR = :sequencial"),
        QStringLiteral(" ORDER BY B.DATA, B.DATA_CRIACAO"),
    };
}

// Works on a copy, so the designed text can be filtered again with something else. An empty filter
// just removes the marker, and a text without the marker comes back unchanged.
QString aplicaFiltro(const QString& sqlDesenhado, const QString& filtro)
{
    QString sql = sqlDesenhado;
    return sql.replace(QLatin1String(kMarcadorFiltro), filtro);
}

// Reads the installation's account flag together with the currencies of the title's first two
// payments not made in the national currency. The result aliases match sqlResumo's
// :moeda_internacional1 and :moeda_internacional2.
QStringList sqlConfigNorva()
{
    // The payments are sorted by bank movement in the innermost query, numbered with ROWNUM one
    // level up and picked by number outside. The levels are needed because Oracle assigns ROWNUM
    // before ORDER BY in the same query, and a direct ROWNUM = 2 would never match. Positions
    // count payments, not distinct currencies: two payments in the same currency fill both. With
    // fewer payments the column is null. arg() replaces both %1, so position 2 gives X.N = 2 and
    // MOEDA_INTERNACIONAL2.
    const auto moeda = [](int posicao) {
        return QStringLiteral("       (SELECT X.MOEDA_PAGAMENTO FROM (SELECT P.MOEDA_PAGAMENTO, ROWNUM N FROM"
                              " (SELECT P.MOEDA_PAGAMENTO FROM NORVA_FIN.PAGAMENTO_TITULO P"
                              " WHERE P.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"
                              " AND P.MOEDA_PAGAMENTO <> C.MOEDA_NACIONAL"
                              " ORDER BY P.SEQUENCIAL_MOVIMENTO_BANCARIO) P) X WHERE X.N = %1)"
                              " MOEDA_INTERNACIONAL%1")
            .arg(posicao);
    };
    // The comma is added here and not in the lambda, because the second currency is the last item
    // before FROM.
    return { QStringLiteral("SELECT /*PRG #4044*/ C.CONTA_MOEDA_INTERNACIONAL,"), moeda(1) + QLatin1Char(','),
        moeda(2), QStringLiteral("  FROM NORVA.CONFIG_NORVA C") };
}

// Totals the title's net payments and settlements per currency. The inner query spreads each
// amount over columns, leaving null where the currency does not match, and the outer one sums
// them. Payments are sorted by their own currency, settlements by the currency of the title. The
// NVL(..., 0) around the configured currencies and the parameters matters because DECODE treats
// two nulls as equal: without it, a row with no currency would be counted under a currency that is
// not set.
QStringList sqlResumo()
{
    // With the account flag at 0, a foreign total is the sum in the configured currency, or the
    // sum in the payment's currency when the former is zero: sums of 0 and 250 give 250, sums of
    // 100 and 250 give 100. With another flag value the payment's currency is used directly.
    // Because of the GROUP BY, a title without payments or settlements returns no row at all, not
    // a row of zeros.
    return {
        QStringLiteral("SELECT /*PRG #4044*/ R.CONTA_MOEDA_INTERNACIONAL,"),
        QStringLiteral("       NVL(SUM(R.NACIONAL), 0) VALOR_LIQUIDADO_N,"),
        QStringLiteral(
            "       NVL(DECODE(R.CONTA_MOEDA_INTERNACIONAL, 0, DECODE(NVL(SUM(R.ESTRANGEIRA1), 0), 0,"),
        QStringLiteral("           SUM(R.INTERNACIONAL1), SUM(R.ESTRANGEIRA1)), SUM(R.INTERNACIONAL1)), 0) "
                       "VALOR_LIQUIDADO1_E,"),
        QStringLiteral(
            "       NVL(DECODE(R.CONTA_MOEDA_INTERNACIONAL, 0, DECODE(NVL(SUM(R.ESTRANGEIRA2), 0), 0,"),
        QStringLiteral("           SUM(R.INTERNACIONAL2), SUM(R.ESTRANGEIRA2)), SUM(R.INTERNACIONAL2)), 0) "
                       "VALOR_LIQUIDADO2_E"),
        QStringLiteral("  FROM (SELECT C.CONTA_MOEDA_INTERNACIONAL,"),
        QStringLiteral(
            "               DECODE(P.MOEDA_PAGAMENTO, C.MOEDA_NACIONAL, P.VALOR_LIQUIDO) NACIONAL,"),
        QStringLiteral("               DECODE(P.MOEDA_PAGAMENTO, NVL(C.MOEDA_ESTRANGEIRA1, 0), "
                       "P.VALOR_LIQUIDO) ESTRANGEIRA1,"),
        QStringLiteral("               DECODE(P.MOEDA_PAGAMENTO, NVL(C.MOEDA_ESTRANGEIRA2, 0), "
                       "P.VALOR_LIQUIDO) ESTRANGEIRA2,"),
        QStringLiteral("               DECODE(P.MOEDA_PAGAMENTO, NVL(:moeda_internacional1, 0), "
                       "P.VALOR_LIQUIDO) INTERNACIONAL1,"),
        QStringLiteral("               DECODE(P.MOEDA_PAGAMENTO, NVL(:moeda_internacional2, 0), "
                       "P.VALOR_LIQUIDO) INTERNACIONAL2"),
        QStringLiteral("          FROM NORVA_FIN.PAGAMENTO_TITULO P, NORVA.CONFIG_NORVA C"),
        QStringLiteral("         WHERE P.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"),
        QStringLiteral("        UNION ALL"),
        QStringLiteral("        SELECT C.CONTA_MOEDA_INTERNACIONAL,"),
        QStringLiteral(
            "               DECODE(T.CODIGO_INDICE, NVL(C.MOEDA_ESTRANGEIRA1, 0), NULL, F.VALOR_LIQUIDO),"),
        QStringLiteral(
            "               DECODE(T.CODIGO_INDICE, NVL(C.MOEDA_ESTRANGEIRA1, 0), F.VALOR_LIQUIDO),"),
        QStringLiteral(
            "               DECODE(T.CODIGO_INDICE, NVL(C.MOEDA_ESTRANGEIRA2, 0), F.VALOR_LIQUIDO),"),
        QStringLiteral(
            "               DECODE(T.CODIGO_INDICE, NVL(:moeda_internacional1, 0), F.VALOR_LIQUIDO),"),
        QStringLiteral(
            "               DECODE(T.CODIGO_INDICE, NVL(:moeda_internacional2, 0), F.VALOR_LIQUIDO)"),
        QStringLiteral(
            "          FROM NORVA_FIN.PAGAMENTO_FATURA F, NORVA_FIN.TITULO_PAGAR T, NORVA.CONFIG_NORVA C"),
        QStringLiteral("         WHERE F.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"),
        QStringLiteral("           AND T.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR) R"),
        QStringLiteral(" GROUP BY R.CONTA_MOEDA_INTERNACIONAL"),
    };
}

// Reads the symbols that linhasLiquidado works with, under the column names noted in Cifras. It
// selects from CONFIG_NORVA, so without a configuration row there is no result, which is the case
// Cifras::existe reports as false.
QStringList sqlCifras()
{
    // Picks the payment with the same nesting and order as sqlConfigNorva. The two must change
    // together, or a symbol would label the total of another currency.
    const auto cifra = [](int posicao) {
        return QStringLiteral("       (SELECT I.CIFRA FROM NORVA_FIN.INDICE I WHERE I.CODIGO_INDICE ="
                              " (SELECT X.MOEDA_PAGAMENTO FROM (SELECT P.MOEDA_PAGAMENTO, ROWNUM N FROM"
                              " (SELECT P.MOEDA_PAGAMENTO FROM NORVA_FIN.PAGAMENTO_TITULO P"
                              " WHERE P.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"
                              " AND P.MOEDA_PAGAMENTO <> C.MOEDA_NACIONAL"
                              " ORDER BY P.SEQUENCIAL_MOVIMENTO_BANCARIO) P) X WHERE X.N = %1))"
                              " CIFRA_INTERNACIONAL%1")
            .arg(posicao);
    };
    return { QStringLiteral("SELECT /*PRG #4044*/ (SELECT I.CIFRA FROM NORVA_FIN.INDICE I"
                            " WHERE I.CODIGO_INDICE = C.MOEDA_NACIONAL) CIFRA_NACIONAL,"),
        QStringLiteral("       (SELECT I.CIFRA FROM NORVA_FIN.INDICE I"
                       " WHERE I.CODIGO_INDICE = C.MOEDA_ESTRANGEIRA1) CIFRA_ESTRANGEIRA1,"),
        QStringLiteral("       C.CONTA_MOEDA_INTERNACIONAL,"), cifra(1) + QLatin1Char(','), cifra(2),
        QStringLiteral("  FROM NORVA.CONFIG_NORVA C") };
}

// Example: a payment of 100, a settlement of 50, an undone movement of 100, its reversal of 100
// and a waiting settlement of 30 give 100 + 50 - 100 = 50. The order of the rows does not matter.
text::Decimal valorPago(const std::vector<LinhaBaixa>& linhas)
{
    text::Decimal total;
    for (const LinhaBaixa& l : linhas) {
        switch (l.origem) {
        case OrigemLinha::Pagamento:
        case OrigemLinha::Fatura:
            total = total + l.liquido;
            break;
        case OrigemLinha::Estorno:
            total = total - l.liquido;
            break;
        case OrigemLinha::Aguardando:
        // Subtracting here as well would take the same reversal off twice, since its Estorno row
        // already does it.
        case OrigemLinha::Estornado:
            break;
        }
    }
    return total;
}

// Decides which foreign total lines appear and what they are called. The cases are tested from the
// least information to the most, and each early return leaves the remaining fields at their
// defaults: lines visible, texts empty, "Em Aberto" in its own place.
LinhasLiquidado linhasLiquidado(
    const Cifras& cifras, const QString& captionNacional, const QString& captionLiquidado)
{
    LinhasLiquidado r;
    if (!cifras.existe) {
        // Without the installation's row there is no symbol for either foreign line.
        r.estrangeira1Visivel = false;
        r.estrangeira2Visivel = false;
        r.abertoSobe = true;
        return r;
    }
    // Set before the cases below, so the national title gets its symbol in every one of them.
    r.tituloNacional = captionNacional + entre(cifras.nacional);
    // Both symbols are empty when no payment was made in a foreign currency, or when the
    // currencies used have no symbol.
    const bool semInternacional = cifras.internacional1.isEmpty() && cifras.internacional2.isEmpty();
    // No configured foreign symbol, flag 0 and no foreign payment: nothing foreign to show, so
    // both lines go and the open amount moves up.
    if (cifras.estrangeira1.isEmpty() && cifras.contaInternacional == 0 && semInternacional) {
        r.estrangeira1Visivel = false;
        r.estrangeira2Visivel = false;
        r.abertoSobe = true;
        return r;
    }
    // No foreign payment to name a currency, so the configured one labels the single line:
    // "Liquidado" and "US$" give "Liquidado (US$) ". That line stays visible, which is why
    // abertoSobe remains false.
    if (cifras.contaInternacional != 1 && semInternacional) {
        r.rotuloEstrangeira1 = captionLiquidado + entre(cifras.estrangeira1);
        r.estrangeira2Visivel = false;
        return r;
    }
    // Reached with flag 1 or with at least one symbol from the payments. From here on the
    // configured symbol is ignored and each line depends on its own payment symbol.
    r.sufixoEstrangeira = entre(cifras.internacional1);
    r.estrangeira1Visivel = !cifras.internacional1.isEmpty();
    r.rotuloEstrangeira1 = captionLiquidado + entre(cifras.internacional1);
    r.estrangeira2Visivel = !cifras.internacional2.isEmpty();
    r.rotuloEstrangeira2 = captionLiquidado + entre(cifras.internacional2);
    // The open amount moves up only when both lines are hidden. With "US$" first and the second
    // empty, one line shows and it stays where it is.
    r.abertoSobe = !r.estrangeira1Visivel && !r.estrangeira2Visivel;
    return r;
}

} // namespace historico
