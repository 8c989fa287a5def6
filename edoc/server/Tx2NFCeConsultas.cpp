// The field queries of the coupon's TX2 text on the point-of-sale schema. Each names its fields
// by the manager's names and ends with the coupon's key, which the writer leaves out.

#include "edoc/server/Tx2NFCe.h"

namespace tx2::nfce {

namespace {

QStringList linhas(std::initializer_list<const char*> texto)
{
    QStringList r;
    for (const char* l : texto)
        r << QString::fromUtf8(l);
    return r;
}

} // namespace

QStringList sqlExisteCST900()
{
    return linhas({ "SELECT /*PRG #2630*/ MAX(CI.ID_CUPOM) ID_CUPOM", "  FROM NORVA_PDV.CUPOM_ITEM CI",
        " WHERE CI.ID_CUPOM = :P_ID_CUPOM", "   AND CI.ICMS_CST = '900'" });
}

QStringList sqlCupom()
{
    return linhas({ "SELECT /*PRG #2631*/ C.EMAIL, C.CODIGO_EMPRESA, C.SEQUENCIAL_CATEGORIA_PEDIDO,",
        "       M.CODIGO MODELO_DOC, CP.CNPJ_INTERMEDIADOR, CP.IDENTIFICACAO_PERFIL, C.ID_CUPOM",
        "  FROM NORVA_PDV.CUPOM C, NORVA_PDV.MODELO_DOCUMENTO_EFD M, NORVA_PDV.CATEGORIA_PEDIDO CP",
        " WHERE C.ID_CUPOM = :P_ID_CUPOM", "   AND M.ID_MODELO_DOCUMENTO_EFD (+) = C.ID_MODELO_DOCUMENTO_EFD",
        "   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO (+) = C.SEQUENCIAL_CATEGORIA_PEDIDO" });
}

QStringList sqlVigencia()
{
    return linhas(
        { "SELECT /*PRG #2632*/ NORVA_PDV.DATAVIGENCIANOTATECNICA(:NOTA, :EMPRESA, NVL(:MODELO_DOC, '65'),",
            "       :VERSAO, :AMBIENTE) VIGENCIA, SYSDATE AGORA", "  FROM DUAL" });
}

// A note in force: today on or after the date the database gives for it.
#define NORVA_NT(versao)                                                                                     \
    "SYSDATE >= NORVA_PDV.DATAVIGENCIANOTATECNICA('2020.006', :EMPRESA, NVL(:MODELO_DOC, '65'), " versao     \
    ", :AMBIENTE)"
#define NORVA_NOVO "(:PTIPO_ENVIO = 'NFCE' OR :PVERSAO_XML_NFE IN ('3.10', '4.00'))"
#define NORVA_ZERO "NVL(C.CPF, ' ') = '00000000000'"

QStringList sqlCabecalho()
{
    return linhas({
        "SELECT /*PRG #2633*/ :PTIPO_ENVIO || C.CHAVE_ACESSO ID_A03,",
        "       DECODE(:PTIPO_ENVIO, 'NFE', PA.VERSAO_XML, PA.VERSAO_XML_NFCE) VERSAO_A02,",
        "       SUBSTR(CE.CODIGO_MUNICIPIO_IBGE, 1, 2) CUF_B02,",
        "       NVL(C.SENHA_CHAVE_ACESSO, C.ID_CUPOM) CNF_B03,",
        "       (SELECT SUBSTR(N.CODIGO_NATUREZA_OPERACAO || ' ' || N.DESCRICAO, 1, 60)",
        "          FROM (SELECT CI.CODIGO_NATUREZA_OPERACAO, SUM(CI.VALOR_TOTAL) TOTAL",
        "                  FROM NORVA_PDV.CUPOM_ITEM CI WHERE CI.ID_CUPOM = C.ID_CUPOM",
        "                 GROUP BY CI.CODIGO_NATUREZA_OPERACAO ORDER BY 2 DESC) T,",
        "               NORVA_PDV.NATUREZA_OPERACAO N",
        "         WHERE N.CODIGO_NATUREZA_OPERACAO = T.CODIGO_NATUREZA_OPERACAO AND ROWNUM = 1) NATOP_B04,",
        "       DECODE(:PVERSAO_XML_NFE, '3.10', NORVA_PDV.RETORNA_FORMA_PGTO_NFCE(C.ID_CUPOM)) INDPAG_B05,",
        "       C.CODIGO_MODELO_DOCUMENTO MOD_B06,",
        "       DECODE(:PTIPO_ENVIO, 'NFCE', C.SERIE, C.SERIE_NFE) SERIE_B07,",
        "       DECODE(:PTIPO_ENVIO, 'NFCE', C.NUMERO_CUPOM, C.NUMERO_DOCUMENTO) NNF_B08,",
        "       CASE WHEN " NORVA_NOVO " THEN NORVA_PDV.FORMAT_DATE_NFCE(C.DATA_EMISSAO) END DHEMI_B09,",
        "       CASE WHEN NOT " NORVA_NOVO,
        "            THEN TO_CHAR(C.DATA_EMISSAO, 'YYYY-MM-DD') || 'T' || TO_CHAR(C.DATA_EMISSAO, "
        "'HH24:MI:SS')",
        "       END DEMI_B09,",
        "       1 TPNF_B11,",
        "       CASE WHEN " NORVA_NOVO " THEN 1 END IDDEST_B11A,",
        "       CE.CODIGO_MUNICIPIO_IBGE CMUNFG_B12,",
        "       DECODE(:PTIPO_ENVIO, 'NFCE', 4, 1) TPIMP_B21,",
        "       C.TIPO_EMISSAO_NFCE TPEMIS_B22,",
        "       SUBSTR(C.CHAVE_ACESSO, 44, 1) CDV_B23,",
        "       PA.IDENTIFICACAO_AMBIENTE_NFCE TPAMB_B24,",
        "       '1' FINNFE_B25,",
        "       CASE WHEN " NORVA_NOVO " THEN '1' END INDFINAL_B25A,",
        "       CASE WHEN " NORVA_NOVO " THEN '1' END INDPRES_B25B,",
        "       CASE WHEN " NORVA_NT("1.10") " AND CASE WHEN " NORVA_NOVO
                                             " THEN '1' END IN ('1', '2', '3', '4', '9')",
        "            THEN NVL(CP.UTILIZA_INTERMEDIADOR, 0)",
        "            WHEN " NORVA_NT("1.00") " AND CASE WHEN " NORVA_NOVO
                                             " THEN '1' END IN ('2', '3', '4', '9')",
        "            THEN NVL(CP.UTILIZA_INTERMEDIADOR, 0)",
        "       END indIntermed_b25c,",
        "       0 PROCEMI_B26, 0 VERPROC_B27,",
        "       LPAD(NORVA_PDV.SO_NUMERO(E.CGC), 14, '0') CNPJ_C02,",
        "       E.RAZAO_SOCIAL XNOME_C03, E.NOME_FANTASIA XFANT_C04,",
        "       TRIM(E.ENDERECO) XLGR_C06, NVL(TRIM(E.NUMERO), 'SN') NRO_C07, NULL XCPL_C08,",
        "       TRIM(E.BAIRRO) XBAIRRO_C09, CE.CODIGO_MUNICIPIO_IBGE CMUN_C10, TRIM(CE.CIDADE) XMUN_C11,",
        "       CE.UF UF_C12, REPLACE(E.CEP, '-', '') CEP_C13, '1058' CPAIS_C14, 'BRASIL' XPAIS_C15,",
        "       SUBSTR(LPAD(NORVA_PDV.SO_NUMERO(E.FONE), 12, '0'), 2, 11) FONE_C16,",
        "       NORVA_PDV.SO_NUMERO(E.INSCRICAO_ESTADUAL) IE_C17, E.REGIME_TRIBUTARIO CRT_C21,",
        "       CASE WHEN PR.CNPJ_PROPRIEDADE IS NULL THEN",
        "              CASE WHEN LENGTH(C.CPF) = 14 AND C.CPF <> '00000000000' AND NVL(CC.UF, ' ') <> 'EX'",
        "                   THEN C.CPF END",
        "            WHEN TRIM(C.CPF) IS NOT NULL THEN NORVA_PDV.SO_NUMERO(PR.CNPJ_PROPRIEDADE)",
        "       END CNPJ_E02,",
        "       CASE WHEN PR.CNPJ_PROPRIEDADE IS NULL AND LENGTH(C.CPF) < 14 AND C.CPF <> '00000000000'",
        "             AND NVL(CC.UF, ' ') <> 'EX' THEN C.CPF END CPF_E03,",
        "       CASE WHEN " NORVA_ZERO " THEN NULL",
        "            WHEN PA.IDENTIFICACAO_AMBIENTE_NFCE = '2'",
        "            THEN 'NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL'",
        "            ELSE CL.RAZAO_SOCIAL END XNOME_E04,",
        "       CASE WHEN NOT " NORVA_ZERO
        " THEN TRIM(NVL2(PR.ID_PROPRIEDADE_RURAL, PR.ENDERECO, CL.ENDERECO))",
        "       END XLGR_E06,",
        "       CASE WHEN NOT " NORVA_ZERO,
        "            THEN NVL(TRIM(NVL2(PR.ID_PROPRIEDADE_RURAL, PR.NUMERO, CL.NUMERO)), 'S/N') END NRO_E07,",
        "       NULL XCPL_E08,",
        "       CASE WHEN NOT " NORVA_ZERO " THEN NVL2(PR.ID_PROPRIEDADE_RURAL, PR.BAIRRO, TRIM(CL.BAIRRO))",
        "       END XBAIRRO_E09,",
        "       CASE WHEN NOT " NORVA_ZERO,
        "            THEN NVL2(PR.ID_PROPRIEDADE_RURAL, PRC.CODIGO_MUNICIPIO_IBGE, CC.CODIGO_MUNICIPIO_IBGE)",
        "       END CMUN_E10,",
        "       CASE WHEN NOT " NORVA_ZERO
        " THEN INITCAP(NVL2(PR.ID_PROPRIEDADE_RURAL, PRC.DESCRICAO, CC.CIDADE))",
        "       END XMUN_E11,",
        "       CASE WHEN NOT " NORVA_ZERO " THEN NVL2(PR.ID_PROPRIEDADE_RURAL, PRC.UF, CC.UF) END UF_E12,",
        "       CASE WHEN NOT " NORVA_ZERO
        " THEN REPLACE(NVL2(PR.ID_PROPRIEDADE_RURAL, PR.CEP, CL.CEP), '-', '')",
        "       END CEP_E13,",
        "       CASE WHEN NOT " NORVA_ZERO " THEN '1058' END CPAIS_E14,",
        "       CASE WHEN NOT " NORVA_ZERO " THEN 'BRASIL' END XPAIS_E15,",
        "       CASE WHEN NOT " NORVA_ZERO " THEN SUBSTR(LPAD(NORVA_PDV.SO_NUMERO(",
        "              NVL2(PR.ID_PROPRIEDADE_RURAL, PR.TELEFONE, CL.FONE)), 12, '0'), 2, 11) END FONE_E16,",
        "       CASE WHEN :PTIPO_ENVIO = 'NFCE' THEN NULL",
        "            WHEN :PVERSAO_XML_NFE IN ('3.10', '4.00')",
        "             AND UPPER(NVL(C.INSCRICAO_ESTADUAL, CL.INSCRICAO_ESTADUAL)) IN ('ISENTO', 'ISENTA') "
        "THEN NULL",
        "            ELSE NORVA_PDV.SO_NUMERO(NVL(C.INSCRICAO_ESTADUAL, CL.INSCRICAO_ESTADUAL)) END IE_E17,",
        "       CASE WHEN :PTIPO_ENVIO = 'NFCE' THEN DECODE(:PVERSAO_XML, '3.00', NULL, '9')",
        "            WHEN :PVERSAO_XML_NFE IN ('3.10', '4.00') THEN",
        "              CASE WHEN CL.TIPO_PESSOA IN ('E', 'F') OR EN.NAO_CONTRIBUINTE_ICMS = 1 THEN '9'",
        "                   WHEN NVL(UPPER(NVL(C.INSCRICAO_ESTADUAL, CL.INSCRICAO_ESTADUAL)), 'ISENTO')",
        "                        IN ('ISENTO', 'ISENTA') THEN '2'",
        "                   ELSE '1' END",
        "       END INDIEDEST_E16A,",
        "       CASE WHEN TRIM(CL.SUFRAMA) IS NOT NULL AND NOT " NORVA_ZERO " THEN CL.SUFRAMA END ISUF_E18,",
        "       C.OBSERVACOES INFCPL_Z03,",
        "       CASE WHEN :PTIPO_ENVIO = 'NFCE' AND :PVERSAO_XML <> '3.10' THEN NORVA_PDV.FORMAT_VALOR_NFCE(",
        "              (SELECT NVL(SUM(CI.VALOR_DESONERACAO_BENEFICIO), 0) FROM NORVA_PDV.CUPOM_ITEM CI",
        "                WHERE CI.ID_CUPOM = C.ID_CUPOM), 2) END VICMSDESON_W04A,",
        "       DECODE(:PVERSAO_XML, '3.10', NULL, '0.00') VFCP_W04H,",
        "       PA.CNPJ_RESP_TECNICO CNPJ_ZD02, PA.NOME_RESP_TECNICO XCONTATO_ZD04,",
        "       PA.EMAIL_RESP_TECNICO EMAIL_ZD05, PA.FONE_RESP_TECNICO FONE_ZD06,",
        "       C.ID_CUPOM",
        "  FROM NORVA_PDV.CUPOM C, NORVA_PDV.CATEGORIA_PEDIDO CP, NORVA_PDV.PARAMETROS PA, NORVA_PDV.EMPRESA "
        "E,",
        "       NORVA_PDV.CIDADE CE, NORVA_PDV.CLIENTE CL, NORVA_PDV.ENTIDADE EN, NORVA_PDV.CIDADE CC,",
        "       NORVA_PDV.PROPRIEDADE_RURAL PR, NORVA_PDV.CIDADE PRC",
        " WHERE C.ID_CUPOM = :P_ID_CUPOM",
        "   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO (+) = C.SEQUENCIAL_CATEGORIA_PEDIDO",
        "   AND PA.CODIGO_EMPRESA (+) = C.CODIGO_EMPRESA",
        "   AND E.CODIGO_EMPRESA (+) = C.CODIGO_EMPRESA",
        "   AND CE.CODIGO_CIDADE (+) = E.CODIGO_CIDADE",
        "   AND CL.CODIGO_CLIENTE (+) = C.CODIGO_CLIENTE",
        "   AND EN.ID_ENTIDADE (+) = CL.ID_ENTIDADE",
        "   AND CC.CODIGO_CIDADE (+) = CL.CODIGO_CIDADE",
        "   AND PR.ID_PROPRIEDADE_RURAL (+) = C.ID_PROPRIEDADE_RURAL",
        "   AND PRC.CODIGO_CIDADE (+) = PR.CODIGO_CIDADE",
    });
}

#define NORVA_TRIBUTADOS                                                                                     \
    "('000', '010', '020', '051', '070', '090', '100', '110', '120', '151', '170', '190', '200', '210', "    \
    "'220', '251', '270', '290', '900')"
#define NORVA_ST                                                                                             \
    "('010', '030', '070', '090', '110', '130', '170', '190', '201', '202', '210', '230', '270', '290', "    \
    "'900')"

QStringList sqlTotais()
{
    return linhas({
        "SELECT /*PRG #2634*/",
        "       CASE WHEN NVL(SUM(CI.ICMS_BASE_CALCULO), 0) = 0 OR (E.REGIME_TRIBUTARIO = 1 AND "
        ":PEXISTECST900 = 0)",
        "            THEN '0.00'",
        "            ELSE NORVA_PDV.FORMAT_VALOR_NFCE(NVL(SUM(CASE WHEN CI.ICMS_CST IN " NORVA_TRIBUTADOS,
        "                 THEN CI.ICMS_BASE_CALCULO END), 0), 2) END VBC_W03,",
        "       NORVA_PDV.FORMAT_VALOR_NFCE(NVL(SUM(CASE WHEN CI.ICMS_CST IN " NORVA_TRIBUTADOS,
        "            THEN CI.ICMS_VALOR END), 0), 2) VICMS_W04,",
        "       NORVA_PDV.FORMAT_VALOR_NFCE(NVL(SUM(CASE WHEN CI.ICMS_CST IN " NORVA_ST,
        "            THEN CI.ICMS_ST_BASE_CALCULO END), 0), 2) VBCST_W05,",
        "       NORVA_PDV.FORMAT_VALOR_NFCE(NVL(SUM(CI.ICMS_ST_VALOR), 0), 2) VST_W06,",
        "       DECODE(:PVERSAO_XML_NFE, '3.10', NULL, '0.00') VFCPST_W06A,",
        "       DECODE(:PVERSAO_XML_NFE, '3.10', NULL, '0.00') VFCPSTRET_W06B,",
        "       NORVA_PDV.FORMAT_VALOR_NFCE(NVL(SUM(CI.VALOR_BRUTO), 0), 2) VPROD_W07,",
        "       NORVA_PDV.FORMAT_VALOR_NFCE(NVL(SUM(CI.IPI_VALOR), 0), 2) VII_W11,",
        "       NORVA_PDV.FORMAT_VALOR_NFCE(NVL(SUM(CI.IPI_VALOR), 0), 2) VIPI_W12,",
        "       DECODE(:PVERSAO_XML_NFE, '3.10', NULL, NORVA_PDV.FORMAT_VALOR_NFCE(0, 2)) VIPIDEVOL_W12A,",
        "       NORVA_PDV.FORMAT_VALOR_NFCE(NVL(SUM(CI.PIS_VALOR), 0), 2) VPIS_W13,",
        "       NORVA_PDV.FORMAT_VALOR_NFCE(NVL(SUM(CI.COFINS_VALOR), 0), 2) VCOFINS_W14,",
        "       NORVA_PDV.FORMAT_VALOR_NFCE(NVL(SUM(NVL(CI.VALOR_ACRESCIMO, 0) + "
        "NVL(CI.VALOR_ACRESCIMO_VENDA, 0)), 0),",
        "            2) VOUTRO_W15,",
        "       NVL(NORVA_PDV.FORMAT_VALOR_NFCE(SUM(NVL(CI.VALOR_DESCONTO, 0) + NVL(CI.VALOR_DESCONTO_VENDA, "
        "0)), 2),",
        "            '0.00') VDESC_W10,",
        "       NORVA_PDV.FORMAT_VALOR_NFCE(NVL(SUM(NVL(CI.VALOR_BRUTO, 0) - NVL(CI.VALOR_DESCONTO, 0)",
        "            - NVL(CI.VALOR_DESCONTO_VENDA, 0) + NVL(CI.ICMS_ST_VALOR, 0) + NVL(CI.VALOR_ACRESCIMO, "
        "0)",
        "            + NVL(CI.VALOR_ACRESCIMO_VENDA, 0) + NVL(CI.IPI_VALOR, 0)), 0), 2) VNF_W16,",
        "       NORVA_PDV.FORMAT_VALOR_NFCE(NVL(SUM(CASE WHEN CI.VALOR_APROXIMADO_TRIBUTOS > 0",
        "            THEN CI.VALOR_APROXIMADO_TRIBUTOS ELSE CI.VALOR_TOTAL_TRIBUTOS END), 0), 2) "
        "vTotTrib_W16a,",
        "       NORVA_PDV.FORMAT_VALOR_NFCE(NVL(SUM(CI.VALOR_DESONERACAO_BENEFICIO), 0), 2) vICMSDeson_W04a,",
        "       DECODE(:PVERSAO_XML_NFE, '3.10', NULL, '0.00') VFCP_W04H,",
        "       '0.00' VFRETE_W08, '0.00' VSEG_W09, 9 MODFRETE_X02,",
        "       C.ID_CUPOM",
        "  FROM NORVA_PDV.CUPOM C, NORVA_PDV.CUPOM_ITEM CI, NORVA_PDV.EMPRESA E",
        " WHERE C.ID_CUPOM = :P_ID_CUPOM",
        "   AND CI.ID_CUPOM = C.ID_CUPOM",
        "   AND E.CODIGO_EMPRESA = C.CODIGO_EMPRESA",
        " GROUP BY C.ID_CUPOM, E.REGIME_TRIBUTARIO",
    });
}

// The coupon's document version starts with "3": the older layout of the item fields.
#define NORVA_V3 "SUBSTR(DECODE(C.TIPO_NOTA, 'NFE', PA.VERSAO_XML, PA.VERSAO_XML_NFCE), 1, 1) = '3'"
#define NORVA_CST_ICMS                                                                                       \
    "('000', '010', '020', '030', '040', '041', '050', '051', '060', '070', '090', '100', '110', '120', "    \
    "'130', '140', '141', '150', '151', '160', '170', '190', '200', '210', '220', '230', '240', '241', "     \
    "'250', '251', '260', '270', '290')"
#define NORVA_SIMPLES "('101', '102', '201', '202', '500', '900')"
#define NORVA_FMT(valor) "NORVA_PDV.FORMAT_VALOR_NFCE(" valor ", 2)"

QStringList sqlItens()
{
    // One row per item in the order they were entered (the numbering follows it).
    return linhas({
        "SELECT /*PRG #2635*/ ROW_NUMBER() OVER (ORDER BY CI.SEQUENCIAL_INS) NITEM_H02,",
        "       CASE WHEN " NORVA_V3 " THEN ' ' ELSE CI.CODIGO_BARRA END CEAN_I03,",
        "       CI.CODIGO_PRODUTO CPROD_I02,",
        "       CASE WHEN PA.IDENTIFICACAO_AMBIENTE_NFCE = 2 AND CI.SEQUENCIAL_INS = (SELECT "
        "MIN(X.SEQUENCIAL_INS)",
        "              FROM NORVA_PDV.CUPOM_ITEM X WHERE X.ID_CUPOM = CI.ID_CUPOM)",
        "            THEN 'NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL'",
        "            ELSE P.DESCRICAO END XPROD_I04,",
        "       CASE WHEN TRIM(CF.CODIGO_NCM) = '99' THEN CF.CODIGO_NCM",
        "            ELSE LPAD(TRIM(REPLACE(CF.CODIGO_NCM, '.', '')), 8, '0') END NCM_I05,",
        "       LPAD(TRIM(REPLACE(CF.CODIGO_CEST, '.', '')), 7, '0') CEST_I05c,",
        "       NULL indEscala_I05d, NULL CNPJFab_I05e,",
        "       CASE WHEN NOT " NORVA_V3 " THEN CI.CODIGO_BENEFICIO_ICMS END cBenef_I05f,",
        "       NULL EXTIPI_I06,",
        "       CI.CODIGO_NATUREZA_OPERACAO CFOP_I08, P.CODIGO_UNIDADE_MEDIDA UCOM_I09,",
        "       NORVA_PDV.FORMAT_VALOR_NFCE(CI.QUANTIDADE, 4) QCOM_I10, " NORVA_FMT(
            "CI.VALOR_UNITARIO") " VUNCOM_I10A,",
        "       " NORVA_FMT("CI.VALOR_BRUTO") " VPROD_I11,",
        "       CASE WHEN NOT " NORVA_V3 " THEN CI.CODIGO_BARRA END cEANTrib_I12,",
        "       P.CODIGO_UNIDADE_MEDIDA UTRIB_I13, NORVA_PDV.FORMAT_VALOR_NFCE(CI.QUANTIDADE, 4) QTRIB_I14,",
        "       " NORVA_FMT("CI.VALOR_UNITARIO") " VUNTRIB_I14A,",
        "       CASE WHEN CI.ICMS_CST IN " NORVA_CST_ICMS " OR CI.ICMS_CST IN " NORVA_SIMPLES,
        "            THEN DECODE(CI.ORIGEM, 9, 0, CI.ORIGEM) END ORIG_N11,",
        "       CASE WHEN CI.ICMS_CST IN " NORVA_CST_ICMS " THEN SUBSTR(CI.ICMS_CST, 2, 2) END CST_N12,",
        "       CASE WHEN CI.ICMS_CST IN " NORVA_TRIBUTADOS " THEN CI.ORIGEM END MODBC_N13,",
        "       CASE WHEN CI.ICMS_CST IN " NORVA_TRIBUTADOS
        " THEN " NORVA_FMT("CI.ICMS_BASE_CALCULO") " END VBC_N15,",
        "       CASE WHEN CI.ICMS_CST IN " NORVA_TRIBUTADOS
        " THEN " NORVA_FMT("CI.ICMS_ALIQUOTA") " END PICMS_N16,",
        "       CASE WHEN CI.ICMS_CST IN " NORVA_TRIBUTADOS
        " THEN " NORVA_FMT("CI.ICMS_VALOR") " END VICMS_N17,",
        "       NULL vBCFCP_N17a, NULL pFCP_N17b, NULL vFCP_N17c, NULL vBCFCPST_N23a, NULL pFCPST_N23b,",
        "       NULL vFCPST_N23d, NULL pST_N26a, NULL vICMSSubstituto_N26b, NULL vBCFCPSTRet_N27a,",
        "       NULL pFCPSTRet_N27b, NULL vFCPSTRet_N27d,",
        "       CASE WHEN NOT " NORVA_V3
        " AND CI.VALOR_DESONERACAO_BENEFICIO > 0 AND CI.ICMS_CST IN ('020', '030',",
        "              '040', '041', '050', '070', '090', '120', '130', '140', '141', '150', '170', '190', "
        "'220',",
        "              '230', '240', '241', '250', '270', '290')",
        "            THEN " NORVA_FMT("CI.VALOR_DESONERACAO_BENEFICIO") " END vICMSDeson_N28a,",
        "       CASE WHEN NOT " NORVA_V3 " AND CI.VALOR_DESONERACAO_BENEFICIO IS NOT NULL",
        "             AND (REGEXP_LIKE(CI.ICMS_CST, '^[0-8](30|40|41|51)$')",
        "                  OR (CI.CODIGO_BENEFICIO_ICMS IS NOT NULL AND CI.ICMS_MODALIDADE IS NOT NULL))",
        "            THEN CI.ICMS_MODALIDADE END MOTDESICMS_N28,",
        "       CASE WHEN CI.ICMS_CST IN ('010', '030', '070', '110', '130', '170', '190', '201', '202', "
        "'210',",
        "              '230', '270', '290', '900') THEN CI.ICMS_MODALIDADE END MODBCST_N18,",
        "       CASE WHEN CI.ICMS_CST IN ('201', '202') THEN " NORVA_FMT(
            "CI.ICMS_ST_MARGEM_LUCRO") " END PMVAST_N19,",
        "       CASE WHEN CI.ICMS_CST IN ('010', '030', '070', '110', '130', '170', '190', '201', '202', "
        "'210',",
        "              '230', '270', '290', '900') THEN " NORVA_FMT(
            "CI.ICMS_ST_BASE_CALCULO") " END VBCST_N21,",
        "       CASE WHEN CI.ICMS_CST IN ('010', '030', '070', '110', '130', '170', '190', '201', '202', "
        "'210',",
        "              '230', '270', '290', '900') THEN " NORVA_FMT("CI.ICMS_ALIQUOTA") " END PICMSST_N22,",
        "       CASE WHEN CI.ICMS_CST IN ('010', '030', '070', '110', '130', '170', '190', '201', '202', "
        "'210',",
        "              '230', '270', '290', '900') THEN " NORVA_FMT("CI.ICMS_ST_VALOR") " END VICMSST_N23,",
        "       CASE WHEN CI.ICMS_CST IN ('020', '051', '070', '090', '120', '151', '170', '190', '220', "
        "'251',",
        "              '270', '290', '900') AND NVL(CI.ICMS_ALIQUOTA_REDUCAO, 0) <> 0",
        "            THEN " NORVA_FMT("CI.ICMS_ALIQUOTA_REDUCAO") " END PREDBC_N14,",
        "       CASE WHEN CI.ICMS_CST IN " NORVA_SIMPLES " THEN CI.ICMS_CST END CSOSN_N12A,",
        "       CASE WHEN CI.ICMS_CST IN ('101', '201', '900') AND CI.ICMS_ALIQUOTA <> 0 THEN "
        "CI.ICMS_ALIQUOTA",
        "       END PCREDSN_N29,",
        "       CASE WHEN CI.ICMS_CST IN ('101', '201', '900') AND CI.ICMS_VALOR <> 0 THEN CI.ICMS_VALOR",
        "       END VCREDICMSSN_N30,",
        "       CASE WHEN C.TIPO_NOTA <> 'NFCE' THEN '999' END CENQ_O06,",
        "       CASE WHEN C.TIPO_NOTA <> 'NFCE' AND CI.IPI_VALOR > 0 THEN SUBSTR(CI.IPI_CST, -2) END "
        "CST_O09,",
        "       CASE WHEN C.TIPO_NOTA <> 'NFCE' THEN " NORVA_FMT("CI.IPI_BASE_CALCULO") " END vBC_O10,",
        "       CASE WHEN C.TIPO_NOTA <> 'NFCE' THEN CI.IPI_ALIQUOTA END pIPI_O13,",
        "       CASE WHEN C.TIPO_NOTA <> 'NFCE' THEN " NORVA_FMT("CI.IPI_VALOR") " END vIPI_O14,",
        "       CI.PIS_CST CST_Q06,",
        "       CASE WHEN CI.PIS_CST IN ('01', '02') OR CI.PIS_CST NOT IN ('01', '02', '03', '04', '06', "
        "'07', '08',",
        "              '09') THEN " NORVA_FMT("CI.PIS_BASE_CALCULO") " END VBC_Q07,",
        "       CASE WHEN CI.PIS_CST IN ('01', '02') OR CI.PIS_CST NOT IN ('01', '02', '03', '04', '06', "
        "'07', '08',",
        "              '09') THEN " NORVA_FMT("CI.PIS_ALIQUOTA") " END PPIS_Q08,",
        "       CASE WHEN CI.PIS_CST IN ('01', '02', '03') OR CI.PIS_CST NOT IN ('01', '02', '03', '04', "
        "'06', '07',",
        "              '08', '09') THEN " NORVA_FMT("CI.PIS_VALOR") " END VPIS_Q09,",
        "       CASE WHEN CI.PIS_CST = '03' THEN CI.QUANTIDADE END QBCPROD_Q10,",
        "       CASE WHEN CI.PIS_CST = '03' THEN " NORVA_FMT("CI.PIS_VALOR") " END VALIQPROD_Q11,",
        "       CI.COFINS_CST CST_S06,",
        "       CASE WHEN CI.COFINS_CST IN ('01', '02') OR CI.COFINS_CST NOT IN ('01', '02', '03', '04', "
        "'06', '07',",
        "              '08', '09') THEN " NORVA_FMT("CI.COFINS_BASE_CALCULO") " END VBC_S07,",
        "       CASE WHEN CI.COFINS_CST IN ('01', '02') OR CI.COFINS_CST NOT IN ('01', '02', '03', '04', "
        "'06', '07',",
        "              '08', '09') THEN " NORVA_FMT("CI.COFINS_ALIQUOTA") " END PCOFINS_S08,",
        "       CASE WHEN CI.COFINS_CST IN ('01', '02', '03') OR CI.COFINS_CST NOT IN ('01', '02', '03', "
        "'04', '06',",
        "              '07', '08', '09') THEN " NORVA_FMT("CI.COFINS_VALOR") " END VCOFINS_S11,",
        "       CASE WHEN CI.COFINS_CST = '03' THEN " NORVA_FMT("CI.QUANTIDADE") " END QBCPROD_S09,",
        "       CASE WHEN CI.COFINS_CST = '03' THEN " NORVA_FMT("CI.COFINS_VALOR") " END VALIQPROD_S10,",
        "       CASE WHEN NVL(CI.VALOR_DESCONTO, 0) = 0 AND NVL(CI.VALOR_DESCONTO_VENDA, 0) = 0 THEN NULL",
        "            ELSE " NORVA_FMT(
            "NVL(CI.VALOR_DESCONTO, 0) + NVL(CI.VALOR_DESCONTO_VENDA, 0)") " END VDESC_I17,",
        "       CASE WHEN NVL(CI.VALOR_ACRESCIMO, 0) = 0 AND NVL(CI.VALOR_ACRESCIMO_VENDA, 0) = 0 THEN NULL",
        "            ELSE " NORVA_FMT(
            "NVL(CI.VALOR_ACRESCIMO, 0) + NVL(CI.VALOR_ACRESCIMO_VENDA, 0)") " END VOUTRO_I17A,",
        "       1 INDTOT_I17B,",
        "       NORVA_PDV.FORMAT_VALOR_NFCE(CASE WHEN CI.VALOR_APROXIMADO_TRIBUTOS > 0",
        "            THEN CI.VALOR_APROXIMADO_TRIBUTOS ELSE CI.VALOR_TOTAL_TRIBUTOS END, 2) vTotTrib_M02,",
        "       CI.ID_CUPOM",
        "  FROM NORVA_PDV.CUPOM C, NORVA_PDV.CUPOM_ITEM CI, NORVA_PDV.PRODUTO P,",
        "       NORVA_PDV.CLASSIFICACAO_FISCAL CF, NORVA_PDV.PARAMETROS PA",
        " WHERE C.ID_CUPOM = :P_ID_CUPOM",
        "   AND CI.ID_CUPOM = C.ID_CUPOM",
        "   AND P.CODIGO_PRODUTO = CI.CODIGO_PRODUTO",
        "   AND CF.ID_CLASSIFICACAO_FISCAL (+) = P.ID_CLASSIFICACAO_FISCAL",
        "   AND PA.CODIGO_EMPRESA = C.CODIGO_EMPRESA",
        "   AND :AMBIENTE IS NOT NULL",
        " ORDER BY CI.SEQUENCIAL_INS",
    });
}

// The operators of a receipt's network whose description holds its administrator's name.
#define NORVA_REDE                                                                                           \
    "FROM NORVA_PDV.CARTAO_OPERADORA O2 WHERE O2.ID_REDE_CARTAO = R.ID_REDE_CARTAO AND "                     \
    "UPPER(O2.DESCRICAO) LIKE '%' || UPPER(R.NOME_ADM_CARTAO) || '%'"

QStringList sqlPagamentos(bool camposNotaTecnica2023004)
{
    QStringList sql = linhas({
        "SELECT /*PRG #2636*/ T.tPag_YA02, T.xPag_YA02a, T.vPag_YA03, T.tpIntegra_YA04a, T.CNPJ_YA05,",
        "       T.tBand_YA06, T.cAut_YA07, T.vTroco_YA09, T.ID_CUPOM",
        "  FROM (SELECT DECODE(R.ORIGEM, 'T', 0, 1) GRUPO, R.ID_CUPOM_RECEBIMENTO,",
        "               FP.CODIGO_FORMA_PGTO_SEFAZ tPag_YA02,",
        "               CASE WHEN " NORVA_NT("1.20") " AND FP.CODIGO_FORMA_PGTO_SEFAZ = 99",
        "                    THEN NVL(C.DESC_MEIO_PAGAMENTO_SEFAZ, FP.DESCRICAO) END xPag_YA02a,",
        "               CASE WHEN SUBSTR(:PVERSAO_XML, 1, 1) = '3' THEN " NORVA_FMT("R.VALOR"),
        "                    WHEN FP.CODIGO_FORMA_PGTO_SEFAZ = '01'",
        "                    THEN " NORVA_FMT("R.VALOR + NVL(C.VALOR_TROCO, 0)"),
        "                    ELSE " NORVA_FMT("R.VALOR") " END vPag_YA03,",
        "               CASE WHEN R.ORIGEM = 'T' THEN 1",
        "                    WHEN FP.CODIGO_FORMA_PGTO_SEFAZ IN ('03', '04') THEN 2 END tpIntegra_YA04a,",
        "               CASE WHEN NOT " NORVA_NT("1.10") " THEN NULL",
        "                    WHEN :ENVIOU_B25C = '1' THEN :CNPJ_INTERMED",
        "                    WHEN NVL(R.ORIGEM, 'M') = 'M' AND NVL(FP.TIPO_PAGAMENTO, 0) <> 3 THEN NULL",
        "                    ELSE NVL(EO.CPF_CNPJ, NVL((SELECT MAX(E2.CPF_CNPJ) FROM NORVA_PDV.ENTIDADE E2",
        "                           WHERE E2.ID_ENTIDADE IN (SELECT O2.ID_ENTIDADE " NORVA_REDE ")),",
        "                         (SELECT E3.CPF_CNPJ FROM NORVA_PDV.ENTIDADE E3",
        "                           WHERE E3.ID_ENTIDADE = (SELECT MAX(O2.ID_CARTAO_OPERADORA) " NORVA_REDE
        "))))",
        "               END CNPJ_YA05,",
        "               CASE WHEN NVL(R.ORIGEM, 'M') = 'M' AND NVL(FP.TIPO_PAGAMENTO, 0) <> 3 THEN NULL",
        "                    ELSE CASE",
        "                           WHEN UPPER(NVL(O.DESCRICAO, R.NOME_ADM_CARTAO)) LIKE '%VISA%' THEN '01'",
        "                           WHEN UPPER(NVL(O.DESCRICAO, R.NOME_ADM_CARTAO)) LIKE '%MASTERCARD%' THEN "
        "'02'",
        "                           WHEN UPPER(NVL(O.DESCRICAO, R.NOME_ADM_CARTAO)) LIKE "
        "'%AMERICAN%EXPRESS%' THEN '03'",
        "                           WHEN UPPER(NVL(O.DESCRICAO, R.NOME_ADM_CARTAO)) LIKE '%SOROCRED%' THEN "
        "'04'",
        "                           WHEN UPPER(NVL(O.DESCRICAO, R.NOME_ADM_CARTAO)) LIKE '%DINERS%CLUB%' "
        "THEN '05'",
        "                           WHEN UPPER(NVL(O.DESCRICAO, R.NOME_ADM_CARTAO)) LIKE '%ELO%' THEN '06'",
        "                           WHEN UPPER(NVL(O.DESCRICAO, R.NOME_ADM_CARTAO)) LIKE '%HIPERCARD%' THEN "
        "'07'",
        "                           WHEN UPPER(NVL(O.DESCRICAO, R.NOME_ADM_CARTAO)) LIKE '%AURA%' THEN '08'",
        "                           WHEN UPPER(NVL(O.DESCRICAO, R.NOME_ADM_CARTAO)) LIKE '%CABAL%' THEN '09'",
        "                           WHEN UPPER(NVL(O.DESCRICAO, R.NOME_ADM_CARTAO)) LIKE '%ALELO%' THEN '10'",
        "                           WHEN UPPER(NVL(O.DESCRICAO, R.NOME_ADM_CARTAO)) LIKE '%BANES CARD%' THEN "
        "'11'",
        "                           WHEN UPPER(NVL(O.DESCRICAO, R.NOME_ADM_CARTAO)) LIKE '%CALCARD%' THEN "
        "'12'",
        "                           WHEN UPPER(NVL(O.DESCRICAO, R.NOME_ADM_CARTAO)) LIKE '%CREDZ%' THEN '13'",
        "                           WHEN UPPER(NVL(O.DESCRICAO, R.NOME_ADM_CARTAO)) LIKE '%DISCOVER%' THEN "
        "'14'",
        "                           WHEN UPPER(NVL(O.DESCRICAO, R.NOME_ADM_CARTAO)) LIKE '%GOODCARD%' THEN "
        "'15'",
        "                           WHEN UPPER(NVL(O.DESCRICAO, R.NOME_ADM_CARTAO)) LIKE '%GREENCARD%' THEN "
        "'16'",
        "                           WHEN UPPER(NVL(O.DESCRICAO, R.NOME_ADM_CARTAO)) LIKE '%HIPER%' THEN '17'",
        "                           WHEN UPPER(NVL(O.DESCRICAO, R.NOME_ADM_CARTAO)) LIKE '%JCB%' THEN '18'",
        "                           WHEN UPPER(NVL(O.DESCRICAO, R.NOME_ADM_CARTAO)) LIKE '%MAIS%' THEN '19'",
        "                           WHEN UPPER(NVL(O.DESCRICAO, R.NOME_ADM_CARTAO)) LIKE '%MAXVAN%' THEN "
        "'20'",
        "                           WHEN UPPER(NVL(O.DESCRICAO, R.NOME_ADM_CARTAO)) LIKE '%POLICARD%' THEN "
        "'21'",
        "                           WHEN UPPER(NVL(O.DESCRICAO, R.NOME_ADM_CARTAO)) LIKE '%REDECOMPRAS%' "
        "THEN '22'",
        "                           WHEN UPPER(NVL(O.DESCRICAO, R.NOME_ADM_CARTAO)) LIKE '%SODEXO%' THEN "
        "'23'",
        "                           WHEN UPPER(NVL(O.DESCRICAO, R.NOME_ADM_CARTAO)) LIKE '%VALECARD%' THEN "
        "'24'",
        "                           WHEN UPPER(NVL(O.DESCRICAO, R.NOME_ADM_CARTAO)) LIKE '%VEROCHEQUE%' THEN "
        "'25'",
        "                           WHEN UPPER(NVL(O.DESCRICAO, R.NOME_ADM_CARTAO)) LIKE '%VR%' THEN '26'",
        "                           WHEN UPPER(NVL(O.DESCRICAO, R.NOME_ADM_CARTAO)) LIKE '%TICKET%' THEN "
        "'27'",
        "                           ELSE '99' END END tBand_YA06,",
        "               CASE WHEN R.ORIGEM = 'T' OR FP.TIPO_PAGAMENTO = 3 THEN R.PROTOCOLO_AUTORIZACAO END "
        "cAut_YA07,",
        "               CASE WHEN SUBSTR(:PVERSAO_XML, 1, 1) = '3' THEN NULL",
        "                    WHEN FP.CODIGO_FORMA_PGTO_SEFAZ = '01' THEN " NORVA_FMT("NVL(C.VALOR_TROCO, 0)"),
        "                    ELSE " NORVA_FMT("NULL") " END vTroco_YA09,",
        "               C.ID_CUPOM",
        "          FROM NORVA_PDV.CUPOM C, NORVA_PDV.CUPOM_RECEBIMENTO R, NORVA_PDV.FORMA_PAGAMENTO FP,",
        "               NORVA_PDV.CARTAO_OPERADORA O, NORVA_PDV.ENTIDADE EO",
        "         WHERE C.ID_CUPOM = :P_ID_CUPOM",
        "           AND R.ID_CUPOM = C.ID_CUPOM",
        "           AND FP.CODIGO_FORMA_PAGAMENTO = R.CODIGO_FORMA_PAGAMENTO",
        "           AND O.ID_CARTAO_OPERADORA (+) = R.ID_CARTAO_OPERADORA",
        "           AND EO.ID_ENTIDADE (+) = O.ID_ENTIDADE",
        "           AND ((R.ORIGEM = 'T'",
        "                 AND EXISTS (SELECT 1 FROM NORVA_PDV.TEF_OPERACAO TO1",
        "                              WHERE TO1.ID_CUPOM_RECEBIMENTO = R.ID_CUPOM_RECEBIMENTO AND TO1.TIPO "
        "= 'CRT')",
        "                 AND NOT EXISTS (SELECT 1 FROM NORVA_PDV.TEF_OPERACAO TO2",
        "                              WHERE TO2.ID_CUPOM_RECEBIMENTO = R.ID_CUPOM_RECEBIMENTO AND TO2.TIPO "
        "= 'CNC'))",
        "                OR NVL(R.ORIGEM, 'M') = 'M')) T",
        " ORDER BY T.GRUPO, T.ID_CUPOM_RECEBIMENTO",
    });
    if (!camposNotaTecnica2023004)
        return sql;
    // The card operator's entity (tax number and state) and the company's CNPJ in 14 digits, none
    // for a natural person; each only while the note is in force.
    const qsizetype colunas
        = sql.indexOf(QStringLiteral("       T.tBand_YA06, T.cAut_YA07, T.vTroco_YA09, T.ID_CUPOM"));
    sql[colunas]
        = QStringLiteral("       T.tBand_YA06, T.cAut_YA07, T.vTroco_YA09, T.CNPJPag_YA03c, T.UFPag_YA03d,");
    sql.insert(colunas + 1, QStringLiteral("       T.CNPJReceb_YA07a, T.ID_CUPOM"));
    qsizetype antes = sql.indexOf(QStringLiteral("               C.ID_CUPOM"));
    for (const QString& linha : linhas({
             "               CASE WHEN :NT_2023004 = '1' THEN (SELECT EV.CPF_CNPJ FROM NORVA_VEN.ENTIDADE EV",
             "                                                  WHERE EV.ID_ENTIDADE = O.ID_ENTIDADE) END "
             "CNPJPag_YA03c,",
             "               CASE WHEN :NT_2023004 = '1' THEN (SELECT EV.UF FROM NORVA_VEN.ENTIDADE EV",
             "                                                  WHERE EV.ID_ENTIDADE = O.ID_ENTIDADE) END "
             "UFPag_YA03d,",
             "               CASE WHEN :NT_2023004 = '1' THEN (SELECT DECODE(EF.TIPO_PESSOA, 'F', NULL,",
             "                                                         LPAD(NORVA_PDV.SO_NUMERO(EF.CGC), 14, "
             "'0'))",
             "                                                  FROM NORVA_FIS.EMPRESA EF",
             "                                                  WHERE EF.CODIGO_EMPRESA = C.CODIGO_EMPRESA) "
             "END "
             "CNPJReceb_YA07a,",
         }))
        sql.insert(antes++, linha);
    return sql;
}

QStringList sqlIntermediador()
{
    return linhas(
        { "SELECT /*PRG #2637*/ :CNPJ_INTERMED CNPJ_YB02, :ID_PERFIL idCadIntTran_YB03, 'FIXO' CHAVE",
            "  FROM DUAL", " WHERE :ENVIOU_B25C = '1'" });
}

QStringList sqlExtra()
{
    return linhas(
        { "SELECT /*PRG #2638*/ NORVA_PDV.FORMAT_VALOR_NFCE(C.VALOR_TROCO, 2) ValorTroco, C.ID_CUPOM",
            "  FROM NORVA_PDV.CUPOM C", " WHERE C.ID_CUPOM = :P_ID_CUPOM" });
}

} // namespace tx2::nfce
