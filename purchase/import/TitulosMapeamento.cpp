/*
 * Two calculations and one query text for payable titles. One draws a sum of advances off a list
 * of values in order, the other splits a total into instalments by percentage, and the query lists
 * the titles that still have an amount open. They share no state and do not call each other; each
 * result depends on the arguments alone.
 */
#include "purchase/import/TitulosMapeamento.h"

#include <algorithm>

namespace mapeamento {

std::vector<text::Decimal> DeduzAdiantamentos(
    const std::vector<text::Decimal>& valores, text::Decimal adiantamentos)
{
    std::vector<text::Decimal> restantes;
    for (const text::Decimal& valor : valores) {
        // Takes at most the entry's value and at most what is left of the advances. The inner max
        // keeps the upper bound from falling below zero, which std::clamp requires, so a negative
        // entry passes through unchanged. Entries of 100, 50 and 80 with advances of 120 lose 100,
        // 20 and 0, leaving 0, 30 and 80.
        const text::Decimal deduzido
            = std::clamp(adiantamentos, text::Decimal(), std::max(valor, text::Decimal()));
        adiantamentos -= deduzido;
        // One result goes out for each entry, in the same order, so a caller can pair the two
        // lists by index. Advances beyond the entries' total are not reported back.
        restantes.push_back(valor - deduzido);
    }
    return restantes;
}

std::vector<ParcelaFrete> ParcelasTransportadora(
    const std::vector<RegraParcela>& regras, const text::Decimal& total, const QString& criterio)
{
    // The last instalment is the one with the highest number, not the one in the last position.
    // The rules must come with it at the end, because its remainder is taken from the sum of those
    // already walked.
    int ultima = 0;
    for (const RegraParcela& r : regras)
        ultima = std::max(ultima, r.numero);
    const bool aprova = criterio == QLatin1String("S");
    std::vector<ParcelaFrete> parcelas;
    text::Decimal soma;
    for (const RegraParcela& r : regras) {
        text::Decimal valor;
        if (r.numero != ultima) {
            // The share is cut to two decimals here, before it enters the sum. A total of 100.00
            // in three rules of 33.33 % gives 33.33 and 33.33, and the last one takes 33.34; its
            // own percentage is not read.
            valor = (r.percentual * total).dividedBy(100, 2);
            soma += valor;
        } else {
            valor = total - soma;
        }
        // An instalment left out does not renumber the others. The test on ultima looks at the
        // rules, not at what was kept: with a second instalment of zero, instalment 1 of a plan of
        // two is still approved under "S".
        if (valor > text::Decimal())
            parcelas.push_back({ r.numero, valor, r.diasVencimento, aprova && r.numero == 1 && ultima > 1 });
    }
    return parcelas;
}

// The inner select works out VALOR_ABERTO for each title so that the outer one can filter by that
// name. The parameters occur several times in the text, so they have to be bound by name.
QStringList SqlTitulosAdiantamento(bool excluiTomados)
{
    // VALOR_ABERTO is the title's value less what invoices paid, what was compensated and what was
    // refunded: 1000 with 300 paid and 200 compensated leaves 500. Each part is turned from null
    // into 0, since a single null would make the difference null and drop the title. OC stays null
    // when the order's year or number is missing or zero, because their product is then 0. The
    // outer join keeps titles that have no ADIANTAMENTO_FORNECEDOR row.
    QStringList sql {
        QStringLiteral("SELECT /*PRG 1766*/ X.* FROM ("),
        QStringLiteral(
            "SELECT T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_PAGAR, T.DATA_EMISSAO, T.NUMERO_TITULO,"),
        QStringLiteral("       T.DATA_VENCIMENTO, T.VALOR, T.DATA_BAIXA, T.ORIGEM, T.CODIGO_FORNECEDOR,"),
        QStringLiteral("       DECODE(T.ORIGEM, 'M', 'Materiais', 'T', 'Contratos', 'A', 'Adiantamento',"),
        QStringLiteral("              'D', 'Diversos', 'P', 'Previsões') DESCRICAO_ORIGEM,"),
        QStringLiteral("       F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR,"),
        QStringLiteral("       DECODE(T.SITUACAO_APROVACAO, 'A', 1, 0) SITUACAO_APROVACAO,"),
        QStringLiteral(
            "       DECODE(NVL(AF.ANO_ORDEM_COMPRA, 0) * NVL(AF.NUMERO_ORDEM_COMPRA, 0), 0, NULL,"),
        QStringLiteral("              AF.ANO_ORDEM_COMPRA || '/' || AF.NUMERO_ORDEM_COMPRA) OC,"),
        QStringLiteral("       AF.ANO_ORDEM_COMPRA, AF.NUMERO_ORDEM_COMPRA,"),
        QStringLiteral("       T.VALOR - (NVL((SELECT SUM(VN.VALOR_PAGO) FROM NORVA_MAT.VENCIMENTOS_NOTA VN"),
        QStringLiteral(
            "                        WHERE VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0)"),
        QStringLiteral("                  + NVL(NORVA_FIN.PKG_TITULO_PAGAR.ValorCompensacaoAdiantamento("),
        QStringLiteral("                          T.SEQUENCIAL_TITULO_PAGAR), 0)"),
        QStringLiteral("                  + NVL(NORVA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO("),
        QStringLiteral("                          AF.ID_ADIANTAMENTO_FORNECEDOR), 0)) VALOR_ABERTO,"),
        QStringLiteral("       NVL((SELECT "
                       "SUM(NORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(AR.SEQUENCIAL_TITULO_RECEBER))"),
        QStringLiteral("              FROM NORVA_FIN.ADIANTAMENTO_RESARCIMENTO AR"),
        QStringLiteral(
            "             WHERE AR.ID_ADIANTAMENTO_FORNECEDOR = AF.ID_ADIANTAMENTO_FORNECEDOR), 0)"),
        QStringLiteral("         RESSARCIMENTO_ABERTO"),
        QStringLiteral(
            "  FROM NORVA_FIN.TITULO_PAGAR T, NORVA_MAT.FORNECEDOR F, NORVA_FIN.ADIANTAMENTO_FORNECEDOR AF"),
        QStringLiteral(" WHERE T.ORIGEM IN ('A', 'T')"),
        QStringLiteral("   AND F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"),
        QStringLiteral("   AND AF.SEQUENCIAL_TITULO_PAGAR(+) = T.SEQUENCIAL_TITULO_PAGAR"),
        QStringLiteral(
            "   AND T.CODIGO_FORNECEDOR IN (SELECT G.CODIGO_FORNECEDOR FROM NORVA_MAT.FORNECEDOR G"),
        QStringLiteral("                                WHERE G.CGC = :CGC_FORNECEDOR"),
        QStringLiteral("                                   OR G.CGC_MATRIZ = (SELECT M.CGC_MATRIZ FROM "
                       "NORVA_MAT.FORNECEDOR M"),
        QStringLiteral("                                                       WHERE M.CGC = :CGC_FORNECEDOR "
                       "AND ROWNUM = 1)"),
        QStringLiteral(
            "                                   OR G.CGC = (SELECT M.CGC_MATRIZ FROM NORVA_MAT.FORNECEDOR M"),
        QStringLiteral(
            "                                                WHERE M.CGC = :CGC_FORNECEDOR AND ROWNUM = 1)"),
        QStringLiteral("                                   OR G.CGC_MATRIZ = :CGC_FORNECEDOR)"),
        QStringLiteral("   AND T.CODIGO_EMPRESA IN (SELECT :CODIGO_EMPRESA FROM DUAL"),
        QStringLiteral(
            "                             UNION SELECT FL.CODIGO_EMPRESA_MATRIZ FROM NORVA_FIS.FILIAL FL"),
        QStringLiteral("                                    WHERE FL.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        QStringLiteral(
            "                             UNION SELECT FL.CODIGO_EMPRESA FROM NORVA_FIS.FILIAL FL"),
        QStringLiteral(
            "                                    WHERE FL.CODIGO_EMPRESA_MATRIZ IN (:CODIGO_EMPRESA,"),
        QStringLiteral("                                          (SELECT M.CODIGO_EMPRESA_MATRIZ FROM "
                       "NORVA_FIS.FILIAL M"),
        QStringLiteral(
            "                                            WHERE M.CODIGO_EMPRESA = :CODIGO_EMPRESA)))"),
    };
    // Advances already taken into the invoice being built are listed under key 1.
    if (excluiTomados)
        sql.append(QStringLiteral("   AND T.SEQUENCIAL_TITULO_PAGAR NOT IN (SELECT C.NUMERO FROM "
                                  "NORVA.CLAUSULA_IN C WHERE C.CHAVE = 1)"));
    // This part closes the inner select, so any further condition on T must be appended before it.
    // Its test leaves compensation out: a title of 1000 compensated in full passes here and falls
    // only at VALOR_ABERTO > 0.
    sql.append({ QStringLiteral("   AND ((T.SEQUENCIAL_NOTA_ENTRADA IS NULL"),
        QStringLiteral("         AND NOT EXISTS (SELECT 1 FROM NORVA_MAT.VENCIMENTOS_NOTA VN"),
        QStringLiteral(
            "                          WHERE VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR))"),
        QStringLiteral(
            "        OR T.VALOR > NVL((SELECT SUM(VN.VALOR_PAGO) FROM NORVA_MAT.VENCIMENTOS_NOTA VN"),
        QStringLiteral(
            "                           WHERE VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0)"),
        QStringLiteral(
            "                     + NVL(NORVA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO("),
        QStringLiteral("                             AF.ID_ADIANTAMENTO_FORNECEDOR), 0))) X"),
        QStringLiteral(" WHERE X.VALOR_ABERTO > 0"),
        QStringLiteral(" ORDER BY X.ANO_ORDEM_COMPRA, X.NUMERO_ORDEM_COMPRA") });
    return sql;
}

} // namespace mapeamento
