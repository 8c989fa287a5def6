/*
 * Assembles the Oracle query that lists payable titles, as a list of text lines in which each
 * search criterion stands alone between named marks. The select list and joins are written once,
 * while the criteria are generated for three sets of aliases: the outer query and the two branches
 * that collect sales orders. Values reach the query through named bind parameters, not through the
 * text. With every block active no row can qualify, since CRITERIO-A wants the settlement date
 * empty and CRITERIO-D wants it filled, so the blocks have to be chosen by their marks before the
 * text is run.
 */
#include "payables/titles/SQLTituloPagar.h"

#include <QString>

namespace titulos {

namespace {

// The condition blocks over one title alias (T) with its species (E) and supplier (F) aliases,
// each a line of its own so that a search can change its operator.
QStringList condicoes(const QString& t, const QString& e, const QString& f, bool ordemVenda)
{
    const auto bloco = [](const char* nome, const QString& condicao) {
        return QStringLiteral("   /*%1(I)*/ %2 /*%1(F)*/").arg(QString::fromLatin1(nome), condicao);
    };
    // Every condition opens with AND, so the list can only follow a WHERE that already holds a
    // condition. B and C split the titles at :HOJE, a due date equal to it falling under B; F is B
    // widened by the settled titles. D relies on a comparison with an empty date never being true,
    // so its very old limit simply means "settled". CRITERIO-10 compares the supplier code as
    // text, so its parameter takes a string. U and U2 share :USUARIO, the first matching the
    // title's creator and the second the users linked to its species.
    QStringList l = {
        bloco("CRITERIO-A", QStringLiteral("AND %1.DATA_BAIXA IS NULL").arg(t)),
        bloco("CRITERIO-B", QStringLiteral("AND %1.DATA_VENCIMENTO >= :HOJE").arg(t)),
        bloco("CRITERIO-C", QStringLiteral("AND %1.DATA_VENCIMENTO < :HOJE").arg(t)),
        bloco("CRITERIO-D", QStringLiteral("AND %1.DATA_BAIXA > TO_DATE('01/01/1500', 'DD/MM/YYYY')").arg(t)),
        bloco("CRITERIO-E", QStringLiteral("AND %1.CODIGO_EMPRESA = :EMPRESA").arg(t)),
        bloco("CRITERIO-F",
            QStringLiteral("AND (%1.DATA_VENCIMENTO >= :HOJE OR %1.DATA_BAIXA IS NOT NULL)").arg(t)),
        bloco("CRITERIO-U", QStringLiteral("AND %1.USUARIO_CRIACAO = :USUARIO").arg(t)),
        bloco("CRITERIO-U2",
            QStringLiteral("AND EXISTS (SELECT 1 FROM NORVA_FIN.ESPECIE_TITULO_USUARIO EU WHERE "
                           "EU.ID_ESPECIE_TITULO = %1.SEQUENCIAL_ESPECIE_TITULO AND EU.USUARIO = :USUARIO)")
                .arg(t)),
        bloco("CRITERIO-R",
            QStringLiteral(
                "AND %1.DATA_BAIXA IS NULL AND EXISTS (SELECT 1 FROM NORVA_FIN.ITEM_PAGAMENTO_ELETRONICO "
                "IPE WHERE IPE.SEQUENCIAL_TITULO_PAGAR = %1.SEQUENCIAL_TITULO_PAGAR AND IPE.RETORNO IS "
                "NULL)")
                .arg(t)),
        bloco("CRITERIO-00", QStringLiteral("AND %1.NUMERO_TITULO = :NUMERO_TITULO").arg(t)),
        bloco("CRITERIO-01", QStringLiteral("AND %1.SEQUENCIAL_TITULO_PAGAR = :CHAVE").arg(t)),
        bloco("CRITERIO-02", QStringLiteral("AND %1.CODIGO_ESPECIE = :CODIGO_ESPECIE").arg(e)),
        bloco("CRITERIO-03", QStringLiteral("AND %1.NUMERO_TITULO_BANCO = :NUMERO_TITULO_BANCO").arg(t)),
        bloco("CRITERIO-04", QStringLiteral("AND %1.RAZAO_SOCIAL = :FAVORECIDO").arg(f)),
        bloco("CRITERIO-05", QStringLiteral("AND %1.NOME_FANTASIA = :NOME_FANTASIA").arg(f)),
        bloco("CRITERIO-06", QStringLiteral("AND %1.DATA_EMISSAO = :DATA_EMISSAO").arg(t)),
        bloco("CRITERIO-07", QStringLiteral("AND %1.DATA_VENCIMENTO = :DATA_VENCIMENTO").arg(t)),
        bloco("CRITERIO-08", QStringLiteral("AND %1.DATA_BAIXA = :DATA_BAIXA").arg(t)),
        bloco("CRITERIO-09", QStringLiteral("AND %1.VALOR = :VALOR").arg(t)),
        bloco("CRITERIO-10", QStringLiteral("AND TO_CHAR(%1.CODIGO_FORNECEDOR) = :CODIGO_FORNECEDOR").arg(t)),
    };
    // The OV alias exists only in the outer query, so asking for these blocks inside a branch
    // would make the statement invalid. OV holds each title's orders joined into one text: a title
    // with orders 10 and 20 carries "10, 20", which an equality with "10" does not match. An
    // active block here also drops the titles that have no order at all, because their OV columns
    // are empty.
    if (ordemVenda) {
        l << bloco("CRITERIO-11", QStringLiteral("AND OV.NUMERO_ORDEM_VENDA = :NUMERO_ORDEM_VENDA"))
          << bloco("CRITERIO-12",
                 QStringLiteral("AND OV.NUMERO_REFERENCIA_FRIGORIFICO = :NUMERO_REFERENCIA_FRIGORIFICO"))
          << bloco("CRITERIO-13",
                 QStringLiteral("AND OV.NUMERO_REFERENCIA_CLIENTE = :NUMERO_REFERENCIA_CLIENTE"));
    }
    return l;
}

// One branch of the sales-order sub-select over its own aliases: the orders reached from the
// title's invoice (through the sales module's invoice link) or named by the title itself.
QStringList ramoOrdemVenda(const QString& n, bool pelaNota)
{
    // The suffix keeps a branch's aliases apart from the outer T, E and F: "2" yields T2, E2, F2,
    // O2 and L2.
    const QString t = QStringLiteral("T") + n;
    const QString e = QStringLiteral("E") + n;
    const QString f = QStringLiteral("F") + n;
    // The two branches are joined by UNION, which pairs columns by position, so the select list
    // must keep the same columns in the same order for both values of pelaNota. The column names
    // of the first branch are the ones the enclosing query reads through X.
    QStringList l = {
        QStringLiteral("         SELECT %1.SEQUENCIAL_TITULO_PAGAR, O%2.NUMERO_ORDEM_VENDA,").arg(t, n),
        QStringLiteral("                O%1.NUMERO_REFERENCIA_FRIGORIFICO, O%1.NUMERO_REFERENCIA_CLIENTE")
            .arg(n),
        QStringLiteral("           FROM NORVA_FIN.TITULO_PAGAR %1, NORVA_FIN.ESPECIE_TITULO %2, "
                       "NORVA_MAT.FORNECEDOR %3,")
            .arg(t, e, f),
    };
    // These joins are strict, unlike those to species and supplier: a title that has no linked
    // order yields no row in the branch. One invoice may be linked to several orders, and the
    // title then appears once for each.
    if (pelaNota) {
        l << QStringLiteral(
            "                NORVA_VEN.NOTA_SAIDA_NOTA_ENTRADA L%1, NORVA_VEN.ORDEM_VENDA O%1")
                 .arg(n)
          << QStringLiteral("          WHERE L%1.SEQUENCIAL_NOTA_ENTRADA = %2.SEQUENCIAL_NOTA_ENTRADA")
                 .arg(n, t)
          << QStringLiteral("            AND O%1.ID_ORDEM_VENDA = L%1.ID_ORDEM_VENDA").arg(n);
    } else {
        l << QStringLiteral("                NORVA_VEN.ORDEM_VENDA O%1").arg(n)
          << QStringLiteral("          WHERE O%1.ID_ORDEM_VENDA = %2.ID_ORDEM_VENDA").arg(n, t);
    }
    // The (+) marks keep titles without a species or supplier. The two company filters repeat
    // those of the outer query and carry no criterion marks, so choosing criteria leaves them in
    // force.
    l << QStringLiteral("            AND %1.SEQUENCIAL_ESPECIE_TITULO(+) = %2.SEQUENCIAL_ESPECIE_TITULO")
             .arg(e, t)
      << QStringLiteral("            AND %1.CODIGO_FORNECEDOR(+) = %2.CODIGO_FORNECEDOR").arg(f, t)
      << QStringLiteral(
             "            AND %1.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM NORVA.EMPRESAS_PERMITIDAS)")
             .arg(t)
      << QStringLiteral("            AND %1.CODIGO_EMPRESA_LOCAL IN (SELECT CODIGO_EMPRESA FROM "
                        "NORVA.EMPRESAS_PERMITIDAS)")
             .arg(t);
    // The same criteria are repeated here so that orders are gathered only for the titles being
    // searched. Each of these marks therefore occurs three times in the finished text, and a
    // change to a block belongs in all three places: a condition active only in a branch would not
    // hide the title, but would leave its order columns empty.
    for (const QString& c : condicoes(t, e, f, false))
        l << QStringLiteral("        ") + c;
    return l;
}

} // namespace

// Returns the lines in order, to be joined with line breaks or blanks. The select list ends by
// returning the search parameters as P_ columns, which keeps those names present in the statement
// even when the criterion using them is taken out, so they can still be bound. :ABERTO,
// :LIQUIDADO, :VENCIDO and :RETORNO_PAGFOR occur nowhere else: they filter nothing by themselves.
QStringList sqlTituloPagar()
{
    // Foreign-currency rates: a title of origin "T" with an exchange contract takes the contract's
    // rate, any other foreign title the currency's rate of the day.
    const QString taxa = QStringLiteral("NVL(NORVA_FIN.VALOR_INDICE(T.CODIGO_INDICE, :HOJE), 1)");
    // MAX without grouping always gives one row, so a title without a contract gets NULL instead
    // of no value, and the NVL around it falls back to the day's rate.
    const QString cambio = QStringLiteral(
        "(SELECT MAX(CC.VALOR_CAMBIO) FROM NORVA_FIN.CONTRATO_CAMBIO CC WHERE CC.ID_CONTRATO_CAMBIO = "
        "T.ID_CONTRATO_CAMBIO)");
    // CFG is listed in FROM without a join condition, so the query counts on that table having a
    // single row; a second one would repeat every title. A title with no currency code does not
    // satisfy this comparison and is handled as national.
    const QString estrangeira = QStringLiteral("T.CODIGO_INDICE <> CFG.MOEDA_NACIONAL");
    const QString liquidado = QStringLiteral("ROUND(NORVA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(T.SEQUENCIAL_"
                                             "TITULO_PAGAR, :HOJE, T.CODIGO_INDICE), 2)");
    const QString atualizado
        = QStringLiteral("NORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE)");
    // The placeholders are matched by number, not by position, so %3 may come first in the text.
    // The aggregate passed as funcao is what holds the sub-select to one row per title and type;
    // with no such approval it gives NULL. MAX gives the latest moment.
    const auto momento = [](const QString& coluna, const QString& tipo, const QString& funcao) {
        return QStringLiteral("       (SELECT TO_CHAR(%3(A.DATA), 'DD/MM/YYYY HH24:MI:SS') FROM "
                              "NORVA_FIN.TITULO_PAGAR_APROVACAO A WHERE A.SEQUENCIAL_TITULO_PAGAR = "
                              "T.SEQUENCIAL_TITULO_PAGAR AND A.TIPO = '%2') %1,")
            .arg(coluna, tipo, funcao);
    };
    // KEEP with DENSE_RANK LAST restricts the MAX to the rows with the latest date, so the user
    // shown belongs to the same approval as the date from momento. A plain MAX would give the
    // alphabetically last user instead. Two rows with the same latest date are settled by that
    // MAX.
    const auto quem = [](const QString& coluna, const QString& tipo) {
        return QStringLiteral("       (SELECT MAX(A.USUARIO) KEEP (DENSE_RANK LAST ORDER BY A.DATA) FROM "
                              "NORVA_FIN.TITULO_PAGAR_APROVACAO A WHERE A.SEQUENCIAL_TITULO_PAGAR = "
                              "T.SEQUENCIAL_TITULO_PAGAR AND A.TIPO = '%2') %1,")
            .arg(coluna, tipo);
    };
    // Counts every approval row of the type ever stored for the title, whatever its present
    // status, and gives 0 rather than NULL when there is none.
    const auto conta = [](const QString& coluna, const QString& tipo) {
        return QStringLiteral("       (SELECT COUNT(*) FROM NORVA_FIN.TITULO_PAGAR_APROVACAO A WHERE "
                              "A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND A.TIPO = '%2') %1,")
            .arg(coluna, tipo);
    };
    // Sums up all payments of a title in one cell: NULL when there is no value, the value itself
    // when all agree, and the given word when they differ. The outer joins keep payments without a
    // bank movement, for which the NVL in the bank, branch and account expressions supplies 0. One
    // payment from bank 10 and one without a movement thus make two distinct values and show
    // "DIVERSOS". The expressions must yield text, as they share the column with that word.
    const auto pagamento = [](const QString& coluna, const QString& expressao, const QString& diversos) {
        return QStringLiteral("       (SELECT DECODE(COUNT(DISTINCT %2), 0, NULL, 1, MAX(%2), '%3') FROM "
                              "NORVA_FIN.PAGAMENTO_TITULO PG, NORVA_FIN.MOVIMENTO_BANCARIO MB, "
                              "NORVA_FIN.CONTA_CORRENTE CT WHERE PG.SEQUENCIAL_TITULO_PAGAR = "
                              "T.SEQUENCIAL_TITULO_PAGAR AND MB.SEQUENCIAL_MOVIMENTO_BANCARIO(+) = "
                              "PG.SEQUENCIAL_MOVIMENTO_BANCARIO AND CT.ID_CONTA_CORRENTE(+) = "
                              "MB.ID_CONTA_CORRENTE) %1,")
            .arg(coluna, expressao, diversos);
    };

    // The contract's rate affects only VALOR_TITULO and VALOR_CAMBIO; the balances of a foreign
    // title use the day's rate. For a foreign title of 100 with 40 settled and a rate of 5,
    // VALOR_ATUALIZADO is (100 - 40) * 5 = 300 and VALOR_ATUALIZADO_DOLAR is 60. A national title
    // goes the other way, its updated value being divided by the rate. Customer data replace the
    // supplier's whenever the title has a customer code; DECODE can test for this because it
    // treats NULL as equal to NULL.
    QStringList l = {
        QStringLiteral("SELECT /*PRG #4043*/ T.*,"),
        QStringLiteral(
            "       CASE WHEN %1 THEN T.VALOR * DECODE(T.ORIGEM, 'T', NVL(%2, %3), %3) ELSE T.VALOR END "
            "VALOR_TITULO,")
            .arg(estrangeira, cambio, taxa),
        QStringLiteral("       E.CODIGO_ESPECIE, E.DESCRICAO DESCRICAO_ESPECIE_TITULO,"),
        QStringLiteral("       F.RAZAO_SOCIAL FAVORECIDO, F.NOME_FANTASIA NOME_FANTASIA_FORNECEDOR,"),
        QStringLiteral("       I.MASCARA, I.CIFRA, I.DESCRICAO DESCRICAO_INDICE,"),
        QStringLiteral(
            "       TO_CHAR(:HOJE, 'DD/MM/YYYY') || ' - ' || TO_CHAR(%1, 'FM9990D000') COTACAO_DIA,")
            .arg(taxa),
        QStringLiteral("       %1 VALOR_LIQUIDO,").arg(atualizado),
        QStringLiteral("       CASE WHEN %1 THEN (T.VALOR - %2) * %3 ELSE %4 END VALOR_ATUALIZADO,")
            .arg(estrangeira, liquidado, taxa, atualizado),
        QStringLiteral("       CASE WHEN %1 THEN T.VALOR - %2 ELSE %3 / %4 END VALOR_ATUALIZADO_DOLAR,")
            .arg(estrangeira, liquidado, atualizado, taxa),
        QStringLiteral("       %1 VALOR_LIQUIDO_DOLAR,").arg(liquidado),
        QStringLiteral(
            "       NORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE) VALOR_ABERTO,"),
        QStringLiteral("       DECODE(T.CODIGO_CLIENTE, NULL, F.CGC, C.CGC) CGC_FORNECEDOR,"),
        QStringLiteral(
            "       DECODE(T.CODIGO_CLIENTE, NULL, F.RAZAO_SOCIAL, C.RAZAO_SOCIAL) RAZAO_SOCIAL_FORNECEDOR,"),
        QStringLiteral(
            "       DECODE(T.CODIGO_CLIENTE, NULL, F.TIPO_PESSOA, C.TIPO_PESSOA) TIPO_PESSOA_FORNECEDOR,"),
        QStringLiteral("       DECODE(T.CODIGO_CLIENTE, NULL, F.CODIGO_FORNECEDOR, C.CODIGO_CLIENTE) "
                       "CODIGO_CLIENTE_FORNECEDOR,"),
        quem(QStringLiteral("USUARIO_VISTO"), QStringLiteral("V")),
        momento(QStringLiteral("DATA_VISTO"), QStringLiteral("V"), QStringLiteral("MAX")),
        quem(QStringLiteral("USUARIO_APROVACAO"), QStringLiteral("A")),
        momento(QStringLiteral("DATA_APROVACAO"), QStringLiteral("A"), QStringLiteral("MAX")),
        QStringLiteral(
            "       F.CODIGO_BANCO CODIGO_BANCO_F, F.CODIGO_AGENCIA CODIGO_AGENCIA_F, F.DIGITO_AGENCIA "
            "DIGITO_AGENCIA_F,"),
        QStringLiteral(
            "       F.CONTA_CORRENTE CONTA_CORRENTE_F, F.DIGITO_CONTA_CORRENTE DIGITO_CONTA_CORRENTE_F,"),
        QStringLiteral("       FAV.RAZAO_SOCIAL RAZAO_FAVORECIDO,"),
        QStringLiteral("       EMP.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, LOC.RAZAO_SOCIAL RAZAO_SOCIAL_LOCAL,"),
        QStringLiteral("       B.NOME NOME_BANCO,"),
        QStringLiteral(
            "       DECODE(T.SITUACAO_APROVACAO, 'N', 'Pendente', 'V', 'Vistado', 'A', 'Aprovado', 'R', "
            "'Não Aprovado') SITUACAO,"),
        QStringLiteral("       CASE WHEN T.DATA_BAIXA IS NULL AND EXISTS (SELECT 1 FROM "
                       "NORVA_FIN.ITEM_PAGAMENTO_ELETRONICO IPE WHERE IPE.SEQUENCIAL_TITULO_PAGAR = "
                       "T.SEQUENCIAL_TITULO_PAGAR AND IPE.RETORNO IS NULL) THEN 1 ELSE 0 END RETORNO,"),
        conta(QStringLiteral("EXISTE_APROVACAO"), QStringLiteral("A")),
        conta(QStringLiteral("EXISTE_VISTO"), QStringLiteral("V")),
        QStringLiteral(
            "       TO_CHAR(T.DATA_REDIRECIONAMENTO, 'DD/MM/YYYY HH24:MI:SS') DATA_HORA_REDIRECIONAMENTO,"),
        QStringLiteral("       DECODE(T.TIPO_DESCONTO, 'P', '%', 'V', '$') DESC_TIPO_DESCONTO,"),
        QStringLiteral(
            "       (SELECT DECODE(COUNT(DISTINCT MP.DESCRICAO), 1, MAX(MP.DESCRICAO), 0, NULL, 'DIVERSAS') "
            "FROM NORVA_FIN.TITULO_PAGAR_MODALIDADE TM, NORVA_FIN.MODALIDADE_PAGAMENTO MP WHERE "
            "TM.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND MP.CODIGO_MODALIDADE = "
            "TM.CODIGO_MODALIDADE) DESCRICAO_MODALIDADE_PAGAMENTO,"),
        pagamento(QStringLiteral("CODIGO_BANCO_PAGAMENTO"),
            QStringLiteral("TO_CHAR(NVL(CT.CODIGO_BANCO, 0))"), QStringLiteral("DIVERSOS")),
        pagamento(QStringLiteral("CODIGO_AGENCIA_PAGAMENTO"),
            QStringLiteral("TO_CHAR(NVL(CT.CODIGO_AGENCIA, 0))"), QStringLiteral("DIVERSAS")),
        pagamento(QStringLiteral("NUMERO_CONTA_PAGAMENTO"),
            QStringLiteral("TO_CHAR(NVL(CT.NUMERO_CONTA, 0))"), QStringLiteral("DIVERSAS")),
        pagamento(QStringLiteral("DOCUMENTO_PAGAMENTO"),
            QStringLiteral("'(' || MB.ESPECIE || ') ' || MB.DOCUMENTO"), QStringLiteral("DIVERSOS")),
        QStringLiteral(
            "       (SELECT COUNT(*) FROM NORVA_FIN.CONTRATO_CAMBIO CC WHERE CC.ID_CONTRATO_CAMBIO = "
            "T.ID_CONTRATO_CAMBIO) CONTRATO_CAMBIO,"),
        QStringLiteral("       CASE WHEN %1 THEN DECODE(T.ORIGEM, 'T', NVL(%2, %3), %3) END VALOR_CAMBIO, %3 "
                       "COTACAO_HOJE,")
            .arg(estrangeira, cambio, taxa),
        QStringLiteral("       T.VALOR VALOR_TOTAL,"),
        QStringLiteral(
            "       OV.NUMERO_ORDEM_VENDA, OV.NUMERO_REFERENCIA_FRIGORIFICO, OV.NUMERO_REFERENCIA_CLIENTE,"),
        QStringLiteral("       NVL(CCE.CGC, FAV.CGC) CGC_FAVORECIDO,"),
        QStringLiteral("       NVL(CCE.CODIGO_BANCO, FAV.CODIGO_BANCO) || '-' || BF.NOME BANCO_FAV,"),
        QStringLiteral("       NVL(CCE.AGENCIA, FAV.CODIGO_AGENCIA) || '-' || NVL(CCE.DIGITO_AGENCIA, "
                       "FAV.DIGITO_AGENCIA) "
                       "CODIGO_AGENCIA_FAV,"),
        QStringLiteral("       NVL(CCE.CONTA, FAV.CONTA_CORRENTE) || '-' || NVL(CCE.DIGITO_CONTA, "
                       "FAV.DIGITO_CONTA_CORRENTE) CONTA_CORRENTE_FAV,"),
        QStringLiteral("       CCE.TIPO_PESSOA TIPO_PESSOA_FAVORECIDO_CCE, CCE.CODIGO_BANCO "
                       "CODIGO_BANCO_FAVORECIDO_CCE,"),
        QStringLiteral(
            "       CCE.CONTA CONTA_FAVORECIDO_CCE, CCE.DIGITO_CONTA DIGITO_CONTA_FAVORECIDO_CCE,"),
        QStringLiteral("       CCE.AGENCIA AGENCIA_FAVORECIDO_CCE, CCE.DIGITO_AGENCIA DIGITO_AGENCIA_CCE,"),
        QStringLiteral(
            "       :ABERTO P_ABERTO, :LIQUIDADO P_LIQUIDADO, :VENCIDO P_VENCIDO, :EMPRESA P_EMPRESA,"),
        QStringLiteral(
            "       :CHAVE P_CHAVE, :RETORNO_PAGFOR P_RETORNO_PAGFOR, :NUMERO_TITULO P_NUMERO_TITULO,"),
        QStringLiteral(
            "       :CODIGO_ESPECIE P_CODIGO_ESPECIE, :NUMERO_TITULO_BANCO P_NUMERO_TITULO_BANCO,"),
        QStringLiteral(
            "       :FAVORECIDO P_FAVORECIDO, :NOME_FANTASIA P_NOME_FANTASIA, :DATA_EMISSAO P_DATA_EMISSAO,"),
        QStringLiteral(
            "       :DATA_VENCIMENTO P_DATA_VENCIMENTO, :DATA_BAIXA P_DATA_BAIXA, :VALOR P_VALOR,"),
        QStringLiteral(
            "       :CODIGO_FORNECEDOR P_CODIGO_FORNECEDOR, :NUMERO_ORDEM_VENDA P_NUMERO_ORDEM_VENDA,"),
        QStringLiteral("       :NUMERO_REFERENCIA_FRIGORIFICO P_NUMERO_REFERENCIA_FRIGORIFICO,"),
        QStringLiteral("       :NUMERO_REFERENCIA_CLIENTE P_NUMERO_REFERENCIA_CLIENTE, :USUARIO USUARIO"),
        QStringLiteral(
            "  FROM NORVA_FIN.TITULO_PAGAR T, NORVA_FIN.ESPECIE_TITULO E, NORVA_MAT.FORNECEDOR F,"),
        QStringLiteral("       NORVA_FIN.CLIENTE C, NORVA_FIN.INDICE I, NORVA.CONFIG_NORVA CFG, "
                       "NORVA_MAT.FORNECEDOR FAV,"),
        QStringLiteral(
            "       NORVA_FIS.EMPRESA EMP, NORVA_FIS.EMPRESA LOC, NORVA_FIN.BANCO B, NORVA_FIN.BANCO BF,"),
        QStringLiteral("       NORVA_FIN.CONTA_CORRENTE_ENTIDADE CCE,"),
        QStringLiteral("       (SELECT X.SEQUENCIAL_TITULO_PAGAR,"),
        QStringLiteral(
            "               SUBSTR(LISTAGG(DISTINCT X.NUMERO_ORDEM_VENDA, ', ') WITHIN GROUP (ORDER BY "
            "X.NUMERO_ORDEM_VENDA), 1, 100) NUMERO_ORDEM_VENDA,"),
        QStringLiteral(
            "               SUBSTR(LISTAGG(DISTINCT X.NUMERO_REFERENCIA_FRIGORIFICO, ', ') WITHIN GROUP "
            "(ORDER BY X.NUMERO_REFERENCIA_FRIGORIFICO), 1, 100) NUMERO_REFERENCIA_FRIGORIFICO,"),
        QStringLiteral(
            "               SUBSTR(LISTAGG(DISTINCT X.NUMERO_REFERENCIA_CLIENTE, ', ') WITHIN GROUP "
            "(ORDER BY X.NUMERO_REFERENCIA_CLIENTE), 1, 100) NUMERO_REFERENCIA_CLIENTE"),
        QStringLiteral("          FROM ("),
    };
    // The branches need different suffixes and the same column layout. UNION, rather than UNION
    // ALL, drops an order reached both through the invoice and from the title itself.
    l << ramoOrdemVenda(QStringLiteral("2"), true);
    l << QStringLiteral("         UNION");
    l << ramoOrdemVenda(QStringLiteral("3"), false);
    // Grouping by title gives OV at most one row each, so joining it cannot multiply the titles.
    // The outer joins keep a title whose related rows are missing, whereas the two company
    // conditions must both hold, and an empty company code fails them. BF is joined on the same
    // NVL that the select list uses for the payee's bank, entity account first and payee record
    // second; the two must stay alike, or the bank name would not belong to the code beside it.
    l << QStringLiteral("               ) X")
      << QStringLiteral("         GROUP BY X.SEQUENCIAL_TITULO_PAGAR) OV")
      << QStringLiteral(" WHERE E.SEQUENCIAL_ESPECIE_TITULO(+) = T.SEQUENCIAL_ESPECIE_TITULO")
      << QStringLiteral("   AND F.CODIGO_FORNECEDOR(+) = T.CODIGO_FORNECEDOR")
      << QStringLiteral("   AND C.CODIGO_CLIENTE(+) = T.CODIGO_CLIENTE")
      << QStringLiteral("   AND I.CODIGO_INDICE(+) = T.CODIGO_INDICE")
      << QStringLiteral("   AND FAV.CODIGO_FORNECEDOR(+) = T.CODIGO_FAVORECIDO")
      << QStringLiteral("   AND EMP.CODIGO_EMPRESA(+) = T.CODIGO_EMPRESA")
      << QStringLiteral("   AND LOC.CODIGO_EMPRESA(+) = T.CODIGO_EMPRESA_LOCAL")
      << QStringLiteral("   AND B.CODIGO_BANCO(+) = T.CODIGO_BANCO")
      << QStringLiteral("   AND CCE.ID_CONTA_CORRENTE_ENTIDADE(+) = T.ID_CONTA_CORRENTE_ENTIDADE")
      << QStringLiteral("   AND BF.CODIGO_BANCO(+) = NVL(CCE.CODIGO_BANCO, FAV.CODIGO_BANCO)")
      << QStringLiteral("   AND OV.SEQUENCIAL_TITULO_PAGAR(+) = T.SEQUENCIAL_TITULO_PAGAR")
      << QStringLiteral("   AND T.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM NORVA.EMPRESAS_PERMITIDAS)")
      << QStringLiteral(
             "   AND T.CODIGO_EMPRESA_LOCAL IN (SELECT CODIGO_EMPRESA FROM NORVA.EMPRESAS_PERMITIDAS)");
    // Placed after the fixed conditions because each block begins with AND, and before ORDER BY,
    // which must end the statement. Only this call asks for the sales-order blocks.
    l << condicoes(QStringLiteral("T"), QStringLiteral("E"), QStringLiteral("F"), true);
    // The title's key breaks ties between equal due dates, so the rows come in the same order on
    // every run.
    l << QStringLiteral(" ORDER BY T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_PAGAR");
    return l;
}

} // namespace titulos
