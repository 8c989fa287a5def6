/*
 * Runs the traceability send end to end against a scripted database server and a fake HTTP peer.
 * The SafeTrace fixture registers an answer for each statement tag and keeps the stored documents
 * in small tables, so that what one statement writes another can read. Tests change the fixture's
 * fields or the peer's reply, call envia and then check the returned error, the load's status, the
 * requests received and the statement log. The fields are read when a statement runs, so a change
 * made before envia takes effect without registering the answers again.
 */
#include <functional>
#include <memory>

#include <QTcpServer>
#include <QTcpSocket>

#include "framework/ModuleContext.h"
#include "integrations/services/U_SafeTrace.h"
#include "platform/core/ModuleError.h"
#include "platform/db/ConnectionFactory.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedHost.h"
#include "testing/Golden.h"
#include "testing/PeerFalso.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;
using db::scripted::Row;

// Distinctive text, so that semSegredos can search for it in logs and dialogs without chance
// matches.
constexpr auto kSenha = "st-s3nh4";

// Opens each new connection as a fresh session on the same scripted server. The connection the
// sender makes for itself thus has its own session number in the log, yet sees the same tables as
// the fixture's session. The server is held by reference and must outlive the factory.
class Fabrica : public db::ConnectionFactory {
public:
    db::scripted::Server& server;
    explicit Fabrica(db::scripted::Server& s)
        : server(s)
    {
    }
    std::unique_ptr<db::Connection> open(const db::ConnectionTarget&) const override
    {
        return std::make_unique<db::scripted::Connection>(server);
    }
};

// All fixture times share one fixed year, so the documents do not depend on the day the tests run.
QDateTime dia(int m, int d, int h, int min = 0)
{
    return QDateTime(QDate(2026, m, d), QTime(h, min));
}

// Load 900 of company 3 with order 7001 (two boxes of batch 55, whose quarters come from the plant
// and from the supplying unit's link) and order 7002 without boxes; the stored rows live in
// SAFETRACE and SAFETRACE_PEDIDO tables of the server.
class SafeTrace : public ::testing::Test {
protected:
    // Declared first because the session and the context's factory below keep references to it;
    // members are destroyed in reverse order, so it goes last.
    db::scripted::Server server;
    db::scripted::Connection sessao { server };
    ModuleContext contexto { std::make_shared<Fabrica>(server) };
    ui::ScriptedHost dialogos;
    ui::FixedClock relogio { dia(12, 28, 9) };
    // Shares its name with the namespace. The tests can still write safetrace:: because the lookup
    // of a name before :: ignores variables.
    test::PeerFalso safetrace;

    // The company's parameters, captured through this by the handler of #8720, so a test can alter
    // one before a send.
    int integra = 1;
    QString url;
    QString usuario = QStringLiteral("norva.st");
    QString senha = QString::fromLatin1(kSenha);
    QString destinatario = QStringLiteral("rastreio@norva.com.br");
    // A null variant makes the link query return no row at all, not a row holding null.
    QVariant link = QStringLiteral("UNID_SUL");
    // The placeholder is in mixed case on purpose, to show that it is replaced whatever its case.
    QVariant modelo = QStringLiteral("Envio do romaneio <Sequencial_Romaneio> recusado:");
    bool notificacaoFalha = false;
    // The last id handed out; the handler increments before returning, so the first insert gets
    // 41.
    int sequencia = 40;

    SafeTrace()
    {
        // A small timeout keeps the case with the silent peer from holding up the run. Both
        // variables belong to the whole process, so the destructor removes them again.
        qputenv("NORVA_NET_TIMEOUT", "1");
        qputenv("NORVA_ROLE_PASSWORD", "papel-st");
        // Turns a problem reported by the scripted dialogs into a test failure.
        dialogos.onFailure = [](const QString& f) { ADD_FAILURE() << f.toStdString(); };
        // The sender's own connection copies this value, and a test later looks for the 3 in that
        // session's set-up statement.
        contexto.database().Params().SetValues(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("3"));
        contexto.database().Attach(sessao);
        url = safetrace.url() + QStringLiteral("/leitorcarnes");
        // The default reply holds no failure marker, so a test that changes nothing sees a
        // successful send.
        safetrace.responde("Recebido com sucesso");
        regras();
    }
    ~SafeTrace() override
    {
        qunsetenv("NORVA_NET_TIMEOUT");
        qunsetenv("NORVA_ROLE_PASSWORD");
    }

