/*
 * Computes an invoice's total from its header, copies the items' sums into that header and adds up
 * its transferable ICMS credit. valorTotal reads several fields that copiaSomasItens writes, such
 * as the freight and the ICMS substitution, so a total meant to reflect the items has to be
 * computed after the copy.
 */
#include "purchase/invoices/rules/NotaEntradaTotais.h"

#include <utility>

#include "frame/U_NORVA.h"
#include "platform/db/Field.h"

namespace {

// A field the dataset does not have counts as 0, just like a null one, so datasets with fewer
// columns can be totalled too.
double valorDe(const db::Dataset& nota, const char* nome)
{
    const db::Field* f = nota.FindField(QString::fromLatin1(nome));
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

} // namespace

double NotaEntradaTotais::valorTotal(const db::Dataset& nota)
{
    // Products of 1000, freight of 50 and IPI of 30 less discounts of 80 give 1000. The result is
    // neither rounded nor kept from going negative.
    long double soma = 0;
    for (const char* parte : { "FRETE", "TOTAL_PRODUTOS", "DESPESAS_ACESSORIAS", "VALOR_IPI", "VALOR_FCP_ST",
             "VICMSMONORETEN", "SUBSTITUICAO_ICMS", "VALOR_SERVICO" })
        soma += valorDe(nota, parte);
    soma -= valorDe(nota, "DESCONTOS");
    return static_cast<double>(soma);
}

void NotaEntradaTotais::copiaSomasItens(db::Dataset& nota)
{
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ NVL(SUM(I.valor_icms_st), 0) valor_icms_st,",
                           "       NVL(SUM(I.valor_frete), 0) valor_frete,",
                           "       NVL(SUM(I.valor_imposto_importacao), 0) valor_imposto_importacao,",
                           "       NVL(SUM(I.QBCMONORETEN), 0) QBCMONORETEN, NVL(SUM(I.VICMSMONORETEN), 0) "
                           "VICMSMONORETEN,",
                           "       NVL(SUM(I.VALOR_FCP_ST), 0) VALOR_FCP_ST, NVL(SUM(I.VALOR_FCP_ST_RET), 0) "
                           "VALOR_FCP_ST_RET",
                           "  FROM norva_mat.item_entrada I",
                           " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA" },
        { { "SEQUENCIAL_NOTA_ENTRADA", nota.FieldValues(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")) } });
    q->Open();
    if (nota.State() != db::DataSetState::Edit && nota.State() != db::DataSetState::Insert)
        nota.Edit();
    const std::pair<const char*, const char*> copias[] = { { "SUBSTITUICAO_ICMS", "valor_icms_st" },
        { "FRETE", "valor_frete" }, { "VALOR_IMPOSTO_IMPORTACAO", "valor_imposto_importacao" },
        { "VICMSMONORETEN", "VICMSMONORETEN" }, { "QBCMONORETEN", "QBCMONORETEN" },
        { "VALOR_FCP_ST", "VALOR_FCP_ST" }, { "VALOR_FCP_ST_RET", "VALOR_FCP_ST_RET" } };
    // Each pair is the header field and the column of the sum. The header's earlier values are
    // replaced, also by 0 when the items carry nothing.
    for (const auto& [destino, origem] : copias)
        nota.FieldByName(QString::fromLatin1(destino))
            ->SetAsFloat(q->IsEmpty() ? 0 : q->FieldByName(QString::fromLatin1(origem))->AsFloat());
}

double NotaEntradaTotais::valorTransferenciaICMS(double sequencialNotaEntrada)
{
    if (sequencialNotaEntrada <= 0)
        return 0;
    // Adds only positive credits of tax type 1 whose taxation type is not 2. A null taxation type
    // fails the comparison in SQL and is left out too: of 120, -20 and a 50 of type 2, the result
    // is 120.
    auto q = NovaQuery(
        { "SELECT /*PRG #1753*/ NVL(SUM(T.imposto_creditado), 0) VALOR",
            "  FROM norva_mat.tributacao_entrada T",
            " WHERE T.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA", "   AND T.codigo_tipo_imposto = 1",
            "   AND T.codigo_tipo_tributacao <> 2", "   AND T.imposto_creditado > 0" },
        { { "SEQUENCIAL_NOTA_ENTRADA", sequencialNotaEntrada } });
    q->Open();
    return q->IsEmpty() ? 0 : q->Fields(0)->AsFloat();
}
