/*
 * Chooses fixed texts and column names from a layout letter, an operation or a reply status, and
 * turns values into the forms that URLs and JSON bodies take. The functions keep no state between
 * calls, so they can be called in any order. One group maps by comparison and falls back to an
 * empty or "unknown" text. The other converts values, and getCamposJsonString reads one member of
 * a reply through the recursive procura, with a Busca carrying the result back up.
 */
#include "integrations/monitoring/MonitoramentoRegras.h"

#include <QUrl>

#include "platform/net/Error.h"
#include "platform/net/Json.h"
#include "platform/text/Decimal.h"

namespace monitoramento {

QString identificadorLog(const QString& prefixo, TipoOperacao tipo)
{
    QString palavra;
    switch (tipo) {
    case TipoOperacao::Inclusao:
        palavra = QStringLiteral("INCLUSÃO");
        break;
    case TipoOperacao::Alteracao:
        palavra = QStringLiteral("ALTERAÇÃO");
        break;
    case TipoOperacao::Consulta:
        palavra = QStringLiteral("CONSULTA");
        break;
    case TipoOperacao::Exclusao:
        palavra = QStringLiteral("EXCLUSÃO");
        break;
    case TipoOperacao::Patch:
        palavra = QStringLiteral("PATCH");
        break;
    }
    return prefixo.isEmpty() ? palavra : prefixo + u' ' + palavra;
}

// The bands leave gaps on purpose of the last return: 415 to 499, 512 and 0 all come out as
// unknown with resolve 1. Only 200 to 299 gives resolve 0.
Situacao situacaoLog(int status)
{
    if (status >= 200 && status <= 299)
        return { QStringLiteral("Integração Concluida"), 0 };
    if (status >= 300 && status <= 414)
        return { QStringLiteral("Integração Pendente (Cliente)"), 1 };
    if (status >= 500 && status <= 511)
        return { QStringLiteral("Integração Pendente (Servidor)"), 1 };
    if (status == 999)
        return { QStringLiteral("Integração Pendente (Falha)"), 1 };
    return { QStringLiteral("ERRO DESCONHECIDO"), 1 };
}

// A 5xx status also gives the empty text, so an empty result does not mean that the call
// succeeded.
QString textoStatusRetorno(int status)
{
    if (status == 400 || status == 404)
        return QStringLiteral("Falha de Comunicação, verifique a URL no Cadastro de API");
    if (status == 401)
        return QStringLiteral("Acesso não Autorizado, verifique as Credenciais no Cadastro de API");
    if (status == 403)
        return QStringLiteral("Falha de Comunicação, verifique as regras de Acesso a Internet");
    if (status == 402 || (status >= 405 && status <= 499))
        return QStringLiteral("Falha de Comunicação");
    return {};
}

// The status is tested before the error's text, so 401 hides whatever `erro` says. With com404
// false, a 404 passes the first test and ends with the error's own text.
QString textoFalhaMapeado(int status, const QString& erro, bool com404)
{
    if ((status == 404 && com404) || status == 400)
        return QStringLiteral("Falha de Comunicação, verifique a URL no Cadastro de API");
    if (status == 403)
        return QStringLiteral("Falha de Comunicação, verifique as regras de Acesso a Internet");
    if (status == 401)
        return QStringLiteral("Acesso não Autorizado, verifique as Credenciais no Cadastro de API");
    if (erro.compare(QLatin1String("Operation aborted"), Qt::CaseInsensitive) == 0)
        return {};
    return erro;
}

// The layout letter is compared exactly: "p" or "P " gives the empty text.
QString legendaLayout(const QString& layout)
{
    const QString base = QStringLiteral("Integração Monioramento de Viagem - ");
    if (layout == u"P")
        return base + QStringLiteral("PathFind");
    if (layout == u"T")
        return base + QStringLiteral("Trafegus");
    if (layout == u"X")
        return base + QStringLiteral("Ravex");
    if (layout == u"A")
        return base + QStringLiteral("ApisulLog");
    return {};
}

QString colunaApiLayout(const QString& layout)
{
    if (layout == u"P")
        return QStringLiteral("ID_API_CARGA_PATHFIND");
    if (layout == u"T")
        return QStringLiteral("ID_API_CARGA_TRAFEGUS");
    if (layout == u"X")
        return QStringLiteral("ID_API_RAVEX");
    if (layout == u"A")
        return QStringLiteral("ID_API_APISUL");
    return {};
}

// The value is encoded as UTF-8 first, so "a/ã" becomes "a%2F%C3%A3". The result is plain ASCII,
// which is why reading it as Latin-1 loses nothing.
QString codificaUrl(const QString& valor)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(valor));
}

QString textoJson(const QVariant& valor)
{
    if (valor.isNull() || !valor.isValid())
        return {};
    switch (valor.typeId()) {
    // Texts leave before the decimal conversion below, so a code such as "007" keeps its zeros.
    case QMetaType::QString:
        return valor.toString();
    case QMetaType::QDateTime:
        return valor.toDateTime().toString(Qt::ISODate);
    case QMetaType::QDate:
        return valor.toDate().toString(Qt::ISODate);
    default:
        break;
    }
    if (const auto numero = text::Decimal::fromVariant(valor))
        return numero->toPlainString();
    return valor.toString();
}

namespace {

// The search ends at the first match or at an array it cannot enter.
struct Busca {
    bool fim = false;
    QString valor;
};

// Names are compared for plain members alone; an object or array of the wanted name is entered,
// not returned. Once `fim` is set, the loops of all outer levels stop too.
void procura(const net::json::Value& objeto, const QString& nome, Busca& busca)
{
    for (qsizetype i = 0; i < objeto.size() && !busca.fim; ++i) {
        const net::json::Value& v = objeto.at(i);
        if (v.isObject()) {
            procura(v, nome, busca);
        } else if (v.isArray()) {
            // This ends the whole search, not just this branch: looking for "id" in
            // {"a":[],"id":5} gives an empty text.
            if (v.size() == 0 || !v.at(0).isObject()) {
                busca.fim = true;
                return;
            }
            procura(v.at(0), nome, busca);
        } else if (objeto.nameAt(i).trimmed().compare(nome, Qt::CaseInsensitive) == 0) {
            busca.fim = true;
            if (v.isString())
                busca.valor = v.text();
            else if (v.isBool())
                busca.valor = v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
            else if (v.isNull())
                busca.valor = QStringLiteral("null");
            else
                busca.valor = v.text();
        }
    }
}

} // namespace

QString getCamposJsonString(const QString& json, const QString& nome)
{
    QString ascii = json;
    // Because the reply's names are changed as well, a `nome` with an accented letter finds no
    // match.
    for (QChar& c : ascii) {
        if (c.unicode() > 127)
            c = u'?';
    }
    try {
        const net::json::Value v = net::json::read(ascii.toLatin1());
        if (!v.isObject())
            return {};
        Busca busca;
        procura(v, nome, busca);
        return busca.valor;
    } catch (const net::Error&) {
        return {};
    }
}

// Qt writes no offset for a local time, so the value is first given its own offset explicitly; the
// clock reading stays the same.
QString dataHoraIso(const QDateTime& quando)
{
    return quando.toOffsetFromUtc(quando.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

} // namespace monitoramento
