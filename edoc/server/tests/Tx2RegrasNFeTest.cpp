/*
 * Feeds the NF-e rule functions one-row query results from a scripted database and compares the
 * "field=value" lines that come out. For a case, a Linha scripts the row and reads it back as a
 * tx2::Registro, a rule function changes that record in place, and Linha::linhas lists what it
 * then holds. Columns starting with AUX_ are input to the rules and have no line in the expected
 * output. Whole lists are compared, so an extra field, a missing one or a changed order fails the
 * case.
 */
#include "edoc/server/Tx2RegrasNFe.h"

#include "frame/U_NORVA.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/scripted/Server.h"
#include "testing/Printers.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;

// A row of a field query with the given columns (the key appended), read as the builder reads it.
class Linha {
public:
    // The query in registro finds its database by the name kDataBase, so the connection has to be
    // attached before the first call.
    Linha() { database.Attach(connection); }

    // Makes a String column of each pair, in the order given, which is also the order of the
    // expected lines. A null QVariant stays a null column, so a case can tell NULL from a blank
    // text.
    tx2::Registro registro(const std::vector<std::pair<const char*, QVariant>>& campos)
    {
        std::vector<db::Column> colunas;
        std::vector<QVariant> linha;
        for (const auto& [nome, valor] : campos) {
            colunas.push_back({ QString::fromLatin1(nome), FieldType::String });
            linha.push_back(valor);
        }
        // The key has to be the last column, where the builder looks for it; no expected list has
        // a CHAVE line.
        colunas.push_back({ QStringLiteral("CHAVE"), FieldType::Float });
        linha.push_back(1.0);
        // The counter gives this call its own table name and handler. Columns and row are captured
        // by copy because the handler stays in the server after these locals are gone.
        server.addHandler(QStringLiteral("FROM LINHA_%1").arg(++n), [colunas, linha](db::scripted::Call&) {
            return db::scripted::Answer::result(colunas, std::vector<std::vector<QVariant>> { linha });
        });
        db::Query q { QString::fromLatin1(kDataBase) };
        q.SQL().Add(QStringLiteral("SELECT * FROM LINHA_%1").arg(n));
        q.Open();
        // The query ends with this function, while the rules and linhas go on using the returned
        // record.
        return tx2::Registro::daLinha(q);
    }

    static QStringList linhas(const tx2::Registro& r)
    {
        QStringList l;
        r.escreve(l);
        return l;
    }

private:
    // Declaration order matters: the connection is built on the server, so the server must come
    // first and be destroyed last.
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    int n = 0;
};

// A null value, used in the case tables for a column that is NULL in the row.
const QVariant N;

// The dates are matched to the members of VigenciasNFe by position, so a member added or moved
// there shifts them. The first seven are 2020-01-01, the eighth 2026-12-28.
tx2::VigenciasNFe todasEmVigor()
{
    const QDate d(2020, 1, 1);
    return { d, d, d, d, d, d, d, QDate(2026, 12, 28) };
}

