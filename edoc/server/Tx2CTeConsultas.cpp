/*
 * Builds the SQL that reads the TX2 fields of a CT-e, one statement per Grupo, and the update that
 * stores the finished text. Each group is first described as a Definicao, and tag, campos and
 * texto all derive from that one description, so the column names and the select list cannot drift
 * apart. The header's description is assembled from a list of names with exceptions laid over it,
 * while the other groups are spelled out in a switch. Nothing here runs a statement: callers bind
 * the ids and open it. Column aliases double as field names, so their spelling, case and order
 * matter to the output.
 */
#include "edoc/server/Tx2CTeConsultas.h"

#include "edoc/server/Tx2Definicao_p.h"

namespace tx2::sql::cte {

namespace {

// The argument must be a string literal, because the macro works by joining adjacent literals. The
// mask fixes the point as decimal mark whatever the session's settings, FM drops the padding, and
// the 0 before D keeps a leading zero: 1234.5 gives 1234.50 and 0.5 gives 0.50. NULL stays NULL,
// and a value with more than twelve integer digits comes out as # signs.
#define DEC2(coluna) "TO_CHAR(" coluna ", 'FM999999999990D00', 'NLS_NUMERIC_CHARACTERS=''.,''')"
// Same mask with four decimals, for quantities: 12.5 gives 12.5000.
#define DEC4(coluna) "TO_CHAR(" coluna ", 'FM999999999990D0000', 'NLS_NUMERIC_CHARACTERS=''.,''')"
// Drops the time of day: 5 March 2024 14:30 gives 2024-03-05. NULL stays NULL.
#define DATA(coluna) "TO_CHAR(" coluna ", 'YYYY-MM-DD')"

// The header's fields, each read from the view's column of the same name unless an expression is
// given (the view V_CTE formats them).
const char* const kCamposCabecalho
    = "versao_2 id_3 cUF_5 cCT_6 CFOP_7 natOp_8 forpag_9 mod_10 serie_11 nCT_12 dhEmi_13 tpImp_14 tpEmis_15 "
      "cDV_16 tpAmb_17 tpCTE_18 chCTE_1414 procEmi_19 verProc_20 RefCTE_21 cMunEnv_672 xMunEnv_673 UFEnv_674 "
      "modal_25 tpServ_26 cMunIni_27 xMunIni_28 UFini_29 cMunFim_30 xMunFim_31 UFFim_32 retira_33 "
      "indIEToma_1406 toma_36 toma_38 cnpj_39 cpf_40 IE_41 xNome_42 xFant_43 fone_44 xlgr_46 nro_47 xcpl_48 "
      "xBairro_49 cMun_50 xMun_51 cep_52 uf_53 cPais_54 xPais_55 Email_601 dhCont_602 xJust_603 xObs_87 "
      "cnpj_95 ie_96 xNome_97 xFant_98 xLgr_100 nro_101 xCpl_102 xBairro_103 cMun_104 xMun_105 cep_106 "
      "uf_107 fone_110 CRT_1573 cnpj_112 cpf_113 ie_114 xNome_115 xFant_116 fone_117 xLgr_119 nro_120 "
      "xCpl_121 xBairro_122 cMun_123 xMun_124 cep_125 uf_126 cPais_127 xPais_128 email_604 cnpj_165 cpf_166 "
      "ie_167 xNome_168 fone_169 xLgr_171 nro_172 xCpl_173 xBairro_174 cMun_175 xMun_176 CEP_177 UF_178 "
      "cpais_179 xPais_180 cnpj_182 cpf_183 ie_184 xNome_185 fone_186 xLgr_188 nro_189 xCpl_190 xBairro_191 "
      "cMun_192 xMun_193 CEP_194 UF_195 cpais_196 xPais_197 cnpj_199 cpf_200 ie_201 xNome_202 fone_203 "
      "isuf_204 xLgr_206 nro_207 xCpl_208 xBairro_209 cMun_210 xMun_211 cep_212 uf_213 cPais_214 xPais_215 "
      "email_608 cnpj_217 xNome_219 xLgr_220 nro_221 xBairro_223 cMun_224 xMun_225 uf_226 vTPrest_228 "
      "vRec_229 cst_609 vBC_610 pICMS_611 vICMS_612 cst_613 pRedBC_614 vBC_615 pICMS_616 vICMS_617 "
      "vICMSDeson_522 cBenef_523 cst_618 vICMSDeson_524 cBenef_525 cst_619 vBCSTRet_620 vICMSSTRet_621 "
      "pICMSSTRet_622 vICMSDeson_526 cBenef_527 cst_624 pRedBC_625 vBC_626 pICMS_627 vICMS_628 "
      "vICMSDeson_528 cBenef_529 cst_630 pRedBCOutraUF_631 vBCOutraUF_632 pICMSOutraUF_633 "
      "vICMSOutraUF_634 vICMSDeson_530 cBenef_531 indSN_635 infAdFisco_267 vCarga_671 proPred_271 "
      "versaoModal_636 nfat_637 vOrig_638 vDesc_639 vLiq_640 chcte_452 indAlteraToma_1412 refNFe_454 "
      "refCTe_463 cnpj_456 mod_457 serie_458 nro_460 valor_461 dEmi_462 refCTeAnu_465 chCTe_509 dEmi_510 "
      "rntrc_305 dPrev_306 lota_307 CIOT_1001 xNome_354 cpf_355 chave_467 vBCUFFim_676 pICMSUFFim_677 "
      "pICMSInter_678 pICMSInterPart_679 vICMSUFFim_680 vICMSUFIni_681 pFCPUFFim_682 vFCPUFFim_683 CNPJ_471 "
      "xContato_472 email_473 fone_474 idCSRT_475 hashCSRT_476";

// Exceptions to the rule that a header field is read from the view's column of the same name. The
// names must match kCamposCabecalho letter for letter, case included; one that matches nothing is
// silently ignored and the field keeps its default column. A NULL expression holds the field's
// place in the order while the query supplies no value for it. vOrig_638 and vLiq_640 read the
// same total because vDesc_639 carries no discount.
const Coluna kExpressoesCabecalho[] = {
    { "versao_2", "TRIM(V.VERSAO_MODAL)" },
    { "id_3", "'CTe' || V.CHAVE_ACESSO" },
    { "dhEmi_13", "TO_CHAR(V.DATA_EMISSAO, 'YYYY-MM-DD\"T\"HH24:MI:SS')" },
    { "forpag_9", "V.FORMA_PAGAMENTO" },
    { "RefCTE_21", "V.CHAVE_ACESSO_REFERENCIADO" },
    { "chCTE_1414", "NULL" },
    { "indIEToma_1406", "NULL" },
    { "toma_36", "TO_CHAR(V.TOMADOR_PAPEL)" },
    { "toma_38", "NULL" },
    { "CRT_1573", "V.REGIME_TRIBUTARIO" },
    { "indSN_635", "NULL" },
    { "nfat_637", "TO_CHAR(V.NUMERO_DOCUMENTO)" },
    { "vOrig_638", DEC2("V.VALOR_PRESTACAO_SERVICO_TOTAL") },
    { "vDesc_639", "NULL" },
    { "vLiq_640", DEC2("V.VALOR_PRESTACAO_SERVICO_TOTAL") },
    { "indAlteraToma_1412", "NULL" },
    { "CNPJ_471", "P.CNPJ_RESP_TECNICO" },
    { "xContato_472", "P.NOME_RESP_TECNICO" },
    { "email_473", "P.EMAIL_RESP_TECNICO" },
    { "fone_474", "P.FONE_RESP_TECNICO" },
    { "idCSRT_475", "P.ID_CSRT_RESP_TECNICO" },
    { "hashCSRT_476", "NULL" },
};

// Values that steer the rules and are selected after the fields. The taker's role picks whose ICMS
// flag is read: role 3 takes the recipient's DEST_ column, role 4 the TOM_ one, and a role outside
// 0 to 4 gives NULL. The TM9 mask keeps just the decimals a rate has, so 7.5 stays 7.5. The S
// columns are NULL when the CT-e replaces no other.
const Coluna kAuxiliaresCabecalho[] = {
    { "AUX_VERSAO_MODAL", "V.VERSAO_MODAL" },
    { "AUX_TIPO_CTE", "V.TIPO_CTE" },
    { "AUX_TIPO_SERVICO", "V.TIPO_SERVICO" },
    { "AUX_TIPO_AMBIENTE", "V.TIPO_AMBIENTE" },
    { "AUX_RETIRADA_DIFERENTE", "V.RETIRADA_DIFERENTE" },
    { "AUX_CHAVE_COMPLEMENTO", "V.CHAVE_ACESSO_COMPLEMENTO" },
    { "AUX_TOMADOR_PAPEL", "V.TOMADOR_PAPEL" },
    { "AUX_TOMADOR_NAOCONTRIBUINTE_ICMS",
        "DECODE(V.TOMADOR_PAPEL, 0, V.REM_NAOCONTRIBUINTE_ICMS, 1, V.EXP_NAOCONTRIBUINTE_ICMS,"
        " 2, V.REC_NAOCONTRIBUINTE_ICMS, 3, V.DEST_NAOCONTRIBUINTE_ICMS, 4, V.TOM_NAOCONTRIBUINTE_ICMS)" },
    { "AUX_TOMADOR_ENTIDADE", "V.TOMADOR_ID_ENTIDADE" },
    { "AUX_REMETENTE_RAZAO_SOCIAL", "V.REMETENTE_RAZAO_SOCIAL" },
    { "AUX_ICMS_SIMPLES_NACIONAL", "V.ICMS_SIMPLES_NACIONAL" },
    { "AUX_ICMS_CST", "V.ICMS_CST" },
    { "AUX_FUSO_HORARIO", "V.FUSO_HORARIO" },
    { "AUX_DIFA_ALIQUOTA_UF_DESTINO",
        "TO_CHAR(V.DIFA_ALIQUOTA_UF_DESTINO, 'TM9', 'NLS_NUMERIC_CHARACTERS=''.,''')" },
    { "AUX_ENVIA_HASH", "NVL(P.ENVIA_HASH_RESP_TECNICO, 0)" },
    { "AUX_SUBST_TOMADOR_PAPEL", "S.TOMADOR_PAPEL" },
    { "AUX_SUBST_TOMADOR_ENTIDADE", "S.TOMADOR_ID_ENTIDADE" },
};

// The previous documents of the CT-e's trip order or, without one, of the CT-e itself.
std::vector<const char*> documentosAnteriores()
{
    // The NOT EXISTS makes the two sources exclusive: as soon as the CT-e is linked to a trip
    // order, its own CTE_DOCANTERIOR rows are ignored, even if the order lists no document. UNION
    // also removes repeats, so a key named by two trip orders of the CT-e comes out once. ID_CTE
    // is named in both halves and both need the same value.
    return { "  FROM (SELECT VP.ID_CTE, DA.CHAVE_ACESSO FROM NORVA_FIS.CTE_VIAGEM_PEDIDO VP",
        "          JOIN NORVA_FIS.VIAGEM_PEDIDO_DOCANTERIOR DA ON DA.ID_VIAGEM_PEDIDO = VP.ID_VIAGEM_PEDIDO",
        "         WHERE VP.ID_CTE = :ID_CTE", "        UNION",
        "        SELECT DA.ID_CTE, DA.CHAVE_ACESSO FROM NORVA_FIS.CTE_DOCANTERIOR DA",
        "         WHERE DA.ID_CTE = :ID_CTE",
        "           AND NOT EXISTS (SELECT 1 FROM NORVA_FIS.CTE_VIAGEM_PEDIDO VP WHERE VP.ID_CTE = "
        "DA.ID_CTE)) DA",
        " WHERE DA.CHAVE_ACESSO IS NOT NULL", " ORDER BY DA.CHAVE_ACESSO" };
}

// Turns the name list into columns in three steps: the default expression of each field, the
// exception if there is one, then the AUX columns and the key. The order of the list becomes the
// order of the select.
Definicao cabecalho()
{
    Definicao d { 2630, {}, {} };
    // A Coluna holds bare pointers, so the bytes of the built names and expressions need an owner
    // that outlives the returned Definicao. These static vectors are that owner; with local ones
    // the definition would point to freed memory.
    static std::vector<QByteArray> nomes;
    // The list is split on blanks, so each piece of the literal has to end with a space; without
    // it the last name of one piece and the first of the next would fuse into a single unknown
    // field.
    if (nomes.empty())
        for (const QString& n : QString::fromLatin1(kCamposCabecalho).split(u' ', Qt::SkipEmptyParts))
            nomes.push_back(n.toLatin1());
    static std::vector<QByteArray> padroes;
    // The default expression is the view's column in capitals: cUF_5 becomes V.CUF_5. It shares
    // its index with nomes, which the loop below relies on.
    if (padroes.empty())
        for (const QByteArray& n : nomes)
            padroes.push_back("V." + n.toUpper());
    for (std::size_t i = 0; i < nomes.size(); ++i) {
        const char* expressao = padroes[i].constData();
        // For forpag_9 the default V.FORPAG_9 gives way to V.FORMA_PAGAMENTO. The search does not
        // stop at a match, so if a name were listed twice the last entry would win.
        for (const Coluna& e : kExpressoesCabecalho)
            if (nomes[i] == e.first)
                expressao = e.second;
        d.colunas.emplace_back(nomes[i].constData(), expressao);
    }
    for (const Coluna& a : kAuxiliaresCabecalho)
        d.colunas.push_back(a);
    // The key goes in after the AUX columns because the group queries promise it in the last
    // position.
    d.colunas.emplace_back("ID_CTE", "V.ID_CTE");
    // The join to PARAMETROS is an inner one: a company without a parameter row yields no header
    // at all. The substituted CT-e is joined from the left, so a CT-e that replaces none still
    // returns its row.
    d.resto = { "  FROM NORVA_FIS.V_CTE V",
        "  JOIN NORVA_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = V.CODIGO_EMPRESA",
        "  LEFT JOIN NORVA_FIS.CTE S ON S.ID_CTE = V.ID_CTE_SUBSTITUIDO", " WHERE V.ID_CTE = :ID_CTE" };
    return d;
}

// Single source for the statement, tag and column names of a group. It is rebuilt on each call, so
// a caller that needs the text repeatedly does better to keep it. A new field belongs before the
// AUX columns, at the position where it has to be written.
Definicao definicao(Grupo grupo)
{
    switch (grupo) {
    case Cabecalho:
        return cabecalho();
    // Takes the invoices among the CT-e's documents; InfOutros reads the same table with another
    // model list, and a model in neither list is written by neither group. Models are accepted
    // with or without the leading zero and padded on output, so 1 gives 01, while 55 leaves
    // mod_605 NULL. The pickup address comes from the CT-e and therefore repeats on each invoice
    // row. AUX_MODELO keeps the stored model for the rules.
    case InfNFe:
        return { 2631,
            { { "mod_605", "CASE WHEN D.MODELO IN ('55') THEN NULL ELSE LPAD(D.MODELO, 2, '0') END" },
                { "serie_132", "D.SERIE" }, { "nDoc_133", "D.NUMERO_DOCUMENTO" },
                { "dEmi_134", DATA("D.DATA_EMISSAO") }, { "vBC_135", DEC2("D.BASE_ICMS") },
                { "vICMS_136", DEC2("D.VALOR_ICMS") }, { "vBCST_137", DEC2("D.BASE_ICMS_ST") },
                { "vST_138", DEC2("D.VALOR_ICMS_ST") }, { "vProd_139", DEC2("D.VALOR_PRODUTOS") },
                { "vNF_140", DEC2("D.VALOR_TOTAL") }, { "nCFOP_141", "D.CFOP" },
                { "cnpj_145", "C.RETIRADA_CNPJ" }, { "xNome_147", "C.RETIRADA_RAZAO_SOCIAL" },
                { "xLgr_148", "C.RETIRADA_LOGRADOURO" }, { "nro_149", "C.RETIRADA_NUMERO" },
                { "xBairro_151", "C.RETIRADA_BAIRRO" }, { "cMun_152", "C.RETIRADA_CODIGO_CIDADE" },
                { "xMun_153", "C.RETIRADA_CIDADE" }, { "uf_154", "C.RETIRADA_UF" },
                { "chave_156", "D.CHAVE_ACESSO" }, { "pin_157", "D.PIN_SUFRAMA" },
                { "AUX_MODELO", "D.MODELO" }, { "ID_CTE_DOCUMENTO", "D.ID_CTE_DOCUMENTO" } },
            { "  FROM NORVA_FIS.CTE_DOCUMENTO D", "  JOIN NORVA_FIS.CTE C ON C.ID_CTE = D.ID_CTE",
                " WHERE D.ID_CTE = :ID_CTE", "   AND D.MODELO IN ('1', '01', '4', '04', '55')",
                " ORDER BY D.ID_CTE_DOCUMENTO" } };
    // The remaining document models. Model 0 is padded to 00, and the description is filled for
    // model 99 and NULL for the others.
    case InfOutros:
        return { 2632,
            { { "tpDoc_159", "LPAD(D.MODELO, 2, '0')" },
                { "descOutros_160", "DECODE(D.MODELO, '99', 'Outros', NULL)" },
                { "nDoc_161", "D.NUMERO_DOCUMENTO" }, { "dEmi_162", DATA("D.DATA_EMISSAO") },
                { "vDocFisc_163", DEC2("D.VALOR_TOTAL") }, { "dPrev_801", DATA("D.DATA_PREVISTA_ENTREGA") },
                { "ID_CTE_DOCUMENTO", "D.ID_CTE_DOCUMENTO" } },
            { "  FROM NORVA_FIS.CTE_DOCUMENTO D", " WHERE D.ID_CTE = :ID_CTE",
                "   AND D.MODELO IN ('0', '00', '10', '99')", " ORDER BY D.ID_CTE_DOCUMENTO" } };
    // The component's name is that of its material, cut to 15 characters: "Frete Peso Adicional"
    // becomes "Frete Peso Adic". Both joins are inner, so a component without a material row is
    // left out.
    case CompPrest:
        return { 2633,
            { { "xNome_231", "SUBSTR(M.DESCRICAO, 1, 15)" }, { "vComp_232", DEC2("SC.VALOR") },
                { "ID_CTE_SERVICO_COMPONENTE", "SC.ID_CTE_SERVICO_COMPONENTE" } },
            { "  FROM NORVA_FIS.CTE_SERVICO_COMPONENTE SC",
                "  JOIN NORVA_FIS.COMPONENTE_TRANSPORTE CT ON CT.ID_COMPONENTE_TRANSPORTE = "
                "SC.ID_COMPONENTE_TRANSPORTE",
                "  JOIN NORVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = CT.CODIGO_MATERIAL",
                " WHERE SC.ID_CTE = :ID_CTE", " ORDER BY SC.ID_CTE_SERVICO_COMPONENTE" } };
    // The measure type of the unit table wins, and the one stored on the cargo row serves when the
    // unit is not in that table. The left join keeps such rows.
    case Carga:
        return { 2634,
            { { "cUnid_274", "CG.CODIGO_UNIDADE" }, { "tpMed_275", "NVL(TM.TIPO_MEDIDA, CG.TIPO_MEDIDA)" },
                { "qCarga_276", DEC4("CG.QUANTIDADE") }, { "ID_CTE_CARGA", "CG.ID_CTE_CARGA" } },
            { "  FROM NORVA_FIS.CTE_CARGA CG",
                "  LEFT JOIN NORVA_FIS.V_CTE_TIPO_MEDIDA TM ON TM.UNIDADE = CG.UNIDADE_MEDIDA",
                " WHERE CG.ID_CTE = :ID_CTE", " ORDER BY CG.ID_CTE_CARGA" } };
    case Seguro:
        return { 2635,
            { { "respSeg_299", "S.RESPONSAVEL_SEGURO" }, { "xSeg_300", "S.NOME_SEGURADORA" },
                { "nApol_301", "S.NUMERO_APOLICE" }, { "nAver_302", "S.NUMERO_AVERBACAO" },
                { "vCarga_675", DEC2("S.VALOR_CARGA") }, { "ID_CTE_SEGURO", "S.ID_CTE_SEGURO" } },
            { "  FROM NORVA_FIS.CTE_SEGURO S", " WHERE S.ID_CTE = :ID_CTE", " ORDER BY S.ID_CTE_SEGURO" } };
    // Positions 7 to 20 of an access key hold the issuer's CNPJ, hence SUBSTR(…, 7, 14). EP
    // matches when a role is given and EC when it is not, so at most one of them fills a row. With
    // a role whose entity is missing, the CNPJ still comes from the key, while IE, UF and name
    // stay NULL.
    case DocAnteriorEmissor:
        // The issuer is the party the previous document names, of the CT-e's trip order or of the
        // CT-e itself; without a role, the entity of the key's CNPJ.
        return { 2636,
            { { "CNPJ_284", "NVL(EP.CNPJ_CPF, SUBSTR(DA.CHAVE_ACESSO, 7, 14))" },
                { "IE_286", "NVL(EP.INSCRICAO_ESTADUAL, EC.INSCRICAO_ESTADUAL)" },
                { "UF_287", "NVL(EP.UF, EC.UF)" }, { "xNome_288", "NVL(EP.RAZAO_SOCIAL, EC.RAZAO_SOCIAL)" },
                { "ID_CTE", "DA.ID_CTE" } },
            { "  FROM (SELECT DISTINCT C.ID_CTE, DA.CHAVE_ACESSO, DA.EMISSOR_DOC_ANTERIOR_PAPEL,",
                "               DECODE(DA.EMISSOR_DOC_ANTERIOR_PAPEL, 0, C.REMETENTE_ID_ENTIDADE, 1, "
                "C.EXPEDIDOR_ID_ENTIDADE,",
                "                      2, C.RECEBEDOR_ID_ENTIDADE, 3, C.DESTINATARIO_ID_ENTIDADE,",
                "                      4, C.TOMADOR_ID_ENTIDADE) ID_ENTIDADE_EMISSOR",
                "          FROM NORVA_FIS.CTE C",
                "          JOIN NORVA_FIS.CTE_VIAGEM_PEDIDO VP ON VP.ID_CTE = C.ID_CTE",
                "          JOIN NORVA_FIS.VIAGEM_PEDIDO_DOCANTERIOR DA ON DA.ID_VIAGEM_PEDIDO = "
                "VP.ID_VIAGEM_PEDIDO",
                "         WHERE C.ID_CTE = :ID_CTE AND DA.CHAVE_ACESSO IS NOT NULL", "        UNION",
                "        SELECT DISTINCT C.ID_CTE, DA.CHAVE_ACESSO, DA.EMISSOR_DOC_ANTERIOR_PAPEL,",
                "               DECODE(DA.EMISSOR_DOC_ANTERIOR_PAPEL, 0, C.REMETENTE_ID_ENTIDADE, 1, "
                "C.EXPEDIDOR_ID_ENTIDADE,",
                "                      2, C.RECEBEDOR_ID_ENTIDADE, 3, C.DESTINATARIO_ID_ENTIDADE,",
                "                      4, C.TOMADOR_ID_ENTIDADE) ID_ENTIDADE_EMISSOR",
                "          FROM NORVA_FIS.CTE C",
                "          JOIN NORVA_FIS.CTE_DOCANTERIOR DA ON DA.ID_CTE = C.ID_CTE",
                "         WHERE C.ID_CTE = :ID_CTE AND DA.CHAVE_ACESSO IS NOT NULL",
                "           AND NOT EXISTS (SELECT 1 FROM NORVA_FIS.CTE_VIAGEM_PEDIDO VP WHERE VP.ID_CTE = "
                "C.ID_CTE)) DA",
                "  LEFT JOIN NORVA_VEN.ENTIDADE EP ON EP.ID_ENTIDADE = DA.ID_ENTIDADE_EMISSOR",
                "  LEFT JOIN NORVA_VEN.ENTIDADE EC ON DA.EMISSOR_DOC_ANTERIOR_PAPEL IS NULL",
                "        AND EC.CNPJ_CPF = SUBSTR(DA.CHAVE_ACESSO, 7, 14)" } };
    // Reads the same rows as DocMultimodal; just the field name and the tag differ, so a change to
    // documentosAnteriores affects both groups.
    case DocAnterior:
        return { 2637, { { "chCTe_1410", "DA.CHAVE_ACESSO" }, { "ID_CTE", "DA.ID_CTE" } },
            documentosAnteriores() };
    case DocMultimodal:
        return { 2638, { { "ChCTeMultimodal_1415", "DA.CHAVE_ACESSO" }, { "ID_CTE", "DA.ID_CTE" } },
            documentosAnteriores() };
    // The key of each row is what ComplementoCompPrest needs as its parameter, so this query
    // drives that one.
    case Complemento:
        return { 2639,
            { { "chave_467", "CP.CHAVE_ACESSO_COMPLEMENTADO" }, { "chCTE_1414", "NULL" },
                { "id_cte_complemento", "CP.ID_CTE_COMPLEMENTO" } },
            { "  FROM NORVA_FIS.CTE_COMPLEMENTO CP", " WHERE CP.ID_CTE = :ID_CTE",
                " ORDER BY CP.ID_CTE_COMPLEMENTO" } };
    // Bound by the complement's id, not the CT-e's: it has to be opened once for each row of
    // Complemento. Names are cut to 15 characters, as in CompPrest.
    case ComplementoCompPrest:
        return { 2640,
            { { "xNome_471", "SUBSTR(CC.DESCRICAO, 1, 15)" }, { "vComp_472", DEC2("CC.VALOR") },
                { "ID_CTE_COMPLEMENTO_COMPONENTE", "CC.ID_CTE_COMPLEMENTO_COMPONENTE" } },
            { "  FROM NORVA_FIS.CTE_COMPLEMENTO_COMPONENTE CC",
                " WHERE CC.ID_CTE_COMPLEMENTO = :ID_CTE_COMPLEMENTO",
                " ORDER BY CC.ID_CTE_COMPLEMENTO_COMPONENTE" } };
    case ValePedagio:
        return { 2641,
            { { "CNPJForn_1002", "VP.CNPJ_FORNECEDOR" }, { "nCompra_1003", "VP.NUMERO_COMPRA" },
                { "CNPJPg_1004", "VP.CNPJ_PAGADOR" }, { "ID_CTE_VALE_PEDAGIO", "VP.ID_CTE_VALE_PEDAGIO" } },
            { "  FROM NORVA_FIS.CTE_VALE_PEDAGIO VP", " WHERE VP.ID_CTE = :ID_CTE",
                " ORDER BY VP.ID_CTE_VALE_PEDAGIO" } };
    // CPF_344 and CNPJ_345 both carry the owner's single document number;
    // AUX_TIPO_PESSOA_PROPRIETARIO is selected so that a rule can tell which one applies. The
    // query returns all vehicles in the order of their ids, and the limit of four is applied by
    // its caller, not here.
    case Veiculos:
        return { 2642,
            { { "cInt_332", "V.CODIGO_INTERNO" }, { "renavam_333", "V.RENAVAM" },
                { "placa_334", "V.PLACA_VEICULO" }, { "tara_335", "TO_CHAR(V.TARA)" },
                { "capKG_336", "TO_CHAR(V.CAPACIDADE_KG)" }, { "capM3_337", "TO_CHAR(V.CAPACIDADE_M3)" },
                { "tpProp_338", "V.TIPO_PROPRIEDADE_VEICULO" }, { "tpVeic_339", "NULL" },
                { "tpRod_340", "V.TIPO_RODADO" }, { "tpCar_341", "V.TIPO_CARROCERIA" }, { "uf_342", "V.UF" },
                { "CPF_344", "V.PROPRIETARIO_CNPJ_CPF" }, { "CNPJ_345", "V.PROPRIETARIO_CNPJ_CPF" },
                { "RNTRC_346", "V.RNTRC_PROPRIETARIO" }, { "xNome_347", "V.PROPRIETARIO_NOME" },
                { "IE_348", "V.PROPRIETARIO_IE" }, { "UF_349", "V.PROPRIETARIO_UF" },
                { "tpProp_350", "NULL" }, { "xCampo_89", "NULL" }, { "xTexto_90", "NULL" },
                { "AUX_VERSAO_MODAL", "C.VERSAO_MODAL" },
                { "AUX_TIPO_PROPRIEDADE", "V.TIPO_PROPRIEDADE_VEICULO" },
                { "AUX_TIPO_PESSOA_PROPRIETARIO", "V.PROPRIETARIO_TIPO_PESSOA" },
                { "id_cte_veiculo", "V.ID_CTE_VEICULO" } },
            { "  FROM NORVA_FIS.CTE_VEICULO V", "  JOIN NORVA_FIS.CTE C ON C.ID_CTE = V.ID_CTE",
                " WHERE V.ID_CTE = :ID_CTE", " ORDER BY V.ID_CTE_VEICULO" } };
    // VERSAO_MODAL lives on the CT-e, so the join brings it to each driver's row for the rules.
    case Motoristas:
        return { 2643,
            { { "xNome_354", "M.NOME" }, { "CPF_355", "M.CPF" }, { "xCampo_89", "NULL" },
                { "xTexto_90", "NULL" }, { "AUX_VERSAO_MODAL", "C.VERSAO_MODAL" },
                { "id_cte_motorista", "M.ID_CTE_MOTORISTA" } },
            { "  FROM NORVA_FIS.CTE_MOTORISTA M", "  JOIN NORVA_FIS.CTE C ON C.ID_CTE = M.ID_CTE",
                " WHERE M.ID_CTE = :ID_CTE", " ORDER BY M.ID_CTE_MOTORISTA" } };
    // Gives one row per distinct 'FA' address of the taker. The address type is filtered inside
    // the subquery so that the left join survives: a taker with no such address still returns one
    // row, with EMAIL NULL. A role outside 0 to 4 finds no entity, and the inner join then returns
    // nothing.
    case EnvEmail:
        return { 2644,
            { { "PAPEL", "T.PAPEL" }, { "ID_ENTIDADE", "T.ID_ENTIDADE" }, { "NOME", "E.RAZAO_SOCIAL" },
                { "EMAIL", "EE.EMAIL" }, { "ID_CTE", "T.ID_CTE" } },
            { "  FROM (SELECT C.ID_CTE,",
                "               DECODE(C.TOMADOR_PAPEL, 4, 'Tomador', 0, 'Remetente', 3, 'Destinatario',",
                "                      2, 'Recebedor', 1, 'Expedidor') PAPEL,",
                "               DECODE(C.TOMADOR_PAPEL, 4, C.TOMADOR_ID_ENTIDADE, 0, "
                "C.REMETENTE_ID_ENTIDADE,",
                "                      3, C.DESTINATARIO_ID_ENTIDADE, 2, C.RECEBEDOR_ID_ENTIDADE,",
                "                      1, C.EXPEDIDOR_ID_ENTIDADE) ID_ENTIDADE",
                "          FROM NORVA_FIS.CTE C WHERE C.ID_CTE = :ID_CTE) T",
                "  JOIN NORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = T.ID_ENTIDADE",
                "  LEFT JOIN (SELECT DISTINCT X.ID_ENTIDADE, X.EMAIL FROM NORVA_VEN.ENTIDADE_EMAIL X",
                "              WHERE X.TIPO_MAIL = 'FA') EE ON EE.ID_ENTIDADE = T.ID_ENTIDADE",
                " ORDER BY EE.EMAIL" } };
    // The count of groups, not a group. It is named here instead of using a default, so a compiler
    // that checks enum switches can report a Grupo added without its case.
    case kGrupos:
        break;
    }
    // For a value that is no group: tag 0 and no columns, from which texto would make a bare
    // SELECT line that cannot run.
    return { 0, {}, {} };
}

} // namespace

int tag(Grupo grupo)
{
    return definicao(grupo).tag;
}

QStringList campos(Grupo grupo)
{
    return camposDe(definicao(grupo));
}

QStringList texto(Grupo grupo)
{
    return textoDe(definicao(grupo));
}

// Replaces the whole stored text of one CT-e. Both parameters have to be bound; an unknown id
// updates no row and raises nothing by itself.
QStringList GravaTX2CTe()
{
    return { QStringLiteral("UPDATE /*PRG #2645*/ NORVA_FIS.CTE"),
        QStringLiteral("   SET ARQUIVO_TX2 = :ARQUIVO_TX2"), QStringLiteral(" WHERE ID_CTE = :ID_CTE") };
}

} // namespace tx2::sql::cte