    void regras()
    {
        // Only the columns the tests read or match are kept; the date and user columns set by the
        // real statements are left out.
        server.addTable(db::scripted::Table(QStringLiteral("SAFETRACE"),
            { { "ID_SAFETRACE", FieldType::Float }, { "SEQUENCIAL_ROMANEIO", FieldType::Float },
                { "XML_REMESSA", FieldType::String }, { "SITUACAO", FieldType::String } }));
        server.addTable(db::scripted::Table(QStringLiteral("SAFETRACE_PEDIDO"),
            { { "ID_SAFETRACE_PEDIDO", FieldType::Float }, { "SEQUENCIAL_PEDIDO", FieldType::Float },
                { "XML_REMESSA", FieldType::String } }));
        // The three session set-up statements need an answer even though they change no rows, or
        // the separate connection could not finish opening.
        server.addAffected("^SET ROLE NORVA_USER", 0);
        server.addAffected("NORVA.SET_NLS_PARAMETERS", 0);
        server.addAffected("NORVA.PKG_NORVA.SET_EMPRESA", 0);
        server.addHandler("PRG #8720", [this](Call&) {
            return Answer::result(
                { { "INTEGRA_SAFE_TRACE", FieldType::Integer }, { "URL_SAFE_TRACE", FieldType::String },
                    { "USUARIO_SAFE_TRACE", FieldType::String }, { "SENHA_SAFE_TRACE", FieldType::String },
                    { "DESTINATARIO_SAFE_TRACE", FieldType::String },
                    { "ID_AUTO_TEXTO_SAFE_TRACE", FieldType::Float } },
                { { integra, url, usuario, senha, destinatario, 5.0 } });
        });
        // Two orders, so that the tests can see both a complete run and one that stops after the
        // first.
        server.addResult("PRG #8721",
            { { "SEQUENCIAL_PEDIDO", FieldType::Float }, { "NUMERO_PEDIDO", FieldType::String } },
            { { 7001.0, "P-7001" }, { 7002.0, "P-7002" } });
        server.addResult("PRG #8730", { { "QTDE", FieldType::Integer } }, { { 1 } });
        server.addResult("PRG #8731", { { "SIF", FieldType::String } }, { { "4021" } });
        server.addHandler("PRG #8732", [](Call& c) {
            const std::vector<db::Column> colunas
                = { { "ID_LOTE_ENTRADA", FieldType::Float }, { "ID_TABELA_PCP", FieldType::Float },
                      { "CODIGO_PRODUTO", FieldType::String }, { "NOME_PRODUTO", FieldType::String },
                      { "PESO", FieldType::Float }, { "ID_CAIXA", FieldType::String },
                      { "DATA_PRODUCAO", FieldType::DateTime }, { "DATA_ABATE", FieldType::DateTime },
                      { "SIF", FieldType::String }, { "NUMERO_NOTA", FieldType::String },
                      { "PALETE", FieldType::String }, { "CNPJ_DESTINO", FieldType::String } };
            // Any order but 7001 gets the columns with no rows, which gives order 7002 its empty
            // lists.
            if (c.value("SEQUENCIAL_PEDIDO").toDouble() != 7001)
                return Answer::result(colunas, std::vector<Row> {});
            // Both boxes belong to batch 55. The second has no slaughter date and no pallet, which
            // brings null values into the document; the first has a weight of 1234.5 and a longer
            // product name to exercise the text formatting.
            return Answer::result(colunas,
                std::vector<Row> { { 1.0, 55.0, "7891234567895", "CONTRA FILE RESFRIADO A VACUO KG", 1234.5,
                                       "CX0000000000000123", dia(12, 20, 6, 15), dia(12, 18, 0), "4021",
                                       "1501", "PAL-9", "33.444.555/0001-66" },
                    { 2.0, 55.0, "7891234567895", "CONTRA FILE RESFRIADO A VACUO KG", 18.0, "CX124",
                        dia(12, 20, 6, 20), QVariant(), "4021", "1501", QVariant(), "33.444.555/0001-66" } });
        });
        server.addHandler("PRG #8733", [this](Call&) {
            std::vector<Row> linhas;
            if (!link.isNull())
                linhas.push_back({ link });
            return Answer::result({ { "DBLINK", FieldType::String } }, linhas);
        });
        server.addHandler("PRG #8734", [](Call&) {
            std::vector<db::Column> colunas;
            for (const char* nome : { "ID_TABELA_PCP", "DATA_ABATE", "LOTE_ABATE", "SEQUENCIAL_ABATE", "SEXO",
                     "BANDA", "QTDE_DENTES", "ACABAMENTO", "PESO1", "PESO2", "DATA_DESOSSA", "LOTE_DESOSSA",
                     "NOME_QUARTO", "SIF_FRIGORIFICO", "RAZAO_FRIGORIFICO", "CNPJ_FRIGORIFICO",
                     "UF_FRIGORIFICO", "MUNICIPIO_FRIGORIFICO", "NOME_PROPRIEDADE", "NOME_PROPRIETARIO",
                     "CNPJ_PROPRIEDADE", "CNPJ_PROPRIETARIO", "UF_PROPRIEDADE", "MUNICIPIO_PROPRIEDADE",
                     "LATITUDE", "LONGITUDE", "NIRF", "CAR", "ID_PROPRIEDADE", "NF_PRODUTOR", "GTA",
                     "SIF_DESOSSA", "GRUPO_ESPECIE" }) {
                const QString n = QString::fromLatin1(nome);
                // The type follows from the column's name: DATA_ABATE is a date, PESO1 a number,
                // and what matches no rule is text. A new column must fit these rules or be added
                // to them.
                const FieldType tipo = n.startsWith(u"DATA") ? FieldType::DateTime
                    : (n.startsWith(u"PESO") || n == u"ID_TABELA_PCP" || n == u"QTDE_DENTES")
                    ? FieldType::Float
                    : FieldType::String;
                colunas.push_back({ n, tipo });
            }
            // The values are matched to the column list above by position, so both must be changed
            // together. Only the half, the property's tax number and the plant's town vary.
            const auto quarto
                = [](const char* banda, const QVariant& cnpjPropriedade, const char* municipio) {
                      return Row { 55.0, dia(12, 18, 7, 30), "18", "231", "M", banda, 4.0, "MEDIANO", 262.4,
                          258.9, dia(12, 19, 5), "88001", "DIANTEIRO", "4021", "FRIGORIFICO NORVA LTDA",
                          "11.222.333/0001-81", "RS", municipio, "FAZENDA SANTA RITA", "JOSÉ DA SILVA",
                          cnpjPropriedade, "123.456.789-09", "RS", "BAGE", "-31.33", "-54.10", "7.654.321-0",
                          "RS-4301602-ABC", "3310", "5521", "RS-778899", "4021", "BOVINO" };
                  };
            // The first quarter has no tax number for the property, only the owner's, while the
            // second has both, so the golden document covers either source.
            return Answer::result(colunas,
                std::vector<Row> { quarto("1", QVariant(), "CAXIAS DO SUL"),
                    quarto("2", "98.765.432/0001-10", "CAXIAS DO SUL") });
        });
        // The pattern also matches the order table's sequence, whose name starts the same way, so
        // both share one counter. In a first send the load's row gets 41, the first order 42 and
        // the second order 43, since the load's row is by then only updated.
        server.addHandler("NORVA_VEN.SQ_SAFETRACE", [this](Call&) {
            return Answer::result({ { "SEQUENCIAL", FieldType::Float } }, { { double(++sequencia) } });
        });
        // The space at the end of the pattern keeps this handler from taking the statements for
        // SAFETRACE_PEDIDO. The count returned is the number of rows really matched: zero on the
        // first store, which drives gravaDocumento to its insert.
        server.addHandler("^UPDATE /\\*PRG #8723\\*/ NORVA_VEN.SAFETRACE ", [this](Call& c) {
            return Answer::affected(server.table(QStringLiteral("SAFETRACE"))
                                        .update(QStringLiteral("SEQUENCIAL_ROMANEIO"), c.value("CHAVE"),
                                            { { "XML_REMESSA", c.value("XML_REMESSA") } }));
        });
        server.addHandler("^UPDATE /\\*PRG #8723\\*/ NORVA_VEN.SAFETRACE_PEDIDO", [this](Call& c) {
            return Answer::affected(server.table(QStringLiteral("SAFETRACE_PEDIDO"))
                                        .update(QStringLiteral("SEQUENCIAL_PEDIDO"), c.value("CHAVE"),
                                            { { "XML_REMESSA", c.value("XML_REMESSA") } }));
        });
        // The row starts with "E", the literal in the insert statement, so a test that expects "P"
        // proves that the status was changed afterwards.
        server.addHandler("^INSERT /\\*PRG #8724\\*/ INTO NORVA_VEN.SAFETRACE ", [this](Call& c) {
            server.table(QStringLiteral("SAFETRACE"))
                .insert({ { "ID_SAFETRACE", c.value("ID") }, { "SEQUENCIAL_ROMANEIO", c.value("CHAVE") },
                    { "XML_REMESSA", c.value("XML_REMESSA") }, { "SITUACAO", "E" } });
            return Answer::affected(1);
        });
        server.addHandler("^INSERT /\\*PRG #8724\\*/ INTO NORVA_VEN.SAFETRACE_PEDIDO", [this](Call& c) {
            server.table(QStringLiteral("SAFETRACE_PEDIDO"))
                .insert({ { "ID_SAFETRACE_PEDIDO", c.value("ID") }, { "SEQUENCIAL_PEDIDO", c.value("CHAVE") },
                    { "XML_REMESSA", c.value("XML_REMESSA") } });
            return Answer::affected(1);
        });
        // Reads back what the handlers above stored, so the body sent to the peer is the stored
        // text and not a prepared one. Only the order's key is applied; the joins and other
        // conditions of the statement are not simulated.
        server.addHandler("PRG #8725", [this](Call& c) {
            return server.table(QStringLiteral("SAFETRACE_PEDIDO"))
                .select(QStringLiteral("SEQUENCIAL_PEDIDO"), c.value("SEQUENCIAL_PEDIDO"), { "XML_REMESSA" });
        });
        // Both forms of the status update carry the same tag, so the handler tells them apart by
        // the literal 'E' in the text.
        server.addHandler("PRG #8722", [this](Call& c) {
            const QString situacao = c.text().contains(u"'E'") ? QStringLiteral("E") : QStringLiteral("P");
            return Answer::affected(server.table(QStringLiteral("SAFETRACE"))
                                        .update(QStringLiteral("SEQUENCIAL_ROMANEIO"),
                                            c.value("SEQUENCIAL_ROMANEIO"), { { "SITUACAO", situacao } }));
        });
        server.addHandler("PRG #8726", [this](Call&) {
            // The subject is null, which makes the notification fall back to its built-in one; the
            // message comes from the field so that a test can change it.
            return Answer::result(
                { { "ID_PROCESSO_NOTIFICACAO", FieldType::Float }, { "REMETENTE_DEFAULT", FieldType::String },
                    { "ASSUNTO", FieldType::String }, { "MENSAGEM", FieldType::String } },
                { { 12.0, "erp@norva.com.br", QVariant(), modelo } });
        });
        // This lookup has no tag, so it is recognised by its text, and the key is taken as the
        // first parameter instead of by name.
        server.addHandler("SELECT ID_SAFETRACE FROM NORVA_VEN.SAFETRACE", [this](Call& c) {
            return server.table(QStringLiteral("SAFETRACE"))
                .select(QStringLiteral("SEQUENCIAL_ROMANEIO"), c.params().front().value, { "ID_SAFETRACE" });
        });
        // The flag is read at each call, so one test can make the notification fail while the rest
        // of the send works.
        server.addHandler("PRG #8727", [this](Call&) {
            return notificacaoFalha ? Answer::failure(QStringLiteral("ORA-01400: cannot insert NULL"))
                                    : Answer::affected(1);
        });
    }

