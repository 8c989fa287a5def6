// The in-process text's indirect-export rows of an item, from their five sources. Every source is
// held to exit notes whose order category is of sub-operation "EXP" and to a company whose XML
// version does not begin with "2"; the rows of the containers and of a standalone return are
// flagged for the builder, which shares the item's quantity among them.

#include "edoc/server/Tx2NFeConsultas.h"

namespace tx2::sql {

namespace {

// The columns of one source: registration cut to 12, key of the related NF-e, quantity, the
// apportionment flag, the item's quantity and the row's key.
QStringList colunas(
    const char* registro, const char* chaveNFe, const char* quantidade, bool rateia, const char* chave)
{
    return {
        QStringLiteral("SELECT SUBSTR(%1, 1, 12) \"nRE_I53\",").arg(QLatin1String(registro)),
        QStringLiteral("       %1 \"chNFe_I54\",").arg(QLatin1String(chaveNFe)),
        QStringLiteral("       TO_CHAR(%1, 'FM99999999990.0000') \"qExport_I55\",")
            .arg(QLatin1String(quantidade)),
        QStringLiteral("       '%1' \"AUX_RATEIO\",").arg(rateia ? u'1' : u'0'),
        QStringLiteral("       TO_CHAR(I.QUANTIDADE, 'TM9', 'NLS_NUMERIC_CHARACTERS=''.,''') "
                       "\"AUX_QUANTIDADE_ITEM\","),
        QStringLiteral("       %1 \"chave\"").arg(QLatin1String(chave)),
    };
}

void junta(QStringList& fontes, const QStringList& parte)
{
    if (!fontes.isEmpty())
        fontes << QStringLiteral(" UNION ALL");
    fontes << parte;
}

} // namespace

QStringList DetExportIndiretaNativo()
{
    QStringList sql {
        QStringLiteral("WITH /*PRG #2160*/ I AS ("),
        QStringLiteral("  SELECT IT.ID_ITEM_NOTA, IT.SEQUENCIAL_ITEM_SERVICO, IT.SEQUENCIAL_ITEM_PEDIDO,"),
        QStringLiteral("         IT.CODIGO_PRODUTO, IT.QUANTIDADE, NF.ID_NOTA_FISCAL, NF.FINALIDADE,"),
        QStringLiteral("         NS.ORIGEM, NS.SEQUENCIAL_PEDIDO, CP.VENDA_EXPORTACAO_INDIRETA,"),
        QStringLiteral("         CP.VENDA_EXPORTACAO_LOTE"),
        QStringLiteral("    FROM NORVA_NFE.ITEM_NOTA IT, NORVA_NFE.NOTA_FISCAL NF, NORVA_NFE.PARAMETROS PA,"),
        QStringLiteral("         NORVA_MAT.NOTA_SAIDA NS, NORVA_VEN.PEDIDO P, NORVA_VEN.CATEGORIA_PEDIDO CP"),
        QStringLiteral("   WHERE IT.ID_ITEM_NOTA = :ID_ITEM_NOTA"),
        QStringLiteral("     AND NF.ID_NOTA_FISCAL = IT.ID_NOTA_FISCAL"),
        QStringLiteral("     AND NF.TIPO_DOCUMENTO = 1"),
        QStringLiteral("     AND PA.CODIGO_EMPRESA = NF.CODIGO_EMPRESA"),
        QStringLiteral("     AND SUBSTR(NVL(PA.VERSAO_XML, ' '), 1, 1) <> '2'"),
        QStringLiteral("     AND NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL"),
        QStringLiteral("     AND P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO"),
        QStringLiteral("     AND CP.CODIGO_CATEGORIA = P.CATEGORIA"),
        QStringLiteral("     AND CP.SUB_OPERACAO = 'EXP')"),
    };
    QStringList fontes;
    // 1 and 2: an invoice of origin "A" takes the export rows of the item's service item, keyed by
    // their incoming invoice's NF-e (indirect export) or their outgoing invoice's (export batch).
    junta(fontes,
        colunas("E.REGISTRO_EXPORTACAO", "NE.CHAVE_ACESSO", "E.QUANTIDADE", false, "E.ROWID")
            << QStringLiteral("  FROM I, NORVA_MAT.ITEM_NOTA_EXPORTACAO E, NORVA_MAT.NOTA_ENTRADA NE")
            << QStringLiteral(" WHERE I.ORIGEM = 'A' AND I.VENDA_EXPORTACAO_INDIRETA = 1")
            << QStringLiteral("   AND E.SEQUENCIAL_ITEM_SERVICO = I.SEQUENCIAL_ITEM_SERVICO")
            << QStringLiteral("   AND NE.ID_NOTA_ENTRADA = E.ID_NOTA_ENTRADA"));
    junta(fontes,
        colunas("E.REGISTRO_EXPORTACAO", "NFS.CHAVE_ACESSO", "E.QUANTIDADE", false, "E.ROWID")
            << QStringLiteral("  FROM I, NORVA_MAT.ITEM_NOTA_EXPORTACAO E, NORVA_NFE.NOTA_FISCAL NFS")
            << QStringLiteral(" WHERE I.ORIGEM = 'A' AND I.VENDA_EXPORTACAO_LOTE = 1")
            << QStringLiteral("   AND E.SEQUENCIAL_ITEM_SERVICO = I.SEQUENCIAL_ITEM_SERVICO")
            << QStringLiteral("   AND NFS.ID_NOTA_FISCAL = E.ID_NOTA_FISCAL_SAIDA"));
    // 3 and 4: an invoice of origin "F" takes the order items' export rows of the item's material.
    junta(fontes,
        colunas("X.REGISTRO_EXPORTACAO", "NE.CHAVE_ACESSO", "X.QUANTIDADE", false, "X.ROWID")
            << QStringLiteral("  FROM I, NORVA_VEN.ITEM_PEDIDO_EXPORTACAO X, NORVA_MAT.NOTA_ENTRADA NE")
            << QStringLiteral(" WHERE I.ORIGEM = 'F' AND I.VENDA_EXPORTACAO_INDIRETA = 1")
            << QStringLiteral("   AND X.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO")
            << QStringLiteral("   AND X.CODIGO_PRODUTO = I.CODIGO_PRODUTO")
            << QStringLiteral("   AND NE.ID_NOTA_ENTRADA = X.ID_NOTA_ENTRADA"));
    junta(fontes,
        colunas("X.REGISTRO_EXPORTACAO", "NFS.CHAVE_ACESSO", "X.QUANTIDADE", false, "X.ROWID")
            << QStringLiteral("  FROM I, NORVA_VEN.ITEM_PEDIDO_EXPORTACAO X, NORVA_NFE.NOTA_FISCAL NFS")
            << QStringLiteral(" WHERE I.ORIGEM = 'F' AND I.VENDA_EXPORTACAO_LOTE = 1")
            << QStringLiteral("   AND X.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO")
            << QStringLiteral("   AND X.CODIGO_PRODUTO = I.CODIGO_PRODUTO")
            << QStringLiteral("   AND NFS.ID_NOTA_FISCAL = X.ID_NOTA_FISCAL_SAIDA"));
    // 5: the containers of an order marked for indirect export, the order's own or, for a return,
    // that of the invoice it returns with the same product; and the export rows of a standalone
    // return. These rows share the item's quantity.
    junta(fontes,
        colunas("CE.REGISTRO_EXPORTACAO", "CE.CHAVE_ACESSO_NFE", "NULL", true, "CE.ROWID")
            << QStringLiteral("  FROM I, NORVA_VEN.CONTAINER C, NORVA_VEN.CONTAINER_EXPORT_INDIRETA CE")
            << QStringLiteral(" WHERE C.EXPORTACAO_INDIRETA = 1")
            << QStringLiteral("   AND (C.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO")
            << QStringLiteral("        OR (I.FINALIDADE = 4 AND C.SEQUENCIAL_PEDIDO IN (")
            << QStringLiteral("              SELECT NSR.SEQUENCIAL_PEDIDO")
            << QStringLiteral(
                   "                FROM NORVA_NFE.NOTA_FISCAL_REFERENCIADA R, NORVA_MAT.NOTA_SAIDA NSR,")
            << QStringLiteral("                     NORVA_NFE.ITEM_NOTA ITR")
            << QStringLiteral("               WHERE R.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL")
            << QStringLiteral("                 AND NSR.ID_NOTA_FISCAL = R.ID_NOTA_FISCAL_REFERENCIADA")
            << QStringLiteral("                 AND ITR.ID_NOTA_FISCAL = NSR.ID_NOTA_FISCAL")
            << QStringLiteral("                 AND ITR.CODIGO_PRODUTO = I.CODIGO_PRODUTO)))")
            << QStringLiteral("   AND CE.SEQUENCIAL_CONTAINER = C.SEQUENCIAL_CONTAINER"));
    junta(fontes,
        colunas("DA.REGISTRO_EXPORTACAO", "DA.CHAVE_ACESSO_NFE", "NULL", true, "DA.ROWID")
            << QStringLiteral("  FROM I, NORVA_VEN.DEVOLUCAO_AVULSA_EXPORTACAO DA")
            << QStringLiteral(" WHERE DA.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL")
            << QStringLiteral("   AND DA.CODIGO_PRODUTO = I.CODIGO_PRODUTO"));
    return sql << fontes;
}

} // namespace tx2::sql
