// Reading a supplier's NF-e or CT-e for the mapping form, and the titles rules, without a window.

#include "purchase/import/DocumentoMapeamento.h"
#include "purchase/import/FilhosMapeamento.h"
#include "purchase/import/TitulosMapeamento.h"
#include "purchase/import/tests/MapeamentoServidor.h"

namespace {

using namespace mapeamento_teste;
using text::Decimal;

// Shorthand for the expected amounts in the tables below. The parse result is dereferenced without
// a check, so the literal must be a plain number with a point as its decimal mark.
Decimal d(const char* texto)
{
    return *Decimal::fromPlainText(QString::fromLatin1(texto));
}

// The flag says which kind of document to look in: true for an NF-e, false for a CT-e. It has to
// match the document passed, and callers hand the same flag on to LeCabecalho.
xml::Node info(const xml::Document& doc, bool nfe)
{
    return mapeamento::InformacoesDocumento(doc, nfe);
}

// Both headers are read first and then compared through one table. Since the rows use EXPECT, a
// wrong field does not hide the ones after it, and the row's label names the field in the failure
// output.
TEST(CabecalhoMapeamento, ReadsTheHeaderOfBothKindsAsTheDocumentWritesIt)
{
    OpcoesNFe opcoes;
    // The three volumes differ in kind and in both weights, so the expected 300.25, 290.75 and
    // PALETE can come only from the last one. A sum or a read of the first volume would fail.
    opcoes.volumes = { { "1", "CX", "10.5", "9.5" }, { "2", "SC", "20.0", "19.0" },
        { "3", "PALETE", "300.25", "290.75" } };
    const xml::Document docNFe = xml::Document::parse(nfe(opcoes));
    const mapeamento::CabecalhoDocumento n = mapeamento::LeCabecalho(info(docNFe, true), true);
    const xml::Document docCTe = xml::Document::parse(cte());
    const mapeamento::CabecalhoDocumento c = mapeamento::LeCabecalho(info(docCTe, false), false);
    // Values are compared as text, so a total must stay 1000.00 and not become 1000. The key
    // differs by kind: the NF-e keeps its NFe prefix, while a CT-e Id of 47 characters loses the
    // first three and leaves 44 digits. The start and end rows join municipality code and UF,
    // checking two fields at once.
    const struct {
        const char* campo;
        QString lido, esperado;
    } casos[] = {
        { "NF-e key keeps its Id", n.ChaveAcessoNFe, QStringLiteral("NFe") + kChaveNFe },
        { "NF-e issue date", n.DataEmissao, QStringLiteral("09/05/2024") },
        { "NF-e number", n.NumeroNota, QStringLiteral("4711") },
        { "NF-e model", n.Especie, QStringLiteral("55") },
        { "NF-e total", n.ValorTotal, QStringLiteral("1000.00") },
        { "NF-e expenses", n.DespesasAcessorias, QStringLiteral("5.25") },
        { "NF-e FCP ST withheld", n.Valor_FCP_ST_RET, QStringLiteral("0.40") },
        { "last volume's gross weight", n.PesoBruto, QStringLiteral("300.25") },
        { "last volume's net weight", n.PesoLiquido, QStringLiteral("290.75") },
        { "last volume's kind", n.EspVol, QStringLiteral("PALETE") },
        { "plate", n.PlacaTransporte, QStringLiteral("ABC1D23") },
        { "carrier UF", n.UFTransportadora, QStringLiteral("SC") },
        { "CT-e Id of 47 keeps the 44 digits", c.ChaveAcessoNFe, kChaveCTe },
        { "CT-e number", c.NumeroNota, QStringLiteral("880") },
        { "CT-e model", c.Especie, QStringLiteral("57") },
        { "CT-e total", c.ValorTotal, QStringLiteral("1000.00") },
        { "CT-e service", c.valorServico, QStringLiteral("1000.00") },
        { "CT-e products", c.TotalProdutos, QStringLiteral("0") },
        { "CT-e start", c.cMunicipioOrigem + c.UFIni, QStringLiteral("4314902RS") },
        { "CT-e end", c.cMunicipioDestino + c.UFFim, QStringLiteral("4205407SC") },
        { "CT-e weight", c.PesoBruto, QStringLiteral("0") },
    };
    for (const auto& caso : casos)
        EXPECT_EQ(caso.lido, caso.esperado) << caso.campo;
    // Reading changes nothing of the document.
    EXPECT_EQ(docNFe.toString(), xml::Document::parse(nfe(opcoes)).toString());
}

// Covers what the reader returns when the document lacks something. A missing element gives a text
// and no exception, whereas a malformed number throws.
TEST(CabecalhoMapeamento, MissingElementsReadEmptyAndANumberThatIsNoneIsRefused)
{
    OpcoesNFe opcoes;
    opcoes.dhEmi.clear();
    opcoes.volumes.clear();
    const xml::Document doc = xml::Document::parse(nfe(opcoes));
    const mapeamento::CabecalhoDocumento c = mapeamento::LeCabecalho(info(doc, true), true);
    // Without dhEmi the day, month and year are empty but their separators remain. A caller
    // therefore can't tell a missing date by testing for an empty text.
    EXPECT_EQ(c.DataEmissao, QStringLiteral("//"));
    // An NF-e without volumes leaves the weight empty, unlike a CT-e, whose weight reads as "0" in
    // the test above.
    EXPECT_TRUE(c.PesoBruto.isEmpty());
    // A CT-e Id that is not 47 long stays as it is.
    OpcoesCTe curto;
    curto.id = QStringLiteral("CTe123");
    EXPECT_EQ(mapeamento::LeCabecalho(info(xml::Document::parse(cte(curto)), false), false).ChaveAcessoNFe,
        QStringLiteral("CTe123"));
    EXPECT_EQ(mapeamento::valorDoXML(QStringLiteral("1234.56")), d("1234.56"));
    // A null text counts as zero and does not throw, so an absent amount can go straight into a
    // sum.
    EXPECT_TRUE(mapeamento::valorDoXML(QString()).isZero());
    // A comma as decimal mark with a point for thousands is refused; it is not read as 1.234 or
    // 1234.56.
    EXPECT_THROW(mapeamento::valorDoXML(QStringLiteral("1.234,56")), std::exception);
}

TEST(CabecalhoMapeamento, NumbersKeepTheValueAndScaleOfThePlainReading)
{
    // Plain forms with sign, leading and trailing zeros, no integer part, spaces and 18 digits, and
    // forms only the general reading takes: 19 digits, an exponent, more than 38 places.
    for (const char* t :
        { "1234.56", "18.00", "-0.50", "+7", "0.00", "-0", ".5", "007.0100", " 3.00 ", "123456789012345678",
            "-1234567890123456789.5", "2.5E-3", "0.0000000000000000000000000000000000000015" }) {
        // The general reading serves as the reference. The ASSERT stops the test before an empty
        // optional would be dereferenced.
        const std::optional<text::Decimal> geral = text::Decimal::fromPlainText(QString::fromLatin1(t));
        ASSERT_TRUE(geral) << t;
        const text::Decimal lido = mapeamento::valorDoXML(QString::fromLatin1(t));
        // Coefficient and scale are checked apart, so 18.00 has to come back with its two places
        // and not merely as a number equal to 18.
        EXPECT_TRUE(lido.coefficient() == geral->coefficient()) << t;
        EXPECT_EQ(lido.scale(), geral->scale()) << t;
    }
    // Spaces around a number are accepted above, but "- 1" is refused because its space falls
    // between sign and digit.
    for (const char* t : { ".", "-", "1.2.3", "1,5", "12a", "- 1" })
        EXPECT_THROW(mapeamento::valorDoXML(QString::fromLatin1(t)), std::exception) << t;
}

// Inside this test d is the parsed document and hides the helper of the same name, so expected
// values are taken from valorDoXML.
TEST(CabecalhoMapeamento, NumbersOfElementsReadAsTheirTexts)
{
    // Read from the element's bytes or, for texts split or not ASCII, from its text: the same value,
    // scale and emptiness either way; a missing element reads as an empty text.
    const xml::Document d = xml::Document::parse(QByteArray("<det><a> 12.50 </a><b>\xC2\xA0"
                                                            "7.25</b>"
                                                            "<c/><d><![CDATA[3.0]]></d><e>1<!-- x -->0.5</e>"
                                                            "<f>2.5E-3</f><g>\t\n</g><h>-0</h>"
                                                            "<i> -1.5\t</i><j>1234567890123456789</j>"
                                                            "<k>+007.0100</k>"
                                                            "<l>00000000000000000012.5</l><m>5.</m>"
                                                            "<n>123456789.123456789</n><o>-0.000</o>"
                                                            "</det>"));
    // Past 18 places, leading zeros still leave a number of few digits (l).
    const auto filhos = mapeamento::PrimeirosFilhos(d.root(),
        std::array { "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "falta" });
    // Nodes come back in the order of the names asked for, so the index printed on failure points
    // to the element: 0 is a, 14 is o and 15 is the missing falta.
    for (std::size_t i = 0; i < filhos.size(); ++i) {
        const mapeamento::NumeroDocumento n = mapeamento::NumeroDocumento::doElemento(filhos[i]);
        const QString texto = filhos[i].text();
        EXPECT_EQ(n.texto(), texto) << i;
        // Null and empty are separate states: c and g exist and so are not null, yet both count as
        // empty, g because it holds only white space.
        EXPECT_EQ(n.isNull(), filhos[i].isNull()) << i;
        EXPECT_EQ(n.vazio(), texto.trimmed().isEmpty()) << i;
        const text::Decimal esperado = mapeamento::valorDoXML(texto);
        EXPECT_TRUE(n.valor().coefficient() == esperado.coefficient()) << i;
        EXPECT_EQ(n.valor().scale(), esperado.scale()) << i;
        // The two accessors differ only for empty texts: valor gives the zero of valorDoXML,
        // valorSeHouver gives no value. A written zero such as -0 still counts as a value.
        const std::optional<text::Decimal> seHouver = n.valorSeHouver();
        EXPECT_EQ(seHouver.has_value(), !n.vazio()) << i;
        if (seHouver) {
            EXPECT_TRUE(seHouver->coefficient() == esperado.coefficient()) << i;
            EXPECT_EQ(seHouver->scale(), esperado.scale()) << i;
        }
    }
    // Texts that are no number: a comma, a space or a point inside, a sign alone, a letter after.
    for (const char* t : { "1,5", "1 2", "1.2.3", "-", "+.", " 12a " }) {
        const xml::Document errado = xml::Document::parse("<x>" + QByteArray(t) + "</x>");
        EXPECT_THROW(mapeamento::NumeroDocumento::doElemento(errado.root()).valor(), std::exception) << t;
        // A malformed text throws here too, so an empty result means that nothing was written,
        // never that the text was unreadable.
        EXPECT_THROW(mapeamento::NumeroDocumento::doElemento(errado.root()).valorSeHouver(), std::exception)
            << t;
    }
}

// The invoice decides whether there are entries at all. Duplicates after it replace its own value,
// giving 600.00 and 400.00 and not a third entry of 1000.00, while duplicates without an invoice
// give an empty list. The 990.00 is not in the charge text of its row; it comes from the freight
// component of the sample CT-e.
TEST(CabecalhoMapeamento, ChargeEntriesOfACTe)
{
    const struct {
        const char* caso;
        QString cobr;
        std::vector<std::optional<Decimal>> valores;
    } casos[] = {
        { "invoice alone",
            QStringLiteral("<fat><nFat>1</nFat><vOrig>1000.00</vOrig><vLiq>1000.00</vLiq></fat>"),
            { d("1000.00") } },
        { "duplicates after the invoice carry their own values",
            QStringLiteral("<fat><nFat>1</nFat><vOrig>1000.00</vOrig></fat><dup><vDup>600.00</vDup></dup>"
                           "<dup><vDup>400.00</vDup></dup>"),
            { d("600.00"), d("400.00") } },
        { "invoice without value takes the freight component", QStringLiteral("<fat><nFat>1</nFat></fat>"),
            { d("990.00") } },
        { "no invoice", QStringLiteral("<dup><vDup>600.00</vDup></dup>"), {} },
    };
    for (const auto& caso : casos) {
        OpcoesCTe o;
        o.cobr = caso.cobr;
        const std::vector<mapeamento::Cobranca> c
            = mapeamento::CobrancasCTe(info(xml::Document::parse(cte(o)), false));
        // The sizes must agree before the loop indexes both lists by the same position.
        ASSERT_EQ(c.size(), caso.valores.size()) << caso.caso;
        for (std::size_t i = 0; i < c.size(); ++i)
            EXPECT_EQ(c[i].valor, caso.valores[i]) << caso.caso << " " << i;
    }
}

TEST(TitulosMapeamento, CarrierPlanAddsUpToTheTotalWhateverTheCriterion)
{
    using Regras = std::vector<mapeamento::RegraParcela>;
    const Regras trinta { { 1, d("30"), 10 }, { 2, d("30"), 20 }, { 3, d("40"), 30 } };
    const Regras tercos { { 1, d("33.3333"), 30 }, { 2, d("33.3333"), 60 }, { 3, d("33.3334"), 90 } };
    // In the half cent row, 50 percent of 0.01 is 0.005, which rounds to 0.01; nothing remains for
    // the second rule, so no second instalment is made. With criterion S the first instalment is
    // approved when the plan has several rules, even if only one instalment results, as here. A
    // plan of a single rule stays unapproved.
    const struct {
        const char* caso;
        Regras regras;
        Decimal total;
        QString criterio;
        std::vector<Decimal> valores;
        // Runs parallel to valores and must have the same length, as only the size of valores is
        // checked before both are indexed.
        std::vector<bool> aprovados;
    } casos[] = {
        { "30/30/40 S", trinta, d("1000.00"), "S", { d("300"), d("300"), d("400") }, { true, false, false } },
        { "30/30/40 T", trinta, d("1000.00"), "T", { d("300"), d("300"), d("400") },
            { false, false, false } },
        { "thirds give the cent to the last", tercos, d("100.00"), "T",
            { d("33.33"), d("33.33"), d("33.34") }, { false, false, false } },
        { "a half cent rounds away from zero", { { 1, d("50"), 0 }, { 2, d("50"), 0 } }, d("0.01"), "S",
            { d("0.01") }, { true } },
        { "one instalment takes the whole total unapproved", { { 1, d("100"), 15 } }, d("250.10"), "S",
            { d("250.10") }, { false } },
    };
    for (const auto& caso : casos) {
        const auto parcelas = mapeamento::ParcelasTransportadora(caso.regras, caso.total, caso.criterio);
        ASSERT_EQ(parcelas.size(), caso.valores.size()) << caso.caso;
        for (std::size_t i = 0; i < parcelas.size(); ++i) {
            EXPECT_EQ(parcelas[i].valor, caso.valores[i]) << caso.caso << " " << i;
            EXPECT_EQ(parcelas[i].aprovado, caso.aprovados[i]) << caso.caso << " " << i;
        }
    }
}

// The advance is used up from the first entry onwards, and only its remainder reaches the next.
// With 700 against 600 and 400, the first drops to 0 and the remaining 100 leaves 300.
TEST(TitulosMapeamento, AdvancesComeOffTheEntriesOnce)
{
    const struct {
        const char* caso;
        std::vector<Decimal> valores;
        Decimal adiantamentos;
        // An entry brought down to zero stays in the list, so positions still match the input.
        // Comparing whole vectors checks the length as well.
        std::vector<Decimal> esperados;
    } casos[] = {
        { "two duplicates, one advance", { d("600"), d("400") }, d("250"), { d("350"), d("400") } },
        { "an advance beyond the first", { d("600"), d("400") }, d("700"), { d("0"), d("300") } },
        { "no advance", { d("600") }, d("0"), { d("600") } },
    };
    for (const auto& caso : casos)
        EXPECT_EQ(mapeamento::DeduzAdiantamentos(caso.valores, caso.adiantamentos), caso.esperados)
            << caso.caso;
}

} // namespace
