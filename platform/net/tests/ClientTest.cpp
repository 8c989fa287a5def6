/*
 * Runs net::Client against FakePeer, an HTTP server inside the test process. A test registers its
 * handlers, starts the peer, sends through a client, then checks the reply or the error and what
 * the peer recorded in received(). Handlers run while the test's own thread waits in send, so
 * state that both sides change needs a lock. The address and port of a peer are asked for after
 * its start.
 */
#include "platform/net/Client.h"

#include <condition_variable>

#include <QCoreApplication>
#include <QJsonObject>
#include <QTimer>

#include "platform/net/Error.h"
#include "platform/net/tests/FakePeer.h"

#include <gtest/gtest.h>

namespace {

using net::testing::FakePeer;

class ClientTest : public ::testing::Test {
protected:
    // QCoreApplication keeps referring to argc and argv, so these stand before m_app and outlive
    // it.
    int m_argc = 1;
    char m_name[8] = "net";
    char* m_argv[2] = { m_name, nullptr };
    QCoreApplication m_app { m_argc, m_argv };
    // A slow handler waits here until the test lets it go; the peer goes first at teardown.
    std::mutex m_mutex;
    // Wakes the handler that waits for m_done; both sides touch the flag only under m_mutex.
    std::condition_variable m_released;
    bool m_done = false;
    // Members are destroyed in reverse order, so anything a handler uses must be declared above
    // this one.
    FakePeer m_peer;
};

// The manager's synchronisation call: a cookie line, HTTP/1.0, content type "*/*" and one
// URL-encoded form field; the reply is read back as text.
TEST_F(ClientTest, PostsFormFieldWithCookieLineAndReadsTextReply)
{
    m_peer.server().Post("/ManagerAPIWeb/nfe/envia", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("137|Nenhum documento localizado", "text/plain; charset=ISO-8859-1");
    });
    m_peer.start();

    net::Client client(m_peer.url());
    client.setHttpVersion(net::HttpVersion::Http10);
    // The value has its own equals signs, ampersands and a final semicolon, and must reach the
    // peer unchanged.
    client.setHeaderLine("Cookie: ManagerAPIWeb=cnpj=12345678000190&grupo=7&usuario=ana&senha=s3gr3d0;");
    net::Request request = net::Request::post("/ManagerAPIWeb/nfe/envia");
    // The "=" inside the value has to go out as %3D, or it would look like a second separator.
    // Adding a form field must not replace the content type set just before.
    request.setContentType("*/*").setAccept("text/html, */*").addFormField("arquivo", "Documento=dfe");
    const net::Response reply = client.send(request);

    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.text(), "137|Nenhum documento localizado");
    const auto received = m_peer.received();
    // An assertion, not an expectation: the lines below index the first element, which an empty
    // list doesn't have.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].body, "arquivo=Documento%3Ddfe");
    EXPECT_EQ(
        received[0].header("Cookie"), "ManagerAPIWeb=cnpj=12345678000190&grupo=7&usuario=ana&senha=s3gr3d0;");
    EXPECT_EQ(received[0].header("Content-Type"), "*/*");
    EXPECT_EQ(received[0].header("Accept"), "text/html, */*");
    // HTTP/1.0 doesn't keep connections open by default, and the request is expected to say so.
    EXPECT_EQ(received[0].header("Connection"), "close");
}

// The manager's other login: header lines of CNPJ and group, basic authentication; the request's
// own lines win over the client's.
TEST_F(ClientTest, SendsBasicAuthenticationAndCustomHeaderLines)
{
    m_peer.server().Get("/ManagerAPIWeb/status",
        [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    m_peer.start();

    // The base ends in a slash and the path below begins without one; the peer must still see a
    // single slash between them.
    net::Client client(m_peer.url() + "/");
    client.setHeaderLine("encode: true");
    client.setHeaderLine("cnpj: 12345678000190");
    client.setHeader("grupo", "1");
    // The password holds a colon, which basic authentication allows because only the first colon
    // ends the user name. The accented letter shows that the pair is encoded as UTF-8 before
    // base64.
    client.setBasicAuthentication("usuário", "s3nh@:x");
    // The client's own "grupo" is 1, so the 7 the peer sees can only be the request's.
    client.send(net::Request::get("ManagerAPIWeb/status?x=1").setHeader("grupo", "7"));

    const auto received = m_peer.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].path, "/ManagerAPIWeb/status");
    EXPECT_EQ(received[0].header("encode"), "true");
    EXPECT_EQ(received[0].header("cnpj"), "12345678000190");
    EXPECT_EQ(received[0].header("grupo"), "7");
    EXPECT_EQ(received[0].header("Authorization"),
        "Basic " + QStringLiteral("usuário:s3nh@:x").toUtf8().toBase64().toStdString());
}