    // Status of the first stored load, or an empty string when nothing has been stored yet. One
    // row is enough, because the tests send a single load.
    QString situacao()
    {
        const auto& t = server.table(QStringLiteral("SAFETRACE"));
        return t.rowCount() ? t.value(0, QStringLiteral("SITUACAO")).toString() : QString();
    }
    QStringList sql() const { return server.transcript(); }
    // Sends load 900 of company 3 with storing on and returns the error's text, empty on success,
    // so a test can compare the whole outcome in one line. Only a ModuleError is caught: another
    // exception type escapes and fails the test. On success it also checks that the caller's text
    // was left alone.
    QString envia()
    {
        QString texto;
        try {
            EnviaRomaneioSafeTrace(texto, true, 3, 900);
        } catch (const core::ModuleError& e) {
            return e.text();
        }
        EXPECT_TRUE(texto.isEmpty());
        return {};
    }
    std::vector<db::scripted::LogEntry> notificacoes() const { return server.statements("PRG #8727"); }
    // Looks for the password in the statement log and in each dialog shown. It is called at the
    // end of a test, when both hold everything that the send produced.
    void semSegredos() const
    {
        const QString tudo = sql().join(u'\n');
        EXPECT_FALSE(tudo.contains(QString::fromLatin1(kSenha)));
        for (const auto& s : dialogos.shown())
            EXPECT_FALSE(s.text.contains(QString::fromLatin1(kSenha)));
    }
};

