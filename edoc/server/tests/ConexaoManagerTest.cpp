/*
 * Checks the connection to the eDoc manager from both ends: a login goes in through configura,
 * consulta and posta send requests, and a local peer answers by path and keeps what it received.
 * What the tests compare is the text handed back, the recorded request and the message of a
 * refusal. A refused login must leave the one before it in force, which is read back through
 * ServerURL and the masked login line. The last two suites need no peer, as they call static
 * functions that recognise an exception reply and read the timeout from the environment.
 */
#include "edoc/server/ConexaoManager.h"

#include "edoc/server/tests/ManagerFalso.h"
#include "platform/core/ModuleError.h"
#include "platform/net/Error.h"
#include "platform/ui/Application.h"
#include "testing/Printers.h"

#include <gtest/gtest.h>

namespace {

// Gives a complete login that configura accepts, so a test can spoil one value and know that the
// refusal comes from that value alone.
TLoginManager login(int porta, const QString& senha = QStringLiteral("s3nha"))
{
    TLoginManager l;
    l.host = QStringLiteral("127.0.0.1");
    l.porta = QString::number(porta);
    l.grupo = QStringLiteral("FRIGO SUL");
    l.usuario = QStringLiteral("fiscal");
    l.senha = fiscal::Secret(senha);
    l.senhaNula = false;
    l.delimitador = QStringLiteral("|");
    l.cnpj = QStringLiteral("11222333000181");
    return l;
}

// Only a core::ModuleError is turned into text; any other exception passes through and fails the
// test. An empty result therefore means that nothing was raised, or that the error had no text.
QString mensagemDe(const std::function<void()>& f)
{
    try {
        f();
    } catch (const core::ModuleError& e) {
        return e.text();
    }
    return {};
}

class ConexaoManager : public ::testing::Test {
protected:
    ConexaoManager() { ui::ensureQt(); }
    test::ManagerFalso peer;
};

TEST_F(ConexaoManager, EachMissingValueStopsWithItsMessageAndKeepsThePreviousLogin)
{
    TConexaoManager c;
    c.configura(login(peer.porta()));
    const QString antes = c.ServerURL();
    struct Caso {
        std::function<void(TLoginManager&)> tira;
        const char* mensagem;
    };
    const Caso casos[] = {
        { [](TLoginManager& l) { l.host = {}; }, "Atenção! Host não configurado!" },
        { [](TLoginManager& l) { l.porta = {}; }, "Atenção! Porta não configurada!" },
        { [](TLoginManager& l) { l.grupo = {}; }, "Atenção! Grupo não configurado!" },
        { [](TLoginManager& l) { l.usuario = {}; }, "Atenção! Usuario não configurado!" },
        { [](TLoginManager& l) { l.senhaNula = true; }, "Atenção! Senha não configurada!" },
        { [](TLoginManager& l) { l.delimitador = {}; }, "Atenção! Delimitador não configurado!" },
        // The host is checked first: with everything missing its message wins.
        { [](TLoginManager& l) { l = TLoginManager(); }, "Atenção! Host não configurado!" },
    };
    for (const Caso& caso : casos) {
        // Port 1 differs from the peer's port, so a configura that stored values before finishing
        // its checks would show up as a changed ServerURL.
        TLoginManager l = login(1);
        caso.tira(l);
        EXPECT_EQ(mensagemDe([&] { c.configura(l); }), QString::fromUtf8(caso.mensagem));
        EXPECT_EQ(c.ServerURL(), antes);
    }
    EXPECT_EQ(antes, QStringLiteral("http://127.0.0.1:%1").arg(peer.porta()));
}

TEST_F(ConexaoManager, SendsOneEncodedLoginLineAndNeverShowsThePassword)
{
    TConexaoManager c;
    // The password holds the characters that separate values in the login line (& ; =), so it only
    // arrives whole if it was encoded before sending.
    c.configura(login(peer.porta(), QStringLiteral("s&nh;a=1")));
    peer.responde("/ManagerAPIWeb/nfe/status", "AMBIENTE=Homologação");
    EXPECT_EQ(
        c.consulta(QStringLiteral("/ManagerAPIWeb/nfe/status")), QStringLiteral("AMBIENTE=Homologação"));
    const auto pedidos = peer.pedidos();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].alvo, "/ManagerAPIWeb/nfe/status");
    // The fake's server decodes header values: the password arrives whole, as one value.
    EXPECT_EQ(pedidos[0].cookie,
        "ManagerAPIWeb=cnpj=11222333000181&grupo=FRIGO SUL&usuario=fiscal&senha=s&nh;a=1;");
    // The mask has three asterisks although the password has eight characters, so its length does
    // not show either. The other values stay in their encoded form, as FRIGO%20SUL.
    EXPECT_EQ(c.linhaLoginMascarada(),
        QStringLiteral(
            "Cookie: ManagerAPIWeb=cnpj=11222333000181&grupo=FRIGO%20SUL&usuario=fiscal&senha=***;"));

    // A line break in any value would add a header: refused, the login stays as it was.
    for (const QString& senha : { QStringLiteral("a\r\nX-Outro: 1"), QStringLiteral("a\nb") })
        EXPECT_EQ(mensagemDe([&] { c.configura(login(peer.porta(), senha)); }),
            QStringLiteral("Atenção! Senha do eDoc com quebra de linha!"));
    TLoginManager grupo = login(peer.porta());
    grupo.grupo = QStringLiteral("G\rH");
    EXPECT_EQ(mensagemDe([&] { c.configura(grupo); }),
        QStringLiteral("Atenção! Grupo do eDoc com quebra de linha!"));
    // The mask is the only source of asterisks in the line, so a count of three shows that the
    // accepted login is still in place after the refusals.
    EXPECT_EQ(c.linhaLoginMascarada().count(u'*'), 3);

    // A manager that cannot be reached: the error names the address, never the password.
    TConexaoManager fechado;
    fechado.configura(login(1, QStringLiteral("segredo!")));
    try {
        fechado.consulta(QStringLiteral("/ManagerAPIWeb/nfe/modo"), QStringLiteral("getconfig"));
        ADD_FAILURE() << "a closed port answered";
    } catch (const net::Error& e) {
        EXPECT_EQ(e.kind(), net::Error::Kind::Refused);
        EXPECT_FALSE(e.text().contains(QLatin1String("segredo")));
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QLatin1String("segredo")));
    }
}

