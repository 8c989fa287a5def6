// The standalone item's relief on our own figures: the simple amount without the resolution, the
// special recipients, the gross-ups kept unrounded with motive 9, the clearing, and the base.

#include "sales/items/DesoneracaoAvulsa.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

using namespace desoneracao_icms;

Decimal d(const char* texto)
{
    return *Decimal::fromPlainText(QString::fromLatin1(texto));
}

// Under the resolution, eligible, total and base 1000.
EntradaAvulsa entrada()
{
    EntradaAvulsa e;
    e.item.possuiResolucao = 1;
    e.item.beneficio = true;
    e.item.preco = d("1000");
    e.item.dataSaida = QDate(2026, 12, 10);
    e.valorTotal = d("1000");
    e.exigeBeneficio = true;
    return e;
}

TEST(DesoneracaoAvulsa, TheOutcomeFollowsFlagRecipientAndSituation)
{
    const struct Caso {
        const char* nome;
        std::function<void(EntradaAvulsa&)> ajusta;
        bool limpa;
        const char* valor; // "": none written; compared at ten places
        int motivo;
    } casos[] = {
        { "sem resolução, exige benefício",
            [](EntradaAvulsa& e) {
                e.item.possuiResolucao = 0;
                e.item.aliquota = d("7");
            },
            false, "70", 0 },
        { "sem resolução, arredonda a dois",
            [](EntradaAvulsa& e) {
                e.item.possuiResolucao = 0;
                e.item.aliquota = d("7.125");
                e.valorTotal = d("10");
            },
            false, "0.71", 0 },
        { "sem resolução, não exige",
            [](EntradaAvulsa& e) {
                e.item.possuiResolucao = 0;
                e.exigeBeneficio = false;
                e.item.aliquota = d("7");
            },
            false, "", 0 },
        { "órgão público",
            [](EntradaAvulsa& e) {
                e.item.orgaoPublico = true;
                e.item.aliquota = d("12");
                e.item.tipoTributacao = 2;
            },
            false, "", 0 },
        { "SUFRAMA válida",
            [](EntradaAvulsa& e) {
                e.item.suframa = "123";
                e.item.validadeSuframa = QDate(2027, 1, 31);
                e.item.aliquota = d("12");
                e.item.tipoTributacao = 2;
            },
            false, "", 0 },
        { "SUFRAMA válida com operação B",
            [](EntradaAvulsa& e) {
                e.item.suframa = "123";
                e.item.validadeSuframa = QDate(2027, 1, 31);
                e.item.operacao = "B";
                e.item.aliquota = d("12");
                e.item.tipoTributacao = 2;
            },
            false, "136.3636363636", 9 },
        { "não tributado",
            [](EntradaAvulsa& e) {
                e.item.aliquota = d("12");
                e.item.tipoTributacao = 2;
            },
            false, "136.3636363636", 9 },
        { "tributado com redução",
            [](EntradaAvulsa& e) {
                e.item.aliquota = d("18");
                e.item.reducao = d("30");
                e.item.tipoTributacao = 1;
                e.item.tipoReducao = 1;
            },
            false, "65.8536585366", 9 },
        { "tributado com diferimento",
            [](EntradaAvulsa& e) {
                e.item.aliquota = d("12");
                e.item.tipoTributacao = 1;
                e.item.diferimento = 1;
            },
            false, "136.3636363636", 9 },
        { "tributado sem diferimento nem redução",
            [](EntradaAvulsa& e) {
                e.item.aliquota = d("12");
                e.item.tipoTributacao = 1;
            },
            true, "", 0 },
        { "tipo de redução sem redução, valor anterior",
            [](EntradaAvulsa& e) {
                e.item.aliquota = d("12");
                e.item.tipoTributacao = 1;
                e.item.tipoReducao = 1;
                e.valorAtual = d("5");
            },
            true, "", 0 },
        { "tipo de redução sem redução, sem valor",
            [](EntradaAvulsa& e) {
                e.item.aliquota = d("12");
                e.item.tipoTributacao = 1;
                e.item.tipoReducao = 1;
            },
            false, "", 0 },
        { "empresa sem benefício limpa o anterior",
            [](EntradaAvulsa& e) {
                e.item.aliquota = d("12");
                e.item.beneficio = false;
                e.valorAtual = d("5");
            },
            true, "", 0 },
        { "total zero",
            [](EntradaAvulsa& e) {
                e.item.aliquota = d("12");
                e.item.tipoTributacao = 2;
                e.valorTotal = Decimal();
            },
            false, "", 0 },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EntradaAvulsa e = entrada();
        c.ajusta(e);
        const Resultado r = CalculaAvulsa(e);
        EXPECT_EQ(r.limpa, c.limpa);
        EXPECT_EQ(r.valor.has_value(), *c.valor != 0);
        if (r.valor && *c.valor) {
            EXPECT_EQ(r.valor->roundHalfEven(10), d(c.valor));
        }
        EXPECT_EQ(r.motivo, c.motivo);
        EXPECT_EQ(r.codigo, c.motivo == 9);
    }
}

TEST(DesoneracaoAvulsa, TheBaseIsTheTotalOrTheGrossValue)
{
    const struct Caso {
        const char* nome;
        bool complemento, pontoVenda, cupom;
        const char* desconto;
        const char* unidade;
        const char* base;
    } casos[] = {
        { "complemento", true, false, true, "5", "KG", "95" },
        { "ponto de venda sem cupom nem desconto", false, true, false, "0", "UN", "95" },
        { "ponto de venda com desconto", false, true, false, "5", "UN", "40" },
        { "cupom em KG", false, true, true, "0", "kg", "50" },
        { "sem ponto de venda", false, false, false, "0", "UN", "40" },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        BaseAvulsa b { true, c.complemento, c.pontoVenda, c.cupom, d(c.desconto), d("95"), d("10"), d("8"),
            d("5"), QString::fromLatin1(c.unidade) };
        EXPECT_EQ(BaseDesoneracaoAvulsa(b), d(c.base));
    }
    EXPECT_EQ(BaseDesoneracaoAvulsa(BaseAvulsa {}), Decimal());
}

} // namespace
