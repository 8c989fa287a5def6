// The layout the modality form's set-up runs for each paying bank, and the two fixed kind lists
// against the sub-tabs the layout tabs are built with.

#include "payables/modality/TiposModalidade.h"

#include <set>

#include "payables/modality/AbasLeiaute.h"

#include <gtest/gtest.h>

namespace {

using modalidade::Leiaute;

// Only bank 237 looks at the layout name. The match there is exact and case-sensitive: "CNAB 240"
// gives BradescoCnab240, while "cnab 240", "PAGFOR" and an empty name all give BradescoPagfor.
TEST(TiposModalidade, TheSetUpPicksTheLayoutByTheBankInItsOrderAndBradescoByTheExactLayoutName)
{
    struct Caso {
        int banco;
        const char* leiaute;
        std::optional<Leiaute> esperado;
    };
    // The name never picks a layout by itself in these rows: 341 with "CNAB 240" is still Itau,
    // and 104 with the same name has no layout, so the result is nullopt.
    const Caso casos[] = {
        { 1, "", Leiaute::BancoDoBrasil },
        { 33, "", Leiaute::Santander },
        { 341, "CNAB 240", Leiaute::Itau },
        { 356, "", Leiaute::Real },
        { 409, "", Leiaute::Unibanco },
        { 237, "PAGFOR", Leiaute::BradescoPagfor },
        { 237, "", Leiaute::BradescoPagfor },
        { 237, "cnab 240", Leiaute::BradescoPagfor },
        { 237, "CNAB 240", Leiaute::BradescoCnab240 },
        { 41, "", Leiaute::Banrisul },
        { 422, "", Leiaute::Safra },
        { 637, "", Leiaute::Sofisa },
        { 745, "", Leiaute::Citibank },
        { 756, "", Leiaute::Sicoob },
        { 748, "", Leiaute::Sicredi },
        { 399, "", std::nullopt },
        { 0, "", std::nullopt },
        { 104, "CNAB 240", std::nullopt },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.banco);
        EXPECT_EQ(modalidade::leiauteDaConfiguracao(c.banco, QString::fromLatin1(c.leiaute)), c.esperado);
    }
    // The two lookups differ for 399: leiauteDaConfiguracao gives nothing, leiauteDoBanco gives
    // Hsbc. Swapping one for the other changes what that bank gets.
    EXPECT_EQ(modalidade::leiauteDoBanco(399, QString()), Leiaute::Hsbc);
}

TEST(TiposModalidade, EveryKindHasOneCodeOneTextAndASubTabOfItsLayout)
{
    const std::pair<std::span<const modalidade::TipoPagamento>, const modalidade::AbaLeiaute*> listas[]
        = { { modalidade::tiposPagfor(), &modalidade::abaPagfor() },
              { modalidade::tiposHsbc(), &modalidade::abaHsbc() } };
    for (const auto& [tipos, aba] : listas) {
        SCOPED_TRACE(aba->aba);
        EXPECT_EQ(tipos.size(), 8u);
        std::set<std::string> codigos, textos;
        for (const modalidade::TipoPagamento& t : tipos) {
            // The sets hold std::string, so they compare contents and not pointers. A repeated
            // code or text collapses into one entry and leaves the set smaller than the list,
            // which the size checks after the loop catch.
            codigos.insert(t.codigo);
            textos.insert(t.texto);
            // Compares addresses: the lookup must return the list's own element, not an equal
            // copy. If two kinds shared a code, at most one of them could pass here.
            EXPECT_EQ(modalidade::tipoPorCodigo(tipos, QString::fromLatin1(t.codigo)), &t);
            bool temSubAba = false;
            // The names are C strings, so qstrcmp compares their characters; == would compare
            // addresses.
            for (const modalidade::SubAba& s : aba->subAbas)
                temSubAba = temSubAba || qstrcmp(s.nome, t.subAba) == 0;
            EXPECT_TRUE(temSubAba) << t.subAba;
        }
        EXPECT_EQ(codigos.size(), tipos.size());
        EXPECT_EQ(textos.size(), tipos.size());
        // An unknown code gives a null pointer, not a default kind, so callers must test the
        // result before using it.
        EXPECT_EQ(modalidade::tipoPorCodigo(tipos, QStringLiteral("99")), nullptr);
    }
}

