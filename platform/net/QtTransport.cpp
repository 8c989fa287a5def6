// The exchanges of net::Client over Qt Network, in a library that the client opens at its first
// call (see Transport_p.h).
#include <memory>
#include <optional>

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTimer>

#include "platform/net/Transport_p.h"

namespace net::transport {

namespace {

// A secure-connection setting that cannot be used: the exchange ends with an Error (Setup).
struct SetupFailure {
    QString text;
};

[[noreturn]] void setupError(const QString& text)
{
    throw SetupFailure { text };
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

QSslConfiguration readSslConfiguration(const TlsSettings& tls)
{
    if (!QSslSocket::supportsSsl())
        setupError(QStringLiteral("Conexões seguras (TLS) não estão disponíveis nesta instalação."));
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!tls.caBundle.isEmpty()) {
        const QString what = QStringLiteral("o arquivo de autoridades certificadoras");
        const QList<QSslCertificate> authorities
            = QSslCertificate::fromData(readFile(tls.caBundle, what), QSsl::Pem);
        if (authorities.isEmpty())
            setupError(
                QStringLiteral("O arquivo de autoridades certificadoras %1 não contém certificados PEM.")
                    .arg(tls.caBundle));
        config.setCaCertificates(authorities);
    }
    if (!tls.clientCertificate.isEmpty()) {
        const QString what = QStringLiteral("o certificado digital");
        const QString suffix = QFileInfo(tls.clientCertificate).suffix().toLower();
        QSslCertificate certificate;
        QSslKey key;
        QList<QSslCertificate> chain;
        if (suffix == QLatin1String("p12") || suffix == QLatin1String("pfx")) {
            QFile file(tls.clientCertificate);
            if (!file.open(QIODevice::ReadOnly))
                setupError(QStringLiteral("Não foi possível ler %1 %2: %3.")
                               .arg(what, tls.clientCertificate, file.errorString()));
            if (!QSslCertificate::importPkcs12(&file, &key, &certificate, &chain, tls.password.toUtf8()))
                setupError(
                    QStringLiteral("Não foi possível abrir o certificado digital %1: senha incorreta ou "
                                   "arquivo inválido.")
                        .arg(tls.clientCertificate));
        } else {
            const QByteArray pem = readFile(tls.clientCertificate, what);
            const QList<QSslCertificate> certificates = QSslCertificate::fromData(pem, QSsl::Pem);
            if (certificates.isEmpty())
                setupError(
                    QStringLiteral("O arquivo %1 não contém um certificado PEM.").arg(tls.clientCertificate));
            certificate = certificates.first();
            chain = certificates.mid(1);
            const QString keyFile = tls.clientKey.isEmpty() ? tls.clientCertificate : tls.clientKey;
            key = readKey(
                keyFile == tls.clientCertificate ? pem : readFile(keyFile, QStringLiteral("a chave privada")),
                tls.password);
            if (key.isNull())
                setupError(QStringLiteral("Não foi possível abrir a chave privada de %1: senha incorreta ou "
                                          "arquivo inválido.")
                               .arg(keyFile));
        }
        config.setLocalCertificateChain(QList<QSslCertificate> { certificate } + chain);
        config.setPrivateKey(key);
    }
    return config;
}

void fail(Outcome& out, Error::Kind kind, const QString& text)
{
    out.replied = false;
    out.kind = kind;
    out.text = text;
}

// One client's connections, cookies and secure-connection settings.
class QtTransport {
    std::unique_ptr<QNetworkAccessManager> m_manager;
    std::optional<QSslConfiguration> m_ssl;

public:
    void exchange(const Exchange& call, Outcome& out)
    {
        try {
            send(call, out);
        } catch (const SetupFailure& e) {
            fail(out, Error::Kind::Setup, e.text);
        }
    }

private:
    const QSslConfiguration& sslConfiguration(const TlsSettings& tls)
    {
        if (!m_ssl)
            m_ssl = readSslConfiguration(tls);
        return *m_ssl;
    }

