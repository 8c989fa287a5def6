/*
 * Exercises the notification composer at two levels: its methods called directly with lists built
 * in code, and its form driven by simulated clicks, keys and dialog answers. A scripted server
 * replies to the SQL and logs it, and a scripted host answers message boxes and file dialogs, so a
 * test registers its replies and expectations first, acts, and then reads the log. The second
 * fixture derives from the first and adds what the form needs in order to open and fill its
 * recipients. Notification ids come from a counter in the fixture, which is why the expected ids
 * are fixed numbers. Tests that need a server with different rules swap the connection of the
 * shared database and put the original back at the end.
 */
#include <functional>

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "frame/U_NORVA.h"
#include "framework/DialogosGlobais.h"
#include "framework/U_Notify.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/sys/Files.h"
#include "platform/sys/Shell.h"
#include "platform/sys/TextFile.h"
#include "platform/ui/Application.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;

// Base fixture: a database on a scripted server, a scripted host for dialogs, two real files in a
// temporary folder and a composer that is not shown. The composer is declared last, so it is
// destroyed before the database, host and files declared above it.
class NotifyTest : public ::testing::Test {
protected:
    NotifyTest()
        : connection(server)
        , database(QString::fromLatin1(kDataBase))
    {
        database.Attach(connection);
        // Failures noticed by the host become test failures, so a dialog that goes against the
        // script is not lost.
        host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
        server.addHandler("SELECT NORVA.SQ_NOTIFICACAO.NEXTVAL SEQUENCIAL FROM DUAL", [this](Call&) {
            // Incremented before use: with the counter starting at 99, the first notification of a
            // test gets id 100 and the next 101.
            return Answer::result({ { "SEQUENCIAL", FieldType::Float } }, { { double(++sequence) } });
        });
        contrato = QDir(dir.path()).filePath("contrato.pdf");
        boleto = QDir(dir.path()).filePath("boleto.pdf");
        // The length is given because the content holds a null byte, at which a plain C string
        // would end. The 16 bytes are 13 of text, the two escapes and the literal's own
        // terminator. The tests compare the stored attachment with these same bytes.
        sys::writeFileBytes(contrato, QByteArray("%PDF contrato\0\1", 16));
        sys::writeFileBytes(boleto, "%PDF boleto");
    }

    // A notification that passes validation when the address is valid. The tags in the texts
    // differ in case from the registered ones on purpose, to show that replacement ignores case.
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
        // Registered empty: the file names that appear in the sent message are filled in while
        // notifying.
        n.Entidade->adicionarTag("<LISTA_ANEXO>", "");
        n.ListaAnexos.push_back({ "contrato.pdf", contrato, "16 bytes", 0 });
        // The last value is the entity the file belongs to, with 0 standing for all. Both files
        // are listed in each notification, so sending must drop this one for any entity other than
        // 5.
        n.ListaAnexos.push_back({ "boleto.pdf", boleto, "11 bytes", 5 });
        return n;
    }

    // Finds a bound parameter by name, ignoring case. A missing one fails the test and gives an
    // invalid value, so the caller's comparison still runs instead of crashing.
    QVariant param(const db::scripted::LogEntry& entry, const QString& name) const
    {
        for (const db::BoundParam& p : entry.params)
            if (p.name.compare(name, Qt::CaseInsensitive) == 0)
                return p.value;
        ADD_FAILURE() << "no parameter " << name.toStdString();
        return {};
    }
    // Keeps the transaction events of the transcript by dropping its SQL lines. It reads the
    // fixture's own server, so a test running on another server has to filter that one's
    // transcript itself.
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
    // The space at the end matters: without it the text would also match the inserts into
    // NOTIFICACAO_ANEXO, here and wherever the logged statements are counted.
    server.addAffected("INSERT INTO NORVA.NOTIFICACAO ", 1);
    TListaNotificacoes lista { notificacao(
                                   5, "FRIGORIFICO BOM BOI", "financeiro@bomboi.com.br;joao@bomboi.com.br"),
        notificacao(7, "CASA DE CARNES SUL", "compras@carnessul.com.br") };

    EXPECT_TRUE(form.notificar(lista));

    const auto rows = server.statements("INSERT INTO NORVA.NOTIFICACAO ");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(param(rows[0], "ID_NOTIFICACAO").toDouble(), 100);
    // Several addresses of one entity stay together in one row, separated by semicolons. Rows are
    // counted per notification, not per address.
    EXPECT_EQ(param(rows[0], "DESTINATARIO").toString(), "financeiro@bomboi.com.br;joao@bomboi.com.br");
    EXPECT_EQ(param(rows[0], "ASSUNTO").toString(), "Boleto 12.345.678/0001-90");
    // The list of attachments is built per notification: both names for entity 5, joined by "; ",
    // and just the common file for entity 7 below.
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
    // Two files for entity 5 and one for entity 7. The assertion stops the test here because the
    // loop indexes a table of exactly three entries.
    ASSERT_EQ(files.size(), 3u);
    const std::pair<double, QString> expected[]
        = { { 100, "contrato.pdf" }, { 100, "boleto.pdf" }, { 101, "contrato.pdf" } };
    for (size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(param(files[i], "ID_NOTIFICACAO").toDouble(), expected[i].first);
        EXPECT_EQ(param(files[i], "NOME_ARQUIVO").toString(), expected[i].second);
    }
    // The comparison covers the null bytes, so content cut at the first of them would fail.
    EXPECT_EQ(param(files[0], "ANEXO").toByteArray(), QByteArray("%PDF contrato\0\1", 16));
    // Each notification with its attachments in a transaction of its own.
    EXPECT_EQ(transactions(), (QStringList { "START TRANSACTION", "COMMIT", "START TRANSACTION", "COMMIT" }));
    EXPECT_TRUE(host.shown().empty());
}

