/*
 * Talks HTTP to the manager server on behalf of one company's login. configura checks the login
 * values and only then stores the address, login line, delimiter and password; until it has
 * succeeded once, requests and downloads are refused. GET and POST both pass through envia, which
 * keeps the path under the configured address, and a transport error leaves the class with the
 * password masked. The replies come back as plain text, and the caller hands them to
 * validaException to turn a reported error into an exception.
 */
#include "edoc/server/ConexaoManager.h"

#include "edoc/support/SAT.h"
#include "platform/core/ModuleError.h"
#include "platform/net/Client.h"
#include "platform/net/Encoding.h"
#include "platform/net/Error.h"
#include "platform/sys/Installation.h"

namespace {

// An empty text that is not null counts as present, so it passes the checks of configura.
bool nulo(const QVariant& v)
{
    return v.isNull() || !v.isValid();
}

bool quebraLinha(const QString& texto)
{
    return texto.contains(u'\r') || texto.contains(u'\n');
}

// Upper-casing of these forms: the letters a to z only.
QString maiusculas(const QString& texto)
{
    // Accented letters stay as they are: "exceção" becomes "EXCEçãO".
    QString r = texto;
    for (QChar& c : r)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return r;
}

} // namespace

// The timeout is read once, here, and given in milliseconds: 30 seconds become 30000. A later
// change of the setting reaches new objects only.
TConexaoManager::TConexaoManager()
    : m_client(std::make_unique<net::Client>())
{
    m_client->setHttpVersion(net::HttpVersion::Http11);
    m_client->setTimeout(timeoutSegundos() * 1000);
}

// Defined here because the header only declares net::Client, and unique_ptr needs the complete
// type to destroy it.
TConexaoManager::~TConexaoManager() = default;

int TConexaoManager::timeoutSegundos()
{
    bool ok = false;
    // "45 " gives 45, while an empty text, "0", "-3" and "1.5" all fall back to 30.
    const int s
        = sys::installationSetting("NORVA_EDOC_TIMEOUT", QStringLiteral("EdocTimeout")).trimmed().toInt(&ok);
    return ok && s > 0 ? s : 30;
}

void TConexaoManager::configura(const TLoginManager& login)
{
    // The table's order decides which message is shown when several values are missing.
    const struct {
        bool falta;
        const char* mensagem;
    } verificacoes[] = {
        { nulo(login.host), "Atenção! Host não configurado!" },
        { nulo(login.porta), "Atenção! Porta não configurada!" },
        { nulo(login.grupo), "Atenção! Grupo não configurado!" },
        { nulo(login.usuario), "Atenção! Usuario não configurado!" },
        { login.senhaNula, "Atenção! Senha não configurada!" },
        { nulo(login.delimitador), "Atenção! Delimitador não configurado!" },
    };
    for (const auto& v : verificacoes)
        if (v.falta)
            throw core::ModuleError(QString::fromUtf8(v.mensagem));
    // A line break would end the login line and start a header nobody wrote.
    const struct {
        QString valor;
        const char* nome;
    } textos[] = {
        { login.host.toString(), "Host" },
        { login.porta.toString(), "Porta" },
        { login.grupo.toString(), "Grupo" },
        { login.usuario.toString(), "Usuario" },
        { login.senha.reveal(), "Senha" },
        { login.cnpj, "CNPJ" },
    };
    // The CNPJ is tested here although it is not among the required values, because it is part of
    // the login line too. Up to this loop no member has changed, which is how a refusal keeps the
    // previous login.
    for (const auto& t : textos)
        if (quebraLinha(t.valor))
            throw core::ModuleError(
                QStringLiteral("Atenção! %1 do eDoc com quebra de linha!").arg(QString::fromLatin1(t.nome)));

    const QString url = QStringLiteral("http://") + login.host.toString().trimmed() + u':'
        + login.porta.toString().trimmed();
    m_client->setBaseUrl(url);
    m_linhaLogin = sat::LinhaCookie(
        login.cnpj, login.grupo.toString(), login.usuario.toString(), login.senha.reveal());
    // Cleared first, so that a second configura does not leave the former company's login line
    // beside the new one.
    m_client->clearHeaders();
    m_client->setHeaderLine(m_linhaLogin);
    m_serverUrl = url;
    m_delimitador = login.delimitador.toString();
    // The manager keeps a copy of its own, as it needs the password for masking long after the
    // caller's login is gone.
    m_senha = login.senha.clone();
    m_senhaCodificada = QString::fromLatin1(net::urlEncoded(login.senha.reveal()));
}