// The order's document against its golden file: boxes with their cut and formatted texts, the
// quarters of their batch with the property's or the owner's data; an order without boxes has
// empty lists; the load's document keeps only "pedidos".
TEST_F(SafeTrace, TheOrderDocumentIsTheGoldenOne)
{
    // The generator is called directly, with no send, so the address and the login can stay empty.
    ParametrosSafeTrace p;
    p.destinatario = destinatario;
    const safetrace::romaneio r = GeraRomaneioSafeTrace(p, 3, 7001, QStringLiteral("P-7001"));
    ASSERT_EQ(r.pedidos.size(), 1);
    EXPECT_TRUE(test::matchesBytesGolden(
        safetrace::MontaXMLSafeTrace(r.pedidos.front()).toUtf8(), NORVA_GOLDEN("pedido-safetrace.xml")));
    const QString carga = safetrace::MontaXMLSafeTrace(r);
    // The list must follow the declaration at once: this shows that the wrapper and the load's own
    // element were cut from the start, as the check below shows for the end.
    EXPECT_TRUE(carga.contains(QStringLiteral("?>\n<pedidos><pedido><tipoProteina>BOVINO</tipoProteina>")))
        << carga.toStdString();
    EXPECT_TRUE(carga.endsWith(QStringLiteral("</pedido></pedidos>"))) << carga.toStdString();

    // An order without boxes must still write both lists, as empty elements and in this order.
    const safetrace::romaneio vazio = GeraRomaneioSafeTrace(p, 3, 7002, QStringLiteral("P-7002"));
    EXPECT_TRUE(safetrace::MontaXMLSafeTrace(vazio.pedidos.front())
                    .contains(QStringLiteral(
                        "<siglaWebService>SAFETRACE</siglaWebService><entradas/><caixas/></pedido>")));
}

