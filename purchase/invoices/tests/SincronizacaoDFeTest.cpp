// The detail form's outside exchanges against fake peers on 127.0.0.1: the document manager's
// synchronisation (its login line, request and replies as the access-key panel shows them) and the
// webhook's reclassification notice inside the save (sent before the commit, a refusal rolling the
// save back, a commit lost after an accepted notice told plainly).

#include "purchase/invoices/rules/SincronizacaoDFe.h"

#include <atomic>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>

#include "frame/DataModule_Library.h"
#include "platform/core/ModuleError.h"
#include "platform/db/ConnectionFactory.h"
#include "purchase/invoices/rules/NotificacaoReclassificacao.h"
#include "purchase/invoices/tests/CabecalhoNota.h"
#include "testing/PeerFalso.h"

namespace {

using namespace notas_teste;
using test::PeerFalso;
using S = RespostaSincronizacao::Situacao;

// The login line and the refusal message both carry this number, and the tests spell it out again
// inside their expected texts, so a change here has to be repeated in those literals.
constexpr auto kCnpj = "11222333000343";
// The ampersand, the semicolon and the equals sign are the characters that separate or end the
// fields of the login line. A password without them would let the login test pass even if nothing
// were encoded.
constexpr auto kSenhaManager = "s&nh;a=1";

// Each row feeds one raw reply through interpreta with "|" as the delimiter and checks the
// situation, the text and its colour, then the two predicates derived from the situation.
TEST(RegrasSincronizacaoDFe, TheFirstStatusFollowedByTheDelimiterDecidesWhatIsShown)
{
    struct Caso {
        const char* resposta;
        S situacao;
        const char* texto;
        ui::TColor cor;
    };
    // In "138|137|" both statuses are present and the first one wins. In "138;137|" the 138 lacks
    // its delimiter, so 137 is the first status that counts and the result is Sincronizado. "1381"
    // holds no delimiter at all, so it falls through to Falha with its text unchanged.
    const Caso casos[] = {
        { "138|137|", S::MaisDocumentos, "Existem mais documentos, por favor repita a operação.", ui::clRed },
        { "137|", S::Sincronizado, "Sincronismo OK. Não existem mais documentos para sincronizar.",
            ui::clBlue },
        // 138 followed by anything but the delimiter is no 138.
        { "138;137|", S::Sincronizado, "Sincronismo OK. Não existem mais documentos para sincronizar.",
            ui::clBlue },
        { "656|Rejeicao: Consumo Indevido|", S::ConsumoIndevido, "Consumo indevido, tente mais tarde.",
            ui::clRed },
        // An exception keeps its delimiters; other replies have them turned into line breaks.
        { "EXCEPTION,EfcAPIWebAuthenticationException,Usuário ou senha inválidos|", S::Falha,
            "Usuário ou senha inválidos|", ui::clRed },
        { "999|Servico paralisado|", S::Falha, "999\rServico paralisado\r", ui::clRed },
        { "1381", S::Falha, "1381", ui::clRed },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resposta);
        // The replies hold accented letters as UTF-8 bytes. Reading them as Latin-1 would turn
        // each such letter into two characters, and the text comparison below would fail.
        const RespostaSincronizacao r
            = SincronizacaoDFe::interpreta(QString::fromUtf8(c.resposta), QStringLiteral("|"));
        EXPECT_EQ(r.situacao, c.situacao);
        EXPECT_EQ(r.texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(r.cor, c.cor);
        // ConsumoIndevido answers false to both predicates: it is shown in red, yet it neither
        // leads on to the key look-up nor counts as a failure.
        EXPECT_EQ(r.consultaChave(), c.situacao == S::MaisDocumentos || c.situacao == S::Sincronizado);
        EXPECT_EQ(r.falha(), c.situacao == S::Falha);
    }
}

// A full set of settings, from which a test blanks one at a time. The port is a double, as the
// settings query delivers it, and the expected URL shows it as 8090 without decimals.
ParametrosManager parametrosCompletos()
{
    ParametrosManager p;
    p.host = QStringLiteral("manager.local");
    p.porta = 8090.0;
    p.grupo = QStringLiteral("FRIGO SUL");
    p.usuario = QStringLiteral("integra");
    p.senha = QString::fromLatin1(kSenhaManager);
    p.delimitador = QStringLiteral("|");
    p.cnpj = QString::fromLatin1(kCnpj);
    return p;
}

TEST(RegrasSincronizacaoDFe, TheLoginLineCarriesEverySettingEncodedAndAMissingOneIsRefused)
{
    const AcessoManager a = SincronizacaoDFe::acesso(parametrosCompletos());
    EXPECT_EQ(a.ServerURL, QStringLiteral("http://manager.local:8090"));
    // The space in the group becomes %20, and in the password & becomes %26, ; becomes %3B and =
    // becomes %3D. The separators between the fields stay plain, as does the semicolon that closes
    // the line.
    EXPECT_EQ(a.cookie,
        QStringLiteral("Cookie: ManagerAPIWeb=cnpj=11222333000343&grupo=FRIGO%20SUL&usuario=integra"
                       "&senha=s%26nh%3Ba%3D1;"));

    // Pointers to members let one loop blank each setting in turn. The cnpj is left out because
    // the refusal names the company by it.
    QVariant ParametrosManager::*const ajustes[]
        = { &ParametrosManager::host, &ParametrosManager::porta, &ParametrosManager::grupo,
              &ParametrosManager::usuario, &ParametrosManager::senha, &ParametrosManager::delimitador };
    for (QVariant ParametrosManager::*ajuste : ajustes) {
        // Under Qt 6 a QVariant holding a null QString is not itself null, which is how the
        // condition below tells the two values apart. Six null settings plus the delimiter's empty
        // text make seven refusals tested.
        for (const QVariant& falta : { QVariant(), QVariant(QString()) }) {
            ParametrosManager p = parametrosCompletos();
            p.*ajuste = falta;
            // The database keeps an empty text as null: only the delimiter's empty text is tested.
            if (!falta.isNull() && ajuste != &ParametrosManager::delimitador)
                continue;
            // ADD_FAILURE records an accepted setting and lets the loop go on to the next one. An
            // exception of another type is not caught here and fails the whole test.
            try {
                SincronizacaoDFe::acesso(p);
                ADD_FAILURE() << "accepted";
            } catch (const core::ModuleError& e) {
                EXPECT_EQ(e.text(), QStringLiteral("Atenção! Host não configurado para CNPJ 11222333000343"));
            }
        }
    }
}

// Commits pass through unless the test makes the next ones fail; counts those that passed.
class ConexaoComCommit : public db::Connection {
public:
    // Keeps a reference and owns nothing, so the wrapped connection has to outlive this object.
    // The fixture wraps the connection of its base class, which is destroyed later.
    explicit ConexaoComCommit(db::Connection& real)
        : m_real(real)
    {
    }
    // Statements, like transactions and their state, go straight to the wrapped connection, so the
    // scripted server's log stays complete and commit is the one call that can behave differently.
    std::unique_ptr<db::Cursor> execute(
        const QString& sql, const std::vector<db::BoundParam>& params) override
    {
        return m_real.execute(sql, params);
    }
    void startTransaction() override { m_real.startTransaction(); }
    // The error is thrown before the real commit, so the real transaction is still open and the
    // caller has to roll it back. With commitsAntesDoErro at 2 the calls made at counts 0 and 1
    // pass and the third throws; a failed call does not raise the count.
    void commit() override
    {
        if (!erroCommit.isEmpty() && commits >= commitsAntesDoErro)
            throw db::Error(erroCommit);
        m_real.commit();
        ++commits;
    }
    void rollback() override { m_real.rollback(); }
    bool inTransaction() const override { return m_real.inTransaction(); }
    QString userName() const override { return m_real.userName(); }

