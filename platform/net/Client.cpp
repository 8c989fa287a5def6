#include "platform/net/Client.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/net/Error.h"
#include "platform/net/Masking.h"
#include "platform/net/Transport_p.h"

namespace net {

namespace {

[[noreturn]] void setupError(const QString& text)
{
    throw Error(Error::Kind::Setup, text);
}

// The transport library: found beside the library or program that holds this code, else where
// the build wrote it; opened once for the process.
struct TransportLibrary {
    transport::OpenFunction* open = nullptr;
    transport::CloseFunction* close = nullptr;
    transport::ExchangeFunction* exchange = nullptr;
    QString failure; // why it cannot be used; empty when it can

    TransportLibrary()
    {
        constexpr const char* name = "libnorva_net_qt.so";
        QStringList candidates;
        Dl_info info {};
        if (dladdr(reinterpret_cast<void*>(&setupError), &info) != 0 && info.dli_fname && *info.dli_fname)
            candidates << QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath() + QLatin1Char('/')
                    + QLatin1String(name);
        candidates << QStringLiteral(NORVA_NET_TRANSPORT);
        void* library = nullptr;
        for (const QString& path : candidates) {
            if (!QFileInfo::exists(path))
                continue;
            library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
            if (library)
                break;
            failure = QString::fromLocal8Bit(dlerror());
        }
        if (!library) {
            if (failure.isEmpty())
                failure = QStringLiteral("%1 não foi encontrada").arg(QLatin1String(name));
            failure = QStringLiteral("A biblioteca de comunicação HTTP %1 não pôde ser carregada: %2.")
                          .arg(QLatin1String(name), failure);
            return;
        }
        open = reinterpret_cast<transport::OpenFunction*>(dlsym(library, transport::kOpen));
        close = reinterpret_cast<transport::CloseFunction*>(dlsym(library, transport::kClose));
        exchange = reinterpret_cast<transport::ExchangeFunction*>(dlsym(library, transport::kExchange));
        if (!open || !close || !exchange)
            failure = QStringLiteral("A biblioteca de comunicação HTTP %1 não pôde ser usada: %2.")
                          .arg(QLatin1String(name), QString::fromLocal8Bit(dlerror()));
    }
};

const TransportLibrary& transportLibrary()
{
    static const TransportLibrary library;
    return library;
}

} // namespace

// One client's transport: its connections, cookies and secure-connection settings.
class Client::Transport {
    const TransportLibrary& m_library;
    void* m_handle;

public:
    explicit Transport(const TransportLibrary& library)
        : m_library(library)
        , m_handle(library.open())
    {
    }
    ~Transport() { m_library.close(m_handle); }
    Transport(const Transport&) = delete;
    Transport& operator=(const Transport&) = delete;

    void exchange(const transport::Exchange& call, transport::Outcome& out)
    {
        m_library.exchange(m_handle, call, out);
    }
};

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
    // Connections kept open were made with the former settings.
    m_transport.reset();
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

    transport::Exchange call;
    call.url = url;
    call.shownUrl = shownUrl;
    call.method = method;
    const Headers headers = headersOf(request);
    for (const Header& h : headers) {
        if (keepsBody || h.first.compare("Content-Type", Qt::CaseInsensitive) != 0)
            call.headers.append(h);
    }
    // A Cookie line written by the caller goes as written; the cookies the peer set are added only
    // to calls without one.
    call.cookiesAsWritten = !headerValue(headers, "Cookie").isEmpty();
    call.body = keepsBody ? request.body() : QByteArray();
    call.timeoutMs = m_timeoutMs;
    call.tls = &m_tls;

    if (!m_transport) {
        const TransportLibrary& library = transportLibrary();
        if (!library.failure.isEmpty())
            setupError(library.failure);
        m_transport = std::make_unique<Transport>(library);
    }
    transport::Outcome out;
    m_transport->exchange(call, out);
    if (!out.replied)
        throw Error(out.kind, out.text, out.kind == Error::Kind::Setup ? QString() : shownUrl);
    if (out.response.status >= 400)
        throw Error::httpStatus(
            shownUrl, out.response.status, QString::fromLatin1(out.response.statusText), out.response.body);
    return std::move(out.response);
}

} // namespace net