// Both orders are stored (the load's row and each order's in one transaction) and then sent, each
// on the own connection "SafeTrace" set up as every session is, with the user and password as
// basic authentication; the load ends sent ("E").
TEST_F(SafeTrace, EachOrderIsStoredThenSentOnItsOwnConnection)
{
    // An empty text means that the send raised nothing.
    EXPECT_EQ(envia(), QString());
    EXPECT_EQ(situacao(), QStringLiteral("E"));
    ASSERT_EQ(safetrace.pedidos(), 2);
    const auto pedidos = safetrace.recebidos();
    const auto& documentos = server.table(QStringLiteral("SAFETRACE_PEDIDO"));
    ASSERT_EQ(documentos.rowCount(), 2);
    // Requests and rows are compared by position, since orders are stored and sent in the same
    // sequence.
    EXPECT_EQ(QString::fromStdString(pedidos[0].body),
        documentos.value(0, QStringLiteral("XML_REMESSA")).toString());
    EXPECT_EQ(pedidos[0].path, "/leitorcarnes");
    // Basic authentication is the user and password joined by a colon and encoded in base64, so
    // the expected header is built from the plain pair.
    EXPECT_EQ(pedidos[0].header("Authorization"),
        "Basic " + QByteArray("norva.st:st-s3nh4").toBase64().toStdString());

    const auto leituras = server.statements("PRG #8725");
    ASSERT_EQ(leituras.size(), 2u);
    // A session other than 1 shows that the stored document was read on the connection made for
    // the send.
    EXPECT_NE(leituras[0].session, 1);
    QStringList daSessao;
    // Collects the lines of that one session in order, since the full log mixes them with those of
    // the other sessions.
    for (const auto& e : server.log()) {
        if (e.session == leituras[0].session)
            daSessao << e.line();
    }
    // Three set-up statements and the read of the document: with fewer, the indexes below would be
    // out of range.
    ASSERT_GE(daSessao.size(), 4);
    EXPECT_TRUE(daSessao[0].startsWith(QStringLiteral("SQL: SET ROLE NORVA_USER")));
    EXPECT_TRUE(daSessao[1].contains(QStringLiteral("NORVA.SET_NLS_PARAMETERS")));
    EXPECT_TRUE(
        daSessao[2].contains(QStringLiteral("SET_EMPRESA")) && daSessao[2].contains(QStringLiteral("3")))
        << daSessao[2].toStdString();

    const QStringList linhas = sql();
    // Gives the index of the first line that holds the text, or -1; comparing two indexes shows
    // which statement ran first.
    const auto posicao = [&linhas](const QString& trecho) {
        for (int i = 0; i < linhas.size(); ++i) {
            if (linhas[i].contains(trecho))
                return i;
        }
        return -1;
    };
    // The space at the end again separates the load's table from the order's. The load's row comes
    // first, then the order's, and the first COMMIT only after both, which shows that they share a
    // transaction.
    EXPECT_LT(posicao(QStringLiteral("INTO NORVA_VEN.SAFETRACE ")),
        posicao(QStringLiteral("INTO NORVA_VEN.SAFETRACE_PEDIDO")));
    EXPECT_LT(posicao(QStringLiteral("INTO NORVA_VEN.SAFETRACE_PEDIDO")), posicao(QStringLiteral("COMMIT")));
    EXPECT_TRUE(notificacoes().empty());
    semSegredos();
}

