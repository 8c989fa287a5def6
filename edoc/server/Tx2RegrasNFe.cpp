/*
 * Applies the field rules of the NF-e TX2 to rows that the queries have already filled, changing
 * each row in place. The rules for the header, the items and the payments first take the AUX_
 * columns out into locals, then fill, replace or null the output fields from them. Facts that a
 * single row cannot tell, such as the situations found in the note or the dates of the technical
 * notes, come in through the context structures. The item rules hand the row on to the tax rules,
 * together with the recipient's state and the tax regime they have just removed from it. Nothing
 * is kept between calls, so each row is decided from its own columns and its arguments.
 */
#include "edoc/server/Tx2RegrasNFe.h"

#include <optional>

#include <QRegularExpression>

#include "platform/text/Decimal.h"

namespace tx2 {

namespace {

using text::Decimal;

// Kept to plain ASCII because it is read with fromLatin1, which would garble accented letters
// stored as UTF-8.
constexpr char kHomologacao[] = "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";

// Keeps a null column apart from a zero. Callers test the optional before computing, so a missing
// quantity or price skips the calculation instead of entering it as 0.
std::optional<Decimal> numero(const QVariant& valor)
{
    if (valor.isNull())
        return std::nullopt;
    return Decimal::fromPlainText(valor.toString().trimmed());
}

// Null counts the same as zero or a negative: null and "0.00" give false, "0.01" gives true.
bool acimaDeZero(const QVariant& valor)
{
    const auto d = numero(valor);
    return d && d->sign() > 0;
}

// A number with a fixed count of decimals and "." as the point, as the queries' masks write it.
QString fixo(const Decimal& valor, int casas)
{
    // Built once, on the first call. The separators are set here so that the text does not depend
    // on the defaults of FormatSettings.
    static const text::FormatSettings ponto = [] {
        text::FormatSettings s;
        s.decimalSeparator = u'.';
        s.thousandSeparator = u',';
        return s;
    }();
    // The mask gets as many zeros as the rounding keeps places: with casas 4 it is "0.0000", so
    // 2.5 is written as 2.5000.
    return valor.roundDatabase(casas).format(QStringLiteral("0.") + QString(casas, u'0'), ponto);
}

// A null variant becomes an empty string, so callers treat null, empty and blank alike with one
// isEmpty test.
QString texto(const QVariant& v)
{
    return v.toString().trimmed();
}

// A note "in force" in the way the intermediary indicator asks: version 1.10's date, else 1.00's.
bool intermediadorEmVigor(const VigenciasNFe& v)
{
    return v.emVigor(v.nt2020006v110.isValid() ? v.nt2020006v110 : v.nt2020006v100);
}

} // namespace

// Works on a copy and leaves accented letters alone, unlike QString::toUpper: "Pão" becomes "PãO".
QString maiusculasAZ(const QString& texto)
{
    QString r = texto;
    for (QChar& ch : r)
        if (ch >= u'a' && ch <= u'z')
            ch = QChar(ch.unicode() - (u'a' - u'A'));
    return r;
}

// The whole name has to match once trimmed and upper-cased: " visa " gives "01", while "VISA
// ELECTRON", an empty text or an unlisted brand gives "99".
QString codigoBandeira(const QString& bandeira)
{
    struct Bandeira {
        const char* nome;
        const char* codigo;
    };
    // "AMERICAN EXPRESS" as the brand is spelt; the misspelt name of older rows still maps to it.
    static constexpr Bandeira kBandeiras[] = { { "VISA", "01" }, { "MASTERCARD", "02" },
        { "AMERICAN EXPRESS", "03" }, { "AMEREICAN EXPRESS", "03" }, { "SOROCRED", "04" },
        { "DINERS CLUB", "05" }, { "ELO", "06" }, { "HIPERCARD", "07" }, { "AURA", "08" }, { "CABAL", "09" },
        { "ALELO", "10" }, { "BANES CARD", "11" }, { "CALCARD", "12" }, { "CREDZ", "13" },
        { "DISCOVER", "14" }, { "GOODCARD", "15" }, { "GREENCARD", "16" }, { "HIPER", "17" }, { "JCB", "18" },
        { "MAIS", "19" }, { "MAXVAN", "20" }, { "POLICARD", "21" }, { "REDECOMPRAS", "22" },
        { "SODEXO", "23" }, { "VALECARD", "24" }, { "VEROCHEQUE", "25" }, { "VR", "26" },
        { "TICKET", "27" } };
    const QString nome = maiusculasAZ(bandeira.trimmed());
    for (const Bandeira& b : kBandeiras)
        if (nome == QLatin1String(b.nome))
            return QString::fromLatin1(b.codigo);
    return QStringLiteral("99");
}

// Three is a minimum width, not a limit: 7 gives "007" and 1000 stays "1000".
QString numeroDuplicata(int ordem)
{
    return QStringLiteral("%1").arg(ordem, 3, 10, QLatin1Char('0'));
}

// Pads but neither cuts nor strips: 11 digits gain three zeros on the left, and a text of 14 or
// more characters comes back as it is, separators included. Blank input stays empty rather than
// becoming fourteen zeros, so callers can still test for a missing number.
QString cnpj14(const QString& numero)
{
    const QString n = numero.trimmed();
    return n.isEmpty() ? QString() : n.rightJustified(14, u'0');
}

// Later steps reuse what earlier ones decide: the presence code governs the intermediary
// indicator, and the registration indicator with the destination code governs the inter-state
// totals. Keep that order when adding a rule.
void regrasCabecalhoNFe(Registro& r, const ContextoCabecalhoNFe& c)
{
    const bool consumidorFinal = texto(r.retira(QStringLiteral("AUX_CONSUMIDOR_FINAL"))) == u"1";
    const bool icmsUfDest = acimaDeZero(r.retira(QStringLiteral("AUX_ICMS_UF_DEST")));
    const QString ufEmitente = texto(r.retira(QStringLiteral("AUX_UF_EMITENTE")));
    const QString documento = texto(r.retira(QStringLiteral("AUX_DOCUMENTO_DEST")));
    const QString utilizaIntermediador = texto(r.retira(QStringLiteral("AUX_UTILIZA_INTERMEDIADOR")));
    const bool simples = texto(r.retira(QStringLiteral("AUX_REGIME_TRIBUTARIO"))) == u"1";
    const bool pessoaFisica = texto(r.retira(QStringLiteral("AUX_TIPO_PESSOA"))) == u"F";
    const bool enviaHash = texto(r.retira(QStringLiteral("AUX_ENVIA_HASH"))) == u"1";

    // A model already given by the query stays; 55 only fills a blank.
    if (r.texto(QStringLiteral("mod_B06")).isEmpty())
        r.define(QStringLiteral("mod_B06"), QStringLiteral("55"));

    // Presence, final consumer and destination.
    const QString finalidade = r.texto(QStringLiteral("finNFe_B25"));
    // Purposes 2 and 3 give "0". That also keeps them out of the intermediary rule below, which
    // asks for "9".
    const QString indPres
        = finalidade == u"2" || finalidade == u"3" ? QStringLiteral("0") : QStringLiteral("9");
    r.define(QStringLiteral("indPres_B25b"), indPres);
    const QString indIE = r.texto(QStringLiteral("indIEDest_E16a"));
    const bool semInscricao = indIE == u"9" || indIE == u"2";
    const bool semIE = r.texto(QStringLiteral("IE_E17")).isEmpty();
    // One of the four facts is enough for "1". A recipient with indicator 1, a registration
    // number, no final-consumer flag and no destination ICMS gets "0".
    r.define(QStringLiteral("indFinal_B25a"),
        consumidorFinal || icmsUfDest || semIE || semInscricao ? QStringLiteral("1") : QStringLiteral("0"));
    const QString ufDest = r.texto(QStringLiteral("UF_E12"));
    const bool exterior = ufDest == u"EX";
    // Abroad is tested before the states are compared. From SP, a recipient in EX gives "3", one
    // in SP "1" and one in RJ "2".
    const QString idDest = exterior ? QStringLiteral("3")
        : ufDest == ufEmitente      ? QStringLiteral("1")
                                    : QStringLiteral("2");
    r.define(QStringLiteral("idDest_B11a"), idDest);

    // The intermediary indicator, while its technical note is in force, for a non-presential sale.
    if (intermediadorEmVigor(c.vigencias) && indPres == u"9")
        r.define(QStringLiteral("indIntermed_b25c"),
            r.texto(QStringLiteral("tpNF_B11")) == u"1" && !utilizaIntermediador.isEmpty()
                ? utilizaIntermediador
                : QStringLiteral("0"));
    else
        r.anula(QStringLiteral("indIntermed_b25c"));

    // Issuer: the company's number as CNPJ or, for a natural person, as CPF.
    if (pessoaFisica) {
        // The number has to be copied before CNPJ_C02 is nulled; the other way round it would be
        // lost.
        r.define(QStringLiteral("CPF_C02a"), r.valor(QStringLiteral("CNPJ_C02")));
        r.anula(QStringLiteral("CNPJ_C02"));
    } else {
        r.anula(QStringLiteral("CPF_C02a"));
    }

    // Recipient: a blank CNPJ for none or abroad, CNPJ for 14 characters, CPF for fewer.
    if (documento.isEmpty() || exterior) {
        // An empty but non-null string, so the field has a blank value here, while the other
        // branches give it a number or null it.
        r.define(QStringLiteral("CNPJ_E02"), QStringLiteral(""));
        r.anula(QStringLiteral("CPF_E03"));
    } else if (documento.size() == 14) {
        r.define(QStringLiteral("CNPJ_E02"), documento);
        r.anula(QStringLiteral("CPF_E03"));
    } else {
        // The length is compared as delivered, so the query has to supply the number without
        // separators: a punctuated CNPJ has 18 characters and would end up here as a CPF.
        r.anula(QStringLiteral("CNPJ_E02"));
        r.define(QStringLiteral("CPF_E03"), documento);
    }
    if (!exterior)
        r.anula(QStringLiteral("idEstrangeiro_E03a"));
    // In homologation the recipient's real name is replaced, whatever the query delivered.
    if (r.texto(QStringLiteral("tpAmb_B24")) == u"2")
        r.define(QStringLiteral("xNome_E04"), QString::fromLatin1(kHomologacao));
    // Indicators 9 and 2 drop the registration even when the row carries one.
    if (semInscricao)
        r.anula(QStringLiteral("IE_E17"));
    // The null test keeps a missing e-mail null instead of turning it into an empty string; longer
    // addresses are cut to 60 characters.
    if (r.tem(QStringLiteral("email_E19")) && !r.valor(QStringLiteral("email_E19")).isNull())
        r.define(QStringLiteral("email_E19"), r.texto(QStringLiteral("email_E19")).left(60));

    // ICMS totals.
    const bool zeraIcms = (simples && !c.existeCST900) || c.existeCSTMonofasica;
    // Both totals become "0" for the simple regime without a CST 900 and for any note with a
    // single-phase situation. Otherwise the query's amounts stay and only a null is filled.
    for (const auto* campo : { "vBC_W03", "vICMS_W04" })
        if (zeraIcms || r.valor(QLatin1String(campo)).isNull())
            r.define(QLatin1String(campo), QStringLiteral("0"));
    if (!c.existeCSTMonofasica) {
        r.anula(QStringLiteral("qBCMono_W06b1"));
        r.anula(QStringLiteral("vICMSMono_W06c"));
    }
    // Unlike the two totals above, these survive without a single-phase situation if their own
    // amount is above zero. With one, they stay even at zero.
    for (const auto* campo :
        { "qBCMonoReten_W06c1", "vICMSMonoReten_W06d", "qBCMonoRet_W06d1", "vICMSMonoRet_W06e" })
        if (!c.existeCSTMonofasica && !acimaDeZero(r.valor(QLatin1String(campo))))
            r.anula(QLatin1String(campo));
    // Only columns already in the row are filled, so a total the query does not select is not
    // added.
    for (const auto* campo : { "vProd_W07", "vFrete_W08", "vSeg_W09", "vDesc_W10", "vII_W11", "vIPI_W12",
             "vIPIDevol_W12a", "vPIS_W13", "vCOFINS_W14", "vOutro_W15", "vNF_W16", "vTotTrib_W16a" })
        if (r.tem(QLatin1String(campo)) && r.valor(QLatin1String(campo)).isNull())
            r.define(QLatin1String(campo), QStringLiteral("0"));

    // Inter-state destination totals only for a final consumer without registration in another state.
    if (indIE == u"9" && idDest == u"2" && icmsUfDest) {
        r.define(QStringLiteral("vFCP_W04h"), QStringLiteral("0"));
    } else {
        // Registration indicator 2 ends up here as well as 1: only 9 opens the group, even if the
        // destination ICMS is above zero.
        r.anula(QStringLiteral("vFCPUFDest_W04c"));
        r.anula(QStringLiteral("vICMSUFDest_W04e"));
        r.anula(QStringLiteral("vICMSUFRemet_W04g"));
    }

    // Technical responsible's CSRT.
    if (enviaHash && c.vigencias.emVigor(c.vigencias.nt2020005v120)) {
        // The hash comes ready-made in the context; an empty one is written as null, not as blank
        // text.
        r.define(QStringLiteral("hashCSRT_ZD09"), c.hashCSRT.isEmpty() ? QVariant() : QVariant(c.hashCSRT));
    } else {
        r.anula(QStringLiteral("idCSRT_ZD08"));
        r.anula(QStringLiteral("hashCSRT_ZD09"));
    }
}

void regrasItemNFe(Registro& r, const ContextoItemNFe& c)
{
    const auto unidades = numero(r.retira(QStringLiteral("AUX_UNIDADES_CAIXA")));
    const QString gtinCaixa = texto(r.retira(QStringLiteral("AUX_GTIN_CAIXA")));
    const auto quantidade = numero(r.retira(QStringLiteral("AUX_QUANTIDADE")));
    const auto unitario = numero(r.retira(QStringLiteral("AUX_VALOR_UNITARIO")));
    const QString ufDestinatario = texto(r.retira(QStringLiteral("AUX_UF_DEST")));
    const bool simples = texto(r.retira(QStringLiteral("AUX_REGIME_TRIBUTARIO"))) == u"1";
    // The state and the regime travel as arguments because their AUX_ columns have already left
    // the row.
    regrasTributosItemNFe(r, ufDestinatario, simples);

    // The box rule below may still replace cEAN_I03, but cEANTrib_I12 keeps the unit's code or
    // this text.
    for (const auto* campo : { "cEAN_I03", "cEANTrib_I12" })
        if (r.texto(QLatin1String(campo)).isEmpty())
            r.define(QLatin1String(campo), QStringLiteral("SEM GTIN"));

    // Invoiced by the box: the package's GTIN, "CX", the quantity in boxes and the box's value.
    if (c.faturamentoPorCaixa && unidades && *unidades > Decimal(1) && quantidade && unitario) {
        // Without a package GTIN, the code set above stays although the unit becomes the box.
        if (!gtinCaixa.isEmpty())
            r.define(QStringLiteral("cEAN_I03"), gtinCaixa);
        r.define(QStringLiteral("uCom_I09"), QStringLiteral("CX"));
        // The condition requires more than one unit per box, so the divisor cannot be zero. 30
        // units in boxes of 12 give "2.5000".
        r.define(QStringLiteral("qCom_I10"), fixo(quantidade->dividedBy(*unidades, 4), 4));
        // A unit price of 1.50 with 12 per box gives "18.0000000000"; 2.5 boxes then cost the same
        // 45.00 as 30 units.
        r.define(QStringLiteral("vUnCom_I10a"), fixo(*unitario * *unidades, 10));
    }

    if (!c.vigencias.emVigor(c.vigencias.nt2020005v100)) {
        r.anula(QStringLiteral("cBarra_I03a"));
        r.anula(QStringLiteral("cBarraTrib_I71"));
    }
    // A blank order item takes the item's running number on six digits, so item 7 gives "000007";
    // a number given by the query stays.
    if (r.tem(QStringLiteral("nItemPed_I61")) && r.texto(QStringLiteral("nItemPed_I61")).isEmpty())
        r.define(
            QStringLiteral("nItemPed_I61"), QStringLiteral("%1").arg(c.numeroItem, 6, 10, QLatin1Char('0')));
}

namespace {

// PIS or COFINS: base and rate for situations 01, 02 and those outside 01 to 04 and 06 to 09, the
// value with them and for 03, quantity and rate per unit only for 03.
void regrasContribuicao(Registro& r, const char* cst, const char* base, const char* aliquota,
    const char* valor, const char* quantidade, const char* aliquotaUnidade)
{
    // A row without the situation column is left untouched, its amounts included.
    if (!r.tem(QLatin1String(cst)))
        return;
    const QString s = r.texto(QLatin1String(cst));
    // The list names the exclusions, so codes such as 49 or 99, and also a blank one, keep base
    // and rate.
    const bool comBase = !(s == u"03" || s == u"04" || s == u"06" || s == u"07" || s == u"08" || s == u"09");
    const bool porUnidade = s == u"03";
    if (!comBase) {
        r.anula(QLatin1String(base));
        r.anula(QLatin1String(aliquota));
    }
    // Situation 03 keeps the value although it has no base. Traced through: 01 loses quantity and
    // unit rate, 03 loses base and rate, and 06 loses all five fields.
    if (!comBase && !porUnidade)
        r.anula(QLatin1String(valor));
    if (!porUnidade) {
        r.anula(QLatin1String(quantidade));
        r.anula(QLatin1String(aliquotaUnidade));
    }
}

} // namespace

// Each tax group is decided by its own key field, independently of the others. The regime defaults
// to false in the declaration, so a caller that omits it skips the origin and CST rule.
void regrasTributosItemNFe(Registro& r, const QString& ufDestinatario, bool simples)
{
    // ICMS: no base, rate nor value for the single-phase and deferred situations without a base; the
    // simple regime's situations carry origin 0 and no CST.
    const QString cst = r.texto(QStringLiteral("CST_N12"));
    static const QStringList semBaseZero { QStringLiteral("02"), QStringLiteral("15"), QStringLiteral("51"),
        QStringLiteral("53"), QStringLiteral("61") };
    // Compared as text, so it relies on the query writing two decimals: "0" or a null would not
    // match. Situation 51 with a base of "100.00" keeps all three fields.
    if (semBaseZero.contains(cst) && r.texto(QStringLiteral("vBC_N15")) == u"0.00")
        for (const auto* campo : { "vBC_N15", "pICMS_N16", "vICMS_N17" })
            r.anula(QLatin1String(campo));
    // toInt gives 0 for a blank or non-numeric code, which falls outside 101 to 900 and leaves the
    // CST in place.
    const int csosn = r.texto(QStringLiteral("CSOSN_N12a")).toInt();
    if (simples && csosn >= 101 && csosn <= 900) {
        r.define(QStringLiteral("orig_N11"), QStringLiteral("0"));
        r.anula(QStringLiteral("CST_N12"));
    }

    // Fields are passed by role, not by their number: the COFINS value is S11, while its quantity
    // and unit rate are S09 and S10.
    regrasContribuicao(r, "CST_Q06", "vBC_Q07", "pPis_Q08", "vPIS_Q09", "qBCProd_Q10", "vAliqProd_Q11");
    regrasContribuicao(r, "CST_S06", "vBC_S07", "pcofins_S08", "vcofins_S11", "qBCProd_S09", "vAliqProd_S10");

    // Import tax only when there is one.
    const auto importacao = numero(r.valor(QStringLiteral("vII_P04")));
    if (!importacao || importacao->isZero())
        for (const auto* campo : { "vBC_P02", "vDespAdu_P03", "vII_P04", "vIOF_P05" })
            r.anula(QLatin1String(campo));

    // Inter-state destination fields only with the destination state's internal rate.
    if (!acimaDeZero(r.valor(QStringLiteral("pICMSUFDest_NA07"))))
        for (const auto* campo :
            { "vBCUFDest_NA03", "vBCFCPUfDest_NA04", "pFCPUFDest_NA05", "pICMSUFDest_NA07", "pICMSInter_NA09",
                "pICMSInterPart_NA11", "vFCPUFDest_NA13", "vICMSUFDest_NA15", "vICMSUFRemet_NA17" })
            r.anula(QLatin1String(campo));

    // Fuel only for a product with an ANP code; consumed in the recipient's state unless told.
    if (r.texto(QStringLiteral("cProdANP_LA02")).isEmpty()) {
        // Without the code the other fuel fields go too, even if they hold values.
        for (const auto* campo : { "cProdANP_LA02", "descANP_LA03", "pBio_LA17", "UFCons_LA06" })
            r.anula(QLatin1String(campo));
    } else if (r.tem(QStringLiteral("UFCons_LA06")) && r.texto(QStringLiteral("UFCons_LA06")).isEmpty()) {
        r.define(QStringLiteral("UFCons_LA06"), ufDestinatario);
    }
}

void regrasFaturaNFe(Registro& r, const QString& ambiente, const QDate& hoje)
{
    // A given discount is kept whatever its amount, a zero included.
    if (!r.valor(QStringLiteral("vDesc_Y05")).isNull())
        return;
    // The starting day itself counts. Today's date comes from the caller, so the outcome does not
    // depend on the clock.
    if (ambiente.trimmed() == u"2" || hoje >= QDate(2018, 9, 3))
        r.define(QStringLiteral("vDesc_Y05"), QStringLiteral("0.00"));
}

void regrasPagamentoCartaoNFe(Registro& r, const ContextoPagamentoNFe& c)
{
    const bool saida = texto(r.retira(QStringLiteral("AUX_TPNF"))) == u"1";
    const QString bandeira = texto(r.retira(QStringLiteral("AUX_BANDEIRA")));
    const QString credenciadora = texto(r.retira(QStringLiteral("AUX_CNPJ_CREDENCIADORA")));
    const QString empresa = texto(r.retira(QStringLiteral("AUX_CNPJ_EMPRESA")));
    const bool pessoaFisica = texto(r.retira(QStringLiteral("AUX_TIPO_PESSOA"))) == u"F";
    const QString pais = texto(r.retira(QStringLiteral("AUX_PAIS")));
    // Taken out and dropped, so that this auxiliary column does not remain among the fields.
    r.retira(QStringLiteral("AUX_UF_CREDENCIADORA"));
    const VigenciasNFe& v = c.vigencias;
    const bool intermediador = c.indicador == u"1";

    if (r.texto(QStringLiteral("TPAG_YA02")).isEmpty())
        r.define(QStringLiteral("TPAG_YA02"), QStringLiteral("03"));
    // Tested after the default above, so a row that came without a form now has "03" and loses its
    // description.
    if (!(r.texto(QStringLiteral("TPAG_YA02")) == u"99" && v.emVigor(v.nt2020006v120)))
        r.anula(QStringLiteral("xPag_YA02a"));
    r.define(QStringLiteral("TPINTEGRA_YA04A"), saida ? QVariant(QStringLiteral("1")) : QVariant());
    // For an outgoing note the intermediary takes precedence over the acquirer. The acquirer's
    // number goes in as delivered here, without the padding used for CNPJPag_YA03c.
    if (saida && v.emVigor(v.nt2020006v110))
        r.define(QStringLiteral("CNPJ_YA05"), intermediador ? c.cnpjIntermediador : credenciadora);
    else
        r.anula(QStringLiteral("CNPJ_YA05"));
    r.define(QStringLiteral("TBAND_YA06"), codigoBandeira(bandeira));
    r.define(QStringLiteral("CNPJ_YB02"), intermediador ? QVariant(c.cnpjIntermediador) : QVariant());
    r.define(
        QStringLiteral("idCadIntTran_YB02"), intermediador ? QVariant(c.perfilIntermediador) : QVariant());
    if (v.emVigor(v.nt2023004v111)) {
        r.define(QStringLiteral("CNPJPag_YA03c"), cnpj14(credenciadora));
        // Stays empty for a natural person, which turns into a null receiver below.
        QString recebedor;
        // Country 5860 keeps just the digits and gets no padding; any other value is padded to 14
        // with its separators left in. The copy is needed because remove changes the string it is
        // called on.
        if (!pessoaFisica)
            recebedor = pais == u"5860" ? QString(empresa).remove(QRegularExpression(QStringLiteral("\\D")))
                                        : cnpj14(empresa);
        r.define(QStringLiteral("CNPJReceb_YA07a"), recebedor.isEmpty() ? QVariant() : QVariant(recebedor));
    } else {
        r.anula(QStringLiteral("CNPJPag_YA03c"));
        r.anula(QStringLiteral("CNPJReceb_YA07a"));
    }
}

void regrasOutroPagamentoNFe(Registro& r, const ContextoPagamentoNFe& c)
{
    const bool saida = texto(r.retira(QStringLiteral("AUX_TPNF"))) == u"1";
    const QString finalidade = texto(r.retira(QStringLiteral("AUX_FINNFE")));
    const QString cobranca = texto(r.retira(QStringLiteral("AUX_TIPO_COBRANCA")));
    const QString cnpjAgencia = texto(r.retira(QStringLiteral("AUX_CNPJ_AGENCIA")));
    const QString ufAgencia = texto(r.retira(QStringLiteral("AUX_UF_AGENCIA")));
    const VigenciasNFe& v = c.vigencias;
    const bool intermediador = c.indicador == u"1";

    // The payment form: the note's own SEFAZ form, else by purpose and the invoice's charge kind.
    QString forma = r.texto(QStringLiteral("TPAG_YA02"));
    // The tests run from general to specific: purpose first, then direction, then charge kind.
    // With purpose 1, "CO" gives "15" on an outgoing note but "99" on an incoming one, and any
    // purpose other than 1 gives "90".
    if (forma.isEmpty()) {
        if (finalidade != u"1")
            forma = QStringLiteral("90");
        else if (!saida || cobranca.isEmpty())
            forma = QStringLiteral("99");
        else
            forma = cobranca == u"AV" ? QStringLiteral("01")
                : cobranca == u"CH"   ? QStringLiteral("02")
                : cobranca == u"CA"   ? QStringLiteral("05")
                : cobranca == u"CO"   ? QStringLiteral("15")
                                      : QStringLiteral("99");
    }
    r.define(QStringLiteral("TPAG_YA02"), forma);
    // The purpose alone is enough to zero the value: a row that brought form "01" with purpose 4
    // keeps the form but pays 0.00.
    if (finalidade != u"1" || forma == u"90")
        r.define(QStringLiteral("VPAG_YA03"), QStringLiteral("0.00"));
    if (!v.emVigor(v.nt2020006v120))
        r.anula(QStringLiteral("XPAG_YA02A"));
    // An outgoing note gets "1" for forms 03 and 04, or for any form when an intermediary took
    // part; otherwise the field is null.
    r.define(QStringLiteral("TPINTEGRA_YA04a"),
        saida && (forma == u"03" || forma == u"04" || intermediador) ? QVariant(QStringLiteral("1"))
                                                                     : QVariant());
    r.define(QStringLiteral("CNPJ_YA05"),
        saida && intermediador && v.emVigor(v.nt2020006v110) ? QVariant(c.cnpjIntermediador) : QVariant());
    // Uses the final form, so a "15" derived from charge kind "CO" counts like one given by the
    // row.
    const bool agencia = forma == u"15" && v.emVigor(v.nt2023004v111);
    r.define(QStringLiteral("CNPJPag_YA03c"),
        agencia && !cnpjAgencia.isEmpty() ? QVariant(cnpj14(cnpjAgencia)) : QVariant());
    // Decided apart from the agency's CNPJ, so either can be present without the other.
    r.define(
        QStringLiteral("UFPag_YA03d"), agencia && !ufAgencia.isEmpty() ? QVariant(ufAgencia) : QVariant());
}

} // namespace tx2