// Covers fields the header rules derive from other columns. The destination compares the
// recipient's state with the issuer's SP: SP gives idDest_B11a=1, MG and RJ give 2, EX gives 3.
TEST(Tx2RegrasNFe, HeaderPresenceDestinationAndRecipient)
{
    struct Caso {
        const char* nome;
        // A documento of 14 digits is expected in CNPJ_E02 and one of 11 in CPF_E03; a null one,
        // or a recipient in EX, leaves CNPJ_E02 present but empty. With indIE 9 the note is
        // expected to be for a final consumer, although AUX_CONSUMIDOR_FINAL is "0".
        QVariant finNFe, ufDest, documento, indIE, ie, tpAmb, tipoPessoa, icmsUfDest;
        // Goes into the context, not the row. When true, vBC_W03 and vICMS_W04 become 0 and the
        // two qBCMono fields are written; when false those two are left out, while
        // vICMSMonoReten_W06d stays in both cases.
        bool monofasica;
        QStringList esperado;
    };
    // icmsUfDest decides between the two FCP totals. With "0", vFCPUFDest_W04c is dropped and
    // vFCP_W04h keeps its 1.00; with "35.10", vFCPUFDest_W04c=5.00 is written and vFCP_W04h turns
    // to 0.
    const Caso casos[] = {
        { "sale in the state to a company", "1", "SP", "44555666000172", "1", "123", "1", "J", "0", false,
            { "tpNF_B11=1", "finNFe_B25=1", "indFinal_B25a=0", "indPres_B25b=9", "indIntermed_b25c=0",
                "CNPJ_C02=11222333000181", "CNPJ_E02=44555666000172", "xNome_E04=Cliente", "indIEDest_E16a=1",
                "UF_E12=SP", "IE_E17=123", "vBC_W03=100.00", "vICMS_W04=12.00", "vICMSMonoReten_W06d=2.00",
                "idDest_B11a=1", "vFCP_W04h=1.00" } },
        { "no tax number: blank CNPJ, no CPF", "1", "MG", N, "9", N, "1", "J", "0", false,
            { "tpNF_B11=1", "finNFe_B25=1", "indFinal_B25a=1", "indPres_B25b=9", "indIntermed_b25c=0",
                "CNPJ_C02=11222333000181", "CNPJ_E02=", "xNome_E04=Cliente", "indIEDest_E16a=9", "UF_E12=MG",
                "vBC_W03=100.00", "vICMS_W04=12.00", "vICMSMonoReten_W06d=2.00", "idDest_B11a=2",
                "vFCP_W04h=1.00" } },
        { "natural person abroad in homologation, issuer a natural person", "2", "EX", "123", "9", N, "2",
            "F", "0", false,
            { "tpNF_B11=1", "tpAmb_B24=2", "finNFe_B25=2", "indFinal_B25a=1", "indPres_B25b=0",
                "CPF_C02a=11222333000181", "CNPJ_E02=", "idEstrangeiro_E03a=P-77",
                "xNome_E04=NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL", "indIEDest_E16a=9",
                "UF_E12=EX", "vBC_W03=100.00", "vICMS_W04=12.00", "vICMSMonoReten_W06d=2.00", "idDest_B11a=3",
                "vFCP_W04h=1.00" } },
        { "CPF recipient in another state, final consumer with inter-state ICMS", "1", "RJ", "12345678901",
            "9", N, "1", "J", "35.10", false,
            { "tpNF_B11=1", "finNFe_B25=1", "indFinal_B25a=1", "indPres_B25b=9", "indIntermed_b25c=0",
                "CNPJ_C02=11222333000181", "CPF_E03=12345678901", "xNome_E04=Cliente", "indIEDest_E16a=9",
                "UF_E12=RJ", "vBC_W03=100.00", "vICMS_W04=12.00", "vICMSMonoReten_W06d=2.00", "idDest_B11a=2",
                "vFCPUFDest_W04c=5.00", "vFCP_W04h=0" } },
        { "single-phase item zeroes the ICMS totals", "1", "SP", "44555666000172", "1", "123", "1", "J", "0",
            true,
            { "tpNF_B11=1", "finNFe_B25=1", "indFinal_B25a=0", "indPres_B25b=9", "indIntermed_b25c=0",
                "CNPJ_C02=11222333000181", "CNPJ_E02=44555666000172", "xNome_E04=Cliente", "indIEDest_E16a=1",
                "UF_E12=SP", "IE_E17=123", "vBC_W03=0", "vICMS_W04=0", "qBCMono_W06b1=10.0000",
                "vICMSMonoReten_W06d=2.00", "qBCMonoRet_W06d1=0.00", "idDest_B11a=1", "vFCP_W04h=1.00" } },
    };
    for (const Caso& c : casos) {
        Linha l;
        // tpAmb_B24 is filled only for "2"; for "1" the column is null and no line is expected.
        // With 2 the recipient's name is replaced by the fixed homologation text.
        tx2::Registro r = l.registro({ { "tpNF_B11", "1" },
            { "tpAmb_B24", c.tpAmb.toString() == u"2" ? c.tpAmb : N }, { "finNFe_B25", c.finNFe },
            { "indFinal_B25a", N }, { "indPres_B25b", N }, { "indIntermed_b25c", N },
            { "CNPJ_C02", "11222333000181" }, { "CPF_C02a", N }, { "CNPJ_E02", N }, { "CPF_E03", N },
            { "idEstrangeiro_E03a", "P-77" }, { "xNome_E04", "Cliente" }, { "indIEDest_E16a", c.indIE },
            { "UF_E12", c.ufDest }, { "IE_E17", c.ie }, { "vBC_W03", "100.00" }, { "vICMS_W04", "12.00" },
            { "qBCMono_W06b1", "10.0000" }, { "vICMSMonoReten_W06d", "2.00" }, { "qBCMonoRet_W06d1", "0.00" },
            { "idDest_B11a", N }, { "vFCPUFDest_W04c", "5.00" }, { "vFCP_W04h", "1.00" },
            { "AUX_CONSUMIDOR_FINAL", "0" }, { "AUX_ICMS_UF_DEST", c.icmsUfDest },
            { "AUX_UF_EMITENTE", "SP" }, { "AUX_DOCUMENTO_DEST", c.documento },
            { "AUX_TIPO_PESSOA", c.tipoPessoa } });
        tx2::ContextoCabecalhoNFe contexto { todasEmVigor(), false, false, c.monofasica, {} };
        // The rules work on the record itself, so linhas must be called after them.
        tx2::regrasCabecalhoNFe(r, contexto);
        EXPECT_EQ(Linha::linhas(r), c.esperado) << c.nome;
    }
}

