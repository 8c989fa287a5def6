// An element's children read by name in one walk.

#include "purchase/import/FilhosMapeamento.h"

#include <gtest/gtest.h>

namespace {

TEST(FilhosMapeamento, FirstChildOfEachNameAndItsText)
{
    const xml::Document d = xml::Document::parse(
        QByteArray("<prod xmlns=\"http://www.portalfiscal.inf.br/nfe\"><cProd>A</cProd><!-- x --><vDesc/>"
                   "<xProd>Paleta &amp; acém</xProd><cProd>B</cProd><xPed>77</xPed></prod>"));
    static constexpr xml::ElementNames kNomes(std::array { "cProd", "vDesc", "vFrete", "xProd" });
    const mapeamento::TextosDoElemento p(d.root(), kNomes);
    // By place in the table, as by name.
    EXPECT_EQ(p.texto(0), "A");
    EXPECT_TRUE(p.texto(2).isNull());
    EXPECT_EQ(p.numero(3).texto(), p("xProd"));
    EXPECT_EQ(p("cProd"), "A"); // the first of two
    EXPECT_EQ(p("xProd"), QString::fromUtf8("Paleta & acém"));
    // Present but empty, and missing: the line tells them apart.
    EXPECT_TRUE(p("vDesc").isEmpty());
    EXPECT_FALSE(p("vDesc").isNull());
    EXPECT_TRUE(p("vFrete").isNull());
    // A name not given at construction (and not the same literal) is still read.
    const QByteArray pedido("xPed");
    EXPECT_EQ(p(pedido.constData()), "77");
    const QByteArray produto("cProd");
    EXPECT_EQ(p(produto.constData()), "A");
    EXPECT_TRUE(p("vOutro").isNull());

    const auto [prod, nada] = mapeamento::PrimeirosFilhos(d.root(), std::array { "cProd", "imposto" });
    EXPECT_EQ(prod.text(), "A");
    EXPECT_TRUE(nada.isNull());
    static constexpr xml::ElementNames kCodigo(std::array { "cProd" });
    const mapeamento::TextosDoElemento vazio(nada, kCodigo);
    EXPECT_TRUE(vazio("cProd").isNull());
}

TEST(FilhosMapeamento, IntegerAttributeReadAsToIntReadsIt)
{
    // Plain digits, leading zeros, white space, signs, too many digits for an int, an empty value,
    // an entity, a letter, and an absent attribute.
    for (const char* valor : std::initializer_list<const char*> { "12", "007", "999999999", " 5", "5 ", "+3",
             "-4", "2147483647", "2147483648", "12345678901", "", "&#49;2", "1a", nullptr }) {
        const QByteArray xml = valor ? QByteArray("<det nItem=\"") + valor + "\"/>" : QByteArray("<det/>");
        const xml::Document d = xml::Document::parse(xml);
        EXPECT_EQ(mapeamento::InteiroDoAtributo(d.root(), "nItem"),
            d.root().attribute(QStringLiteral("nItem")).toInt())
            << (valor ? valor : "(absent)");
    }
}

} // namespace
