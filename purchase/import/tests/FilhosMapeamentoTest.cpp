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

TEST(FilhosMapeamento, CodeReadAsItsTextReadsIt)
{
    // Short codes met twice (the second read is the shared text), codes of one to nine bytes, one
    // that is a prefix of another, white space, an entity, a byte outside ASCII, a text split by a
    // comment, an empty element and a missing one.
    const xml::Document d = xml::Document::parse(QByteArray(
        "<i><c>00</c><c>5102</c><c>00</c><c>0</c><c>000</c><c>12345678</c><c>123456789</c><c>UN</c>"
        "<c> 5</c><c>&#49;0</c><c>ó</c><c>4<!-- x -->1</c><c/><c>5102</c></i>"));
    for (const xml::ElementView c : d.root().elements()) {
        const QString codigo = mapeamento::CodigoDoElemento(c);
        EXPECT_EQ(codigo, c.text()) << c.text().toStdString();
        EXPECT_FALSE(codigo.isNull());
    }
    EXPECT_TRUE(mapeamento::CodigoDoElemento(xml::ElementView()).isNull());

    // Two codes joined (orig and CST); none where they are empty, too long or not plain ASCII.
    EXPECT_EQ(mapeamento::CodigosJuntos("0", "00"), "000");
    EXPECT_EQ(mapeamento::CodigosJuntos("00", "0"), "000");
    EXPECT_EQ(mapeamento::CodigosJuntos("1", "10"), "110");
    EXPECT_EQ(mapeamento::CodigosJuntos("", "40"), "40");
    EXPECT_TRUE(mapeamento::CodigosJuntos("", "").isNull());
    EXPECT_TRUE(mapeamento::CodigosJuntos("12345", "6789").isNull());
    EXPECT_TRUE(mapeamento::CodigosJuntos("0", "\xc3\xb3").isNull());
}

} // namespace
