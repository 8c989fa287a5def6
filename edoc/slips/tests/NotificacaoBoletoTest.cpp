/*
 * Checks when a slip's e-mail is queued, to whom, and with what text and attachment. The fixture
 * adds the notification queries to the shared slip fixture: a first query decides whether the
 * company sends at all, a second brings template, sender and tag values, and others bring
 * addresses, invoice and sequence number. Its members feed those answers at call time, so a test
 * can take away the addresses or the sender between two calls. The outcome is read from the
 * inserts the server recorded, not from a mail service.
 */
#include "edoc/slips/tests/FixtureBoleto.h"

#include <gtest/gtest.h>

namespace {

using namespace boleto_teste;

// Finds a bound value by its exact name. A missing name fails the test and gives an invalid
// variant, so the comparison that follows fails too instead of reading something unrelated.
QVariant parametro(const db::scripted::LogEntry& e, const char* nome)
{
    for (const db::BoundParam& p : e.params)
        if (p.name == QLatin1String(nome))
            return p.value;
    ADD_FAILURE() << "no parameter " << nome;
    return {};
}

// The e-mail of title 1001's slip: a company that sends slips, its template and process, the
// client's entity 55 with its financial addresses.
struct NotificacaoBoleto : FixtureBoleto {
    bool empresaEnvia = true;
    QStringList emails { "financeiro@bompreco.com.br", "contas@bompreco.com.br" };
    QString remetente = "cobranca@frigosul.com.br";
    // Raised before it is answered, so the first notification gets 501.
    double sequencia = 500;