    // Empty means that no commit fails. Once the threshold is reached, each further commit fails
    // until the text is cleared, which is how a test lets a second save succeed.
    QString erroCommit;
    // Commits that succeed before erroCommit is raised.
    int commitsAntesDoErro = 0;
    // Atomic because a webhook's reply hook reads it while a save is in progress, whichever thread
    // that hook runs on. It is raised after the real commit returns, so a reader never counts one
    // still under way.
    std::atomic<int> commits { 0 };

private:
    db::Connection& m_real;
};

// A peer that keeps the request's bytes as they came, header lines undecoded, and answers each
// with one text; served by the test's own thread while the client waits in its event loop.
class PeerBruto {
public:
    explicit PeerBruto(QByteArray resposta)
        : m_resposta(std::move(resposta))
    {
        // Port 0 lets the system pick a free port, which porta() then reports, so test runs do not
        // compete for a fixed number.
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            QTcpSocket* s = m_server.nextPendingConnection();
            // The socket is also the context object of the connection, so the lambda is dropped
            // together with the socket and cannot run on one already destroyed.
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                // TCP may deliver a request in several pieces, so the bytes are collected over
                // successive calls. Nothing empties the buffer between connections: one peer
                // serves one request.
                m_pedido += s->readAll();
                // The reply waits for the blank line that ends the headers, its four bytes and the
                // whole body. For the 23-byte body "arquivo=Documento%3Ddfe" that means fim + 4 +
                // 23 bytes. Replying earlier could close the connection with part of the request
                // still unread.
                const qsizetype fim = m_pedido.indexOf("\r\n\r\n");
                if (fim < 0 || m_pedido.size() < fim + 4 + tamanhoCorpo())
                    return;
                // The length is counted in bytes, 4 for "137|". disconnectFromHost, called next,
                // closes the socket after the buffered bytes have been written, so the reply is
                // not cut short.
                s->write("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: "
                    + QByteArray::number(m_resposta.size()) + "\r\n\r\n" + m_resposta);
                s->disconnectFromHost();
            });
        });
    }
    int porta() const { return m_server.serverPort(); }
    const QByteArray& pedido() const { return m_pedido; }

