/*
 * Turns a reply about an NF-e's events into records and supports listing and saving them.
 * LeEventosDocumento walks the root's children and passes each event element to leEvento, which
 * fills one record and gets the type's text from DescricaoTipoEvento. The two functions in cce
 * work apart from that path: one splits a line into fields, the other builds a checked file path.
 * No state is kept between calls, and the checks made here fail with core::ModuleError.
 */
#include "sales/cce/EventosNFe.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "edoc/support/RetornoSefaz.h"
#include "platform/core/ModuleError.h"
#include "platform/fiscal/Replies.h"
#include "platform/xml/Document.h"

QString DescricaoTipoEvento(const QString& tipo)
{
    bool numero = false;
    // Surrounding blanks are accepted, so " 110111 " is read as 110111, while an empty text or
    // "11x" fails.
    const int codigo = tipo.trimmed().toInt(&numero);
    if (!numero)
        throw core::ModuleError(QStringLiteral("'%1' não é um número inteiro válido").arg(tipo));
    switch (codigo) {
    case 110110:
        return QStringLiteral("Carta de Correção");
    case 110111:
        return QStringLiteral("Cancelamento");
    case 110112:
        return QStringLiteral("Encerramento");
    default:
        return {};
    }
}

namespace {

TRecEvento leEvento(const xml::Node& evento)
{
    TRecEvento r;
    const QList<xml::Node> filhos = evento.children();
    // An event without a child still yields a record, with all its fields empty.
    if (filhos.isEmpty())
        return r;
    for (const xml::Node& campo : filhos.first().children()) {
        const QString nome = campo.name();
        if (nome == u"nProt")
            r.protocolo = campo.text();
        else if (nome == u"dhRegEvento")
            r.data = ConverteDataHoraXML(campo.text());
        else if (nome == u"tpEvento") {
            r.codigoEvento = campo.text();
            // A type that is not a number throws here and so ends the reading of the whole reply.
            r.evento = DescricaoTipoEvento(campo.text());
        } else if (nome == u"cStat")
            r.situacao = campo.text();
        else if (nome == u"xMotivo")
            r.retorno = campo.text();
    }
    return r;
}

} // namespace

TRetEventos LeEventosDocumento(const QString& resposta)
{
    TRetEventos r;
    // Filled before the empty check, so the caller has the raw lines in either case. "\r\n" stands
    // first in the pattern so that it counts as one break, not two.
    r.Xml = resposta.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (resposta.trimmed().isEmpty())
        return r;
    const xml::Document doc = xml::Document::parse(resposta);
    for (const xml::Node& filho : doc.root().children()) {
        const QString nome = filho.name();
        if (nome == u"cStat" && filho.text().trimmed() == u"656")
            throw core::ModuleError(QStringLiteral("656 - Consumo Indevido"));
        if (nome == u"procEventoNFe") {
            for (const xml::Node& e : filho.children(QStringLiteral("retEvento")))
                r.Eventos.append(leEvento(e));
        } else if (nome == u"retEvento") {
            r.Eventos.append(leEvento(filho));
        } else if (nome == u"procEventoCTe") {
            for (const xml::Node& e : filho.children(QStringLiteral("retEventoCTe")))
                r.Eventos.append(leEvento(e));
        }
    }
    return r;
}

namespace cce {

QStringList camposLinhaManager(const QString& linha, const QString& delimitador)
{
    if (delimitador.isEmpty())
        return { linha };
    const QChar separador = delimitador.at(0);
    QStringList campos;
    QString atual;
    QChar aspa;
    for (const QChar c : linha) {
        // Inside quotes only the same quote character closes them. With ";" as delimiter,
        // a;"b;c";d gives three fields: a, "b;c" and d. An unclosed quote takes the rest of the
        // line.
        if (!aspa.isNull()) {
            atual += c;
            if (c == aspa)
                aspa = QChar();
        } else if (c == u'"' || c == u'\'') {
            aspa = c;
            atual += c;
        } else if (c == separador) {
            campos << atual;
            atual.clear();
        } else {
            atual += c;
        }
    }
    // The last field has no delimiter after it; a line ending in one therefore gains a final empty
    // field.
    campos << atual;
    return campos;
}

QString arquivoXmlEvento(const QString& pasta, const QString& chave, const QString& tipo, qint64 id)
{
    if (!fiscal::replies::isValidAccessKey(chave))
        throw core::ModuleError(QStringLiteral("Chave de acesso inválida: ") + chave);
    QString seguro;
    for (const QChar c : tipo)
        if (c.isLetterOrNumber() || c == u'_' || c == u'-')
            seguro += c;
    const QDir dir(pasta);
    const QString caminho = QDir::cleanPath(
        dir.absoluteFilePath(chave + u'_' + seguro + u'_' + QString::number(id) + QStringLiteral(".xml")));
    const QString raiz = QDir::cleanPath(dir.absolutePath());
    // Both paths are cleaned first, so the comparison is between like forms; the file must lie
    // directly in the folder, not in a subfolder.
    if (QFileInfo(caminho).absolutePath() != raiz)
        throw core::ModuleError(QStringLiteral("O arquivo do evento sairia da pasta escolhida: ") + caminho);
    return caminho;
}

} // namespace cce