TEST(Tx2RegrasNFe, CardBrandsAndPaymentCodes)
{
    // Only the letters a to z are upper-cased: "visa" in any case is 01.
    const std::pair<const char*, const char*> bandeiras[]
        = { { "Visa", "01" }, { "vIsA", "01" }, { "American Express", "03" }, { "AMEREICAN EXPRESS", "03" },
              { " elo ", "06" }, { "Hiper", "17" }, { "Ticket", "27" }, { "Nubank", "99" }, { "", "99" } };
    // Blanks around the name are ignored (" elo " gives 06), and the spelling AMEREICAN EXPRESS
    // gets the same 03 as the correct one. An unlisted brand such as Nubank and an empty name both
    // end at 99.
    for (const auto& [nome, codigo] : bandeiras)
        EXPECT_EQ(tx2::codigoBandeira(QString::fromUtf8(nome)), QString::fromLatin1(codigo)) << nome;

    struct Caso {
        const char* nome;
        // A null forma makes the rule choose the code from the other three; a filled one is kept,
        // as 03 is despite the charge kind AV.
        QVariant forma, tpNF, finNFe, cobranca;
        // Passed in the context. "1" brings the intermediary's CNPJ and TPINTEGRA_YA04a=1 into the
        // payment.
        QString indicador;
        QStringList esperado;
    };
    // Without a form, finNFe 4 gives 90 and changes the amount from 500.00 to 0.00, and tpNF 0
    // gives 99 even for AV. Otherwise the charge kind decides: AV 01, CO 15, XX 99. For CO the
    // agency's 13-digit CNPJ is padded to 14, from 1234567000199 to 01234567000199.
    const Caso casos[] = {
        { "outgoing sale by charge kind AV", N, "1", "1", "AV", "0",
            { "TPAG_YA02=01", "XPAG_YA02A=Pagamento", "VPAG_YA03=500.00" } },
        { "outgoing sale by bank slip CO with its agency", N, "1", "1", "CO", "0",
            { "TPAG_YA02=15", "XPAG_YA02A=Pagamento", "VPAG_YA03=500.00", "CNPJPag_YA03c=01234567000199",
                "UFPag_YA03d=SP" } },
        { "outgoing sale through an intermediary", N, "1", "1", "XX", "1",
            { "TPAG_YA02=99", "XPAG_YA02A=Pagamento", "VPAG_YA03=500.00", "TPINTEGRA_YA04a=1",
                "CNPJ_YA05=99888777000166" } },
        { "incoming purchase without form", N, "0", "1", "AV", "0",
            { "TPAG_YA02=99", "XPAG_YA02A=Pagamento", "VPAG_YA03=500.00" } },
        { "return without form pays nothing", N, "1", "4", "AV", "0",
            { "TPAG_YA02=90", "XPAG_YA02A=Pagamento", "VPAG_YA03=0.00" } },
        { "the note's own card form", "03", "1", "1", "AV", "0",
            { "TPAG_YA02=03", "XPAG_YA02A=Pagamento", "VPAG_YA03=500.00", "TPINTEGRA_YA04a=1" } },
    };
    for (const Caso& c : casos) {
        Linha l;
        tx2::Registro r
            = l.registro({ { "TPAG_YA02", c.forma }, { "XPAG_YA02A", "Pagamento" }, { "VPAG_YA03", "500.00" },
                { "TPINTEGRA_YA04a", N }, { "CNPJ_YA05", N }, { "CNPJPag_YA03c", N }, { "UFPag_YA03d", N },
                { "AUX_TPNF", c.tpNF }, { "AUX_FINNFE", c.finNFe }, { "AUX_TIPO_COBRANCA", c.cobranca },
                { "AUX_CNPJ_AGENCIA", "1234567000199" }, { "AUX_UF_AGENCIA", "SP" } });
        // The intermediary's CNPJ is handed over in every case, so its absence from the lines with
        // indicador "0" shows that the rule itself leaves it out.
        tx2::regrasOutroPagamentoNFe(
            r, { todasEmVigor(), c.indicador, QStringLiteral("99888777000166"), {} });
        EXPECT_EQ(Linha::linhas(r), c.esperado) << c.nome;
    }
}

