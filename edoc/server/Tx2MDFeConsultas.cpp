/*
 * Turns each group of the cargo manifest text into one Oracle SELECT and also supplies the block
 * that stores the finished text. One switch holds, per group, a tag, the output names paired with
 * their SQL expressions, and the clauses from FROM onwards. The public functions each take one
 * part of that entry, so statement, tag and column names cannot drift apart. Two groups feed
 * others: a MunicipioDescarga row gives the code that the four document queries bind, and a Seguro
 * row gives the id that Averbacao binds. Nothing is executed here and no state is kept between
 * calls.
 */
#include "edoc/server/Tx2MDFeConsultas.h"

#include "edoc/server/Tx2Definicao_p.h"

namespace tx2::sql::mdfe {

namespace {

// Fixes the point as decimal separator whatever the session's settings, and FM drops the padding
// blanks: 1234.5 gives 1234.50 and 0.5 gives 0.50. Null stays null. Twelve integer digits fit; a
// larger number comes back as a run of # signs. The argument is joined by literal pasting, so it
// must be a string literal and not a variable.
#define DEC2(coluna) "TO_CHAR(" coluna ", 'FM999999999990D00', 'NLS_NUMERIC_CHARACTERS=''.,''')"
// Same rules as the two-decimal form, with four places: 12.5 gives 12.5000.
#define DEC4(coluna) "TO_CHAR(" coluna ", 'FM999999999990D0000', 'NLS_NUMERIC_CHARACTERS=''.,''')"
// Drops the time of day and does not depend on the session's date format; a null date stays null.
#define DATA(coluna) "TO_CHAR(" coluna ", 'YYYY-MM-DD')"
// Keeps the digits only, so 01310-100 becomes 01310100. Oracle treats an empty string as null, so
// a text without digits ends up as null and not as a blank.
#define DIGITOS(coluna) "REGEXP_REPLACE(" coluna ", '[^0-9]', '')"

// The owner fields of a vehicle (n: 1 to 4 in V_MDFE), written only when it has another owner.
#define DONO(n, campo) "CASE WHEN NVL(V.VEICULO" n "_OUTRO_PROPRIETARIO, 0) <> 0 THEN " campo " END"

// One trailer (vehicle 2, 3 or 4 of the manifest); the writer leaves out those without a code.
#define REBOQUE(n)                                                                                           \
    "SELECT V.VEICULO" n "_CODIGO C16, V.VEICULO" n "_PLACA C17, TO_CHAR(V.VEICULO" n "_TARA) C18,",         \
        "       TO_CHAR(V.VEICULO" n "_CAPACIDADE_KG) C19, TO_CHAR(V.VEICULO" n "_CAPACIDADE_M3) C20,",      \
        "       " DONO(n,                                                                                    \
            "DECODE(V.VEICULO" n "_PROPRIETARIO_TIPO, 'F', V.VEICULO" n "_PROPRIETARIO_CPF_CNPJ)") " C37,",  \
        "       " DONO(n,                                                                                    \
            "DECODE(V.VEICULO" n "_PROPRIETARIO_TIPO, 'J', V.VEICULO" n "_PROPRIETARIO_CPF_CNPJ)") " C38,",  \
        "       " DONO(n, "LPAD(V.VEICULO" n "_PROPRIETARIO_RNTRC, 8, '0')") " C22,",                        \
        "       " DONO(n, "V.VEICULO" n "_PROPRIETARIO_NOME") " C39,",                                       \
        "       " DONO(n, "V.VEICULO" n "_PROPRIETARIO_IE") " C40,",                                         \
        "       " DONO(n, "V.VEICULO" n "_PROPRIETARIO_UF") " C41,", "       " DONO(n, "'2'") " C42,",       \
        "       V.VEICULO" n "_TIPO_CARROCERIA C43, V.VEICULO" n "_UF C44, " n " N",                         \
        "  FROM NORVA_FIS.V_MDFE V WHERE V.ID_MDFE = :ID_MDFE"

// A pointer cannot be pasted between literals, so this stands as its own entry in the clause list.
// It ends at the alias V, and the group using it must add its own joins and the WHERE on the
// manifest.
const char* const kDeVMDFe = "  FROM NORVA_FIS.V_MDFE V";

// Entries are built anew on each call. The order of the pairs is the order of the fields in the
// text, so moving a pair moves the field, and the row's key has to stay last. Fields that do not
// apply come back null instead of being left out, which keeps a group's column list the same for
// every manifest and every switch setting.
Definicao definicao(Grupo grupo)
{
    switch (grupo) {
    // The left joins keep the manifest's row when the fiscal classification or the company's
    // parameters are absent; their columns are then null. Document counts pass through NVL and
    // NULLIF, so both null and 0 give null while 3 gives 3. The emission time gets the session's
    // current offset appended, such as -03:00. The weight has 0.0001 added before formatting: 1500
    // gives 1500.0001 and 0 gives 0.0001. hashCSRT_184 is always null here and only holds the
    // field's place and type, while AUX_ENVIA_HASH carries the switch that also decides whether
    // idCSRT_183 is filled.
    case Cabecalho:
        return { 2901,
            { { "versao_2", "'3.00'" }, { "id_3", "'MDFe' || V.CHAVE_ACESSO" },
                { "cUF_5", "LPAD(V.EMITENTE_UF_CODIGO_IBGE, 2, '0')" },
                { "tpAmb_6", "TO_CHAR(V.TIPO_AMBIENTE)" }, { "tpEmit_7", "TO_CHAR(V.TIPO_EMITENTE)" },
                { "tpTransp_20", "DECODE(V.TIPO_TRANSPORTADOR, 'ETC', '1', 'TAC', '2', 'CTC', '3')" },
                { "mod_8", "LPAD(V.MODELO_CODIGO_DOCUMENTO, 2, '0')" }, { "serie_9", "TO_CHAR(V.SERIE)" },
                { "nMDF_10", "TO_CHAR(V.NUMERO_MDFE)" }, { "cMDF_11", "LPAD(V.ID_MDFE, 8, '0')" },
                { "cDV_12", "SUBSTR(V.CHAVE_ACESSO, 44, 1)" }, { "modal_13", "TO_CHAR(V.MODAL)" },
                { "dhEmi_14",
                    "TO_CHAR(V.DATA_EMISSAO, 'YYYY-MM-DD\"T\"HH24:MI:SS') || "
                    "TO_CHAR(SYSTIMESTAMP AT TIME ZONE SESSIONTIMEZONE, 'TZH:TZM')" },
                { "tpEmis_15", "TO_CHAR(NVL(V.FORMA_EMISSAO, 1))" },
                { "procEmi_16", "TO_CHAR(V.PROCESSO_EMISSAO)" },
                { "verProc_17", "V.PROCESSO_EMISSAO_VERSAO" }, { "UFIni_18", "V.UF_INICIO" },
                { "UFFim_19", "V.UF_FIM" }, { "CNPJ_26", "V.EMITENTE_CNPJ" }, { "IE_27", "V.EMITENTE_IE" },
                { "xNome_28", "V.EMITENTE_RAZAO_SOCIAL" }, { "xFant_29", "V.EMITENTE_NOME_FANTASIA" },
                { "xLgr_31", "V.EMITENTE_LOGRADOURO" }, { "nro_32", "V.EMITENTE_NUMERO" },
                { "xCpl_33", "V.EMITENTE_COMPLEMENTO" }, { "xBairro_34", "V.EMITENTE_BAIRRO" },
                { "cMun_35", "LPAD(V.EMITENTE_MUNICIPIO_CODIGO, 7, '0')" },
                { "xMun_36", "V.EMITENTE_MUNICIPIO" }, { "CEP_37", DIGITOS("V.EMITENTE_CEP") },
                { "UF_38", "V.EMITENTE_UF" }, { "fone_39", "V.EMITENTE_FONE" },
                { "email_40", "V.EMITENTE_EMAIL" }, { "versaoModal_42", "V.PROCESSO_EMISSAO_VERSAO" },
                { "qCTe_69", "TO_CHAR(NULLIF(NVL(V.TOTAL_QUANTIDADE_CTE, 0), 0))" },
                { "qCT_70", "TO_CHAR(NULLIF(NVL(V.TOTAL_QUANTIDADE_CT, 0), 0))" },
                { "qNFe_71", "TO_CHAR(NULLIF(NVL(V.TOTAL_QUANTIDADE_NFE, 0), 0))" },
                { "qNF_72", "TO_CHAR(NULLIF(NVL(V.TOTAL_QUANTIDADE_NF, 0), 0))" },
                { "vCarga_73", DEC2("V.TOTAL_VALOR_MERCADORIA_TRANSP") },
                { "cUnid_74", "V.CODIGO_UNIDADE_MEDIDA" },
                { "qCarga_75", DEC4("V.TOTAL_PESO_BRUTO + 0.0001") },
                { "infAdFisco_79", "V.INFORMACAO_ADICIONAL_FISCO" },
                { "infCpl_80", "V.INFORMACAO_COMPLEMENTAR" }, { "tpCarga_200", "LPAD(V.TIPO_CARGA, 2, '0')" },
                { "xProd_201", "V.PRODUTO_PREDOMINANTE" }, { "cEAN_202", "V.CEAN" },
                { "NCM_203", DIGITOS("CF.NCM") }, { "CEP_204", DIGITOS("V.CEP_INICIAL") },
                { "CEP_207", DIGITOS("V.CEP_FINAL") }, { "CNPJ_179", "P.CNPJ_RESP_TECNICO" },
                { "XCONTATO_180", "P.CONTATO_RESP_TECNICO" }, { "EMAIL_181", "P.EMAIL_RESP_TECNICO" },
                { "FONE_182", "P.FONE_RESP_TECNICO" },
                { "idCSRT_183", "CASE WHEN P.ENVIA_HASH_RESP_TECNICO = 1 THEN P.ID_CSRT_RESP_TECNICO END" },
                { "hashCSRT_184", "CAST(NULL AS VARCHAR2(100))" },
                { "AUX_ENVIA_HASH", "TO_CHAR(NVL(P.ENVIA_HASH_RESP_TECNICO, 0))" },
                { "ID_MDFE", "V.ID_MDFE" } },
            { kDeVMDFe,
                "  LEFT JOIN NORVA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = "
                "V.ID_CLASSIFICACAO_FISCAL",
                "  LEFT JOIN NORVA_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = V.CODIGO_EMPRESA",
                " WHERE V.ID_MDFE = :ID_MDFE" } };
    // DISTINCT works on code and name together inside the subquery, so a municipality registered
    // twice under one name gives one row, and under two spellings gives two. The cut to 60
    // characters is made outside, after duplicates are gone.
    case MunicipioCarregamento:
        return { 2902,
            { { "cMunCarrega_21", "LPAD(L.CODIGO_MUNICIPIO, 7, '0')" },
                { "xMunCarrega_22", "SUBSTR(L.NOME_MUNICIPIO, 1, 60)" }, { "CODIGO", "L.CODIGO_MUNICIPIO" } },
            { "  FROM (SELECT DISTINCT X.CODIGO_MUNICIPIO, X.NOME_MUNICIPIO",
                "          FROM NORVA_FIS.MDFE_LOCAL_CARREGAMENTO X WHERE X.ID_MDFE = :ID_MDFE) L",
                " ORDER BY L.CODIGO_MUNICIPIO" } };
    // Sorted by row id, so the states come out in the order of their ids and not alphabetically;
    // that order is part of the result.
    case Percurso:
        return { 2903, { { "UFPer_24", "U.UF" }, { "ID_MDFE_UF_PERCURSO", "U.ID_MDFE_UF_PERCURSO" } },
            { "  FROM NORVA_FIS.MDFE_UF_PERCURSO U WHERE U.ID_MDFE = :ID_MDFE",
                " ORDER BY U.ID_MDFE_UF_PERCURSO" } };
    // Gathers the manifest's documents by unloading municipality: five documents for two cities
    // give two rows. Grouping is by the IBGE code, so MAX is needed to pick one description when
    // several city records share a code. The last column repeats the code without padding because
    // the document queries compare it with the raw column. The inner join leaves out a document
    // that has no unloading city.
    case MunicipioDescarga:
        return { 2904,
            { { "cMunDescarga_46", "LPAD(C.CODIGO_MUNICIPIO_IBGE, 7, '0')" },
                { "xMunDescarga_47", "MAX(C.DESCRICAO)" },
                { "CODIGO_MUNICIPIO_IBGE", "C.CODIGO_MUNICIPIO_IBGE" } },
            { "  FROM NORVA_FIS.MDFE_DOCUMENTO D",
                "  JOIN NORVA_FIN.CIDADE C ON C.CODIGO_CIDADE = D.CODIGO_CIDADE_DESCARREGAMENTO",
                " WHERE D.ID_MDFE = :ID_MDFE", " GROUP BY C.CODIGO_MUNICIPIO_IBGE",
                " ORDER BY C.CODIGO_MUNICIPIO_IBGE" } };
    // Documents share one table and are told apart by TIPO_DOCUMENTO, 1 to 4 over this case and
    // the next three. All four reach the municipality through the same join as MunicipioDescarga,
    // so a document falls under exactly the code its city produced there. The key of the linked
    // record wins; the one typed on the document row is used when there is no link or the linked
    // key is null.
    case CTe:
        return { 2905,
            { { "chCTe_49", "NVL(T.CHAVE_ACESSO, D.CHAVE_ACESSO)" },
                { "ID_MDFE_DOCUMENTO", "D.ID_MDFE_DOCUMENTO" } },
            { "  FROM NORVA_FIS.MDFE_DOCUMENTO D",
                "  JOIN NORVA_FIN.CIDADE C ON C.CODIGO_CIDADE = D.CODIGO_CIDADE_DESCARREGAMENTO",
                "  LEFT JOIN NORVA_FIS.CTE T ON T.ID_CTE = D.ID_CTE",
                " WHERE D.ID_MDFE = :ID_MDFE AND D.TIPO_DOCUMENTO = 1",
                "   AND C.CODIGO_MUNICIPIO_IBGE = :CODIGO_MUNICIPIO_IBGE",
                " ORDER BY D.ID_MDFE_DOCUMENTO" } };
    // Type 2 has no access key, so number, series, date and value are read from the document row
    // itself and no further table is joined.
    case CT:
        return { 2906,
            { { "nCT_52", "TO_CHAR(D.NUMERO_DOCUMENTO)" }, { "serie_53", "TO_CHAR(D.SERIE)" },
                { "dEmi_55", DATA("D.DATA_EMISSAO") }, { "vCarga_56", DEC2("D.VALOR_CARGA") },
                { "ID_MDFE_DOCUMENTO", "D.ID_MDFE_DOCUMENTO" } },
            { "  FROM NORVA_FIS.MDFE_DOCUMENTO D",
                "  JOIN NORVA_FIN.CIDADE C ON C.CODIGO_CIDADE = D.CODIGO_CIDADE_DESCARREGAMENTO",
                " WHERE D.ID_MDFE = :ID_MDFE AND D.TIPO_DOCUMENTO = 2",
                "   AND C.CODIGO_MUNICIPIO_IBGE = :CODIGO_MUNICIPIO_IBGE",
                " ORDER BY D.ID_MDFE_DOCUMENTO" } };
    // Type 3 takes its key as type 1 does, from the linked invoice first. The contingency key is
    // given only when that invoice has FORMA_EMISSAO 5; without a linked invoice the left join
    // makes the test fail and the field is null.
    case NFe:
        return { 2907,
            { { "chNFe_58", "NVL(N.CHAVE_ACESSO, D.CHAVE_ACESSO)" },
                { "SegCodBarra_59", "CASE WHEN N.FORMA_EMISSAO = 5 THEN N.CHAVE_ACESSO_CONTINGENCIA END" },
                { "ID_MDFE_DOCUMENTO", "D.ID_MDFE_DOCUMENTO" } },
            { "  FROM NORVA_FIS.MDFE_DOCUMENTO D",
                "  JOIN NORVA_FIN.CIDADE C ON C.CODIGO_CIDADE = D.CODIGO_CIDADE_DESCARREGAMENTO",
                "  LEFT JOIN NORVA_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = D.ID_NOTA_FISCAL",
                " WHERE D.ID_MDFE = :ID_MDFE AND D.TIPO_DOCUMENTO = 3",
                "   AND C.CODIGO_MUNICIPIO_IBGE = :CODIGO_MUNICIPIO_IBGE",
                " ORDER BY D.ID_MDFE_DOCUMENTO" } };
    // Type 4 identifies the issuer through a left join, so a document without a registered issuer
    // still gives a row, with CNPJ_61 and PIN_67 null. The state in UF_62 comes from the unloading
    // city's record, not from the issuer.
    case NF:
        return { 2908,
            { { "CNPJ_61", "E.CNPJ_CPF" }, { "UF_62", "C.UF" }, { "nNF_63", "TO_CHAR(D.NUMERO_DOCUMENTO)" },
                { "serie_64", "TO_CHAR(D.SERIE)" }, { "dEmi_65", DATA("D.DATA_EMISSAO") },
                { "vNF_66", DEC2("D.VALOR_CARGA") }, { "PIN_67", "E.PIN_SUFRAMA" },
                { "ID_MDFE_DOCUMENTO", "D.ID_MDFE_DOCUMENTO" } },
            { "  FROM NORVA_FIS.MDFE_DOCUMENTO D",
                "  JOIN NORVA_FIN.CIDADE C ON C.CODIGO_CIDADE = D.CODIGO_CIDADE_DESCARREGAMENTO",
                "  LEFT JOIN NORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = D.EMITENTE_ID_ENTIDADE",
                " WHERE D.ID_MDFE = :ID_MDFE AND D.TIPO_DOCUMENTO = 4",
                "   AND C.CODIGO_MUNICIPIO_IBGE = :CODIGO_MUNICIPIO_IBGE",
                " ORDER BY D.ID_MDFE_DOCUMENTO" } };
    case Lacre:
        return { 2909, { { "nLacre_77", "L.NUMERO_LACRE" }, { "ID_MDFE_LACRE", "L.ID_MDFE_LACRE" } },
            { "  FROM NORVA_FIS.MDFE_LACRE L WHERE L.ID_MDFE = :ID_MDFE", " ORDER BY L.ID_MDFE_LACRE" } };
    // Returns one row with the tractor, vehicle 1. Owner fields are null unless the vehicle has
    // another owner, and then the person type fills either the CPF (F) or the CNPJ (J), never
    // both. The combination category lives on the toll rows, so a scalar subquery fetches it; MAX
    // keeps it to one value, since a second row would make the statement fail. Toll rows with 2
    // and 4 give 04. With the switch off the field is null.
    case ModalRodoviario:
        return { 2910,
            { { "RNTRC_rodo_2", "LPAD(V.RNTRC, 8, '0')" }, { "cInt_rodo_5", "V.VEICULO1_CODIGO" },
                { "placa_rodo_6", "V.VEICULO1_PLACA" }, { "tara_rodo_7", "TO_CHAR(V.VEICULO1_TARA)" },
                { "capKG_rodo_8", "TO_CHAR(V.VEICULO1_CAPACIDADE_KG)" },
                { "capM3_rodo_9", "TO_CHAR(V.VEICULO1_CAPACIDADE_M3)" },
                { "CPF_rodo_28",
                    DONO(
                        "1", "DECODE(V.VEICULO1_PROPRIETARIO_TIPO, 'F', V.VEICULO1_PROPRIETARIO_CPF_CNPJ)") },
                { "CNPJ_rodo_29",
                    DONO(
                        "1", "DECODE(V.VEICULO1_PROPRIETARIO_TIPO, 'J', V.VEICULO1_PROPRIETARIO_CPF_CNPJ)") },
                { "RNTRC_rodo_11", DONO("1", "LPAD(V.VEICULO1_PROPRIETARIO_RNTRC, 8, '0')") },
                { "xNome_rodo_30", DONO("1", "V.VEICULO1_PROPRIETARIO_NOME") },
                { "IE_rodo_31", DONO("1", "V.VEICULO1_PROPRIETARIO_IE") },
                { "UF_rodo_32", DONO("1", "V.VEICULO1_PROPRIETARIO_UF") }, { "tpProp_33", DONO("1", "'2'") },
                { "tpRod_rodo_34", "V.VEICULO1_TIPO_RODADO" },
                { "tpCar_rodo_35", "V.VEICULO1_TIPO_CARROCERIA" }, { "UF_rodo_36", "V.VEICULO1_UF" },
                { "CATEGCOMBVEIC_RODO_213",
                    "CASE WHEN :NT_2021_001 = 1 THEN (SELECT LPAD(MAX(P.CATEGORIA_COMBINACAO_VEICULAR), 2, "
                    "'0')"
                    " FROM NORVA_FIS.MDFE_VALE_PEDAGIO P WHERE P.ID_MDFE = V.ID_MDFE) END" },
                { "ID_MDFE", "V.ID_MDFE" } },
            { kDeVMDFe, " WHERE V.ID_MDFE = :ID_MDFE" } };
    // Both the registration and its responsible CNPJ must be present, otherwise the row is
    // skipped, so no half-filled block can arise. The number is padded to 12 places: 123456 gives
    // 000000123456.
    case Ciot:
        return { 2911,
            { { "CIOT_rodo_3", "LPAD(C.REGISTRO_CIOT, 12, '0')" },
                { "CNPJ_rodo_161", "C.CNPJ_RESPONSAVEL_CIOT" }, { "ID_MDFE_CIOT", "C.ID_MDFE_CIOT" } },
            { "  FROM NORVA_FIS.MDFE_CIOT C WHERE C.ID_MDFE = :ID_MDFE",
                "   AND C.REGISTRO_CIOT IS NOT NULL AND C.CNPJ_RESPONSAVEL_CIOT IS NOT NULL",
                " ORDER BY C.ID_MDFE_CIOT" } };
    // The CPF may be stored with dots and dash; only its digits are returned.
    case Condutor:
        return { 2912,
            { { "xNome_rodo_13", "M.NOME" }, { "CPF_rodo_14", DIGITOS("M.CPF") },
                { "ID_MDFE_MOTORISTA", "M.ID_MDFE_MOTORISTA" } },
            { "  FROM NORVA_FIS.MDFE_MOTORISTA M WHERE M.ID_MDFE = :ID_MDFE",
                " ORDER BY M.ID_MDFE_MOTORISTA" } };
    // Turns the three trailer column sets of a single manifest row into three rows. UNION ALL
    // takes its column names from the first branch and promises no order, hence the constant N (2,
    // 3, 4) to sort by. An existing manifest gives three rows even without trailers, so the
    // emptiness of a slot has to be judged from cInt_rodo_16. The manifest parameter occurs once
    // in each branch.
    case Reboque:
        return { 2913,
            { { "cInt_rodo_16", "R.C16" }, { "placa_rodo_17", "R.C17" }, { "tara_rodo_18", "R.C18" },
                { "capKG_rodo_19", "R.C19" }, { "capM3_rodo_20", "R.C20" }, { "CPF_rodo_37", "R.C37" },
                { "CNPJ_rodo_38", "R.C38" }, { "RNTRC_rodo_22", "R.C22" }, { "xNome_rodo_39", "R.C39" },
                { "IE_rodo_40", "R.C40" }, { "UF_rodo_41", "R.C41" }, { "tpProp_42", "R.C42" },
                { "tpCar_rodo_43", "R.C43" }, { "UF_rodo_44", "R.C44" }, { "N", "R.N" } },
            { "  FROM (", REBOQUE("2"), " UNION ALL", REBOQUE("3"), " UNION ALL", REBOQUE("4"), ") R",
                " ORDER BY R.N" } };
    // The switch affects only the voucher type: with it off the toll rows are still returned, with
    // tpValePed_rodo_212 null.
    case ValePedagio:
        return { 2914,
            { { "CNPJForn_rodo_25", "P.CNPJ_FORNECEDOR" }, { "CNPJPg_rodo_26", "P.CNPJ_PAGADOR" },
                { "nCompra_rodo_27", "P.NUMERO_COMPROVANTE" }, { "vValePed_rodo_71", DEC2("P.VALOR") },
                { "tpValePed_rodo_212", "CASE WHEN :NT_2021_001 = 1 THEN TO_CHAR(P.TIPO_VALE_PEDAGIO) END" },
                { "ID_MDFE_VALE_PEDAGIO", "P.ID_MDFE_VALE_PEDAGIO" } },
            { "  FROM NORVA_FIS.MDFE_VALE_PEDAGIO P WHERE P.ID_MDFE = :ID_MDFE",
                " ORDER BY P.ID_MDFE_VALE_PEDAGIO" } };
    // The person type decides which identification is filled: F the CPF, J the CNPJ, E the foreign
    // id; another type leaves all three null. The contract number and its global value need the
    // 2022 switch and are null without it, while the party itself is still listed.
    case Contratante:
        return { 2915,
            { { "CPF_rodo_172", "DECODE(C.TIPO_PESSOA, 'F', C.CPF_CNPJ)" },
                { "CNPJ_rodo_173", "DECODE(C.TIPO_PESSOA, 'J', C.CPF_CNPJ)" }, { "xNome_210", "C.NOME" },
                { "idEstrangeiro_211", "DECODE(C.TIPO_PESSOA, 'E', C.ID_ESTRANGEIRO)" },
                { "NroContrato_219", "CASE WHEN :NT_2022_001 = 1 THEN C.NUMERO_CONTRATO END" },
                { "vContratoGlobal_220",
                    "CASE WHEN :NT_2022_001 = 1 THEN " DEC2("C.VALOR_CONTRATO_GLOBAL") " END" },
                { "ID_MDFE_CONTRATANTE", "C.ID_MDFE_CONTRATANTE" } },
            { "  FROM NORVA_FIS.MDFE_CONTRATANTE C WHERE C.ID_MDFE = :ID_MDFE",
                " ORDER BY C.ID_MDFE_CONTRATANTE" } };
    // Responsible codes 4 and 5 are folded into 1 and 2, and other codes pass unchanged: 5 gives 2
    // and 1 gives 1. The key in the last column is the value that the Averbacao query needs for
    // each insurance.
    case Seguro:
        return { 2916,
            { { "respSeg_153", "TO_CHAR(DECODE(S.RESPONSAVEL_SEGURO, 4, 1, 5, 2, S.RESPONSAVEL_SEGURO))" },
                { "CNPJ_154", "S.CNPJ_CPF_RESPONSAVEL" }, { "xSeg_156", "S.NOME_SEGURADORA" },
                { "CNPJ_157", "S.CNPJ_SEGURADORA" }, { "nApol_158", "S.NUMERO_APOLICE" },
                { "ID_MDFE_SEGURO", "S.ID_MDFE_SEGURO" } },
            { "  FROM NORVA_FIS.MDFE_SEGURO S WHERE S.ID_MDFE = :ID_MDFE", " ORDER BY S.ID_MDFE_SEGURO" } };
    // The one group bound by the insurance row and not by the manifest, so it has to be run again
    // for each row of Seguro. Numbers made of blanks trim to null and are filtered out.
    case Averbacao:
        return { 2917,
            { { "nAver_159", "TRIM(A.NUMERO_AVERBACAO)" },
                { "ID_MDFE_SEGURO_AVERBACAO", "A.ID_MDFE_SEGURO_AVERBACAO" } },
            { "  FROM NORVA_FIS.MDFE_SEGURO_AVERBACAO A WHERE A.ID_MDFE_SEGURO = :ID_MDFE_SEGURO",
                "   AND TRIM(A.NUMERO_AVERBACAO) IS NOT NULL", " ORDER BY A.ID_MDFE_SEGURO_AVERBACAO" } };
    // With the 2021.001 switch on and a PIX key present, the bank, agency and IPEF fields are null
    // and the key is given; with the switch off the key is hidden and the bank fields return. The
    // switches must be bound as 0 or 1: a null one makes the negated test unknown when a key
    // exists, and then neither set is filled. The advance appears only for payment type 1, as 0.00
    // when it is null. An agency without check digit is given alone, since Oracle's concatenation
    // ignores null.
    case InfPag:
        return { 2918,
            { { "xnome_185", "E.RAZAO_SOCIAL" }, { "CPF_186", "DECODE(F.TIPO_PESSOA, 'F', E.CNPJ_CPF)" },
                { "CNPJ_187", "DECODE(F.TIPO_PESSOA, 'J', E.CNPJ_CPF)" },
                { "idEstrangeiro_188", "DECODE(F.TIPO_PESSOA, 'E', F.ID_ESTRANGEIRO)" },
                { "vContrato_189", DEC2("NVL(F.VALOR_CONTRATO, 0)") },
                { "indAltoDesemp_214", "CASE WHEN :NT_2021_001 = 1 AND F.ALTO_DESEMPENHO = 1 THEN '1' END" },
                { "indPag_190", "TO_CHAR(F.TIPO_PAGAMENTO)" },
                { "PIX_215", "CASE WHEN :NT_2021_001 = 1 THEN F.CHAVE_PIX END" },
                { "codBanco_191",
                    "CASE WHEN NOT (:NT_2021_001 = 1 AND F.CHAVE_PIX IS NOT NULL) THEN LPAD(F.CODIGO_BANCO, "
                    "3, '0') END" },
                { "codAgencia_192",
                    "CASE WHEN NOT (:NT_2021_001 = 1 AND F.CHAVE_PIX IS NOT NULL) THEN F.AGENCIA || "
                    "F.DIGITO_AGENCIA "
                    "END" },
                { "CNPJIPEF_193",
                    "CASE WHEN NOT (:NT_2021_001 = 1 AND F.CHAVE_PIX IS NOT NULL) THEN F.CNPJ_IPEF END" },
                { "vAdiant_216",
                    "CASE WHEN :NT_2021_002 = 1 AND F.TIPO_PAGAMENTO = 1 THEN " DEC2(
                        "NVL(F.VALOR_ADIANTAMENTO, 0)") " END" },
                { "indAntecipaAdiant_217",
                    "CASE WHEN :NT_2022_001 = 1 AND F.ANTECIPA_ADIANTAMENTO > 0 THEN "
                    "TO_CHAR(F.ANTECIPA_ADIANTAMENTO) "
                    "END" },
                { "tpAntecip_218",
                    "CASE WHEN :NT_2022_001 = 1 THEN TO_CHAR(NVL(F.TIPO_ANTECIPACAO, 0)) END" },
                { "ID_MDFE_PAGAMENTO_FRETE", "F.ID_MDFE_PAGAMENTO_FRETE" } },
            { "  FROM NORVA_FIS.MDFE_PAGAMENTO_FRETE F",
                "  LEFT JOIN NORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE",
                " WHERE F.ID_MDFE = :ID_MDFE", " ORDER BY F.ID_MDFE_PAGAMENTO_FRETE" } };
    // Components are reached through their payment but selected by manifest, so one run returns
    // those of all its payments in id order. A component whose type is not listed in the view is
    // left out, and so never reaches the text.
    case Comp:
        return { 2919,
            { { "tpComp_194", "LPAD(C.TIPO_COMPONENTE, 2, '0')" }, { "vComp_195", DEC2("C.VALOR") },
                { "xComp_196", "SUBSTR(C.DESCRICAO, 1, 60)" },
                { "ID_MDFE_COMPONENTES_PAG_FRETE", "C.ID_MDFE_COMPONENTES_PAG_FRETE" } },
            { "  FROM NORVA_FIS.MDFE_COMPONENTES_PAG_FRETE C",
                "  JOIN NORVA_FIS.MDFE_PAGAMENTO_FRETE F ON F.ID_MDFE_PAGAMENTO_FRETE = "
                "C.ID_MDFE_PAGAMENTO_FRETE",
                " WHERE F.ID_MDFE = :ID_MDFE",
                "   AND C.TIPO_COMPONENTE IN (SELECT T.CODIGO FROM NORVA_FIS.V_TIPO_COMPONENTE_FRETE T)",
                " ORDER BY C.ID_MDFE_COMPONENTES_PAG_FRETE" } };
    // Numbers the instalments by due date over the whole manifest, with three digits: due dates of
    // 10 May, 10 May and 10 June give 001, 002 and 003. The row id breaks ties, so equal dates
    // keep the same numbers on each run. The window's order and the final ORDER BY must stay
    // alike, or the numbers would no longer rise down the rows. Only payments of type 1 have
    // instalments here.
    case InfPrazo:
        return { 2920,
            { { "nParcela_197",
                  "LPAD(ROW_NUMBER() OVER (ORDER BY P.DATA_VENCIMENTO, P.ID_MDFE_PAGAMENTO_PRAZO), 3, "
                  "'0')" },
                { "dVenc_198", DATA("P.DATA_VENCIMENTO") }, { "vParcela_199", DEC2("P.VALOR") },
                { "ID_MDFE_PAGAMENTO_PRAZO", "P.ID_MDFE_PAGAMENTO_PRAZO" } },
            { "  FROM NORVA_FIS.MDFE_PAGAMENTO_PRAZO P",
                "  JOIN NORVA_FIS.MDFE_PAGAMENTO_FRETE F ON F.ID_MDFE_PAGAMENTO_FRETE = "
                "P.ID_MDFE_PAGAMENTO_FRETE",
                " WHERE F.ID_MDFE = :ID_MDFE AND F.TIPO_PAGAMENTO = 1",
                " ORDER BY P.DATA_VENCIMENTO, P.ID_MDFE_PAGAMENTO_PRAZO" } };
    // The enumeration's end marker, not a group. Naming it in place of a default lets a compiler
    // warn when a new group has no case.
    case kGrupos:
        break;
    }
    // Reached for the end marker or a value outside the enumeration: tag 0 and no columns or
    // clauses.
    return { 0, {}, {} };
}

} // namespace

// Builds the whole entry to read one number, so a caller that needs it often may prefer to keep
// it.
int tag(Grupo grupo)
{
    return definicao(grupo).tag;
}

// Comes from the same pairs as the statement, so position n here is column n of the opened query.
QStringList campos(Grupo grupo)
{
    return camposDe(definicao(grupo));
}

// Parameters are left as named placeholders; the caller binds those the group's text contains
// before opening it.
QStringList texto(Grupo grupo)
{
    return textoDe(definicao(grupo));
}

// The COMMIT sits inside the block, so running it also makes permanent any other work still
// pending in the same session. An id that matches no manifest updates nothing and raises no error.
QStringList GravaTX2MDFe()
{
    return { QStringLiteral("BEGIN /*PRG #2921*/"), QStringLiteral("  UPDATE NORVA_FIS.MDFE"),
        QStringLiteral("     SET ARQUIVO_TX2 = :ARQUIVO_TX2"), QStringLiteral("   WHERE ID_MDFE = :ID_MDFE;"),
        QStringLiteral("  COMMIT;"), QStringLiteral("END;") };
}

} // namespace tx2::sql::mdfe