TEST_F(NotifyTest, AFailedRowIsReportedAndTheOthersAreStillWritten)
{
    // Two notifications: entity 5 with contrato.pdf and boleto.pdf, entity 7 with contrato.pdf.
    struct Case {
        const char* name;
        QString failing;
        int limit; // rows of that kind written before the failure
        QString message;
        QList<double> notifications; // ids written
        QStringList attachments; // "id file" written
    };
    // Both messages end with the text of the server's error, so the person sees the cause and not
    // just which step failed.
    const QString notificacaoFalha = "Erro ao gerar Notificação. Erro: ORA-01400: cannot insert NULL";
    const QString anexoFalha = "Erro ao gerar Anexo Notificação. Erro: ORA-01400: cannot insert NULL";
    // A lost notification takes its attachments with it, and its id stays used: in the first case
    // the surviving row has id 2. A lost attachment leaves its notification and the other files in
    // place.
    const Case cases[] = {
        { "the first notification: the second is written with its file", "INSERT INTO NORVA.NOTIFICACAO ", 0,
            notificacaoFalha, { 2 }, { "2 contrato.pdf" } },
        { "the first attachment: the rest go on", "INSERT INTO NORVA.NOTIFICACAO_ANEXO", 0, anexoFalha,
            { 1, 2 }, { "1 boleto.pdf", "2 contrato.pdf" } },
        { "the last attachment: an earlier success does not hide it", "INSERT INTO NORVA.NOTIFICACAO_ANEXO",
            2, anexoFalha, { 1, 2 }, { "1 contrato.pdf", "1 boleto.pdf" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own server, since rules added for one case would still answer in the
        // next, and the ids start again from 1.
        db::scripted::Server fresh;
        db::scripted::Connection session(fresh);
        database.Detach();
        database.Attach(session);
        double sequencia = 0;
        fresh.addHandler("SELECT NORVA.SQ_NOTIFICACAO.NEXTVAL", [&sequencia](Call&) {
            return Answer::result({ { "SEQUENCIAL", FieldType::Float } }, { { ++sequencia } });
        });
        // The order of the rules sets the moment of failure: the limited successes are used up
        // first, then the single error, then the unlimited successes. With a limit of 2, the
        // inserts of files 1 and 2 succeed, the third fails, and that is contrato.pdf of
        // notification 2. With 0 the first insert fails.
        if (c.limit > 0)
            fresh.addAffected(c.failing, 1, c.limit);
        fresh.addError(c.failing, "ORA-01400: cannot insert NULL", 1);
        fresh.addAffected("INSERT INTO NORVA.NOTIFICACAO_ANEXO", 1);
        fresh.addAffected("INSERT INTO NORVA.NOTIFICACAO ", 1);
        TListaNotificacoes lista { notificacao(5, "FRIGORIFICO BOM BOI", "financeiro@bomboi.com.br"),
            notificacao(7, "CASA DE CARNES SUL", "compras@carnessul.com.br") };
        host.expectMessage(c.message, ui::mrOk, ui::mtError);

        // One failure is enough for a false result, even when other rows were written.
        EXPECT_FALSE(form.notificar(lista));
        host.verify();
        QList<double> notifications;
        // The log also holds the refused statements, so only those without an error count as
        // written.
        for (const auto& e : fresh.statements("INSERT INTO NORVA.NOTIFICACAO "))
            if (e.error.isEmpty())
                notifications << param(e, "ID_NOTIFICACAO").toDouble();
        QStringList attachments;
        for (const auto& e : fresh.statements("INSERT INTO NORVA.NOTIFICACAO_ANEXO"))
            if (e.error.isEmpty())
                attachments << QString::number(param(e, "ID_NOTIFICACAO").toDouble()) + u' '
                        + param(e, "NOME_ARQUIVO").toString();
        EXPECT_EQ(notifications, c.notifications);
        EXPECT_EQ(attachments, c.attachments);
        // Each notification commits with its own attachments.
        QStringList events;
        for (const QString& line : fresh.transcript())
            if (!line.startsWith("SQL:"))
                events << line;
        // One commit per notification written: one in the first case, two in the others, where a
        // refused attachment does not undo its notification.
        EXPECT_EQ(events.count("COMMIT"), c.notifications.size());
        // The session of this case ends with the loop body, so the database has to let go of it
        // first.
        database.Detach();
    }
    database.Attach(connection);

    TListaNotificacoes vazia;
    // An empty list counts as not sent, and it reaches no server: the fixture's log is still empty
    // after all the cases ran elsewhere.
    EXPECT_FALSE(form.notificar(vazia));
    EXPECT_TRUE(server.log().empty());
}

// With a transaction already open, notifying neither starts nor ends one. The single start and
// commit in the transcript are the caller's, who can therefore still undo the rows together with
// its own work.
TEST_F(NotifyTest, InsideTheCallersTransactionTheRowsJoinIt)
{
    server.addAffected("INSERT INTO NORVA.NOTIFICACAO_ANEXO", 1);
    server.addAffected("INSERT INTO NORVA.NOTIFICACAO ", 1);
    TListaNotificacoes lista { notificacao(7, "CASA DE CARNES SUL", "compras@carnessul.com.br") };
    database.StartTransaction();
    EXPECT_TRUE(form.notificar(lista));
    EXPECT_TRUE(database.InTransaction()) << "the caller commits";
    database.Commit();
    EXPECT_EQ(server.statements("INSERT INTO NORVA.NOTIFICACAO ").size(), 1u);
    EXPECT_EQ(transactions(), (QStringList { "START TRANSACTION", "COMMIT" }));
    EXPECT_TRUE(host.shown().empty());
}

TEST_F(NotifyTest, AddressCheck)
{
    // The shortest accepted address has eight characters. The rest covers a doubled or leading @,
    // a dot at either end or next to the @, a domain without a dot, and refused characters. The
    // semicolon is among these, so a list of addresses must be split before each one is checked.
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
    // The address field may hold several addresses separated by semicolons, with a blank after the
    // separator allowed. A semicolon at the end leaves an empty last address, which is invalid,
    // whereas a field of blanks alone is reported as missing.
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
        // Each case starts from a valid notification and spoils one field, so the message can come
        // from that field alone.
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
    // Validation works on the list in memory and sends nothing to the server, not even when it
    // passes.
    EXPECT_TRUE(server.log().empty());
}

TEST_F(NotifyTest, FileSizesAsText)
{
    // A unit is taken when the size exceeds it, not when it equals it: 1024 stays in bytes and
    // 1048576 is shown as 1024 Kb, while one byte above 1073741824 gives 1 Gb. Fractions use a
    // comma, as 1536 / 1024 = 1,5. Zero leaves the number out.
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
    // A file that does not exist has size -1, which goes through the same formatting.
    EXPECT_EQ(TF_Notify::getTamanhoArquivoFormatado(QDir(dir.path()).filePath("nada.pdf")), "-1 bytes");
}

// The name identifies an attachment, ignoring case. The entity plays no part: the second attempt
// is for all entities and is refused although the first was for entity 5. The message quotes the
// name as it was just offered, and the entry already in the list stays as it is.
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

// Registers the addresses of a list that the entity does not have yet. The text is split at
// semicolons, line breaks around an address are dropped and blank pieces skipped, so the four
// pieces here give three lookups.
TEST_F(NotifyTest, NewAddressesAreRegisteredInLowerCase)
{
    // This answer serves one lookup, which makes the first address a registered one. The rule
    // after it answers the remaining lookups with no row.
    server.addResult("FROM NORVA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = :ID_ENTIDADE",
        { { "ID_ENTIDADE_EMAIL", FieldType::Float } }, { { 1.0 } }, 1);
    server.addResult("FROM NORVA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = :ID_ENTIDADE",
        { { "ID_ENTIDADE_EMAIL", FieldType::Float } }, {});
    server.addError("INSERT INTO NORVA_VEN.ENTIDADE_EMAIL", "ORA-00001: unique constraint violated", 1);
    server.addAffected("INSERT INTO NORVA_VEN.ENTIDADE_EMAIL", 1);
    // The notification itself carries process 1, yet the type looked up below is "CP", the one of
    // process 2: the form's process decides, not the one in the list.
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
    // Both attempts are logged, the refused one included.
    ASSERT_EQ(inserts.size(), 2u);
    EXPECT_EQ(param(inserts[0], "EMAIL").toString(), "compras@bomboi.com.br");
    EXPECT_EQ(param(inserts[1], "EMAIL").toString(), "outro@bomboi.com.br");
    EXPECT_EQ(param(inserts[1], "ID_ENTIDADE").toDouble(), 5);
    // Each address has a transaction of its own, so the refused insert is rolled back without
    // touching the one after it, and without any message to the person.
    EXPECT_EQ(
        transactions(), (QStringList { "START TRANSACTION", "ROLLBACK", "START TRANSACTION", "COMMIT" }));
    EXPECT_TRUE(host.shown().empty());
}

} // namespace

namespace {

using ui::person::click;

// The composer driven through its form: two entities of the caller, their addresses on the
// server, the senders of process 1, a message template and one address to pick.
class NotifyFormTest : public NotifyTest {
protected:
    // Fills the caller's list with the entities 5 and 7. Each entry pairs the id as text with the
    // entity object that carries the tags for its texts.
    NotifyFormTest()
    {
        regras(server);
        for (const auto& [id, nome] :
            { std::pair { 5, "FRIGORIFICO BOM BOI" }, std::pair { 7, "CASA DE CARNES SUL" } }) {
            auto entidade = std::make_shared<TEntidade>();
            entidade->idEntidade = id;
            entidade->adicionarTag("<EMPRESA_CNPJ>", "12.345.678/0001-90");
            entidade->adicionarTag("<NOME>", nome);
            entidades.emplace_back(QString::number(id), entidade);
        }
    }
    // Installs the answers the form needs while opening, looking up and sending. It takes the
    // server as a parameter because some tests run the form against a server of their own.
    void regras(db::scripted::Server& s)
    {
        // The base fixture has already given its own server this handler. Any other server gets it
        // here, drawing on the same counter.
        if (&s != &server)
            s.addHandler("SELECT NORVA.SQ_NOTIFICACAO.NEXTVAL SEQUENCIAL FROM DUAL", [this](Call&) {
                return Answer::result({ { "SEQUENCIAL", FieldType::Float } }, { { double(++sequence) } });
            });
        // The blanks around the user name are deliberate: a test checks that the form trims it
        // before asking for the senders.
        s.addResult("SELECT USER FROM DUAL", { { "USER", FieldType::String, 30 } }, { { " NORVA " } });
        // No rows, just the columns of the recipients' dataset, which the form then fills with one
        // row per entity.
        s.addResult("WHERE 1 = 2",
            { { "SELECIONADO", FieldType::Float }, { "ID_ENTIDADE", FieldType::Float },
                { "CODIGO_CLIENTE", FieldType::Float }, { "RAZAO_SOCIAL", FieldType::String, 60 },
                { "EMAIL", FieldType::String, 4000 } },
            {});
        s.addResult("FROM NORVA.PROCESSO_NOTIFICACAO",
            { { "REMETENTE_DEFAULT", FieldType::String, 100 }, { "ORDEM", FieldType::Float } },
            { { "cobranca@norva.com.br", 1.0 }, { "joao@norva.com.br", 2.0 } });
        // The two queries that join entities and addresses differ in the order of their tables.
        // This one, with the entity first, loads the recipients; the one with the address first,
        // further down, feeds the address lookup.
        s.addHandler("FROM NORVA_VEN.ENTIDADE E, NORVA_VEN.ENTIDADE_EMAIL EE", [](Call& call) {
            const std::vector<db::Column> columns { { "CODIGO_ENTIDADE", FieldType::Float },
                { "NOME", FieldType::String, 60 }, { "EMAIL", FieldType::String, 100 },
                { "TIPO_MAIL", FieldType::String, 2 } };
            // The addresses come back with mixed types, so choosing those that suit the process is
            // left to the form. Entity 7 has a row without an address, which must still give a
            // recipient.
            if (call.param("ID_ENTIDADE").value.toDouble() == 5)
                return Answer::result(columns,
                    { { 1001.0, "FRIGORIFICO BOM BOI", "fin@bomboi.com.br", "FI" },
                        { 1001.0, "FRIGORIFICO BOM BOI", "vendas@bomboi.com.br", "PE" },
                        { 1001.0, "FRIGORIFICO BOM BOI", "fin2@bomboi.com.br", "FI" } });
            if (call.param("ID_ENTIDADE").value.toDouble() == 7)
                return Answer::result(columns, { { 1002.0, "CASA DE CARNES SUL", QVariant(), "PE" } });
            return Answer::result(columns);
        });
        s.addResult("FROM NORVA.AUTO_TEXTO T",
            { { "Código", FieldType::Float }, { "Assunto", FieldType::String, 100 },
                { "Mensagem", FieldType::String, 4000 } },
            { { 1.0, "Aviso", "Aviso geral" },
                { 2.0, "Boleto <EMPRESA_CNPJ>", "Prezado <NOME>, segue o boleto." } });
        // The second step of picking a template: the lookup shows the list above, and the chosen
        // subject and message are then read by this query.
        s.addResult("SELECT ASSUNTO, MENSAGEM FROM NORVA.AUTO_TEXTO",
            { { "ASSUNTO", FieldType::String, 100 }, { "MENSAGEM", FieldType::String, 4000 } },
            { { "Boleto <EMPRESA_CNPJ>", "Prezado <NOME>, segue o boleto." } });
        s.addResult("FROM NORVA_VEN.ENTIDADE_EMAIL EE, NORVA_VEN.ENTIDADE E",
            { { "Email", FieldType::String, 100 }, { "Tipo de Email", FieldType::String, 30 } },
            { { "compras@carnessul.com.br", "Compras" } });
        // No address is registered yet, so each one sent to leads to an insert.
        s.addResult("FROM NORVA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = :ID_ENTIDADE",
            { { "ID_ENTIDADE_EMAIL", FieldType::Float } }, {});
        s.addAffected("INSERT INTO NORVA_VEN.ENTIDADE_EMAIL", 1);
    }

    // Opens the composer for process 1 and company 3. The list is passed by address, so the form
    // works on the caller's own list and not on a snapshot; with false the attachment panel stays
    // hidden.
    void prepara(bool anexos = true)
    {
        form.gerenciarNotificacoes(1, "NORVA_VEN.ENTIDADE", &entidades, 3, anexos);
        form.Show();
    }
    // What the grid displays in one column, from the first row to the last, so the tests see the
    // person's view and not the raw field values.
    QStringList coluna(const ui::GridDBColumn& column) const
    {
        QStringList texts;
        for (int r = 0; r < form.tvDestinatario.RowCount(); ++r)
            texts << form.tvDestinatario.DisplayText(r, &column);
        return texts;
    }
    // One line per attachment shown: its name followed by its other columns, such as "contrato.pdf
    // 16 bytes".
    QStringList anexos() const
    {
        QStringList lines;
        for (int r = 0; r < form.lvAnexos.ItemCount(); ++r)
            lines << form.lvAnexos.Items(r)->Caption() + " " + form.lvAnexos.Items(r)->SubItems().join(" ");
        return lines;
    }
    // The person's click (or double click) on a line of the attachment list.
    void clicaAnexo(int linha, bool duplo = false)
    {
        auto* tree = static_cast<QTreeWidget*>(form.lvAnexos.widget());
        QWidget* area = tree->viewport();
        // The item's rectangle is in the coordinates of the viewport, so the events go to the
        // viewport and not to the tree around it.
        const QPoint em = tree->visualItemRect(tree->topLevelItem(linha)).center();
        auto mouse = [&](QEvent::Type tipo, Qt::MouseButtons botoes) {
            QMouseEvent evento(tipo, em, area->mapToGlobal(em), Qt::LeftButton, botoes, Qt::NoModifier);
            QApplication::sendEvent(area, &evento);
        };
        // A double click comes after a full press and release, as with a real mouse, so the line
        // is already selected when it arrives. The events are delivered at once, and their effect
        // can be checked on return.
        mouse(QEvent::MouseButtonPress, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, Qt::NoButton);
        if (duplo)
            mouse(QEvent::MouseButtonDblClick, Qt::LeftButton);
    }
    // The person's pick in the lookup dialog: the row whose first column holds the value.
    void escolhe(const QVariant& valor)
    {
        // This registers what to do when the dialog opens, so it has to be called before the click
        // that opens it. The value is captured by copy because the function has returned by then.
        host.expectForm("TF_PesquisaGlobal2", [valor](ui::Form& f) {
            auto& dialogo = static_cast<TF_PesquisaGlobal2&>(f);
            ASSERT_TRUE(dialogo.Query.Locate(dialogo.Query.Fields(0)->FieldName(), valor));
            click(dialogo.B_OK);
        });
    }

    TListaEntidades entidades;
    QStringList errors;
    // Exceptions that reach the application's handler are collected here instead of being lost;
    // the tests check at the end that there were none. It is declared after the list it writes to,
    // so it is removed before that list is destroyed.
    ui::ScopedExceptionHandler tratador { [this](const std::exception& e) {
        errors << QString::fromUtf8(e.what());
    } };
};

TEST_F(NotifyFormTest, TwoRecipientsWithAnAttachmentSentThroughTheForm)
{
    server.addAffected("INSERT INTO NORVA.NOTIFICACAO_ANEXO", 1);
    server.addAffected("INSERT INTO NORVA.NOTIFICACAO ", 1);
    prepara();

    // The senders of the process and of the trimmed user; the default first.
    const auto remetentes = server.statements("FROM NORVA.PROCESSO_NOTIFICACAO");
    ASSERT_EQ(remetentes.size(), 1u);
    EXPECT_EQ(param(remetentes[0], "USUARIO").toString(), "NORVA");
    EXPECT_EQ(param(remetentes[0], "ID_PROCESSO_NOTIFICACAO").toDouble(), 1);
    EXPECT_EQ(form.cmbRemetente.Text(), "cobranca@norva.com.br");
    EXPECT_TRUE(form.pnlAnexo.Visible());
    // The message box gives up room to the attachment panel: 248 high with it, 378 without, as
    // another test of this fixture checks.
    EXPECT_EQ(form.meMensagens.Height(), 248);
    // Process 1 preloads the "FI" addresses; an entity without addresses still gives its row.
    EXPECT_EQ(coluna(form.tvDestinatarioSELECIONADO), (QStringList { "1", "1" }));
    EXPECT_EQ(coluna(form.tvDestinatarioCODIGO_CLIENTE), (QStringList { "1001", "1002" }));
    // The two "FI" addresses of entity 5 are joined by a semicolon and the "PE" one is left out.
    // The missing address of entity 7 shows as empty text.
    EXPECT_EQ(coluna(form.tvDestinatarioEMAIL), (QStringList { "fin@bomboi.com.br;fin2@bomboi.com.br", "" }));

    ui::person::choose(form.cmbRemetente, "joao@norva.com.br");

    // The value is the code in the first column of the lookup, here the second template. Its tags
    // arrive in the fields unreplaced, since they are resolved per recipient when sending.
    escolhe(2.0);
    click(form.btnLocalizarAssunto);
    EXPECT_EQ(
        param(server.statements("FROM NORVA.AUTO_TEXTO T").back(), "ID_PROCESSO_NOTIFICACAO").toDouble(), 1);
    EXPECT_EQ(form.edtAssunto.Text(), "Boleto <EMPRESA_CNPJ>");
    EXPECT_EQ(form.meMensagens.Lines(), QStringList { "Prezado <NOME>, segue o boleto." });

    // The second recipient's address picked among its own, the preloaded type left out.
    form.tvDestinatario.SetFocusedRowIndex(1);
    escolhe("compras@carnessul.com.br");
    click(form.btnEmailDestinatario);
    const auto enderecos = server.statements("FROM NORVA_VEN.ENTIDADE_EMAIL EE, NORVA_VEN.ENTIDADE E");
    ASSERT_FALSE(enderecos.empty());
    // The lookup goes by the client code shown in the grid, 1002, and not by the entity id 7.
    EXPECT_EQ(param(enderecos.back(), "CODIGO_ENTIDADE").toDouble(), 1002);
    EXPECT_EQ(param(enderecos.back(), "TIPO_MAIL").toString(), "FI");
    EXPECT_EQ(coluna(form.tvDestinatarioEMAIL)[1], "compras@carnessul.com.br");

    // The answer to the file dialog must be in place before the click, as the dialog is answered
    // while the click is being handled.
    host.expectOpenFile({ contrato });
    click(form.btnAnexarArquivo);
    EXPECT_EQ(anexos(), QStringList { "contrato.pdf 16 bytes" });

    // Sending asks first and reports success last; after that the form closes itself.
    host.expectMessage("Deseja Enviar as Notificações?", ui::mrYes);
    host.expectMessage("Notificações Geradas com Sucesso!", ui::mrOk, ui::mtWarning);
    click(form.btnEnviar);
    host.verify();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_FALSE(form.Visible());

    const auto rows = server.statements("INSERT INTO NORVA.NOTIFICACAO ");
    ASSERT_EQ(rows.size(), 2u);
    // Per recipient: key, addresses, subject and message, with the tags of that entity already
    // replaced in the last two.
    const QString esperado[][4] = {
        { "5", "fin@bomboi.com.br;fin2@bomboi.com.br", "Boleto 12.345.678/0001-90",
            "Prezado FRIGORIFICO BOM BOI, segue o boleto." },
        { "7", "compras@carnessul.com.br", "Boleto 12.345.678/0001-90",
            "Prezado CASA DE CARNES SUL, segue o boleto." },
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(param(rows[i], "CHAVE").toString(), esperado[i][0]);
        EXPECT_EQ(param(rows[i], "DESTINATARIO").toString(), esperado[i][1]);
        EXPECT_EQ(param(rows[i], "ASSUNTO").toString(), esperado[i][2]);
        EXPECT_EQ(param(rows[i], "MENSAGEM").toString(), esperado[i][3]);
        EXPECT_EQ(param(rows[i], "REMETENTE").toString(), "joao@norva.com.br");
        EXPECT_EQ(param(rows[i], "TABELA").toString(), "NORVA_VEN.ENTIDADE");
        EXPECT_EQ(param(rows[i], "ID_PROCESSO_NOTIFICACAO").toDouble(), 1);
        EXPECT_EQ(param(rows[i], "CODIGO_EMPRESA").toDouble(), 3);
    }
    const auto files = server.statements("INSERT INTO NORVA.NOTIFICACAO_ANEXO");
    // One file was attached, but by the person and so for all recipients: it is stored once per
    // notification, under 100 and 101.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(param(files[0], "ID_NOTIFICACAO").toDouble(), 100);
    EXPECT_EQ(param(files[1], "ID_NOTIFICACAO").toDouble(), 101);
    EXPECT_EQ(param(files[1], "ANEXO").toByteArray(), QByteArray("%PDF contrato\0\1", 16));

    // Every address of the recipients registered for the entity under the process's type.
    QStringList registrados;
    for (const auto& insert : server.statements("INSERT INTO NORVA_VEN.ENTIDADE_EMAIL"))
        registrados << param(insert, "ID_ENTIDADE").toString() + " " + param(insert, "TIPO_MAIL").toString()
                + " " + param(insert, "EMAIL").toString();
    EXPECT_EQ(registrados,
        (QStringList {
            "5 FI fin@bomboi.com.br", "5 FI fin2@bomboi.com.br", "7 FI compras@carnessul.com.br" }));
    // The lookup dialog the form made for itself is not left behind as the module's.
    EXPECT_EQ(F_PesquisaGlobal2, nullptr);
}

TEST_F(NotifyFormTest, TheModuleLookupDialogServesTheLookupsWhenItExists)
{
    // Lives outside the block below, so it can still be examined after the composer that borrowed
    // it is gone.
    TF_PesquisaGlobal2 modulo(nullptr);
    {
        // Puts the dialog in the global pointer and restores the previous value at the end of the
        // block. The composer is declared later and so is destroyed first, while the pointer is
        // still set.
        core::ScopedValue usaModulo(F_PesquisaGlobal2, &modulo);
        TF_Notify composer(nullptr);
        composer.gerenciarNotificacoes(2, "NORVA_VEN.ENTIDADE", &entidades, 3, false);
        host.expectForm("TF_PesquisaGlobal2", [&](ui::Form& f) {
            EXPECT_EQ(&f, &modulo);
            // Cancelling must leave the subject untouched, which is checked after the click.
            click(modulo.B_Cancela);
        });
        click(composer.btnLocalizarAssunto);
        host.verify();
        EXPECT_TRUE(composer.edtAssunto.Text().isEmpty());
        // Process 2 preloads the "CP" addresses: none here.
        EXPECT_EQ(composer.qryDestinatario.RecordCount(), 2);
        EXPECT_TRUE(composer.qryDestinatario.FieldByName("EMAIL")->AsString().isEmpty());
    }
    // The dialog's query has its own open handler back.
    EXPECT_FALSE(modulo.Query.BeforeOpen);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(NotifyFormTest, TheAddressesOfARecipientOpenWholeAsAMultiLineText)
{
    prepara();
    form.tvDestinatario.clickCellButton(0, &form.tvDestinatarioEMAIL);
    // The popup appears when the cell's button is pressed, so it can be fetched only after that
    // click.
    QWidget* popup = form.tvDestinatario.memoPopup();
    ASSERT_NE(popup, nullptr);
    auto* texto = popup->findChild<QPlainTextEdit*>();
    ASSERT_NE(texto, nullptr);
    EXPECT_EQ(texto->toPlainText(), "fin@bomboi.com.br;fin2@bomboi.com.br");
    EXPECT_FALSE(texto->isReadOnly());
    texto->setPlainText("fin@bomboi.com.br;\ncompras@bomboi.com.br");
    popup->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    // Accepting the popup puts the text into the row being edited; the post then stores it. The
    // line break between the addresses survives both steps.
    form.qryDestinatario.Post();
    EXPECT_EQ(coluna(form.tvDestinatarioEMAIL).first(), "fin@bomboi.com.br;\ncompras@bomboi.com.br");
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(NotifyFormTest, SelectionButtonsAndNoRecipientTicked)
{
    prepara(false);
    EXPECT_FALSE(form.pnlAnexo.Visible());
    EXPECT_EQ(form.meMensagens.Height(), 378);

    // Space acts on the focused cell, so both the row and the tick column need the focus before
    // the key is pressed.
    const auto tick = [this](int row) {
        form.tvDestinatario.SetFocusedRowIndex(row);
        form.tvDestinatario.SetFocusedColumn(&form.tvDestinatarioSELECIONADO);
        ui::person::press(form.grdDestinatario, "Space");
    };
    // The steps build on one another: after all are cleared and inverted to 1 1, the key on the
    // first row gives 0 1, and inverting that gives 1 0. The uneven state shows that inversion
    // works row by row. The last step leaves no recipient ticked for the sending below.
    const std::pair<std::function<void()>, QStringList> steps[] = {
        { [this] { click(form.b_DesmarcarTodos); }, { "0", "0" } },
        { [this] { click(form.b_InverterSelecao); }, { "1", "1" } },
        { [&] { tick(0); }, { "0", "1" } },
        { [this] { click(form.b_InverterSelecao); }, { "1", "0" } },
        { [this] { click(form.b_SelecionarTodos); }, { "1", "1" } },
        { [this] { click(form.b_DesmarcarTodos); }, { "0", "0" } },
    };
    for (const auto& [step, ticks] : steps) {
        step();
        EXPECT_EQ(coluna(form.tvDestinatarioSELECIONADO), ticks);
    }

    // The question comes before the check for recipients, so a Yes is needed to reach the warning.
    // The form stays open afterwards, and the person can tick someone and try again.
    host.expectMessage("Deseja Enviar as Notificações?", ui::mrYes);
    host.expectMessage("ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique.",
        ui::mrOk, ui::mtWarning);
    click(form.btnEnviar);
    // Answering No asks nothing more.
    host.expectMessage("Deseja Enviar as Notificações?", ui::mrNo);
    click(form.btnEnviar);
    host.verify();
    EXPECT_TRUE(form.Visible());
    // Not even addresses are registered when nothing is sent.
    EXPECT_TRUE(server.statements("INSERT").empty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(NotifyFormTest, SendingThatFailsReportsEachFailureAndNoSuccess)
{
    struct Case {
        const char* name;
        // Runs once the composer is open and filled, just before the click on send, so it can
        // change the form, the server or the caller's list.
        std::function<void(TF_Notify&, db::scripted::Server&, TListaEntidades&)> setup;
        QStringList messages; // after the question
        bool closes;
    };
    const Case cases[] = {
        // The second recipient has no address: the warning, then the form closes unwritten.
        { "validation", [](TF_Notify&, db::scripted::Server&, TListaEntidades&) {},
            { "É Necessário informar o Email para a Entidade: 7 - CASA DE CARNES SUL!" }, true },
        // Each refused row shows its error and no success follows; the form closes, as sending
        // again would write twice what was written.
        { "database",
            [](TF_Notify& f, db::scripted::Server& s, TListaEntidades&) {
                // The error has no limit, so both rows are refused and the same message is
                // expected twice.
                s.addError("INSERT INTO NORVA.NOTIFICACAO ", "ORA-01400: cannot insert NULL");
                // The address typed into the cell and not posted yet.
                QAbstractItemModel* model = f.tvDestinatario.view()->model();
                // Written through the view's model, the address sits in a row still being edited.
                // Sending has to post it first: otherwise the second recipient would have no
                // address and the validation warning would appear instead of the two errors.
                ASSERT_TRUE(model->setData(model->index(1, f.tvDestinatarioEMAIL.Index()),
                    "compras@carnessul.com.br", Qt::EditRole));
            },
            { "Erro ao gerar Notificação. Erro: ORA-01400: cannot insert NULL",
                "Erro ao gerar Notificação. Erro: ORA-01400: cannot insert NULL" },
            true },
        // The caller's list no longer holds a recipient's entity.
        { "entity", [](TF_Notify&, db::scripted::Server&, TListaEntidades& lista) { lista.pop_back(); },
            { "Erro: List index out of bounds (-1)" }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db::scripted::Server fresh;
        db::scripted::Connection session(fresh);
        database.Detach();
        database.Attach(session);
        regras(fresh);
        // Each case works on its own copy, so an entry removed in one case does not shorten the
        // fixture's list.
        TListaEntidades lista = entidades;
        TF_Notify composer(nullptr);
        composer.gerenciarNotificacoes(1, "NORVA_VEN.ENTIDADE", &lista, 3, true);
        composer.Show();
        // Subject and message are filled in so that validation gets as far as the fault each case
        // sets up.
        composer.edtAssunto.SetText("Boleto");
        composer.meMensagens.SetText("Segue o boleto.");
        c.setup(composer, fresh, lista);

        host.expectMessage("Deseja Enviar as Notificações?", ui::mrYes);
        for (const QString& message : c.messages)
            host.expectMessage(message, ui::mrOk);
        click(composer.btnEnviar);
        host.verify();
        EXPECT_EQ(composer.Visible(), !c.closes);
        // Without the space at the end this matches both the notification and the attachment
        // table, so neither may have received a row.
        for (const auto& e : fresh.statements("INSERT INTO NORVA.NOTIFICACAO"))
            EXPECT_FALSE(e.error.isEmpty()) << "no notification is written";
        database.Detach();
    }
    database.Attach(connection);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(NotifyFormTest, AttachmentList)
{
    // Records the requests to open files in place of the real shell, so the double click below can
    // be checked without starting another program.
    sys::RecordingShellHost shell;
    sys::ScopedShellHost scoped(shell);
    // Added before the form is prepared: attachments supplied by the caller must show up in the
    // list together with those the person adds.
    form.listaAnexos.push_back({ "boleto.pdf", boleto, "11 bytes", 5 });
    prepara();
    EXPECT_EQ(anexos(), QStringList { "boleto.pdf 11 bytes" });

    host.expectOpenFile({ contrato });
    click(form.btnAnexarArquivo);
    // The same name again is refused; a cancelled or vanished choice adds nothing.
    host.expectOpenFile({ QDir(dir.path()).filePath("sub/CONTRATO.pdf") });
    sys::makeFolders(QDir(dir.path()).filePath("sub"));
    // The file really exists, in another folder and with other content, so it is refused because
    // of its name and not because it is missing. It is created before the click that chooses it.
    sys::writeFileBytes(QDir(dir.path()).filePath("sub/CONTRATO.pdf"), "x");
    host.expectMessage(
        "ATENÇÃO: O Arquivo \"CONTRATO.pdf\" já foi anexado. Por favor verifique.", ui::mrOk, ui::mtWarning);
    click(form.btnAnexarArquivo);
    host.expectOpenFile({});
    click(form.btnAnexarArquivo);
    host.expectOpenFile({ QDir(dir.path()).filePath("nada.pdf") });
    click(form.btnAnexarArquivo);
    host.verify();
    EXPECT_EQ(anexos(), (QStringList { "boleto.pdf 11 bytes", "contrato.pdf 16 bytes" }));
    ASSERT_EQ(form.listaAnexos.size(), 2u);
    // Files chosen by the person belong to no single entity, so they go with each notification.
    EXPECT_EQ(form.listaAnexos[1].idEntidade.toInt(), 0);
    EXPECT_EQ(form.listaAnexos[1].caminhoArquivo.toString(), contrato);

    // With no line selected, removing does nothing.
    EXPECT_EQ(form.lvAnexos.Selected(), nullptr);
    click(form.btnRemoverAnexo);
    EXPECT_EQ(form.listaAnexos.size(), 2u);

    // A double click opens the file of the line; removing takes the selected line and its attachment.
    clicaAnexo(1, true);
    // Lines count from zero: the second one is contrato.pdf. The single request shows that the
    // double click opened the file just once.
    EXPECT_EQ(shell.requests,
        (std::vector<sys::RecordingShellHost::Request> {
            { sys::RecordingShellHost::Verb::Open, contrato } }));
    // A plain click only selects, which is what the remove button goes by. Here it is boleto.pdf,
    // the one supplied by the caller, so such attachments can be removed too.
    clicaAnexo(0);
    click(form.btnRemoverAnexo);
    EXPECT_EQ(anexos(), QStringList { "contrato.pdf 16 bytes" });
    ASSERT_EQ(form.listaAnexos.size(), 1u);
    EXPECT_EQ(form.listaAnexos[0].nomeArquivo.toString(), "contrato.pdf");
    clicaAnexo(0);
    click(form.btnRemoverAnexo);
    // The second click finds an empty list and no selection, and must pass without an error.
    click(form.btnRemoverAnexo);
    EXPECT_TRUE(anexos().isEmpty());
    EXPECT_TRUE(form.listaAnexos.empty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

} // namespace
