/*
 * Talks to the manager server over HTTP: it builds the query strings and form bodies and reads the
 * delimited text that comes back. ConexaoCCe needs configura before its first request, because
 * that sets the address, the cookie header, the delimiter and the secrets to mask; consulta and
 * posta then both go through envia. Of the reply readers, validaException turns an error reply
 * into an exception, while leSituacao and leEvento pick fields by position.
 */
#include "sales/cce/ManagerCCe.h"

#include "edoc/server/ConexaoManager.h"
#include "edoc/support/SAT.h"
#include "platform/core/ModuleError.h"
#include "platform/net/Client.h"
#include "platform/net/Encoding.h"
#include "platform/net/Error.h"
#include "platform/sys/TextFile.h"

namespace cce {

namespace {

constexpr QLatin1StringView kNenhumRegistro { "Nenhum registro encontrado" };

QString codificado(const QString& valor)
{
    return QString::fromLatin1(net::urlEncoded(valor));
}

// What follows the n-th delimiter (all of it when there are fewer).
QString depoisDoCampo(const QString& resposta, const QString& delimitador, int n)
{
    if (delimitador.isEmpty())
        return {};
    qsizetype p = 0;
    // With "a|b|c", "|" and n = 2 the result is "c". When there are fewer than n delimiters the
    // result is empty, and validaException then falls back to the whole reply.
    for (int i = 0; i < n; ++i) {
        const qsizetype achado = resposta.indexOf(delimitador, p);
        if (achado < 0)
            return {};
        p = achado + delimitador.size();
    }
    return resposta.mid(p);
}

// A field beyond the end reads as empty, so a short reply does not fail.
QString campo(const QStringList& campos, int i)
{
    return i < campos.size() ? campos[i].trimmed() : QString();
}

} // namespace

QString enderecoServidor(const QString& host, const QString& porta)
{
    const QString h = host.trimmed();
    const bool endereco = h.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || h.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
    return (endereco ? h : QStringLiteral("http://") + h) + u':' + porta.trimmed();
}

QStringList camposResposta(const QString& resposta, const QString& delimitador)
{
    // Splitting at an empty delimiter would cut between the characters, so the reply stays one
    // field. Empty parts are kept below because the readers go by position.
    if (delimitador.isEmpty())
        return { resposta };
    return resposta.split(delimitador, Qt::KeepEmptyParts);
}

void validaException(const QString& resposta, const QString& delimitador)
{
    if (!TConexaoManager::validaExceptionSemRetornarExcecao(resposta))
        return;
    // Skips the first two fields, leaving the message itself.
    QString resto = depoisDoCampo(resposta, delimitador, 2);
    if (resto.isEmpty())
        resto = resposta;
    // The reply's UTF-8 bytes had been read as Windows-1252; going back to those bytes and
    // decoding them again restores the accents. "Ã§" becomes the bytes C3 A7, which are "ç".
    throw core::ModuleError(
        sys::decodeText(sys::encodeText(resto, sys::TextEncoding::Windows1252), sys::TextEncoding::Utf8));
}

RetornoSituacao leSituacao(const QString& resposta, const QString& delimitador)
{
    RetornoSituacao r;
    if (resposta.contains(kNenhumRegistro)) {
        r.encontrado = false;
        r.motivo = QStringLiteral("Nenhum registro encontrado.");
        return r;
    }
    const QStringList campos = camposResposta(resposta, delimitador);
    // These positions follow the Campos list in consultaSituacao: nprotenvio is 0, chave 1, motivo
    // 2 and situacao 3. Changing that list's order means changing these indexes.
    r.motivo = campo(campos, 2);
    r.situacao = campo(campos, 3);
    return r;
}

RetornoEvento leEvento(const QString& resposta, const QString& delimitador)
{
    RetornoEvento r;
    if (resposta.contains(kNenhumRegistro)) {
        r.encontrado = false;
        r.resto = QStringLiteral("Nenhum registro encontrado.");
        return r;
    }
    const QStringList campos = camposResposta(resposta, delimitador);
    r.situacaoServidor = campo(campos, 0);
    // The second field is taken as a protocol only for a registered event.
    if (r.registrado())
        r.protocolo = campo(campos, 1);
    r.cStat = campo(campos, 2);
    // Cut from the raw reply instead of the split fields, so a message that contains the delimiter
    // stays whole: "A|B|135|x|y" leaves "x|y".
    r.resto = depoisDoCampo(resposta, delimitador, 3).trimmed();
    return r;
}

QString consultaSituacao(const QString& chave)
{
    return QStringLiteral("limite=1&Campos=nprotenvio,chave,motivo,situacao,envemail,email,dtCancelamento,"
                          "dtAutorizacao&Filtro=chave=")
        + codificado(chave);
}

QString consultaPdf(const QString& chave)
{
    return QStringLiteral("DOCUMENTO=CCE&ChaveNota=") + codificado(chave)
        + QStringLiteral("&url=1&ModoImpressao=PDF");
}

QString consultaImpressora(const QString& chave, const QString& impressora)
{
    return QStringLiteral("DOCUMENTO=CCE&ChaveNota=") + codificado(chave) + QStringLiteral("&Impressora=")
        + codificado(impressora) + QStringLiteral("&ModoImpressao=Impressora&quantidade=1&Url=0");
}

// Sends every field twice: once as its own encoded line, and once inside "arquivo", which holds
// the same name=value pairs as one text.
QStringList corpoEvento(const fiscal::CorrectionLetter& carta)
{
    const std::pair<const char*, QString> campos[] = { { "DOCUMENTO", QStringLiteral("CCE") },
        { "chavenota", carta.key }, { "dhEvento", carta.eventTime }, { "orgao", carta.authority },
        { "SeqEvento", QString::number(carta.sequence) }, { "correcao", carta.text },
        { "lote", QStringLiteral("0") }, { "fuso", carta.timeZone } };
    QStringList linhas;
    QStringList arquivo;
    for (const auto& [nome, valor] : campos) {
        linhas << QString::fromLatin1(nome) + u'=' + codificado(valor);
        arquivo << QString::fromLatin1(nome) + u'=' + valor;
    }
    // The pairs are joined unencoded and then encoded once as a whole, so the line breaks between
    // them travel inside this single value.
    linhas << QStringLiteral("arquivo=") + codificado(arquivo.join(QStringLiteral("\r\n")));
    return linhas;
}

QStringList corpoEmail(const QString& destinatario, const QString& chave)
{
    const std::pair<const char*, QString> campos[] = { { "DOCUMENTO", QStringLiteral("CCE") },
        { "EmailDestinatario", destinatario }, { "ChaveNota", chave }, { "EmailCCo", QString() },
        { "EmailCC", QString() }, { "Assunto", QStringLiteral("Envio de Nota Fiscal Eletrônica") },
        { "Texto", QStringLiteral("Segue em anexo o XML da Carta de Correção Eletrônica") },
        { "AnexaPDF", QStringLiteral("1") } };
    QStringList linhas;
    for (const auto& [nome, valor] : campos)
        linhas << QString::fromLatin1(nome) + u'=' + codificado(valor);
    // Encodes the joined lines again, so the values are encoded twice and the names once. The body
    // is a single element, unlike the one line per field of corpoEvento.
    return { codificado(linhas.join(QStringLiteral("\r\n"))) };
}

ConexaoCCe::ConexaoCCe()
    : m_client(std::make_unique<net::Client>())
{
    m_client->setHttpVersion(net::HttpVersion::Http11);
    // The configured timeout is in seconds and the client is given a thousand times that, in
    // milliseconds.
    m_client->setTimeout(TConexaoManager::timeoutSegundos() * 1000);
}

ConexaoCCe::~ConexaoCCe() = default;

void ConexaoCCe::configura(const ParametrosManager& p)
{
    const QString url = enderecoServidor(p.host, p.porta);
    m_client->setBaseUrl(url);
    // Without this, a second configura would leave the previous company's cookie header in place.
    m_client->clearHeaders();
    m_client->setHeaderLine(sat::LinhaCookie(p.cnpj, p.grupo, p.usuario, p.senha.reveal()));
    m_serverUrl = url;
    m_delimitador = p.delimitador;
    // The password is listed as typed and as encoded, since an error text may carry either form.
    // An empty password adds nothing to mask.
    m_segredos.clear();
    if (!p.senha.reveal().isEmpty())
        m_segredos << p.senha.reveal() << codificado(p.senha.reveal());
}

QString ConexaoCCe::consulta(const QString& caminho, const QString& query)
{
    return envia(net::Request::get(query.isEmpty() ? caminho : caminho + u'?' + query));
}

QString ConexaoCCe::posta(const QString& caminho, const QStringList& linhas)
{
    net::Request pedido = net::Request::post(caminho);
    pedido.setFormLines(linhas);
    return envia(std::move(pedido));
}

// The one way out for both request kinds, so that the secrets are attached to each request and
// hidden in each network error.
QString ConexaoCCe::envia(net::Request pedido)
{
    pedido.setAccept("*/*");
    for (const QString& s : m_segredos)
        pedido.addSecret(s);
    try {
        return m_client->send(pedido).text();
    } catch (const net::Error& e) {
        throw e.masked(m_segredos);
    }
}

// Does not pass through envia, so it has to mask the secrets in its errors itself.
void ConexaoCCe::baixaPdf(const QString& endereco, const QString& arquivo)
{
    try {
        m_client->download(endereco.trimmed(), arquivo, net::Client::Download::Pdf);
    } catch (const net::Error& e) {
        throw e.masked(m_segredos);
    }
}

} // namespace cce