TEST_F(ConexaoManager, PathsGoUnderTheManagerAddressOnly)
{
    TConexaoManager c;
    // Without a login the request stops with the same message that configura gives for a missing
    // host.
    EXPECT_EQ(mensagemDe([&] {
        c.consulta(QStringLiteral("/ManagerAPIWeb/nfe/modo"), QStringLiteral("GetConfig=1"));
    }),
        QStringLiteral("Atenção! Host não configurado!"));
    c.configura(login(peer.porta()));
    // A full address and one starting with two slashes would both lead to another host. They must
    // raise an error, and the single request counted further down shows that neither reached the
    // peer.
    for (const QString& caminho :
        { QStringLiteral("http://outro/ManagerAPIWeb"), QStringLiteral("//outro/x") })
        EXPECT_FALSE(mensagemDe([&] { c.consulta(caminho); }).isEmpty()) << caminho.toStdString();
    peer.responde("/ManagerAPIWeb/nfe/envia", "ok");
    // The parts are joined with & and sent as they are: %26 must not become %2526, because the
    // caller has already encoded the values.
    EXPECT_EQ(c.posta(QStringLiteral("/ManagerAPIWeb/nfe/envia"),
                  { QStringLiteral("arquivo=a%26b"), QStringLiteral("x=1") }),
        QStringLiteral("ok"));
    ASSERT_EQ(peer.pedidos().size(), 1u);
    EXPECT_EQ(peer.pedidos()[0].method, "POST");
    EXPECT_EQ(peer.pedidos()[0].body, "arquivo=a%26b&x=1");
}

TEST(ValidaException, RaisesTheManagerTextOfAnExceptionReply)
{
    struct Caso {
        const char* retorno;
        const char* delimitador;
        const char* mensagem; // nullptr: no error
    };
    // The word is found in any case and anywhere in the reply. The text is then the second part, a
    // space and the rest with its delimiters kept: ExCePtIoN;A;B;C gives "A B;C". With fewer than
    // three parts the first half is empty, hence the leading space in " Unica parte".
    const Caso casos[] = {
        { "EXCEPTION|EfcAuth|Usuario invalido", "|", "EfcAuth Usuario invalido" },
        { "Erro: exception na chave", "|", " Erro: exception na chave" },
        { "EXCEPTION,Falha,Sem certificado", "|", " EXCEPTION,Falha,Sem certificado" },
        { "EXCEPTION|Unica parte", "|", " Unica parte" },
        { "ExCePtIoN;A;B;C", ";", "A B;C" },
        { "135260000012345|100|Autorizado", "|", nullptr },
        { "", "|", nullptr },
    };
    for (const Caso& c : casos) {
        const QString r = QString::fromUtf8(c.retorno);
        EXPECT_EQ(TConexaoManager::validaExceptionSemRetornarExcecao(r), c.mensagem != nullptr) << c.retorno;
        const QString m
            = mensagemDe([&] { TConexaoManager::validaException(r, QString::fromUtf8(c.delimitador)); });
        EXPECT_EQ(m, c.mensagem ? QString::fromUtf8(c.mensagem) : QString()) << c.retorno;
    }
}

TEST(TimeoutManager, ReadsTheInstallationSettingInSeconds)
{
    const struct {
        const char* valor;
        // Zero, negative and non-numeric values fall back to 30 seconds, just as an unset variable
        // does.
        int segundos;
    } casos[] = { { nullptr, 30 }, { "7", 7 }, { "0", 30 }, { "-3", 30 }, { "dez", 30 } };
    for (const auto& c : casos) {
        if (c.valor)
            qputenv("NORVA_EDOC_TIMEOUT", c.valor);
        else
            qunsetenv("NORVA_EDOC_TIMEOUT");
        EXPECT_EQ(TConexaoManager::timeoutSegundos(), c.segundos) << (c.valor ? c.valor : "unset");
    }
    // The variable belongs to the whole process, so it is removed to keep the last case from
    // reaching later tests.
    qunsetenv("NORVA_EDOC_TIMEOUT");
}

} // namespace
