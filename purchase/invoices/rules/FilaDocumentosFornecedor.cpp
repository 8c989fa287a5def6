#include "purchase/invoices/rules/FilaDocumentosFornecedor.h"

#include <initializer_list>

#include "frame/U_NORVA_Fiscal.h"
#include "platform/xml/Document.h"

namespace fila_documentos {

namespace {

// Replies and suppliers' files are read with this cap; no DTD is ever loaded (platform/xml).
constexpr qsizetype kTamanhoMaximo = 16 * 1024 * 1024;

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
    if (l.origem == QLatin1String("M"))
        return { false, Legenda::XMLBaixadoManual };
    if (automatico && manifestado && l.ciencia == QLatin1String("N"))
        return { false, Legenda::Pendente };
    return {};
}

std::optional<ArquivoXML> leArquivoXML(const QString& texto)
{
    const std::optional<xml::Document> documento = leXML(texto);
    if (!documento)
        return std::nullopt;
    const xml::Node raiz = documento->root();
    const bool cte = raiz.name() == QLatin1String("cteProc");
    const xml::Node info = raiz.child(cte ? QStringLiteral("CTe/infCte") : QStringLiteral("NFe/infNFe"));
    if (!info)
        return std::nullopt;
    ArquivoXML a;
    a.texto = texto;
    a.tipo = cte ? QStringLiteral("CTe") : QStringLiteral("NFe");
    a.chave = raiz.childText(
        cte ? QStringLiteral("protCTe/infProt/chCTe") : QStringLiteral("protNFe/infProt/chNFe"));
    const QString id = info.attribute(QStringLiteral("Id"));
    a.chaveDocumento = id.startsWith(a.tipo) ? id.mid(a.tipo.size()) : id;
    a.dataHoraEmissaoTexto = info.childText(QStringLiteral("ide/dhEmi"));
    a.dataHoraEmissao = QDateTime::fromString(a.dataHoraEmissaoTexto.left(19), Qt::ISODate);
    a.serie = info.childText(QStringLiteral("ide/serie"));
    a.numero = info.childText(cte ? QStringLiteral("ide/nCT") : QStringLiteral("ide/nNF"));
    a.valorTotal
        = info.childText(cte ? QStringLiteral("vPrest/vTPrest") : QStringLiteral("total/ICMSTot/vNF"));
    a.cnpjEmitente = info.childText(QStringLiteral("emit/CNPJ"));
    a.nomeEmitente = info.childText(QStringLiteral("emit/xNome"));
    return a;
}

bool chaveConfere(const ArquivoXML& arquivo)
{
    // With no CNPJ to compare, the check is the key's length, digits and check digit only.
    return !arquivo.chave.isEmpty() && arquivo.chave == arquivo.chaveDocumento
        && ValidaChaveAcesso(arquivo.chave, 0, QString(), QDateTime(), 0, 0, 0, QString()).isEmpty();
}

QString RetornaCNPJTomador(const QString& xml, const QString& tipo)
{
    if (tipo != QLatin1String("NFe") && tipo != QLatin1String("CTe"))
        return {};
    const std::optional<xml::Document> documento = leXML(xml);
    if (!documento)
        return {};
    const xml::Node raiz = documento->root();
    if (tipo == QLatin1String("NFe"))
        return raiz.childText(QStringLiteral("NFe/infNFe/dest/CNPJ"));
    const xml::Node info = raiz.child(QStringLiteral("CTe/infCte"));
    const xml::Node toma3 = info.child(QStringLiteral("ide/toma3"));
    bool ok = true;
    const int codigo = toma3 ? toma3.childText(QStringLiteral("toma")).trimmed().toInt(&ok) : 0;
    static const char* const partes[] = { "rem", "exped", "receb", "dest" };
    if (!ok || codigo < 0 || codigo > 3)
        return {};
    return info.childText(QString::fromLatin1(partes[codigo]) + QStringLiteral("/CNPJ"));
}

QList<DocumentoDistribuido> documentosDistribuidos(const QString& retorno, const QString& especie)
{
    const std::optional<xml::Document> documento = leXML(retorno);
    if (!documento)
        return {};
    const bool cte = especie.toUpper() == QLatin1String("CTE");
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
    return {};
}

} // namespace fila_documentos
