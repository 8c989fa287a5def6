// The ICMS relief on our own figures: the SUFRAMA and public-body motives, the benefit's gross-ups
// by billing method, taxation type, resolution flag and path, and the rate refused at 100.

#include "sales/items/DesoneracaoIcms.h"

#include <gtest/gtest.h>

namespace {

using namespace desoneracao_icms;

Decimal d(const char* texto)
{
    return *Decimal::fromPlainText(QString::fromLatin1(texto));
}

Entrada base()
{
    Entrada e;
    e.aliquota = d("10");
    e.base = d("1000");
    e.preco = d("880");
    e.dataSaida = QDate(2026, 12, 10);
    e.beneficio = true;
    return e;
}

TEST(DesoneracaoIcms, TheOutcomeFollowsMethodCustomerAndSituation)
{
    const QDate valida(2027, 1, 31), vencida(2026, 11, 30);
    const struct Caso {
        const char* nome;
        std::function<void(Entrada&)> ajusta;
        bool limpa;
        const char* valor; // "": none written; compared at ten places
        int motivo;
        bool codigo;
    } casos[] = {
        { "M órgão público sem SUFRAMA",
            [](Entrada& e) {
                e.metodo = "METODO_M";
                e.orgaoPublico = true;
            },
            false, "100", 8, false },
        { "M SUFRAMA válida",
            [&](Entrada& e) {
                e.metodo = "METODO_M";
                e.suframa = "123";
                e.validadeSuframa = valida;
            },
            false, "100", 7, false },
        { "M órgão público com SUFRAMA",
            [&](Entrada& e) {
                e.metodo = "METODO_M";
                e.orgaoPublico = true;
                e.suframa = "123";
                e.validadeSuframa = vencida;
            },
            false, "100", 7, false },
        { "H SUFRAMA operação B",
            [&](Entrada& e) {
                e.metodo = "METODO_H";
                e.suframa = "123";
                e.validadeSuframa = valida;
                e.operacao = "B";
                e.tipoTributacao = 2;
            },
            false, "", 0, false },
        { "M SUFRAMA vencida, T 2 sem resolução",
            [&](Entrada& e) {
                e.metodo = "METODO_M";
                e.suframa = "123";
                e.validadeSuframa = vencida;
                e.tipoTributacao = 2;
            },
            false, "100", 9, false },
        { "M T 2 com resolução",
            [](Entrada& e) {
                e.metodo = "METODO_M";
                e.tipoTributacao = 2;
                e.possuiResolucao = 2;
            },
            false, "97.7777777778", 9, true },
        { "E T 1 resolução diferimento",
            [](Entrada& e) {
                e.metodo = "METODO_E";
                e.tipoTributacao = 1;
                e.possuiResolucao = 1;
                e.diferimento = 1;
                e.aliquota = d("12");
            },
            false, "120", 9, true },
        { "E T 1 resolução sem diferimento",
            [](Entrada& e) {
                e.metodo = "METODO_E";
                e.tipoTributacao = 1;
                e.possuiResolucao = 1;
            },
            true, "", 0, false },
        { "M T 1 resolução redução",
            [](Entrada& e) {
                e.metodo = "METODO_M";
                e.tipoTributacao = 1;
                e.possuiResolucao = 1;
                e.tipoReducao = 1;
                e.aliquota = d("12");
                e.reducao = d("50");
                e.preco = d("940");
            },
            false, "64.0909090909", 9, true },
        { "M T 1 resolução redução zero",
            [](Entrada& e) {
                e.metodo = "METODO_M";
                e.tipoTributacao = 1;
                e.possuiResolucao = 1;
                e.tipoReducao = 1;
            },
            true, "", 0, false },
        { "E sem resolução",
            [](Entrada& e) {
                e.metodo = "METODO_E";
                e.tipoTributacao = 1;
            },
            false, "", 0, false },
        { "H T 1 resolução sem diferimento",
            [](Entrada& e) {
                e.metodo = "METODO_H";
                e.tipoTributacao = 1;
                e.possuiResolucao = 1;
            },
            false, "", 9, true },
        { "sem benefício",
            [](Entrada& e) {
                e.metodo = "METODO_E";
                e.beneficio = false;
            },
            true, "", 0, false },
        { "O com SUFRAMA",
            [](Entrada& e) {
                e.metodo = "METODO_O";
                e.suframa = "123";
                e.beneficio = false;
            },
            false, "", 0, false },
        { "método C",
            [](Entrada& e) {
                e.metodo = "METODO_C";
                e.beneficio = false;
            },
            false, "", 0, false },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Entrada e = base();
        c.ajusta(e);
        const Resultado r = Calcula(e);
        EXPECT_EQ(r.limpa, c.limpa);
        EXPECT_EQ(r.valor.has_value(), *c.valor != 0);
        if (r.valor && *c.valor) {
            // Unrounded: compared here at ten places.
            EXPECT_EQ(r.valor->roundHalfEven(10), d(c.valor));
        }
        EXPECT_EQ(r.motivo, c.motivo);
        EXPECT_EQ(r.codigo, c.codigo);
    }
}

TEST(DesoneracaoIcms, ARateOfAHundredIsRefused)
{
    EXPECT_TRUE(AliquotaValida(d("99.99")));
    EXPECT_FALSE(AliquotaValida(d("100")));
    EXPECT_FALSE(AliquotaValida(d("150")));
}

} // namespace