TEST_F(ClientTest, PostsJsonAndReadsJsonReply)
{
    m_peer.server().Post(
        "/webhooks/reclassificacao", [](const httplib::Request& req, httplib::Response& res) {
            // A success status other than 200 must come back as a reply, not as an error.
            res.status = 201;
            // Echoes the body, so that comparing the reply checks what was sent as well.
            res.set_content(req.body, "application/json");
        });
    m_peer.start();

    net::Client client(m_peer.url());
    const QJsonObject sent { { "documento", "Reclassificacao" }, { "operacao", "I" },
        { "id_integracao", 42 } };
    const net::Response reply
        = client.send(net::Request::post("/webhooks/reclassificacao").setJson(QJsonDocument(sent)));

    EXPECT_EQ(reply.status, 201);
    // Compared as objects, so spacing and the order of members don't matter.
    EXPECT_EQ(reply.json().object(), sent);
    EXPECT_EQ(m_peer.received().at(0).header("Content-Type"), "application/json");
    // Filled by hand, with no call: text that doesn't parse must throw instead of giving an empty
    // document.
    net::Response broken;
    broken.body = "{nope";
    EXPECT_THROW(broken.json(), net::Error);
}

TEST_F(ClientTest, ErrorStatusIsAnErrorThatKeepsTheBody)
{
    m_peer.server().Post("/ws", [](const httplib::Request&, httplib::Response& res) {
        res.status = 422;
        res.set_content("{\"erro\":\"CNPJ inválido\"}", "application/json");
    });
    m_peer.start();

    net::Client client(m_peer.url());
    client.setBasicAuthentication("ana", "s3gr3d0");
    try {
        client.send(net::Request::post("/ws?token=abc").setBody("x", "text/plain"));
        // Without this a send that returned normally would let the test pass with nothing checked.
        FAIL() << "no error";
    } catch (const net::Error& e) {
        EXPECT_EQ(e.kind(), net::Error::Kind::HttpStatus);
        EXPECT_EQ(e.status(), 422);
        // The service explains its refusal in the body, so the error has to carry it whole.
        EXPECT_EQ(e.body(), "{\"erro\":\"CNPJ inválido\"}");
        EXPECT_TRUE(e.text().contains("erro HTTP 422")) << e.text().toStdString();
        // The path stays readable while the token's value is masked.
        EXPECT_TRUE(e.text().contains("/ws?token=***")) << e.text().toStdString();
        // Looks for both secrets of the call: the query's token and the client's password.
        EXPECT_FALSE(e.text().contains("abc") || e.text().contains("s3gr3d0"));
    }
}

TEST_F(ClientTest, TimeOutIsAClearError)
{
    m_peer.server().Get("/lento", [this](const httplib::Request&, httplib::Response& res) {
        std::unique_lock lock(m_mutex);
        // Waiting gives up the lock, so the test can take it to set m_done. The limit of 5 seconds
        // ends the wait even if no signal comes, and is far above the client's 200 ms.
        m_released.wait_for(lock, std::chrono::seconds(5), [this] { return m_done; });
        res.set_content("tarde", "text/plain");
    });
    m_peer.start();

    net::Client client(m_peer.url());
    client.setTimeout(200);
    try {
        client.send(net::Request::get("/lento"));
        // Records the failure and goes on; FAIL would leave the test here, before the handler is
        // released.
        ADD_FAILURE() << "no error";
    } catch (const net::Error& e) {
        EXPECT_EQ(e.kind(), net::Error::Kind::Timeout);
        // The limit appears in seconds with a decimal comma: 200 ms is "0,2 s".
        EXPECT_EQ(e.text().toStdString(),
            "Tempo esgotado (0,2 s) aguardando a resposta de " + m_peer.url().toStdString() + "/lento.");
    }
    {
        // Setting the flag under the lock means a handler between its check and its sleep can't
        // miss the signal; one that arrives later finds the flag set and doesn't wait.
        const std::lock_guard lock(m_mutex);
        m_done = true;
    }
    m_released.notify_all();
}

