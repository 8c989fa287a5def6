/*
 * Builds the Oracle SQL text for reading and storing one NF-e; it runs nothing and keeps no state.
 * Most statements come from selecao, which turns a list of field tags into quoted column aliases,
 * so a result column carries the same name as the TX2 field it feeds. Columns prefixed AUX_ bring
 * raw facts for decisions that the SQL does not take, and many tags are selected as NULL so that
 * the column still exists in the row. Values enter through named binds, which the code that opens
 * the query must fill. The last statements share a list of referenced keys in NORVA.CLAUSULA_IN:
 * it has to be cleared for each note, and each key listed before the filtered reference queries
 * that should leave it out.
 */
#include "edoc/server/Tx2NFeConsultas.h"

#include <initializer_list>
#include <utility>

namespace tx2::sql {

namespace {

using Expressao = std::pair<const char*, const char*>;

// SELECT of the named fields (quoted aliases, so that the names keep their case), each read from
// the view's column of the same name unless an expression is given, then the AUX columns, the key
// and the rest of the statement.
QStringList selecao(const char* inicio, const char* campos, std::initializer_list<Expressao> expressoes,
    std::initializer_list<Expressao> auxiliares, const char* chave, std::initializer_list<const char*> resto)
{
    QStringList linhas { QString::fromLatin1(inicio) };
    // Writes one column with its closing comma. The two values go into a single arg call, which
    // replaces both marks in one pass, so a percent sign followed by a digit inside an expression
    // would not be taken for a mark.
    const auto coluna = [&linhas](const QString& expressao, const QString& nome) {
        linhas << QStringLiteral("       %1 \"%2\",").arg(expressao, nome);
    };
    // The field lists are adjacent string literals, so each literal but the last must end in a
    // blank: without it the last name of one line and the first of the next fuse into a single
    // unknown column. Extra blanks do no harm, because empty parts are skipped.
    for (const QString& nome : QString::fromLatin1(campos).split(u' ', Qt::SkipEmptyParts)) {
        // The default source is the upper-cased name under alias V: natOp_B04 becomes V.NATOP_B04
        // "natOp_B04". A statement whose main source has another alias must therefore give an
        // expression for each of its fields, and a new tag needs either a matching view column or
        // an expression.
        QString expressao = QStringLiteral("V.") + nome.toUpper();
        // The comparison is case-sensitive. An expression whose tag differs from the list by one
        // letter's case is ignored without notice and the field falls back to the V column. If a
        // tag is given twice, the last expression wins.
        for (const Expressao& e : expressoes)
            if (nome == QLatin1String(e.first))
                expressao = QString::fromUtf8(e.second);
        coluna(expressao, nome);
    }
    // These columns always bring their own expression; there is no default to the view here. They
    // come after the fields and also end in a comma, which relies on the key that follows.
    for (const Expressao& a : auxiliares)
        coluna(QString::fromUtf8(a.second), QString::fromLatin1(a.first));
    // The key closes the select list and is the one column without a comma, so it can't be left
    // out or empty. It arrives complete with its alias, if it has one.
    linhas << QStringLiteral("       %1").arg(QString::fromLatin1(chave));
    for (const char* l : resto)
        linhas << QString::fromUtf8(l);
    return linhas;
}

// The older layout (versao_xml "3…") keeps fields the current one has dropped.
#define SO_LAYOUT_3(coluna) "CASE WHEN SUBSTR(P.VERSAO_XML, 1, 1) = '3' THEN " coluna " END"

} // namespace

// Header row of one note. PARAMETROS and EMPRESA are inner joins, so a note whose company lacks
// either row returns nothing, while the two ROMANEIO joins are outer and a note without a load
// still comes back. The trailer's plate is taken from the master load first, then from the note's
// own load. Binds: IMPRESSORA_EDOC, ID_NOTA and NAO_ENVIA_TRANSP. With NAO_ENVIA_TRANSP 0, SP to
// SP or any state to EX sends the vehicle and SP to MG does not; with 1, state and municipality
// must both match. Any other value, null included, sends none.
QStringList TagsNFe()
{
    // The FCP share is taken out of the ICMS totals because it has fields of its own: VALOR_ICMS
    // 180 with VALOR_FCP 20 gives vICMS "160.00" and vFCP "20.00". The fixed NLS setting keeps the
    // decimal point whatever the session's language. In the trailer's plate, TRANSLATE drops
    // hyphens, blanks and dots ("abc-1234" becomes "ABC1234"); the X mapped to itself is needed,
    // since Oracle returns null when the replacement text is empty. The recipient's CNPJ_E02 and
    // CPF_E03 are NULL here, and the number itself comes in AUX_DOCUMENTO_DEST.
    return selecao("SELECT /*PRG #2140*/",
        "versao_A02 ID_A03 cUF_B02 cNF_B03 natOp_B04 indPag_B05 mod_B06 serie_B07 nNF_B08 dEmi_B09 dhEmi_B09 "
        "dSaiEnt_B10 dhSaiEnt_B10 hSaiEnt_B10a tpNF_B11 cMunFG_B12 tpImp_B21 tpEmis_B22 cDV_B23 tpAmb_B24 "
        "finNFe_B25 indFinal_B25a indPres_B25b indIntermed_b25c procEmi_B26 verProc_B27 dhCont_B28 xJust_B29 "
        "CNPJ_C02 CPF_C02a xNome_C03 xFant_C04 xLgr_C06 nro_C07 xCpl_C08 xBairro_C09 cMun_C10 xMun_C11 "
        "UF_C12 CEP_C13 cPais_C14 xPais_C15 fone_C16 IE_C17 IEST_C18 CRT_C21 CNPJ_E02 CPF_E03 "
        "idEstrangeiro_E03a xNome_E04 indIEDest_E16a xLgr_E06 nro_E07 xCpl_E08 xBairro_E09 cMun_E10 xMun_E11 "
        "UF_E12 CEP_E13 cPais_E14 xPais_E15 fone_E16 IE_E17 ISUF_E18 email_E19 vBC_W03 vICMS_W04 "
        "vICMSDeson_W04a vBCST_W05 vST_W06 vFCPST_W06a vFCPSTRet_W06b qBCMono_W06b1 vICMSMono_W06c "
        "qBCMonoReten_W06c1 vICMSMonoReten_W06d qBCMonoRet_W06d1 vICMSMonoRet_W06e vProd_W07 vFrete_W08 "
        "vSeg_W09 vDesc_W10 vII_W11 vIPI_W12 vIPIDevol_W12a vPIS_W13 vCOFINS_W14 vOutro_W15 vNF_W16 "
        "vTotTrib_W16a modFrete_X02 CNPJ_X04 CPF_X05 xNome_X06 IE_X07 xEnder_X08 xMun_X09 UF_X10 placa_X19 "
        "UF_X20 RNTC_X21 placa_X23 UF_X24 qVol_X27 esp_X28 marca_X29 pesoL_X31 pesoB_X32 nLacre_X34 "
        "infAdFisco_Z02 infCpl_Z03 impressora idDest_B11a vFCPUFDest_W04c vICMSUFDest_W04e vICMSUFRemet_W04g "
        "vFCP_W04h vServ_X12 vBCRet_X13 pICMSRet_X14 vICMSRet_X15 CFOP_X16 cMunFG_X17 CNPJ_ZD02 "
        "XCONTATO_ZD04 EMAIL_ZD05 FONE_ZD06 idCSRT_ZD08 hashCSRT_ZD09",
        {
            { "ID_A03", "'NFe' || V.CHAVE_ACESSO" },
            { "cNF_B03", "TO_CHAR(NVL(V.SENHA_CHAVE_ACESSO, V.ID_NOTA_FISCAL))" },
            { "indPag_B05", SO_LAYOUT_3("V.INDPAG_B05") },
            { "dEmi_B09", SO_LAYOUT_3("TO_CHAR(V.DATA_EMISSAO, 'YYYY-MM-DD')") },
            { "dhEmi_B09", "TO_CHAR(V.DATA_EMISSAO, 'YYYY-MM-DD\"T\"HH24:MI:SS') || V.FUSO_HORARIO" },
            { "dSaiEnt_B10", SO_LAYOUT_3("TO_CHAR(V.DATA_SAIDA_ENTRADA, 'YYYY-MM-DD')") },
            { "dhSaiEnt_B10",
                "TO_CHAR(V.DATA_SAIDA_ENTRADA, 'YYYY-MM-DD\"T\"HH24:MI:SS') || V.FUSO_HORARIO" },
            { "hSaiEnt_B10a", SO_LAYOUT_3("TO_CHAR(V.DATA_SAIDA_ENTRADA, 'HH24:MI:SS')") },
            { "tpImp_B21", "'1'" },
            { "procEmi_B26", "'0'" },
            { "verProc_B27", "P.VERSAO_PROCEDIMENTO" },
            { "CNPJ_C02", "E.CNPJ_CPF" },
            { "CPF_C02a", "NULL" },
            { "CNPJ_E02", "NULL" },
            { "CPF_E03", "NULL" },
            { "vICMS_W04",
                "TO_CHAR(V.VALOR_ICMS - NVL(V.VALOR_FCP, 0), 'FM999999999990D00', "
                "'NLS_NUMERIC_CHARACTERS=''.,''')" },
            { "vST_W06",
                "TO_CHAR(V.VALOR_ICMS_ST - NVL(V.VALOR_FCP_ST, 0) - NVL(V.VALOR_FCP_ST_RET, 0), "
                "'FM999999999990D00', 'NLS_NUMERIC_CHARACTERS=''.,''')" },
            { "vFCP_W04h",
                "TO_CHAR(NVL(V.VALOR_FCP, 0), 'FM999999999990D00', 'NLS_NUMERIC_CHARACTERS=''.,''')" },
            // The carrier only with a tax number or abroad.
            { "CNPJ_X04", "CASE WHEN LENGTH(V.CNPJ_CPF_TRANSP) = 14 THEN V.CNPJ_CPF_TRANSP END" },
            { "CPF_X05", "CASE WHEN LENGTH(V.CNPJ_CPF_TRANSP) < 14 THEN V.CNPJ_CPF_TRANSP END" },
            { "xNome_X06",
                "CASE WHEN V.CNPJ_CPF_TRANSP IS NOT NULL OR V.UF_TRANSP = 'EX' THEN V.XNOME_X06 END" },
            { "IE_X07", "CASE WHEN V.CNPJ_CPF_TRANSP IS NOT NULL OR V.UF_TRANSP = 'EX' THEN V.IE_X07 END" },
            { "xEnder_X08",
                "CASE WHEN V.CNPJ_CPF_TRANSP IS NOT NULL OR V.UF_TRANSP = 'EX' THEN V.XENDER_X08 END" },
            { "xMun_X09",
                "CASE WHEN V.CNPJ_CPF_TRANSP IS NOT NULL OR V.UF_TRANSP = 'EX' THEN V.XMUN_X09 END" },
            { "UF_X10",
                "CASE WHEN V.CNPJ_CPF_TRANSP IS NOT NULL OR V.UF_TRANSP = 'EX' THEN V.UF_TRANSP END" },
            // Vehicle and trailer: by the sales parameter, for exports and operations inside the
            // state, or only inside the same municipality.
            { "placa_X19", "CASE WHEN V.TRANSPORTE_LOCAL = 1 THEN V.PLACA_X19 END" },
            { "UF_X20", "CASE WHEN V.TRANSPORTE_LOCAL = 1 THEN V.UF_X20 END" },
            { "RNTC_X21", "CASE WHEN V.TRANSPORTE_LOCAL = 1 THEN V.RNTC_X21 END" },
            { "placa_X23",
                "CASE WHEN V.TRANSPORTE_LOCAL = 1 THEN UPPER(TRANSLATE(NVL(RM.PLACA_CARRETA, "
                "R.PLACA_CARRETA), 'X- .', 'X')) END" },
            { "UF_X24",
                "CASE WHEN V.TRANSPORTE_LOCAL = 1 THEN "
                "NORVA_FRO.PKG_EQUIPAMENTO.UF_PLACA(NVL(RM.PLACA_CARRETA, R.PLACA_CARRETA)) END" },
            { "impressora", ":IMPRESSORA_EDOC" },
            { "vServ_X12", "CASE WHEN NVL(V.VALOR_ICMS_RET_TRANSP, 0) <> 0 THEN V.VSERV_X12 END" },
            { "vBCRet_X13", "CASE WHEN NVL(V.VALOR_ICMS_RET_TRANSP, 0) <> 0 THEN V.VBCRET_X13 END" },
            { "pICMSRet_X14", "CASE WHEN NVL(V.VALOR_ICMS_RET_TRANSP, 0) <> 0 THEN V.PICMSRET_X14 END" },
            { "vICMSRet_X15", "CASE WHEN NVL(V.VALOR_ICMS_RET_TRANSP, 0) <> 0 THEN V.VICMSRET_X15 END" },
            { "CFOP_X16", "CASE WHEN NVL(V.VALOR_ICMS_RET_TRANSP, 0) <> 0 THEN V.CFOP_X16 END" },
            { "cMunFG_X17", "CASE WHEN NVL(V.VALOR_ICMS_RET_TRANSP, 0) <> 0 THEN V.CMUNFG_X17 END" },
            { "idCSRT_ZD08", "P.ID_CSRT_RESP_TECNICO" },
            { "hashCSRT_ZD09", "NULL" },
        },
        {
            { "AUX_CONSUMIDOR_FINAL", "V.CONSUMIDOR_FINAL" },
            { "AUX_ICMS_UF_DEST",
                "TO_CHAR(NVL(V.VALOR_ICMS_UF_DEST, 0), 'TM9', 'NLS_NUMERIC_CHARACTERS=''.,''')" },
            { "AUX_UF_EMITENTE", "V.UF_C12" },
            { "AUX_DOCUMENTO_DEST", "V.CNPJ_CPF_DEST" },
            { "AUX_UTILIZA_INTERMEDIADOR", "V.UTILIZA_INTERMEDIADOR" },
            { "AUX_REGIME_TRIBUTARIO", "P.REGIME_TRIBUTARIO" },
            { "AUX_TIPO_PESSOA", "E.TIPO_PESSOA" },
            { "AUX_ENVIA_HASH", "P.ENVIA_HASH_RESP_TECNICO" },
        },
        "V.ID_NOTA_FISCAL \"id_nota\"",
        {
            "  FROM (SELECT N.*,",
            "               CASE WHEN (:NAO_ENVIA_TRANSP = 0 AND (N.UF_E12 = 'EX' OR N.UF_E12 = N.UF_C12))",
            "                      OR (:NAO_ENVIA_TRANSP = 1 AND N.UF_E12 = N.UF_C12 AND N.CMUN_E10 = "
            "N.CMUN_C10)",
            "                    THEN 1 ELSE 0 END TRANSPORTE_LOCAL",
            "          FROM NORVA_NFE.VW_NFE2 N",
            "         WHERE N.ID_NOTA_FISCAL = :ID_NOTA) V,",
            "       NORVA_NFE.PARAMETROS P, NORVA_FIS.EMPRESA E, NORVA_VEN.ROMANEIO R, NORVA_VEN.ROMANEIO RM",
            " WHERE P.CODIGO_EMPRESA = V.CODIGO_EMPRESA",
            "   AND E.CODIGO_EMPRESA = V.CODIGO_EMPRESA",
            "   AND R.SEQUENCIAL_ROMANEIO(+) = V.SEQUENCIAL_ROMANEIO",
            "   AND RM.SEQUENCIAL_ROMANEIO(+) = R.SEQUENCIAL_ROMANEIO_MESTRE",
        });
}

// One source of referenced documents per index, 0 to 8, each bound by ID_NOTA and returning any
// number of rows. The sources are independent, so the same document may appear in more than one of
// them. Each statement must end in its WHERE condition: ReferenciasNaoListadas appends a further
// AND to this text, and an ORDER BY here would break it.
QStringList Referencias(int indice)
{
    switch (indice) {
    case 0: // documents the note complements
        return selecao("SELECT /*PRG #2141*/",
            "refNFe_B13 cUF_B15 AAMM_B16 CNPJ_B17 mod_B18 serie_B19 nNF_B20 refNFe_BA02 cUF_BA04 AAMM_BA05 "
            "CNPJ_BA06 mod_BA07 serie_BA08 nNF_BA09 cUF_BA11 AAMM_BA12 CNPJ_BA13 CPF_BA14 IE_BA15 mod_BA16 "
            "serie_BA17 nNF_BA18 refCTe_BA19 refECF_BA20 mod_BA21 nECF_BA22 nCOO_BA23",
            {}, {}, "V.CHAVE \"chave\"",
            { "  FROM NORVA_NFE.VW_NFE_REF_COMPLEMENTO V", " WHERE V.ID_NOTA_FISCAL = :ID_NOTA" });
    case 1: // remittances of an indirect export
        return selecao("SELECT /*PRG #2142*/", "refNFe_BA02", {}, {}, "V.CHAVE \"chave\"",
            { "  FROM NORVA_NFE.VW_NFE_REF_EXPORTACAO_INDIRETA V", " WHERE V.ID_NOTA_FISCAL = :ID_NOTA" });
    case 2: // the invoices a return refers to
        // The same reference is offered under several tag families at once, for example the state
        // code as cUF_B15, cUF_BA04, cUF_B20b and cUF_BA11. Which of them hold a value in a given
        // row is decided by the view, not by this text.
        return selecao("SELECT /*PRG #2143*/",
            "refNFe_B13 refNFe_BA02 cUF_B15 cUF_BA04 cUF_B20b cUF_BA11 AAMM_B16 AAMM_BA05 AAMM_B20c "
            "AAMM_BA12 "
            "CNPJ_B17 CNPJ_BA06 CNPJ_B20d CNPJ_BA13 CPF_B20e CPF_BA14 IE_B20f IE_BA15 mod_B18 mod_BA07 "
            "mod_B20g mod_BA16 serie_B19 serie_BA08 serie_B20h serie_BA17 nNF_B20 nNF_BA09 nNF_B20ha "
            "nNF_BA18 "
            "refCTe_BA19",
            {}, {}, "V.CHAVE \"chave\"",
            { "  FROM NORVA_NFE.VW_NFE_REF_DEVOLUCAO V", " WHERE V.ID_NOTA_FISCAL = :ID_NOTA" });
    case 3: // documents of the note's incoming invoice
        return selecao("SELECT /*PRG #2144*/", "refNFe_BA02", {}, {}, "V.CHAVE \"chave\"",
            { "  FROM NORVA_NFE.VW_NFE_REF_ENTRADA_DOCUMENTOS V", " WHERE V.ID_NOTA_FISCAL = :ID_NOTA" });
    case 4: // documents of the note's outgoing invoice
        return selecao("SELECT /*PRG #2145*/", "refNFe_BA02", {}, {}, "V.CHAVE \"chave\"",
            { "  FROM NORVA_NFE.VW_NFE_REF_SAIDA_DOCUMENTOS V", " WHERE V.ID_NOTA_FISCAL = :ID_NOTA" });
    case 5: // fiscal-printer coupons
        // These references are identified by model, printer number and coupon number; no access
        // key is selected, so a reader can't expect refNFe_BA02 in this row.
        return selecao("SELECT /*PRG #2146*/", "mod_BA21 nECF_BA22 nCOO_BA23", {}, {}, "V.CHAVE \"chave\"",
            { "  FROM NORVA_NFE.VW_NFE_REF_ECF V", " WHERE V.ID_NOTA_FISCAL = :ID_NOTA" });
    case 6: // electronic coupons
        return selecao("SELECT /*PRG #2147*/", "refNFe_BA02", {}, {}, "V.CHAVE \"chave\"",
            { "  FROM NORVA_NFE.VW_NFE_REF_CUPOM V", " WHERE V.ID_NOTA_FISCAL = :ID_NOTA" });
    case 7: // rural producers' invoices
        // The key's alias is REFNFE_BA02 in capitals here, unlike refNFe_BA02 in the other
        // sources. The quotes preserve that difference, so code that compares column names by case
        // must allow for both.
        return selecao("SELECT /*PRG #2148*/",
            "cUF_B20b cUF_BA11 AAMM_B20c AAMM_BA12 CNPJ_B20d CNPJ_BA13 CPF_B20e CPF_BA14 IE_B20f IE_BA15 "
            "mod_B20g mod_BA16 serie_B20h serie_BA17 nNF_B20ha nNF_BA18 REFNFE_BA02",
            {}, {}, "V.CHAVE \"chave\"",
            { "  FROM NORVA_NFE.VW_NFE_REF_NOTAS_PRODUTOR V", " WHERE V.ID_NOTA_FISCAL = :ID_NOTA" });
    default: // a return of an indirect export
        // Being the default, this also answers for any index outside 0 to 7, negative ones
        // included. A loop that runs past 8 would read this source again instead of failing.
        return selecao("SELECT /*PRG #2149*/", "refNFe_BA02", {}, {}, "V.CHAVE \"chave\"",
            { "  FROM NORVA_NFE.VW_NFE_REF_DEVOLUCAO_EXP_INDIRETA V", " WHERE V.ID_NOTA_FISCAL = :ID_NOTA" });
    }
}

// The bill's single row. The view holds a row per instalment, so ROWNUM = 1 keeps one of them to
// stand for the bill; without it the bill would repeat for each instalment. A note with no
// instalment above zero gets no row at all. Besides ID_NOTA it needs the AMBIENTE bind.
QStringList TagsNFeFatura()
{
    // The discount is written when it is above zero, when AMBIENTE is 2, or once the database
    // clock has reached the fixed date. In the last two cases a null or zero discount is sent as
    // "0.00"; otherwise the field stays NULL.
    return selecao("SELECT /*PRG #2150*/", "nFat_Y03 vOrig_Y04 vDesc_Y05 vLiq_Y06",
        { { "vDesc_Y05",
              "CASE WHEN :AMBIENTE = 2 OR NVL(F.VALOR_DESCONTO, 0) > 0 OR SYSDATE >= DATE '2018-09-03'"
              " THEN TO_CHAR(NVL(F.VALOR_DESCONTO, 0), 'FM999999999990D00', 'NLS_NUMERIC_CHARACTERS=''.,''') "
              "END" },
            { "nFat_Y03", "F.NFAT_Y03" }, { "vOrig_Y04", "F.VORIG_Y04" }, { "vLiq_Y06", "F.VLIQ_Y06" } },
        {}, "F.ID_NOTA_FISCAL \"chave\"",
        { "  FROM NORVA_NFE.VW_FATURA2 F", " WHERE F.ID_NOTA_FISCAL = :ID_NOTA",
            "   AND F.VALOR_DUPLICATA > 0", "   AND ROWNUM = 1" });
}

// One row per instalment above zero, from the same view and with the same value filter as
// TagsNFeFatura, so the bill and its instalments exist or are missing together. Keep the two
// filters equal.
QStringList TagsNFeDuplicatas()
{
    // nDup_Y08 is NULL, so the row does not bring an instalment number; the ORDER BY is what fixes
    // the sequence, with due date and value settling equal or missing numbers. The due date is
    // text such as 2030-01-31, ready for the field.
    return selecao("SELECT /*PRG #2151*/", "nDup_Y08 dVenc_Y09 vDup_Y10",
        { { "nDup_Y08", "NULL" }, { "dVenc_Y09", "TO_CHAR(F.DATA_VENCIMENTO, 'YYYY-MM-DD')" },
            { "vDup_Y10",
                "TO_CHAR(F.VALOR_DUPLICATA, 'FM999999999990D00', 'NLS_NUMERIC_CHARACTERS=''.,''')" } },
        {}, "F.CHAVE \"chave\"",
        { "  FROM NORVA_NFE.VW_FATURA2 F", " WHERE F.ID_NOTA_FISCAL = :ID_NOTA",
            "   AND F.VALOR_DUPLICATA > 0",
            " ORDER BY F.NUMERO_DUPLICATA, F.DATA_VENCIMENTO, F.VALOR_DUPLICATA" });
}

// Returns one row when the note counts as an export and none otherwise, so the presence of a row
// is itself the answer. A note of type 1, origin "A", nature "7101" and purpose 2 qualifies even
// when COMERCIO_EXTERIOR is not 1. The container exclusion stands outside the OR group and
// therefore overrules both ways of qualifying. The place of shipment goes out in UFSaidaPais_ZA02
// and xLocExporta_ZA03; the two Embarq tags stay NULL.
QStringList TagsNFeExportacao()
{
    // A note is exported when it is in the foreign-trade view, or an outgoing note of origin "A"
    // with a nature beginning with "7" and purpose 2, or purpose 1 with an export category and a
    // place of shipment; not when its order's container belongs to an invoice of an "FE" order.
    return selecao("SELECT /*PRG #2152*/", "UFEmbarq_ZA02 UFSaidaPais_ZA02 xLocEmbarq_ZA03 xLocExporta_ZA03",
        { { "UFEmbarq_ZA02", "NULL" }, { "xLocEmbarq_ZA03", "NULL" }, { "UFSaidaPais_ZA02", "V.UF_EMBARQUE" },
            { "xLocExporta_ZA03", "V.LOCAL_EMBARQUE" } },
        {}, "V.ID_NOTA_FISCAL \"chave\"",
        { "  FROM NORVA_NFE.VW_NFE_EXPORTACAO V", " WHERE V.ID_NOTA_FISCAL = :ID_NOTA",
            "   AND (V.COMERCIO_EXTERIOR = 1",
            "        OR (V.TIPO_NOTA = 1 AND V.ORIGEM = 'A' AND ((SUBSTR(V.NATUREZA_OPERACAO, 1, 1) = '7'",
            "            AND V.FINALIDADE = 2) OR (V.FINALIDADE = 1 AND V.CATEGORIA_EXPORTACAO = 'EXP'",
            "            AND V.LOCAL_EMBARQUE IS NOT NULL))))",
            "   AND NOT EXISTS (SELECT 1 FROM NORVA_VEN.VW_CONTAINER_PEDIDO_FE C",
            "                    WHERE C.ID_NOTA_FISCAL = V.ID_NOTA_FISCAL)" });
}

namespace {

// Builds the taxpayer observations as a UNION ALL of one branch per kind. The column names come
// from the first branch, so the others must give order, field name, text and note id in the same
// positions. Each branch repeats the ID_NOTA bind. With comRCDC a fourth branch is added; its text
// is 'N' or 'S' and never null, so whether that row appears depends on its WHERE conditions alone.
QStringList obsCont(bool comRCDC)
{
    // "Precoce_MS" only when one of the invoice's own items carries the early-slaughter incentive.
    QStringList linhas {
        QStringLiteral(
            "SELECT /*PRG #2153*/ O.XCAMPO \"xCampo_Z05\", O.XTEXTO \"xTexto_Z06\", O.ID_NOTA \"id_nota\""),
        QStringLiteral(
            "  FROM (SELECT 1 ORDEM, 'Filial' XCAMPO, PED.OBS_CONT XTEXTO, NF.ID_NOTA_FISCAL ID_NOTA"),
        QStringLiteral("          FROM NORVA_NFE.NOTA_FISCAL NF, NORVA_VEN.PEDIDO PED"),
        QStringLiteral(
            "         WHERE NF.ID_NOTA_FISCAL = :ID_NOTA AND PED.SEQUENCIAL_PEDIDO = NF.SEQUENCIAL_PEDIDO"),
        QStringLiteral("        UNION ALL"),
        QStringLiteral(
            "        SELECT 2, 'Precoce_MS', TO_CHAR(NORVA_PEC.PKG_ACERTO.NUMERO_MAPA_INCENTIVO_PRECOCE("),
        QStringLiteral("               NE.CODIGO_EMPRESA, AC.SEQUENCIAL_ACERTO, 0)), NF.ID_NOTA_FISCAL"),
        QStringLiteral(
            "          FROM NORVA_NFE.NOTA_FISCAL NF, NORVA_MAT.NOTA_ENTRADA NE, NORVA_PEC.ACERTO AC"),
        QStringLiteral(
            "         WHERE NF.ID_NOTA_FISCAL = :ID_NOTA AND NE.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL"),
        QStringLiteral("           AND AC.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral(
            "           AND EXISTS (SELECT 1 FROM NORVA_PEC.ITEM_ESPECIE_NOTA IE, NORVA_NFE.ITEM_NOTA IT"),
        QStringLiteral("                        WHERE IT.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL"),
        QStringLiteral(
            "                          AND IE.ID_ITEM_NOTA = IT.ID_ITEM_NOTA AND IE.INCENTIVO_PRECOCE = 1)"),
        QStringLiteral("        UNION ALL"),
        QStringLiteral(
            "        SELECT 3, 'ValorContainer', TO_CHAR(V.VALOR_COBERTURA_CONTAINER, '9999999999990D99',"),
        QStringLiteral("               'NLS_NUMERIC_CHARACTERS=''.,'''), V.ID_NOTA_FISCAL"),
        QStringLiteral("          FROM NORVA_NFE.VW_NFE_EXPORTACAO V"),
        QStringLiteral("         WHERE V.ID_NOTA_FISCAL = :ID_NOTA AND V.INFORMA_VALOR_CONTAINER = 1"),
    };
    // "RCDC": for an outgoing note of origin "F" whose order has a container on an invoice and whose
    // company's export parameters include it; "N" when an item's product is classified "SUB".
    if (comRCDC)
        linhas << QStringLiteral("        UNION ALL")
               << QStringLiteral("        SELECT 4, 'RCDC', CASE WHEN EXISTS (SELECT 1")
               << QStringLiteral("                 FROM NORVA_NFE.ITEM_NOTA IT, NORVA.PRODUTO PR")
               << QStringLiteral("                WHERE IT.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL")
               << QStringLiteral("                  AND PR.CODIGO_PRODUTO = IT.CODIGO_PRODUTO")
               << QStringLiteral("                  AND PR.CLASSIFICACAO = 'SUB') THEN 'N' ELSE 'S' END,")
               << QStringLiteral("               NF.ID_NOTA_FISCAL")
               << QStringLiteral(
                      "          FROM NORVA_NFE.NOTA_FISCAL NF, NORVA_VEN.PARAMETROS_EXPORTACAO PE")
               << QStringLiteral(
                      "         WHERE NF.ID_NOTA_FISCAL = :ID_NOTA AND NF.TIPO_NOTA = 1 AND NF.ORIGEM = 'F'")
               << QStringLiteral(
                      "           AND PE.CODIGO_EMPRESA = NF.CODIGO_EMPRESA AND PE.INCLUIR_RCDC = 1")
               << QStringLiteral("           AND EXISTS (SELECT 1 FROM NORVA_VEN.CONTAINER_PEDIDO CP")
               << QStringLiteral("                        WHERE CP.SEQUENCIAL_PEDIDO = NF.SEQUENCIAL_PEDIDO")
               << QStringLiteral("                          AND CP.SEQUENCIAL_INVOICE IS NOT NULL)");
    // Closes the inline view opened in the second line, so it has to follow the optional branch.
    // The outer filter drops observations without text, such as an order with no OBS_CONT, and
    // ORDEM keeps the sequence stable, which UNION ALL alone does not promise.
    linhas << QStringLiteral("       ) O") << QStringLiteral(" WHERE O.XTEXTO IS NOT NULL")
           << QStringLiteral(" ORDER BY O.ORDEM");
    return linhas;
}

} // namespace

// Fixes the flag so that the function takes no argument and fits the TextoConsulta pointer of
// GeradorTX2NFe, which obsCont itself does not.
QStringList ObsCont()
{
    return obsCont(false);
}

// The same three observations plus the RCDC row, again without parameters so that it can be passed
// as a TextoConsulta.
QStringList ObsContRCDC()
{
    return obsCont(true);
}

// One row per party allowed to fetch the XML. The length of the tax number decides the field: 14
// characters fill CNPJ_GA02, fewer fill CPF_GA03, never both. An entity without a number still
// gives a row, with both fields NULL. The ROWID serves as the row's key.
QStringList TagsNFeAutorizaXML()
{
    return selecao("SELECT /*PRG #2154*/", "CNPJ_GA02 CPF_GA03",
        { { "CNPJ_GA02", "CASE WHEN LENGTH(EN.CPF_CNPJ) = 14 THEN EN.CPF_CNPJ END" },
            { "CPF_GA03", "CASE WHEN LENGTH(EN.CPF_CNPJ) < 14 THEN EN.CPF_CNPJ END" } },
        {}, "A.ROWID \"chave\"",
        { "  FROM NORVA_NFE.NOTA_FISCAL_AUTORIZA_XML A, NORVA.ENTIDADE EN",
            " WHERE A.ID_NOTA_FISCAL = :ID_NOTA", "   AND EN.ID_ENTIDADE = A.ID_ENTIDADE" });
}

// One row per item; the binds are ID_NOTA_FISCAL and EMPRESA. Every condition on PRODUTO_EAN
// carries (+), otherwise items without a '14' code would vanish from the note. TIPO_DEVOLUCAO 'V'
// sends quantities as '0'. For origin "A" with a discount, vProd is the gross amount: 10 units at
// 5.00 give "50.00" whatever the discount. NULLIF compares text, so exactly "0.00" becomes absent.
// LPAD pads and also cuts: cEnq "1" becomes "001", and an order item longer than six characters
// loses its end. The AUX quantity and price use TM9, which keeps all their decimals.
QStringList TagsNFeItem()
{
    // The ICMS fields of each tax situation and the IPI fields are present as the view writes them;
    // the GTIN, bar codes, per-box invoicing, order item, ICMS bases without value, the simple
    // regime's CST, PIS, COFINS, import tax, inter-state and fuel fields are the item's rules.
    return selecao("SELECT /*PRG #2155*/",
        "nItem_H02 cProd_I02 cEAN_I03 cBarra_I03a xProd_I04 NCM_I05 CEST_I05c indEscala_I05d CNPJFab_I05e "
        "cBenef_I05f EXTIPI_I06 CFOP_I08 uCom_I09 qCom_I10 vUnCom_I10a vProd_I11 cEANTrib_I12 cBarraTrib_I71 "
        "uTrib_I13 qTrib_I14 vUnTrib_I14a vFrete_I15 vSeg_I16 vDesc_I17 vOutro_I17a indTot_I17b pDevol_UA02 "
        "vIPIDevol_UA04 infAdProd_V01 orig_N11 CST_N12 modBC_N13 vBC_N15 pICMS_N16 vICMS_N17 vBCFCP_N17a "
        "pFCP_N17b vFCP_N17c vBCFCPST_N23a pFCPST_N23b vFCPST_N23d pST_N26a vICMSSubstituto_N26b "
        "vBCFCPSTRet_N27a pFCPSTRet_N27b vFCPSTRet_N27d vICMSDeson_N28a qBCMono_N37a adRemICMS_N38 "
        "vICMSMono_N39 modBCST_N18 pMVAST_N19 vBCST_N21 pICMSST_N22 vICMSST_N23 qBCMonoReten_N39a "
        "adRemICMSReten_N40 vICMSMonoReten_N41 pRedAdRem_N47 motRedAdRem_N48 pRedBC_N14 pRedBCST_N20 "
        "motDesICMS_N28 indDeduzDeson_N28b cBenefRBC_N14a VICMSOP_N16A PDIF_N16B VICMSDIF_N16C "
        "vICMSMonoOP_N41a pDif_n42 vICMSMonoDif_N43 vBCSTRet_N26 vICMSSTRet_N27 vBCSTDest_N31 "
        "vICMSSTDest_N32 vICMSDeson_N27a qBCMonoRet_N43a adRemICMSRet_N44 vICMSMonoRet_N45 CSOSN_N12a "
        "pCredSN_N29 vCredICMSSN_N30 cEnq_O06 CST_O09 vBC_O10 pIPI_O13 vIPI_O14 vBC_P02 vDespAdu_P03 vII_P04 "
        "vIOF_P05 CST_Q06 vBC_Q07 pPis_Q08 vPIS_Q09 qBCProd_Q10 vAliqProd_Q11 CST_S06 vBC_S07 pcofins_S08 "
        "vcofins_S11 qBCProd_S09 vAliqProd_S10 cProdANP_L102 UFCons_L120 vTotTrib_M02 UFCons_LA06 "
        "cProdANP_LA02 descANP_LA03 pBio_LA17 nRECOPI_LB01 vBCUFDest_NA03 vBCFCPUfDest_NA04 pFCPUFDest_NA05 "
        "pICMSUFDest_NA07 pICMSInter_NA09 pICMSInterPart_NA11 vFCPUFDest_NA13 vICMSUFDest_NA15 "
        "vICMSUFRemet_NA17 xPED_I30 nItemPed_I31 xPED_I60 nItemPed_I61",
        {
            { "cBarra_I03a", "V.CODIGO_BARRAS" },
            { "cBarraTrib_I71", "V.CODIGO_BARRAS" },
            { "xProd_I04",
                "CASE WHEN V.REFERENCIA_CLIENTE IS NOT NULL THEN V.REFERENCIA_CLIENTE || ' - ' END || "
                "V.XPROD_I04" },
            { "indEscala_I05d", "CASE WHEN V.CEST_I05C IS NOT NULL THEN 'S' END" },
            { "qCom_I10", "CASE WHEN V.TIPO_DEVOLUCAO = 'V' THEN '0' ELSE V.QCOM_I10 END" },
            { "qTrib_I14", "CASE WHEN V.TIPO_DEVOLUCAO = 'V' THEN '0' ELSE V.QTRIB_I14 END" },
            { "vProd_I11",
                "CASE WHEN V.ORIGEM = 'A' AND NVL(V.VALOR_DESCONTO, 0) > 0 THEN TO_CHAR(V.QUANTIDADE * "
                "V.VALOR_UNITARIO,"
                " 'FM999999999999990D00', 'NLS_NUMERIC_CHARACTERS=''.,''') ELSE V.VPROD_I11 END" },
            { "vFrete_I15", "NULLIF(V.VFRETE_I15, '0.00')" },
            { "pDevol_UA02", "NULLIF(V.PDEVOL_UA02, '0.00')" },
            { "vIPIDevol_UA04", "NULLIF(V.VIPIDEVOL_UA04, '0.00')" },
            { "cEnq_O06", "LPAD(V.CENQ_O06, 3, '0')" },
            { "xPED_I60", "SUBSTR(V.PEDIDO_CLIENTE, 1, 15)" },
            { "nItemPed_I61", "LPAD(V.ITEM_PEDIDO_CLIENTE, 6, '0')" },
        },
        {
            { "AUX_UNIDADES_CAIXA",
                "CASE WHEN V.CONTROLA_QUANTIDADE_EXPEDIDA = 1 THEN V.UNIDADES_EMBALAGEM END" },
            { "AUX_GTIN_CAIXA", "CASE WHEN NORVA.VALIDA_GTIN(PE.EAN) = 1 THEN PE.EAN END" },
            { "AUX_QUANTIDADE", "TO_CHAR(V.QUANTIDADE, 'TM9', 'NLS_NUMERIC_CHARACTERS=''.,''')" },
            { "AUX_VALOR_UNITARIO", "TO_CHAR(V.VALOR_UNITARIO, 'TM9', 'NLS_NUMERIC_CHARACTERS=''.,''')" },
            { "AUX_UF_DEST", "V.UF_DESTINATARIO" },
            { "AUX_REGIME_TRIBUTARIO", "V.REGIME_TRIBUTARIO" },
        },
        "V.ID_ITEM_NOTA \"id_item_nota\"",
        { "  FROM NORVA_NFE.VW_ITEM_NFE2 V, NORVA_VEN.PRODUTO_EAN PE",
            " WHERE V.ID_NOTA_FISCAL = :ID_NOTA_FISCAL", "   AND PE.CODIGO_PRODUTO(+) = V.CODIGO_PRODUTO",
            "   AND PE.CODIGO_EMPRESA(+) = :EMPRESA", "   AND PE.PADRAO(+) = '14'",
            " ORDER BY V.NITEM_H02" });
}

// Import declarations of one item, each tag read directly from the view with no expression. An
// item may have several rows, or none when nothing was imported.
QStringList TagsNFeItemDI()
{
    return selecao("SELECT /*PRG #2156*/",
        "nDI_I19 dDI_I20 xLocDesemb_I21 UFDesemb_I22 ufTerceiro_I23e dDesemb_I23 tpViaTransp_I23a "
        "vAFRMM_I23b "
        "tpIntermedio_I23c cnpj_I23d CPF_I23d1 cExportador_I24",
        {}, {}, "V.ID_ITEM_NOTA \"id_item_nota\"",
        { "  FROM NORVA_NFE.VW_ITEM_NFE_DI V", " WHERE V.ID_ITEM_NOTA = :ID_ITEM_NOTA" });
}

// Additions are found through the incoming-invoice item behind the note's item, so an item without
// SEQUENCIAL_ITEM_ENTRADA has none. The search is by item, not by declaration. The sequence 1, 2,
// 3 is ROWNUM, given as rows are fetched; an ORDER BY added at this level would sort after the
// numbering and leave the numbers out of step. A discount of '0' becomes NULL so that the field is
// absent.
QStringList TagsNFeItemDIAdicoes()
{
    return selecao("SELECT /*PRG #2157*/", "nAdicao_I26 nSeqAdic_I27 cFabricante_I28 vDescDI_I29 nDraw_I29a",
        { { "nSeqAdic_I27", "TO_CHAR(ROWNUM)" }, { "vDescDI_I29", "NULLIF(A.VDESCDI_I29, '0')" },
            { "nAdicao_I26", "A.NADICAO_I26" }, { "cFabricante_I28", "A.CFABRICANTE_I28" },
            { "nDraw_I29a", "A.NDRAW_I29A" } },
        {}, "A.ROWID \"chave\"",
        { "  FROM NORVA_MAT.ITEM_ENTRADA_ADICAO A, NORVA_NFE.ITEM_NOTA IT",
            " WHERE IT.ID_ITEM_NOTA = :ID_ITEM_NOTA",
            "   AND A.SEQUENCIAL_ITEM_ENTRADA = IT.SEQUENCIAL_ITEM_ENTRADA" });
}

// Reads the item again from the view used by TagsNFeItem, but returns a row only for a credit
// above zero; a null or zero value means no row and so nothing to write. The percentage always has
// four decimals: 2.5 becomes "2.5000".
QStringList TagsNFeItemCredPresumido()
{
    return selecao("SELECT /*PRG #2158*/", "cCredPresumido_I05h pCredPresumido_I05i vCredPresumido_I05j",
        { { "pCredPresumido_I05i",
            "TO_CHAR(V.PERCENTUAL_CRED_PRESUMIDO, 'FM990D0000', 'NLS_NUMERIC_CHARACTERS=''.,''')" } },
        {}, "V.ID_ITEM_NOTA \"id_item_nota\"",
        { "  FROM NORVA_NFE.VW_ITEM_NFE2 V", " WHERE V.ID_ITEM_NOTA = :ID_ITEM_NOTA",
            "   AND V.VALOR_CRED_PRESUMIDO > 0" });
}

// Export details of the item itself. The key and quantity tags are NULL because they belong to an
// indirect export, whose rows come from DetExportIndireta; they remain in the list so that both
// queries offer the same names.
QStringList TagsNFeItemExportacao()
{
    return selecao("SELECT /*PRG #2159*/", "nDraw_I51 nRE_I53 chNFe_I54 qExport_I55",
        { { "chNFe_I54", "NULL" }, { "qExport_I55", "NULL" } }, {}, "V.ID_ITEM_NOTA \"id_item_nota\"",
        { "  FROM NORVA_NFE.VW_ITEM_NFE_EXPORTACAO V", " WHERE V.ID_ITEM_NOTA = :ID_ITEM_NOTA" });
}

// One row per remittance behind an item exported indirectly, with its key and exported quantity.
// The export registration is cut to its first 12 characters; a shorter or null one passes
// unchanged.
QStringList DetExportIndireta()
{
    return selecao("SELECT /*PRG #2160*/", "nRE_I53 chNFe_I54 qExport_I55",
        { { "nRE_I53", "SUBSTR(V.REGISTRO_EXPORTACAO, 1, 12)" } }, {}, "V.CHAVE \"chave\"",
        { "  FROM NORVA_NFE.VW_ITEM_NFE_EXPORT_INDIRETA V", " WHERE V.ID_ITEM_NOTA = :ID_ITEM_NOTA" });
}

// The drawback number of the service item comes first and that of the order item is used when the
// former is null. Both joins are outer, since an item may come from just one of them or from
// neither; an existing item therefore returns a row, possibly with a null number, and the value
// must be tested rather than the row.
QStringList BuscaDrawBack()
{
    return { QStringLiteral(
                 "SELECT /*PRG #2161*/ NVL(S.NUMERO_DRAWNBACK, PI.NUMERO_DRAWNBACK) NUMERO_DRAWNBACK"),
        QStringLiteral("  FROM NORVA_NFE.ITEM_NOTA IT, NORVA_VEN.ITEM_SERVICO S, NORVA_VEN.ITEM_PEDIDO PI"),
        QStringLiteral(" WHERE IT.ID_ITEM_NOTA = :ID_ITEM_NOTA"),
        QStringLiteral("   AND S.SEQUENCIAL_ITEM_SERVICO(+) = IT.SEQUENCIAL_ITEM_SERVICO"),
        QStringLiteral("   AND PI.SEQUENCIAL_ITEM_PEDIDO(+) = IT.SEQUENCIAL_ITEM_PEDIDO") };
}

// One row per origin registered for the item's product, so a blend gives several. The origin is
// read from the product's current registration, not from the note. A null import indicator counts
// as '0'. The join to UF is inner: an origin whose state is not registered there is left out.
// Percentages have four decimals, so 100 becomes "100.0000".
QStringList TagsNFeItemIndicadorOrigemCombustivel()
{
    return selecao("SELECT /*PRG #2162*/", "indImport_LA19 cUFOrig_LA20 pOrig_LA21",
        { { "indImport_LA19", "NVL(TO_CHAR(O.INDICADOR_IMPORTACAO), '0')" },
            { "cUFOrig_LA20", "UF.CODIGO_IBGE" },
            { "pOrig_LA21",
                "TO_CHAR(O.PERCENTUAL_ORIGEM, 'FM9990D0000', 'NLS_NUMERIC_CHARACTERS=''.,''')" } },
        {}, "IT.ID_ITEM_NOTA \"id_item_nota\"",
        { "  FROM NORVA_NFE.ITEM_NOTA IT, NORVA_VEN.PRODUTO_ORIGEM_COMBUSTIVEL O, NORVA.UF UF",
            " WHERE IT.ID_ITEM_NOTA = :ID_ITEM_NOTA", "   AND O.CODIGO_PRODUTO = IT.CODIGO_PRODUTO",
            "   AND UF.SIGLA = O.UF_ORIGEM" });
}

// One row per card payment. The integration type, acquirer, brand and payer tags are NULL, and the
// facts about them come in the AUX columns. The company is joined by the EMPRESA bind, not by the
// note, so a wrong or null company returns no payments at all. MIN with KEEP always yields a
// single value, where a plain subquery would fail if two entities shared the acquirer's number; it
// is null when none matches. The change is always "0.00".
QStringList TagsNFePagamentoCartao()
{
    return selecao("SELECT /*PRG #2163*/",
        "TPAG_YA02 xPag_YA02a VPAG_YA03 TPINTEGRA_YA04A CNPJ_YA05 TBAND_YA06 CAUT_YA07 VTROCO_YA09 CNPJ_YB02 "
        "idCadIntTran_YB02 CNPJPag_YA03c UFPag_YA03d CNPJReceb_YA07a",
        { { "TPAG_YA02", "V.FORMA_PAGAMENTO_SEFAZ" }, { "xPag_YA02a", "V.DESCRICAO_PAGAMENTO" },
            { "VPAG_YA03", "TO_CHAR(V.VALOR_TOTAL, 'FM999999999990D00', 'NLS_NUMERIC_CHARACTERS=''.,''')" },
            { "TPINTEGRA_YA04A", "NULL" }, { "CNPJ_YA05", "NULL" }, { "TBAND_YA06", "NULL" },
            { "CAUT_YA07", "V.CODIGO_AUTORIZACAO" }, { "VTROCO_YA09", "'0.00'" }, { "CNPJ_YB02", "NULL" },
            { "idCadIntTran_YB02", "NULL" }, { "CNPJPag_YA03c", "NULL" }, { "UFPag_YA03d", "NULL" },
            { "CNPJReceb_YA07a", "NULL" } },
        { { "AUX_TPNF", "V.TIPO_NOTA" }, { "AUX_BANDEIRA", "V.BANDEIRA" },
            { "AUX_CNPJ_CREDENCIADORA", "V.CNPJ_CREDENCIADORA" }, { "AUX_CNPJ_EMPRESA", "E.CNPJ_CPF" },
            { "AUX_TIPO_PESSOA", "E.TIPO_PESSOA" }, { "AUX_PAIS", "E.CODIGO_PAIS" },
            // The state of the first entity whose tax number is the acquirer's.
            { "AUX_UF_CREDENCIADORA",
                "(SELECT MIN(EN.UF) KEEP (DENSE_RANK FIRST ORDER BY EN.ID_ENTIDADE) FROM NORVA.ENTIDADE EN"
                " WHERE EN.CPF_CNPJ = V.CNPJ_CREDENCIADORA)" } },
        "V.CHAVE \"chave\"",
        { "  FROM NORVA_NFE.VW_NFE_PAGAMENTO_CARTAO V, NORVA_FIS.EMPRESA E",
            " WHERE V.ID_NOTA_FISCAL = :ID_NOTA", "   AND E.CODIGO_EMPRESA = :EMPRESA" });
}

// The note's payment taken from its own header, for the full VALOR_TOTAL. The outgoing invoice and
// the bank branch are outer joins, so a note without them still gives its row with null AUX
// values. Some aliases differ in case from TagsNFePagamentoCartao, such as XPAG_YA02A against
// xPag_YA02a, which matters to code that looks names up by case.
QStringList ParteNFe()
{
    return selecao("SELECT /*PRG #2164*/",
        "TPAG_YA02 XPAG_YA02A VPAG_YA03 TPINTEGRA_YA04a CNPJ_YA05 CNPJPag_YA03c UFPag_YA03d CNPJReceb_YA07a",
        { { "TPAG_YA02", "NF.FORMA_PAGAMENTO_SEFAZ" }, { "XPAG_YA02A", "NF.DESCRICAO_PAGAMENTO" },
            { "VPAG_YA03", "TO_CHAR(NF.VALOR_TOTAL, 'FM999999999990D00', 'NLS_NUMERIC_CHARACTERS=''.,''')" },
            { "TPINTEGRA_YA04a", "NULL" }, { "CNPJ_YA05", "NULL" }, { "CNPJPag_YA03c", "NULL" },
            { "UFPag_YA03d", "NULL" }, { "CNPJReceb_YA07a", "NULL" } },
        { { "AUX_TPNF", "NF.TIPO_NOTA" }, { "AUX_FINNFE", "NF.FINALIDADE" },
            { "AUX_TIPO_COBRANCA", "NS.TIPO_COBRANCA" }, { "AUX_CNPJ_AGENCIA", "AG.CNPJ" },
            { "AUX_UF_AGENCIA", "AG.UF" } },
        "NF.ID_NOTA_FISCAL",
        { "  FROM NORVA_NFE.NOTA_FISCAL NF, NORVA_MAT.NOTA_SAIDA NS, NORVA_FIN.VW_AGENCIA_PRIMEIRO_TITULO AG",
            " WHERE NF.ID_NOTA_FISCAL = :ID_NOTA", "   AND NS.ID_NOTA_FISCAL(+) = NF.ID_NOTA_FISCAL",
            "   AND AG.ID_NOTA_FISCAL(+) = NF.ID_NOTA_FISCAL" });
}

// Turns two bound values into a row shaped like the other field queries, without reading any
// table. The row exists only when ENVIOU_B25C is '1' and the intermediary's CNPJ is not null; a
// null PERFIL does not suppress it. CNPJ_INTERMEDIADOR occurs twice in the text.
QStringList Parte_YB()
{
    return { QStringLiteral(
                 "SELECT /*PRG #2165*/ :CNPJ_INTERMEDIADOR \"CNPJ_YB02\", :PERFIL \"idCadIntTran_YB03\","),
        QStringLiteral("       1 CHAVE"), QStringLiteral("  FROM DUAL"),
        QStringLiteral(" WHERE :ENVIOU_B25C = '1'"),
        QStringLiteral("   AND :CNPJ_INTERMEDIADOR IS NOT NULL") };
}

// Tells whether the note has an item in one of the given tax situations. MAX without GROUP BY
// always returns one row, so the answer is the value: the note's id when an item matches, null
// when none does. The situations become part of the text, since one bind can't stand for a whole
// IN list; pass ready SQL literals separated by commas, and at least one, because an empty list is
// invalid SQL.
QStringList ExisteCST(const char* situacoes)
{
    return { QStringLiteral("SELECT /*PRG #2166*/ MAX(I.ID_NOTA_FISCAL) ID_NOTA_FISCAL"),
        QStringLiteral("  FROM NORVA_NFE.ITEM_NOTA I"), QStringLiteral(" WHERE I.ID_NOTA_FISCAL = :ID_NOTA"),
        QStringLiteral("   AND I.CST_ICMS IN (%1)").arg(QString::fromLatin1(situacoes)) };
}

// The company's sales settings for the transport fields. NVL turns a null setting into 0, which
// matters because the comparisons with 0 and 1 in TagsNFe are both untrue for null. It does not
// cover a company without a settings row: that returns no row, and the reader must supply the
// default.
QStringList ParametrosVendasTransporte()
{
    return {
        QStringLiteral(
            "SELECT /*PRG #2167*/ NVL(PV.NAO_ENVIAR_TRANSP_OP_INTERMUN, 0) NAO_ENVIAR_TRANSP_OP_INTERMUN,"),
        QStringLiteral("       PV.TIPO_PESSOA"), QStringLiteral("  FROM NORVA_VEN.PARAMETROS PV"),
        QStringLiteral(" WHERE PV.CODIGO_EMPRESA = :CODIGO_EMPRESA")
    };
}

// The reference query of the same index without the keys already listed under 33. A reference with
// a null REFNFE_BA02, such as a paper document, equals nothing in the list and always stays. The
// comparison is with the list as it stands when the query runs, not among the rows of its own
// result. The condition reads the column from the view, so the view must have it even where the
// query does not select it.
QStringList ReferenciasNaoListadas(int indice)
{
    QStringList linhas = Referencias(indice);
    // Starts with AND because it continues the WHERE that ends the base text.
    linhas << QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM NORVA.CLAUSULA_IN CI")
           << QStringLiteral("                    WHERE CI.CHAVE = 33 AND CI.CARACTER = V.REFNFE_BA02)");
    return linhas;
}

// Lists one key per execution, so that later runs of ReferenciasNaoListadas leave it out. The
// number 33 is written in this statement, in the filter and in the delete; the three must stay the
// same.
QStringList ListaReferencia()
{
    return { QStringLiteral(
        "INSERT /*PRG #2871*/ INTO NORVA.CLAUSULA_IN (CHAVE, CARACTER) VALUES (33, :CHAVE_NFE)") };
}

// Empties the whole list. Its rows do not record which note they came from, so keys left from one
// note would hide the same references in the next; run this before a note's references are read.
QStringList LimpaReferencias()
{
    return { QStringLiteral("DELETE /*PRG #2872*/ FROM NORVA.CLAUSULA_IN WHERE CHAVE = 33") };
}

// Replaces the stored text of one note. An id that matches no note updates zero rows without an
// error, so only the affected row count would show it.
QStringList GravaTX2()
{
    return { QStringLiteral("UPDATE /*PRG #2169*/ NORVA_NFE.NOTA_FISCAL"),
        QStringLiteral("   SET ARQUIVO_TX2 = :ARQUIVO_TX2"),
        QStringLiteral(" WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL") };
}

} // namespace tx2::sql
