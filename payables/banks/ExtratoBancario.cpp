/*
 * Judges whether a bank history may stand in a credit or debit field and supplies the SQL texts
 * for the statement mapping, the history look-up and the bank's financial products. No database is
 * touched here: recusaHistorico works on a row the caller has already read, and the other
 * functions return texts whose named parameters the caller binds before opening them.
 */
#include "payables/banks/ExtratoBancario.h"

namespace banco {

std::optional<QString> recusaHistorico(const std::optional<HistoricoBancario>& historico, Movimento movimento)
{
    // Existence is tested first, because the kind can be read only from a history that was found.
    if (!historico)
        return QString::fromUtf8(kHistoricoInexistente);
    const bool credito = movimento == Movimento::Credito;
    // A history with an empty kind equals neither letter, so it is refused in both fields; a
    // padded "C " still counts as "C".
    if (historico->tipo.trimmed() != (credito ? QLatin1String("C") : QLatin1String("D")))
        return credito ? QStringLiteral("Histórico Bancário não é do tipo 'Crédito'.")
                       : QStringLiteral("Histórico Bancário não é do tipo 'Débito'.");
    return std::nullopt;
}

QStringList sqlHistoricosConciliacao()
{
    // The (+) outer joins keep a statement text that has no credit or no debit history, with a
    // null description for the missing one.
    return { QStringLiteral("SELECT H.*, C.DESCRICAO DESC_HIST_CRE, D.DESCRICAO DESC_HIST_DEB"),
        QStringLiteral("  FROM NORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO H, NORVA_FIN.HISTORICO_BANCARIO C,"),
        QStringLiteral("       NORVA_FIN.HISTORICO_BANCARIO D"),
        QStringLiteral(" WHERE H.CODIGO_BANCO = :codigo_banco"),
        QStringLiteral("   AND C.CODIGO_HISTORICO_BANCARIO (+) = H.CODIGO_HISTORICO_BANCARIO"),
        QStringLiteral("   AND D.CODIGO_HISTORICO_BANCARIO (+) = H.CODIGO_HISTORICO_BANCARIO_DEB"),
        QStringLiteral(" ORDER BY H.HISTORICO_CORRESPONDENTE") };
}

QStringList sqlHistoricoBancario()
{
    // A history without a movement species still returns a row, with a null TIPO. An unknown code
    // returns no row, so the two cases stay distinct.
    return { QStringLiteral("SELECT H.DESCRICAO, E.TIPO"),
        QStringLiteral("  FROM NORVA_FIN.HISTORICO_BANCARIO H, NORVA_FIN.ESPECIE_MOVIMENTO E"),
        QStringLiteral(" WHERE H.CODIGO_HISTORICO_BANCARIO = :codigo"),
        QStringLiteral("   AND E.CODIGO_ESPECIE_MOVIMENTO (+) = H.CODIGO_ESPECIE_MOVIMENTO") };
}

QStringList sqlPesquisaHistorico()
{
    // UPPER is applied to the column alone, so :WordSearch has to arrive in upper case and carry
    // its own % wildcards.
    return { QStringLiteral("SELECT H.DESCRICAO \"Descrição\", H.CODIGO_HISTORICO_BANCARIO \"Código\""),
        QStringLiteral("  FROM NORVA_FIN.HISTORICO_BANCARIO H, NORVA_FIN.ESPECIE_MOVIMENTO E"),
        QStringLiteral(" WHERE E.CODIGO_ESPECIE_MOVIMENTO = H.CODIGO_ESPECIE_MOVIMENTO AND E.TIPO = :tipo"),
        QStringLiteral("   AND UPPER(H.DESCRICAO) LIKE :WordSearch"),
        QStringLiteral(" ORDER BY H.DESCRICAO") };
}

QStringList sqlProdutosBanco()
{
    return { QStringLiteral("SELECT B.ID_BANCO_PRODUTO_FINANCEIRO, B.ID_PRODUTO_FINANCEIRO, B.CODIGO_BANCO,"),
        QStringLiteral("       P.DESCRICAO"),
        QStringLiteral("  FROM NORVA_FIN.BANCO_PRODUTO_FINANCEIRO B, NORVA_FIN.PRODUTO_FINANCEIRO P"),
        QStringLiteral(" WHERE B.CODIGO_BANCO = :codigo_banco"),
        QStringLiteral("   AND P.ID_PRODUTO_FINANCEIRO = B.ID_PRODUTO_FINANCEIRO"),
        QStringLiteral(" ORDER BY B.ID_PRODUTO_FINANCEIRO") };
}

QString sqlPesquisaProdutos()
{
    return QStringLiteral(
        "SELECT P.ID_PRODUTO_FINANCEIRO \"Código\", P.DESCRICAO \"Descrição\" FROM "
        "NORVA_FIN.PRODUTO_FINANCEIRO P"
        " WHERE NOT EXISTS (SELECT 1 FROM NORVA_FIN.BANCO_PRODUTO_FINANCEIRO B"
        " WHERE B.ID_PRODUTO_FINANCEIRO = P.ID_PRODUTO_FINANCEIRO AND B.CODIGO_BANCO = :codigo_banco)");
}

} // namespace banco
