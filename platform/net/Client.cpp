#include "platform/net/Client.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTimer>

#include "platform/net/Error.h"
#include "platform/net/Masking.h"

namespace net {

namespace {

[[noreturn]] void setupError(const QString& text)
{
    throw Error(Error::Kind::Setup, text);
}

QByteArray readFile(const QString& path, const QString& what)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        setupError(QStringLiteral("Não foi possível ler %1 %2: %3.").arg(what, path, file.errorString()));
    return file.readAll();
}

QSslKey readKey(const QByteArray& pem, const QString& password)
{
    for (const QSsl::KeyAlgorithm algorithm : { QSsl::Rsa, QSsl::Ec, QSsl::Dsa }) {
        QSslKey key(pem, algorithm, QSsl::Pem, QSsl::PrivateKey, password.toUtf8());
        if (!key.isNull())
            return key;
    }
    return {};
}

QString sslErrorText(const QList<QSslError>& errors, const QString& fallback)
{
    QStringList texts;
    for (const QSslError& e : errors)
        texts.append(e.errorString());
    return texts.isEmpty() ? fallback : texts.join(QStringLiteral("; "));
}

} // namespace

Client::Client(const QString& baseUrl)
{
    if (!baseUrl.isEmpty())
        setBaseUrl(baseUrl);
}

Client::~Client() = default;

void Client::setBaseUrl(const QString& baseUrl)
{
    const QUrl url(baseUrl.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || url.host().isEmpty())
        setupError(QStringLiteral("Endereço de serviço inválido: \"%1\".").arg(printableUrl(url)));
    m_baseUrl = url;
}

void Client::setTls(const TlsSettings& tls)
{
    m_tls = tls;
    m_ssl.reset();
    // Connections kept open were made with the former settings.
    m_manager.reset();
}

void Client::setHeader(const QByteArray& name, const QByteArray& value)
{
    net::setHeader(m_headers, name, value);
}

void Client::setHeaderLine(const QString& line)
{
    net::setHeaderLine(m_headers, line);
}

void Client::clearHeaders()
{
    m_headers.clear();
}

void Client::setBasicAuthentication(const QString& user, const QString& password)
{
    m_basicAuthentication = true;
    m_user = user;
    m_password = password;
}

void Client::clearBasicAuthentication()
{
    m_basicAuthentication = false;
    m_user.clear();
    m_password.clear();
}

QUrl Client::urlOf(const Request& request) const
{
    if (m_baseUrl.isEmpty())
        setupError(QStringLiteral("O endereço do serviço não foi configurado."));
    QString base = m_baseUrl.toString(QUrl::FullyEncoded);
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    QString path = request.path();
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    const QUrl url(path.isEmpty() ? base : base + QLatin1Char('/') + path, QUrl::TolerantMode);
    if (!url.isValid())
        setupError(QStringLiteral("Caminho de serviço inválido: \"%1\".").arg(request.path()));
    return url;
}

Headers Client::headersOf(const Request& request) const
{
    Headers out = m_headers;
    if (m_basicAuthentication && !request.hasBasicAuthentication())
        net::setHeader(out, "Authorization", basicCredentials(m_user, m_password));
    for (const Header& h : request.headers())
        net::setHeader(out, h.first, h.second);
    if (m_version == HttpVersion::Http10)
        net::setHeader(out, "Connection", "close");
    return out;
}

QString Client::printable(const Request& request) const
{
    Request shown = request;
    for (const Header& h : headersOf(request))
        shown.setHeader(h.first, h.second);
    QString text = shown.printable(maskValues(printableUrl(urlOf(request)), request.secrets()));
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
    const QString version
        = m_version == HttpVersion::Http10 ? QStringLiteral(" HTTP/1.0") : QStringLiteral(" HTTP/1.1");
    return lineEnd < 0 ? text + version : text.insert(lineEnd, version);
}