TEST(Tx2RegrasNFe, ItemGtinBarCodeOrderItemAndBoxes)
{
    struct Caso {
        const char* nome;
        // Asks for the sale in boxes, which takes effect only with more than one unit a package:
        // the case with "1" stays in KG.
        bool porCaixa;
        QDate codigoBarras; // 2020.005 v1.00
        QVariant unidades, gtinCaixa;
        QStringList esperado;
    };
    // With 12 units a box, 30 / 12 gives qCom_I10=2.5000 and 2.5 x 12 gives
    // vUnCom_I10a=30.0000000000, so quantity times price is 75 before and after. A missing package
    // GTIN does not stop the conversion; cEAN_I03 then says SEM GTIN. cEANTrib_I12 never takes the
    // package's code.
    const Caso casos[] = {
        { "no GTIN, bar code note in force", false, QDate(2020, 1, 1), "12", "17891234567892",
            { "cEAN_I03=SEM GTIN", "cBarra_I03a=789", "uCom_I09=KG", "qCom_I10=30.0000",
                "vUnCom_I10a=2.5000000000", "cEANTrib_I12=SEM GTIN", "nItemPed_I61=000004" } },
        { "per box with the package GTIN, bar code note not yet", true, QDate(2027, 1, 1), "12",
            "17891234567892",
            { "cEAN_I03=17891234567892", "uCom_I09=CX", "qCom_I10=2.5000", "vUnCom_I10a=30.0000000000",
                "cEANTrib_I12=SEM GTIN", "nItemPed_I61=000004" } },
        { "per box without a valid package GTIN", true, QDate(), "12", N,
            { "cEAN_I03=SEM GTIN", "uCom_I09=CX", "qCom_I10=2.5000", "vUnCom_I10a=30.0000000000",
                "cEANTrib_I12=SEM GTIN", "nItemPed_I61=000004" } },
        { "per box, one unit a package", true, QDate(), "1", "17891234567892",
            { "cEAN_I03=SEM GTIN", "uCom_I09=KG", "qCom_I10=30.0000", "vUnCom_I10a=2.5000000000",
                "cEANTrib_I12=SEM GTIN", "nItemPed_I61=000004" } },
    };
    for (const Caso& c : casos) {
        Linha l;
        tx2::Registro r = l.registro({ { "cEAN_I03", " " }, { "cBarra_I03a", "789" }, { "uCom_I09", "KG" },
            { "qCom_I10", "30.0000" }, { "vUnCom_I10a", "2.5000000000" }, { "cEANTrib_I12", N },
            { "nItemPed_I61", N }, { "AUX_UNIDADES_CAIXA", c.unidades }, { "AUX_GTIN_CAIXA", c.gtinCaixa },
            { "AUX_QUANTIDADE", "30" }, { "AUX_VALOR_UNITARIO", "2.5" } });
        tx2::VigenciasNFe v = todasEmVigor();
        // Only this date varies between cases. cBarra_I03a is written with 2020-01-01 and left out
        // with 2027-01-01 or a null date.
        v.nt2020005v100 = c.codigoBarras;
        // The 4 is the order item number, padded to six digits in nItemPed_I61=000004.
        tx2::regrasItemNFe(r, { v, 4, c.porCaixa });
        EXPECT_EQ(Linha::linhas(r), c.esperado) << c.nome;
    }
    // Duplicate numbers are padded with zeros to three digits.
    EXPECT_EQ(tx2::numeroDuplicata(1), QStringLiteral("001"));
    EXPECT_EQ(tx2::numeroDuplicata(12), QStringLiteral("012"));
}

