// A payable title's origin in its form: leaving the invoice origins asks before unlinking the
// invoices, No gives the origin back, and the unlinking is written only by the title's save, in its
// transaction; an origin without invoices asks nothing.

#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "payables/titles/tests/AbaTituloTeste.h"
#include "platform/ui/Person.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;
using db::scripted::LogEntry;

constexpr int kOutrasDespesas = 3;
constexpr int kPrevisoes = 4;
const QString kPergunta
    = QStringLiteral("As notas relacionadas ao título serão excluidas!\nConfirma a exclusão?");

class OrigemTituloPagar : public titulos_teste::AbaTituloPagar {
protected:
    int notas = 2;

    void regras() override
    {
        server.addHandler(QStringLiteral("COUNT\\(\\*\\) QTDE FROM \\("), [this](Call&) {
            return Answer::result({ { "QTDE", FieldType::Float } }, { { double(notas) } });
        });
        server.addAffected(
            QStringLiteral(
                "^UPDATE /\\*PRG #4044\\*/ NORVA_FIN\\.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL"),
            1);
        server.addAffected(QStringLiteral("^DELETE /\\*PRG #4044\\*/ FROM NORVA_MAT\\.VENCIMENTOS_NOTA"), 2);
    }

    // The statements sent, in order, that match the pattern.
    QStringList enviados(const QString& padrao) const
    {
        QStringList r;
        const QRegularExpression re(padrao);
        for (const auto& e : server.log())
            if (re.match(e.line()).hasMatch())
                r << e.line();
        return r;
    }

    static void escolhe(TF_Titulo_Pagar_Detalhe& t, int posicao)
    {
        t.RG_Origem.SetEnabled(true);
        t.RG_Origem.SetReadOnly(false);
        for (int i = 0; i < t.RG_Origem.Items().size(); ++i)
            t.RG_Origem.SetItemEnabled(i, true);
        ui::person::focus(t.RG_Origem);
        ui::person::choose(t.RG_Origem, posicao);
    }
};

TEST_F(OrigemTituloPagar, NoGivesTheOriginBackAndALeftTitleKeepsItsInvoices)
{
    TF_Titulo_Pagar lista(nullptr);
    altera(lista, [&](ui::Form& f) {
        auto& t = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
        host.expectMessage(kPergunta, ui::mrNo, ui::mtWarning);
        escolhe(t, kOutrasDespesas);
        EXPECT_EQ(t.MainTable->FieldByName(QStringLiteral("ORIGEM"))->AsString(), QStringLiteral("M"));
        EXPECT_TRUE(t.TabSheet6.TabVisible());
        host.expectMessage(kPergunta, ui::mrYes, ui::mtWarning);
        escolhe(t, kOutrasDespesas);
        EXPECT_EQ(t.MainTable->FieldByName(QStringLiteral("ORIGEM"))->AsString(), QStringLiteral("D"));
        EXPECT_FALSE(t.TabSheet6.TabVisible());
        fecha(t);
    });
    EXPECT_TRUE(
        enviados(QStringLiteral("^SQL: (UPDATE|DELETE).*(SEQUENCIAL_NOTA_ENTRADA = NULL|VENCIMENTOS_NOTA)"))
            .isEmpty());
}

TEST_F(OrigemTituloPagar, TheInvoicesAreUnlinkedInTheTitlesSaveTransaction)
{
    TF_Titulo_Pagar lista(nullptr);
    altera(lista, [&](ui::Form& f) {
        auto& t = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
        host.expectMessage(kPergunta, ui::mrYes, ui::mtWarning);
        escolhe(t, kOutrasDespesas);
        EXPECT_TRUE(enviados(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA = NULL")).isEmpty());
        ui::person::click(t.B_Grava);
    });
    const QStringList passos
        = enviados(QStringLiteral("^(START TRANSACTION|COMMIT|SQL: UPDATE /\\*PRG #404[34]\\*/ "
                                  "NORVA_FIN\\.TITULO_PAGAR SET|SQL: DELETE /\\*PRG #4044\\*/ FROM "
                                  "NORVA_MAT\\.VENCIMENTOS_NOTA)"));
    const QString todos = passos.join(QLatin1Char('\n'));
    const qsizetype inicio = passos.indexOf(QStringLiteral("START TRANSACTION"));
    ASSERT_GE(inicio, 0) << todos.toStdString();
    ASSERT_GE(passos.size(), inicio + 5) << todos.toStdString();
    EXPECT_TRUE(passos[inicio + 1].contains(QLatin1String("SEQUENCIAL_NOTA_ENTRADA = NULL")))
        << todos.toStdString();
    EXPECT_TRUE(passos[inicio + 2].contains(QLatin1String("VENCIMENTOS_NOTA"))) << todos.toStdString();
    EXPECT_TRUE(passos[inicio + 3].contains(QLatin1String("/*PRG #4043*/"))) << todos.toStdString();
    EXPECT_EQ(passos[inicio + 4], QStringLiteral("COMMIT")) << todos.toStdString();
}

TEST_F(OrigemTituloPagar, AForecastWithoutInvoicesAsksNothingAndHidesTheInvoicePage)
{
    notas = 0;
    TF_Titulo_Pagar lista(nullptr);
    altera(lista, [&](ui::Form& f) {
        auto& t = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
        escolhe(t, kPrevisoes);
        EXPECT_FALSE(t.TabSheet6.TabVisible());
        EXPECT_FALSE(t.Label32.Visible());
        fecha(t);
    });
}

} // namespace