// A reply holding the failure marker in any case fails the load with the order's number: the
// load goes "P", the notification carries the model's text with the load's number and the reply,
// and the second order is not sent. Stored documents stay.
TEST_F(SafeTrace, AFailureReplyInLowerCaseLeavesTheLoadPendingWithItsNotification)
{
    // Lower case proves that the marker is found whatever its case; the HTTP exchange itself
    // succeeds.
    safetrace.responde("falha: estrutura do pedido inválida");
    EXPECT_EQ(envia(),
        QStringLiteral("Falha no envio do XML. Erro: falha: estrutura do pedido inválida Pedido: P-7001"));
    EXPECT_EQ(situacao(), QStringLiteral("P"));
    // One request and one stored order show that the loop stopped before order 7002 was even built
    // into a document.
    EXPECT_EQ(safetrace.pedidos(), 1);
    EXPECT_EQ(server.table(QStringLiteral("SAFETRACE_PEDIDO")).rowCount(), 1);
    const auto n = notificacoes();
    ASSERT_EQ(n.size(), 1u);
    // The logged line includes the bound values, so the message can be checked after its
    // placeholder became 900 and the reply was added behind it.
    const QString linha = n.front().line();
    EXPECT_TRUE(
        linha.contains(QStringLiteral("Envio do romaneio 900 recusado: falha: estrutura do pedido inválida")))
        << linha.toStdString();
    // The scripted template has no subject, so the built-in one must appear.
    EXPECT_TRUE(linha.contains(QStringLiteral("Falha envio/estrutura Integração Safe Trace")));
    EXPECT_TRUE(linha.contains(QStringLiteral("rastreio@norva.com.br")));
    semSegredos();
}