    void send(const Exchange& call, Outcome& out)
    {
        const QUrl& url = call.url;
        const QString shownUrl = call.shownUrl;
        QNetworkRequest qrequest(url);
        qrequest.setAttribute(
            QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        qrequest.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        qrequest.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        for (const Header& h : call.headers)
            qrequest.setRawHeader(h.first, h.second);
        if (call.cookiesAsWritten)
            qrequest.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        const bool https = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
        if (https)
            qrequest.setSslConfiguration(sslConfiguration(*call.tls));

        if (!m_manager)
            m_manager = std::make_unique<QNetworkAccessManager>();
        std::unique_ptr<QNetworkReply> reply(m_manager->sendCustomRequest(qrequest, call.method, call.body));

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
            if (call.timeoutMs > 0)
                timer.start(call.timeoutMs);
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        }
        timer.stop();

        if (timedOut) {
            fail(out, Error::Kind::Timeout,
                QStringLiteral("Tempo esgotado (%1 s) aguardando a resposta de %2.")
                    .arg(QString::number(call.timeoutMs / 1000.0, 'g', 6)
                             .replace(QLatin1Char('.'), QLatin1Char(',')),
                        shownUrl));
            return;
        }

        const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!statusAttribute.isValid()) {
            switch (reply->error()) {
            case QNetworkReply::ConnectionRefusedError:
                fail(out, Error::Kind::Refused,
                    QStringLiteral("Conexão recusada por %1: o serviço não está disponível nesse endereço.")
                        .arg(shownUrl));
                return;
            case QNetworkReply::HostNotFoundError:
                fail(out, Error::Kind::HostNotFound,
                    QStringLiteral("Servidor não encontrado: %1.").arg(url.host()));
                return;
            case QNetworkReply::TimeoutError:
                fail(out, Error::Kind::Timeout,
                    QStringLiteral("Tempo esgotado aguardando a resposta de %1.").arg(shownUrl));
                return;
            case QNetworkReply::SslHandshakeFailedError:
                fail(out, Error::Kind::Tls,
                    QStringLiteral("Falha na conexão segura (TLS) com %1: %2.")
                        .arg(shownUrl, sslErrorText(sslErrors, reply->errorString())));
                return;
            case QNetworkReply::RemoteHostClosedError:
                fail(out, Error::Kind::Network,
                    QStringLiteral("O servidor %1 encerrou a conexão antes de responder.").arg(shownUrl));
                return;
            default: {
                // Under TLS 1.3 a peer's refusal of the client certificate arrives as an alert
                // after the handshake, as a read error of the TLS layer.
                const QString qtText = reply->errorString();
                const bool tlsLayer = https
                    && (qtText.contains(QLatin1String("SSL")) || qtText.contains(QLatin1String("TLS")));
                if (qtText.contains(QLatin1String("certificate required")))
                    fail(out, Error::Kind::Tls,
                        QStringLiteral("Falha na conexão segura (TLS) com %1: o servidor exige um "
                                       "certificado digital do cliente.")
                            .arg(shownUrl));
                else if (!sslErrors.isEmpty() || tlsLayer)
                    fail(out, Error::Kind::Tls,
                        QStringLiteral("Falha na conexão segura (TLS) com %1: %2.")
                            .arg(shownUrl, sslErrorText(sslErrors, qtText)));
                else
                    // Qt's text may quote the address as requested: show it masked.
                    fail(out, Error::Kind::Network,
                        QStringLiteral("Falha de comunicação com %1: %2.")
                            .arg(shownUrl, QString(qtText).replace(url.toString(), shownUrl)));
                return;
            }
            }
        }

        out.replied = true;
        out.response.status = statusAttribute.toInt();
        out.response.statusText = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
        for (const auto& [name, value] : reply->rawHeaderPairs())
            out.response.headers.append({ name, value });
        out.response.body = reply->readAll();
    }
};

} // namespace

} // namespace net::transport

extern "C" {

__attribute__((visibility("default"))) void* norva_net_transport_open()
{
    return new net::transport::QtTransport;
}

__attribute__((visibility("default"))) void norva_net_transport_close(void* transport)
{
    delete static_cast<net::transport::QtTransport*>(transport);
}

__attribute__((visibility("default"))) void norva_net_transport_exchange(
    void* transport, const net::transport::Exchange& call, net::transport::Outcome& out)
{
    static_cast<net::transport::QtTransport*>(transport)->exchange(call, out);
}
}
