// The cost-line rules of a payable title: the permission messages, the value a new line proposes,
// the warning of what is left, the balance check to the cent, the due-date release and the lock of
// an invoice's lines.

#include "payables/titles/RateioTituloPagar.h"

#include <gtest/gtest.h>

namespace {

using text::Decimal;
using titulos::OperacaoDistribuicao;

// Dereferences the parsed value unchecked, so a literal the parser refuses must not be passed in.
Decimal d(const char* texto)
{
    return *Decimal::fromPlainText(QString::fromLatin1(texto));
}

TEST(RateioTituloPagar, PermissionMessages)
{
    const QString semDireito = QStringLiteral("Usuário não possui permissão para %1 a Distribuição "
                                              "Financeira !");
    const QString aprovados = QStringLiteral("Usuário não possui permissão para %1 a Distribuição "
                                             "Financeira de Títulos Aprovados ou Vistados !");
    using F = titulos::FuncionarioDistribuicao;
    // An absent recusa means the operation is allowed; otherwise the whole message must match,
    // including the verb put in place of %1.
    struct Caso {
        const char* nome;
        OperacaoDistribuicao operacao;
        std::optional<F> funcionario;
        titulos::TituloDistribuicao titulo;
        std::optional<QString> recusa;
    };
    // The values are, in order, whether approval is in use, the approval mark (A or V in these
    // cases) and the kind of title, where P is the forecast.
    const titulos::TituloDistribuicao aberto { false, {}, QStringLiteral("O") };
    const titulos::TituloDistribuicao aprovado { true, QStringLiteral("A"), QStringLiteral("O") };
    // Two gates are tried in turn. The employee's first right must be set, and an empty one counts
    // like 0; F { 0, 1 } shows that the second right does not make up for it. The second right is
    // asked for only when approval is in use, the title is marked and it is not a forecast.
    const Caso casos[] = {
        { "no employee row", OperacaoDistribuicao::Adicionar, std::nullopt, aberto,
            semDireito.arg(u"adicionar") },
        { "empty right", OperacaoDistribuicao::Alterar, F {}, aberto, semDireito.arg(u"alterar") },
        { "right 0", OperacaoDistribuicao::Excluir, F { 0, 1 }, aberto, semDireito.arg(u"excluir") },
        { "allowed", OperacaoDistribuicao::Adicionar, F { 1, {} }, aberto, std::nullopt },
        { "approved title without alter right", OperacaoDistribuicao::Alterar, F { 1, {} }, aprovado,
            aprovados.arg(u"alterar") },
        { "visa'd title with alter right", OperacaoDistribuicao::Excluir, F { 1, 1 },
            { true, QStringLiteral("V"), QStringLiteral("O") }, std::nullopt },
        { "approved forecast", OperacaoDistribuicao::Adicionar, F { 1, 0 },
            { true, QStringLiteral("A"), QStringLiteral("P") }, std::nullopt },
        { "approval off", OperacaoDistribuicao::Adicionar, F { 1, 0 },
            { false, QStringLiteral("A"), QStringLiteral("O") }, std::nullopt },
    };
    for (const auto& c : casos)
        EXPECT_EQ(titulos::recusaDistribuicao(c.operacao, c.funcionario, c.titulo), c.recusa) << c.nome;
}

TEST(RateioTituloPagar, NewLineProposesTheTitleThenTheRemainder)
{
    // With no remainder known the whole title value is proposed; once there is one, 400.00 of
    // 1000.00 here, the remainder wins.
    EXPECT_EQ(titulos::valorPropostoLinha(d("1000.00"), std::nullopt), d("1000.00"));
    EXPECT_EQ(titulos::valorPropostoLinha(d("1000.00"), d("400.00")), d("400.00"));

    const QString mascara = QStringLiteral("##,###,##0.00");
    // The absent remainder means that nothing is distributed yet, so the full 1234.5 is missing.
    // The mask is written with comma and point in the English order, yet the text comes out as
    // 1.234,50.
    EXPECT_EQ(titulos::avisoFaltaDistribuir(d("1234.5"), std::nullopt, mascara),
        QStringLiteral("Atenção! Faltam 1.234,50 a serem distribuídos na apuração dos custos!!!"));
    EXPECT_EQ(titulos::avisoFaltaDistribuir(d("1000"), d("0.01"), mascara),
        QStringLiteral("Atenção! Faltam 0,01 a serem distribuídos na apuração dos custos!!!"));
    // A remainder of zero gives no message at all, while a single cent above still warns.
    EXPECT_EQ(titulos::avisoFaltaDistribuir(d("1000"), d("0"), mascara), std::nullopt);
}

TEST(RateioTituloPagar, LinesMustAddUpToTheCent)
{
    // Both sides are compared as cents: 1000.004 rounds to 1000.00 and passes, while 999.99 is a
    // full cent short and is refused.
    EXPECT_EQ(titulos::recusaRateio(d("1000.00"), d("1000.004")), std::nullopt);
    EXPECT_EQ(titulos::recusaRateio(d("1000.00"), d("999.99")),
        QStringLiteral("O total do rateio custo ( 999,99 ) não confere com o \nvalor do título "
                       "( 1.000,00 ) !"));
}

TEST(RateioTituloPagar, DueDateReleaseCountsTheTitlesOwnTerm)
{
    const QDate emissao(2025, 3, 1);
    struct Caso {
        const char* nome;
        titulos::PrazoLinha prazo;
        bool pede;
    };
    // Each term lists the company minimum, the account minimum, the settled flag, the issue date
    // and the due date. A 15-day term passes an account minimum of 10 but not a company minimum of
    // 20. An account minimum of 0 replaces the 20, whereas -1 counts as not set and leaves the 20
    // in force.
    const Caso casos[] = {
        // Without a parameters row the term still comes from the title's dates.
        { "no parameters row, term within the account's limit",
            { {}, 10, false, emissao, emissao.addDays(15) }, false },
        { "no parameters row, term too short", { {}, 10, false, emissao, emissao.addDays(5) }, true },
        { "company minimum", { 20, {}, false, emissao, emissao.addDays(15) }, true },
        { "settled title ignores the company minimum", { 20, {}, true, emissao, emissao.addDays(15) },
            false },
        { "account minimum 0 lifts the company's", { 20, 0, false, emissao, emissao.addDays(1) }, false },
        { "negative account minimum is ignored", { 20, -1, false, emissao, emissao.addDays(1) }, true },
    };
    for (const auto& c : casos)
        EXPECT_EQ(titulos::pedeLiberacaoVencimento(c.prazo), c.pede) << c.nome;
}

TEST(RateioTituloPagar, InvoiceLinesLockFromTheSystemCostDate)
{
    const titulos::NotaDoTitulo base { true, QStringLiteral("M"), QStringLiteral("M"), QDate(2025, 1, 1),
        QDate(2025, 2, 1) };
    EXPECT_TRUE(titulos::rateioTravadoPelaNota(base));
    // Every variation starts again from the locked base, so exactly one condition is broken at a
    // time and the unlocking can be put down to it.
    auto n = base;
    // 1 March is later than both dates of the base, so the invoice now falls before the system
    // cost date and its lines stay open.
    n.dataSistemaCusto = QDate(2025, 3, 1);
    EXPECT_FALSE(titulos::rateioTravadoPelaNota(n));
    n = base;
    // Without a system cost date there is no day for the lock to start from.
    n.dataSistemaCusto.reset();
    EXPECT_FALSE(titulos::rateioTravadoPelaNota(n));
    n = base;
    n.origemTitulo = QStringLiteral("O");
    EXPECT_FALSE(titulos::rateioTravadoPelaNota(n));
    n = base;
    n.temNota = false;
    EXPECT_FALSE(titulos::rateioTravadoPelaNota(n));
}

} // namespace
