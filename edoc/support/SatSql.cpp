// The point-of-sale queries of the CF-e client. The TX2 tag queries name each column after its TX2
// field; the tag writer stops at FIM.

#include "edoc/support/SAT.h"

namespace {

// Gives a dataset its name and replaces its SQL text, one line per list entry. Entries separated
// by commas become separate lines. Adjacent literals without a comma are joined by the compiler
// into one line, so the blank at the end of the first piece matters, as in "P.SAT_SERIE, "
// followed by "P.FORMA_IMPRESSAO".
void escreve(db::Query& q, const QString& nome, std::initializer_list<const char*> linhas)
{
    q.SetName(nome);
    // Cleared first so that the lines added below form the whole statement instead of extending
    // earlier text.
    q.SQL().Clear();
    for (const char* l : linhas)
        q.SQL().Add(QString::fromUtf8(l));
}

} // namespace

// Sets texts without opening anything; TSAT later picks the database, binds and opens. The
// parameter names are a contract with that code: ID_CUPOM and SEQUENCIAL_PDV for the settings
// queries, P_ID_CUPOM for the three tag queries. In the tag queries column order is also output
// order, since GerarTags walks the columns, so a column placed after FIM would not be written. The
// quoted aliases are needed because Oracle turns unquoted names into upper case, which would
// change the field names in the TX2 text.
TF_SAT::TF_SAT()
{
    // Point of sale and both parameter tables are inner joins, so a coupon lacking one of those
    // rows yields nothing and the constructor reports it as not found. Customer, property, CEP and
    // city are outer joins, so a coupon without them still returns its settings. The address comes
    // from the property when ID_PROPRIEDADE is filled, otherwise from the customer; this works
    // because DECODE, unlike =, treats two nulls as equal. INFORMADO_CLIENTE is 0 for a CPF of
    // eleven zeros and 1 for other values, a null included.
    escreve(Q_PDV_CUPOM, QStringLiteral("Q_PDV_CUPOM"),
        {
            "SELECT C.SEQUENCIAL_PDV, C.NUMERO_CUPOM, C.CHAVE_ACESSO, C.SITUACAO, C.CRIACAO_USER,",
            "       P.TIPO_EMISSAO_NFCE, P.NFCE_IMPRESSORA, P.SAT_SERIE, P.SAT_PORTA, P.SAT_IP,",
            "       P.SAT_VERSAO, P.SAT_SIGN_AC, P.FORMA_IMPRESSAO,",
            "       PA.SAT_DELIMITADOR, PA.CNPJ_SOFTWARE_HOUSE, PE.SAT_ID_MODELO_DOCUMENTO,",
            "       DECODE(C.CPF, '00000000000', 0, 1) INFORMADO_CLIENTE,",
            "       TRIM(DECODE(C.ID_PROPRIEDADE, NULL, CL.ENDERECO, PR.ENDERECO)) CLI_END,",
            "       DECODE(C.ID_PROPRIEDADE, NULL, CL.BAIRRO, PR.BAIRRO) CLI_BAIRRO,",
            "       INITCAP(TRIM(DECODE(C.ID_PROPRIEDADE, NULL, CIC.NOME, CIP.NOME))) CLI_MUNI,",
            "       DECODE(C.ID_PROPRIEDADE, NULL, CIC.UF, CIP.UF) CLI_UF",
            "  FROM NORVA_PDV.CUPOM C, NORVA_PDV.PDV P, NORVA_PDV.PARAMETROS PA,",
            "       NORVA_PDV.PARAMETRO_EMPRESA PE, NORVA_PDV.CLIENTE CL, NORVA_PDV.CEP CEC,",
            "       NORVA_PDV.CIDADE CIC, NORVA_PDV.PROPRIEDADE_RURAL PR, NORVA_PDV.CEP CEP,",
            "       NORVA_PDV.CIDADE CIP",
            " WHERE P.SEQUENCIAL_PDV = C.SEQUENCIAL_PDV",
            "   AND PA.CODIGO_EMPRESA = C.CODIGO_EMPRESA",
            "   AND PE.CODIGO_EMPRESA = C.CODIGO_EMPRESA",
            "   AND CL.ID_CLIENTE(+) = C.ID_CLIENTE",
            "   AND CEC.CEP(+) = CL.CEP",
            "   AND CIC.ID_CIDADE(+) = CEC.ID_CIDADE",
            "   AND PR.ID_PROPRIEDADE(+) = C.ID_PROPRIEDADE",
            "   AND CEP.CEP(+) = PR.CEP",
            "   AND CIP.ID_CIDADE(+) = CEP.ID_CIDADE",
            "   AND C.ID_CUPOM = :ID_CUPOM",
        });
    // Reads the settings straight from the point of sale, with no coupon involved. SAT_DELIMITADOR
    // is not among the columns, since it belongs to PARAMETROS, so an object loaded from this
    // query has no reply delimiter.
    escreve(Q_PARAMETRO_PDV, QStringLiteral("Q_PARAMETRO_PDV"),
        {
            "SELECT P.SAT_PORTA, P.SAT_IP, P.SEQUENCIAL_PDV, P.NFCE_IMPRESSORA, P.SAT_SERIE, "
            "P.FORMA_IMPRESSAO",
            "  FROM NORVA_PDV.PDV P",
            " WHERE P.SEQUENCIAL_PDV = :SEQUENCIAL_PDV",
        });
    // When IDENTIFICACAO_AMBIENTE_NFCE is 2, fixed digits replace both CNPJs and the IE. Without a
    // property document, an 11-character CPF goes to CPF_E03 and a 14-character one to CNPJ_E02;
    // all zeros or a customer in UF 'EX' fill neither. NULL and ' ' differ: GerarTags skips a null
    // column, while a blank still produces its line, as for IM_C13. LPAD turns point of sale 7
    // into 007. The tax total uses VALOR_TRIBUTOS_APROX when positive, since SIGN then gives 1,
    // and VALOR_TOTAL_TRIBUTOS otherwise.
    escreve(Q_TagsSAT, QStringLiteral("Q_TagsSAT"),
        {
            "SELECT TRIM(P.SAT_VERSAO) \"versaoDadosEnt_A03\",",
            "       DECODE(PE.IDENTIFICACAO_AMBIENTE_NFCE, 2, '22222222222222', PA.CNPJ_SOFTWARE_HOUSE) "
            "\"CNPJ_B11\",",
            "       TRIM(P.SAT_SIGN_AC) \"signAC_B12\",",
            "       LPAD(P.NUMERO_PDV, 3, '0') \"numeroCaixa_B14\",",
            "       DECODE(PE.IDENTIFICACAO_AMBIENTE_NFCE, 2, '11111111111111',",
            "              LPAD(NORVA.SO_NUMERO(E.CGC), 14, '0')) \"CNPJ_C02\",",
            "       DECODE(PE.IDENTIFICACAO_AMBIENTE_NFCE, 2, '111111111111',",
            "              NVL(NORVA.SO_NUMERO(E.INSCRICAO_ESTADUAL), ' ')) \"IE_C12\",",
            "       ' ' \"IM_C13\", ' ' \"cRegTribISSQN_C15\", 'N' \"indRatISSQN_C16\",",
            "       CASE WHEN PR.CNPJ_CPF IS NOT NULL THEN NORVA.SO_NUMERO(PR.CNPJ_CPF)",
            "            WHEN LENGTH(C.CPF) = 14 AND C.CPF <> '00000000000000' AND NVL(CIC.UF, ' ') <> 'EX'",
            "            THEN C.CPF ELSE ' ' END \"CNPJ_E02\",",
            "       CASE WHEN PR.CNPJ_CPF IS NULL AND LENGTH(C.CPF) < 14 AND C.CPF <> '00000000000'",
            "             AND NVL(CIC.UF, ' ') <> 'EX' THEN C.CPF END \"CPF_E03\",",
            "       CL.RAZAO_SOCIAL \"XNOME_E04\",",
            "       DECODE(C.CPF, '00000000000', NULL, NVL(PR.ENDERECO, CL.ENDERECO)) \"xLgr_G02\",",
            "       DECODE(C.CPF, '00000000000', NULL, NVL(NVL(PR.NUMERO, CL.NUMERO), 'S/N')) \"nro_G03\",",
            "       NULL \"xCpl_G04\",",
            "       DECODE(C.CPF, '00000000000', NULL, NVL(PR.BAIRRO, CL.BAIRRO)) \"xBairro_G05\",",
            "       DECODE(C.CPF, '00000000000', NULL, NVL(CIP.NOME, CIC.NOME)) \"xMun_G06\",",
            "       DECODE(C.CPF, '00000000000', NULL, NVL(CIP.UF, CIC.UF)) \"UF_G07\",",
            "       NORVA_PDV.FORMAT_VALOR_NFCE(DECODE(SIGN(C.VALOR_TRIBUTOS_APROX), 1, "
            "C.VALOR_TRIBUTOS_APROX,",
            "              C.VALOR_TOTAL_TRIBUTOS), 2) \"vCFeLei12741_W22\",",
            "       '#FIM TAGS#' FIM",
            "  FROM NORVA_PDV.CUPOM C, NORVA_PDV.PDV P, NORVA_PDV.PARAMETROS PA, NORVA_PDV.PARAMETRO_EMPRESA "
            "PE,",
            "       NORVA_FIS.EMPRESA E, NORVA_PDV.CLIENTE CL, NORVA_PDV.CEP CEC, NORVA_PDV.CIDADE CIC,",
            "       NORVA_PDV.PROPRIEDADE_RURAL PR, NORVA_PDV.CEP CEP, NORVA_PDV.CIDADE CIP",
            " WHERE P.SEQUENCIAL_PDV = C.SEQUENCIAL_PDV",
            "   AND PA.CODIGO_EMPRESA = C.CODIGO_EMPRESA",
            "   AND PE.CODIGO_EMPRESA = C.CODIGO_EMPRESA",
            "   AND E.CODIGO_EMPRESA = C.CODIGO_EMPRESA",
            "   AND CL.ID_CLIENTE(+) = C.ID_CLIENTE",
            "   AND CEC.CEP(+) = CL.CEP",
            "   AND CIC.ID_CIDADE(+) = CEC.ID_CIDADE",
            "   AND PR.ID_PROPRIEDADE(+) = C.ID_PROPRIEDADE",
            "   AND CEP.CEP(+) = PR.CEP",
            "   AND CIP.ID_CIDADE(+) = CEP.ID_CIDADE",
            "   AND C.ID_CUPOM = :P_ID_CUPOM",
        });
    // ROWNUM sits outside the sorted subquery so that items are numbered 1, 2, 3 in SEQUENCIAL_INS
    // order; inside, it would be assigned before the sort. Discounts and surcharges are summed,
    // and a zero sum becomes NULL so its line is left out. CST_ICMS '160' splits into origin 1 and
    // CST 60, with no pICMS_N08. For PIS and COFINS, codes 01, 02 and unlisted ones such as 49
    // carry base and rate, the rate divided by 100 (1.65 gives 0.0165); 03 carries quantity and
    // value; 04 and 06 to 09 carry the code alone.
    escreve(Q_TagsSatItem, QStringLiteral("Q_TagsSatItem"),
        {
            "SELECT ROWNUM \"nItem_H02\", X.*",
            "  FROM (SELECT I.CODIGO_PRODUTO \"cProd_I02\", NULL \"cEAN_I03\", PR.DESCRICAO \"xProd_I04\",",
            "               DECODE(CF.NCM, '99', '99', LPAD(NORVA.SO_NUMERO(CF.NCM), 8, '0')) \"NCM_I05\",",
            "               LPAD(NORVA.SO_NUMERO(CF.CEST), 7, '0') \"CEST_I05C\",",
            "               I.CFOP \"CFOP_I06\", I.UNIDADE \"uCom_I07\",",
            "               NORVA_PDV.FORMAT_VALOR_NFCE(I.QUANTIDADE, 4) \"qCom_I08\",",
            "               NORVA_PDV.FORMAT_VALOR_NFCE(I.VALOR_UNITARIO, 2) \"vUnCom_I09\",",
            "               'A' \"indRegra_I11\",",
            "               DECODE(NVL(I.DESCONTO, 0) + NVL(I.DESCONTO_VENDA, 0), 0, NULL,",
            "                      NORVA_PDV.FORMAT_VALOR_NFCE(NVL(I.DESCONTO, 0) + NVL(I.DESCONTO_VENDA, "
            "0), 2)) \"vDesc_I12\",",
            "               DECODE(NVL(I.ACRESCIMO, 0) + NVL(I.ACRESCIMO_VENDA, 0), 0, NULL,",
            "                      NORVA_PDV.FORMAT_VALOR_NFCE(NVL(I.ACRESCIMO, 0) + NVL(I.ACRESCIMO_VENDA, "
            "0), 2)) \"vOutro_I13\",",
            "               NORVA_PDV.FORMAT_VALOR_NFCE(NVL(I.VALOR_TRIBUTOS_APROX, I.VALOR_TOTAL_TRIBUTOS), "
            "2) \"VITEM12741_M02\",",
            "               CASE WHEN I.CST_ICMS IN "
            "('000','010','020','030','040','041','050','051','060','070','090',",
            "                    "
            "'100','101','102','110','120','130','140','141','150','151','160','170','190','200',",
            "                    "
            "'201','202','210','220','230','240','241','250','251','260','270','290','500','900')",
            "                    THEN DECODE(SUBSTR(I.CST_ICMS, 1, 1), '9', '0', SUBSTR(I.CST_ICMS, 1, 1)) "
            "END \"Orig_N06\",",
            "               CASE WHEN I.CST_ICMS IN "
            "('000','010','020','030','040','041','050','051','060','070','090',",
            "                    "
            "'100','110','120','130','140','141','150','151','160','170','190','200','210','220',",
            "                    '230','240','241','250','251','260','270','290')",
            "                    THEN SUBSTR(I.CST_ICMS, 2, 2) END \"CST_N07\",",
            "               CASE WHEN I.CST_ICMS IN "
            "('000','010','020','051','070','090','100','110','120','151',",
            "                    '170','190','200','210','220','251','270','290','900')",
            "                    THEN NORVA_PDV.FORMAT_VALOR_NFCE(I.ALIQUOTA_ICMS, 2) END \"pICMS_N08\",",
            "               CASE WHEN I.CST_ICMS IN ('101','102','201','202','500','900')",
            "                    THEN SUBSTR(I.CST_ICMS, 2, 2) END \"CSOSN_N10\",",
            "               I.CST_PIS \"CST_Q07\",",
            "               CASE WHEN I.CST_PIS IN ('01','02') OR I.CST_PIS NOT IN "
            "('01','02','03','04','06','07','08','09')",
            "                    THEN NORVA_PDV.FORMAT_VALOR_NFCE(I.BASE_PIS, 2) END \"vBC_Q08\",",
            "               CASE WHEN I.CST_PIS IN ('01','02') OR I.CST_PIS NOT IN "
            "('01','02','03','04','06','07','08','09')",
            "                    THEN NORVA_PDV.FORMAT_VALOR_NFCE(I.ALIQUOTA_PIS / 100, 4) END \"pPIS_Q09\",",
            "               DECODE(I.CST_PIS, '03', I.QUANTIDADE) \"qBCProd_Q11\",",
            "               DECODE(I.CST_PIS, '03', NORVA_PDV.FORMAT_VALOR_NFCE(I.VALOR_PIS, 2)) "
            "\"vAliqProd_Q12\",",
            "               I.CST_COFINS \"CST_S07\",",
            "               CASE WHEN I.CST_COFINS IN ('01','02') OR I.CST_COFINS NOT IN "
            "('01','02','03','04','06','07','08','09')",
            "                    THEN NORVA_PDV.FORMAT_VALOR_NFCE(I.BASE_COFINS, 2) END \"vBC_S08\",",
            "               CASE WHEN I.CST_COFINS IN ('01','02') OR I.CST_COFINS NOT IN "
            "('01','02','03','04','06','07','08','09')",
            "                    THEN NORVA_PDV.FORMAT_VALOR_NFCE(I.ALIQUOTA_COFINS / 100, 4) END "
            "\"pCOFINS_S09\",",
            "               DECODE(I.CST_COFINS, '03', I.QUANTIDADE) \"qBCProd_S11\",",
            "               DECODE(I.CST_COFINS, '03', NORVA_PDV.FORMAT_VALOR_NFCE(I.VALOR_COFINS, 2)) "
            "\"vAliqProd_S12\",",
            "               NULL \"vDeducISSQN_U02\", NULL \"vAliq_U04\", NULL \"cMunFG_U06\", NULL "
            "\"cListServ_U07\",",
            "               NULL \"cServTribMun_U08\", NULL \"cNatOp_U09\", NULL \"indIncFisc_U10\",",
            "               NULL \"infAdProd_V01\", '#FIM TAGS#' FIM",
            "          FROM NORVA_PDV.CUPOM_ITEM I, NORVA_PDV.PRODUTO PR, NORVA_PDV.CLASSIFICACAO_FISCAL CF,",
            "               NORVA_PDV.CUPOM C",
            "         WHERE PR.CODIGO_PRODUTO = I.CODIGO_PRODUTO",
            "           AND CF.ID_CLASSIFICACAO_FISCAL(+) = PR.ID_CLASSIFICACAO_FISCAL",
            "           AND C.ID_CUPOM = I.ID_CUPOM",
            "           AND I.ID_CUPOM = :P_ID_CUPOM",
            "         ORDER BY I.SEQUENCIAL_INS) X",
        });
    // Three branches that exclude one another: receipts of ORIGEM 'T' having a 'CRT' card
    // operation and no 'CNC' one; receipts of ORIGEM 'M' or null with a code other than '01'; and
    // the same origins with code '01', where VALOR_TROCO is added, so 42.00 plus 8.00 is reported
    // as 50.00. UNION ALL is needed because UNION would merge two payments of equal code and value
    // into one. Column names come from the first SELECT, so the other two must keep its column
    // order, with FIM last.
    escreve(Q_TagsRecebCupom, QStringLiteral("Q_TagsRecebCupom"),
        {
            "SELECT F.CODIGO_SEFAZ \"cMP_WA03\", NORVA_PDV.FORMAT_VALOR_NFCE(R.VALOR, 2) \"vMP_WA04\",",
            "       NULL \"cAdmC_WA05\", '#FIM TAGS#' FIM",
            "  FROM NORVA_PDV.CUPOM_RECEBIMENTO R, NORVA_PDV.FORMA_PAGAMENTO F",
            " WHERE F.CODIGO_FORMA = R.CODIGO_FORMA",
            "   AND R.ID_CUPOM = :P_ID_CUPOM",
            "   AND R.ORIGEM = 'T'",
            "   AND EXISTS (SELECT 1 FROM NORVA_PDV.CUPOM_OPERACAO_CARTAO O",
            "                WHERE O.ID_RECEBIMENTO = R.ID_RECEBIMENTO AND O.TIPO = 'CRT')",
            "   AND NOT EXISTS (SELECT 1 FROM NORVA_PDV.CUPOM_OPERACAO_CARTAO O",
            "                    WHERE O.ID_RECEBIMENTO = R.ID_RECEBIMENTO AND O.TIPO = 'CNC')",
            "UNION ALL",
            "SELECT F.CODIGO_SEFAZ, NORVA_PDV.FORMAT_VALOR_NFCE(R.VALOR, 2), NULL, '#FIM TAGS#'",
            "  FROM NORVA_PDV.CUPOM_RECEBIMENTO R, NORVA_PDV.FORMA_PAGAMENTO F",
            " WHERE F.CODIGO_FORMA = R.CODIGO_FORMA",
            "   AND R.ID_CUPOM = :P_ID_CUPOM",
            "   AND NVL(R.ORIGEM, 'M') = 'M'",
            "   AND F.CODIGO_SEFAZ <> '01'",
            "UNION ALL",
            "SELECT F.CODIGO_SEFAZ, NORVA_PDV.FORMAT_VALOR_NFCE(R.VALOR + NVL(C.VALOR_TROCO, 0), 2), NULL, "
            "'#FIM TAGS#'",
            "  FROM NORVA_PDV.CUPOM_RECEBIMENTO R, NORVA_PDV.FORMA_PAGAMENTO F, NORVA_PDV.CUPOM C",
            " WHERE F.CODIGO_FORMA = R.CODIGO_FORMA",
            "   AND C.ID_CUPOM = R.ID_CUPOM",
            "   AND R.ID_CUPOM = :P_ID_CUPOM",
            "   AND NVL(R.ORIGEM, 'M') = 'M'",
            "   AND F.CODIGO_SEFAZ = '01'",
        });
}
