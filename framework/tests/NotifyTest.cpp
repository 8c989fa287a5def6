#include <QDir>
#include <QTemporaryDir>

#include "frame/U_NORVA.h"
#include "framework/U_Notify.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/sys/TextFile.h"
#include "platform/ui/ScriptedHost.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;

class NotifyTest : public ::testing::Test {
protected:
    NotifyTest()
        : connection(server)
        , database(QString::fromLatin1(kDataBase))
    {
        database.Attach(connection);
        host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
        server.addHandler("SELECT NORVA.SQ_NOTIFICACAO.NEXTVAL SEQUENCIAL FROM DUAL", [this](Call&) {
            return Answer::result({ { "SEQUENCIAL", FieldType::Float } }, { { double(++sequence) } });
        });
        contrato = QDir(dir.path()).filePath("contrato.pdf");
        boleto = QDir(dir.path()).filePath("boleto.pdf");
        sys::writeFileBytes(contrato, QByteArray("%PDF contrato\0\1", 16));
        sys::writeFileBytes(boleto, "%PDF boleto");
    }

    TNotificacoes notificacao(double entidade, const QString& nome, const QString& email)
    {
        TNotificacoes n;
        n.chave = entidade;
        n.nome = nome;
        n.destinatario = email;
        n.remetente = "cobranca@norva.com.br";
        n.assunto = "Boleto <EMPRESA_CNPJ>";
        n.mensagem = "Prezado <nome>, segue o CNPJ <empresa_cnpj>. Anexos: <LISTA_ANEXO>";
        n.tabela = "NORVA_VEN.ENTIDADE";
        n.idProcesso = 1;
        n.codigoEmpresa = 3;
        n.Entidade->idEntidade = entidade;
        n.Entidade->adicionarTag("<EMPRESA_CNPJ>", "12.345.678/0001-90");
        n.Entidade->adicionarTag("<NOME>", nome);
        n.Entidade->adicionarTag("<LISTA_ANEXO>", "");
        n.ListaAnexos.push_back({ "contrato.pdf", contrato, "16 bytes", 0 });
        n.ListaAnexos.push_back({ "boleto.pdf", boleto, "11 bytes", 5 });
        return n;
    }

    QVariant param(const db::scripted::LogEntry& entry, const QString& name) const
    {
        for (const db::BoundParam& p : entry.params)
            if (p.name.compare(name, Qt::CaseInsensitive) == 0)
                return p.value;
        ADD_FAILURE() << "no parameter " << name.toStdString();
        return {};
    }
    QStringList transactions() const
    {
        QStringList events;
        for (const QString& line : server.transcript())
            if (!line.startsWith("SQL:"))
                events << line;
        return events;
    }

    db::scripted::Server server;
    db::scripted::Connection connection;
    db::Database database;
    ui::ScriptedHost host;
    QTemporaryDir dir;
    QString contrato;
    QString boleto;
    int sequence = 99;
    TF_Notify form { nullptr };
};

TEST_F(NotifyTest, TwoRecipientsGiveTwoRowsWithTheirTagsAndAttachments)
{
    server.addAffected("INSERT INTO NORVA.NOTIFICACAO_ANEXO", 1);
    server.addAffected("INSERT INTO NORVA.NOTIFICACAO ", 1);
    TListaNotificacoes lista { notificacao(
                                   5, "FRIGORIFICO BOM BOI", "financeiro@bomboi.com.br;joao@bomboi.com.br"),
        notificacao(7, "CASA DE CARNES SUL", "compras@carnessul.com.br") };

    EXPECT_TRUE(form.notificar(lista));

    const auto rows = server.statements("INSERT INTO NORVA.NOTIFICACAO ");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(param(rows[0], "ID_NOTIFICACAO").toDouble(), 100);
    EXPECT_EQ(param(rows[0], "DESTINATARIO").toString(), "financeiro@bomboi.com.br;joao@bomboi.com.br");
    EXPECT_EQ(param(rows[0], "ASSUNTO").toString(), "Boleto 12.345.678/0001-90");
    EXPECT_EQ(param(rows[0], "MENSAGEM").toString(),
        "Prezado FRIGORIFICO BOM BOI, segue o CNPJ 12.345.678/0001-90. Anexos: contrato.pdf; boleto.pdf");
    EXPECT_EQ(param(rows[0], "TIPO").toString(), "E");
    EXPECT_EQ(param(rows[0], "CHAVE").toString(), "5");
    EXPECT_EQ(param(rows[0], "TABELA").toString(), "NORVA_VEN.ENTIDADE");
    EXPECT_EQ(param(rows[0], "CODIGO_EMPRESA").toDouble(), 3);
    EXPECT_EQ(param(rows[1], "ID_NOTIFICACAO").toDouble(), 101);
    EXPECT_EQ(param(rows[1], "MENSAGEM").toString(),
        "Prezado CASA DE CARNES SUL, segue o CNPJ 12.345.678/0001-90. Anexos: contrato.pdf");

    // The attachment for everybody goes with both, the one for entity 5 with entity 5 only.
    const auto files = server.statements("INSERT INTO NORVA.NOTIFICACAO_ANEXO");
    ASSERT_EQ(files.size(), 3u);
    const std::pair<double, QString> expected[]
        = { { 100, "contrato.pdf" }, { 100, "boleto.pdf" }, { 101, "contrato.pdf" } };
    for (size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(param(files[i], "ID_NOTIFICACAO").toDouble(), expected[i].first);
        EXPECT_EQ(param(files[i], "NOME_ARQUIVO").toString(), expected[i].second);
    }
    EXPECT_EQ(param(files[0], "ANEXO").toByteArray(), QByteArray("%PDF contrato\0\1", 16));
    EXPECT_EQ(transactions(), (QStringList { "START TRANSACTION", "COMMIT" }));
    EXPECT_TRUE(host.shown().empty());
}