private:
    // Header names are case-insensitive, so the search runs on a lower-case copy, whose positions
    // also fit the original bytes. The name with its colon and space is 16 characters long.
    // Without the header the result is 0 and the request is complete at the blank line.
    qsizetype tamanhoCorpo() const
    {
        const qsizetype i = m_pedido.toLower().indexOf("content-length: ");
        return i < 0 ? 0 : m_pedido.mid(i + 16, m_pedido.indexOf("\r\n", i) - i - 16).toLongLong();
    }

    QTcpServer m_server;
    QByteArray m_resposta;
    QByteArray m_pedido;
};

// The module's own sessions on the invoice server.
class SessaoPropria : public db::ConnectionFactory {
public:
    explicit SessaoPropria(db::scripted::Server& server)
        : m_server(server)
    {
    }
    // The target is ignored: each call gives a new connection to the same scripted server. Since
    // it does not pass through ConexaoComCommit, its commits are not counted and an error set for
    // the save does not reach it.
    std::unique_ptr<db::Connection> open(const db::ConnectionTarget&) const override
    {
        return std::make_unique<db::scripted::Connection>(m_server);
    }

private:
    db::scripted::Server& m_server;
};

// The invoice server with the manager settings of the current company, the webhook catalogue and
// an invoice whose composite items reclassify one product into another.
class SincronizacaoNota : public CabecalhoNota {
protected:
    SincronizacaoNota()
    {
        // The base fixture has already attached its plain connection. Replacing it before any form
        // is opened sends the saves through the wrapper, so that their commits are counted and can
        // be made to fail.
        db.database.Detach();
        db.database.Attach(conexao);
        // A handler rather than a fixed result, because it reads hostManager, portaManager and
        // delimitador at each query. A test can therefore change a setting while the form is open
        // and see it take effect at the next click.
        db.server.addHandler(QStringLiteral("NORVA\\.SO_NUMERO\\(E\\.CGC\\) CNPJ"), [this](Call&) {
            return Answer::result(
                { { "XML_USUARIO", FieldType::String, 30 }, { "XML_HOST", FieldType::String, 60 },
                    { "XML_PORTA", FieldType::Float }, { "XML_GRUPO", FieldType::String, 30 },
                    { "XML_SENHA", FieldType::String, 30 }, { "EDOC_DELIMITADOR", FieldType::String, 1 },
                    { "CNPJ", FieldType::String, 14 } },
                { { QStringLiteral("integra"), hostManager, double(portaManager), QStringLiteral("FRIGO SUL"),
                    QString::fromLatin1(kSenhaManager), delimitador, QString::fromLatin1(kCnpj) } });
        });
        db.integracaoWebhook = [this] { return integracaoAtiva; };
        // The query asks whether composite items exist: one row means yes and an empty result
        // means no. Only the number of rows differs between the two answers.
        db.server.addHandler(QStringLiteral("FROM NORVA_MAT\\.ITEM_ENTRADA_COMPOSTO C"), [this](Call&) {
            return Answer::result({ { "EXISTE", FieldType::Float } },
                composto ? std::vector<Row> { { 1.0 } } : std::vector<Row> {});
        });
        // These column names come back as the keys of "dados" in the posted JSON, so their lower
        // case matters. The date is midnight of 8 May 2024, which the notice writes as "2024-05-08
        // 00:00:00".
        db.server.addResult(QStringLiteral("'NE' \\|\\| N\\.SEQUENCIAL_NOTA_ENTRADA"),
            { { "codigo_empresa", FieldType::Float }, { "data", FieldType::DateTime },
                { "documento", FieldType::String, 20 } },
            { { 3.0, QDateTime(QDate(2024, 5, 8), QTime(0, 0)), QStringLiteral("NE1") } });
        db.server.addResult(QStringLiteral("\"codigo_produto_origem\""),
            { { "codigo_produto_origem", FieldType::String, 20 },
                { "codigo_almoxarifado_origem", FieldType::Float },
                { "id_endereco_origem", FieldType::String, 1 },
                { "codigo_produto_destino", FieldType::String, 20 },
                { "codigo_almoxarifado_destino", FieldType::Float },
                { "id_endereco_destino", FieldType::String, 1 }, { "quantidade", FieldType::Float },
                { "peso", FieldType::Float } },
            { { QStringLiteral("4010"), 2.0, QStringLiteral(" "), QStringLiteral("4022"), 2.0,
                QStringLiteral(" "), 3.0, 61.5 } });
        // The catalogue as the integration client reads it, on the module's database and on the
        // session of its own the module opens; the log's rows are taken as written.
        qputenv("NORVA_ROLE_PASSWORD", "papel29");
        // The global points at a member of this fixture, so the destructor has to clear it before
        // that member is destroyed.
        DataModule_Library = &modulo;
        modulo.DefineFabricaConexao(std::make_shared<SessaoPropria>(db.server));
        db.server.addAffected(QStringLiteral("^SET ROLE NORVA_USER"), 0);
        // The address is read at each query, so a test can direct the next notice to a peer of its
        // own. The slash added here and the path "api/reclassificacao" from the resource rows give
        // the "/api/reclassificacao" that the peer sees.
        db.server.addHandler(
            QStringLiteral("FROM NORVA_MAT\\.INTEGRACAO_API WHERE UPPER\\(NOME\\) = :nome_api"),
            [this](Call&) {
                return Answer::result(
                    { { "ID_INTEGRACAO_API", FieldType::Float }, { "NOME", FieldType::String, 60 },
                        { "URL", FieldType::String, 100 }, { "USUARIO", FieldType::String, 30 },
                        { "SENHA", FieldType::String, 30 } },
                    { { 1.0, QStringLiteral("VelmartoWebhooks"), urlWebhook + QLatin1Char('/'),
                        QStringLiteral("erp"), QStringLiteral("w3bh00k") } });
            });
        db.server.addResult(QStringLiteral("^SELECT REC\\.STORED_PROCEDURE"),
            { { "STORED_PROCEDURE", FieldType::String, 100 } },
            { { QStringLiteral("api/reclassificacao") } });
        db.server.addResult(QStringLiteral("^SELECT REC\\.NOME_RECURSO"),
            { { "NOME_RECURSO", FieldType::String, 60 } }, { { QStringLiteral("Reclassificacao") } });
        db.server.addResult(
            QStringLiteral("FROM NORVA_MAT\\.INTEGRACAO_RECURSO WHERE UPPER\\(NOME_RECURSO\\)"),
            { { "ID_INTEGRACAO_RECURSO", FieldType::Float }, { "ID_INTEGRACAO_API", FieldType::Float },
                { "NOME_RECURSO", FieldType::String, 60 }, { "STORED_PROCEDURE", FieldType::String, 100 } },
            { { 5.0, 1.0, QStringLiteral("Reclassificacao"), QStringLiteral("api/reclassificacao") } });
        db.server.addResult(QStringLiteral("sq_integracao_log\\.NEXTVAL"),
            { { "NEXTVAL", FieldType::Float } }, { { 900.0 } });
        db.server.addAffected(QStringLiteral("^UPDATE NORVA_MAT\\.INTEGRACAO_LOG"), 0);
        // Keeps what each log row says at the moment it is inserted. The refusal test counts these
        // entries and checks that none of them claims a finished integration.
        db.server.addHandler(QStringLiteral("^INSERT INTO NORVA_MAT\\.INTEGRACAO_LOG"), [this](Call& c) {
            situacoesLog.append(c.value("situacao").toString());
            return Answer::affected(1);
        });
        db.server.addAffected(QStringLiteral("^UPDATE NORVA_MAT\\.INTEGRACAO_RECURSO"), 1);
        // Tests that set nothing else get an accepted notice. The explanation stands here under
        // "mensagem"; the last test answers under "message" and is accepted too.
        webhook.responde(R"({"status":"OK","mensagem":"Reclassificação recebida"})", 200, "application/json");
    }