// The company's parameters: without the integration nothing happens; each missing one is refused
// with its text before anything is read or sent.
TEST_F(SafeTrace, TheParametersAreRefusedInOrder)
{
    // An empty mensagem means that no error is expected, as in the first case, where the
    // integration is off.
    struct Caso {
        int integra;
        QString url, usuario, senha, destinatario, mensagem;
    };
    // Copied because the loop overwrites the url field, which later cases still need in its
    // original form.
    const QString u = url;
    const QString ok = QStringLiteral("x");
    // Each case leaves out one value and fills the others, so the message names exactly that one.
    // The password is a single blank and not empty, which checks that values are trimmed before
    // the test.
    for (const Caso& c : { Caso { 0, "", "", "", "", "" },
             Caso { 1, "", ok, ok, ok, "URL do webservice não está parametrizado!" },
             Caso { 1, u, "", ok, ok, "O Usuário do webservice não está parametrizado!" },
             Caso { 1, u, ok, " ", ok, "A Senha do webservice não está parametrizado!" },
             Caso { 1, u, ok, ok, "",
                 "O email do destinatário de Notificação em caso de falha de envio/estrutura não está "
                 "parametrizado!" } }) {
        integra = c.integra;
        url = c.url;
        usuario = c.usuario;
        senha = c.senha;
        destinatario = c.destinatario;
        EXPECT_EQ(envia(), c.mensagem);
        // The orders are never queried: the refusal comes before the database is asked for
        // anything beyond the parameters.
        EXPECT_TRUE(server.statements("PRG #8721").empty());
        EXPECT_EQ(safetrace.pedidos(), 0);
    }
}

// The supplying unit's link goes into the statement's text: a name that is not a plain link
// identifier refuses the order before any such statement, and the load fails as any failure does.
TEST_F(SafeTrace, ALinkNameThatIsNotAnIdentifierIsRefused)
{
    // A simple name, a dotted one, and one with the special characters allowed after the first
    // letter.
    for (const char* valido : { "UNID_SUL", "PROD.NORVA.COM", "L$1#" })
        EXPECT_TRUE(LinkBancoValido(QString::fromLatin1(valido))) << valido;
    // Each breaks one rule: a forbidden character such as a space, semicolon or "@", a leading
    // digit, no text at all, or an empty part between dots.
    for (const char* invalido :
        { "X; DROP TABLE Y", "UNID SUL", "A@B", "1LINK", "", "A..B", "ROMANEIO R --" })
        EXPECT_FALSE(LinkBancoValido(QString::fromLatin1(invalido))) << invalido;

    // Starts with a valid name, so only a check of the complete text can refuse it.
    link = QStringLiteral("UNID_SUL R WHERE 1=1 --");
    const QString erro = envia();
    EXPECT_TRUE(
        erro.startsWith(QStringLiteral("Falha no envio do XML. Erro: Erro na geração dos dados de Integração "
                                       "Safe Trace: O link de banco de dados \"UNID_SUL R WHERE 1=1 --\"")))
        << erro.toStdString();
    EXPECT_TRUE(erro.endsWith(QStringLiteral("Pedido: P-7001")));
    // The statement that would contain the link was never run, and nothing was sent, though the
    // failure still queued its notification.
    EXPECT_TRUE(server.statements("PRG #8734").empty());
    EXPECT_EQ(safetrace.pedidos(), 0);
    EXPECT_EQ(notificacoes().size(), 1u);

    // The same fixture then succeeds with a plain name, which shows that the refusal left nothing
    // behind. The log is cleared so that only the second run is examined.
    link = QStringLiteral("UNID_SUL");
    server.clearLog();
    EXPECT_EQ(envia(), QString());
    const auto leituras = server.statements("PRG #8734");
    ASSERT_FALSE(leituras.empty());
    // The valid name must appear right after "@" in the statement that reads the quarters.
    EXPECT_TRUE(leituras.front().text.contains(QStringLiteral("NORVA_PEC.REGISTRO_ABATE@UNID_SUL RA")));
}

