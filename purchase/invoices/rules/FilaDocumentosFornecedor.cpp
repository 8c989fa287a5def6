/*
 * Decides how supplier-document queue rows are coloured and reads the XML behind them, both files
 * from suppliers and distribution replies. A file's bytes pass the size and encoding checks, then
 * go to the text overload of leArquivoXML, which fills an ArquivoXML. That reading does not
 * compare the protocol's key with the document's own, so chaveConfere has to be asked separately.
 * For a reply, documentosDistribuidos lists the packed documents and escolheDocumento picks one
 * from that list.
 */
#include "purchase/invoices/rules/FilaDocumentosFornecedor.h"

#include <initializer_list>

#include <QRegularExpression>
#include <QStringDecoder>

#include "frame/U_NORVA_Fiscal.h"
#include "platform/xml/Document.h"

namespace fila_documentos {

namespace {

// Replies and suppliers' files are read with this cap; no DTD is ever loaded (platform/xml).
constexpr qsizetype kTamanhoMaximo = 16 * 1024 * 1024;

// Turns a parse error into an empty result for callers that need no reason. leArquivoXML parses
// for itself because it reports the error's text.
std::optional<xml::Document> leXML(const QString& texto)
{
    try {
        return xml::Document::parse(texto, xml::Limits { .maxBytes = kTamanhoMaximo });
    } catch (const xml::Error&) {
        return std::nullopt;
    }
}

bool umDe(const QString& texto, std::initializer_list<const char*> valores)
{
    for (const char* v : valores)
        if (texto == QString::fromUtf8(v))
            return true;
    return false;
}

} // namespace

// ManifestadoDesconhecimento shares black with Nenhuma, so the colour alone does not tell them
// apart.
ui::TColor corLegenda(Legenda legenda)
{
    switch (legenda) {
    case Legenda::Pendente:
        return ui::clRed;
    case Legenda::Manifestado:
        return ui::clFuchsia;
    case Legenda::ManifestadoConfirmado:
        return ui::clGreen;
    case Legenda::XMLBaixadoAutomatico:
        return ui::clBlue;
    case Legenda::XMLBaixadoManual:
        return 14561442;
    case Legenda::ManifestadoDesconhecimento:
    case Legenda::Nenhuma:
        break;
    }
    return ui::clBlack;
}

// The first matching test wins, so the order matters. The situation is compared in any letter
// case, the other texts exactly.
DesenhoLinha desenhoLinha(const TextosLinha& l)
{
    if (l.situacao.toUpper() != QLatin1String("AUTORIZADA"))
        return { true, Legenda::Nenhuma };
    const bool automatico = l.origem == QLatin1String("A");
    const bool semXML = l.xml == QStringLiteral("Não") && l.cadastrado == QStringLiteral("Não");
    const bool ciente = l.ciencia == QLatin1String("S");
    const bool manifestado = umDe(l.mde, { "Sim", "Sim/Confirmado" });
    if (automatico && l.mde == QStringLiteral("Não") && semXML && l.ciencia == QLatin1String("N"))
        return { false, Legenda::Pendente };
    // When no event code fits, control falls through: mde "Sim", ciencia "S", no XML and evento
    // "9" match nothing below either, and the row ends plain black without a strike.
    if (automatico && ciente && semXML) {
        if (l.mde == QLatin1String("Sim") && umDe(l.evento, { "2", "CC" }))
            return { false, Legenda::Manifestado };
        if (l.mde == QLatin1String("Sim/Confirmado") && umDe(l.evento, { "1", "CO" }))
            return { false, Legenda::ManifestadoConfirmado };
        if (l.mde == QLatin1String("Sim") && umDe(l.evento, { "3", "4", "DO", "OR" }))
            return { false, Legenda::ManifestadoDesconhecimento };
    }
    if (automatico && ciente && manifestado && l.xml == QLatin1String("Sim")
        && l.cadastrado == QStringLiteral("Não"))
        return { false, Legenda::XMLBaixadoAutomatico };
    // Every colour test above needs origin "A", so an authorised manual row always arrives here,
    // whatever its other texts say.
    if (l.origem == QLatin1String("M"))
        return { false, Legenda::XMLBaixadoManual };
    // A manifested row whose ciencia is still "N" goes back to pending, even when its XML is
    // already there.
    if (automatico && manifestado && l.ciencia == QLatin1String("N"))
        return { false, Legenda::Pendente };
    return {};
}

namespace {

// The paths start at the wrapper element around NFe or CTe, so `raiz` must be that wrapper and not
// the document element itself.
QString cnpjTomador(const xml::Node& raiz, const QString& tipo)
{
    if (tipo == QLatin1String("NFe"))
        return raiz.childText(QStringLiteral("NFe/infNFe/dest/CNPJ"));
    const xml::Node info = raiz.child(QStringLiteral("CTe/infCte"));
    const xml::Node toma3 = info.child(QStringLiteral("ide/toma3"));
    bool ok = true;
    const int codigo = toma3 ? toma3.childText(QStringLiteral("toma")).trimmed().toInt(&ok) : 0;
    static const char* const partes[] = { "rem", "exped", "receb", "dest" };
    // The range check guards the index into the four names above, and `ok` catches a code that is
    // no number. Code 3 reads dest/CNPJ.
    if (!ok || codigo < 0 || codigo > 3)
        return {};
    return info.childText(QString::fromLatin1(partes[codigo]) + QStringLiteral("/CNPJ"));
}

// Lets each refusal be a single return; `motivo` may be null when the caller wants no reason.
std::optional<ArquivoXML> recusa(QString* motivo, const QString& texto)
{
    if (motivo)
        *motivo = texto;
    return std::nullopt;
}

} // namespace

std::optional<ArquivoXML> leArquivoXML(const QString& texto, QString* motivo)
{
    std::optional<xml::Document> documento;
    try {
        documento = xml::Document::parse(texto, xml::Limits { .maxBytes = kTamanhoMaximo });
    } catch (const xml::Error& erro) {
        return recusa(motivo, QStringLiteral("o arquivo não é um XML válido (%1)").arg(erro.text()));
    }
    const xml::Node raiz = documento->root();
    // Any root other than cteProc is tried as an NF-e; an unrelated XML is then refused for
    // lacking infNFe.
    const bool cte = raiz.name() == QLatin1String("cteProc");
    const QString tipo = cte ? QStringLiteral("CTe") : QStringLiteral("NFe");
    const QString espaco = cte ? QStringLiteral("http://www.portalfiscal.inf.br/cte")
                               : QStringLiteral("http://www.portalfiscal.inf.br/nfe");
    const xml::Node elemento = raiz.child(tipo);
    const xml::Node info = elemento.child(cte ? QStringLiteral("infCte") : QStringLiteral("infNFe"));
    if (!info)
        return recusa(motivo, QStringLiteral("o arquivo não contém uma NF-e nem um CT-e autorizados"));
    // The names alone do not make a fiscal document: each element must be in the document's own
    // namespace, whatever prefix it is written with.
    for (const xml::Node& e : { raiz, elemento, info })
        if (e.namespaceUri() != espaco)
            return recusa(motivo,
                QStringLiteral("o elemento %1 não está no namespace %2").arg(e.qualifiedName(), espaco));
    ArquivoXML a;
    a.texto = texto;
    a.tipo = tipo;
    // The key is read from two places, the protocol here and the Id below, and both are kept so
    // that chaveConfere can compare them.
    a.chave = raiz.childText(
        cte ? QStringLiteral("protCTe/infProt/chCTe") : QStringLiteral("protNFe/infProt/chNFe"));
    // An Id of "NFe" followed by 44 digits leaves the 44 digits; one without the prefix is kept
    // whole.
    const QString id = info.attribute(QStringLiteral("Id"));
    a.chaveDocumento = id.startsWith(a.tipo) ? id.mid(a.tipo.size()) : id;
    a.dataHoraEmissaoTexto = info.childText(QStringLiteral("ide/dhEmi"));
    // The first 19 characters drop the zone: "2025-12-03T10:20:30-03:00" is read as 10:20:30, the
    // hour written in the document. The full text stays in dataHoraEmissaoTexto.
    a.dataHoraEmissao = QDateTime::fromString(a.dataHoraEmissaoTexto.left(19), Qt::ISODate);
    a.serie = info.childText(QStringLiteral("ide/serie"));
    a.numero = info.childText(cte ? QStringLiteral("ide/nCT") : QStringLiteral("ide/nNF"));
    a.valorTotal
        = info.childText(cte ? QStringLiteral("vPrest/vTPrest") : QStringLiteral("total/ICMSTot/vNF"));
    a.cnpjEmitente = info.childText(QStringLiteral("emit/CNPJ"));
    a.nomeEmitente = info.childText(QStringLiteral("emit/xNome"));
    a.cnpjTomador = cnpjTomador(raiz, a.tipo);
    return a;
}

std::optional<ArquivoXML> leArquivoXML(const QByteArray& bytes, QString* motivo)
{
    // The size is checked before decoding, so an oversized file is never converted to text.
    if (bytes.size() > kTamanhoMaximo)
        return recusa(motivo, tamanhoExcedido(bytes.size()));
    // NF-e and CT-e are UTF-8: a file that declares another encoding, or whose bytes are not UTF-8,
    // would be stored with its letters changed.
    static const QRegularExpression declaracao(
        QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"']([^\"']*)[\"']"));
    // A byte order mark left in place would stand before the declaration and keep the anchored
    // pattern from matching.
    const QByteArray semBom = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    // Latin-1 maps each byte to one character, so the declaration can be read before the encoding
    // is known. A file with no declaration passes on to the UTF-8 check.
    const QRegularExpressionMatch m = declaracao.match(QString::fromLatin1(semBom.left(200)));
    if (m.hasMatch() && m.captured(1).compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0)
        return recusa(motivo,
            QStringLiteral("o arquivo declara a codificação %1, e o documento deve ser UTF-8")
                .arg(m.captured(1)));
    // Stateless makes a sequence cut off at the end count as an error instead of being held for a
    // next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The conversion runs when the result is assigned to the QString, so hasError is only
    // meaningful after this line.
    const QString texto = utf8.decode(semBom);
    if (utf8.hasError())
        return recusa(motivo, QStringLiteral("o arquivo declara UTF-8 mas contém bytes inválidos"));
    return leArquivoXML(texto, motivo);
}