    // The forms go before the connection they run on.
    ~SincronizacaoNota() override
    {
        // Environment variables belong to the whole process. Left set, the one-second timeout of
        // the refusal test and the role password would carry over into tests that run later.
        qunsetenv("NORVA_ROLE_PASSWORD");
        qunsetenv("NORVA_NET_TIMEOUT");
        DataModule_Library = nullptr;
        lista.reset();
        db.database.Detach();
        db.database.Attach(db.connection);
    }

    // Shows the access-key panel, where the clerk finds the synchronisation button.
    static void mostraPainel(TF_Nota_Entrada_Detalhe_Novo& d)
    {
        d.Sincronizacao.pausaResultadoMs = 0;
        d.Identificacao.PnConsultaChaveAcesso.SetVisible(true);
        d.Identificacao.SBSinconizaSEFAZ.SetEnabled(true);
    }

    // A closed invoice with a notice pending and a changed number, saved.
    void gravaFechada(TF_Nota_Entrada_Detalhe_Novo& d)
    {
        // "I" is sent to the webhook as "insert", just as "D" is sent as "delete" in the last
        // test. "S" marks the notice as still due, and an accepted notice turns it into "N".
        d.exibicao.Tipo_Operacao = QStringLiteral("I");
        d.exibicao.EnviaWebHooks = QStringLiteral("S");
        ui::person::fill(d.Identificacao.DBEdit4, QStringLiteral("1600"));
        ui::person::click(d.B_Grava);
    }

    // Reads the scripted server's table and not the form's dataset, so it shows what was really
    // stored. Taking the first match presumes that invoice 1 exists.
    double numeroGravado()
    {
        return db.notas()
            .value(db.notas().find(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0)[0],
                QStringLiteral("NOTA_ENTRADA"))
            .toDouble();
    }

