/*
 * Holds four Oracle queries as lists of text lines; the functions take no arguments, share no
 * state and run nothing, and the values of the note are left as named binds. The first three
 * queries format in the database, so each row arrives as one finished piece of text, while the
 * titles query returns separate columns. Some lines start with a keyword and no leading space,
 * such as UNION ALL, so the lines must be joined with a space or line break.
 */
#include <QString>
#include <QStringList>

#include "printing/purchase/NFeTipos.h"

// The statements that complete a note's text: the additional information of its kind, the
// producer-note total and instalments of a cattle settlement, and the billing titles.
namespace nfe_tipos {

// One branch per source, each selected only for the kinds it serves (:TPNF).
QStringList informacoesAdicionais()
{
    // :SEQUENCIAL_NOTA is an outgoing note for 'F', 'A' and 'DE' but an incoming one for 'FE' and
    // 'DS', so the :TPNF tests keep equal numbers of the two tables apart. HAVING stops the first
    // branch from returning its label with no amount, as a SUM without GROUP BY yields a row even
    // over no items. DISTINCT folds the same text repeated by several items. 'DS' finds its items
    // and state through the outgoing note it refers to. The first branch writes 1234.5 as
    // 1.234,50, the second as 1234.50. No ORDER BY fixes the order of the rows.
    return {
        QStringLiteral("SELECT /*PRG #8110*/ 'VALOR DO ICMS DESCONTADO R$ '||"),
        QStringLiteral("       TRIM(TO_CHAR(SUM(I.VALOR_ICMS), 'FM999G999G999G990D00', "
                       "'NLS_NUMERIC_CHARACTERS='',.''')) OBSERVACAO"),
        QStringLiteral("  FROM NORVA_VEN.ITEM_SAIDA_PRODUTO I"),
        QStringLiteral(
            "  JOIN NORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA"),
        QStringLiteral("  JOIN NORVA_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO"),
        QStringLiteral("  JOIN NORVA_VEN.CATEGORIA_PEDIDO CP ON CP.CODIGO_CATEGORIA = PE.CODIGO_CATEGORIA"),
        QStringLiteral(" WHERE :TPNF = 'F'"),
        QStringLiteral("   AND I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA"),
        QStringLiteral("   AND NVL(CP.ORGAO_PUBLICO, 0) = 1"),
        QStringLiteral("HAVING COUNT(1) > 0"),
        QStringLiteral("UNION ALL"),
        QStringLiteral("SELECT 'Nat. Op.: '||T.CODIGO_NATUREZA_OPERACAO||' Base Calc. Prod.: '||"),
        QStringLiteral("       TRIM(TO_CHAR(T.BASE_CALCULO, 'FM999999999990.00'))||' Valor '||"),
        QStringLiteral("       DECODE(T.TIPO_IMPOSTO, 1, 'ICMS', 3, 'PIS', 4, 'COFINS')||' Prod.: '||"),
        QStringLiteral("       TRIM(TO_CHAR(T.VALOR, 'FM999999999990.00'))||' Aliq.: '||"),
        QStringLiteral(
            "       TRIM(TO_CHAR(T.ALIQUOTA, 'FM990.00'))||' '||SUBSTR(T.OBSERVACOES, 1, 20)||'; '"),
        QStringLiteral("  FROM NORVA_FIS.TRIBUTACAO_SAIDA T"),
        QStringLiteral(
            "  JOIN NORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA"),
        QStringLiteral("  JOIN NORVA_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO"),
        QStringLiteral("  JOIN NORVA_VEN.CATEGORIA_PEDIDO CP ON CP.CODIGO_CATEGORIA = PE.CODIGO_CATEGORIA"),
        QStringLiteral(" WHERE :TPNF IN ('F', 'A')"),
        QStringLiteral("   AND T.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA"),
        QStringLiteral("   AND T.TIPO_IMPOSTO IN (1, 3, 4)"),
        QStringLiteral("   AND T.TIPO_TRIBUTACAO = 1"),
        QStringLiteral("   AND NVL(CP.CALCULA_ICMS_FRETE, 0) = 0"),
        QStringLiteral("   AND NVL(CP.CATEGORIA_SEROSA, 0) = 0"),
        QStringLiteral("UNION ALL"),
        QStringLiteral("SELECT DISTINCT GI.OBSERVACAO"),
        QStringLiteral("  FROM NORVA_VEN.ITEM_SAIDA_PRODUTO I"),
        QStringLiteral(
            "  JOIN NORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA"),
        QStringLiteral("  JOIN NORVA_VEN.PRODUTO PRD ON PRD.CODIGO_PRODUTO = I.CODIGO_PRODUTO"),
        QStringLiteral(
            "  JOIN NORVA_FIS.GRUPO_ICMS_REGIAO GI ON GI.CODIGO_GRUPO_ICMS = PRD.CODIGO_GRUPO_ICMS"),
        QStringLiteral("                                    AND GI.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        QStringLiteral("                                    AND GI.ESTADO = NS.UF"),
        QStringLiteral(" WHERE :TPNF IN ('F', 'A', 'DE')"),
        QStringLiteral("   AND I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA"),
        QStringLiteral("   AND GI.OBSERVACAO IS NOT NULL"),
        QStringLiteral("UNION ALL"),
        QStringLiteral("SELECT GN.OBSERVACAO"),
        QStringLiteral("  FROM NORVA_MAT.NOTA_ENTRADA NE"),
        QStringLiteral("  JOIN NORVA_FIS.NATUREZA_OPERACAO NO ON NO.CODIGO_NATUREZA_OPERACAO = "
                       "NE.CODIGO_NATUREZA_DEVOLUCAO"),
        QStringLiteral("  JOIN NORVA_FIS.GRUPO_ICMS GN ON GN.CODIGO_GRUPO_ICMS = NO.CODIGO_GRUPO_ICMS"),
        QStringLiteral(" WHERE :TPNF = 'FE'"),
        QStringLiteral("   AND NE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA"),
        QStringLiteral("   AND GN.OBSERVACAO IS NOT NULL"),
        QStringLiteral("UNION ALL"),
        QStringLiteral("SELECT DISTINCT GI.OBSERVACAO"),
        QStringLiteral("  FROM NORVA_MAT.NOTA_ENTRADA NE"),
        QStringLiteral("  JOIN NORVA_MAT.NOTA_SAIDA R ON R.ID_NOTA_FISCAL = NE.ID_NOTA_FISCAL_REFERENCIA"),
        QStringLiteral(
            "  JOIN NORVA_VEN.ITEM_SAIDA_PRODUTO I ON I.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA"),
        QStringLiteral("  JOIN NORVA_VEN.PRODUTO PRD ON PRD.CODIGO_PRODUTO = I.CODIGO_PRODUTO"),
        QStringLiteral(
            "  JOIN NORVA_FIS.GRUPO_ICMS_REGIAO GI ON GI.CODIGO_GRUPO_ICMS = PRD.CODIGO_GRUPO_ICMS"),
        QStringLiteral("                                    AND GI.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        QStringLiteral("                                    AND GI.ESTADO = R.UF"),
        QStringLiteral(" WHERE :TPNF = 'DS'"),
        QStringLiteral("   AND NE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA"),
        QStringLiteral("   AND GI.OBSERVACAO IS NOT NULL"),
    };
}

// The SUM has no GROUP BY, so exactly one row comes back even when no producer note matches, and
// NVL then makes it 'Total NFP.: 0,00;'. Order, property and incoming note must all match; a null
// bind matches nothing and also gives zero.
QStringList totalNotasProdutor()
{
    // The explicit NLS setting makes the comma the decimal mark and the point the group mark
    // whatever the session uses: 12500 becomes 12.500,00. The mask holds twelve integer digits,
    // and a larger total would print as # signs.
    return {
        QStringLiteral("SELECT /*PRG #8110*/ 'Total NFP.: '||"),
        QStringLiteral("       TRIM(TO_CHAR(NVL(SUM(NP.VALOR_TOTAL), 0), 'FM999G999G999G990D00', "
                       "'NLS_NUMERIC_CHARACTERS='',.'''))||';' NFP_VALOR_TOTAL"),
        QStringLiteral("  FROM NORVA_PEC.NOTA_PRODUTOR NP"),
        QStringLiteral(" WHERE NP.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"),
        QStringLiteral("   AND NP.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL"),
        QStringLiteral("   AND NP.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA"),
    };
}

// Gives one row per payment row of the settlement, earliest due date first, and none when there
// are no payments. Sorting uses the date column itself, since the DD/MM/YYYY text would sort by
// day.
QStringList parcelasAcerto()
{
    // The leading space and closing semicolon let the rows be strung together as they are: 1500
    // gives ' Vlr.: 1.500,00 Venc.: ', then the date and ';'.
    return {
        QStringLiteral("SELECT /*PRG #8110*/ ' Vlr.: '||TRIM(TO_CHAR(AF.VALOR, 'FM999G999G999G990D00', "
                       "'NLS_NUMERIC_CHARACTERS='',.'''))||"),
        QStringLiteral("       ' Venc.: '||TO_CHAR(AF.DATA_VENCIMENTO, 'DD/MM/YYYY')||';' NPR"),
        QStringLiteral("  FROM NORVA_PEC.ACERTO_FORMA_PAGAMENTO AF"),
        QStringLiteral(" WHERE AF.ID_ACERTO = :ID_ACERTO"),
        QStringLiteral(" ORDER BY AF.DATA_VENCIMENTO"),
    };
}

// The titles of the note, or of its order when the note has none of its own; titles of a
// representative whose commission is composed ("R") are left out.
QStringList titulos()
{
    // SUM with OVER () repeats the totals on each title's row, after the WHERE has filtered.
    // Titles of 100 with discount 10 and of 50 with none give VORIG 150.00, VDESC 10.00 and VLIQ
    // 140.00 on both rows; VDUP is before discount, so it adds up to VORIG. The OR is tested title
    // by title: the note's own titles and its order's unassigned ones can come back together,
    // while those tied to another note stay out. NVL keeps titles without a representative, since
    // null <> 'R' would reject them. With no titles there are no rows, hence no totals.
    return {
        QStringLiteral("SELECT /*PRG #8110*/ :NFAT NFAT,"),
        QStringLiteral("       TO_CHAR(SUM(TR.VALOR * NVL(TR.FATOR_CORRECAO, 1)) OVER (), "
                       "'FM999999999999990.00') VORIG,"),
        QStringLiteral("       TO_CHAR(SUM(NVL(TR.DESCONTO, 0)) OVER (), 'FM999999999999990.00') VDESC,"),
        QStringLiteral(
            "       TO_CHAR(SUM(TR.VALOR * NVL(TR.FATOR_CORRECAO, 1) - NVL(TR.DESCONTO, 0)) OVER (), "
            "'FM999999999999990.00') VLIQ,"),
        QStringLiteral("       TR.NUMERO_TITULO NDUP,"),
        QStringLiteral("       TO_CHAR(TR.DATA_VENCIMENTO, 'YYYY-MM-DD') DVENC,"),
        QStringLiteral("       TO_CHAR(TR.VALOR * NVL(TR.FATOR_CORRECAO, 1), 'FM999999999999990.00') VDUP"),
        QStringLiteral("  FROM NORVA_FIN.TITULO_RECEBER TR"),
        QStringLiteral("  JOIN NORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA"),
        QStringLiteral(
            "  LEFT JOIN NORVA_VEN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = TR.CODIGO_REPRESENTANTE"),
        QStringLiteral(" WHERE (TR.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA"),
        QStringLiteral(
            "        OR (TR.SEQUENCIAL_NOTA_SAIDA IS NULL AND TR.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO))"),
        QStringLiteral("   AND NVL(RP.TIPO_COMISSAO, ' ') <> 'R'"),
        QStringLiteral(" ORDER BY TR.DATA_VENCIMENTO, TR.NUMERO_TITULO"),
    };
}

} // namespace nfe_tipos