// While the call waits, the event loop runs: timers fire (and windows repaint).
TEST_F(ClientTest, EventLoopRunsWhileTheCallWaits)
{
    m_peer.server().Get("/lento", [](const httplib::Request&, httplib::Response& res) {
        // Long enough for about 15 ticks of the 10 ms timer.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        res.set_content("ok", "text/plain");
    });
    m_peer.start();
    int ticks = 0;
    QTimer timer;
    // Runs on the test's own thread, from the event loop that send keeps going, so the counter
    // needs no lock.
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(10);

    net::Client client(m_peer.url());
    EXPECT_EQ(client.send(net::Request::get("/lento")).text(), "ok");
    // Three ticks leave room for a slow machine; a send that blocked the thread would give none.
    EXPECT_GE(ticks, 3);
}

TEST_F(ClientTest, TransportFailuresAreClearErrors)
{
    struct Case {
        QString url;
        net::Error::Kind kind;
        QString text;
    };
    m_peer.server().Get(
        "/ws", [](const httplib::Request&, httplib::Response& res) { res.set_content("x", "text/plain"); });
    m_peer.start();
    const int port = net::testing::closedPort();
    // Both addresses are on this machine: one port where nothing listens, and the peer's own port
    // called with the wrong scheme.
    const Case cases[] = {
        { QStringLiteral("http://127.0.0.1:%1").arg(port), net::Error::Kind::Refused,
            QStringLiteral("Conexão recusada por http://127.0.0.1:%1/ws").arg(port) },
        // An https call to a peer that speaks plain HTTP fails in the handshake.
        { QStringLiteral("https://127.0.0.1:%1").arg(m_peer.port()), net::Error::Kind::Tls,
            QStringLiteral("Falha na conexão segura (TLS) com https://127.0.0.1:%1/ws").arg(m_peer.port()) },
    };
    for (const Case& c : cases) {
        net::Client client(c.url);
        // Ample for a local call, so the failure reported is the expected one and not a timeout.
        client.setTimeout(5000);
        try {
            client.send(net::Request::get("/ws"));
            ADD_FAILURE() << "no error for " << c.url.toStdString();
        } catch (const net::Error& e) {
            EXPECT_EQ(e.kind(), c.kind) << e.text().toStdString();
            // Only the beginning is fixed; details of the failure may follow it.
            EXPECT_TRUE(e.text().startsWith(c.text)) << e.text().toStdString();
        }
    }
}

TEST_F(ClientTest, SetupErrorsNameTheFileButNotThePassword)
{
    m_peer.start();
    struct Case {
        net::TlsSettings tls;
        QString text;
    };
    // The file must not exist, since the case depends on failing to read it.
    const QString missing = QStringLiteral(NORVA_TEST_DATA "/nao-existe.p12");
    // The members are given by position: the first case sets the authorities' file, the second the
    // certificate and, in fourth place, its password.
    const Case cases[] = {
        { { QStringLiteral(NORVA_TEST_DATA "/nao-existe.pem"), {}, {}, {} }, "autoridades certificadoras" },
        { { {}, missing, {}, QStringLiteral("s3gr3d0") }, "certificado digital" },
    };
    for (const Case& c : cases) {
        net::Client client(QStringLiteral("https://127.0.0.1:%1").arg(m_peer.port()));
        client.setTls(c.tls);
        try {
            client.send(net::Request::get("/"));
            ADD_FAILURE() << "no error";
        } catch (const net::Error& e) {
            // The peer speaks plain HTTP, so reaching the handshake would give Tls, as in the test
            // above. Setup shows that the files are dealt with earlier.
            EXPECT_EQ(e.kind(), net::Error::Kind::Setup);
            EXPECT_TRUE(e.text().contains(c.text)) << e.text().toStdString();
            EXPECT_FALSE(e.text().contains("s3gr3d0"));
        }
    }
    // The scheme is refused by the constructor, before any request exists.
    EXPECT_THROW(net::Client("ftp://127.0.0.1/"), net::Error);
    // A line break in a value would start a header line of its own, here a second Host, so
    // setHeader throws.
    EXPECT_THROW(net::Request().setHeader("X-Injetado", "a\r\nHost: outro"), net::Error);
}

} // namespace

