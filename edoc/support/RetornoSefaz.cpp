/*
 * Turns the tax authority's XML replies into flat records, and reduces them to one-letter
 * situations or to a verdict on a document's standing. The Le... readers parse the text, start a
 * record with NovoRetorno and copy element texts into it, mostly through the table-driven
 * LeCampos, so a later element overwrites what an earlier one stored. The Situacao... functions
 * instead query with XPath that ignores namespaces, and turn xml::Error into a verdict of no
 * evidence where the readers let it escape. A component's text should pass RetornoComExcecao
 * before it reaches a reader, because an exception text is not XML. No state is kept between
 * calls; two functions query the database, one for a state's offset and one for the server's
 * clock.
 */
#include "edoc/support/RetornoSefaz.h"

#include <algorithm>
#include <initializer_list>

#include <QRegularExpression>
#include <QTimeZone>

#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/xml/Document.h"

namespace {

// The reply's lines, as the record keeps them for the caller's history columns.
QStringList LinhasRetorno(const QString& retorno)
{
    // The two-character break comes first in the alternation, so a CR LF pair counts as one break
    // and leaves no empty line between.
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    QStringList linhas = retorno.split(quebra);
    // A final line break makes split add an empty last entry: "a\r\nb\r\n" gives "a", "b" and "",
    // and the last is dropped. One entry at most goes, so blank lines before it stay.
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

xml::Node Raiz(const xml::Document& documento)
{
    return documento.root();
}

// The first element under an element (infProt under protNFe, infEvento under retEvento).
xml::Node PrimeiroFilho(const xml::Node& elemento)
{
    // An element without children gives a default Node, which callers pass on without testing it.
    const QList<xml::Node> filhos = elemento.children();
    return filhos.isEmpty() ? xml::Node() : filhos.first();
}

// Callers parse the text before they call this, so a record is started only for text that parsed
// as XML.
TRetornoManager NovoRetorno(const QString& retorno)
{
    TRetornoManager r;
    r.XML = LinhasRetorno(retorno);
    return r;
}

// An element of a reply and the record field its text fills; a date is converted from its XML form.
struct Campo {
    QStringView elemento;
    // A pointer to member lets one table send the same element name to different fields, depending
    // on the reply being read.
    QString TRetornoManager::*destino;
    bool data = false;
};

// Fills the record from the elements directly under `pai`, each by the first entry of its name.
void LeCampos(const xml::Node& pai, std::initializer_list<Campo> campos, TRetornoManager& r)
{
    // Fields whose element is absent keep their value. That lets a caller store the root's status
    // first and have a protocol replace it only where the protocol has its own. If a name occurs
    // twice under the same parent, the later one wins.
    for (const xml::Node& filho : pai.children()) {
        const QString nome = filho.name();
        const auto campo
            = std::find_if(campos.begin(), campos.end(), [&](const Campo& c) { return nome == c.elemento; });
        if (campo != campos.end())
            r.*campo->destino = campo->data ? ConverteDataHoraXML(filho.text()) : filho.text();
    }
}

// The batch's own status and motive, for a batch the authority refused before reading its events.
bool LoteSemEvento(const xml::Node& lote)
{
    return lote.children(QStringLiteral("retEvento")).isEmpty();
}

} // namespace

// Looks only at the direct children of the document element; a status nested deeper is not picked
// up.
TRetornoManager LeRetornoStatusServico(const QString& retorno)
{
    const xml::Document documento = xml::Document::parse(retorno);
    TRetornoManager r = NovoRetorno(retorno);
    LeCampos(Raiz(documento),
        { { u"cStat", &TRetornoManager::situacao }, { u"xMotivo", &TRetornoManager::descricaoRetorno } }, r);
    return r;
}

// Stores the status of the whole submission first, then lets the protocol of the document itself
// replace it. A reply with no protocol yet, such as one that just gives a receipt, therefore keeps
// the root's status and motive.
TRetornoManager LeRetornoEnvio(const QString& retorno)
{
    const xml::Document documento = xml::Document::parse(retorno);
    const xml::Node raiz = Raiz(documento);
    const xml::Node cStat = raiz.child(QStringLiteral("cStat"));
    const xml::Node xMotivo = raiz.child(QStringLiteral("xMotivo"));
    // Both elements are required before any record is built. The message names the document
    // element, which shows what kind of answer arrived instead.
    if (cStat.isNull() || xMotivo.isNull())
        throw core::ModuleError(
            QStringLiteral("Retorno de envio sem cStat ou xMotivo em <%1>.").arg(raiz.name()));

    TRetornoManager r = NovoRetorno(retorno);
    // These must be set before the loop. With a root cStat of 104 and a protocol cStat of 100,
    // situacao ends as "100"; set afterwards, they would put "104" back.
    r.descricaoSituacao = xMotivo.text();
    r.situacao = cStat.text();
    for (const xml::Node& filho : raiz.children()) {
        const QString nome = filho.name();
        // The receipt number of a batch accepted for later processing, used to ask for its result.
        if (nome == u"infRec") {
            const xml::Node nRec = filho.child(QStringLiteral("nRec"));
            if (!nRec.isNull())
                r.recibo = nRec.text();
        } else if (nome == u"protMDFe") {
            // As for the CT-e: the manifest's own status and motive win over the root's.
            LeCampos(PrimeiroFilho(filho),
                { { u"chMDFe", &TRetornoManager::chaveAcesso }, { u"nProt", &TRetornoManager::protocolo },
                    { u"dhRecbto", &TRetornoManager::dataAutorizacao, true },
                    { u"xMotivo", &TRetornoManager::descricaoSituacao },
                    { u"cStat", &TRetornoManager::situacao } },
                r);
        } else if (nome == u"protCTe") {
            // The CT-e's own status and motive, when the protocol carries them, win over the root's.
            LeCampos(PrimeiroFilho(filho),
                { { u"chCTe", &TRetornoManager::chaveAcesso }, { u"nProt", &TRetornoManager::protocolo },
                    { u"dhRecbto", &TRetornoManager::dataAutorizacao, true },
                    { u"xMotivo", &TRetornoManager::descricaoSituacao },
                    { u"cStat", &TRetornoManager::situacao } },
                r);
        } else if (nome == u"protNFe") {
            // nRec is in this table, so a receipt given in the protocol replaces one read from
            // infRec, and the test after it substitutes the protocol number only when neither gave
            // one.
            LeCampos(PrimeiroFilho(filho),
                { { u"chNFe", &TRetornoManager::chaveAcesso }, { u"nProt", &TRetornoManager::protocolo },
                    { u"dhRecbto", &TRetornoManager::dataAutorizacao, true },
                    { u"nRec", &TRetornoManager::recibo },
                    { u"xMotivo", &TRetornoManager::descricaoSituacao },
                    { u"cStat", &TRetornoManager::situacao } },
                r);
            // A synchronous send has no receipt: its protocol stands in for it.
            if (!r.protocolo.isEmpty() && !r.dataAutorizacao.isEmpty() && r.recibo.isEmpty())
                r.recibo = r.protocolo;
        }
    }
    return r;
}

// Handles two shapes: a retEventoCTe document with infEvento directly under it, and a document
// that has retEnvEvento as a child. The motive lands in descricaoSituacao for the first and in
// descricaoRetorno for the second, and the access key is filled for the first alone, so callers
// must look in the field that fits the kind of document.
TRetornoManager LeRetornoEvento(const QString& retorno)
{
    const xml::Document documento = xml::Document::parse(retorno);
    const xml::Node raiz = Raiz(documento);
    TRetornoManager r = NovoRetorno(retorno);
    for (const xml::Node& filho : raiz.children()) {
        const QString nome = filho.name();
        // The root's name is tested too, so an infEvento directly under any other document element
        // is ignored.
        if (nome == u"infEvento" && raiz.name() == u"retEventoCTe") {
            LeCampos(filho,
                { { u"chCTe", &TRetornoManager::chaveAcesso }, { u"nProt", &TRetornoManager::protocolo },
                    { u"dhRegEvento", &TRetornoManager::dataAutorizacao, true },
                    { u"cStat", &TRetornoManager::situacao },
                    { u"xMotivo", &TRetornoManager::descricaoSituacao } },
                r);
        } else if (nome == u"retEnvEvento") {
            // The batch's own status is taken only when there are no events. When there are, the
            // status has to come from the event, since a batch can be processed while its event is
            // rejected.
            if (LoteSemEvento(filho)) {
                r.situacao = filho.childText(QStringLiteral("cStat"));
                r.descricaoRetorno = filho.childText(QStringLiteral("xMotivo"));
            }
            // Events share one record. With several in a batch, the last one wins field by field,
            // and a field it lacks keeps the value from the event before.
            for (const xml::Node& evento : filho.children(QStringLiteral("retEvento"))) {
                for (const xml::Node& info : evento.children(QStringLiteral("infEvento"))) {
                    LeCampos(info,
                        { { u"xMotivo", &TRetornoManager::descricaoRetorno },
                            { u"cStat", &TRetornoManager::situacao },
                            { u"dhRegEvento", &TRetornoManager::dataAutorizacao, true },
                            { u"nProt", &TRetornoManager::protocolo } },
                        r);
                }
            }
        }
    }
    return r;
}

namespace {

// The cancellation (110111) or closing (110112) event of a situation reply.
void LeEventoSituacao(const xml::Node& evento, const QString& chave, bool encerramento, TRetornoManager& r)
{
    const xml::Node info = PrimeiroFilho(evento);
    // The type is read ahead of the other fields because it decides where the protocol and date
    // go, and the walk below may meet those in any order.
    const QString tipo = info.childText(QStringLiteral("tpEvento"));
    const bool cancelamento = tipo == u"110111";
    // 110112 means closing only where the caller says so, which is the MDF-e case. With
    // encerramento false such an event is skipped like any other type and leaves the record
    // untouched.
    const bool fechamento = encerramento && tipo == u"110112";
    if (!cancelamento && !fechamento)
        return;
    for (const xml::Node& campo : info.children()) {
        const QString n = campo.name();
        if (n == chave)
            r.chaveAcesso = campo.text();
        else if (n == u"nProt")
            (cancelamento ? r.protocoloCancelamento : r.protocoloEncerramento) = campo.text();
        else if (n == u"dhRegEvento")
            (cancelamento ? r.dataCancelamento : r.dataEncerramento) = ConverteDataHoraXML(campo.text());
    }
}

} // namespace

// Combines the document's current status, its authorisation protocol and its later events. Each
// goes to its own fields, so the authorisation data survive next to the cancellation or closing
// data.
TRetornoManager LeRetornoConsultaSituacao(const QString& retorno)
{
    const xml::Document documento = xml::Document::parse(retorno);
    TRetornoManager r = NovoRetorno(retorno);
    for (const xml::Node& filho : Raiz(documento).children()) {
        const QString nome = filho.name();
        if (nome == u"cStat") {
            r.situacao = filho.text();
        } else if (nome == u"xMotivo") {
            r.descricaoSituacao = filho.text();
        } else if (nome == u"protNFe" || nome == u"protCTe" || nome == u"protMDFe") {
            // Derives the key element from the protocol's name: "protMDFe" without its first four
            // letters is "MDFe", giving "chMDFe". The string needs a name of its own because the
            // table holds only a view of it, which must stay valid during the call.
            const QString chave = QStringLiteral("ch") + nome.mid(4);
            // Unlike in LeRetornoEnvio, the protocol's cStat and xMotivo are left out on purpose
            // of the table. A cancelled document can still carry its original protocol with status
            // 100, and reading that would replace the root's 101 and make it look authorised.
            LeCampos(PrimeiroFilho(filho),
                { { chave, &TRetornoManager::chaveAcesso }, { u"nProt", &TRetornoManager::protocolo },
                    { u"dhRecbto", &TRetornoManager::dataAutorizacao, true } },
                r);
        } else if (nome == u"retCancNFe") {
            // The older form of cancellation, a separate reply rather than an event, fills the
            // same cancellation fields.
            LeCampos(PrimeiroFilho(filho),
                { { u"chNFe", &TRetornoManager::chaveAcesso },
                    { u"nProt", &TRetornoManager::protocoloCancelamento },
                    { u"dhRecbto", &TRetornoManager::dataCancelamento, true } },
                r);
        } else if (nome == u"procEventoNFe") {
            for (const xml::Node& evento : filho.children(QStringLiteral("retEvento")))
                LeEventoSituacao(evento, QStringLiteral("chNFe"), false, r);
        } else if (nome == u"procEventoCTe") {
            for (const xml::Node& evento : filho.children(QStringLiteral("retEventoCTe")))
                LeEventoSituacao(evento, QStringLiteral("chCTe"), false, r);
        } else if (nome == u"procEventoMDFe") {
            for (const xml::Node& evento : filho.children(QStringLiteral("retEventoMDFe")))
                LeEventoSituacao(evento, QStringLiteral("chMDFe"), true, r);
        } else if (nome == u"retEnvEvento") {
            // As in LeRetornoEvento, the batch's status counts only when no event is present, but
            // here the motive goes to descricaoSituacao.
            if (LoteSemEvento(filho)) {
                r.situacao = filho.childText(QStringLiteral("cStat"));
                r.descricaoSituacao = filho.childText(QStringLiteral("xMotivo"));
            }
            for (const xml::Node& evento : filho.children(QStringLiteral("retEvento"))) {
                LeCampos(PrimeiroFilho(evento),
                    { { u"cStat", &TRetornoManager::situacao },
                        { u"xMotivo", &TRetornoManager::descricaoSituacao },
                        { u"chNFe", &TRetornoManager::chaveAcesso },
                        { u"nProt", &TRetornoManager::protocoloCancelamento },
                        { u"dhRegEvento", &TRetornoManager::dataCancelamento, true } },
                    r);
            }
        }
    }
    return r;
}

TRetornoRecibo LeRetornoConsultaRecibo(const QString& retorno, int quantidadeDocumentos)
{
    const xml::Document documento = xml::Document::parse(retorno);
    TRetornoRecibo recibo;
    // The count is clamped at zero first, since a negative int converted to size_t would become a
    // huge size.
    recibo.protNFe.resize(static_cast<size_t>(std::max(quantidadeDocumentos, 0)));
    // Index of the next free entry. With three documents and two protNFe in the reply, entries 0
    // and 1 are filled and entry 2 stays as constructed, so callers must expect blank entries at
    // the end.
    size_t proximo = 0;
    for (const xml::Node& filho : Raiz(documento).children()) {
        const QString nome = filho.name();
        if (nome == u"nRec") {
            recibo.nRec = filho.text();
        } else if (nome == u"cStat") {
            recibo.cStat = filho.text();
        } else if (nome == u"dhRecbto") {
            recibo.dhRecbto = ConverteDataHoraXML(filho.text());
        } else if (nome == u"xMotivo") {
            recibo.xMotivo = filho.text();
        } else if (nome == u"protNFe" && proximo < recibo.protNFe.size()) {
            // The batch's own status stays in recibo and the document's goes to its entry; the two
            // can differ, as when a processed batch holds a rejected document.
            TRetornoManager& entrada = recibo.protNFe[proximo++];
            LeCampos(PrimeiroFilho(filho),
                { { u"chNFe", &TRetornoManager::chaveAcesso }, { u"cStat", &TRetornoManager::situacao },
                    { u"nProt", &TRetornoManager::protocolo },
                    { u"dhRecbto", &TRetornoManager::dataAutorizacao, true },
                    { u"xMotivo", &TRetornoManager::descricaoSituacao } },
                entrada);
            // Each filled entry gets the lines of the whole reply, not just those of its own
            // protocol.
            entrada.XML = LinhasRetorno(retorno);
        }
    }
    return recibo;
}

// Accepts three shapes under the document element: retEnvEvento with its events, a bare infEvento
// (CT-e and MDF-e), and a bare retEvento. They store the motive in different description fields,
// and the two copy steps at the end even that out.
TRetornoManager LeRetornoCancelamento(const QString& retorno)
{
    const xml::Document documento = xml::Document::parse(retorno);
    TRetornoManager r = NovoRetorno(retorno);
    // Writes both status fields together, so that no branch can leave them different.
    const auto status = [&r](const QString& cStat) {
        r.codigoRetorno = cStat;
        r.situacao = cStat;
    };
    for (const xml::Node& filho : Raiz(documento).children()) {
        const QString nome = filho.name();
        if (nome == u"retEnvEvento") {
            if (LoteSemEvento(filho)) {
                status(filho.childText(QStringLiteral("cStat")));
                r.descricaoRetorno = filho.childText(QStringLiteral("xMotivo"));
            }
            for (const xml::Node& evento : filho.children(QStringLiteral("retEvento"))) {
                // xEvento is appended to the motive, so it relies on xMotivo coming earlier:
                // "Evento registrado" then "Cancelamento" gives "Evento registrado. Cancelamento".
                // In the opposite order the motive would overwrite the event name.
                for (const xml::Node& campo : PrimeiroFilho(evento).children()) {
                    const QString n = campo.name();
                    if (n == u"chNFe")
                        r.chaveAcesso = campo.text();
                    else if (n == u"cStat")
                        status(campo.text());
                    else if (n == u"nProt")
                        r.protocoloCancelamento = campo.text();
                    else if (n == u"dhRegEvento")
                        r.dataCancelamento = ConverteDataHoraXML(campo.text());
                    else if (n == u"xMotivo")
                        r.descricaoRetorno = campo.text();
                    else if (n == u"xEvento")
                        r.descricaoRetorno += QStringLiteral(". ") + campo.text();
                }
            }
        } else if (nome == u"infEvento") {
            for (const xml::Node& campo : filho.children()) {
                const QString n = campo.name();
                if (n == u"chCTe" || n == u"chMDFe")
                    r.chaveAcesso = campo.text();
                else if (n == u"nProt")
                    r.protocoloCancelamento = campo.text();
                else if (n == u"cStat")
                    status(campo.text());
                else if (n == u"dhRegEvento")
                    r.dataCancelamento = ConverteDataHoraXML(campo.text());
                else if (n == u"xMotivo")
                    r.descricaoSituacao = campo.text();
            }
        } else if (nome == u"retEvento") {
            // Here the plain motive stays in descricaoSituacao, and descricaoRetorno gets the
            // motive joined with the event name.
            for (const xml::Node& campo : PrimeiroFilho(filho).children()) {
                const QString n = campo.name();
                if (n == u"chNFe")
                    r.chaveAcesso = campo.text();
                else if (n == u"cStat")
                    status(campo.text());
                else if (n == u"nProt")
                    r.protocoloCancelamento = campo.text();
                else if (n == u"dhRegEvento")
                    r.dataCancelamento = ConverteDataHoraXML(campo.text());
                else if (n == u"xMotivo")
                    r.descricaoSituacao = campo.text();
                else if (n == u"xEvento")
                    r.descricaoRetorno = r.descricaoSituacao + QStringLiteral(". ") + campo.text();
            }
        }
        // Copies only into a blank field, so a longer text already built from xEvento is kept.
        if (!r.descricaoSituacao.trimmed().isEmpty() && r.descricaoRetorno.trimmed().isEmpty())
            r.descricaoRetorno = r.descricaoSituacao;
    }
    // The opposite copy, for replies that filled descricaoRetorno alone, such as retEnvEvento. It
    // waits until the loop is over so that it sees the finished text.
    if (r.descricaoSituacao.trimmed().isEmpty())
        r.descricaoSituacao = r.descricaoRetorno;
    return r;
}

// The status goes to codigoRetorno and situacao stays empty, so callers must test codigoRetorno
// here.
TRetornoManager LeRetornoInutilizacao(const QString& retorno)
{
    const xml::Document documento = xml::Document::parse(retorno);
    TRetornoManager r = NovoRetorno(retorno);
    for (const xml::Node& filho : Raiz(documento).children()) {
        if (filho.name() != u"infInut")
            continue;
        LeCampos(filho,
            { { u"cStat", &TRetornoManager::codigoRetorno },
                { u"dhRecbto", &TRetornoManager::dataAutorizacao, true },
                { u"xMotivo", &TRetornoManager::descricaoRetorno },
                { u"nProt", &TRetornoManager::protocolo } },
            r);
    }
    return r;
}

TRetornoManager LeRetornoConsultaDistribuicao(const QString& retorno)
{
    const xml::Document documento = xml::Document::parse(retorno);
    TRetornoManager r = NovoRetorno(retorno);
    for (const xml::Node& filho : Raiz(documento).children()) {
        const QString nome = filho.name();
        // Two code sets share this field: cStat codes and the one-digit cSitNFe.
        // ConverteCStatSituacao accepts values of both.
        if (nome == u"cStat" || nome == u"cSitNFe") {
            r.situacao = filho.text();
        } else if (nome == u"xMotivo") {
            r.descricaoSituacao = filho.text();
        } else if (nome == u"protNFe") {
            // The values sit one level down, in the protocol's first child.
            LeCampos(PrimeiroFilho(filho),
                { { u"cStat", &TRetornoManager::situacao },
                    { u"xMotivo", &TRetornoManager::descricaoSituacao },
                    { u"chNFe", &TRetornoManager::chaveAcesso }, { u"nProt", &TRetornoManager::protocolo },
                    { u"dhRecbto", &TRetornoManager::dataAutorizacao, true } },
                r);
        } else if (nome == u"resNFe") {
            // A summary has no inner element, so its own children are read directly.
            LeCampos(filho,
                { { u"cSitNFe", &TRetornoManager::situacao }, { u"chNFe", &TRetornoManager::chaveAcesso },
                    { u"nProt", &TRetornoManager::protocolo },
                    { u"dhRecbto", &TRetornoManager::dataAutorizacao, true } },
                r);
        }
    }
    return r;
}

// Looks at the first child of loteDistDFeInt and no further. Use DocZipsDistribuicao when a reply
// may carry several documents.
QString RetornaDocZipDistribuicao(const QString& retorno)
{
    const xml::Document documento = xml::Document::parse(retorno);
    const xml::Node lote = Raiz(documento).child(QStringLiteral("loteDistDFeInt"));
    const xml::Node primeiro = PrimeiroFilho(lote);
    return primeiro.name() == u"docZip" ? primeiro.text() : QString();
}

// Takes a number while the records hold text. A text that is no number becomes 0 under
// QString::toInt and so ends as "D".
QString ConverteCStatSituacao(int cStat)
{
    switch (cStat) {
    // 1 here and 3 below are cSitNFe values, not cStat codes; LeRetornoConsultaDistribuicao puts
    // either kind in situacao.
    case 1:
    case 100:
    case 138:
    case 150: // authorised out of time
        return QStringLiteral("A");
    case 3:
    case 101:
    case 135:
    case 151:
    case 155: // cancelled out of time
        return QStringLiteral("C");
    case 103:
    case 104:
    case 105:
    case 204:
    case 501:
        return QStringLiteral("P");
    case 110:
    case 301: // denied: the issuer's, the recipient's or the recipient's registration is irregular
    case 302:
    case 303:
        return QStringLiteral("G");
    case 132:
        return QStringLiteral("E");
    case 656:
        return QStringLiteral("X");
    default:
        return QStringLiteral("D");
    }
}

// Cuts by fixed position with no check, so the input must already have the XML layout: day at 8,
// month at 5, year at 0, time at 11. The clock time is not shifted; it stays the local time the
// sender wrote.
QString ConverteDataHoraXML(const QString& dataHora)
{
    QString texto = dataHora.left(19);
    texto.replace(u'T', u' ');
    return texto.mid(8, 2) + u'/' + texto.mid(5, 2) + u'/' + texto.mid(0, 4) + u' ' + texto.mid(11, 8);
}

// The suffix is appended as it is and the time is not converted to it, so dataHora must already be
// in that zone. An invalid dataHora formats as empty text, leaving the suffix alone.
QString FormataDataHoraXML(const QDateTime& dataHora, const QString& sufixo)
{
    return dataHora.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + sufixo;
}

QString RetornaTextoEntreTags(const QString& texto, const QString& inicio, const QString& fim)
{
    const qsizetype posInicio = texto.indexOf(inicio);
    const qsizetype posFim = texto.indexOf(fim);
    if (posInicio < 0 || posFim < 0)
        return {};
    // The extra 1 steps over the ">" that the start marker leaves out. For "<cStat>100</cStat>"
    // the start is 0 + 6 + 1 = 7 and the end marker is at 10, giving "100". The element must have
    // no attributes, or they would be part of the result.
    const qsizetype de = posInicio + inicio.size() + 1;
    // Both markers are searched from the beginning of the text, so an end marker found before the
    // start gives empty text.
    return posFim > de ? texto.mid(de, posFim - de) : QString();
}

QString RetornaFusoHorario(const QString& uf)
{
    auto q = NovaQuery(
        {
            "SELECT FUSO_HORARIO",
            "  FROM NORVA_MAT.ESTADO",
            " WHERE UF = :pUF",
        },
        { { "pUF", uf } });
    q->Open();
    // An unknown state is not an error at this point, but DataHoraEventoServidor rejects the empty
    // text it gets from here.
    return q->IsEmpty() ? QString() : q->FieldByName("FUSO_HORARIO")->AsString();
}

bool RetornoComExcecao(const QString& retorno)
{
    return retorno.startsWith(QLatin1StringView("EXCEPTION,"));
}

namespace {

// Namespace-free steps: the replies of the NF-e and the CT-e differ only in their namespaces.
QString Texto(const xml::Node& contexto, const QString& caminho)
{
    // XPath's string() takes the first matching node and gives empty text when there is none, so a
    // missing element and an empty one look the same. Paths must use local-name(), because a plain
    // name in XPath 1.0 matches only elements without a namespace.
    return contexto.evaluate(QStringLiteral("string(") + caminho + QStringLiteral(")")).trimmed();
}

bool Em(const QString& codigo, std::initializer_list<const char*> codigos)
{
    for (const char* c : codigos)
        if (codigo == QLatin1String(c))
            return true;
    return false;
}

// A registered cancellation (or cancellation by substitution) among the events the document holds.
bool CancelamentoRegistrado(const xml::Node& raiz)
{
    // The search includes the root, so an event reply that is itself the document is found. The
    // prefix covers retEvento and retEventoCTe but not the wrapper retEnvEvento.
    for (const xml::Node& evento : raiz.select(QStringLiteral(
             "descendant-or-self::*[starts-with(local-name(),'retEvento')]/*[local-name()='infEvento']"))) {
        const QString tipo = Texto(evento, QStringLiteral("*[local-name()='tpEvento']"));
        const QString status = Texto(evento, QStringLiteral("*[local-name()='cStat']"));
        // Type and status must both match: a cancellation that the authority rejected has the
        // right type but another status, and must not count.
        if (Em(tipo, { "110111", "110112" }) && Em(status, { "135", "136", "155" }))
            return true;
    }
    return false;
}

// The standing one distributed document proves; SemEvidencia when it proves none.
EstadoSefaz SituacaoDocumentoDistribuido(const QString& documento)
{
    const xml::Document d = xml::Document::parse(documento);
    const xml::Node raiz = d.root();
    const QString nome = raiz.name();
    // Comes before the tests on the root's name, so an event document, or a full document that
    // carries its cancellation, is settled here whatever its protocol says.
    if (CancelamentoRegistrado(raiz))
        return EstadoSefaz::Cancelada;
    // The summary of an event is judged by its type alone; no status is read from it.
    if (nome == u"resEvento")
        return Em(Texto(raiz, QStringLiteral("*[local-name()='tpEvento']")), { "110111", "110112" })
            ? EstadoSefaz::Cancelada
            : EstadoSefaz::SemEvidencia;
    if (nome == u"resNFe") {
        const QString sit = Texto(raiz, QStringLiteral("*[local-name()='cSitNFe']"));
        return sit == u"1" ? EstadoSefaz::Autorizada
            : sit == u"2"  ? EstadoSefaz::Denegada
            : sit == u"3"  ? EstadoSefaz::Cancelada
                           : EstadoSefaz::SemEvidencia;
    }
    if (nome == u"nfeProc") {
        // The full path pins the status to the protocol, so a cStat elsewhere in the document
        // cannot be taken for it.
        const QString status = Texto(raiz,
            QStringLiteral("*[local-name()='protNFe']/*[local-name()='infProt']/*[local-name()='cStat']"));
        if (Em(status, { "100", "150" }))
            return EstadoSefaz::Autorizada;
        if (Em(status, { "110", "301", "302", "303" }))
            return EstadoSefaz::Denegada;
    }
    return EstadoSefaz::SemEvidencia;
}

SituacaoDocumentoSefaz Ilegivel()
{
    return { EstadoSefaz::SemEvidencia, QString(), QStringLiteral("Retorno ilegível da sefaz") };
}

} // namespace

// Searches at any depth and keeps document order. Unlike SituacaoDistribuicaoNFe, it lets
// xml::Error through for text that does not parse.
QStringList DocZipsDistribuicao(const QString& retorno)
{
    const xml::Document documento = xml::Document::parse(retorno);
    QStringList docZips;
    for (const xml::Node& z : documento.select(QStringLiteral("//*[local-name()='docZip']")))
        docZips.append(z.text());
    return docZips;
}

SituacaoDocumentoSefaz SituacaoDistribuicaoNFe(const QString& retorno, const QStringList& documentos)
{
    try {
        const xml::Document d = xml::Document::parse(retorno);
        SituacaoDocumentoSefaz r { EstadoSefaz::SemEvidencia,
            Texto(d.root(), QStringLiteral("*[local-name()='cStat']")),
            Texto(d.root(), QStringLiteral("*[local-name()='xMotivo']")) };
        // For any other document element or code the documents are not examined, and the result
        // carries the authority's code and motive with no evidence.
        if (d.root().name() != u"retDistDFeInt" || r.codigo != u"138")
            return r;
        // Flags, not an immediate answer, because a later document may outrank this one: an
        // authorisation followed by a denial must end as denied.
        bool autorizada = false;
        bool denegada = false;
        for (const QString& documento : documentos) {
            switch (SituacaoDocumentoDistribuido(documento)) {
            case EstadoSefaz::Cancelada:
                r.situacao = EstadoSefaz::Cancelada;
                // Nothing outranks a cancellation, so the rest is skipped, and a malformed
                // document after this one is never parsed.
                return r;
            case EstadoSefaz::Denegada:
                denegada = true;
                break;
            case EstadoSefaz::Autorizada:
                autorizada = true;
                break;
            case EstadoSefaz::SemEvidencia:
                break;
            }
        }
        r.situacao = denegada ? EstadoSefaz::Denegada
            : autorizada      ? EstadoSefaz::Autorizada
                              : EstadoSefaz::SemEvidencia;
        return r;
    } catch (const xml::Error&) {
        // One unreadable document discards the whole result, including a code and motive already
        // read, so a partial set never gives a verdict.
        return Ilegivel();
    }
}

SituacaoDocumentoSefaz SituacaoConsultaCTe(const QString& retorno)
{
    try {
        const xml::Document d = xml::Document::parse(retorno);
        const xml::Node raiz = d.root();
        SituacaoDocumentoSefaz r { EstadoSefaz::SemEvidencia,
            Texto(raiz, QStringLiteral("*[local-name()='cStat']")),
            Texto(raiz, QStringLiteral("*[local-name()='xMotivo']")) };
        if (raiz.name() != u"retConsSitCTe")
            return r;
        // Cancellation is tested first because the reply can still say 100 while it holds a
        // registered cancellation event; testing 100 first would report the document as
        // authorised.
        if (Em(r.codigo, { "101", "151", "155" }) || CancelamentoRegistrado(raiz))
            r.situacao = EstadoSefaz::Cancelada;
        else if (Em(r.codigo, { "110", "301", "302", "303" }))
            r.situacao = EstadoSefaz::Denegada;
        else if (Em(r.codigo, { "100", "150" }))
            r.situacao = EstadoSefaz::Autorizada;
        return r;
    } catch (const xml::Error&) {
        return Ilegivel();
    }
}

bool EventoRegistrado(const QString& situacao)
{
    // Counting 573 as registered lets an event that is sent again, say after a lost answer, end as
    // done instead of failed.
    return Em(situacao, { "135", "573" });
}

QString DataHoraEventoServidor(const QString& fuso)
{
    static const QRegularExpression formato(QStringLiteral("^([+-])(\\d{2}):(\\d{2})$"));
    // Sign, two-digit hours and two-digit minutes are all required, so "-3:00" or empty text is
    // refused, and that happens before the database is queried.
    const QRegularExpressionMatch m = formato.match(fuso.trimmed());
    if (!m.hasMatch())
        throw core::ModuleError(
            QStringLiteral("Fuso horário inválido para o evento: \"") + fuso + QStringLiteral("\""));
    // Seconds east of UTC: "-03:00" gives (3 * 3600 + 0) * -1 = -10800, and "+05:30" gives 19800.
    // The sign applies to hours and minutes together.
    const int deslocamento
        = (m.captured(2).toInt() * 3600 + m.captured(3).toInt() * 60) * (m.captured(1) == u"-" ? -1 : 1);
    // Taking UTC from the server keeps the event's time independent of this machine's clock and of
    // the database session's time zone.
    auto q = NovaQuery(
        { "SELECT TO_CHAR(SYS_EXTRACT_UTC(SYSTIMESTAMP), 'RRRR-MM-DD\"T\"HH24:MI:SS') DATA_HORA_UTC",
            "  FROM DUAL" });
    q->Open();
    QDateTime utc = QDateTime::fromString(q->FieldByName("DATA_HORA_UTC")->AsString(), Qt::ISODate);
    if (!utc.isValid())
        throw core::ModuleError(QStringLiteral("Data e hora do servidor ilegíveis para o evento."));
    // The text has no zone, so fromString reads it as local time. This relabels it as UTC without
    // moving the clock reading; without it, the conversion below would start from this machine's
    // zone.
    utc.setTimeZone(QTimeZone::utc());
    // 17:07:09 in UTC with -10800 becomes 14:07:09. The offset is not part of the returned text.
    return utc.toOffsetFromUtc(deslocamento).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}