QString TConexaoManager::linhaLoginMascarada() const
{
    // Everything from the password on is replaced, not just its value. Before the first configura
    // the line is empty and comes back as such.
    const qsizetype p = m_linhaLogin.indexOf(QLatin1String("&senha="));
    if (p < 0)
        return m_linhaLogin;
    return m_linhaLogin.left(p) + QStringLiteral("&senha=") + fiscal::Secret::masked() + u';';
}

QString TConexaoManager::consulta(const QString& caminho, const QString& query)
{
    return envia(false, caminho, query, {});
}

QString TConexaoManager::posta(const QString& caminho, const QStringList& linhas)
{
    return envia(true, caminho, {}, linhas);
}

QString TConexaoManager::envia(
    bool post, const QString& caminho, const QString& query, const QStringList& linhas)
{
    if (!configurada())
        throw core::ModuleError(QStringLiteral("Atenção! Host não configurado!"));
    // Always under the manager's own address: a path alone never goes to another host.
    if (!caminho.startsWith(u'/') || caminho.startsWith(QLatin1String("//")))
        throw core::ModuleError(QStringLiteral("Caminho inválido para o Manager eDoc: ") + caminho);
    const QString alvo = query.isEmpty() ? caminho : caminho + u'?' + query;
    net::Request pedido = post ? net::Request::post(alvo) : net::Request::get(alvo);
    // Posts go as a form body; the client's own content type is that of its queries.
    if (!post)
        pedido.setContentType("text/html");
    pedido.setAccept("*/*");
    pedido.setHeader("Content-Language", "pt-br");
    if (post)
        pedido.setFormLines(linhas);
    // The password can turn up as typed or URL-encoded, so both forms are registered with the
    // request, and both are masked again in an error below.
    for (const QString& s : { m_senha.reveal(), m_senhaCodificada })
        if (!s.isEmpty())
            pedido.addSecret(s);
    try {
        return m_client->send(pedido).text();
    } catch (const net::Error& e) {
        throw e.masked({ m_senha.reveal(), m_senhaCodificada });
    }
}

void TConexaoManager::baixaPdf(const QString& endereco, const QString& arquivo)
{
    if (!configurada())
        throw core::ModuleError(QStringLiteral("Atenção! Host não configurado!"));
    try {
        m_client->download(endereco.trimmed(), arquivo, net::Client::Download::Pdf);
    } catch (const net::Error& e) {
        throw e.masked({ m_senha.reveal(), m_senhaCodificada });
    }
}

void TConexaoManager::baixaArquivo(const QString& endereco, const QString& arquivo)
{
    if (!configurada())
        throw core::ModuleError(QStringLiteral("Atenção! Host não configurado!"));
    try {
        m_client->download(endereco.trimmed(), arquivo, net::Client::Download::Any);
    } catch (const net::Error& e) {
        throw e.masked({ m_senha.reveal(), m_senhaCodificada });
    }
}

void TConexaoManager::validaException(const QString& retorno, const QString& delimitador)
{
    if (!validaExceptionSemRetornarExcecao(retorno))
        return;
    QString resto = retorno;
    QString primeira;
    if (!delimitador.isEmpty()) {
        // With "|" as the delimiter, "1|EXCEPTION|falha" loses "1|", then splits into "EXCEPTION"
        // and "falha", and the error reads "EXCEPTION falha".
        qsizetype p = resto.indexOf(delimitador);
        resto.remove(0, p < 0 ? 0 : p + delimitador.size());
        p = resto.indexOf(delimitador);
        primeira = p < 0 ? resto : resto.left(p);
        resto.remove(0, p < 0 ? resto.size() : p + delimitador.size());
        // With no second delimiter the remainder is the whole message: "EXCEPTION|falha" gives a
        // blank and "falha".
        if (p < 0) {
            resto = primeira;
            primeira.clear();
        }
    }
    throw core::ModuleError(primeira + u' ' + resto);
}

bool TConexaoManager::validaExceptionSemRetornarExcecao(const QString& retorno)
{
    // The word counts anywhere in the reply and in any mix of cases, so ordinary content that
    // contains it is taken as an error too.
    return maiusculas(retorno).contains(QLatin1String("EXCEPTION"));
}

QString TConexaoManager::textoErro(const std::exception& e)
{
    // The two own types are tried first because they carry their text as a QString; what() is the
    // fallback and is read as UTF-8.
    if (const auto* m = dynamic_cast<const core::ModuleError*>(&e))
        return m->text();
    if (const auto* n = dynamic_cast<const net::Error*>(&e))
        return n->text();
    return QString::fromUtf8(e.what());
}