    void fechaSemGravar(TF_Nota_Entrada_Detalhe_Novo& d)
    {
        // The answer has to be queued before Close, which raises the question while it runs.
        // Answering no discards the edit that a failed save left open.
        host.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        d.Close();
    }

    ConexaoComCommit conexao { db.connection };
    PeerFalso manager;
    PeerFalso webhook;
    QVariant hostManager = QStringLiteral("127.0.0.1");
    // Initialised from manager and therefore declared after it, since members are built in
    // declaration order. The same holds for urlWebhook and webhook.
    int portaManager = manager.porta();
    QVariant delimitador = QStringLiteral("|");
    bool integracaoAtiva = true;
    bool composto = true;
    QString urlWebhook = webhook.url();
    // The situation of each row the integration log received.
    QStringList situacoesLog;
    // The data module whose factory the integration client's own session comes from; queries keep
    // running on the invoice server's database, registered first under the same name.
    TDataModule_Library modulo { nullptr };
};

// Two peers are used in turn: the raw one to compare the request byte for byte, then the ordinary
// one to give a failing reply on the same open form. The second click also shows that the first
// result is replaced.
TEST_F(SincronizacaoNota, TheSynchronisationPostsTheDocumentRequestWithTheLoginLineAndShowsTheReply)
{
    PeerBruto bruto("137|");
    portaManager = bruto.porta();
    manager.responde("EXCEPTION,EfcAPIWebAuthenticationException,Usuário ou senha inválidos|");
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        DetalheNotaIdentificacao& painel = d.Identificacao;
        mostraPainel(d);
        ui::person::click(painel.SBSinconizaSEFAZ);

        const QByteArray pedido = bruto.pedido();
        EXPECT_TRUE(pedido.startsWith("POST /ManagerAPIWeb/nfe/envia HTTP/1.")) << pedido.toStdString();
        // The line breaks on both sides show that the login line is one whole header of its own,
        // sent exactly as built and with no further encoding on the way.
        EXPECT_TRUE(
            pedido.contains("\r\nCookie: ManagerAPIWeb=cnpj=11222333000343&grupo=FRIGO%20SUL&usuario=integra"
                            "&senha=s%26nh%3Ba%3D1;\r\n"))
            << pedido.toStdString();
        EXPECT_TRUE(pedido.contains("\r\nContent-Type: */*\r\n"));
        EXPECT_TRUE(pedido.contains("\r\nAccept: text/html, */*\r\n"));
        EXPECT_TRUE(pedido.contains("\r\nConnection: close\r\n"));
        // The field is "arquivo" and its value contains an equals sign of its own, which is why
        // that sign arrives as %3D and the first one does not.
        EXPECT_TRUE(pedido.endsWith("\r\n\r\narquivo=Documento%3Ddfe"));
        EXPECT_EQ(d.exibicao.ServerURL, QStringLiteral("http://127.0.0.1:%1").arg(bruto.porta()));

        EXPECT_TRUE(painel.LblResultadoSefaz.Visible());
        EXPECT_EQ(painel.LblResultadoSefaz.Caption(),
            QStringLiteral("Sincronismo OK. Não existem mais documentos para sincronizar."));
        EXPECT_EQ(painel.LblResultadoSefaz.Font().Color(), ui::clBlue);
        EXPECT_EQ(painel.LblResultadoSefaz.Color(), ui::clBtnFace);
        EXPECT_FALSE(painel.btnSefazErro.Visible());
        // Set to 1 by the successful synchronisation. The tests for a missing setting and for a
        // timeout find 0 here.
        EXPECT_EQ(d.exibicao.SincronizaGerenciador, 1);
        EXPECT_EQ(d.exibicao.ErroChaveAcessoSefaz, QStringLiteral("NÃO LOCALIZADA"));
        EXPECT_TRUE(painel.TimerSefaz.Enabled());

        // The manager's authentication failure, without its prefix, with the error icon.
        portaManager = manager.porta();
        ui::person::click(painel.SBSinconizaSEFAZ);
        EXPECT_EQ(painel.LblResultadoSefaz.Caption(), QStringLiteral("Usuário ou senha inválidos|"));
        EXPECT_EQ(painel.LblResultadoSefaz.Font().Color(), ui::clRed);
        EXPECT_TRUE(painel.btnSefazErro.Visible());
        EXPECT_FALSE(painel.btnSefazOk.Visible());
        EXPECT_TRUE(painel.TimerSefaz.Enabled());
        // Cancelling the edit first lets Close go through without the question about unsaved data,
        // for which this test has queued no answer.
        d.Lista.Q_Nota_Entrada.Cancel();
        d.Close();
    });
}

