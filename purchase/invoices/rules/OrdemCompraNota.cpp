/*
 * Builds the SQL that finds the purchase orders of an invoice's supplier group, and reads one
 * order and its totals. Two shared fragments, the order conditions and the supplier group, both
 * start with AND and are appended to statements that already have a WHERE. The look-up and
 * verification statements are returned as text, so their caller binds the parameters and opens
 * them, while the order search and the totals run their own queries. Nothing is kept between calls
 * except the constant fragments.
 */
#include "purchase/invoices/rules/OrdemCompraNota.h"

#include "frame/U_NORVA.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"

namespace ordem_compra {

namespace {

// The suppliers of the group of :fornecedor: that number itself, its branches, its head office and
// the head office's branches.
const QStringList& grupoFornecedor()
{
    // The four alternatives cover a supplier seen from either side. Take head office A, with no
    // CGC_MATRIZ of its own, and branches B and C pointing to A. For B, the first two give B and C
    // and the third gives A. For A, the first gives A and the last gives B and C.
    static const QStringList linhas {
        "   AND O.CODIGO_FORNECEDOR IN (SELECT F.CODIGO_FORNECEDOR",
        "                                 FROM NORVA_MAT.FORNECEDOR F",
        "                                WHERE F.CGC = :fornecedor",
        "                                   OR F.CGC_MATRIZ = (SELECT FM.CGC_MATRIZ FROM "
        "NORVA_MAT.FORNECEDOR FM",
        "                                                       WHERE FM.CGC = :fornecedor AND ROWNUM = 1)",
        "                                   OR F.CGC = (SELECT FM.CGC_MATRIZ FROM NORVA_MAT.FORNECEDOR FM",
        "                                                WHERE FM.CGC = :fornecedor AND ROWNUM = 1)",
        "                                   OR F.CGC_MATRIZ = :fornecedor)",
    };
    return linhas;
}

// Sent, approved, not closed by hand, of the invoice's company, with items still to receive and no
// link to an invoice that is not closed (this one included).
const QStringList& condicoesOrdem()
{
    static const QStringList linhas {
        "   AND O.ENVIADA = 1",
        "   AND I.APROVADO = 1",
        "   AND O.DATA_BAIXA IS NULL",
        "   AND O.APROVADO = 'S'",
        "   AND O.CODIGO_EMPRESA = :codigo_empresa",
        "   AND EXISTS (SELECT 1 FROM NORVA_MAT.ITEM_COMPRA IP",
        "                WHERE IP.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA",
        "                  AND IP.NUMERO_ORDEM_COMPRA = O.NUMERO_ORDEM_COMPRA",
        "                  AND NVL(IP.QUANTIDADE_RECEBIDA, 0) < IP.QUANTIDADE)",
        "   AND NOT EXISTS (SELECT 1 FROM NORVA_MAT.ORDEM_COMPRA_ENTREGUE OE, NORVA_MAT.NOTA_ENTRADA NE",
        "                    WHERE OE.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA",
        "                      AND OE.NUMERO_ORDEM_COMPRA = O.NUMERO_ORDEM_COMPRA",
        "                      AND NE.SEQUENCIAL_NOTA_ENTRADA = OE.SEQUENCIAL_NOTA_ENTRADA",
        "                      AND NE.SITUACAO <> 'F')",
    };
    return linhas;
}

// The order's index on the invoice's date of issue; 1 when it has none.
const char* const kFator = "DECODE(NVL(NORVA_FIN.VALOR_INDICE(O.CODIGO_INDICE, :data_emissao), 0), 0, 1, "
                           "NORVA_FIN.VALOR_INDICE(O.CODIGO_INDICE, :data_emissao))";

} // namespace

// A head-office number made only of blanks is treated as missing. The chosen number is returned as
// stored, not trimmed, and the result is an empty string when the dataset has neither field.
QString cnpjGrupo(const db::Dataset& nota)
{
    const db::Field* matriz = nota.FindField(QStringLiteral("CGC_MATRIZ"));
    if (matriz && !matriz->AsString().trimmed().isEmpty())
        return matriz->AsString();
    const db::Field* proprio = nota.FindField(QStringLiteral("CGC_FORNECEDOR"));
    return proprio ? proprio->AsString() : QString();
}

QStringList sqlPesquisa()
{
    const QString fator = QString::fromLatin1(kFator);
    // One row per order. "Vr.Pendente" sums what is left of the approved lines: 10 ordered and 4
    // received at 5.00, plus 2 ordered and none received at 30.00, give 30 + 60 = 90.00 before the
    // index. With an index of 2, an order of 100.00 shows 200.00 as "Valor" and 100.00 as "Valor
    // Índice". The outer joins keep orders that have no index, purchase process or quotation;
    // without a quotation's payment condition, the term comes from the package function.
    QStringList sql {
        "SELECT /*PRG #1753*/ SUBSTR(O.ANO_ORDEM_COMPRA || '/' || O.NUMERO_ORDEM_COMPRA, 1, 12) \"Ordem "
        "Compra\",",
        "       O.NUMERO_ORDEM \"Documento\", O.DATA_EMISSAO \"Data\", O.ID_INTEGRACAO \"Cód. NIMBI\",",
        "       DECODE(O.NUMERO_PROCESSO, NULL, NULL,",
        "              SUBSTR(O.ANO_PROCESSO || '/' || O.NUMERO_PROCESSO, 1, 12)) \"Processo Compra\",",
        "       O.DATA_PREVISAO_ENTREGA \"Previsão Entrega\",",
        "       GREATEST(TRUNC(SYSDATE) - TRUNC(O.DATA_PREVISAO_ENTREGA), 0) \"Atraso\",",
        "       TO_CHAR(O.VALOR_TOTAL * " + fator + ", '999G999G999G999D99') \"Valor\",",
        "       TO_CHAR(SUM((I.QUANTIDADE - NVL(I.QUANTIDADE_RECEBIDA, 0)) * I.VALOR_UNITARIO) * " + fator
            + ",",
        "               '999G999G999G999D99') \"Vr.Pendente\",",
        "       X.DESCRICAO \"Índice\", TO_CHAR(O.VALOR_TOTAL, '999G999G999G999D99') \"Valor Índice\",",
        "       SUBSTR(NVL(CP.DESCRICAO, "
        "NORVA_MAT.PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO(O.NUMERO_ORDEM_COMPRA,",
        "              O.ANO_ORDEM_COMPRA)), 1, 40) \"Prazo Pagamento\"",
        "  FROM NORVA_MAT.ORDEM_COMPRA O, NORVA_MAT.ITEM_COMPRA I, NORVA_MAT.MATERIAL M, NORVA_MAT.GRUPO G,",
        "       NORVA_FIN.INDICE X, NORVA_MAT.PROCESSO_COMPRA P, NORVA_MAT.COTACAO_COMPRA C,",
        "       NORVA_MAT.COTACAO_COMPRA_FORNECEDOR CF, NORVA_MAT.CONDICAO_PAGAMENTO_COMPRA CP",
        " WHERE I.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA",
        "   AND I.NUMERO_ORDEM_COMPRA = O.NUMERO_ORDEM_COMPRA",
        "   AND M.CODIGO_MATERIAL = I.CODIGO_MATERIAL",
        "   AND G.CODIGO_FAMILIA = M.CODIGO_FAMILIA",
        "   AND G.CODIGO_GRUPO = M.CODIGO_GRUPO",
        "   AND X.CODIGO_INDICE(+) = O.CODIGO_INDICE",
        "   AND P.ANO_PROCESSO(+) = O.ANO_PROCESSO",
        "   AND P.NUMERO_PROCESSO(+) = O.NUMERO_PROCESSO",
        "   AND C.ANO_PROCESSO(+) = O.ANO_PROCESSO",
        "   AND C.NUMERO_PROCESSO(+) = O.NUMERO_PROCESSO",
        "   AND CF.ID_COTACAO_COMPRA(+) = C.ID_COTACAO_COMPRA",
        "   AND CF.CODIGO_FORNECEDOR(+) = O.CODIGO_FORNECEDOR",
        "   AND CP.ID_CONDICAO_PAGAMENTO_COMPRA(+) = CF.ID_CONDICAO_PAGAMENTO_COMPRA",
    };
    // Both fragments extend the WHERE, so they have to come before the GROUP BY. They add
    // :codigo_empresa and :fornecedor to the :data_emissao already used by the index factor.
    sql << condicoesOrdem() << grupoFornecedor();
    // Oracle rejects a selected column that is neither aggregated nor grouped. CODIGO_INDICE is
    // listed because the index factor multiplies the sum, although the column itself is not
    // selected. A column added to the SELECT has to be added here too.
    sql << " GROUP BY O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA, O.NUMERO_ORDEM, O.DATA_EMISSAO, "
           "O.ID_INTEGRACAO,"
        << "          O.ANO_PROCESSO, O.NUMERO_PROCESSO, O.DATA_PREVISAO_ENTREGA, O.VALOR_TOTAL, "
           "O.CODIGO_INDICE,"
        << "          X.DESCRICAO, CP.DESCRICAO"
        << " ORDER BY O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA";
    return sql;
}

QStringList sqlVerificacao()
{
    // There is no grouping here, so an order with three approved lines comes back three times; the
    // row count is not a count of orders. The caller binds :numero_ordem, :codigo_empresa,
    // :fornecedor and :data_emissao.
    QStringList sql {
        "SELECT /*PRG #1753*/ O.DATA_EMISSAO DATA, O.NUMERO_ORDEM_COMPRA, O.ANO_ORDEM_COMPRA,",
        "       DECODE(O.NUMERO_PROCESSO, NULL, NULL,",
        "              SUBSTR(O.ANO_PROCESSO || '/' || O.NUMERO_PROCESSO, 1, 12)) PROCESSO,",
        "       TO_CHAR(O.VALOR_TOTAL * " + QString::fromLatin1(kFator) + ", '999G999G999G999D99') VALOR",
        "  FROM NORVA_MAT.ORDEM_COMPRA O, NORVA_MAT.ITEM_COMPRA I",
        " WHERE I.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA",
        "   AND I.NUMERO_ORDEM_COMPRA = O.NUMERO_ORDEM_COMPRA",
        "   AND TRIM(O.NUMERO_ORDEM) = TRIM(:numero_ordem)",
    };
    sql << condicoesOrdem() << grupoFornecedor();
    return sql;
}

OrdemEncontrada buscaOrdem(const QVariant& numeroOrdem, const QString& cnpj)
{
    // Matches on document number and supplier group alone. The order conditions are not appended,
    // so finding an order here does not show that it is approved, still to be received or of the
    // invoice's company. The outer joins serve the payment term and keep orders without a
    // quotation.
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ O.NUMERO_ORDEM_COMPRA, O.ANO_ORDEM_COMPRA, O.CODIGO_EMPENHO,",
        "       O.DATA_EMISSAO,",
        "       SUBSTR(NVL(CP.DESCRICAO, "
        "NORVA_MAT.PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO(O.NUMERO_ORDEM_COMPRA,",
        "              O.ANO_ORDEM_COMPRA)), 1, 40) PRAZO_PAGAMENTO",
        "  FROM NORVA_MAT.ORDEM_COMPRA O, NORVA_MAT.COTACAO_COMPRA C, NORVA_MAT.COTACAO_COMPRA_FORNECEDOR "
        "CF,",
        "       NORVA_MAT.CONDICAO_PAGAMENTO_COMPRA CP", " WHERE C.ANO_PROCESSO(+) = O.ANO_PROCESSO",
        "   AND C.NUMERO_PROCESSO(+) = O.NUMERO_PROCESSO",
        "   AND CF.ID_COTACAO_COMPRA(+) = C.ID_COTACAO_COMPRA",
        "   AND CF.CODIGO_FORNECEDOR(+) = O.CODIGO_FORNECEDOR",
        "   AND CP.ID_CONDICAO_PAGAMENTO_COMPRA(+) = CF.ID_CONDICAO_PAGAMENTO_COMPRA",
        "   AND TRIM(O.NUMERO_ORDEM) = TRIM(:numero_ordem)" });
    // The fragment holds :fornecedor, so it has to be in the SQL before that parameter is looked
    // up below.
    for (const QString& linha : grupoFornecedor())
        q->SQL().Add(linha);
    q->ParamByName(QStringLiteral("numero_ordem"))->SetValue(numeroOrdem);
    q->ParamByName(QStringLiteral("fornecedor"))->SetAsString(cnpj);
    q->Open();
    OrdemEncontrada o;
    // With no match the caller gets found as false and the other members as invalid variants, so
    // found has to be tested first.
    if (q->IsEmpty())
        return o;
    o.found = true;
    o.numero = q->FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->Value();
    o.ano = q->FieldByName(QStringLiteral("ANO_ORDEM_COMPRA"))->Value();
    o.empenho = q->FieldByName(QStringLiteral("CODIGO_EMPENHO"))->Value();
    o.prazo = q->FieldByName(QStringLiteral("PRAZO_PAGAMENTO"))->Value();
    o.emissao = q->FieldByName(QStringLiteral("DATA_EMISSAO"))->Value();
    return o;
}