QString tamanhoExcedido(qint64 bytes)
{
    return QStringLiteral("o arquivo tem %1 bytes, acima do limite de %2 bytes")
        .arg(bytes)
        .arg(kTamanhoMaximo);
}

QString chaveDistribuida(const QString& xml, const QString& especie)
{
    const std::optional<xml::Document> documento = leXML(xml);
    if (!documento)
        return {};
    const bool cte = especie.toUpper() == QLatin1String("CTE");
    const QString prefixo = cte ? QStringLiteral("CTe") : QStringLiteral("NFe");
    const xml::Namespaces ns { { QStringLiteral("d"),
        cte ? QStringLiteral("http://www.portalfiscal.inf.br/cte")
            : QStringLiteral("http://www.portalfiscal.inf.br/nfe") } };
    const QList<xml::Node> infos
        = documento->select(cte ? QStringLiteral("//d:infCte") : QStringLiteral("//d:infNFe"), ns);
    // With two information nodes the key would be ambiguous; a summary has none. Both cases answer
    // empty.
    if (infos.size() != 1)
        return {};
    const QString id = infos.front().attribute(QStringLiteral("Id"));
    if (!id.startsWith(prefixo))
        return {};
    const QString chave = id.mid(prefixo.size());
    // Without a protocol the loop does not run and the Id's key stands; one differing protocol key
    // is enough to refuse it.
    for (const xml::Node& protocolo : documento->select(
             cte ? QStringLiteral("//d:infProt/d:chCTe") : QStringLiteral("//d:infProt/d:chNFe"), ns))
        if (protocolo.text().trimmed() != chave)
            return {};
    return chave;
}