TEST_F(NotifyTest, AnyFailedRowLeavesNothingWrittenAndAnswersFalse)
{
    struct Case {
        QString failing;
        int limit; // rows of that kind written before the failure
        QString message;
    };
    const Case cases[] = {
        { "INSERT INTO NORVA.NOTIFICACAO ", 1,
            "Erro ao gerar Notificação. Erro: ORA-01400: cannot insert NULL" },
        { "INSERT INTO NORVA.NOTIFICACAO_ANEXO", 0,
            "Erro ao gerar Anexo Notificação. Erro: ORA-01400: cannot insert NULL" },
        // The last insert succeeding does not hide an earlier failure.
        { "INSERT INTO NORVA.NOTIFICACAO_ANEXO", 1,
            "Erro ao gerar Anexo Notificação. Erro: ORA-01400: cannot insert NULL" },
    };
    for (const Case& c : cases) {
        db::scripted::Server fresh;
        db::scripted::Connection session(fresh);
        database.Detach();
        database.Attach(session);
        fresh.addResult(
            "SELECT NORVA.SQ_NOTIFICACAO.NEXTVAL", { { "SEQUENCIAL", FieldType::Float } }, { { 1.0 } });
        if (c.limit > 0)
            fresh.addAffected(c.failing, 1, c.limit);
        fresh.addError(c.failing, "ORA-01400: cannot insert NULL", 1);
        fresh.addAffected("INSERT INTO NORVA.NOTIFICACAO_ANEXO", 1);
        fresh.addAffected("INSERT INTO NORVA.NOTIFICACAO ", 1);
        TListaNotificacoes lista { notificacao(5, "FRIGORIFICO BOM BOI", "financeiro@bomboi.com.br"),
            notificacao(7, "CASA DE CARNES SUL", "compras@carnessul.com.br") };
        host.expectMessage(c.message, ui::mrOk, ui::mtError);

        EXPECT_FALSE(form.notificar(lista)) << c.failing.toStdString();
        host.verify();
        QStringList events;
        for (const QString& line : fresh.transcript())
            if (!line.startsWith("SQL:"))
                events << line;
        EXPECT_EQ(events, (QStringList { "START TRANSACTION", "ROLLBACK" })) << c.failing.toStdString();
        database.Detach();
    }
    database.Attach(connection);

    TListaNotificacoes vazia;
    EXPECT_FALSE(form.notificar(vazia));
    EXPECT_TRUE(server.log().empty());
}

TEST_F(NotifyTest, AddressCheck)
{
    const std::pair<QString, bool> cases[] = {
        { "a@b.com", false }, // seven characters
        { "ab@c.com", true },
        { "joao silva@bomboi.com.br", true }, // blanks are not refused
        { "joao@@bomboi.com", false },
        { "joao@bomboi", false },
        { ".joao@bomboi.com", false },
        { "joao@bomboi.com.", false },
        { "@joaobomboi.com", false },
        { "joao.@bomboi.com", false },
        { "joao@.bomboi.com", false },
        { "joão@bomboi.com", false },
        { "joao#1@bomboi.com", false },
        { "joao;ana@bomboi.com", false },
    };
    for (const auto& [email, valid] : cases)
        EXPECT_EQ(ValidaEmail(email), valid) << email.toStdString();
}

