/*
 * Translates between the user's manifestation choices, the event codes and the XML replies of
 * SEFAZ. The situation functions parse a reply and reduce it to one Situacao with its reason; a
 * cancellation event outweighs an authorisation found beside it. Replies that cannot be parsed, or
 * that show no known state, become Desconhecida with a text, so xml::Error does not leave these
 * functions. Elements are found by local name where they may lie at any depth, so namespace
 * prefixes do not matter.
 */
#include "purchase/invoices/rules/ManifestacaoFila.h"

#include <QRegularExpression>

#include "platform/xml/Document.h"

namespace manifestacao_fila {

namespace {

// Replies are read with a cap far above any real one.
const xml::Limits kLimites { 16 * 1024 * 1024, 64 };

bool um(const QString& codigo, std::initializer_list<const char*> codigos)
{
    for (const char* c : codigos)
        if (codigo == QLatin1String(c))
            return true;
    return false;
}

// A registered cancellation event (or its summary) among the nodes below the element.
bool cancelamentoRegistrado(const xml::Node& raiz)
{
    // The search includes the element itself, because an event may be the root of its own document
    // or lie inside a larger reply.
    for (const xml::Node& evento : raiz.select(QStringLiteral(
             "descendant-or-self::*[local-name()='procEventoNFe' or local-name()='procEventoCTe']"))) {
        const QString tipo = evento.select(QStringLiteral(".//*[local-name()='tpEvento']")).value(0).text();
        const QList<xml::Node> retornos = evento.select(QStringLiteral(
            ".//*[local-name()='retEvento' or local-name()='retEventoCTe']/*[local-name()='infEvento']"));
        const QString status = retornos.value(0).childText(QStringLiteral("cStat"));
        // Both the type and the registration status must fit: a cancellation that was refused has
        // the type 110111 but none of these statuses, and does not count.
        if (tipo == QLatin1String("110111") && um(status, { "135", "136", "155" }))
            return true;
    }
    // The summary form is judged by its event type alone and only as the root element.
    if (raiz.name() == QLatin1String("resEvento"))
        return raiz.childText(QStringLiteral("tpEvento")) == QLatin1String("110111");
    return false;
}

// The state a distributed NF-e document shows; unknown for an event of another kind.
Situacao situacaoDocumentoNFe(const xml::Node& raiz)
{
    // A complete document is judged by its protocol status, a summary by cSitNFe. Codes outside
    // the lists fall through to unknown, as events do.
    const QString nome = raiz.name();
    if (nome == QLatin1String("nfeProc")) {
        const QString status = raiz.childText(QStringLiteral("protNFe/infProt/cStat"));
        if (um(status, { "100", "150" }))
            return Situacao::Autorizada;
        if (um(status, { "101", "151", "155" }))
            return Situacao::Cancelada;
        if (um(status, { "110", "205", "301", "302", "303" }))
            return Situacao::Denegada;
    } else if (nome == QLatin1String("resNFe")) {
        const QString sit = raiz.childText(QStringLiteral("cSitNFe"));
        if (sit == QLatin1String("1"))
            return Situacao::Autorizada;
        if (sit == QLatin1String("2"))
            return Situacao::Denegada;
        if (sit == QLatin1String("3"))
            return Situacao::Cancelada;
    }
    return Situacao::Desconhecida;
}

// Whether a distributed document (complete, summary or event) is of the key alone: every chNFe it
// holds and its infNFe's Id name that key, and it names one at least.
bool daChave(const xml::Node& raiz, const QString& chave)
{
    const QList<xml::Node> chaves
        = raiz.select(QStringLiteral("descendant-or-self::*[local-name()='chNFe']"));
    const QList<xml::Node> ids
        = raiz.select(QStringLiteral("descendant-or-self::*[local-name()='infNFe']/@Id"));
    if (chaves.isEmpty() && ids.isEmpty())
        return false;
    for (const xml::Node& n : chaves)
        if (n.text().trimmed() != chave)
            return false;
    // The Id carries the prefix "NFe" before the key, so it is compared with the prefix added. One
    // foreign key is enough to reject the whole document.
    for (const xml::Node& n : ids)
        if (n.text().trimmed() != QStringLiteral("NFe") + chave)
            return false;
    return true;
}

SituacaoSefaz desconhecida(const QString& motivo)
{
    return { Situacao::Desconhecida,
        motivo.isEmpty() ? QStringLiteral("A SEFAZ não confirmou a situação do documento.") : motivo };
}

} // namespace

QStringList textosEscolha()
{
    return { QStringLiteral("Conhecimento da Operação"), QStringLiteral("Confirmação da Operação"),
        QStringLiteral("Desconhecimento da Operação"), QStringLiteral("Operação não realizada"),
        QStringLiteral("Desacordo"), QStringLiteral("Cancelamento Desacordo") };
}

int tipoEventoNFe(int escolha)
{
    // The choice is an index into this table, so the order matters: choice 0 gives 2, 1 gives 1, 2
    // gives 3 and 3 gives 4. Any other choice gives 0, which stands for no NF-e event.
    static constexpr int tipos[] = { 2, 1, 3, 4 };
    return escolha >= 0 && escolha < 4 ? tipos[escolha] : 0;
}

QString codigoHistorico(int escolha)
{
    // Desacordo is answered first with its letter. Of the other choices, those with an event
    // number give it as text and the rest give an empty string.
    if (escolha == Desacordo)
        return QStringLiteral("X");
    const int tipo = tipoEventoNFe(escolha);
    return tipo ? QString::number(tipo) : QString();
}

bool levaJustificativa(int escolha)
{
    return escolha == DesconhecimentoOperacao || escolha == OperacaoNaoRealizada || escolha == Desacordo;
}

bool eventoRegistrado(const QString& especie, const QString& situacao)
{
    if (situacao == QLatin1String("135"))
        return true;
    // Besides 135, one more code is accepted, and it depends on the species: 631 for "CTE", 573
    // for any other. A 573 for a "CTE" is not taken as registered.
    return situacao == (especie == QLatin1String("CTE") ? QLatin1String("631") : QLatin1String("573"));
}

void ReferenciaMDe::adiciona(const QString& descricao)
{
    const QString d = descricao.toUpper();
    if (m_primeira) {
        m_referencia = d;
        m_primeira = false;
    }
    // The first description becomes the reference, and later ones are mixed only if exactly one
    // side is DESACORDO. Two different choices without it may go together; DESACORDO beside
    // "Cancelamento Desacordo" may not. Once set, this method does not clear the flag.
    if (d != m_referencia && (d == QLatin1String("DESACORDO") || m_referencia == QLatin1String("DESACORDO")))
        m_misto = true;
}

QString dataHoraEvento(const QDateTime& utc, const QString& fuso)
{
    static const QRegularExpression formato(QStringLiteral("^([+-])(\\d{2}):(\\d{2})$"));
    const QRegularExpressionMatch m = formato.match(fuso.trimmed());
    int segundos = 0;
    // The sign applies to hours and minutes together: "-03:00" gives -10800 seconds, so 15:00 UTC
    // becomes 12:00, and "-03:30" gives -12600. A text of another form leaves 0, and the result is
    // then the UTC time. The offset itself is not part of the returned text.
    if (m.hasMatch())
        segundos = (m.captured(2).toInt() * 3600 + m.captured(3).toInt() * 60)
            * (m.captured(1) == QLatin1String("-") ? -1 : 1);
    return utc.toUTC().addSecs(segundos).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

SituacaoSefaz situacaoNFe(const QString& retorno, const QStringList& documentos, const QString& chave)
{
    try {
        const xml::Document resposta = xml::Document::parse(retorno, kLimites);
        const xml::Node raiz = resposta.root();
        const QString status = raiz.childText(QStringLiteral("cStat"));
        const QString motivo = raiz.childText(QStringLiteral("xMotivo"));
        // Without documents only the reply's own status can tell: 653 is cancelled, 654 is denied,
        // and anything else stays unknown.
        if (documentos.isEmpty()) {
            if (status == QLatin1String("653"))
                return { Situacao::Cancelada, motivo };
            if (status == QLatin1String("654"))
                return { Situacao::Denegada, motivo };
            return desconhecida(motivo);
        }
        Situacao documento = Situacao::Desconhecida;
        for (const QString& texto : documentos) {
            const xml::Document d = xml::Document::parse(texto, kLimites);
            if (!daChave(d.root(), chave))
                continue;
            // A cancellation ends the search at once, whatever earlier documents showed. An
            // authorised nfeProc followed by a cancellation event therefore gives Cancelada.
            if (cancelamentoRegistrado(d.root()))
                return { Situacao::Cancelada, motivo };
            const Situacao s = situacaoDocumentoNFe(d.root());
            // The last known state wins, and a document without one does not erase it: a summary
            // with cSitNFe 1 followed by another kind of event stays Autorizada.
            if (s != Situacao::Desconhecida)
                documento = s;
        }
        if (documento == Situacao::Desconhecida)
            return desconhecida(motivo);
        return { documento, motivo };
    } catch (const xml::Error& erro) {
        // One document that cannot be parsed makes the whole answer unknown, even if an earlier
        // one showed a state; only a cancellation found before it has already returned.
        return desconhecida(erro.text());
    }
}

SituacaoSefaz situacaoCTe(const QString& retorno)
{
    try {
        const xml::Document resposta = xml::Document::parse(retorno, kLimites);
        const xml::Node raiz = resposta.root();
        const QString status = raiz.childText(QStringLiteral("cStat"));
        const QString motivo = raiz.childText(QStringLiteral("xMotivo"));
        if (raiz.name() != QLatin1String("retConsSitCTe"))
            return desconhecida(motivo);
        // Tested before status 100, because a reply may carry that status together with a
        // registered cancellation event.
        if (status == QLatin1String("101") || cancelamentoRegistrado(raiz))
            return { Situacao::Cancelada, motivo };
        if (status == QLatin1String("100"))
            return { Situacao::Autorizada, motivo };
        if (um(status, { "110", "301", "302" }))
            return { Situacao::Denegada, motivo };
        return desconhecida(motivo);
    } catch (const xml::Error& erro) {
        return desconhecida(erro.text());
    }
}

QString versaoNFe(const QString& texto)
{
    try {
        const xml::Document d = xml::Document::parse(texto, kLimites);
        // Takes the version of the first infNFe at any depth. A text that is not readable XML
        // gives an empty version instead of an exception.
        return d.select(QStringLiteral("//*[local-name()='infNFe']"))
            .value(0)
            .attribute(QStringLiteral("versao"));
    } catch (const xml::Error&) {
        return {};
    }
}

bool chaveValida(const QString& chave)
{
    static const QRegularExpression digitos(QStringLiteral("^\\d{44}$"));
    return digitos.match(chave).hasMatch();
}

} // namespace manifestacao_fila