// Lets a caller start from an empty TotaisOrdens and add up the orders of one invoice; each total
// is summed separately, services apart from goods.
TotaisOrdens& TotaisOrdens::operator+=(const TotaisOrdens& outra)
{
    desconto += outra.desconto;
    valorIpi += outra.valorIpi;
    acrescimo += outra.acrescimo;
    valorTotal += outra.valorTotal;
    valorServico += outra.valorServico;
    return *this;
}

// The year comes before the number here, while OrdemEncontrada declares them the other way round.
// Both are QVariant, so swapped arguments would still compile.
TotaisOrdens totaisDaOrdem(const QVariant& ano, const QVariant& numero)
{
    // Lines of material type 'S' go to VALOR_SERVICO and the others to VALOR_TOTAL. The inner NVL
    // matters because null <> 'S' is not true in SQL and would drop untyped materials from both
    // sums. Lines of 100 (no type), 50 (another type) and 30 ('S') give 150 and 30. The outer NVL
    // turns the null sum of an order without such lines into 0. The discount is taken only when
    // the company's parameter is 1, and quantities already received are not deducted.
    auto q = NovaQuery(
        { "SELECT /*PRG #1753*/ DECODE(P.CONSIDERA_DESC_OC_NE, 1, NVL(N.VALOR_DESCONTOS, 0), 0) DESCONTO,",
            "       NVL(N.IPI, 0) VALOR_IPI, NVL(N.VALOR_ACRESCIMOS, 0) ACRESCIMO,",
            "       NVL((SELECT SUM(I.VALOR_TOTAL) FROM NORVA_MAT.ITEM_COMPRA I, NORVA_MAT.MATERIAL M",
            "             WHERE I.ANO_ORDEM_COMPRA = N.ANO_ORDEM_COMPRA",
            "               AND I.NUMERO_ORDEM_COMPRA = N.NUMERO_ORDEM_COMPRA",
            "               AND M.CODIGO_MATERIAL = I.CODIGO_MATERIAL",
            "               AND NVL(M.TIPO_MATERIAL, ' ') <> 'S'), 0) VALOR_TOTAL,",
            "       NVL((SELECT SUM(I.VALOR_TOTAL) FROM NORVA_MAT.ITEM_COMPRA I, NORVA_MAT.MATERIAL M",
            "             WHERE I.ANO_ORDEM_COMPRA = N.ANO_ORDEM_COMPRA",
            "               AND I.NUMERO_ORDEM_COMPRA = N.NUMERO_ORDEM_COMPRA",
            "               AND M.CODIGO_MATERIAL = I.CODIGO_MATERIAL",
            "               AND M.TIPO_MATERIAL = 'S'), 0) VALOR_SERVICO",
            "  FROM NORVA_MAT.ORDEM_COMPRA N, NORVA_MAT.PARAMETRO_MATERIAIS P",
            " WHERE P.CODIGO_EMPRESA = N.CODIGO_EMPRESA",
            "   AND N.NUMERO_ORDEM_COMPRA = :NUMERO_ORDEM_COMPRA",
            "   AND N.ANO_ORDEM_COMPRA = :ANO_ORDEM_COMPRA" });
    q->ParamByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->SetValue(numero);
    q->ParamByName(QStringLiteral("ANO_ORDEM_COMPRA"))->SetValue(ano);
    q->Open();
    TotaisOrdens t;
    if (q->IsEmpty())
        return t;
    // Reads the amounts as Decimal, so that adding up orders does not bring in binary rounding.
    auto d = [&q](const char* nome) { return q->FieldByName(QString::fromLatin1(nome))->AsDecimal(); };
    t.desconto = d("DESCONTO");
    t.valorIpi = d("VALOR_IPI");
    t.acrescimo = d("ACRESCIMO");
    t.valorTotal = d("VALOR_TOTAL");
    t.valorServico = d("VALOR_SERVICO");
    return t;
}

} // namespace ordem_compra