// Blanks two settings one after the other on the same form. Both raise the same message naming the
// company, but the panel's label differs, and at the end the peer must not have received any
// request.
TEST_F(SincronizacaoNota, AMissingSettingSendsNothingAndNamesTheCompany)
{
    const QString recusa = QStringLiteral("Atenção! Host não configurado para CNPJ 11222333000343");
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ui::Label& resultado = d.Identificacao.LblResultadoSefaz;
        mostraPainel(d);
        delimitador = QVariant();
        host.expectMessage(recusa, ui::mrOk, ui::mtError);
        ui::person::click(d.Identificacao.SBSinconizaSEFAZ);
        EXPECT_EQ(resultado.Caption(), QStringLiteral("Atenção! Delimitador não configurado!"));
        EXPECT_EQ(resultado.Color(), ui::clRed);
        EXPECT_FALSE(d.Identificacao.TimerSefaz.Enabled());

        // Only the delimiter writes its own warning.
        delimitador = QStringLiteral("|");
        hostManager = QVariant();
        host.expectMessage(recusa, ui::mrOk, ui::mtError);
        ui::person::click(d.Identificacao.SBSinconizaSEFAZ);
        // The second refusal has to clear the text and the red background left by the first one,
        // or the panel would still blame the delimiter.
        EXPECT_TRUE(resultado.Caption().isEmpty());
        EXPECT_EQ(resultado.Color(), ui::clBtnFace);
        EXPECT_FALSE(d.Identificacao.TimerSefaz.Enabled());
        EXPECT_EQ(d.exibicao.SincronizaGerenciador, 0);
        d.Lista.Q_Nota_Entrada.Cancel();
        d.Close();
    });
    EXPECT_TRUE(manager.recebidos().empty());
}

// The peer takes the request and withholds its reply, so the click ends by the client's own
// timeout. The error text and the printable request are then searched for the password.
TEST_F(SincronizacaoNota, AManagerThatDoesNotAnswerInTimeIsTheClientsErrorWithoutTheLoginSecrets)
{
    manager.retem();
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        mostraPainel(d);
        // The timeout is given in milliseconds: 200 appears in the message as "0,2 s", with a
        // decimal comma.
        d.Sincronizacao.IdHTTP1.setTimeout(200);
        const QString esgotado = QStringLiteral("Tempo esgotado (0,2 s) aguardando a resposta de ")
            + manager.url() + QStringLiteral("/ManagerAPIWeb/nfe/envia.");
        host.expectMessage(esgotado, ui::mrOk, ui::mtError);
        ui::person::click(d.Identificacao.SBSinconizaSEFAZ);
        EXPECT_EQ(d.exibicao.SincronizaGerenciador, 0);
        EXPECT_EQ(d.exibicao.ErroChaveAcessoSefaz, QStringLiteral("NÃO LOCALIZADA"));
        // The timer runs after a timeout just as it does after a reply, whereas a missing setting
        // leaves it off.
        EXPECT_TRUE(d.Identificacao.TimerSefaz.Enabled());

        // What a log may show of the request masks the login line.
        const QString mostrado = d.Sincronizacao.IdHTTP1.printable(SincronizacaoDFe::pedido());
        EXPECT_TRUE(mostrado.contains(QStringLiteral("Cookie: ManagerAPIWeb=***"))) << mostrado.toStdString();
        // The password is sought in its encoded form, by its first characters, and in its plain
        // form. Checking the expected message is enough because the host has matched it against
        // the one shown.
        for (const QString& segredo : { QStringLiteral("s%26nh"), QString::fromLatin1(kSenhaManager) }) {
            EXPECT_FALSE(mostrado.contains(segredo));
            EXPECT_FALSE(esgotado.contains(segredo));
        }
        d.Lista.Q_Nota_Entrada.Cancel();
        d.Close();
    });
}