const QSslConfiguration& Client::sslConfiguration()
{
    if (m_ssl)
        return *m_ssl;
    if (!QSslSocket::supportsSsl())
        setupError(QStringLiteral("Conexões seguras (TLS) não estão disponíveis nesta instalação."));
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!m_tls.caBundle.isEmpty()) {
        const QString what = QStringLiteral("o arquivo de autoridades certificadoras");
        const QList<QSslCertificate> authorities
            = QSslCertificate::fromData(readFile(m_tls.caBundle, what), QSsl::Pem);
        if (authorities.isEmpty())
            setupError(
                QStringLiteral("O arquivo de autoridades certificadoras %1 não contém certificados PEM.")
                    .arg(m_tls.caBundle));
        config.setCaCertificates(authorities);
    }
    if (!m_tls.clientCertificate.isEmpty()) {
        const QString what = QStringLiteral("o certificado digital");
        const QString suffix = QFileInfo(m_tls.clientCertificate).suffix().toLower();
        QSslCertificate certificate;
        QSslKey key;
        QList<QSslCertificate> chain;
        if (suffix == QLatin1String("p12") || suffix == QLatin1String("pfx")) {
            QFile file(m_tls.clientCertificate);
            if (!file.open(QIODevice::ReadOnly))
                setupError(QStringLiteral("Não foi possível ler %1 %2: %3.")
                               .arg(what, m_tls.clientCertificate, file.errorString()));
            if (!QSslCertificate::importPkcs12(&file, &key, &certificate, &chain, m_tls.password.toUtf8()))
                setupError(
                    QStringLiteral("Não foi possível abrir o certificado digital %1: senha incorreta ou "
                                   "arquivo inválido.")
                        .arg(m_tls.clientCertificate));
        } else {
            const QByteArray pem = readFile(m_tls.clientCertificate, what);
            const QList<QSslCertificate> certificates = QSslCertificate::fromData(pem, QSsl::Pem);
            if (certificates.isEmpty())
                setupError(QStringLiteral("O arquivo %1 não contém um certificado PEM.")
                               .arg(m_tls.clientCertificate));
            certificate = certificates.first();
            chain = certificates.mid(1);
            const QString keyFile = m_tls.clientKey.isEmpty() ? m_tls.clientCertificate : m_tls.clientKey;
            key = readKey(keyFile == m_tls.clientCertificate
                    ? pem
                    : readFile(keyFile, QStringLiteral("a chave privada")),
                m_tls.password);
            if (key.isNull())
                setupError(QStringLiteral("Não foi possível abrir a chave privada de %1: senha incorreta ou "
                                          "arquivo inválido.")
                               .arg(keyFile));
        }
        config.setLocalCertificateChain(QList<QSslCertificate> { certificate } + chain);
        config.setPrivateKey(key);
    }
    m_ssl = std::make_unique<QSslConfiguration>(config);
    return *m_ssl;
}

namespace {

// The stand-in host's transcript masks every secret value it is told of: tell it, when the calls
// run inside it, before the value goes out.
void announceSecrets(const QStringList& secrets)
{
    using Announce = void(const char*);
    static auto* announce = reinterpret_cast<Announce*>(dlsym(RTLD_DEFAULT, "NorvaHostSecret"));
    if (!announce)
        return;
    for (const QString& secret : secrets)
        announce(secret.toUtf8().constData());
}

bool sameOrigin(const QUrl& a, const QUrl& b)
{
    const QString scheme = a.scheme().toLower();
    const int defaultPort = scheme == QLatin1String("https") ? 443 : 80;
    return scheme == b.scheme().toLower() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
        && a.port(defaultPort) == b.port(defaultPort);
}

} // namespace

Response Client::send(const Request& request)
{
    return follow(request, urlOf(request));
}

void Client::download(const QString& address, const QString& filePath, Download expect)
{
    const QUrl url = QUrl(address.trimmed(), QUrl::StrictMode);
    const QString shown = url.isValid() ? printableUrl(url) : QStringLiteral("(endereço inválido)");
    if (!url.isValid() || url.isRelative() || !sameOrigin(m_baseUrl, url))
        throw Error(Error::Kind::BadReply,
            QStringLiteral("O endereço %1 não é do servidor %2: o arquivo não foi baixado.")
                .arg(shown, printableUrl(m_baseUrl)),
            shown);
    const Response response = follow(Request("GET"), url);
    if (expect == Download::Pdf && !response.body.startsWith("%PDF-"))
        throw Error(Error::Kind::BadReply,
            QStringLiteral("O arquivo de %1 não é um PDF: o arquivo não foi gravado.").arg(shown), shown);
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly) || file.write(response.body) != response.body.size()
        || !file.commit())
        setupError(
            QStringLiteral("Não foi possível gravar o arquivo %1: %2.").arg(filePath, file.errorString()));
}

Response Client::follow(const Request& request, QUrl url)
{
    constexpr int maxRedirections = 5;
    announceSecrets(request.secrets());
    try {
        QByteArray method = request.method();
        for (int hop = 0;; ++hop) {
            Response response = sendTo(request, url, method);
            const QByteArray location = response.header("Location");
            if (response.status < 300 || response.status >= 400 || location.isEmpty()
                || hop == maxRedirections)
                return response;
            const QUrl next = url.resolved(QUrl::fromEncoded(location.trimmed()));
            if (!next.isValid() || !sameOrigin(url, next))
                return response;
            // 303 always, and 301 and 302 after a POST, continue as a GET without the body.
            if (response.status == 303
                || ((response.status == 301 || response.status == 302) && method == "POST"))
                method = "GET";
            url = next;
        }
    } catch (const Error& e) {
        if (request.secrets().isEmpty())
            throw;
        throw e.masked(request.secrets());
    }
}

