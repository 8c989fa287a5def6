/*
 * Turns the raw query rows of a CT-e into the rows to be written: each rule takes the AUX_ columns
 * out of a Registro, so they cannot reach the text, and then nulls, fills or reformats the fields
 * that remain. The queries bring the fields of several alternatives at once, so much of the work
 * is removal, a null field being one left out. regrasCabecalhoCTe has to run first, because the
 * context it returns (layout, kind, pickup flag) steers the invoice and insurance rules. The
 * vehicle and driver rules read the layout from their own row and need no context.
 */
#include "edoc/server/Tx2RegrasCTe.h"

#include <array>
#include <initializer_list>

#include "platform/text/Decimal.h"

namespace tx2 {

namespace {

// Used for the layouts other than 4.00. The in-process form of 4.00 has a text of its own, spelt
// CTE without the hyphen, so the two are not interchangeable.
QString nomeHomologacao()
{
    return QStringLiteral("CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
}

void anula(Registro& r, std::initializer_list<const char*> campos)
{
    for (const char* c : campos)
        r.anula(QString::fromLatin1(c));
}

QString texto(const QVariant& v)
{
    return v.toString().trimmed();
}

// Text that is not a whole number gives seVazio as well, not just empty text. The default of -1
// lies outside the taker roles 0 to 4, so a missing role matches none of them.
int inteiro(const QVariant& v, int seVazio = -1)
{
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    return ok ? n : seVazio;
}

// A value set, or the field left out when there is none.
void poe(Registro& r, const char* campo, const QString& valor)
{
    r.define(QString::fromLatin1(campo), valor.isEmpty() ? QVariant() : QVariant(valor));
}

// Pads on the left and never cuts: "123" to 5 places gives "00123", while a longer text passes
// unchanged. Empty stays empty, so that poe leaves the field out instead of writing a row of
// zeros.
QString zeros(const QString& digitos, int tamanho)
{
    return digitos.isEmpty() ? digitos : digitos.rightJustified(tamanho, u'0');
}

// The ICMS blocks by tax situation, the relief fields last in each.
struct BlocoICMS {
    std::array<const char*, 5> campos; // unused places null
    std::array<const char*, 2> desoneracao;
};
constexpr BlocoICMS kBloco00 { { "cst_609", "vBC_610", "pICMS_611", "vICMS_612" }, {} };
constexpr BlocoICMS kBloco20 { { "cst_613", "pRedBC_614", "vBC_615", "pICMS_616", "vICMS_617" },
    { "vICMSDeson_522", "cBenef_523" } };
constexpr BlocoICMS kBloco40 { { "cst_618" }, { "vICMSDeson_524", "cBenef_525" } };
constexpr BlocoICMS kBloco45 { {}, { "vICMSDeson_524", "cBenef_525" } };
constexpr BlocoICMS kBloco60 { { "cst_619", "vBCSTRet_620", "vICMSSTRet_621", "pICMSSTRet_622" },
    { "vICMSDeson_526", "cBenef_527" } };
constexpr BlocoICMS kBloco90 { { "cst_624", "pRedBC_625", "vBC_626", "pICMS_627", "vICMS_628" },
    { "vICMSDeson_528", "cBenef_529" } };
constexpr BlocoICMS kBloco90OutraUF { { "cst_630", "pRedBCOutraUF_631", "vBCOutraUF_632", "pICMSOutraUF_633",
                                          "vICMSOutraUF_634" },
    { "vICMSDeson_530", "cBenef_531" } };
// regrasICMS clears just the blocks listed here. A new block left out of this list would keep its
// fields whatever the tax situation.
constexpr const BlocoICMS* kBlocos[]
    = { &kBloco00, &kBloco20, &kBloco40, &kBloco45, &kBloco60, &kBloco90, &kBloco90OutraUF };

// Blocks with fewer fields than places leave null pointers at the end. The test passes over them,
// so no field is looked up under an empty name.
template<std::size_t N> void anula(Registro& r, const std::array<const char*, N>& campos)
{
    for (const char* c : campos)
        if (c)
            r.anula(QString::fromLatin1(c));
}

// Picks at most one block by CST and clears the others. With simples "0" and CST "90", equal
// states in UFini_29 and uf_107 keep kBloco90, and different states keep kBloco90OutraUF. A
// simples of "1" or empty, or a CST not listed, keeps no block; "1" sends indSN_635 in its place.
void regrasICMS(Registro& r, LeiauteCTe leiaute, const QString& simples, const QString& cst)
{
    const BlocoICMS* mantido = nullptr;
    if (!simples.isEmpty() && simples != u"1") {
        if (cst == u"00")
            mantido = &kBloco00;
        else if (cst == u"20")
            mantido = &kBloco20;
        else if (cst == u"40" || cst == u"41" || cst == u"51")
            mantido = &kBloco40;
        else if (cst == u"45")
            mantido = &kBloco45;
        else if (cst == u"60")
            mantido = &kBloco60;
        else if (cst == u"90")
            mantido = r.texto(QStringLiteral("UFini_29")) == r.texto(QStringLiteral("uf_107"))
                ? &kBloco90
                : &kBloco90OutraUF;
    }
    for (const BlocoICMS* b : kBlocos) {
        if (b == mantido)
            continue;
        anula(r, b->campos);
        anula(r, b->desoneracao);
    }
    // The old layout has no relief fields: with CST "20" the five fields from cst_613 to vICMS_617
    // stay, and vICMSDeson_522 and cBenef_523 go.
    if (mantido && leiaute == LeiauteCTe::Antigo)
        anula(r, mantido->desoneracao);
    r.define(QStringLiteral("indSN_635"), simples == u"1" ? QVariant(QStringLiteral("1")) : QVariant());
}

// Roles 0 to 3 point at a party already in the CT-e and go in toma_36. Role 4 goes in toma_38 and
// is the one case that keeps the taker's own name, document and address. An unknown role leaves
// both fields out.
void regrasTomador(Registro& r, LeiauteCTe leiaute, int papel, const QString& naoContribuinte)
{
    r.define(
        QStringLiteral("toma_36"), papel >= 0 && papel <= 3 ? QVariant(QString::number(papel)) : QVariant());
    r.define(QStringLiteral("toma_38"), papel == 4 ? QVariant(QStringLiteral("4")) : QVariant());
    if (papel != 4)
        anula(r,
            { "cnpj_39", "cpf_40", "IE_41", "xNome_42", "xFant_43", "fone_44", "xlgr_46", "nro_47", "xcpl_48",
                "xBairro_49", "cMun_50", "xMun_51", "cep_52", "uf_53", "cPais_54", "xPais_55", "Email_601" });
    // The state registration of the party that takes the service.
    const char* const inscricoes[] = { "ie_114", "ie_167", "ie_184", "ie_201", "IE_41" };
    // The position in inscricoes is the role number, so role 0 reads ie_114 and role 4 reads
    // IE_41, which was not cleared above for that role. The range test also keeps the -1 of an
    // unknown role from indexing the array.
    QString indicador;
    if (leiaute != LeiauteCTe::Antigo && papel >= 0 && papel <= 4)
        indicador = indicadorIETomador(naoContribuinte, r.texto(QString::fromLatin1(inscricoes[papel])));
    r.define(QStringLiteral("indIEToma_1406"), indicador.isEmpty() ? QVariant() : QVariant(indicador));
}

// The order of the two steps matters. The homologation name is put on all five parties first, and
// the dispatcher and receiver without a document lose theirs afterwards; the other way round, a
// party that does not exist would go out with a name.
void regrasNomes(Registro& r, LeiauteCTe leiaute, bool homologacao, const QString& remetente, bool nativo)
{
    if (homologacao) {
        // In 4.00 the server form names the sender; the in-process form writes the fixed text.
        const QString nome = leiaute != LeiauteCTe::V400 ? nomeHomologacao()
            : nativo ? QStringLiteral("CTE EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL")
                     : remetente;
        for (const char* c : { "xNome_97", "xNome_115", "xNome_168", "xNome_185", "xNome_202" })
            r.define(QString::fromLatin1(c), nome.isEmpty() ? QVariant() : QVariant(nome));
    }
    // The dispatcher and the receiver are named only when they are identified.
    if (r.texto(QStringLiteral("cnpj_165")).isEmpty() && r.texto(QStringLiteral("cpf_166")).isEmpty())
        r.anula(QStringLiteral("xNome_168"));
    if (r.texto(QStringLiteral("cnpj_182")).isEmpty() && r.texto(QStringLiteral("cpf_183")).isEmpty())
        r.anula(QStringLiteral("xNome_185"));
}

} // namespace

// Just the exact texts "4.00" and "3.00" select the newer layouts. Anything else, an empty version
// or "4.0" included, is handled as the old layout.
LeiauteCTe leiauteCTe(const QString& versaoModal)
{
    const QString v = versaoModal.trimmed();
    if (v == u"4.00")
        return LeiauteCTe::V400;
    if (v == u"3.00")
        return LeiauteCTe::V300;
    return LeiauteCTe::Antigo;
}

// Keeps ASCII digits alone, where QChar::isDigit would also accept the digits of other scripts.
// "12.345-6" gives "123456".
QString somenteDigitos(const QString& texto)
{
    QString d;
    for (const QChar ch : texto)
        if (ch >= u'0' && ch <= u'9')
            d += ch;
    return d;
}

// A non-contributor gets "9" whatever the registration says. A contributor ("0") gets "2" for
// exactly "ISENTO", "1" for any other registration and no indicator when it is empty. A flag that
// is neither "0" nor "1" also gives none.
QString indicadorIETomador(const QString& naoContribuinte, const QString& inscricao)
{
    const QString flag = naoContribuinte.trimmed();
    if (flag == u"1")
        return QStringLiteral("9");
    if (flag != u"0")
        return {};
    const QString ie = inscricao.trimmed();
    if (ie.isEmpty())
        return {};
    return ie == u"ISENTO" ? QStringLiteral("2") : QStringLiteral("1");
}

// Takes the rate with a point or a comma: "12.5" is parsed as "12,5" and is positive, "0.00" is
// not. Text that cannot be parsed counts as no rate, so a bad value drops the DIFAL fields instead
// of stopping the CT-e.
bool aliquotaDifalPositiva(const QString& aliquota)
{
    const QString t = QString(aliquota).trimmed().replace(u'.', u',');
    if (t.isEmpty())
        return false;
    try {
        return text::Decimal::parse(t).sign() > 0;
    } catch (const std::exception&) {
        return false;
    }
}

// Takes every AUX_ column out before the first rule runs, then applies the rules by layout and by
// kind of CT-e. An auxiliary column added to the query needs its own retira here, or it stays in
// the row with the fields.
ContextoCTe regrasCabecalhoCTe(Registro& r, const QString& hashCSRT, bool nativo)
{
    ContextoCTe c;
    c.versaoModal = texto(r.retira(QStringLiteral("AUX_VERSAO_MODAL")));
    c.leiaute = leiauteCTe(c.versaoModal);
    c.tipoCte = inteiro(r.retira(QStringLiteral("AUX_TIPO_CTE")), 0);
    c.tipoServico = inteiro(r.retira(QStringLiteral("AUX_TIPO_SERVICO")), 0);
    c.retiradaDiferente = texto(r.retira(QStringLiteral("AUX_RETIRADA_DIFERENTE"))) == u"1";
    c.chaveComplemento = texto(r.retira(QStringLiteral("AUX_CHAVE_COMPLEMENTO")));
    // Anything but "1" is homologation, an empty value included, so a CT-e with an unknown
    // environment carries the homologation names and not the real ones.
    const bool homologacao = texto(r.retira(QStringLiteral("AUX_TIPO_AMBIENTE"))) != u"1";
    const int papel = inteiro(r.retira(QStringLiteral("AUX_TOMADOR_PAPEL")));
    const QString naoContribuinte = texto(r.retira(QStringLiteral("AUX_TOMADOR_NAOCONTRIBUINTE_ICMS")));
    const QString remetente = texto(r.retira(QStringLiteral("AUX_REMETENTE_RAZAO_SOCIAL")));
    const QString simples = texto(r.retira(QStringLiteral("AUX_ICMS_SIMPLES_NACIONAL")));
    const QString cst = texto(r.retira(QStringLiteral("AUX_ICMS_CST")));
    const QString fuso = texto(r.retira(QStringLiteral("AUX_FUSO_HORARIO")));
    const QString difal = texto(r.retira(QStringLiteral("AUX_DIFA_ALIQUOTA_UF_DESTINO")));
    const bool enviaHash = texto(r.retira(QStringLiteral("AUX_ENVIA_HASH"))) == u"1";
    const int papelSubstituido = inteiro(r.retira(QStringLiteral("AUX_SUBST_TOMADOR_PAPEL")));
    const QString entidadeSubstituida = texto(r.retira(QStringLiteral("AUX_SUBST_TOMADOR_ENTIDADE")));
    const QString entidadeTomador = texto(r.retira(QStringLiteral("AUX_TOMADOR_ENTIDADE")));
    const bool antigo = c.leiaute == LeiauteCTe::Antigo;
    const bool v400 = c.leiaute == LeiauteCTe::V400;

    // Identification
    if (antigo)
        r.define(QStringLiteral("versao_2"), QStringLiteral("2.00"));
    else if (!fuso.isEmpty() && !r.texto(QStringLiteral("dhEmi_13")).isEmpty())
        r.define(QStringLiteral("dhEmi_13"), r.texto(QStringLiteral("dhEmi_13")) + fuso);
    if (!antigo)
        anula(r, { "forpag_9", "RefCTE_21" });
    // The complemented key is written here just for kind 1 in layout 3.00. For the other layouts
    // the caller still finds it in the returned context.
    if (c.leiaute != LeiauteCTe::V300 || c.tipoCte != 1)
        r.anula(QStringLiteral("chCTE_1414"));
    else
        r.define(QStringLiteral("chCTE_1414"),
            c.chaveComplemento.isEmpty() ? QVariant() : QVariant(c.chaveComplemento));

    regrasTomador(r, c.leiaute, papel, naoContribuinte);
    regrasNomes(r, c.leiaute, homologacao, remetente, nativo);
    if (!v400)
        r.anula(QStringLiteral("CRT_1573"));
    // The pickup address belongs to the old layout and goes only when the pickup place differs.
    // regrasInfNFCTe makes the same test for the address of each invoice, so the two should change
    // together.
    if (!antigo || !c.retiradaDiferente)
        anula(r,
            { "cnpj_217", "xNome_219", "xLgr_220", "nro_221", "xBairro_223", "cMun_224", "xMun_225",
                "uf_226" });
    regrasICMS(r, c.leiaute, simples, cst);

    // By the CT-e's kind
    const bool normalOuSubstituto = c.tipoCte == 0 || c.tipoCte == 3;
    // Cargo, billing and carrier fields go with kinds 0 and 3. An empty kind was read as 0 above
    // and therefore keeps them.
    if (!normalOuSubstituto)
        anula(r,
            { "vCarga_671", "proPred_271", "versaoModal_636", "nfat_637", "vOrig_638", "vLiq_640",
                "rntrc_305" });
    // Dropped for every kind and layout, whatever the query gave.
    r.anula(QStringLiteral("vDesc_639"));
    if (c.tipoCte != 3)
        anula(r,
            { "chcte_452", "refNFe_454", "cnpj_456", "mod_457", "serie_458", "nro_460", "valor_461",
                "dEmi_462", "refCTe_463" });
    if (v400)
        r.anula(QStringLiteral("refCTe_463"));
    // The taker has changed when the role or the entity differs. An empty entity counts as "0", so
    // empty against "0" is no change, while role 0 replaced by role 3 is one even with equal
    // entities. The result is sent just for a substitute (kind 3) in 4.00.
    const bool alteraTomador = papelSubstituido != papel
        || (entidadeSubstituida.isEmpty() ? QStringLiteral("0") : entidadeSubstituida)
            != (entidadeTomador.isEmpty() ? QStringLiteral("0") : entidadeTomador);
    r.define(QStringLiteral("indAlteraToma_1412"),
        v400 && c.tipoCte == 3 && alteraTomador ? QVariant(QStringLiteral("1")) : QVariant());
    if (c.tipoCte != 2 || v400)
        anula(r, { "chCTe_509", "dEmi_510" });
    if (!antigo)
        anula(r, { "dPrev_306", "lota_307", "CIOT_1001", "chave_467", "refCTeAnu_465" });

    // All eight DIFAL fields hang on the destination state's rate: they go together or not at all.
    if (!aliquotaDifalPositiva(difal))
        anula(r,
            { "vBCUFFim_676", "pICMSUFFim_677", "pICMSInter_678", "pICMSInterPart_679", "vICMSUFFim_680",
                "vICMSUFIni_681", "pFCPUFFim_682", "vFCPUFFim_683" });
    // The technician's CSRT only with the flag and a configured code.
    if (!enviaHash)
        r.anula(QStringLiteral("idCSRT_475"));
    r.define(
        QStringLiteral("hashCSRT_476"), enviaHash && !hashCSRT.isEmpty() ? QVariant(hashCSRT) : QVariant());
    return c;
}

// An NF-e (model 55) is given by its key and PIN alone, so all its descriptive fields are cleared
// and the rule ends. Any other model is the reverse: the key and PIN go, the fields stay, and the
// pickup party is kept under the same condition as in the header.
void regrasInfNFCTe(Registro& r, const ContextoCTe& c)
{
    const QString modelo = texto(r.retira(QStringLiteral("AUX_MODELO")));
    if (modelo == u"55") {
        for (const char* campo : { "mod_605", "serie_132", "nDoc_133", "dEmi_134", "vBC_135", "vICMS_136",
                 "vBCST_137", "vST_138", "vProd_139", "vNF_140", "nCFOP_141", "cnpj_145", "xNome_147",
                 "xLgr_148", "nro_149", "xBairro_151", "cMun_152", "xMun_153", "uf_154" })
            r.anula(QString::fromLatin1(campo));
        return;
    }
    anula(r, { "chave_156", "pin_157" });
    if (c.leiaute != LeiauteCTe::Antigo || !c.retiradaDiferente)
        anula(r,
            { "cnpj_145", "xNome_147", "xLgr_148", "nro_149", "xBairro_151", "cMun_152", "xMun_153",
                "uf_154" });
}

void regrasSeguroCTe(Registro& r, const ContextoCTe& c)
{
    if (c.tipoCte != 0)
        r.anula(QStringLiteral("nAver_302"));
    // A zero cargo value is left out. Text that does not parse gives no value to test, so the
    // field stays as it came.
    if (const auto v = text::Decimal::fromPlainText(r.texto(QStringLiteral("vCarga_675"))); v && v->isZero())
        r.anula(QStringLiteral("vCarga_675"));
}

void regrasValePedagioCTe(Registro& r)
{
    for (const char* campo : { "CNPJForn_1002", "CNPJPg_1004" }) {
        const QString nome = QString::fromLatin1(campo);
        // The test keeps define from adding a field the row lacks. A value with no digits at all
        // ends up left out.
        if (r.tem(nome) && !r.valor(nome).isNull())
            poe(r, campo, somenteDigitos(r.texto(nome)));
    }
}

// The newer layouts reduce the vehicle to an observation pair, "PLACA" and the plate. The old
// layout writes the full vehicle and, when it belongs to a third party, its owner.
void regrasVeiculoCTe(Registro& r)
{
    const LeiauteCTe leiaute = leiauteCTe(texto(r.retira(QStringLiteral("AUX_VERSAO_MODAL"))));
    const bool terceiro = texto(r.retira(QStringLiteral("AUX_TIPO_PROPRIEDADE"))) == u"T";
    const QString pessoa = texto(r.retira(QStringLiteral("AUX_TIPO_PESSOA_PROPRIETARIO")));
    // Read before the branch below clears placa_334, since the observation text is made from it.
    const QString placa = r.texto(QStringLiteral("placa_334"));
    if (leiaute != LeiauteCTe::Antigo) {
        for (const char* campo : { "cInt_332", "renavam_333", "placa_334", "tara_335", "capKG_336",
                 "capM3_337", "tpProp_338", "tpVeic_339", "tpRod_340", "tpCar_341", "uf_342", "CPF_344",
                 "CNPJ_345", "RNTRC_346", "xNome_347", "IE_348", "UF_349", "tpProp_350" })
            r.anula(QString::fromLatin1(campo));
        r.define(QStringLiteral("xCampo_89"), QStringLiteral("PLACA"));
        poe(r, "xTexto_90", placa);
        return;
    }
    anula(r, { "xCampo_89", "xTexto_90" });
    poe(r, "renavam_333", zeros(somenteDigitos(r.texto(QStringLiteral("renavam_333"))), 9));
    // These measures are written as "0" when empty, unlike the fields passed to poe, which are
    // left out.
    for (const char* medida : { "tara_335", "capKG_336", "capM3_337" })
        if (r.texto(QString::fromLatin1(medida)).isEmpty())
            r.define(QString::fromLatin1(medida), QStringLiteral("0"));
    // An empty wheelset or "00" gives vehicle type "1", and any other, such as "03", gives "0".
    // The raw value is held here, before the empty one is filled with "00".
    const QString rodado = r.texto(QStringLiteral("tpRod_340"));
    r.define(QStringLiteral("tpVeic_339"),
        rodado.isEmpty() || rodado == u"00" ? QStringLiteral("1") : QStringLiteral("0"));
    for (const char* tipo : { "tpRod_340", "tpCar_341" })
        if (r.texto(QString::fromLatin1(tipo)).isEmpty())
            r.define(QString::fromLatin1(tipo), QStringLiteral("00"));
    if (!terceiro) {
        anula(r, { "CPF_344", "CNPJ_345", "RNTRC_346", "xNome_347", "IE_348", "UF_349", "tpProp_350" });
        return;
    }
    // The owner goes with one document at most: "F" fills the CPF to 11 digits, "J" the CNPJ to
    // 14, and any other person type sends neither.
    const QString documento = somenteDigitos(r.texto(QStringLiteral("CPF_344")));
    poe(r, "CPF_344", pessoa == u"F" ? zeros(documento, 11) : QString());
    const QString cnpj = somenteDigitos(r.texto(QStringLiteral("CNPJ_345")));
    poe(r, "CNPJ_345", pessoa == u"J" ? zeros(cnpj, 14) : QString());
    poe(r, "RNTRC_346", zeros(somenteDigitos(r.texto(QStringLiteral("RNTRC_346"))), 8));
    // Exactly "ISENTO" passes as it is. Other text is cut to its digits, so "Isento" in mixed case
    // leaves nothing and the field is left out.
    const QString ie = r.texto(QStringLiteral("IE_348"));
    poe(r, "IE_348", ie == u"ISENTO" ? ie : somenteDigitos(ie));
    r.define(QStringLiteral("tpProp_350"), QStringLiteral("2"));
}

// In the newer layouts the driver uses the same observation pair as the vehicle, under the label
// "MOTORISTA", and the CPF is not sent. The name is read before its field is cleared. The old
// layout keeps the name as it is and pads the CPF to 11 digits.
void regrasMotoristaCTe(Registro& r)
{
    const LeiauteCTe leiaute = leiauteCTe(texto(r.retira(QStringLiteral("AUX_VERSAO_MODAL"))));
    if (leiaute != LeiauteCTe::Antigo) {
        const QString nome = r.texto(QStringLiteral("xNome_354"));
        anula(r, { "xNome_354", "CPF_355" });
        r.define(QStringLiteral("xCampo_89"), QStringLiteral("MOTORISTA"));
        poe(r, "xTexto_90", nome);
        return;
    }
    anula(r, { "xCampo_89", "xTexto_90" });
    poe(r, "CPF_355", zeros(somenteDigitos(r.texto(QStringLiteral("CPF_355"))), 11));
}

} // namespace tx2