TEST_F(SincronizacaoNota, AClosedInvoiceIsNotifiedBeforeTheCommitAndTheNoticeIsNotDueAgain)
{
    // Starts at -1 so that a hook that never ran cannot be mistaken for a notice sent before the
    // first commit. The hook copies the commit count at the moment the webhook answers.
    std::atomic<int> commitsAoNotificar { -1 };
    webhook.aoResponder([&] { commitsAoNotificar = conexao.commits.load(); });
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        gravaFechada(d);
        EXPECT_EQ(d.exibicao.EnviaWebHooks, QStringLiteral("N"));
    });
    EXPECT_EQ(numeroGravado(), 1600);
    // The divergence check saves the typed number first; the notice precedes the commit of the save
    // that stores the closed invoice.
    EXPECT_EQ(commitsAoNotificar, conexao.commits - 1);
    // Together with the line above this means that exactly one commit follows the notice and at
    // least one precedes it. With two commits before it, for example, the hook reads 2 and the
    // final count is 3.
    EXPECT_GE(conexao.commits, 2);
    const auto composto = db.enviados(QStringLiteral("FROM NORVA_MAT\\.ITEM_ENTRADA_COMPOSTO C"));
    ASSERT_EQ(composto.size(), 1u);
    EXPECT_EQ(parametro(composto[0], "SEQUENCIAL_NOTA_ENTRADA").toDouble(), 1);

    const auto recebidos = webhook.recebidos();
    ASSERT_EQ(recebidos.size(), 1u);
    EXPECT_EQ(recebidos[0].path, "/api/reclassificacao");
    EXPECT_EQ(
        recebidos[0].header("Authorization"), "Basic " + QByteArray("erp:w3bh00k").toBase64().toStdString());
    EXPECT_EQ(recebidos[0].header("Content-Type"), "application/json");
    // The envelope names the document, the operation and the invoice's key, while "dados" holds
    // the header row with the item rows nested under "itens". The values are those of the scripted
    // rows, such as the weight of 61.5.
    const QJsonObject corpo = QJsonDocument::fromJson(QByteArray::fromStdString(recebidos[0].body)).object();
    EXPECT_EQ(corpo.value("documento").toString(), QStringLiteral("Reclassificacao"));
    EXPECT_EQ(corpo.value("operacao").toString(), QStringLiteral("insert"));
    EXPECT_EQ(corpo.value("id_integracao").toDouble(), 1);
    const QJsonObject dados = corpo.value("dados").toObject();
    EXPECT_EQ(dados.value("codigo_empresa").toDouble(), 3);
    EXPECT_EQ(dados.value("data").toString(), QStringLiteral("2024-05-08 00:00:00"));
    EXPECT_EQ(dados.value("documento").toString(), QStringLiteral("NE1"));
    const QJsonArray itens = dados.value("itens").toArray();
    ASSERT_EQ(itens.size(), 1);
    EXPECT_EQ(itens[0].toObject().value("codigo_produto_origem").toString(), QStringLiteral("4010"));
    EXPECT_EQ(itens[0].toObject().value("codigo_produto_destino").toString(), QStringLiteral("4022"));
    EXPECT_EQ(itens[0].toObject().value("peso").toDouble(), 61.5);

    // The notice went out once: the invoice, now closed, takes no save and sends nothing.
    ui::person::click(lista->CkbFechadas);
    ui::person::click(lista->btnLocaliza);
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.exibicao.Tipo_Operacao = QStringLiteral("I");
        host.expectMessage(QStringLiteral("A Nota Fiscal de Entrada está fechada e não pode ser alterada!"),
            ui::mrOk, ui::mtWarning);
        d.B_Grava.Click();
        d.Close();
    });
    EXPECT_EQ(webhook.recebidos().size(), 1u);
}

// Covers a refusal by status, a reply without the expected fields, two HTTP errors and a reply
// that never comes. In each of them the save is rolled back, the form stays in edit and the notice
// remains due.
TEST_F(SincronizacaoNota, ANoticeTheWebhookRefusesOrNeverAnswersRollsTheSaveBack)
{
    struct Caso {
        const char* resposta;
        int status;
        bool retem;
        QString erro;
    };
    const QString prefixo = QStringLiteral("Erro ao comunicar com o WebHooks ");
    // The first row passes on the webhook's explanation and the third its plain body. With an
    // empty body there is nothing to pass on, so the 403 row expects a JSON text that carries the
    // code. The last row's message depends on the peer's port and is built inside the loop.
    const Caso casos[] = {
        { R"({"status":"ERRO","mensagem":"Produto 4022 sem almoxarifado"})", 200, false,
            prefixo + QStringLiteral("Produto 4022 sem almoxarifado") },
        { R"({"ok":true})", 200, false,
            prefixo
                + QStringLiteral(
                    "Atenção Json fora do padrão esperado pelo Velmarto ERP! Campos esperados: status "
                    "e message, por favor verifique!") },
        { "Servico indisponivel", 503, false, prefixo + QStringLiteral("Servico indisponivel") },
        { "", 403, false,
            prefixo
                + QStringLiteral(
                    R"({"errorCode":"404","status":"Erro","message":"403 : Permissão negada"})") },
        { "", 200, true, QString() },
    };
    mostra();
    // The cases share one list and one invoice. From the second case on, the number 1600 is
    // already stored, and the invoice is still open because no earlier case managed to close it.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.status);
        // A new peer for each case keeps its count of requests at one and gives it an address of
        // its own, which the catalogue handler picks up through urlWebhook.
        PeerFalso peer;
        urlWebhook = peer.url();
        situacoesLog.clear();
        peer.responde(c.resposta, c.status, "application/json");
        if (c.retem)
            peer.retem();
        const QString erro = c.retem
            ? prefixo + QStringLiteral("Tempo esgotado (1 s) aguardando a resposta de ") + peer.url()
                + QStringLiteral("/api/reclassificacao.")
            : c.erro;
        altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            qputenv("NORVA_NET_TIMEOUT", "1");
            host.expectMessage(erro, ui::mrOk, ui::mtError);
            // The counter adds up over all the cases, so the two commits expected are measured
            // from here and not from zero.
            const int antes = conexao.commits;
            gravaFechada(d);
            EXPECT_TRUE(d.Showing());
            EXPECT_EQ(d.Lista.Q_Nota_Entrada.State(), db::DataSetState::Edit);
            EXPECT_EQ(d.exibicao.EnviaWebHooks, QStringLiteral("S"));
            EXPECT_GE(
                posicao([](const auto& e) { return e.kind == db::scripted::LogEntry::Kind::Rollback; }), 0);
            // Only the divergence check's save of the typed number and the server's validation
            // were committed.
            EXPECT_EQ(conexao.commits, antes + 2);
            fechaSemGravar(d);
        });
        EXPECT_EQ(peer.recebidos().size(), 1u);
        // The call's one log row, written on the module's own session, stays pending.
        ASSERT_EQ(situacoesLog.size(), 1);
        EXPECT_NE(situacoesLog[0], QStringLiteral("Integração Concluida"));
        // The number survives although the closing save was rolled back, because the divergence
        // check had committed it in an earlier transaction. SITUACAO belongs to the lost save and
        // is therefore still "A".
        EXPECT_EQ(numeroGravado(), 1600);
        EXPECT_EQ(db.notas()
                      .value(db.notas().find(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0)[0],
                          QStringLiteral("SITUACAO"))
                      .toString(),
            QStringLiteral("A"));
    }
}