Response Client::sendTo(const Request& request, const QUrl& url, const QByteArray& method)
{
    if (!QCoreApplication::instance())
        setupError(QStringLiteral("Chamadas HTTP precisam da aplicação Qt em execução."));
    const QString shownUrl = printableUrl(url);
    const bool keepsBody = method == request.method();

    QNetworkRequest qrequest(url);
    qrequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    qrequest.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    qrequest.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    const Headers headers = headersOf(request);
    for (const Header& h : headers) {
        if (keepsBody || h.first.compare("Content-Type", Qt::CaseInsensitive) != 0)
            qrequest.setRawHeader(h.first, h.second);
    }
    // A Cookie line written by the caller goes as written; the cookies the peer set are added only
    // to calls without one.
    if (!headerValue(headers, "Cookie").isEmpty())
        qrequest.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
        qrequest.setSslConfiguration(sslConfiguration());

    if (!m_manager)
        m_manager = std::make_unique<QNetworkAccessManager>();
    const QByteArray body = keepsBody ? request.body() : QByteArray();
    std::unique_ptr<QNetworkReply> reply(m_manager->sendCustomRequest(qrequest, method, body));

    QList<QSslError> sslErrors;
    QObject::connect(reply.get(), &QNetworkReply::sslErrors,
        [&sslErrors](const QList<QSslError>& errors) { sslErrors.append(errors); });
    bool timedOut = false;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished()) {
        if (m_timeoutMs > 0)
            timer.start(m_timeoutMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    timer.stop();

    if (timedOut)
        throw Error(Error::Kind::Timeout,
            QStringLiteral("Tempo esgotado (%1 s) aguardando a resposta de %2.")
                .arg(
                    QString::number(m_timeoutMs / 1000.0, 'g', 6).replace(QLatin1Char('.'), QLatin1Char(',')),
                    shownUrl),
            shownUrl);

    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!statusAttribute.isValid()) {
        switch (reply->error()) {
        case QNetworkReply::ConnectionRefusedError:
            throw Error(Error::Kind::Refused,
                QStringLiteral("Conexão recusada por %1: o serviço não está disponível nesse endereço.")
                    .arg(shownUrl),
                shownUrl);
        case QNetworkReply::HostNotFoundError:
            throw Error(Error::Kind::HostNotFound,
                QStringLiteral("Servidor não encontrado: %1.").arg(url.host()), shownUrl);
        case QNetworkReply::TimeoutError:
            throw Error(Error::Kind::Timeout,
                QStringLiteral("Tempo esgotado aguardando a resposta de %1.").arg(shownUrl), shownUrl);
        case QNetworkReply::SslHandshakeFailedError:
            throw Error(Error::Kind::Tls,
                QStringLiteral("Falha na conexão segura (TLS) com %1: %2.")
                    .arg(shownUrl, sslErrorText(sslErrors, reply->errorString())),
                shownUrl);
        case QNetworkReply::RemoteHostClosedError:
            throw Error(Error::Kind::Network,
                QStringLiteral("O servidor %1 encerrou a conexão antes de responder.").arg(shownUrl),
                shownUrl);
        default: {
            // Under TLS 1.3 a peer's refusal of the client certificate arrives as an alert after
            // the handshake, as a read error of the TLS layer.
            const QString qtText = reply->errorString();
            const bool tlsLayer = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
                && (qtText.contains(QLatin1String("SSL")) || qtText.contains(QLatin1String("TLS")));
            if (qtText.contains(QLatin1String("certificate required")))
                throw Error(Error::Kind::Tls,
                    QStringLiteral("Falha na conexão segura (TLS) com %1: o servidor exige um certificado "
                                   "digital do cliente.")
                        .arg(shownUrl),
                    shownUrl);
            if (!sslErrors.isEmpty() || tlsLayer)
                throw Error(Error::Kind::Tls,
                    QStringLiteral("Falha na conexão segura (TLS) com %1: %2.")
                        .arg(shownUrl, sslErrorText(sslErrors, qtText)),
                    shownUrl);
            // Qt's text may quote the address as requested: show it masked.
            throw Error(Error::Kind::Network,
                QStringLiteral("Falha de comunicação com %1: %2.")
                    .arg(shownUrl, QString(qtText).replace(url.toString(), shownUrl)),
                shownUrl);
        }
        }
    }

    Response response;
    response.status = statusAttribute.toInt();
    response.statusText = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
    for (const auto& [name, value] : reply->rawHeaderPairs())
        response.headers.append({ name, value });
    response.body = reply->readAll();
    if (response.status >= 400)
        throw Error::httpStatus(
            shownUrl, response.status, QString::fromLatin1(response.statusText), response.body);
    return response;
}

} // namespace net