// Every fixed list: one code and one text per kind, no text ending in blanks or tabs (they would be
// stored and shown in the title list), and a page its tab has.
TEST(TiposModalidade, EveryFixedListKindIsUniqueTrimmedAndOpensAPageOfItsTab)
{
    for (const modalidade::ListaFixa& l : modalidade::listasFixas()) {
        SCOPED_TRACE(l.aba);
        const modalidade::AbaLeiaute* aba = modalidade::abaLeiaute(l.aba);
        // ASSERT and not EXPECT, because aba is dereferenced below. A list without a tab ends the
        // whole test, leaving later lists unchecked.
        ASSERT_NE(aba, nullptr);
        std::set<std::string> codigos, textos;
        for (const modalidade::TipoPagamento& t : l.tipos) {
            codigos.insert(t.codigo);
            textos.insert(t.texto);
            EXPECT_EQ(QString::fromUtf8(t.texto), QString::fromUtf8(t.texto).trimmed()) << t.texto;
            // A kind may open no page at all; only the others need a sub-tab in this list's tab.
            if (t.pagina != modalidade::Pagina::Nenhuma) {
                EXPECT_NE(modalidade::subAbaDa(*aba, t.pagina), nullptr) << t.codigo;
            }
            // The lookup by text has to ignore trailing blanks and tabs: the text plus " \t" must
            // still find this same element.
            EXPECT_EQ(
                modalidade::tipoPorTexto(l.tipos, QString::fromUtf8(t.texto) + QStringLiteral(" \t")), &t);
        }
        EXPECT_EQ(codigos.size(), l.tipos.size());
        EXPECT_EQ(textos.size(), l.tipos.size());
    }
    // The loop would also pass with a kind missing, so the sizes are pinned here. Adding or
    // removing a kind means changing its count.
    EXPECT_EQ(modalidade::listaFixa(Leiaute::BancoDoBrasil)->tipos.size(), 16u);
    EXPECT_EQ(modalidade::listaFixa(Leiaute::Real)->tipos.size(), 19u);
    EXPECT_EQ(modalidade::listaFixa(Leiaute::Itau)->tipos.size(), 23u);
    EXPECT_EQ(modalidade::listaFixa(Leiaute::Santander)->tipos.size(), 18u);
    EXPECT_EQ(modalidade::listaFixa(Leiaute::BradescoCnab240)->tipos.size(), 33u);
}

TEST(TiposModalidade, PresetsReadAsValuesEmptyTextsClearsAndGroupsOnInsertOrAlways)
{
    using P = modalidade::Preset;
    // Entries are split at blanks. "NAME=356" carries a text, "NAME=" an empty text and "!NAME" an
    // invalid QVariant, which is a different value from the empty text. A leading "+" sets the
    // third member, and on a group it reaches each field: "+@contribuinte" becomes two flagged
    // presets.
    EXPECT_EQ(modalidade::presetsDe("CODIGO_BANCO_FORNECEDOR=356 CONTA_CORRENTE_FORNECEDOR= !CODIGO_FILIAL "
                                    "+FINALIDADE_DOC=22 +@contribuinte"),
        (std::vector<P> { { "CODIGO_BANCO_FORNECEDOR", QStringLiteral("356") },
            { "CONTA_CORRENTE_FORNECEDOR", QString() }, { "CODIGO_FILIAL", QVariant() },
            { "FINALIDADE_DOC", QStringLiteral("22"), true }, { "TIPO_CONTRIBUINTE", QVariant(), true },
            { "ID_CONTRIBUINTE", QVariant(), true } }));
    EXPECT_EQ(modalidade::presetsDe("@banco @conta").size(), 6u);
    EXPECT_TRUE(modalidade::presetsDe("").empty());
}

// The database-list groups hold exact codes: a code that only occurs inside a group's text ("1" in
// "01", "C" in "CC") belongs to none, and an empty code to none.
TEST(TiposModalidade, TheDatabaseListGroupsAreExactSetsOfCodes)
{
    using modalidade::Pagina;
    struct Caso {
        Leiaute leiaute;
        const char* codigo;
        Pagina pagina;
    };
    // Groups belong to a layout: "10" is Credito for Sicredi but Nenhuma for Sicoob. "1" and "0"
    // both occur inside "10", so a substring search would fail those rows.
    const Caso casos[] = {
        { Leiaute::Sicredi, "10", Pagina::Credito },
        { Leiaute::Sicoob, "10", Pagina::Nenhuma },
        { Leiaute::Sicredi, "1", Pagina::Nenhuma },
        { Leiaute::Sicredi, "0", Pagina::Nenhuma },
        { Leiaute::Sicredi, "", Pagina::Nenhuma },
        { Leiaute::Sicredi, "30", Pagina::Titulo },
        { Leiaute::Sicredi, "11", Pagina::CodigoBarras },
        { Leiaute::Sicredi, "17", Pagina::Tributo },
        { Leiaute::Sofisa, "27", Pagina::Tributo },
        { Leiaute::Sofisa, "47", Pagina::Pix },
        { Leiaute::Banrisul, "45", Pagina::Credito },
        { Leiaute::Banrisul, "20", Pagina::Titulo },
        { Leiaute::Safra, "CHQ", Pagina::Credito },
        { Leiaute::Safra, "C", Pagina::Nenhuma },
        { Leiaute::Safra, "CA", Pagina::Nenhuma },
        { Leiaute::Safra, "COB", Pagina::Titulo },
        { Leiaute::Safra, "01", Pagina::Nenhuma },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(modalidade::paginaDoGrupo(c.leiaute, QString::fromLatin1(c.codigo)), c.pagina) << c.codigo;
}

} // namespace
