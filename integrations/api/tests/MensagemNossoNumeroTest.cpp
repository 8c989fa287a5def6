/*
 * Checks the warning about an account's slip-number range against a scripted database and a
 * scripted dialog host. The fixture answers the range query from members that each test changes
 * between calls, and the routine's return value, the form it shows and the SQL it sends are then
 * compared. A form has to be expected before the call that opens it.
 */
#include "framework/ModuleContext.h"
#include "integrations/api/U_MensagemNossoNumero.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/ui/ScriptedHost.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;

// The account 77 of bank 1 answers the row set by the case; other keys have none.
struct VerificaFaixa : ::testing::Test {
    // Declared ahead of the connection, which is built from it; members are created in this order
    // and destroyed in reverse.
    db::scripted::Server server;
    db::scripted::Connection sessao { server };
    ModuleContext contexto;
    ui::ScriptedHost host;
    // The handler reads these members at each call, so a test can change them between calls. An
    // invalid QVariant stands for NULL.
    QVariant numeroBoleto = 999.0;
    QVariant fim = 1000.0;
    bool falha = false;

    VerificaFaixa()
    {
        // The routine receives just the bank and the account, so it reaches the scripted
        // connection through this context.
        contexto.database().Attach(sessao);
        host.onFailure = [](const QString& f) { ADD_FAILURE() << f.toStdString(); };
        server.addHandler("^SELECT /\\*PRG# 4405\\*/", [this](Call& c) {
            // Tested ahead of the keys, so a failure wins whatever account is asked for.
            if (falha)
                return Answer::failure(QStringLiteral("ORA-00942: table or view does not exist"));
            // The row below gives its values by position and must follow this order.
            const std::vector<db::Column> colunas
                = { { "TIPO_NUMERACAO_BOLETO", FieldType::String }, { "NUMERO_BOLETO", FieldType::Float },
                      { "NOME_BANCO", FieldType::String }, { "NOME_CONTA", FieldType::String },
                      { "NOSSO_NUMERO_INI", FieldType::Float }, { "NOSSO_NUMERO_FIM", FieldType::Float },
                      { "FLAG_MENSAGEM", FieldType::Float }, { "QUANTIDADE_RESTA_MSG", FieldType::Float } };
            if (c.value("CODIGO_BANCO").toDouble() != 1
                || c.value("SEQUENCIAL_CONTA_CORRENTE").toDouble() != 77)
                return Answer::result(colunas, {});
            return Answer::result(
                colunas, { { "C", numeroBoleto, "Banco Sul", "123-4(Cobrança)", 1.0, fim, 0.0, 5.0 } });
        });
    }
};

TEST_F(VerificaFaixa, ShowsTheAccountsMessageInTheFormAndAnswersWhetherTheRangeRanOut)
{
    // With the range ending at 1000, a last number of 999 leaves one, which warns and answers
    // false; 1000 leaves none and answers true.
    const struct {
        double ultimo;
        bool acabou;
        const char* inicio;
    } casos[] = {
        { 999, false, "A faixa de nosso-número atual da conta corrente 123-4(Cobrança) está acabando!!\r" },
        { 1000, true, "A faixa de nosso-número da conta corrente 123-4(Cobrança) acabou!\r" },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ultimo);
        numeroBoleto = c.ultimo;
        QString mostrada;
        QVariant conta;
        // The callback plays the user while the form is open: it copies the text and the account
        // out for the checks below, then clicks the button. The cast holds because the expectation
        // names this form class.
        host.expectForm(QStringLiteral("TF_MensagemNossoNumero"), [&](ui::Form& f) {
            auto& form = static_cast<TF_MensagemNossoNumero&>(f);
            EXPECT_EQ(form.Caption(), "Limite da Faixa de Nosso Número atingido ...");
            EXPECT_EQ(form.B_Sair.Caption(), "&Ok");
            mostrada = form.lblMensagem.Caption();
            conta = form.SeqNumeroConta;
            form.B_Sair.Click();
        });
        EXPECT_EQ(VerificaFaixaNossoNumero(1.0, 77.0), c.acabou);
        EXPECT_TRUE(mostrada.startsWith(QString::fromUtf8(c.inicio))) << mostrada.toStdString();
        EXPECT_EQ(conta.toDouble(), 77);
        host.verify();
    }
    const auto enviadas = server.statements("PRG# 4405");
    // One query for each call; the assertion also guards the index below.
    ASSERT_EQ(enviadas.size(), 2u);
    EXPECT_TRUE(
        enviadas[0].text.contains("NORVA_FIN.BANCO B, NORVA_FIN.AGENCIA A, NORVA_FIN.CONTA_CORRENTE CC"));
}

TEST_F(VerificaFaixa, NoRowNoRangeEndOrAFailureShowsNothingAndAnswersFalse)
{
    EXPECT_FALSE(VerificaFaixaNossoNumero(1.0, 78.0));
    // With no end to the range even 5000 gives no message. The NULL stays set for the failure
    // case, where the handler fails before building a row.
    fim = QVariant();
    numeroBoleto = 5000.0;
    EXPECT_FALSE(VerificaFaixaNossoNumero(1.0, 77.0));
    falha = true;
    EXPECT_FALSE(VerificaFaixaNossoNumero(1.0, 77.0));
    EXPECT_TRUE(host.shown().empty());
    host.verify();
}

} // namespace