namespace {

// The login of a routing service sends its password as the member "uuid": declared secret, it is
// masked wherever it stands, in the printable request as in the error of a failed call.
TEST_F(ClientTest, DeclaredSecretValueNeverShows)
{
    // The euro sign and the slash make the password look different in a URL, in escaped JSON and
    // in a header. The checks therefore search for "s3gr", the beginning that needs no escaping in
    // any of them.
    const QString password = QStringLiteral("s3gr€d0/x");
    m_peer.server().Post("/login", [&](const httplib::Request&, httplib::Response& res) {
        res.status = 401;
        res.set_content("{}", "application/json");
    });
    m_peer.start();

    net::Client client(m_peer.url());
    net::Request login = net::Request::post("/login?chave=" + password);
    login
        .setJson(
            net::json::Value::object().add("login", "ana").add("uuid", password), net::json::Escape::Ascii)
        .setHeader("X-Origem", password.toUtf8())
        .addSecret(password);
    // Nothing is sent by this; the peer still counts a single request at the end.
    const QString shown = client.printable(login);
    EXPECT_FALSE(shown.contains(QStringLiteral("s3gr"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral(R"("uuid":"***")"))) << shown.toStdString();
    try {
        client.send(login);
        ADD_FAILURE();
    } catch (const net::Error& e) {
        EXPECT_EQ(e.status(), 401);
        EXPECT_FALSE(e.text().contains(QStringLiteral("s3gr"))) << e.text().toStdString();
        EXPECT_FALSE(e.url().contains(QStringLiteral("s3gr")));
        // what() is checked as well as text(), because a general exception handler may show that
        // one.
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QStringLiteral("s3gr")));
    }
    const auto received = m_peer.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].body, R"({"login":"ana","uuid":"s3gr\u20acd0/x"})");
}

// A redirection is followed on the same scheme, host and port; one to any other address stays a
// reply with its status, and the credentials never reach it.
TEST_F(ClientTest, FollowsRedirectionsOnlyToTheSameOrigin)
{
    // A second origin that differs from the first only in its port.
    FakePeer other;
    // The target exists, so a redirection wrongly followed would succeed and appear in
    // other.received().
    other.server().Get("/roubo",
        [](const httplib::Request&, httplib::Response& res) { res.set_content("x", "text/plain"); });
    other.start();
    m_peer.server().Post("/antigo", [](const httplib::Request&, httplib::Response& res) {
        // A 303 asks for the new address with GET, so the second request must have neither the
        // POST method nor its body.
        res.status = 303;
        res.set_header("Location", "/novo?pagina=1");
    });
    m_peer.server().Get("/novo", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"ok":true})", "application/json");
    });
    m_peer.server().Get("/fora", [&](const httplib::Request&, httplib::Response& res) {
        res.status = 302;
        res.set_header("Location", other.url().toStdString() + "/roubo");
    });
    m_peer.start();

    net::Client client(m_peer.url());
    client.setBasicAuthentication("ana", "s3gr3d0");
    net::Request post = net::Request::post("/antigo");
    post.setJson(net::json::Value::object().add("a", 1));
    const net::Response followed = client.send(post);
    EXPECT_EQ(followed.status, 200);
    EXPECT_TRUE(followed.jsonObject()["ok"].toBool());
    const auto received = m_peer.received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].method, "GET");
    // The Location was relative, so it is resolved against the peer's address; the recorded path
    // leaves out the query.
    EXPECT_EQ(received[1].path, "/novo");
    EXPECT_TRUE(received[1].body.empty());

    const net::Response kept = client.send(net::Request::get("/fora"));
    // Unlike a 4xx status, a redirection that is not followed is returned and doesn't throw.
    EXPECT_EQ(kept.status, 302);
    // No request arrived at all, hence no Authorization header either.
    EXPECT_TRUE(other.received().empty());
}

} // namespace