TEST_F(NotifyTest, ValidationStopsAtTheFirstFaultWithItsMessage)
{
    struct Case {
        QString field;
        QString value;
        QString message; // empty: the list passes
    };
    const Case cases[] = {
        { "destinatario", "a@b.com", "Email Inválido para a Entidade: 5 - FRIGORIFICO BOM BOI!" },
        { "destinatario", "ab@c.com", "" },
        { "destinatario", "fin@bomboi.com.br; compras@bomboi.com.br", "" },
        { "destinatario", "fin@bomboi.com.br;", "Email Inválido para a Entidade: 5 - FRIGORIFICO BOM BOI!" },
        { "destinatario", "  ", "É Necessário informar o Email para a Entidade: 5 - FRIGORIFICO BOM BOI!" },
        { "mensagem", " ", "É Necessário Informar uma Mensagem para a Entidade: 5 - FRIGORIFICO BOM BOI!" },
        { "remetente", "", "É Necessário Informar o Remetente para a Entidade: 5 - FRIGORIFICO BOM BOI!" },
        { "assunto", "", "É Necessário Informar o Assunto para a Entidade: 5 - FRIGORIFICO BOM BOI!" },
    };
    for (const Case& c : cases) {
        TNotificacoes n = notificacao(5, "FRIGORIFICO BOM BOI", "fin@bomboi.com.br");
        if (c.field == "destinatario")
            n.destinatario = c.value;
        else if (c.field == "mensagem")
            n.mensagem = c.value;
        else if (c.field == "remetente")
            n.remetente = c.value;
        else
            n.assunto = c.value;
        TListaNotificacoes lista { n };
        if (!c.message.isEmpty())
            host.expectMessage(c.message, ui::mrOk, ui::mtWarning);
        EXPECT_EQ(form.validarListaDeEmail(lista), c.message.isEmpty()) << c.value.toStdString();
        host.verify();
    }
    EXPECT_TRUE(server.log().empty());
}

TEST_F(NotifyTest, FileSizesAsText)
{
    const std::pair<qint64, QString> cases[] = {
        { 0, " bytes" },
        { -1, "-1 bytes" },
        { 1024, "1024 bytes" },
        { 1536, "1,5 Kb" },
        { 1048576, "1024 Kb" },
        { 3 * 1048576 + 524288, "3,5 Mb" },
        { 1073741825, "1 Gb" },
    };
    for (const auto& [size, text] : cases)
        EXPECT_EQ(FormataTamanhoArquivo(size), text) << size;
    EXPECT_EQ(TF_Notify::getTamanhoArquivoFormatado(boleto), "11 bytes");
    EXPECT_EQ(TF_Notify::getTamanhoArquivoFormatado(QDir(dir.path()).filePath("nada.pdf")), "-1 bytes");
}

TEST_F(NotifyTest, AFileIsAttachedOnce)
{
    EXPECT_TRUE(form.adicionarAnexo({ "Contrato.pdf", contrato, "16 bytes", 0 }, 5));
    host.expectMessage(
        "ATENÇÃO: O Arquivo \"contrato.PDF\" já foi anexado. Por favor verifique.", ui::mrOk, ui::mtWarning);
    EXPECT_FALSE(form.adicionarAnexo({ "contrato.PDF", contrato, "16 bytes", 0 }, 0));
    host.verify();
    ASSERT_EQ(form.listaAnexos.size(), 1u);
    EXPECT_EQ(form.listaAnexos[0].idEntidade.toInt(), 5);
    form.removerAnexo("Contrato.pdf");
    EXPECT_TRUE(form.listaAnexos.empty());
}

TEST_F(NotifyTest, NewAddressesAreRegisteredInLowerCase)
{
    server.addResult("FROM NORVA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = :ID_ENTIDADE",
        { { "ID_ENTIDADE_EMAIL", FieldType::Float } }, { { 1.0 } }, 1);
    server.addResult("FROM NORVA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = :ID_ENTIDADE",
        { { "ID_ENTIDADE_EMAIL", FieldType::Float } }, {});
    server.addError("INSERT INTO NORVA_VEN.ENTIDADE_EMAIL", "ORA-00001: unique constraint violated", 1);
    server.addAffected("INSERT INTO NORVA_VEN.ENTIDADE_EMAIL", 1);
    form.idProcesso = 2;
    TListaNotificacoes lista { notificacao(
        5, "FRIGORIFICO BOM BOI", "Fin@BomBoi.com.br;\r\nCompras@bomboi.com.br; ;Outro@bomboi.com.br") };

    form.GravaEmailsEntidade(lista);

    const auto lookups = server.statements("FROM NORVA_VEN.ENTIDADE_EMAIL WHERE");
    ASSERT_EQ(lookups.size(), 3u);
    EXPECT_EQ(param(lookups[0], "EMAIL").toString(), "fin@bomboi.com.br");
    EXPECT_EQ(param(lookups[0], "TIPO_MAIL").toString(), "CP");
    // The first is registered already; the second fails and is passed over; the third is written.
    const auto inserts = server.statements("INSERT INTO NORVA_VEN.ENTIDADE_EMAIL");
    ASSERT_EQ(inserts.size(), 2u);
    EXPECT_EQ(param(inserts[0], "EMAIL").toString(), "compras@bomboi.com.br");
    EXPECT_EQ(param(inserts[1], "EMAIL").toString(), "outro@bomboi.com.br");
    EXPECT_EQ(param(inserts[1], "ID_ENTIDADE").toDouble(), 5);
    EXPECT_EQ(
        transactions(), (QStringList { "START TRANSACTION", "ROLLBACK", "START TRANSACTION", "COMMIT" }));
    EXPECT_TRUE(host.shown().empty());
}

} // namespace
