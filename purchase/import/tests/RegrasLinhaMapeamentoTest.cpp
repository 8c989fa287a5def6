/*
 * Checks the rules applied to a single line on plain values, with no form or database. The first
 * test covers whether an incoming CFOP suits the operation, the others the keys used for tax codes
 * and the rounding of a contribution amount. The rules are free functions that share no state, so
 * the cases can stand in any order.
 */
#include "purchase/import/RegrasLinhaMapeamento.h"

#include <QString>

#include "platform/text/Decimal.h"

#include <gtest/gtest.h>

namespace {

TEST(DirecaoCFOP, ByDocumentAndStates)
{
    using mapeamento::ErroDirecaoCFOP;
    using mapeamento::OperacaoCFOP;
    const QString dentro
        = QStringLiteral(" - O CFOP informado 2102 está inválido para esta operação! Somente é "
                         "permitido gravar CFOP de Entrada para utilização Dentro do Estado! Por "
                         "favor, verifique!");
    // With the first flag true, the first digit of the supplier's CFOP decides: 5 accepts 1102 and
    // refuses 2102, while 6 and 7 refuse 1102, each with its own ending. 1202 restricts nothing.
    // With the flag false, the fourth value decides in its place, and a true third value lifts the
    // check.
    const struct {
        OperacaoCFOP op;
        const char* para;
        const char* fim; // empty: accepted
    } casos[] = {
        { { true, QStringLiteral("5102") }, "2102", "Dentro do Estado! Por favor, verifique!" },
        { { true, QStringLiteral("5102") }, "1102", "" },
        { { true, QStringLiteral("6102") }, "1102", "Fora do Estado! Por favor, verifique!" },
        { { true, QStringLiteral("7102") }, "1102", "em Exportação! Por favor, verifique!" },
        { { true, QStringLiteral("1202") }, "2102", "" },
        { { false, QString(), false, true }, "2353", "Dentro do Estado! Por favor, verifique!" },
        { { false, QString(), false, false }, "1353", "Fora do Estado! Por favor, verifique!" },
        { { false, QString(), true, true }, "2353", "" },
    };
    for (const auto& c : casos) {
        const QString erro = ErroDirecaoCFOP(c.op, QString::fromLatin1(c.para));
        if (*c.fim == 0)
            EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
        else
            EXPECT_TRUE(erro.startsWith(
                            QStringLiteral(" - O CFOP informado ") + QString::fromLatin1(c.para) + " está")
                && erro.endsWith(QString::fromUtf8(c.fim)))
                << erro.toStdString();
    }
    // The table compares only the beginning and the end of a message; this one case checks the
    // whole sentence.
    EXPECT_EQ(ErroDirecaoCFOP({ true, QStringLiteral("5102") }, QStringLiteral("2102")), dentro);
}

TEST(ChavesDePara, IpiPaddedAndDeColumnsWithoutMinusOne)
{
    EXPECT_EQ(mapeamento::ChaveIPI(QStringLiteral("50")), QStringLiteral("050"));
    // The point is dropped first and the rest is then padded to three digits: 0.5 becomes 05 and
    // then 005.
    EXPECT_EQ(mapeamento::ChaveIPI(QStringLiteral("0.5")), QStringLiteral("005"));
    // The characters "-1" are taken out wherever they stand: 0-100 leaves 0 and 00.
    EXPECT_EQ(mapeamento::SemMenosUm(QStringLiteral("0-100")), QStringLiteral("000"));
    // The ST value is tested as a number: a zero written with decimals is no retained ST.
    EXPECT_FALSE(mapeamento::FormatoSTRetido(QStringLiteral("0.00")));
    EXPECT_FALSE(mapeamento::FormatoSTRetido(QString()));
    EXPECT_TRUE(mapeamento::FormatoSTRetido(QStringLiteral("3.10")));
    // 1000.50 times 1.65 is 1650.825; a hundredth of it is 16.50825, which gives 16.51.
    EXPECT_EQ(mapeamento::ValorContribuicao(text::Decimal::fromPlainText(u"1000.50").value(),
                  text::Decimal::fromPlainText(u"1.65").value()),
        text::Decimal::fromPlainText(u"16.51").value());
}

TEST(ChavesDePara, ContributionValueIsTheHundredthOfTheProductHalvesToEven)
{
    // Against the general division: places of both factors, exact results, halves either side of
    // an even digit, a negative base, and coefficients past 18 digits.
    const auto d = [](const char* t) { return text::Decimal::fromPlainText(QString::fromLatin1(t)).value(); };
    // The halves: 0.5 at 1% is 0.005 and goes down to 0.00, 1.5 gives 0.015 and goes up to 0.02,
    // 2.5 gives 0.025 and goes down to 0.02.
    const char* const casos[][2] = { { "1000.50", "1.65" }, { "100", "7" }, { "0.5", "1" }, { "1.5", "1" },
        { "2.5", "1" }, { "-12.345", "3" }, { "0", "9.25" }, { "123456789012.3456", "9.8765" },
        { "99999999999999.99", "99.99" }, { "0.000001", "0.5" } };
    for (const auto& [base, aliquota] : casos) {
        const text::Decimal esperado
            = (d(base) * d(aliquota))
                  .dividedBy(text::Decimal::fromCoefficient(100, 0), 2, text::Decimal::Rounding::HalfEven);
        const text::Decimal valor = mapeamento::ValorContribuicao(d(base), d(aliquota));
        EXPECT_TRUE(valor.coefficient() == esperado.coefficient()) << base << " x " << aliquota;
        // The scale is compared as well, so an equal amount with another number of decimals fails.
        EXPECT_EQ(valor.scale(), esperado.scale()) << base << " x " << aliquota;
    }
}

} // namespace