    NotificacaoBoleto()
    {
        server.addHandler(
            "^SELECT 1 FROM NORVA_FIN\\.TITULO_RECEBER T, NORVA_FIN\\.PARAMETROS P", [this](Call&) {
                // The gate is the presence of a row: with one the company sends, with none the
                // process ends before the template is read.
                return Answer::result({ { "1", FieldType::Float } },
                    empresaEnvia ? std::vector<Row> { { 1.0 } } : std::vector<Row> {});
            });
        server.addHandler("^SELECT P\\.ENVIAR_EMAIL_BOLETO", [this](Call&) {
            // One row feeds everything: switches, template, sender, entity and the values behind
            // the tags. Entity 55 must come back as the parameter of the address query below.
            return umaLinha({ { "ENVIAR_EMAIL_BOLETO", 1.0 }, { "ID_AUTO_TEXTO", 4.0 },
                { "ASSUNTO", "Boleto <TITULO_NUMERO_NOTA>" },
                { "MENSAGEM",
                    "<CLIENTE_RAZAO_SOCIAL>, vence em <TITULO_DATA_VENCIMENTO>: <LISTA_ANEXO>. "
                    "<CLIENTE_TOTAL_ABERTOS>De <EMPRESA_RAZAO_SOCIAL> (<EMPRESA_CIDADE>/<EMPRESA_UF>)" },
                { "REMETENTE_DEFAULT", remetente }, { "ID_PROCESSO_NOTIFICACAO", 1.0 },
                { "ID_ENTIDADE", 55.0 }, { "RAZAO_SOCIAL", "MERCADO BOM PREÇO LTDA" },
                { "CLIENTE_CNPJ", "44555666000190" }, { "CODIGO_EMPRESA", 1.0 },
                { "SEQUENCIAL_TITULO_RECEBER", 1001.0 }, { "DATA_VENCIMENTO", QDate(2027, 1, 31) },
                { "EMPRESA_CNPJ", "11222333000181" }, { "EMPRESA_RAZAO_SOCIAL", "FRIGORÍFICO SUL LTDA" },
                { "EMPRESA_ENDERECO", "RUA DAS INDÚSTRIAS 1200" }, { "EMPRESA_CEP", "89809000" },
                { "EMPRESA_UF", "SC" }, { "EMPRESA_CIDADE", "CHAPECÓ" }, { "NOTA_SAIDA", "1501" } });
        });
        server.addHandler("FROM NORVA_VEN\\.ENTIDADE E, NORVA_VEN\\.ENTIDADE_EMAIL M", [this](Call& c) {
            EXPECT_EQ(c.value("ID_ENTIDADE").toDouble(), 55);
            std::vector<Row> r;
            // Each address is a row of its own; the form has to join them into one recipient text.
            for (const QString& e : emails)
                r.push_back({ 55.0, "MERCADO", e, "FI" });
            return Answer::result({ { "CODIGO_ENTIDADE", FieldType::Float }, { "NOME", FieldType::String },
                                      { "EMAIL", FieldType::String }, { "TIPO_MAIL", FieldType::String } },
                r);
        });
        server.addResult("NORVA_NFE\\.NOTA_FISCAL NF",
            { { "NUMERO_NOTA", FieldType::String }, { "SERIE", FieldType::String } }, { { "1501", "1" } });
        server.addHandler("SELECT NORVA.SQ_NOTIFICACAO.NEXTVAL", [this](Call&) {
            return Answer::result({ { "SEQUENCIAL", FieldType::Float } }, { { ++sequencia } });
        });
        server.addAffected("INSERT INTO NORVA.NOTIFICACAO_ANEXO", 1);
        // The closing blank separates the notification table from the attachment table, whose name
        // begins the same way. The checks that count notifications rely on the same blank.
        server.addAffected("INSERT INTO NORVA.NOTIFICACAO ", 1);
    }
};

TEST_F(NotificacaoBoleto, TheSlipGoesToTheFinancialAddressesWithItsTagsAndAttachment)
{
    armazenados[1001] = "%PDF-1.4 guardado";
    EXPECT_TRUE(form->GerarNotificacaoEnvioBoleto(1001, true));
    const auto linhas = server.statements("INSERT INTO NORVA.NOTIFICACAO ");
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(parametro(linhas[0], "DESTINATARIO"), "financeiro@bompreco.com.br;contas@bompreco.com.br");
    EXPECT_EQ(parametro(linhas[0], "REMETENTE"), "cobranca@frigosul.com.br");
    EXPECT_EQ(parametro(linhas[0], "ASSUNTO"), "Boleto 1501");
    // The due date is written day first, the attachment list becomes the file name, and the tag
    // for the client's open total leaves nothing here, so "De" follows the full stop and blank
    // directly.
    EXPECT_EQ(parametro(linhas[0], "MENSAGEM"),
        "MERCADO BOM PREÇO LTDA, vence em 31/01/2027: guardado-1001.pdf. De FRIGORÍFICO SUL LTDA "
        "(CHAPECÓ/SC)");
    EXPECT_EQ(parametro(linhas[0], "TABELA"), "NORVA_FIN.TITULO_RECEBER");
    EXPECT_EQ(parametro(linhas[0], "CHAVE").toString(), "1001");
    const auto anexos = server.statements("INSERT INTO NORVA.NOTIFICACAO_ANEXO");
    ASSERT_EQ(anexos.size(), 1u);
    EXPECT_EQ(parametro(anexos[0], "NOME_ARQUIVO"), "guardado-1001.pdf");
    EXPECT_EQ(parametro(anexos[0], "ANEXO").toByteArray(), "%PDF-1.4 guardado");

    // Without a stored slip the notification goes without attachment.
    armazenados.clear();
    EXPECT_TRUE(form->GerarNotificacaoEnvioBoleto(1001, true));
    // Statements pile up over the test: the second run adds a notification but no attachment, so
    // the counts are 2 and 1.
    EXPECT_EQ(server.statements("INSERT INTO NORVA.NOTIFICACAO ").size(), 2u);
    EXPECT_EQ(server.statements("INSERT INTO NORVA.NOTIFICACAO_ANEXO").size(), 1u);
}

TEST_F(NotificacaoBoleto, NothingIsReadWhenNotSendingOrTheCompanyDoesNotSend)
{
    // Choosing not to send is a success, not a failure, and is decided before the company's
    // parameters are queried.
    EXPECT_TRUE(form->GerarNotificacaoEnvioBoleto(1001, false));
    EXPECT_TRUE(server.statements("NORVA_FIN\\.PARAMETROS P").empty());
    empresaEnvia = false;
    EXPECT_TRUE(form->GerarNotificacaoEnvioBoleto(1001, true));
    EXPECT_TRUE(server.statements("^SELECT P\\.ENVIAR_EMAIL_BOLETO").empty());
    // Without the closing blank the pattern covers both tables, so neither a notification nor an
    // attachment was written.
    EXPECT_TRUE(server.statements("INSERT INTO NORVA.NOTIFICACAO").empty());
}

TEST_F(NotificacaoBoleto, EveryTitleWithoutAddressesIsToldAndAnswersFalse)
{
    emails.clear();
    const QString semDestinatario
        = "ATENÇÃO! É necessário informar o email do destinatário(Grupo Financeiro dos "
          "emails da Entidade) para a NFe 1501 série 1";
    // Two rounds with the same title show that the warning is not held back after its first
    // appearance.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        host.expectMessage(semDestinatario, ui::mrOk, ui::mtWarning);
        EXPECT_FALSE(form->GerarNotificacaoEnvioBoleto(1001, true));
    }
    // With a recipient back in place, the missing sender is reported instead, naming the process
    // whose setting is empty.
    emails = QStringList { "financeiro@bompreco.com.br" };
    remetente.clear();
    host.expectMessage(
        "ATENÇÃO! É necessário informar o email do remetente(Processo Notificação 1) para a NFe 1501 "
        "série 1",
        ui::mrOk, ui::mtWarning);
    EXPECT_FALSE(form->GerarNotificacaoEnvioBoleto(1001, true));
    EXPECT_TRUE(server.statements("INSERT INTO NORVA.NOTIFICACAO").empty());
}

