#include "printing/purchase/NFeTipos.h"

#include <vector>

namespace nfe_tipos {

namespace {

// Own-issue incoming invoices (supply entries): the recipient is the supplier's entity, or the
// client's when the note has no supplier.
QStringList kListaES()
{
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

QStringList kCabecalhoES()
{
    return {
        QStringLiteral("SELECT /*PRG #8110*/ NE.SEQUENCIAL_NOTA_ENTRADA SEQUENCIAL_NOTA,"),
        QStringLiteral("       NE.CODIGO_EMPRESA,"),
        QStringLiteral("       NVL(NE.ID_NOTA_FISCAL, 0) ID_NOTA_FISCAL,"),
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
        QStringLiteral("       TRIM(EMP.RAZAO_SOCIAL) xNome,"),
        QStringLiteral("       TRIM(EMP.NOME_FANTASIA) xFant,"),
        QStringLiteral("       NORVA.COMPLETAR_IE(EMP.INSCRICAO_ESTADUAL, EMP.ESTADO, EMP.TIPO_PESSOA) IE,"),
        QStringLiteral("       ' ' IEST,"),
        QStringLiteral("       NVL(EMP.INSCRICAO_MUNICIPAL, ' ') IM,"),
        QStringLiteral("       DECODE(EMP.INSCRICAO_MUNICIPAL, NULL, ' ', EMP.CNAE) CNAE,"),
        QStringLiteral("       LPAD(NORVA.SO_NUMERO(EMP.CGC), 14, '0') CNPJ,"),
        QStringLiteral("       NVL(TRIM(EMP.ENDERECO), ' ') xLgr,"),
        QStringLiteral("       NVL(TRIM(EMP.NUMERO), 'SN') nro,"),
        QStringLiteral("       ' ' xCpl,"),
        QStringLiteral("       NVL(TRIM(EMP.BAIRRO), ' ') xBairro,"),
        QStringLiteral("       CID_EMP.CODIGO_MUNICIPIO_IBGE cMun,"),
        QStringLiteral("       INITCAP(TRIM(EMP.CIDADE)) xMun,"),
        QStringLiteral("       EMP.ESTADO UF,"),
        QStringLiteral("       REPLACE(EMP.CEP, '-', '') CEP,"),
        QStringLiteral("       '1058' cPais,"),
        QStringLiteral("       'BRASIL' xPais,"),
        QStringLiteral(
            "       NVL(REPLACE(SUBSTR(LPAD(NORVA.SO_NUMERO(EMP.FONE), 11, ' '), 2), ' ', ''), ' ') fone,"),
        QStringLiteral("       TRIM(SUBSTR(EN.NOME, 1, 60)) xNomedest,"),
        QStringLiteral("       DECODE(PR.ID_PROPRIEDADE_RURAL, NULL,"),
        QStringLiteral("              NORVA.COMPLETAR_IE(EN.RG_INSCRICAO, EN.ESTADO, EN.TIPO_PESSOA),"),
        QStringLiteral(
            "              NORVA.COMPLETAR_IE(PR.INSCRICAO_PRODUTOR, NVL(CID_EN.ESTADO, EN.ESTADO), "
            "'P')) IEdest,"),
        QStringLiteral("       ' ' ISUF,"),
        QStringLiteral("       DECODE(TRIM(EN.TIPO_PESSOA), 'J', '02', '03') TAG_E02_03,"),
        QStringLiteral(
            "       DECODE(TRIM(EN.TIPO_PESSOA), 'J', LPAD(NORVA.SO_NUMERO(EN.CPF_CNPJ), 14, '0'),"),
        QStringLiteral("              LPAD(NORVA.SO_NUMERO(EN.CPF_CNPJ), 11, '0')) CNPJdest,"),
        QStringLiteral("       NVL(TRIM(NVL(PR.ENDERECO, EN.ENDERECO)), ' ') xLgrdest,"),
        QStringLiteral("       DECODE(PR.ENDERECO, NULL, NVL(TRIM(EN.NUMERO), 'SN'), 'SN') nrodest,"),
        QStringLiteral("       ' ' xCpldest,"),
        QStringLiteral("       NVL(TRIM(NVL(PR.BAIRRO, EN.BAIRRO)), ' ') xBairrodest,"),
        QStringLiteral("       CID_EN.CODIGO_MUNICIPIO_IBGE cMundest,"),
        QStringLiteral("       INITCAP(TRIM(NVL(CID_EN.NOME, EN.CIDADE))) xMundest,"),
        QStringLiteral("       NVL(CID_EN.ESTADO, EN.ESTADO) UFdest,"),
        QStringLiteral("       REPLACE(NVL(PR.CEP, EN.CEP), '-', '') CEPdest,"),
        QStringLiteral("       '1058' cPaisdest,"),
        QStringLiteral("       'BRASIL' xPaisdest,"),
        QStringLiteral("       NVL(REPLACE(SUBSTR(LPAD(NORVA.SO_NUMERO(NVL(EN.FONE, PR.FONE)), 11, ' '), 2), "
                       "' ', ''), ' ') "
                       "fonedest,"),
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
        QStringLiteral("       DECODE(NE.TIPO_FRETE, 'C', 0, 1) modFrete,"),
        QStringLiteral(
            "       DECODE(TRIM(ET.TIPO_PESSOA), 'J', 'X04|'||LPAD(NORVA.SO_NUMERO(T.CGC), 14, '0'),"),
        QStringLiteral("              'X05|'||LPAD(NORVA.SO_NUMERO(ET.CPF_CNPJ), 11, '0')) CPF_CNPJ_TRANS,"),
        QStringLiteral("       NVL(TRIM(T.RAZAO_SOCIAL), ' ') xNome_TRANS,"),
        QStringLiteral("       DECODE(TRIM(ET.TIPO_PESSOA), 'J', NORVA.COMPLETAR_IE(T.INSCRICAO_ESTADUAL, "
                       "T.ESTADO, 'J'), ' ') "
                       "IE_TRANS,"),
        QStringLiteral("       NVL(TRIM(T.ENDERECO||' '||T.NUMERO), ' ') xEnder_TRANS,"),
        QStringLiteral("       NVL(T.ESTADO, ' ') UF_TRANS,"),
        QStringLiteral("       NVL(TRIM(T.CIDADE), ' ') xMun_TRANS,"),
        QStringLiteral("       NVL(REPLACE(REPLACE(REPLACE(NVL(T.PLACA_VEICULO, NE.PLACA_VEICULO), ' ', ''), "
                       "'-', ''), '.', ''), "
                       "' ') placa,"),
        QStringLiteral("       NVL(NVL(T.UF_PLACA, NE.UF_PLACA), ' ') UF_placa,"),
        QStringLiteral("       ' ' RNTC,"),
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
        QStringLiteral("              TO_CHAR(ROUND(NVL(NE.PESO_BRUTO, 0), NVL(P.CASA_DECIMAL_PESO_NFE, 3)), "
                       "'FM999999999999990.000')) pesoB,"),
        QStringLiteral("       ' ' infAdFisco,"),
        QStringLiteral("       TRIM(REPLACE(REPLACE(DECODE(NE.OBSERVACOES_ADICIONAIS, NULL, NULL, "
                       "NE.OBSERVACOES_ADICIONAIS||'. ')"),
        QStringLiteral(
            "            ||SUBSTR(TRIM(NE.OBSERVACOES), 1, 255), CHR(13), ''), CHR(10), '')) infCpl"),
        QStringLiteral("  FROM NORVA_MAT.NOTA_ENTRADA NE"),
        QStringLiteral("  JOIN NORVA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = NE.CODIGO_EMPRESA"),
        QStringLiteral("  JOIN NORVA_FIN.CEP CEP_EMP ON CEP_EMP.CEP = EMP.CEP"),
        QStringLiteral("  JOIN NORVA_FIN.CIDADE CID_EMP ON CID_EMP.CODIGO_CIDADE = CEP_EMP.CODIGO_CIDADE"),
        QStringLiteral("  LEFT JOIN NORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR"),
        QStringLiteral("  LEFT JOIN NORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NE.CODIGO_CLIENTE"),
        QStringLiteral("  JOIN NORVA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = NVL(F.ID_ENTIDADE, C.ID_ENTIDADE)"),
        QStringLiteral("  LEFT JOIN NORVA_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = "
                       "NE.ID_PROPRIEDADE_RURAL"),
        QStringLiteral("  JOIN NORVA_FIN.CEP CEP_EN ON CEP_EN.CEP = EN.CEP"),
        QStringLiteral("  JOIN NORVA_FIN.CIDADE CID_EN ON CID_EN.CODIGO_CIDADE = CEP_EN.CODIGO_CIDADE"),
        QStringLiteral("  LEFT JOIN (SELECT TR.SEQUENCIAL_NOTA_ENTRADA,"),
        QStringLiteral("                    SUM(DECODE(TR.TIPO_IMPOSTO, 2, TR.IMPOSTO_CREDITADO, 0)) IPI,"),
        QStringLiteral("                    SUM(DECODE(TR.TIPO_IMPOSTO, 3, TR.IMPOSTO_CREDITADO, 0)) PIS,"),
        QStringLiteral("                    SUM(DECODE(TR.TIPO_IMPOSTO, 4, TR.IMPOSTO_CREDITADO, 0)) COFINS"),
        QStringLiteral("               FROM NORVA_MAT.TRIBUTACAO_ENTRADA TR"),
        QStringLiteral(
            "              GROUP BY TR.SEQUENCIAL_NOTA_ENTRADA) TE ON TE.SEQUENCIAL_NOTA_ENTRADA = "
            "NE.SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral(
            "  LEFT JOIN NORVA_VEN.TRANSPORTADORA T ON T.CODIGO_TRANSPORTADORA = NE.CODIGO_TRANSPORTADORA"),
        QStringLiteral("  LEFT JOIN NORVA_VEN.ENTIDADE ET ON ET.ID_ENTIDADE = T.ID_ENTIDADE"),
        QStringLiteral("  JOIN NORVA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = NE.CODIGO_EMPRESA"),
        QStringLiteral("  JOIN NORVA_MAT.CATEGORIA_NOTA_ENTRADA CAT ON CAT.SEQUENCIAL_CATEGORIA_ENTRADA = "
                       "NE.SEQUENCIAL_CATEGORIA_ENTRADA"),
        QStringLiteral("  LEFT JOIN NORVA_FIS.MODELO_DOCUMENTO_EFD MD ON MD.ID_MODELO_DOCUMENTO = "
                       "CAT.ID_MODELO_DOCUMENTO"),
        QStringLiteral(
            " WHERE NE.SEQUENCIAL_NOTA_ENTRADA IN (SELECT CI.NUMERO FROM NORVA.CLAUSULA_IN CI WHERE "
            "CI.CHAVE = 1)"),
        QStringLiteral(" ORDER BY NE.NOTA_ENTRADA"),
    };
}

// The codes are the last two of the item's three digits, left-padded with zeros.
QStringList kItensES()
{
    return {
        QStringLiteral("SELECT /*PRG #8110*/ X.*,"),
        QStringLiteral(
            "       DECODE(X.CST, '00', '02', '10', '03', '20', '04', '30', '05', '40', '06', '51', '07',"),
        QStringLiteral("              '60', '08', '70', '09', '90', '10', '06') TAG_N,"),
        QStringLiteral(
            "       DECODE(X.CST_IPI, '00', '07', '49', '07', '50', '07', '99', '07', '08') TAG_O07_O08,"),
        QStringLiteral(
            "       DECODE(X.CST_PIS, '01', '02', '02', '02', '03', '03', '99', '05', '04') TAG_Q,"),
        QStringLiteral(
            "       DECODE(X.CST_CONFINS, '01', '02', '02', '02', '03', '03', '99', '05', '04') TAG_S"),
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
        QStringLiteral("               NVL(SUBSTR(LPAD(IE.SITUACAO_TRIBUTARIA, 3, '0'), 2, 2), '40') CST,"),
        QStringLiteral("               NVL(TO_CHAR(IE.MODALIDADE_ICMS, 'FM0'), '3') modBC,"),
        QStringLiteral(
            "               DECODE(NVL(NORVA_MAT.F_BASE_ICMS(IE.SEQUENCIAL_NOTA_ENTRADA), 0), 0, '0.00',"),
        QStringLiteral(
            "                      TO_CHAR(NVL(IE.BASE_CALCULO_ICMS, 0), 'FM999999999999990.00')) vBC,"),
        QStringLiteral("               TO_CHAR(NVL(IE.ALIQUOTA_ICMS_NFE, 0), 'FM99990.00') pICMS,"),
        QStringLiteral("               TO_CHAR(NVL(IE.VALOR_ICMS_NFE, 0), 'FM999999999999990.00') vICMS,"),
        QStringLiteral("               '3' modBCST,"),
        QStringLiteral("               ' ' pMVast,"),
        QStringLiteral("               DECODE(NVL(IE.ALIQUOTA_REDUCAO_ICMS_ST, 0), 0, ' ',"),
        QStringLiteral("                      TO_CHAR(IE.ALIQUOTA_REDUCAO_ICMS_ST, 'FM99990.00')) pRedBCST,"),
        QStringLiteral(
            "               TO_CHAR(NVL(IE.BASE_CALCULO_ICMS_ST, 0), 'FM999999999999990.00') vBCST,"),
        QStringLiteral("               TO_CHAR(NVL(IE.ALIQUOTA_ICMS_ST, 0), 'FM99990.00') pICMSST,"),
        QStringLiteral("               TO_CHAR(NVL(IE.VALOR_ICMS_ST, 0), 'FM999999999999990.00') vICMSST,"),
        QStringLiteral("               DECODE(NVL(IE.REDUCAO_ICMS, 0), 0, ' ', TO_CHAR(IE.REDUCAO_ICMS, "
                       "'FM99990.00')) pRedBC,"),
        QStringLiteral("               DECODE(CN.RECUPERA_IPI, 1, 'SIM', 'NAO') CRIA_TAG_O,"),
        QStringLiteral("               ' ' clEnq,"),
        QStringLiteral("               ' ' CNPJProd,"),
        QStringLiteral("               ' ' cSelo,"),
        QStringLiteral("               ' ' qSelo,"),
        QStringLiteral("               '999' cEnq,"),
        QStringLiteral(
            "               NVL(SUBSTR(LPAD(IE.SITUACAO_TRIBUTARIA_IPI, 3, '0'), 2, 2), '52') CST_IPI,"),
        QStringLiteral("               TO_CHAR(NVL(IE.VALOR_IPI_NFE, 0), 'FM999999999999990.00') vIPI,"),
        QStringLiteral("               TO_CHAR(NVL(IE.BASE_CALCULO_IPI, 0), 'FM999999999999990.00') vBCIPI,"),
        QStringLiteral("               TO_CHAR(NVL(IE.ALIQUOTA_IPI_NFE, 0), 'FM99990.00') pIPI,"),
        QStringLiteral(
            "               NVL(SUBSTR(LPAD(IE.SITUACAO_TRIBUTARIA_PIS, 3, '0'), 2, 2), '07') CST_PIS,"),
        QStringLiteral(
            "               TO_CHAR(NVL(IE.BASE_CALCULO_PIS, 0), 'FM999999999999990.00') vBC_PIS,"),
        QStringLiteral("               TO_CHAR(NVL(IE.ALIQUOTA_PERCENTUAL_PIS, 0), 'FM99990.00') pPIS,"),
        QStringLiteral("               TO_CHAR(NVL(IE.VALOR_PIS_NFE, 0), 'FM999999999999990.00') vPIS,"),
        QStringLiteral("               TO_CHAR(IE.QUANTIDADE, 'FM999999999990.0000') qBCProd,"),
        QStringLiteral("               TO_CHAR(NVL(IE.VALOR_PIS_NFE, 0), 'FM999999999990.0000') vAliqProd,"),
        QStringLiteral("               NVL(SUBSTR(LPAD(IE.SITUACAO_TRIBUTARIA_COFINS, 3, '0'), 2, 2), '07') "
                       "CST_CONFINS,"),
        QStringLiteral(
            "               TO_CHAR(NVL(IE.BASE_CALCULO_COFINS, 0), 'FM999999999999990.00') vBC_COFINS,"),
        QStringLiteral(
            "               TO_CHAR(NVL(IE.ALIQUOTA_PERCENTUAL_COFINS, 0), 'FM99990.00') pCOFINS,"),
        QStringLiteral(
            "               TO_CHAR(NVL(IE.VALOR_COFINS_NFE, 0), 'FM999999999999990.00') vCOFINS,"),
        QStringLiteral("               TO_CHAR(IE.QUANTIDADE, 'FM999999999990.0000') qBCProd_COFINS,"),
        QStringLiteral(
            "               TO_CHAR(NVL(IE.VALOR_COFINS_NFE, 0), 'FM999999999990.0000') vAliqProd_COFINS"),
        QStringLiteral("          FROM NORVA_MAT.ITEM_ENTRADA IE"),
        QStringLiteral("          JOIN NORVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = IE.CODIGO_MATERIAL"),
        QStringLiteral("          LEFT JOIN NORVA_FIS.CLASSIFICACAO_FISCAL CF ON CF.CODIGO_CLASSIFICACAO = "
                       "M.CODIGO_CLASSIFICACAO"),
        QStringLiteral("          CROSS JOIN NORVA.CONFIG_NORVA CN"),
        QStringLiteral("         WHERE IE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA"),
        QStringLiteral("         ORDER BY IE.SEQUENCIAL_ITEM_ENTRADA) X"),
    };
}

const std::vector<TipoNota>& tipos()
{
    static const std::vector<TipoNota> lista {
        { QStringLiteral("ES"), kListaES(), kCabecalhoES(), kItensES(),
            QStringLiteral("NORVA_MAT.ARQUIVO_TEXTO_NFE_ENTRADA"),
            QStringLiteral("SEQUENCIAL_NOTA_ENTRADA") },
    };
    return lista;
}

} // namespace

const TipoNota* tipoNota(const QString& codigo)
{
    for (const TipoNota& tipo : tipos())
        if (tipo.codigo == codigo)
            return &tipo;
    return nullptr;
}

} // namespace nfe_tipos