TEST_F(SincronizacaoNota, ACommitLostAfterAnAcceptedNoticeSaysSoAndTheNextSaveNotifiesAgain)
{
    conexao.erroCommit = QStringLiteral("ORA-03113: end-of-file on communication channel");
    // The divergence check's save of the typed number and the server's validation go through; the
    // closed invoice's commit is lost.
    conexao.commitsAntesDoErro = 2;
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // The notice cannot be called back once it has been accepted, so the message says both
        // that it went out and that the invoice was not stored, and warns that saving again will
        // repeat it.
        host.expectMessage(
            QStringLiteral(
                "A reclassificação da nota foi enviada ao WebHooks, que a aceitou, mas a nota não foi "
                "gravada: ORA-03113: end-of-file on communication channel\nAo gravar a nota novamente, a "
                "reclassificação será enviada outra vez ao WebHooks."),
            ui::mrOk, ui::mtError);
        gravaFechada(d);
        EXPECT_EQ(webhook.recebidos().size(), 1u);
        EXPECT_EQ(d.exibicao.EnviaWebHooks, QStringLiteral("S"));
        EXPECT_GE(posicao([](const auto& e) { return e.kind == db::scripted::LogEntry::Kind::Rollback; }), 0);
        EXPECT_EQ(db.notas()
                      .value(db.notas().find(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0)[0],
                          QStringLiteral("SITUACAO"))
                      .toString(),
            QStringLiteral("A"));

        // With the error text cleared the commits pass again, whatever the threshold says. The
        // second save then sends its own notice, which makes two requests in all.
        conexao.erroCommit.clear();
        ui::person::click(d.B_Grava);
    });
    EXPECT_EQ(webhook.recebidos().size(), 2u);
    EXPECT_EQ(numeroGravado(), 1600);
}

TEST_F(SincronizacaoNota, ANoticeIsPostedOnlyForASavedClosingOrReopeningWithCompositeItems)
{
    struct Caso {
        const char* nome;
        bool exclusao;
        const char* operacao;
        const char* envia;
        bool ativa;
        bool composto;
        const char* enviada; // the operation posted; empty: nothing posted
    };
    // The first row fulfils every condition. Each of the others breaks one of them: a deletion, an
    // operation that is neither closing nor reopening, no pending notice, an inactive integration,
    // or no composite items.
    const Caso casos[] = {
        { "reopened", false, "D", "S", true, true, "delete" },
        { "deleted", true, "I", "S", true, true, "" },
        { "neither closed nor reopened", false, "N", "S", true, true, "" },
        { "no notice pending", false, "I", "N", true, true, "" },
        { "integration inactive", false, "I", "S", false, true, "" },
        { "no composite items", false, "I", "S", true, false, "" },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        PeerFalso peer;
        urlWebhook = peer.url();
        peer.responde(R"({"status":"OK","message":"ok"})", 200, "application/json");
        integracaoAtiva = c.ativa;
        composto = c.composto;
        NotificacaoReclassificacao notificacao;
        QString envia = QString::fromLatin1(c.envia);
        // The third argument is both read and written: it becomes "N" when the notice has been
        // posted and keeps its old value otherwise, which the checks below compare. The key 7
        // comes back as "id_integracao".
        const bool enviada = notificacao.envia(c.exclusao, QString::fromLatin1(c.operacao), envia, 7);
        EXPECT_EQ(enviada, *c.enviada != 0);
        EXPECT_EQ(envia, QLatin1String(enviada ? "N" : c.envia));
        const auto recebidos = peer.recebidos();
        ASSERT_EQ(recebidos.size(), enviada ? 1u : 0u);
        if (enviada) {
            const QJsonObject corpo
                = QJsonDocument::fromJson(QByteArray::fromStdString(recebidos[0].body)).object();
            EXPECT_EQ(corpo.value("operacao").toString(), QString::fromLatin1(c.enviada));
            EXPECT_EQ(corpo.value("id_integracao").toDouble(), 7);
        }
    }
}

} // namespace
