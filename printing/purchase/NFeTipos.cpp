/*
 * Holds the catalogue of note kinds for the NF-e generation and builds the SQL text of the
 * incoming ones. A kind is plain data: a code, statements kept as lists of text lines, a text
 * table with its key column, and flags; no statement is run here. The incoming headers share one
 * builder, cabecalhoEntrada(), which joins column and join fragments and varies by the recipient's
 * joins, the property table and extra columns. tipos() gathers the four incoming kinds and the
 * three from the saida namespace once, on first use, and tipoNota() looks a code up in that shared
 * list.
 */
#include "printing/purchase/NFeTipos.h"

#include <vector>

#include "printing/purchase/NFeColunas.h"

namespace nfe_tipos {

namespace {

// Own-issue incoming invoices (supply entries): the recipient is the supplier's entity, or the
// client's when the note has no supplier.
QStringList kListaES()
{
    // The outer joins (+) keep the note's row when no supplier or entity matches, so the list does
    // not lose the note. Number 1234 of series 1 reads '000001234' and '001'. LPAD also cuts: a
    // series of four characters keeps its first three. The 40-character limit applies to the code,
    // the dash and the name together.
    return {
        QStringLiteral(
            "SELECT  /*PRG #8110*/ TO_CHAR(N.NOTA_ENTRADA,'FM000000000') NOTA, LPAD(N.SERIE,3,'0') SERIE, "
            "SUBSTR(E.ID_ENTIDADE||' - '||E.NOME,1,40) DESTINATARIO "),
        QStringLiteral("  FROM NORVA_MAT.NOTA_ENTRADA N, "),
        QStringLiteral("       NORVA_MAT.FORNECEDOR F, "),
        QStringLiteral("       NORVA_VEN.ENTIDADE E "),
        QStringLiteral(" WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA"),
        QStringLiteral("   AND N.CODIGO_FORNECEDOR       = F.CODIGO_FORNECEDOR (+)"),
        QStringLiteral("   AND F.ID_ENTIDADE             = E.ID_ENTIDADE (+)"),
        QStringLiteral(" ORDER BY N.SERIE, N.NOTA_ENTRADA"),
    };
}

// The header of an incoming note: the identification and totals of NORVA_MAT.NOTA_ENTRADA, with
// the recipient's entity reached through `entidade` and the rural property from `propriedades`;
// `extras` follow the three key columns.
struct CabecalhoEntrada {
    // JOIN lines that end by naming the recipient's entity EN, the alias used by each variant
    // below. They are placed after FROM and the issuer's joins, so their ON clauses may refer to
    // NE.
    QStringList entidade;
    // Schema-qualified table name, passed on as it stands to juncoesDestinatario(). EC is the one
    // kind that takes it from NORVA_COOP; the others use NORVA_PEC.
    QString propriedades;
    // Select-list lines. The version column follows them directly, so the last line has to end in
    // a comma; an empty list adds nothing and leaves the statement valid.
    QStringList extras;
};

// The fragments must stay in SQL order: columns, FROM, joins, then the restriction to the
// requested notes. infCpl is the last column and the one without a trailing comma. A join may
// refer only to tables named before it, which is why CAT precedes MD. PARAMETROS and
// CATEGORIA_NOTA_ENTRADA are inner joins, so a note whose company has no parameter row, or that
// has no category, is not returned; a missing document model merely falls back to '55'.
QStringList cabecalhoEntrada(const CabecalhoEntrada& variante)
{
    using namespace colunas;
    // Alias handed to the shared fragments. The literal lines below spell NE out themselves, so
    // both have to change together.
    const QString ne = QStringLiteral("NE");
    // Taxes are summed per note before the join, since raw tax rows would repeat the header: type
    // 2 rows of 10 and 5 and a type 3 row of 1.65 give IPI 15.00 and PIS 1.65 on one row. Without
    // tax rows the outer join yields nulls, which NVL turns into '0.00'. Weights are rounded to
    // the configured places but printed with three: 12.3456 at one place gives '12.300'. Freight
    // and weights are a blank when their parameter is 0 or null. In infCpl, 'A' and 'B' become 'A.
    // B'; line breaks are dropped, not replaced by spaces.
    return concatena({
        {
            QStringLiteral("SELECT /*PRG #8110*/ NE.SEQUENCIAL_NOTA_ENTRADA SEQUENCIAL_NOTA,"),
            QStringLiteral("       NE.CODIGO_EMPRESA,"),
            QStringLiteral("       NVL(NE.ID_NOTA_FISCAL, 0) ID_NOTA_FISCAL,"),
        },
        variante.extras,
        {
            QStringLiteral("       TRIM(P.VERSAO_XML_NFE) versao,"),
            QStringLiteral("       'NFe'||NORVA_MAT.CHAVE_ACESSO_NFE(NE.SEQUENCIAL_NOTA_ENTRADA, 'E') id,"),
            QStringLiteral("       NORVA.CODIGO_UF_IBGE(EMP.ESTADO) cUF,"),
            QStringLiteral("       LPAD(NE.SEQUENCIAL_NOTA_ENTRADA, 9, '0') cNF,"),
            QStringLiteral(
                "       SUBSTR(NORVA_MAT.CONCATENA_CFOP_ENTRADA(NE.SEQUENCIAL_NOTA_ENTRADA), 1, 60) natOp,"),
            QStringLiteral("       '0' indPag,"),
            QStringLiteral("       NVL(MD.CODIGO, '55') mod,"),
            QStringLiteral("       NVL(NORVA.SO_NUMERO(NE.SERIE), '1') serie,"),
            QStringLiteral("       NE.NOTA_ENTRADA nNF,"),
            QStringLiteral("       TO_CHAR(NE.DATA_EMISSAO, 'YYYY-MM-DD') dEmi,"),
            QStringLiteral("       TO_CHAR(NE.DATA_ENTRADA, 'YYYY-MM-DD') dSaiEnt,"),
            QStringLiteral("       '0' tpNF,"),
            QStringLiteral("       CID_EMP.CODIGO_MUNICIPIO_IBGE cMunFG,"),
            QStringLiteral("       NVL(P.FORMATO_IMPRESSAO_DANFE, 1) tpImp,"),
            QStringLiteral("       '1' tpEmis,"),
            QStringLiteral(
                "       SUBSTR(NORVA_MAT.CHAVE_ACESSO_NFE(NE.SEQUENCIAL_NOTA_ENTRADA, 'E'), 44, 1) cDV,"),
            QStringLiteral("       NVL(P.IDENTIFICACAO_AMBIENTE_NFE, 2) tpAmb,"),
            QStringLiteral("       '1' finNFe,"),
            QStringLiteral("       '3' procEmi,"),
            QStringLiteral("       TRIM(P.VERSAO_PROCESSO_EMISSAO_NFE) verProc,"),
        },
        emitente(),
        destinatario(),
        {
            QStringLiteral("       TO_CHAR(NVL(NORVA_MAT.F_BASE_ICMS(NE.SEQUENCIAL_NOTA_ENTRADA), 0), "
                           "'FM999999999999990.00') "
                           "vBC_ICMS,"),
            QStringLiteral("       TO_CHAR(NVL(NORVA_MAT.F_VALOR_ICMS(NE.SEQUENCIAL_NOTA_ENTRADA), 0), "
                           "'FM999999999999990.00') "
                           "vICMS,"),
            QStringLiteral(
                "       TO_CHAR(NVL(NORVA_FIS.BASE_ICMS_SUBSTITUICAO_ENTR(NE.SEQUENCIAL_NOTA_ENTRADA), 0), "
                "'FM999999999999990.00') vBCST_ICMS,"),
            QStringLiteral(
                "       TO_CHAR(NVL(NORVA_FIS.VALOR_ICMS_SUBSTITUICAO_ENTR(NE.SEQUENCIAL_NOTA_ENTRADA), 0), "
                "'FM999999999999990.00') vST,"),
            QStringLiteral("       TO_CHAR(NVL(NE.TOTAL_PRODUTOS, 0), 'FM999999999999990.00') vProd,"),
            QStringLiteral("       DECODE(NVL(P.EXIBE_VALOR_FRETE_NFE, 0), 0, ' ',"),
            QStringLiteral("              TO_CHAR(NVL(NE.FRETE, 0), 'FM999999999999990.00')) vFrete,"),
            QStringLiteral("       ' ' vSeg,"),
            QStringLiteral("       TO_CHAR(NVL(NE.DESCONTOS, 0), 'FM999999999999990.00') vDesc,"),
            QStringLiteral("       ' ' vII,"),
            QStringLiteral("       TO_CHAR(NVL(TE.IPI, 0), 'FM999999999999990.00') vIPI,"),
            QStringLiteral("       TO_CHAR(NVL(TE.PIS, 0), 'FM999999999999990.00') vPIS,"),
            QStringLiteral("       TO_CHAR(NVL(TE.COFINS, 0), 'FM999999999999990.00') vCOFINS,"),
            QStringLiteral("       TO_CHAR(NVL(NE.DESPESAS_ACESSORIAS, 0), 'FM999999999999990.00') vOutro,"),
            QStringLiteral("       TO_CHAR(NVL(NE.VALOR_TOTAL, 0), 'FM999999999999990.00') vNF,"),
        },
        transporte(ne),
        {
            QStringLiteral(
                "       TO_CHAR((SELECT NVL(SUM(IE.QUANTIDADE_UND), 0) FROM NORVA_MAT.ITEM_ENTRADA IE"),
            QStringLiteral("                 WHERE IE.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA), "
                           "'FM999999999999999') qVol,"),
            QStringLiteral("       NVL(TRIM(NE.ESPECIE_VOLUMES), ' ') esp,"),
            QStringLiteral("       ' ' marca,"),
            QStringLiteral("       ' ' nVol,"),
            QStringLiteral("       DECODE(NVL(P.EXIBE_PESO_NFE_ENTRADA, 0), 0, ' ',"),
            QStringLiteral(
                "              TO_CHAR(ROUND(NVL(NE.PESO_LIQUIDO, 0), NVL(P.CASA_DECIMAL_PESO_NFE, 3)), "
                "'FM999999999999990.000')) pesoL,"),
            QStringLiteral("       DECODE(NVL(P.EXIBE_PESO_NFE_ENTRADA, 0), 0, ' ',"),
            QStringLiteral(
                "              TO_CHAR(ROUND(NVL(NE.PESO_BRUTO, 0), NVL(P.CASA_DECIMAL_PESO_NFE, 3)), "
                "'FM999999999999990.000')) pesoB,"),
            QStringLiteral("       ' ' infAdFisco,"),
            QStringLiteral("       TRIM(REPLACE(REPLACE(DECODE(NE.OBSERVACOES_ADICIONAIS, NULL, NULL, "
                           "NE.OBSERVACOES_ADICIONAIS||'. ')"),
            QStringLiteral(
                "            ||SUBSTR(TRIM(NE.OBSERVACOES), 1, 255), CHR(13), ''), CHR(10), '')) infCpl"),
            QStringLiteral("  FROM NORVA_MAT.NOTA_ENTRADA NE"),
        },
        juncoesEmitente(ne),
        variante.entidade,
        juncoesDestinatario(ne, variante.propriedades),
        {
            QStringLiteral("  LEFT JOIN (SELECT TR.SEQUENCIAL_NOTA_ENTRADA,"),
            QStringLiteral(
                "                    SUM(DECODE(TR.TIPO_IMPOSTO, 2, TR.IMPOSTO_CREDITADO, 0)) IPI,"),
            QStringLiteral(
                "                    SUM(DECODE(TR.TIPO_IMPOSTO, 3, TR.IMPOSTO_CREDITADO, 0)) PIS,"),
            QStringLiteral(
                "                    SUM(DECODE(TR.TIPO_IMPOSTO, 4, TR.IMPOSTO_CREDITADO, 0)) COFINS"),
            QStringLiteral("               FROM NORVA_MAT.TRIBUTACAO_ENTRADA TR"),
            QStringLiteral(
                "              GROUP BY TR.SEQUENCIAL_NOTA_ENTRADA) TE ON TE.SEQUENCIAL_NOTA_ENTRADA = "
                "NE.SEQUENCIAL_NOTA_ENTRADA"),
        },
        juncoesTransporte(ne),
        {
            QStringLiteral("  JOIN NORVA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = NE.CODIGO_EMPRESA"),
            QStringLiteral(
                "  JOIN NORVA_MAT.CATEGORIA_NOTA_ENTRADA CAT ON CAT.SEQUENCIAL_CATEGORIA_ENTRADA = "
                "NE.SEQUENCIAL_CATEGORIA_ENTRADA"),
            QStringLiteral("  LEFT JOIN NORVA_FIS.MODELO_DOCUMENTO_EFD MD ON MD.ID_MODELO_DOCUMENTO = "
                           "CAT.ID_MODELO_DOCUMENTO"),
        },
        notasSolicitadas(QStringLiteral("NE.SEQUENCIAL_NOTA_ENTRADA"), QStringLiteral("NE.NOTA_ENTRADA")),
    });
}

// The supplier's entity, or the client's when the note has no supplier.
QStringList entidadeFornecedor()
{
    // Both outer joins come first because EN's condition reads F and C. NVL prefers the supplier:
    // with supplier entity 500 and client entity 900 the recipient is 500, and 900 is taken only
    // when the first is null. EN itself is an inner join, so a note that leads to neither entity
    // drops out of the header statement.
    return {
        QStringLiteral("  LEFT JOIN NORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR"),
        QStringLiteral("  LEFT JOIN NORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NE.CODIGO_CLIENTE"),
        QStringLiteral("  JOIN NORVA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = NVL(F.ID_ENTIDADE, C.ID_ENTIDADE)"),
    };
}

// The plain variant: no extra columns, and the supplier-or-client recipient that EC and FE share.
QStringList kCabecalhoES()
{
    return cabecalhoEntrada({ entidadeFornecedor(), QStringLiteral("NORVA_PEC.PROPRIEDADE_RURAL"), {} });
}

// A member's own-issue note: the property comes from the cooperative's register.
QStringList kCabecalhoEC()
{
    // Differs from the ES header in nothing but the schema of the property table, so a change to
    // the common columns belongs in cabecalhoEntrada().
    return cabecalhoEntrada({ entidadeFornecedor(), QStringLiteral("NORVA_COOP.PROPRIEDADE_RURAL"), {} });
}

// A cattle-purchase settlement's note: the property, the cattle order and the settlement that the
// complement's producer-note total and instalments read.
QStringList kCabecalhoFE()
{
    // The column names match the binds :ID_PROPRIEDADE_RURAL, :ID_ACERTO and :ID_ORDEM_COMPRA_GADO
    // of totalNotasProdutor() and parcelasAcerto(), so renaming one means renaming its bind. MAX
    // keeps each subquery to a single value even if the note is tied to several settlements, where
    // a plain column would raise an error; settlements 35 and 40 give ID_ACERTO 40. With no
    // settlement both subqueries return null and the note's row still appears.
    return cabecalhoEntrada({ entidadeFornecedor(), QStringLiteral("NORVA_PEC.PROPRIEDADE_RURAL"),
        {
            QStringLiteral("       NE.ID_PROPRIEDADE_RURAL,"),
            QStringLiteral("       (SELECT MAX(AN.ID_ACERTO) FROM NORVA_PEC.ACERTO_NOTA_FISCAL AN"),
            QStringLiteral(
                "         WHERE AN.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA) ID_ACERTO,"),
            QStringLiteral(
                "       (SELECT MAX(AC.ID_ORDEM_COMPRA_GADO) FROM NORVA_PEC.ACERTO_NOTA_FISCAL AN, "
                "NORVA_PEC.ACERTO AC"),
            QStringLiteral("         WHERE AN.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA"),
            QStringLiteral("           AND AC.ID_ACERTO = AN.ID_ACERTO) ID_ORDEM_COMPRA_GADO,"),
        } });
}

// A customer's return of a sale: the recipient is the customer's entity.
QStringList kCabecalhoDS()
{
    // No supplier fallback here: both joins are inner, so a return without a customer, or whose
    // customer has no entity, yields no header row.
    return cabecalhoEntrada(
        { {
              QStringLiteral("  JOIN NORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NE.CODIGO_CLIENTE"),
              QStringLiteral("  JOIN NORVA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = C.ID_ENTIDADE"),
          },
            QStringLiteral("NORVA_PEC.PROPRIEDADE_RURAL"), {} });
}

// The customer's return lists the customer.
QStringList kListaDS()
{
    // Code and name come straight from CLIENTE, without going through ENTIDADE as the ES list
    // does. The outer join keeps the note listed when the customer is not found. The three column
    // names must stay those of the other lists, since all kinds are read through the same `lista`
    // member.
    return {
        QStringLiteral(
            "SELECT  /*PRG #8110*/ TO_CHAR(N.NOTA_ENTRADA,'FM000000000') NOTA, LPAD(N.SERIE,3,'0') SERIE, "
            "SUBSTR(C.CODIGO_CLIENTE||' - '||C.RAZAO_SOCIAL,1,40) DESTINATARIO "),
        QStringLiteral("  FROM NORVA_MAT.NOTA_ENTRADA N, "),
        QStringLiteral("       NORVA_FIN.CLIENTE C "),
        QStringLiteral(" WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA"),
        QStringLiteral("   AND N.CODIGO_CLIENTE          = C.CODIGO_CLIENTE (+)"),
        QStringLiteral(" ORDER BY N.SERIE, N.NOTA_ENTRADA"),
    };
}

// The codes are the last two of the item's three digits, left-padded with zeros.
QStringList kItensES()
{
    // etiquetasItem() supplies the outer select list and this text continues it from FROM, so the
    // aliases inside X are the names it can read. Item keys 10, 25 and 40 are numbered 1, 2 and 3.
    // Tax situation 60 becomes '060', then '60'; 110 gives '10'; null takes the default, such as
    // '40' for CST. NCM '102.29.90' becomes '01022990'. An item's vBC is '0.00' whenever the whole
    // note's ICMS base is zero. CONFIG_NORVA is cross joined, so it must hold exactly one row:
    // none would remove all items, two would double them.
    return colunas::etiquetasItem()
        + QStringList {
              QStringLiteral("  FROM (SELECT ROW_NUMBER() OVER (ORDER BY IE.SEQUENCIAL_ITEM_ENTRADA) nItem,"),
              QStringLiteral("               ' ' infAdProd,"),
              QStringLiteral("               IE.CODIGO_MATERIAL cProd,"),
              QStringLiteral("               ' ' cEAN,"),
              QStringLiteral("               SUBSTR(NVL(IE.DETALHES, M.NOME), 1, 120) xProd,"),
              QStringLiteral("               LPAD(REPLACE(CF.CODIGO_NCM, '.', ''), 8, '0') NCM,"),
              QStringLiteral("               ' ' EX_TIPI,"),
              QStringLiteral("               ' ' genero,"),
              QStringLiteral("               TO_CHAR(IE.CODIGO_NATUREZA_OPERACAO, 'FM0000') CFOP,"),
              QStringLiteral("               IE.UNIDADE_ENTRADA uCom,"),
              QStringLiteral("               TO_CHAR(IE.QUANTIDADE, 'FM999999999990.0000') qCom,"),
              QStringLiteral("               TO_CHAR(IE.VALOR_UNITARIO, 'FM99999999990.0000') vUnCom,"),
              QStringLiteral("               TO_CHAR(IE.VALOR_TOTAL, 'FM999999999999990.00') vProd,"),
              QStringLiteral("               ' ' cEANtrib,"),
              QStringLiteral("               IE.UNIDADE_ENTRADA uTrib,"),
              QStringLiteral("               TO_CHAR(IE.QUANTIDADE, 'FM999999999990.0000') qTrib,"),
              QStringLiteral("               TO_CHAR(IE.VALOR_UNITARIO, 'FM99999999990.0000') vUnTrib,"),
              QStringLiteral("               ' ' vFrete,"),
              QStringLiteral("               ' ' vSeg,"),
              QStringLiteral("               ' ' vDesc,"),
              QStringLiteral("               '0' orig,"),
              QStringLiteral(
                  "               NVL(SUBSTR(LPAD(IE.SITUACAO_TRIBUTARIA, 3, '0'), 2, 2), '40') CST,"),
              QStringLiteral("               NVL(TO_CHAR(IE.MODALIDADE_ICMS, 'FM0'), '3') modBC,"),
              QStringLiteral("               DECODE(NVL(NORVA_MAT.F_BASE_ICMS(IE.SEQUENCIAL_NOTA_ENTRADA), "
                             "0), 0, '0.00',"),
              QStringLiteral("                      TO_CHAR(NVL(IE.BASE_CALCULO_ICMS, 0), "
                             "'FM999999999999990.00')) vBC,"),
              QStringLiteral("               TO_CHAR(NVL(IE.ALIQUOTA_ICMS_NFE, 0), 'FM99990.00') pICMS,"),
              QStringLiteral(
                  "               TO_CHAR(NVL(IE.VALOR_ICMS_NFE, 0), 'FM999999999999990.00') vICMS,"),
              QStringLiteral("               '3' modBCST,"),
              QStringLiteral("               ' ' pMVast,"),
              QStringLiteral("               DECODE(NVL(IE.ALIQUOTA_REDUCAO_ICMS_ST, 0), 0, ' ',"),
              QStringLiteral(
                  "                      TO_CHAR(IE.ALIQUOTA_REDUCAO_ICMS_ST, 'FM99990.00')) pRedBCST,"),
              QStringLiteral(
                  "               TO_CHAR(NVL(IE.BASE_CALCULO_ICMS_ST, 0), 'FM999999999999990.00') vBCST,"),
              QStringLiteral("               TO_CHAR(NVL(IE.ALIQUOTA_ICMS_ST, 0), 'FM99990.00') pICMSST,"),
              QStringLiteral(
                  "               TO_CHAR(NVL(IE.VALOR_ICMS_ST, 0), 'FM999999999999990.00') vICMSST,"),
              QStringLiteral(
                  "               DECODE(NVL(IE.REDUCAO_ICMS, 0), 0, ' ', TO_CHAR(IE.REDUCAO_ICMS, "
                  "'FM99990.00')) pRedBC,"),
              QStringLiteral("               DECODE(CN.RECUPERA_IPI, 1, 'SIM', 'NAO') CRIA_TAG_O,"),
              QStringLiteral("               ' ' clEnq,"),
              QStringLiteral("               ' ' CNPJProd,"),
              QStringLiteral("               ' ' cSelo,"),
              QStringLiteral("               ' ' qSelo,"),
              QStringLiteral("               '999' cEnq,"),
              QStringLiteral("               NVL(SUBSTR(LPAD(IE.SITUACAO_TRIBUTARIA_IPI, 3, '0'), 2, 2), "
                             "'52') CST_IPI,"),
              QStringLiteral(
                  "               TO_CHAR(NVL(IE.VALOR_IPI_NFE, 0), 'FM999999999999990.00') vIPI,"),
              QStringLiteral(
                  "               TO_CHAR(NVL(IE.BASE_CALCULO_IPI, 0), 'FM999999999999990.00') vBCIPI,"),
              QStringLiteral("               TO_CHAR(NVL(IE.ALIQUOTA_IPI_NFE, 0), 'FM99990.00') pIPI,"),
              QStringLiteral("               NVL(SUBSTR(LPAD(IE.SITUACAO_TRIBUTARIA_PIS, 3, '0'), 2, 2), "
                             "'07') CST_PIS,"),
              QStringLiteral(
                  "               TO_CHAR(NVL(IE.BASE_CALCULO_PIS, 0), 'FM999999999999990.00') vBC_PIS,"),
              QStringLiteral(
                  "               TO_CHAR(NVL(IE.ALIQUOTA_PERCENTUAL_PIS, 0), 'FM99990.00') pPIS,"),
              QStringLiteral(
                  "               TO_CHAR(NVL(IE.VALOR_PIS_NFE, 0), 'FM999999999999990.00') vPIS,"),
              QStringLiteral("               TO_CHAR(IE.QUANTIDADE, 'FM999999999990.0000') qBCProd,"),
              QStringLiteral(
                  "               TO_CHAR(NVL(IE.VALOR_PIS_NFE, 0), 'FM999999999990.0000') vAliqProd,"),
              QStringLiteral(
                  "               NVL(SUBSTR(LPAD(IE.SITUACAO_TRIBUTARIA_COFINS, 3, '0'), 2, 2), '07') "
                  "CST_CONFINS,"),
              QStringLiteral("               TO_CHAR(NVL(IE.BASE_CALCULO_COFINS, 0), 'FM999999999999990.00') "
                             "vBC_COFINS,"),
              QStringLiteral(
                  "               TO_CHAR(NVL(IE.ALIQUOTA_PERCENTUAL_COFINS, 0), 'FM99990.00') pCOFINS,"),
              QStringLiteral(
                  "               TO_CHAR(NVL(IE.VALOR_COFINS_NFE, 0), 'FM999999999999990.00') vCOFINS,"),
              QStringLiteral("               TO_CHAR(IE.QUANTIDADE, 'FM999999999990.0000') qBCProd_COFINS,"),
              QStringLiteral("               TO_CHAR(NVL(IE.VALOR_COFINS_NFE, 0), 'FM999999999990.0000') "
                             "vAliqProd_COFINS"),
              QStringLiteral("          FROM NORVA_MAT.ITEM_ENTRADA IE"),
              QStringLiteral("          JOIN NORVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = IE.CODIGO_MATERIAL"),
              QStringLiteral(
                  "          LEFT JOIN NORVA_FIS.CLASSIFICACAO_FISCAL CF ON CF.CODIGO_CLASSIFICACAO = "
                  "M.CODIGO_CLASSIFICACAO"),
              QStringLiteral("          CROSS JOIN NORVA.CONFIG_NORVA CN"),
              QStringLiteral("         WHERE IE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA"),
              QStringLiteral("         ORDER BY IE.SEQUENCIAL_ITEM_ENTRADA) X"),
          };
}

// The sales notes a customer's return refers to: our own outgoing notes, B13 by their NF-e key.
QStringList kReferenciadasDS()
{
    // Rows appear only when ID_NOTA_FISCAL_REFERENCIA finds an outgoing note, because R is an
    // inner join. The NF-e record is an outer join: without it refNFe is null while the paper
    // fields (state, year and month, tax number, series, number) are still filled. The tax number
    // is the company's own, since it issued the sale, and is padded to 14 digits. A series without
    // a value becomes '1'. TIPO is fixed to 'D', unlike the outgoing kinds, which can also give
    // 'C'.
    return {
        QStringLiteral("SELECT /*PRG #8110*/ TRIM(NF.CHAVE_ACESSO) refNFe,"),
        QStringLiteral("       NORVA.CODIGO_UF_IBGE(EMP.ESTADO) cUF,"),
        QStringLiteral("       TO_CHAR(R.DATA_EMISSAO, 'YYMM') AAMM,"),
        QStringLiteral("       LPAD(NORVA.SO_NUMERO(EMP.CGC), 14, '0') CNPJ,"),
        QStringLiteral("       '01' mod,"),
        QStringLiteral("       NVL(NORVA.SO_NUMERO(R.SERIE), '1') serie,"),
        QStringLiteral("       R.NOTA_SAIDA nNF,"),
        QStringLiteral("       R.ID_NOTA_FISCAL,"),
        QStringLiteral("       'D' TIPO,"),
        QStringLiteral("       ' Nota fiscal Nro. '||R.NOTA_SAIDA||' emitida em: '||TO_CHAR(R.DATA_EMISSAO, "
                       "'DD/MM/YYYY') observacao"),
        QStringLiteral("  FROM NORVA_MAT.NOTA_ENTRADA NE"),
        QStringLiteral("  JOIN NORVA_MAT.NOTA_SAIDA R ON R.ID_NOTA_FISCAL = NE.ID_NOTA_FISCAL_REFERENCIA"),
        QStringLiteral("  JOIN NORVA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = R.CODIGO_EMPRESA"),
        QStringLiteral("  LEFT JOIN NORVA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = R.ID_NOTA_FISCAL"),
        QStringLiteral(" WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA"),
    };
}

// Table and key column go together: they are stored side by side in each incoming kind, and the
// outgoing kinds use another pair. Changing one without the other would pair a table with the
// wrong key.
QString tabelaTextoEntrada()
{
    return QStringLiteral("NORVA_MAT.ARQUIVO_TEXTO_NFE_ENTRADA");
}
QString chaveTextoEntrada()
{
    // Name of the key column without an alias or schema; the header statement delivers the same
    // key under the name SEQUENCIAL_NOTA.
    return QStringLiteral("SEQUENCIAL_NOTA_ENTRADA");
}

// The incoming kinds read their items alike.
std::vector<TipoNota> tiposEntrada()
{
    // The members are filled by position. List, header and items are all QStringList, and table
    // and key are both QString, so swapping two of them would still compile and put the wrong
    // statement in place.
    TipoNota ds { QStringLiteral("DS"), kListaDS(), kCabecalhoDS(), kItensES(), tabelaTextoEntrada(),
        chaveTextoEntrada() };
    // The one incoming kind with references; the others keep the empty default, which stands for
    // none.
    ds.referenciadas = kReferenciadasDS();
    // Set for DS and FE alone among the incoming kinds; ES and EC keep the default false. None of
    // the four sets `cobranca`.
    ds.complemento = true;
    // FE lists and reads its items exactly as ES does; its header is what carries the settlement's
    // extra keys.
    TipoNota fe { QStringLiteral("FE"), kListaES(), kCabecalhoFE(), kItensES(), tabelaTextoEntrada(),
        chaveTextoEntrada() };
    fe.complemento = true;
    // ES and EC need no optional member and are written in place, while ds and fe are copied in
    // from the variables completed above. Anything set on ds or fe after this point would not
    // reach the result.
    return {
        { QStringLiteral("ES"), kListaES(), kCabecalhoES(), kItensES(), tabelaTextoEntrada(),
            chaveTextoEntrada() },
        { QStringLiteral("EC"), kListaES(), kCabecalhoEC(), kItensES(), tabelaTextoEntrada(),
            chaveTextoEntrada() },
        ds,
        fe,
    };
}

// The one list that lookups go through. A new kind has to be added here or in tiposEntrada() to be
// found, and its code must differ from the existing ones, as the lookup stops at the first match.
const std::vector<TipoNota>& tipos()
{
    // A local static is initialised once, on the first call, and the language makes that step
    // thread-safe. The lambda lets the list be assembled with push_back and still end up const.
    static const std::vector<TipoNota> lista = [] {
        std::vector<TipoNota> todos = tiposEntrada();
        todos.push_back(saida::faturamento());
        todos.push_back(saida::avulsa());
        todos.push_back(saida::devolucaoEntrada());
        return todos;
    }();
    // Returned by reference: a copy would leave tipoNota() handing out pointers into a temporary.
    return lista;
}

} // namespace

// The pointer refers to an element of the static list, which is const and is never resized after
// it is built, so it stays valid until the program's static objects are destroyed. The caller does
// not own it and must not delete it.
const TipoNota* tipoNota(const QString& codigo)
{
    // The comparison is exact and case-sensitive: "DE" finds the return to a supplier, "de" finds
    // nothing. With seven entries a linear scan is enough.
    for (const TipoNota& tipo : tipos())
        if (tipo.codigo == codigo)
            return &tipo;
    // An unknown or empty code ends here, so callers have to test the result before reading a
    // statement from it.
    return nullptr;
}

} // namespace nfe_tipos
