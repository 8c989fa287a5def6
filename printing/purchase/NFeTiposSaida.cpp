/*
 * Builds the SQL text for the three outgoing kinds: "F", "A" and "DE". Their header, list and item
 * statements come from the same helpers, and what varies is passed in: the joins that reach the
 * recipient, whether the list names a supplier, and the table and issuer of a referenced note.
 * faturamento(), avulsa() and devolucaoEntrada() each assemble one TipoNota by value and set the
 * optional members that apply. Nothing is queried or kept between calls; the incoming side's
 * tipos() calls each of the three once and stores the results.
 */
#include <QString>
#include <QStringList>

#include "printing/purchase/NFeColunas.h"
#include "printing/purchase/NFeTipos.h"

// Outgoing notes (NORVA_MAT.NOTA_SAIDA `NS`): the same columns as the incoming kinds, from the
// outgoing invoice, its items (NORVA_VEN.ITEM_SAIDA_PRODUTO) and tax rows (NORVA_FIS.TRIBUTACAO_SAIDA).
namespace nfe_tipos::saida {

namespace {

// The alias given to the shared column and join fragments. The literal lines of cabecalho() write
// NS directly, so a different value here would leave the fragments naming an alias that the FROM
// clause does not define.
QString aliasNota()
{
    return QStringLiteral("NS");
}

// The recipient of an outgoing note: its customer's entity, or for a return its supplier's.
QStringList entidadeCliente()
{
    // Both joins are inner, so a note without a customer, or whose customer has no entity, gives
    // no header row. C has to come before EN because EN's condition reads it.
    return {
        QStringLiteral("  JOIN NORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE"),
        QStringLiteral("  JOIN NORVA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = C.ID_ENTIDADE"),
    };
}

// Counterpart of entidadeCliente() for returns to a supplier. It ends in the same alias EN, which
// lets cabecalho() take either list without changing any column.
QStringList entidadeFornecedor()
{
    // Inner joins again: there is no fallback to a customer here, unlike the incoming function of
    // the same name, so a return without a supplier is not read.
    return {
        QStringLiteral("  JOIN NORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NS.CODIGO_FORNECEDOR"),
        QStringLiteral("  JOIN NORVA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = F.ID_ENTIDADE"),
    };
}

// Kind "F" also delivers the load and the delivery place (G record) and the seal (X33 record).
QStringList cabecalho(const QStringList& entidade)
{
    using namespace colunas;
    // Tax types 1 and 5 feed the ICMS and ICMS-ST base and value, 2 IPI, 3 PIS, 4 COFINS. They are
    // summed per note first so the join adds no rows: two type 1 rows of 100 and 50 give one base
    // of 150.00. The delivery place is an outer join; without one, CNPJentr and the address are a
    // blank and nroentr is 'SN', but city code, city name and state are null. indPag is '0' for
    // TIPO_COBRANCA 'V' and '1' otherwise, null included. A missing exit date takes the issue
    // date. Remarks are cut to 255 characters before line breaks are removed.
    return concatena({
        {
            QStringLiteral("SELECT /*PRG #8110*/ NS.SEQUENCIAL_NOTA_SAIDA SEQUENCIAL_NOTA,"),
            QStringLiteral("       NS.CODIGO_EMPRESA,"),
            QStringLiteral("       NVL(NS.ID_NOTA_FISCAL, 0) ID_NOTA_FISCAL,"),
            QStringLiteral("       NS.SEQUENCIAL_ROMANEIO,"),
            QStringLiteral("       NS.SEQUENCIAL_LOCAL_ENTREGA sequencial_local_entrega,"),
            QStringLiteral("       TRIM(P.VERSAO_XML_NFE) versao,"),
            QStringLiteral("       'NFe'||NORVA_MAT.CHAVE_ACESSO_NFE(NS.SEQUENCIAL_NOTA_SAIDA, 'S') id,"),
            QStringLiteral("       NORVA.CODIGO_UF_IBGE(EMP.ESTADO) cUF,"),
            QStringLiteral("       LPAD(NS.SEQUENCIAL_NOTA_SAIDA, 9, '0') cNF,"),
            QStringLiteral(
                "       SUBSTR(NORVA_MAT.CONCATENA_CFOP_SAIDA(NS.SEQUENCIAL_NOTA_SAIDA), 1, 60) natOp,"),
            QStringLiteral("       DECODE(NS.TIPO_COBRANCA, 'V', '0', '1') indPag,"),
            QStringLiteral("       '55' mod,"),
            QStringLiteral("       NVL(NORVA.SO_NUMERO(NS.SERIE), '1') serie,"),
            QStringLiteral("       NS.NOTA_SAIDA nNF,"),
            QStringLiteral("       TO_CHAR(NS.DATA_EMISSAO, 'YYYY-MM-DD') dEmi,"),
            QStringLiteral("       TO_CHAR(NVL(NS.DATA_SAIDA, NS.DATA_EMISSAO), 'YYYY-MM-DD') dSaiEnt,"),
            QStringLiteral("       '1' tpNF,"),
            QStringLiteral("       CID_EMP.CODIGO_MUNICIPIO_IBGE cMunFG,"),
            QStringLiteral("       NVL(P.FORMATO_IMPRESSAO_DANFE, 1) tpImp,"),
            QStringLiteral("       '1' tpEmis,"),
            QStringLiteral(
                "       SUBSTR(NORVA_MAT.CHAVE_ACESSO_NFE(NS.SEQUENCIAL_NOTA_SAIDA, 'S'), 44, 1) cDV,"),
            QStringLiteral("       NVL(P.IDENTIFICACAO_AMBIENTE_NFE, 2) tpAmb,"),
            QStringLiteral("       '1' finNFe,"),
            QStringLiteral("       '3' procEmi,"),
            QStringLiteral("       TRIM(P.VERSAO_PROCESSO_EMISSAO_NFE) verProc,"),
        },
        emitente(),
        destinatario(),
        {
            QStringLiteral("       NVL(LPAD(NORVA.SO_NUMERO(LE.CPF_CNPJ), 14, '0'), ' ') CNPJentr,"),
            QStringLiteral("       NVL(TRIM(LE.ENDERECO), ' ') xLgrentr,"),
            QStringLiteral("       NVL(TRIM(LE.NUMERO), 'SN') nroentr,"),
            QStringLiteral("       ' ' xCplentr,"),
            QStringLiteral("       NVL(TRIM(LE.BAIRRO), ' ') xBairroentr,"),
            QStringLiteral("       CID_LE.CODIGO_MUNICIPIO_IBGE cMunentr,"),
            QStringLiteral("       INITCAP(TRIM(CID_LE.NOME)) xMunentr,"),
            QStringLiteral("       CID_LE.ESTADO UFentr,"),
            QStringLiteral("       TO_CHAR(NVL(TS.BASE_ICMS, 0), 'FM999999999999990.00') vBC_ICMS,"),
            QStringLiteral("       TO_CHAR(NVL(TS.ICMS, 0), 'FM999999999999990.00') vICMS,"),
            QStringLiteral("       TO_CHAR(NVL(TS.BASE_ICMS_ST, 0), 'FM999999999999990.00') vBCST_ICMS,"),
            QStringLiteral("       TO_CHAR(NVL(TS.ICMS_ST, 0), 'FM999999999999990.00') vST,"),
            QStringLiteral("       TO_CHAR(NVL(NS.TOTAL_PRODUTOS, 0), 'FM999999999999990.00') vProd,"),
            QStringLiteral("       DECODE(NVL(P.EXIBE_VALOR_FRETE_NFE, 0), 0, ' ',"),
            QStringLiteral("              TO_CHAR(NVL(NS.FRETE, 0), 'FM999999999999990.00')) vFrete,"),
            QStringLiteral("       TO_CHAR(NVL(NS.SEGURO, 0), 'FM999999999999990.00') vSeg,"),
            QStringLiteral("       TO_CHAR(NVL(NS.DESCONTOS, 0), 'FM999999999999990.00') vDesc,"),
            QStringLiteral("       ' ' vII,"),
            QStringLiteral("       TO_CHAR(NVL(TS.IPI, 0), 'FM999999999999990.00') vIPI,"),
            QStringLiteral("       TO_CHAR(NVL(TS.PIS, 0), 'FM999999999999990.00') vPIS,"),
            QStringLiteral("       TO_CHAR(NVL(TS.COFINS, 0), 'FM999999999999990.00') vCOFINS,"),
            QStringLiteral("       TO_CHAR(NVL(NS.DESPESAS_ACESSORIAS, 0), 'FM999999999999990.00') vOutro,"),
            QStringLiteral("       TO_CHAR(NVL(NS.VALOR_TOTAL, 0), 'FM999999999999990.00') vNF,"),
        },
        transporte(aliasNota()),
        {
            QStringLiteral(
                "       TO_CHAR((SELECT NVL(SUM(I.QUANTIDADE_UND), 0) FROM NORVA_VEN.ITEM_SAIDA_PRODUTO I"),
            QStringLiteral("                 WHERE I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA), "
                           "'FM999999999999999') qVol,"),
            QStringLiteral("       NVL(TRIM(NS.ESPECIE_VOLUMES), ' ') esp,"),
            QStringLiteral("       NVL(TRIM(NS.MARCA_VOLUMES), ' ') marca,"),
            QStringLiteral("       ' ' nVol,"),
            QStringLiteral("       TO_CHAR(ROUND(NVL(NS.PESO_LIQUIDO, 0), NVL(P.CASA_DECIMAL_PESO_NFE, 3)), "
                           "'FM999999999999990.000') pesoL,"),
            QStringLiteral("       TO_CHAR(ROUND(NVL(NS.PESO_BRUTO, 0), NVL(P.CASA_DECIMAL_PESO_NFE, 3)), "
                           "'FM999999999999990.000') pesoB,"),
            QStringLiteral("       NVL(TRIM(NS.LACRE), ' ') nLacre,"),
            QStringLiteral("       ' ' infAdFisco,"),
            QStringLiteral(
                "       TRIM(REPLACE(REPLACE(SUBSTR(TRIM(NS.OBSERVACOES_CORPO), 1, 255), CHR(13), ''), "
                "CHR(10), '')) infCpl"),
            QStringLiteral("  FROM NORVA_MAT.NOTA_SAIDA NS"),
        },
        juncoesEmitente(aliasNota()),
        entidade,
        juncoesDestinatario(aliasNota(), QStringLiteral("NORVA_PEC.PROPRIEDADE_RURAL")),
        {
            QStringLiteral("  LEFT JOIN NORVA_FIN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = "
                           "NS.SEQUENCIAL_LOCAL_ENTREGA"),
            QStringLiteral("  LEFT JOIN NORVA_FIN.CEP CEP_LE ON CEP_LE.CEP = LE.CEP"),
            QStringLiteral(
                "  LEFT JOIN NORVA_FIN.CIDADE CID_LE ON CID_LE.CODIGO_CIDADE = CEP_LE.CODIGO_CIDADE"),
            QStringLiteral("  LEFT JOIN (SELECT TR.SEQUENCIAL_NOTA_SAIDA,"),
            QStringLiteral(
                "                    SUM(DECODE(TR.TIPO_IMPOSTO, 1, TR.BASE_CALCULO, 0)) BASE_ICMS,"),
            QStringLiteral("                    SUM(DECODE(TR.TIPO_IMPOSTO, 1, TR.VALOR, 0)) ICMS,"),
            QStringLiteral(
                "                    SUM(DECODE(TR.TIPO_IMPOSTO, 5, TR.BASE_CALCULO, 0)) BASE_ICMS_ST,"),
            QStringLiteral("                    SUM(DECODE(TR.TIPO_IMPOSTO, 5, TR.VALOR, 0)) ICMS_ST,"),
            QStringLiteral("                    SUM(DECODE(TR.TIPO_IMPOSTO, 2, TR.VALOR, 0)) IPI,"),
            QStringLiteral("                    SUM(DECODE(TR.TIPO_IMPOSTO, 3, TR.VALOR, 0)) PIS,"),
            QStringLiteral("                    SUM(DECODE(TR.TIPO_IMPOSTO, 4, TR.VALOR, 0)) COFINS"),
            QStringLiteral("               FROM NORVA_FIS.TRIBUTACAO_SAIDA TR"),
            QStringLiteral(
                "              GROUP BY TR.SEQUENCIAL_NOTA_SAIDA) TS ON TS.SEQUENCIAL_NOTA_SAIDA = "
                "NS.SEQUENCIAL_NOTA_SAIDA"),
        },
        juncoesTransporte(aliasNota()),
        { QStringLiteral("  JOIN NORVA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = NS.CODIGO_EMPRESA") },
        notasSolicitadas(QStringLiteral("NS.SEQUENCIAL_NOTA_SAIDA"), QStringLiteral("NS.NOTA_SAIDA")),
    });
}

// The list statement names the customer, or for a return the supplier.
QStringList lista(bool fornecedor)
{
    // Both tables get the alias F, so the rest of the statement can be the same for either party
    // and differs just by the code column.
    const QString tabela
        = fornecedor ? QStringLiteral("NORVA_MAT.FORNECEDOR F") : QStringLiteral("NORVA_FIN.CLIENTE F");
    // The column has the same name in the note and in the party's table, which is what lets one
    // value serve both sides of the join.
    const QString codigo
        = fornecedor ? QStringLiteral("CODIGO_FORNECEDOR") : QStringLiteral("CODIGO_CLIENTE");
    // arg() replaces each occurrence of %1, so the single call on the join line yields
    // N.CODIGO_CLIENTE = F.CODIGO_CLIENTE (+) for a customer. The outer join keeps the note's row
    // when the party is not found. The name comes from RAZAO_SOCIAL and not from the entity, so
    // the text can differ from what the header reads through EN. Padding and the 40-character cut
    // follow the incoming lists.
    return {
        QStringLiteral(
            "SELECT  /*PRG #8110*/ TO_CHAR(N.NOTA_SAIDA,'FM000000000') NOTA, LPAD(N.SERIE,3,'0') SERIE, "
            "SUBSTR(F.%1||' - '||F.RAZAO_SOCIAL,1,40) DESTINATARIO ")
            .arg(codigo),
        QStringLiteral("  FROM NORVA_MAT.NOTA_SAIDA N, "),
        QStringLiteral("       %1 ").arg(tabela),
        QStringLiteral(" WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA"),
        QStringLiteral("   AND N.%1 = F.%1 (+)").arg(codigo),
        QStringLiteral(" ORDER BY N.SERIE, N.NOTA_SAIDA"),
    };
}

// The item columns of an outgoing note, derived as the incoming ones are.
QStringList itens()
{
    // X must offer the same column names as the incoming items, because etiquetasItem() heads both
    // statements. The sources differ in places: a discount is shown per item, as a blank when it
    // is zero or null; vBC is the item's own base, with no test on the note's total; CRIA_TAG_O is
    // always 'SIM', so no configuration table is joined; and a null IPI situation becomes '53',
    // not '52'. A quantity of 2.5 prints as '2.5000'. PRODUTO is an inner join, so an item whose
    // product is missing is left out, while a missing fiscal classification only leaves NCM null.
    return colunas::etiquetasItem()
        + QStringList {
              QStringLiteral("  FROM (SELECT ROW_NUMBER() OVER (ORDER BY I.SEQUENCIAL_ITEM_SAIDA) nItem,"),
              QStringLiteral("               ' ' infAdProd,"),
              QStringLiteral("               I.CODIGO_PRODUTO cProd,"),
              QStringLiteral("               ' ' cEAN,"),
              QStringLiteral("               SUBSTR(NVL(I.DESCRICAO, PRD.DESCRICAO), 1, 120) xProd,"),
              QStringLiteral("               LPAD(REPLACE(CF.CODIGO_NCM, '.', ''), 8, '0') NCM,"),
              QStringLiteral("               ' ' EX_TIPI,"),
              QStringLiteral("               ' ' genero,"),
              QStringLiteral("               TO_CHAR(I.CODIGO_NATUREZA_OPERACAO, 'FM0000') CFOP,"),
              QStringLiteral("               I.UNIDADE uCom,"),
              QStringLiteral("               TO_CHAR(I.QUANTIDADE, 'FM999999999990.0000') qCom,"),
              QStringLiteral("               TO_CHAR(I.VALOR_UNITARIO, 'FM99999999990.0000') vUnCom,"),
              QStringLiteral("               TO_CHAR(I.VALOR_TOTAL, 'FM999999999999990.00') vProd,"),
              QStringLiteral("               ' ' cEANtrib,"),
              QStringLiteral("               I.UNIDADE uTrib,"),
              QStringLiteral("               TO_CHAR(I.QUANTIDADE, 'FM999999999990.0000') qTrib,"),
              QStringLiteral("               TO_CHAR(I.VALOR_UNITARIO, 'FM99999999990.0000') vUnTrib,"),
              QStringLiteral("               ' ' vFrete,"),
              QStringLiteral("               ' ' vSeg,"),
              QStringLiteral("               DECODE(NVL(I.DESCONTO, 0), 0, ' ', TO_CHAR(I.DESCONTO, "
                             "'FM999999999999990.00')) vDesc,"),
              QStringLiteral("               '0' orig,"),
              QStringLiteral(
                  "               NVL(SUBSTR(LPAD(I.SITUACAO_TRIBUTARIA, 3, '0'), 2, 2), '40') CST,"),
              QStringLiteral("               NVL(TO_CHAR(I.MODALIDADE_ICMS, 'FM0'), '3') modBC,"),
              QStringLiteral(
                  "               TO_CHAR(NVL(I.BASE_CALCULO_ICMS, 0), 'FM999999999999990.00') vBC,"),
              QStringLiteral("               TO_CHAR(NVL(I.ALIQUOTA_ICMS, 0), 'FM99990.00') pICMS,"),
              QStringLiteral("               TO_CHAR(NVL(I.VALOR_ICMS, 0), 'FM999999999999990.00') vICMS,"),
              QStringLiteral("               '3' modBCST,"),
              QStringLiteral("               ' ' pMVast,"),
              QStringLiteral("               DECODE(NVL(I.ALIQUOTA_REDUCAO_ICMS_ST, 0), 0, ' ',"),
              QStringLiteral(
                  "                      TO_CHAR(I.ALIQUOTA_REDUCAO_ICMS_ST, 'FM99990.00')) pRedBCST,"),
              QStringLiteral(
                  "               TO_CHAR(NVL(I.BASE_CALCULO_ICMS_ST, 0), 'FM999999999999990.00') vBCST,"),
              QStringLiteral("               TO_CHAR(NVL(I.ALIQUOTA_ICMS_ST, 0), 'FM99990.00') pICMSST,"),
              QStringLiteral(
                  "               TO_CHAR(NVL(I.VALOR_ICMS_ST, 0), 'FM999999999999990.00') vICMSST,"),
              QStringLiteral("               DECODE(NVL(I.REDUCAO_ICMS, 0), 0, ' ', TO_CHAR(I.REDUCAO_ICMS, "
                             "'FM99990.00')) pRedBC,"),
              QStringLiteral("               'SIM' CRIA_TAG_O,"),
              QStringLiteral("               ' ' clEnq,"),
              QStringLiteral("               ' ' CNPJProd,"),
              QStringLiteral("               ' ' cSelo,"),
              QStringLiteral("               ' ' qSelo,"),
              QStringLiteral("               '999' cEnq,"),
              QStringLiteral(
                  "               NVL(SUBSTR(LPAD(I.SITUACAO_TRIBUTARIA_IPI, 3, '0'), 2, 2), '53') CST_IPI,"),
              QStringLiteral("               TO_CHAR(NVL(I.VALOR_IPI, 0), 'FM999999999999990.00') vIPI,"),
              QStringLiteral(
                  "               TO_CHAR(NVL(I.BASE_CALCULO_IPI, 0), 'FM999999999999990.00') vBCIPI,"),
              QStringLiteral("               TO_CHAR(NVL(I.ALIQUOTA_IPI, 0), 'FM99990.00') pIPI,"),
              QStringLiteral(
                  "               NVL(SUBSTR(LPAD(I.SITUACAO_TRIBUTARIA_PIS, 3, '0'), 2, 2), '07') CST_PIS,"),
              QStringLiteral(
                  "               TO_CHAR(NVL(I.BASE_CALCULO_PIS, 0), 'FM999999999999990.00') vBC_PIS,"),
              QStringLiteral("               TO_CHAR(NVL(I.ALIQUOTA_PIS, 0), 'FM99990.00') pPIS,"),
              QStringLiteral("               TO_CHAR(NVL(I.VALOR_PIS, 0), 'FM999999999999990.00') vPIS,"),
              QStringLiteral("               TO_CHAR(I.QUANTIDADE, 'FM999999999990.0000') qBCProd,"),
              QStringLiteral("               TO_CHAR(NVL(I.VALOR_PIS, 0), 'FM999999999990.0000') vAliqProd,"),
              QStringLiteral(
                  "               NVL(SUBSTR(LPAD(I.SITUACAO_TRIBUTARIA_COFINS, 3, '0'), 2, 2), '07') "
                  "CST_CONFINS,"),
              QStringLiteral("               TO_CHAR(NVL(I.BASE_CALCULO_COFINS, 0), 'FM999999999999990.00') "
                             "vBC_COFINS,"),
              QStringLiteral("               TO_CHAR(NVL(I.ALIQUOTA_COFINS, 0), 'FM99990.00') pCOFINS,"),
              QStringLiteral(
                  "               TO_CHAR(NVL(I.VALOR_COFINS, 0), 'FM999999999999990.00') vCOFINS,"),
              QStringLiteral("               TO_CHAR(I.QUANTIDADE, 'FM999999999990.0000') qBCProd_COFINS,"),
              QStringLiteral(
                  "               TO_CHAR(NVL(I.VALOR_COFINS, 0), 'FM999999999990.0000') vAliqProd_COFINS"),
              QStringLiteral("          FROM NORVA_VEN.ITEM_SAIDA_PRODUTO I"),
              QStringLiteral("          JOIN NORVA_VEN.PRODUTO PRD ON PRD.CODIGO_PRODUTO = I.CODIGO_PRODUTO"),
              QStringLiteral(
                  "          LEFT JOIN NORVA_FIS.CLASSIFICACAO_FISCAL CF ON CF.CODIGO_CLASSIFICACAO = "
                  "PRD.CODIGO_CLASSIFICACAO"),
              QStringLiteral("         WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA"),
              QStringLiteral("         ORDER BY I.SEQUENCIAL_ITEM_SAIDA) X"),
          };
}

// The note the outgoing invoice refers to: its NF-e key when it has one (B13), else its paper
// fields (B14) with its issuer's tax number `cnpj` (reached through `emissor`); TIPO "C" for a
// complementary note, "D" otherwise. `observacao` names the number and date of the referenced note.
QStringList referenciadas(
    const QString& notas, const QString& numero, const QString& cnpj, const QStringList& emissor)
{
    // `notas` and `numero` must belong together: NORVA_MAT.NOTA_SAIDA with NOTA_SAIDA gives
    // R.NOTA_SAIDA, both as nNF and inside the remark. The `emissor` joins stand after R and EMP
    // so that they can refer to them; they may be empty when `cnpj` already reads EMP. A note that
    // refers to nothing returns no rows, because the join to R is inner. The NF-e record is an
    // outer join, so a reference without one still returns its paper fields with a null refNFe.
    // NOTA_COMPLEMENTAR gives 'C' for 1 alone; 0 and null both give 'D'.
    return QStringList {
        QStringLiteral("SELECT /*PRG #8110*/ TRIM(NF.CHAVE_ACESSO) refNFe,"),
        QStringLiteral("       NORVA.CODIGO_UF_IBGE(EMP.ESTADO) cUF,"),
        QStringLiteral("       TO_CHAR(R.DATA_EMISSAO, 'YYMM') AAMM,"),
        QStringLiteral("       LPAD(NORVA.SO_NUMERO(%1), 14, '0') CNPJ,").arg(cnpj),
        QStringLiteral("       '01' mod,"),
        QStringLiteral("       NVL(NORVA.SO_NUMERO(R.SERIE), '1') serie,"),
        QStringLiteral("       R.%1 nNF,").arg(numero),
        QStringLiteral("       NS.ID_NOTA_FISCAL_REFERENCIA ID_NOTA_FISCAL,"),
        QStringLiteral("       DECODE(NS.NOTA_COMPLEMENTAR, 1, 'C', 'D') TIPO,"),
        QStringLiteral(
            "       ' Nota fiscal Nro. '||R.%1||' emitida em: '||TO_CHAR(R.DATA_EMISSAO, 'DD/MM/YYYY') "
            "observacao")
            .arg(numero),
        QStringLiteral("  FROM NORVA_MAT.NOTA_SAIDA NS"),
        QStringLiteral("  JOIN %1 R ON R.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL_REFERENCIA").arg(notas),
        QStringLiteral("  JOIN NORVA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = R.CODIGO_EMPRESA"),
    }
    + emissor
        + QStringList {
              QStringLiteral(
                  "  LEFT JOIN NORVA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL_REFERENCIA"),
              QStringLiteral(" WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA"),
          };
}

// One table for the three outgoing kinds, distinct from the incoming one, so an outgoing and an
// incoming note with the same key number do not meet in one table.
QString tabelaTextoSaida()
{
    return QStringLiteral("NORVA_MAT.ARQUIVO_TEXTO_NFE");
}
// Has to be the key column of the table above; the value to look up is what the header returns as
// SEQUENCIAL_NOTA.
QString chaveTextoSaida()
{
    return QStringLiteral("SEQUENCIAL_NOTA_SAIDA");
}

} // namespace

// Invoice to a customer. `referenciadas` keeps its empty default, so this is the one outgoing kind
// that points to no other note.
TipoNota faturamento()
{
    // Filled by position, where neighbouring members of the same type can be swapped unnoticed.
    // lista(false) and entidadeCliente() must agree, so that the list and the header name the same
    // party. The load, delivery and seal columns come from the common cabecalho(), so "A" and "DE"
    // select them as well.
    TipoNota tipo { QStringLiteral("F"), lista(false), cabecalho(entidadeCliente()), itens(),
        tabelaTextoSaida(), chaveTextoSaida() };
    // Set for all three outgoing kinds; among the incoming ones just DS and FE have it.
    tipo.complemento = true;
    // Goes with the receivable titles that titulos() selects. "F" and "A" set it; a return to a
    // supplier does not.
    tipo.cobranca = true;
    return tipo;
}

// Reads exactly the list, header and items of "F"; what sets it apart in this data is its code and
// the reference to an earlier note.
TipoNota avulsa()
{
    TipoNota tipo { QStringLiteral("A"), lista(false), cabecalho(entidadeCliente()), itens(),
        tabelaTextoSaida(), chaveTextoSaida() };
    // The referenced note is one of our own outgoing notes, so its issuer is the company already
    // joined as EMP and no further joins are needed; hence the empty last argument. The table and
    // the number column happen to share the name NOTA_SAIDA, but the first is schema-qualified and
    // the second is read through R.
    tipo.referenciadas = referenciadas(
        QStringLiteral("NORVA_MAT.NOTA_SAIDA"), QStringLiteral("NOTA_SAIDA"), QStringLiteral("EMP.CGC"), {});
    // Independent of the references: this flag concerns the complement's text, and either could be
    // set without the other.
    tipo.complemento = true;
    tipo.cobranca = true;
    return tipo;
}

// Return of goods to a supplier: it is an outgoing note, so it uses the outgoing table, items and
// text key, while the party and the referenced note come from the purchase side.
TipoNota devolucaoEntrada()
{
    // lista(true) and entidadeFornecedor() switch the list and the header to the supplier
    // together; changing one alone would list one party and address the note to another.
    TipoNota tipo { QStringLiteral("DE"), lista(true), cabecalho(entidadeFornecedor()), itens(),
        tabelaTextoSaida(), chaveTextoSaida() };
    // Here the referenced note is an incoming one, so the tax number is that of the supplier's
    // entity, not the company's. F is reached from R, the purchase, and not from the return
    // itself. Both joins are inner: a referenced purchase without a supplier, or whose supplier
    // has no entity, yields no reference row. The alias EF has to match the one in the tax number
    // argument.
    tipo.referenciadas = referenciadas(QStringLiteral("NORVA_MAT.NOTA_ENTRADA"),
        QStringLiteral("NOTA_ENTRADA"), QStringLiteral("EF.CPF_CNPJ"),
        { QStringLiteral("  JOIN NORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = R.CODIGO_FORNECEDOR"),
            QStringLiteral("  JOIN NORVA_VEN.ENTIDADE EF ON EF.ID_ENTIDADE = F.ID_ENTIDADE") });
    // `cobranca` is deliberately absent from this assembly and keeps its default false, so no
    // billing records are asked for on a return.
    tipo.complemento = true;
    return tipo;
}

} // namespace nfe_tipos::saida