// The row carries the fields of all tax groups at once, and the rule must remove those that the
// situation does not use.
TEST(Tx2RegrasNFe, ItemTaxFieldsBySituation)
{
    struct Caso {
        const char* nome;
        // For ii and ufDestInterna, null and zero mean the same: the group is dropped with its
        // base. "0" and "0.00" both count as zero, so the test is on the number and not on the
        // text.
        QVariant pis, ii, ufDestInterna, anp, ufConsumo;
        QStringList esperado;
    };
    // PIS 01 and 49 keep base and rate, 03 keeps quantity and unit rate, and 07 keeps the CST
    // alone. A null anp also drops the fuel's description and state.
    const Caso casos[] = {
        { "PIS taxed by value, no import tax, no DIFAL, no fuel", "01", "0", "0.00", N, N,
            { "CST_Q06=01", "vBC_Q07=100.00", "pPis_Q08=1.65", "vPIS_Q09=1.65" } },
        { "PIS by quantity", "03", "0.00", N, N, N,
            { "CST_Q06=03", "vPIS_Q09=1.65", "qBCProd_Q10=10.0000", "vAliqProd_Q11=0.1650" } },
        { "PIS exempt", "07", N, N, N, N, { "CST_Q06=07" } },
        { "other PIS situation keeps base and rate", "49", N, N, N, N,
            { "CST_Q06=49", "vBC_Q07=100.00", "pPis_Q08=1.65", "vPIS_Q09=1.65" } },
        { "import tax, DIFAL and fuel in the recipient's state", "07", "12.50", "18.00", "320101001", N,
            { "CST_Q06=07", "vBC_P02=100.00", "vII_P04=12.50", "vBCUFDest_NA03=100.00",
                "pICMSUFDest_NA07=18.00", "cProdANP_LA02=320101001", "descANP_LA03=OLEO DIESEL",
                "UFCons_LA06=MG" } },
        { "fuel consumed where the item says", "07", N, N, "320101001", "GO",
            { "CST_Q06=07", "cProdANP_LA02=320101001", "descANP_LA03=OLEO DIESEL", "UFCons_LA06=GO" } },
    };
    for (const Caso& c : casos) {
        Linha l;
        tx2::Registro r = l.registro({ { "CST_Q06", c.pis }, { "vBC_Q07", "100.00" }, { "pPis_Q08", "1.65" },
            { "vPIS_Q09", "1.65" }, { "qBCProd_Q10", "10.0000" }, { "vAliqProd_Q11", "0.1650" },
            { "vBC_P02", "100.00" }, { "vII_P04", c.ii }, { "vBCUFDest_NA03", "100.00" },
            { "pICMSUFDest_NA07", c.ufDestInterna }, { "cProdANP_LA02", c.anp },
            { "descANP_LA03", "OLEO DIESEL" }, { "UFCons_LA06", c.ufConsumo } });
        // MG is the recipient's state, used for UFCons_LA06 when the item has none; an item with
        // GO keeps GO.
        tx2::regrasTributosItemNFe(r, QStringLiteral("MG"));
        EXPECT_EQ(Linha::linhas(r), c.esperado) << c.nome;
    }
}

// A zero base removes base, rate and value together for CST 51, but CST 00 still writes
// vBC_N15=0.00.
TEST(Tx2RegrasNFe, ItemIcmsBaseAndSimpleRegime)
{
    struct Caso {
        const char* nome;
        QVariant cst, base, csosn;
        // The flag, not the presence of a CSOSN, switches the regime. With it, CST_N12 is dropped
        // and orig_N11 goes from 2 to 0; without it, the same "102" is written beside an unchanged
        // CST and origin.
        bool simples;
        QStringList esperado;
    };
    const Caso casos[] = {
        { "deferred without base", "51", "0.00", N, false, { "orig_N11=2", "CST_N12=51" } },
        { "deferred with base", "51", "100.00", N, false,
            { "orig_N11=2", "CST_N12=51", "vBC_N15=100.00", "pICMS_N16=12.00", "vICMS_N17=12.00" } },
        { "taxed keeps a zero base", "00", "0.00", N, false,
            { "orig_N11=2", "CST_N12=00", "vBC_N15=0.00", "pICMS_N16=12.00", "vICMS_N17=12.00" } },
        { "simple regime situation", "00", "100.00", "102", true,
            { "orig_N11=0", "vBC_N15=100.00", "pICMS_N16=12.00", "vICMS_N17=12.00", "CSOSN_N12a=102" } },
        { "simple-regime code outside the regime", "00", "100.00", "102", false,
            { "orig_N11=2", "CST_N12=00", "vBC_N15=100.00", "pICMS_N16=12.00", "vICMS_N17=12.00",
                "CSOSN_N12a=102" } },
    };
    for (const Caso& c : casos) {
        Linha l;
        tx2::Registro r = l.registro({ { "orig_N11", "2" }, { "CST_N12", c.cst }, { "vBC_N15", c.base },
            { "pICMS_N16", "12.00" }, { "vICMS_N17", "12.00" }, { "CSOSN_N12a", c.csosn } });
        tx2::regrasTributosItemNFe(r, QStringLiteral("SP"), c.simples);
        EXPECT_EQ(Linha::linhas(r), c.esperado) << c.nome;
    }
}

} // namespace