qint64 tamanhoMaximoArquivoXML()
{
    return kTamanhoMaximo;
}

// The emptiness test comes first because two missing keys would compare equal. ValidaChaveAcesso
// answers a refusal text, so empty means the key passed.
bool chaveConfere(const ArquivoXML& arquivo)
{
    // With no CNPJ to compare, the check is the key's length, digits and check digit only.
    return !arquivo.chave.isEmpty() && arquivo.chave == arquivo.chaveDocumento
        && ValidaChaveAcesso(arquivo.chave, 0, QString(), QDateTime(), 0, 0, 0, QString()).isEmpty();
}

// `tipo` is matched exactly, unlike `especie` elsewhere here: "NFE" gives an empty answer.
QString RetornaCNPJTomador(const QString& xml, const QString& tipo)
{
    if (tipo != QLatin1String("NFe") && tipo != QLatin1String("CTe"))
        return {};
    const std::optional<xml::Document> documento = leXML(xml);
    if (!documento)
        return {};
    return cnpjTomador(documento->root(), tipo);
}

QList<DocumentoDistribuido> documentosDistribuidos(const QString& retorno, const QString& especie)
{
    const std::optional<xml::Document> documento = leXML(retorno);
    if (!documento)
        return {};
    const bool cte = especie.toUpper() == QLatin1String("CTE");
    // The prefix belongs to the query alone; the reply may write the same namespace with another
    // prefix or none.
    const xml::Namespaces ns { { cte ? QStringLiteral("cte") : QStringLiteral("nfe"),
        cte ? QStringLiteral("http://www.portalfiscal.inf.br/cte")
            : QStringLiteral("http://www.portalfiscal.inf.br/nfe") } };
    QList<DocumentoDistribuido> documentos;
    for (const xml::Node& docZip :
        documento->select(cte ? QStringLiteral("//cte:docZip") : QStringLiteral("//nfe:docZip"), ns))
        documentos.append({ docZip.attribute(QStringLiteral("NSU")),
            docZip.attribute(QStringLiteral("schema")), docZip.text().trimmed() });
    return documentos;
}

// Two passes make a complete document win wherever it stands: from resNFe followed by procNFe, the
// second is chosen. The schema only has to contain the word, so text around it does no harm.
Escolha escolheDocumento(const QList<DocumentoDistribuido>& documentos, const QString& especie)
{
    const bool cte = especie.toUpper() == QLatin1String("CTE");
    const QString completo = cte ? QStringLiteral("procCTe") : QStringLiteral("procNFe");
    const QString resumo = cte ? QStringLiteral("resCTe") : QStringLiteral("resNFe");
    for (const DocumentoDistribuido& d : documentos)
        if (d.schema.contains(completo))
            return { TipoDistribuido::Completo, d };
    for (const DocumentoDistribuido& d : documentos)
        if (d.schema.contains(resumo))
            return { TipoDistribuido::Resumo, d };
    // The type is Nenhum and the document blank, so callers must look at `tipo` before using
    // `documento`.
    return {};
}

} // namespace fila_documentos
