// Values kept under texts: the same text finds the same value, past the few compared ones as well,
// and a value given out stays where it is as more texts come.

#include "purchase/import/PorTexto.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(PorTexto, FindsEachTextsValueWhereItWasGiven)
{
    mapeamento::PorTexto<int> valores;
    std::vector<int*> dados;
    // More texts than are compared, the null text among them, and texts that differ in their last
    // character only.
    std::vector<QString> textos { QString() };
    for (int i = 0; i < 30; ++i)
        textos.push_back(QStringLiteral("5%1").arg(i, 3, 10, QLatin1Char('0')));
    for (std::size_t i = 0; i < textos.size(); ++i) {
        int& v = valores[textos[i]];
        EXPECT_EQ(v, 0) << i;
        v = int(i) + 1;
        dados.push_back(&v);
    }
    for (std::size_t i = 0; i < textos.size(); ++i) {
        EXPECT_EQ(&valores[textos[i]], dados[i]) << i;
        EXPECT_EQ(valores[QString(textos[i]).append(QString())], int(i) + 1) << i;
    }
    // An empty text is the null one, as QString compares them.
    EXPECT_EQ(&valores[QStringLiteral("")], dados[0]);
}

TEST(PorTexto, ATextOverTheKeptCharactersIsTheirTextOnlyWhereItIsAsLong)
{
    mapeamento::PorTexto<int> valores;
    const QString cfop = QStringLiteral("5102");
    valores[cfop] = 1;
    valores[QStringLiteral("5")] = 2;
    // The same characters at the same place, shorter: the text they spell.
    EXPECT_EQ(valores[QString::fromRawData(cfop.constData(), 1)], 2);
    EXPECT_EQ(valores[QString::fromRawData(cfop.constData(), 2)], 0);
    EXPECT_EQ(valores[cfop], 1);
}

} // namespace