// Each transport failure is the service's communication failure: the load goes "P" with its
// notification, the stored documents stay for a later attempt, and no password shows.
TEST_F(SafeTrace, EachTransportFailureLeavesTheLoadPending)
{
    // A peer that drops every connection as soon as it is made.
    QTcpServer fecha;
    // Port 0 lets the system choose a free port, which serverPort reports afterwards.
    fecha.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&fecha, &QTcpServer::newConnection, [&fecha] {
        // Several connections may be waiting when the signal comes, so the loop takes them all.
        // The socket is released with deleteLater, which leaves it valid until control is back in
        // the event loop.
        while (QTcpSocket* s = fecha.nextPendingConnection()) {
            s->abort();
            s->deleteLater();
        }
    });
    test::PeerFalso lento;
    // This peer accepts the request but holds back its reply, so the client has to give up by its
    // timeout.
    lento.retem();
    struct Caso {
        const char* nome;
        // Run at the start of each turn and not when the table is built, so a case changes only
        // its own send.
        std::function<void()> prepara;
    };
    const std::vector<Caso> casos = {
        { "500", [this] { safetrace.responde("erro interno", 500); } },
        { "closed",
            [this, &fecha] { url = QStringLiteral("http://127.0.0.1:%1/").arg(fecha.serverPort()); } },
        { "tls to a peer that speaks no tls",
            [this] { url = QStringLiteral("https://127.0.0.1:%1/").arg(safetrace.porta()); } },
        { "timeout", [this, &lento] { url = lento.url(); } },
        { "plain http elsewhere",
            [this] { url = QStringLiteral("http://safetrace.example.com/leitorcarnes"); } },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Restores the normal address before the case applies its change, so no case inherits the
        // previous one's.
        url = safetrace.url() + QStringLiteral("/leitorcarnes");
        c.prepara();
        // The log is emptied each time so that the count of one notification belongs to this case
        // alone. The tables are kept: the first case inserts the rows and the later ones update
        // them.
        server.clearLog();
        const QString erro = envia();
        EXPECT_TRUE(erro.startsWith(
            QStringLiteral("Falha no envio do XML. Erro: Falha na comunicação com o WebService Safe Trace ")))
            << erro.toStdString();
        // The fixed beginning checked above is 78 characters long, so a size over 80 means that a
        // description of the actual cause follows it.
        EXPECT_GT(erro.size(), 80);
        EXPECT_EQ(situacao(), QStringLiteral("P"));
        EXPECT_EQ(notificacoes().size(), 1u);
        // The document was committed before the attempt, so a failed exchange does not remove it.
        EXPECT_FALSE(server.table(QStringLiteral("SAFETRACE_PEDIDO"))
                         .value(0, QStringLiteral("XML_REMESSA"))
                         .isNull());
        EXPECT_FALSE(erro.contains(QString::fromLatin1(kSenha)));
        semSegredos();
    }
}

// A notification that cannot be written is shown and does not hide the send's own failure.
TEST_F(SafeTrace, ANotificationThatFailsIsShownAndTheFailureStillRaised)
{
    safetrace.responde("FALHA GERAL");
    // Both steps fail here, first the send and then the insert of its notification.
    notificacaoFalha = true;
    // Announced before the send, because the scripted host answers the dialog while envia is still
    // running.
    dialogos.expectMessage(QStringLiteral("Erro ao gerar Notificação. Erro: ORA-01400: cannot insert NULL"),
        ui::mrOk, ui::mtError);
    // The error raised is that of the service's reply; the database's error appears only in the
    // dialog.
    EXPECT_EQ(envia(), QStringLiteral("Falha no envio do XML. Erro: FALHA GERAL Pedido: P-7001"));
    EXPECT_EQ(situacao(), QStringLiteral("P"));
    // Confirms that the announced message was really shown.
    dialogos.verify();
}

} // namespace