TEST_F(NotificacaoBoleto, ASendRunEmailsStoredSlipsAgainAndTheNewOnesAsTheyAreStored)
{
    titulo["SITUACAO_APROVACAO"] = "A";
    titulo["CODIGO_EMPRESA"] = 1.0;
    titulo["NAO_EMITE_BOLETO_FATURAMENTO"] = 0.0;
    // Four titles that differ in their number alone, so that what separates them below is whether
    // a slip is stored.
    for (double t : { 1001.0, 1002.0, 1003.0, 1004.0 }) {
        titulos.push_back(titulo);
        titulos.back()["SEQUENCIAL_TITULO_RECEBER"] = t;
    }
    for (double t : { 1001.0, 1002.0, 1003.0 })
        armazenados[t] = "%PDF-1.4 guardado";
    // With 1, a title that already has a slip keeps it: 1001 to 1003 are e-mailed from the store
    // and just 1004 is made.
    form->SetEnviaBoletoApenasSeNaoExistir(1);
    EXPECT_TRUE(form->GerarBoleto("M", "N", 0, QDate(2026, 12, 28), "", false, true, false, false));
    EXPECT_EQ(gravados, std::vector<double>({ 1004 }));
    QStringList chaves;
    for (const auto& e : server.statements("INSERT INTO NORVA.NOTIFICACAO "))
        chaves << parametro(e, "CHAVE").toString();
    // The notifications follow the order of the titles, with stored and new slips in the same
    // pass.
    EXPECT_EQ(chaves, QStringList({ "1001", "1002", "1003", "1004" }));
    ASSERT_EQ(shell.requests.size(), 1u) << "only the new slip prints";

    // Invoicing a title the species does not e-mail or print: its slip is still made and stored.
    gravados.clear();
    armazenados.clear();
    shell.requests.clear();
    // Leaves 1001 and 1002; the next line marks the second as not issued at invoicing.
    titulos.resize(2);
    titulos[1]["NAO_EMITE_BOLETO_FATURAMENTO"] = 1.0;
    form->SetEnviaBoletoApenasSeNaoExistir(0);
    EXPECT_TRUE(form->GerarBoleto("A", "N", 0, QDate(2026, 12, 28), "", false, true, false, false));
    EXPECT_EQ(gravados, std::vector<double>({ 1001, 1002 }));
    // Four notifications from the first run plus one for 1001; title 1002 is stored without an
    // e-mail.
    EXPECT_EQ(server.statements("INSERT INTO NORVA.NOTIFICACAO ").size(), 5u);
    ASSERT_EQ(shell.requests.size(), 1u);
}

} // namespace
