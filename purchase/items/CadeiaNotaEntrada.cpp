/*
 * Steps from one incoming invoice to its neighbour in the chain, in either direction, and fetches
 * the item of one material on a given invoice. Both steps join NOTA_ENTRADA to itself on number
 * and series and hand the query to proximaNota, which turns one row into a NotaCadeia. The result
 * has the shape of the argument, so it can be passed back in for the next step until nullopt ends
 * the chain.
 */
#include "purchase/items/CadeiaNotaEntrada.h"

#include "frame/U_NORVA.h"
#include "platform/db/Field.h"

namespace {

// Takes the query over and copies four numbers out of its first row, so the result does not depend
// on the dataset, which is destroyed on return.
std::optional<NotaCadeia> proximaNota(std::unique_ptr<db::Query> q)
{
    q->Open();
    if (q->IsEmpty())
        return std::nullopt;
    // A null column reads as 0, so an invoice without a counterparty code comes back with cliFor
    // 0.
    auto numero = [&](const char* campo) {
        const db::Field* f = q->FieldByName(QString::fromLatin1(campo));
        return f->IsNull() ? 0.0 : f->AsFloat();
    };
    return NotaCadeia { numero("SEQUENCIAL_NOTA_ENTRADA"), numero("CODIGO_EMPRESA"), numero("COD_CLI_FOR"),
        numero("DEVOLUCAO") };
}

} // namespace

// NE is the given invoice and NE2 the one found. The category joined is that of NE2, so the
// returned cliFor and devolucao describe the invoice found. The filter instead follows the
// caller's devolucao: 0 compares CODIGO_FORNECEDOR with cliFor, another value compares
// CODIGO_CLIENTE.
std::optional<NotaCadeia> NotaComplementar(const NotaCadeia& n)
{
    return proximaNota(NovaQuery(
        { "SELECT NE2.SEQUENCIAL_NOTA_ENTRADA, NE2.CODIGO_EMPRESA, NE2.NOTA_ENTRADA, NE2.SERIE,",
            "       NE2.CODIGO_FORNECEDOR, NE2.CODIGO_CLIENTE,",
            "       DECODE(NVL(C2.DEVOLUCAO, 0), 0, NE2.CODIGO_FORNECEDOR, NE2.CODIGO_CLIENTE) COD_CLI_FOR,",
            "       NVL(C2.DEVOLUCAO, 0) DEVOLUCAO",
            "  FROM NORVA_MAT.NOTA_ENTRADA NE, NORVA_MAT.NOTA_ENTRADA NE2, NORVA_MAT.CATEGORIA_NOTA_ENTRADA "
            "C2",
            " WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
            "   AND NE.CODIGO_EMPRESA = :EMPRESA", "   AND NE2.NOTA_COMPLEMENTO = NE.NOTA_ENTRADA",
            "   AND NE2.SERIE_COMPLEMENTO = NE.SERIE",
            "   AND C2.SEQUENCIAL_CATEGORIA_ENTRADA = NE2.SEQUENCIAL_CATEGORIA_ENTRADA",
            "   AND DECODE(:DEVOLUCAO, 0, NE2.CODIGO_FORNECEDOR, NE2.CODIGO_CLIENTE) = :CLI_FOR" },
        { { "SEQUENCIAL_NOTA_ENTRADA", n.sequencial }, { "EMPRESA", n.empresa }, { "DEVOLUCAO", n.devolucao },
            { "CLI_FOR", n.cliFor } }));
}

// The same join walked backwards: NE2 is now the given invoice and NE the one returned. A null
// NOTA_COMPLEMENTO equals nothing in SQL, so an invoice that complements no other gives nullopt.
std::optional<NotaCadeia> NotaOrigem(const NotaCadeia& n)
{
    return proximaNota(NovaQuery(
        { "SELECT NE.SEQUENCIAL_NOTA_ENTRADA, NE.CODIGO_EMPRESA, NE.NOTA_ENTRADA, NE.SERIE,",
            "       DECODE(NVL(C.DEVOLUCAO, 0), 0, NE.CODIGO_FORNECEDOR, NE.CODIGO_CLIENTE) COD_CLI_FOR,",
            "       NVL(C.DEVOLUCAO, 0) DEVOLUCAO",
            "  FROM NORVA_MAT.NOTA_ENTRADA NE2, NORVA_MAT.NOTA_ENTRADA NE, NORVA_MAT.CATEGORIA_NOTA_ENTRADA "
            "C",
            " WHERE NE2.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
            "   AND NE2.CODIGO_EMPRESA = :EMPRESA", "   AND NE2.NOTA_COMPLEMENTO = NE.NOTA_ENTRADA",
            "   AND NE2.SERIE_COMPLEMENTO = NE.SERIE",
            "   AND C.SEQUENCIAL_CATEGORIA_ENTRADA = NE.SEQUENCIAL_CATEGORIA_ENTRADA",
            "   AND DECODE(:DEVOLUCAO, 0, NE.CODIGO_FORNECEDOR, NE.CODIGO_CLIENTE) = :CLI_FOR" },
        { { "SEQUENCIAL_NOTA_ENTRADA", n.sequencial }, { "EMPRESA", n.empresa }, { "DEVOLUCAO", n.devolucao },
            { "CLI_FOR", n.cliFor } }));
}

// The _NOTA aliases keep the invoice totals apart from item columns that I.* may bring under the
// same names. The caller owns the query and must test it for emptiness, since a material that is
// not on the invoice gives no row.
std::unique_ptr<db::Query> ItemDaNota(double sequencialNota, double material)
{
    auto q = NovaQuery({ "SELECT I.*, N.CODIGO_INDICE, N.DATA_EMISSAO,",
                           "       N.TOTAL_PRODUTOS TOTAL_PRODUTOS_NOTA, N.DESCONTOS DESCONTOS_NOTA,",
                           "       N.DESPESAS_ACESSORIAS DESPESAS_ACESSORIAS_NOTA, N.FRETE FRETE_NOTA",
                           "  FROM NORVA_MAT.ITEM_ENTRADA I, NORVA_MAT.NOTA_ENTRADA N",
                           " WHERE N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA",
                           "   AND I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
                           "   AND I.CODIGO_MATERIAL = :CODIGO_MATERIAL" },
        { { "SEQUENCIAL_NOTA_ENTRADA", sequencialNota }, { "CODIGO_MATERIAL", material } });
    q->Open();
    return q;
}
