// Values under a material and unit: the first value given for a pair stays, a unit of another
// material is not found under this one, and the values come out whatever order they went in.

#include "purchase/import/PorMaterialUnidade.h"

#include <gtest/gtest.h>

namespace {

TEST(PorMaterialUnidade, FindsTheFirstValueOfEachMaterialAndUnit)
{
    mapeamento::PorMaterialUnidade<int> valores;
    // Materials out of order and interleaved, a pair given twice, a unit shared by two materials.
    valores.insere(30, QStringLiteral("CX"), 1);
    valores.insere(10, QStringLiteral("UN"), 2);
    valores.insere(30, QStringLiteral("UN"), 3);
    valores.insere(10, QStringLiteral("UN"), 4);
    valores.insere(20, QStringLiteral("KG"), 5);
    valores.insere(30, QStringLiteral("CX"), 6);
    valores.fecha();

    struct Caso {
        double material;
        const char* unidade;
        int valor; // 0: none
    };
    for (const Caso& c : { Caso { 10, "UN", 2 }, Caso { 30, "CX", 1 }, Caso { 30, "UN", 3 },
             Caso { 20, "KG", 5 }, Caso { 20, "UN", 0 }, Caso { 10, "un", 0 }, Caso { 15, "UN", 0 },
             Caso { 40, "CX", 0 }, Caso { 10, "", 0 } }) {
        const int* v = valores.procura(c.material, QString::fromLatin1(c.unidade));
        EXPECT_EQ(v ? *v : 0, c.valor) << c.material << ' ' << c.unidade;
    }
}

TEST(PorMaterialUnidade, EmptyFindsNothing)
{
    const mapeamento::PorMaterialUnidade<int> valores;
    EXPECT_EQ(valores.procura(1, u"UN"), nullptr);
}

} // namespace
