#include "platform/fiscal/Replies.h"

#include <algorithm>
#include <cstdlib>

#include "platform/xml/Document.h"

namespace fiscal::replies {

namespace {

QString namespaceOf(DocumentKind kind)
{
    switch (kind) {
    case DocumentKind::Cte:
        return kCteNamespace;
    case DocumentKind::Mdfe:
        return kMdfeNamespace;
    default:
        return kNfeNamespace;
    }
}

QString versionOf(DocumentKind kind)
{
    return kind == DocumentKind::Cte || kind == DocumentKind::Mdfe ? QStringLiteral("3.00")
                                                                   : QStringLiteral("4.00");
}

// chNFe, chCTe, chMDFe; NFC-e keys are chNFe.
QString keyElement(DocumentKind kind)
{
    switch (kind) {
    case DocumentKind::Cte:
        return QStringLiteral("chCTe");
    case DocumentKind::Mdfe:
        return QStringLiteral("chMDFe");
    default:
        return QStringLiteral("chNFe");
    }
}

QString suffix(DocumentKind kind)
{
    switch (kind) {
    case DocumentKind::Cte:
        return QStringLiteral("CTe");
    case DocumentKind::Mdfe:
        return QStringLiteral("MDFe");
    default:
        return QStringLiteral("NFe");
    }
}

QString motiveOr(const QString& motive, int status)
{
    return motive.isEmpty() ? motiveFor(status) : motive;
}

QString compact(const xml::Document& doc)
{
    return doc.toString({ .declaration = false, .indent = false });
}

} // namespace

int keyCheckDigit(const QString& digits43)
{
    int sum = 0;
    int weight = 2;
    for (qsizetype i = digits43.size() - 1; i >= 0; --i) {
        sum += digits43.at(i).digitValue() * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    const int rest = sum % 11;
    return rest < 2 ? 0 : 11 - rest;
}

QString accessKey(const KeyParts& parts)
{
    const auto field = [](const QString& text, int width, const char* name) {
        if (text.size() != width
            || !std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }))
            throw ComponentError(QStringLiteral("Chave de acesso: %1 \"%2\" não tem %3 dígitos")
                                     .arg(QLatin1String(name), text)
                                     .arg(width));
        return text;
    };
    const auto number = [&](qint64 value, int width, const char* name) {
        return field(QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')), width, name);
    };
    const QString digits = field(parts.ufCode, 2, "cUF") + field(parts.yearMonth, 4, "AAMM")
        + field(parts.cnpj, 14, "CNPJ") + field(parts.model, 2, "mod") + number(parts.series, 3, "serie")
        + number(parts.number, 9, "nNF") + number(parts.emission, 1, "tpEmis") + number(parts.code, 8, "cNF");
    return digits + QString::number(keyCheckDigit(digits));
}

bool isValidAccessKey(const QString& key)
{
    return key.size() == 44 && std::all_of(key.begin(), key.end(), [](QChar c) { return c.isDigit(); })
        && keyCheckDigit(key.left(43)) == key.at(43).digitValue();
}

DocZip docZip(const QString& nsu, const QString& schema, const QString& xml)
{
    return { nsu, schema, xml };
}

QString motiveFor(int status)
{
    switch (status) {
    case 100:
        return QStringLiteral("Autorizado o uso da NF-e");
    case 101:
        return QStringLiteral("Cancelamento de NF-e homologado");
    case 102:
        return QStringLiteral("Inutilizacao de numero homologado");
    case 103:
        return QStringLiteral("Lote recebido com sucesso");
    case 104:
        return QStringLiteral("Lote processado");
    case 105:
        return QStringLiteral("Lote em processamento");
    case 107:
        return QStringLiteral("Servico em Operacao");
    case 110:
        return QStringLiteral("Uso Denegado");
    case 128:
        return QStringLiteral("Lote de Evento Processado");
    case 132:
        return QStringLiteral("Encerramento de MDF-e homologado");
    case 135:
        return QStringLiteral("Evento registrado e vinculado a NF-e");
    case 136:
        return QStringLiteral("Evento registrado, mas nao vinculado a NF-e");
    case 137:
        return QStringLiteral("Nenhum documento localizado para o Destinatario");
    case 138:
        return QStringLiteral("Documento localizado para o Destinatario");
    case 217:
        return QStringLiteral("Rejeicao: NF-e nao consta na base de dados da SEFAZ");
    case 573:
        return QStringLiteral("Rejeicao: Duplicidade de Evento");
    case 631:
        return QStringLiteral("Rejeicao: Duplicidade de evento");
    case 653:
        return QStringLiteral("Rejeicao: NF-e Cancelada, arquivo indisponivel para download");
    case 656:
        return QStringLiteral("Rejeicao: Consumo Indevido");
    default:
        return QStringLiteral("Rejeicao");
    }
}

QString exceptionText(const QString& name, const QString& message)
{
    return QStringLiteral("EXCEPTION,%1,%2").arg(name, message);
}

QString Builder::timestamp() const
{
    const QDateTime local = clock().toOffsetFromUtc(utcOffsetSeconds);
    const int minutes = std::abs(utcOffsetSeconds) / 60;
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))
        + QStringLiteral("%1%2:%3")
              .arg(QLatin1Char(utcOffsetSeconds < 0 ? '-' : '+'))
              .arg(minutes / 60, 2, 10, QLatin1Char('0'))
              .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString Builder::nextProtocol()
{
    ++m_protocols;
    return QStringLiteral("1%1%2%3")
        .arg(ufCode.left(2))
        .arg(clock().toOffsetFromUtc(utcOffsetSeconds).toString(QStringLiteral("yy")))
        .arg(m_protocols, 10, 10, QLatin1Char('0'));
}

namespace {

QString tpAmb(Environment environment)
{
    return environment == Environment::Production ? QStringLiteral("1") : QStringLiteral("2");
}

QString ufOfKey(const QString& key, const QString& fallback)
{
    return key.size() >= 2 ? key.left(2) : fallback;
}

} // namespace

// The reply builders share one way of appending their parts; the helpers below are the builder's
// own, kept here so that composed replies (a consult with its protocol) reuse them.
namespace {

struct Parts {
    Builder& b;

    void protocol(xml::Node parent, DocumentKind kind, const QString& key, int status, const QString& motive)
    {
        xml::Node prot = parent.appendElement(QStringLiteral("prot") + suffix(kind));
        prot.setAttribute(QStringLiteral("versao"), versionOf(kind));
        xml::Node inf = prot.appendElement(QStringLiteral("infProt"));
        inf.appendElement(QStringLiteral("tpAmb"), tpAmb(b.environment));
        inf.appendElement(QStringLiteral("verAplic"), QStringLiteral("NORVA-SP"));
        inf.appendElement(keyElement(kind), key);
        inf.appendElement(QStringLiteral("dhRecbto"), b.timestamp());
        // Authorised and denied documents are numbered; a refusal is not.
        if (status == 100 || status == 150 || status == 110 || (status >= 301 && status <= 303))
            inf.appendElement(QStringLiteral("nProt"), b.nextProtocol());
        inf.appendElement(QStringLiteral("cStat"), QString::number(status));
        inf.appendElement(QStringLiteral("xMotivo"), motiveOr(motive, status));
    }

    void event(xml::Node parent, DocumentKind kind, const EventResult& r)
    {
        const QString name = kind == DocumentKind::Cte ? QStringLiteral("retEventoCTe")
            : kind == DocumentKind::Mdfe               ? QStringLiteral("retEventoMDFe")
                                                       : QStringLiteral("retEvento");
        xml::Node ret = parent.appendElement(name);
        ret.setAttribute(QStringLiteral("versao"),
            kind == DocumentKind::Cte || kind == DocumentKind::Mdfe ? QStringLiteral("3.00")
                                                                    : QStringLiteral("1.00"));
        xml::Node inf = ret.appendElement(QStringLiteral("infEvento"));
        inf.appendElement(QStringLiteral("tpAmb"), tpAmb(b.environment));
        inf.appendElement(QStringLiteral("verAplic"), QStringLiteral("NORVA-AN"));
        inf.appendElement(QStringLiteral("cOrgao"), ufOfKey(r.key, b.ufCode));
        inf.appendElement(QStringLiteral("cStat"), QString::number(r.status));
        inf.appendElement(QStringLiteral("xMotivo"), motiveOr(r.motive, r.status));
        inf.appendElement(keyElement(kind), r.key);
        inf.appendElement(QStringLiteral("tpEvento"), r.type);
        inf.appendElement(QStringLiteral("xEvento"), eventName(r.type));
        inf.appendElement(QStringLiteral("nSeqEvento"), QString::number(r.sequence));
        inf.appendElement(
            QStringLiteral("dhRegEvento"), r.registeredAt.isEmpty() ? b.timestamp() : r.registeredAt);
        if (!r.protocol.isEmpty())
            inf.appendElement(QStringLiteral("nProt"), r.protocol);
        else if (r.status == 135 || r.status == 136 || r.status == 155)
            inf.appendElement(QStringLiteral("nProt"), b.nextProtocol());
    }

    static QString eventName(const QString& type)
    {
        if (type == u"110110")
            return QStringLiteral("Carta de Correcao");
        if (type == u"110111")
            return QStringLiteral("Cancelamento");
        if (type == u"110112")
            return QStringLiteral("Encerramento");
        if (type == u"110140")
            return QStringLiteral("EPEC");
        if (type == u"210200")
            return QStringLiteral("Confirmacao da Operacao");
        if (type == u"210210")
            return QStringLiteral("Ciencia da Operacao");
        if (type == u"210220")
            return QStringLiteral("Desconhecimento da Operacao");
        if (type == u"210240")
            return QStringLiteral("Operacao nao Realizada");
        if (type == u"610110")
            return QStringLiteral("Prestacao do Servico em Desacordo");
        return QStringLiteral("Evento");
    }

    // tpAmb, verAplic, cStat, xMotivo, cUF, dhRecbto: the head most replies share.
    void head(xml::Node root, int status, const QString& motive, const QString& uf)
    {
        root.appendElement(QStringLiteral("tpAmb"), tpAmb(b.environment));
        root.appendElement(QStringLiteral("verAplic"), QStringLiteral("NORVA-SP"));
        root.appendElement(QStringLiteral("cStat"), QString::number(status));
        root.appendElement(QStringLiteral("xMotivo"), motiveOr(motive, status));
        root.appendElement(QStringLiteral("cUF"), uf);
        root.appendElement(QStringLiteral("dhRecbto"), b.timestamp());
    }
};

xml::Document rooted(DocumentKind kind, const QString& name, const QString& version = {})
{
    xml::Document doc = xml::Document::createNS(namespaceOf(kind), name);
    doc.root().setAttribute(QStringLiteral("versao"), version.isEmpty() ? versionOf(kind) : version);
    return doc;
}

} // namespace

QString Builder::statusService(DocumentKind kind, int status, const QString& motive)
{
    const QString name = kind == DocumentKind::Cte ? QStringLiteral("retConsStatServCte")
        : kind == DocumentKind::Mdfe               ? QStringLiteral("retConsStatServMDFe")
                                                   : QStringLiteral("retConsStatServ");
    xml::Document doc = rooted(kind, name);
    Parts { *this }.head(doc.root(), status, motive, ufCode);
    doc.root().appendElement(QStringLiteral("tMed"), QStringLiteral("1"));
    return compact(doc);
}

QString Builder::sendAsync(const QString& receiptNumber, int status)
{
    xml::Document doc = rooted(DocumentKind::Nfe, QStringLiteral("retEnviNFe"));
    Parts { *this }.head(doc.root(), status, {}, ufCode);
    xml::Node inf = doc.root().appendElement(QStringLiteral("infRec"));
    inf.appendElement(QStringLiteral("nRec"), receiptNumber);
    inf.appendElement(QStringLiteral("tMed"), QStringLiteral("1"));
    return compact(doc);
}

QString Builder::sendSync(DocumentKind kind, const QString& key, int status, const QString& motive)
{
    Parts parts { *this };
    if (kind == DocumentKind::Cte || kind == DocumentKind::Mdfe) {
        xml::Document doc
            = rooted(kind, kind == DocumentKind::Cte ? QStringLiteral("retCTe") : QStringLiteral("retMDFe"));
        xml::Node root = doc.root();
        root.appendElement(QStringLiteral("tpAmb"), tpAmb(environment));
        root.appendElement(QStringLiteral("cUF"), ufOfKey(key, ufCode));
        root.appendElement(QStringLiteral("verAplic"), QStringLiteral("NORVA-SP"));
        root.appendElement(QStringLiteral("cStat"), QString::number(status));
        root.appendElement(QStringLiteral("xMotivo"), motiveOr(motive, status));
        parts.protocol(root, kind, key, status, motive);
        return compact(doc);
    }
    xml::Document doc = rooted(kind, QStringLiteral("retEnviNFe"));
    parts.head(doc.root(), 104, {}, ufOfKey(key, ufCode));
    parts.protocol(doc.root(), kind, key, status, motive);
    return compact(doc);
}

QString Builder::receipt(
    const QString& receiptNumber, const QList<std::pair<QString, int>>& protocols, int status)
{
    xml::Document doc = rooted(DocumentKind::Nfe, QStringLiteral("retConsReciNFe"));
    xml::Node root = doc.root();
    root.appendElement(QStringLiteral("tpAmb"), tpAmb(environment));
    root.appendElement(QStringLiteral("verAplic"), QStringLiteral("NORVA-SP"));
    root.appendElement(QStringLiteral("nRec"), receiptNumber);
    root.appendElement(QStringLiteral("cStat"), QString::number(status));
    root.appendElement(QStringLiteral("xMotivo"), motiveFor(status));
    root.appendElement(QStringLiteral("cUF"), ufCode);
    root.appendElement(QStringLiteral("dhRecbto"), timestamp());
    for (const auto& [key, protocolStatus] : protocols)
        Parts { *this }.protocol(root, DocumentKind::Nfe, key, protocolStatus, {});
    return compact(doc);
}

QString Builder::protocol(DocumentKind kind, const QString& key, int status, const QString& motive)
{
    xml::Document doc = xml::Document::createNS(namespaceOf(kind), QStringLiteral("holder"));
    Parts { *this }.protocol(doc.root(), kind, key, status, motive);
    return compact(doc.root().children().first().toDocument());
}

QString Builder::situation(DocumentKind kind, const QString& key, int status,
    const QList<EventResult>& events, const QString& motive)
{
    const QString name = QStringLiteral("retConsSit") + suffix(kind);
    xml::Document doc = rooted(kind, name);
    xml::Node root = doc.root();
    Parts parts { *this };
    parts.head(root, status, motive, ufOfKey(key, ufCode));
    root.appendElement(keyElement(kind), key);
    // A document the authority holds comes with its protocol: authorised (also when later cancelled
    // or closed) or denied.
    if (status == 100 || status == 101 || status == 132 || status == 150 || status == 151 || status == 155)
        parts.protocol(root, kind, key, 100, {});
    else if (status == 110 || (status >= 301 && status <= 303))
        parts.protocol(root, kind, key, status, motive);
    for (const EventResult& e : events) {
        xml::Node proc = root.appendElement(QStringLiteral("procEvento") + suffix(kind));
        proc.setAttribute(QStringLiteral("versao"),
            kind == DocumentKind::Cte || kind == DocumentKind::Mdfe ? QStringLiteral("3.00")
                                                                    : QStringLiteral("1.00"));
        parts.event(proc, kind, e);
    }
    return compact(doc);
}

QString Builder::event(DocumentKind kind, const EventResult& result)
{
    xml::Document doc = xml::Document::createNS(namespaceOf(kind), QStringLiteral("holder"));
    Parts { *this }.event(doc.root(), kind, result);
    return compact(doc.root().children().first().toDocument());
}

QString Builder::eventBatch(
    DocumentKind kind, const QList<EventResult>& results, int batchStatus, const QString& batchMotive)
{
    if (kind == DocumentKind::Cte || kind == DocumentKind::Mdfe) {
        if (results.isEmpty())
            throw ComponentError(
                QStringLiteral("Resposta de evento de %1 sem resultado").arg(kindName(kind)));
        return event(kind, results.first());
    }
    xml::Document doc = xml::Document::createNS(kEventWrapperNamespace, QStringLiteral("nfeResultMsg"));
    xml::Node batch = doc.root().appendElementNS(kNfeNamespace, QStringLiteral("retEnvEvento"));
    batch.setAttribute(QStringLiteral("versao"), QStringLiteral("1.00"));
    batch.appendElement(QStringLiteral("idLote"), QStringLiteral("1"));
    batch.appendElement(QStringLiteral("tpAmb"), tpAmb(environment));
    batch.appendElement(QStringLiteral("verAplic"), QStringLiteral("NORVA-AN"));
    batch.appendElement(
        QStringLiteral("cOrgao"), results.isEmpty() ? ufCode : ufOfKey(results.first().key, ufCode));
    batch.appendElement(QStringLiteral("cStat"), QString::number(batchStatus));
    batch.appendElement(QStringLiteral("xMotivo"), motiveOr(batchMotive, batchStatus));
    for (const EventResult& r : results)
        Parts { *this }.event(batch, kind, r);
    return compact(doc);
}

namespace {

// The conditions of use every correction letter carries, as the authority's manual words them.
constexpr QLatin1StringView kCorrectionTerms {
    "A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de "
    "dezembro de 1970 e pode ser utilizada para regularizacao de erro ocorrido na emissao de documento "
    "fiscal, desde que o erro nao esteja relacionado com: I - as variaveis que determinam o valor do "
    "imposto tais como: base de calculo, aliquota, diferenca de preco, quantidade, valor da operacao ou "
    "da prestacao; II - a correcao de dados cadastrais que implique mudanca do remetente ou do "
    "destinatario; III - a data de emissao ou de saida."
};

} // namespace

QString Builder::correctionLetterProc(const CorrectionLetter& letter, const QString& reply)
{
    const xml::Document answered = xml::Document::parse(reply);
    xml::Node result;
    for (const xml::Node& ret : answered.select(QStringLiteral("//*[local-name()='retEvento']")))
        if (ret.childText(QStringLiteral("infEvento/chNFe")) == letter.key) {
            result = ret;
            break;
        }
    if (result.isNull())
        throw ComponentError(QStringLiteral("Resposta do evento sem resultado para a chave ") + letter.key);

    xml::Document doc = rooted(DocumentKind::Nfe, QStringLiteral("procEventoNFe"), QStringLiteral("1.00"));
    xml::Node event = doc.root().appendElement(QStringLiteral("evento"));
    event.setAttribute(QStringLiteral("versao"), QStringLiteral("1.00"));
    xml::Node inf = event.appendElement(QStringLiteral("infEvento"));
    inf.setAttribute(QStringLiteral("Id"),
        QStringLiteral("ID110110") + letter.key
            + QStringLiteral("%1").arg(letter.sequence, 2, 10, QLatin1Char('0')));
    inf.appendElement(QStringLiteral("cOrgao"),
        letter.authority.isEmpty() ? ufOfKey(letter.key, ufCode) : letter.authority);
    inf.appendElement(QStringLiteral("tpAmb"), tpAmb(environment));
    inf.appendElement(QStringLiteral("CNPJ"), letter.key.mid(6, 14));
    inf.appendElement(QStringLiteral("chNFe"), letter.key);
    // The time is sent without its offset, which travels beside it.
    const bool withOffset = letter.eventTime.size() > 19;
    inf.appendElement(QStringLiteral("dhEvento"),
        letter.eventTime.isEmpty() ? timestamp()
                                   : letter.eventTime + (withOffset ? QString() : letter.timeZone));
    inf.appendElement(QStringLiteral("tpEvento"), QStringLiteral("110110"));
    inf.appendElement(QStringLiteral("nSeqEvento"), QString::number(letter.sequence));
    inf.appendElement(QStringLiteral("verEvento"), QStringLiteral("1.00"));
    xml::Node detail = inf.appendElement(QStringLiteral("detEvento"));
    detail.setAttribute(QStringLiteral("versao"), QStringLiteral("1.00"));
    detail.appendElement(QStringLiteral("descEvento"), QStringLiteral("Carta de Correcao"));
    detail.appendElement(QStringLiteral("xCorrecao"), letter.text);
    detail.appendElement(QStringLiteral("xCondUso"), QString(kCorrectionTerms));
    doc.root().appendCopy(result);
    return compact(doc);
}

QString Builder::disablement(int status, const QString& motive)
{
    xml::Document doc = rooted(DocumentKind::Nfe, QStringLiteral("retInutNFe"));
    xml::Node inf = doc.root().appendElement(QStringLiteral("infInut"));
    inf.appendElement(QStringLiteral("tpAmb"), tpAmb(environment));
    inf.appendElement(QStringLiteral("verAplic"), QStringLiteral("NORVA-SP"));
    inf.appendElement(QStringLiteral("cStat"), QString::number(status));
    inf.appendElement(QStringLiteral("xMotivo"), motiveOr(motive, status));
    inf.appendElement(QStringLiteral("cUF"), ufCode);
    inf.appendElement(QStringLiteral("dhRecbto"), timestamp());
    if (status == 102)
        inf.appendElement(QStringLiteral("nProt"), nextProtocol());
    return compact(doc);
}

QString Builder::distribution(DocumentKind kind, const QList<DocZip>& documents, int status,
    const QString& lastNsu, const QString& maxNsu)
{
    if (documents.isEmpty() && status == 138)
        status = 137;
    const DocumentKind space = kind == DocumentKind::Cte ? DocumentKind::Cte : DocumentKind::Nfe;
    xml::Document doc = rooted(space, QStringLiteral("retDistDFeInt"), QStringLiteral("1.01"));
    xml::Node root = doc.root();
    root.appendElement(QStringLiteral("tpAmb"), tpAmb(environment));
    root.appendElement(QStringLiteral("verAplic"), QStringLiteral("NORVA-AN"));
    root.appendElement(QStringLiteral("cStat"), QString::number(status));
    root.appendElement(QStringLiteral("xMotivo"), motiveFor(status));
    root.appendElement(QStringLiteral("dhResp"), timestamp());
    const QString last = lastNsu.isEmpty()
        ? (documents.isEmpty() ? QStringLiteral("000000000000000") : documents.last().nsu)
        : lastNsu;
    root.appendElement(QStringLiteral("ultNSU"), last);
    root.appendElement(QStringLiteral("maxNSU"), maxNsu.isEmpty() ? last : maxNsu);
    if (!documents.isEmpty()) {
        xml::Node batch = root.appendElement(QStringLiteral("loteDistDFeInt"));
        for (const DocZip& d : documents) {
            xml::Node zip = batch.appendElement(QStringLiteral("docZip"), packDocZip(d.xml));
            zip.setAttribute(QStringLiteral("NSU"), d.nsu);
            zip.setAttribute(QStringLiteral("schema"), d.schema);
        }
    }
    return compact(doc);
}

QString Builder::nfeProc(const QString& nfeXml, int status)
{
    const xml::Document note = xml::Document::parse(nfeXml);
    const xml::Node nfe = note.rootName() == u"NFe" ? note.root() : note.root().child(QStringLiteral("NFe"));
    const QString id = nfe.child(QStringLiteral("infNFe")).attribute(QStringLiteral("Id"));
    const QString key = id.startsWith(u"NFe") ? id.mid(3) : id;
    if (nfe.isNull() || key.size() != 44)
        throw ComponentError(QStringLiteral("nfeProc: o XML não tem uma NFe com chave no Id"));
    xml::Document doc = rooted(DocumentKind::Nfe, QStringLiteral("nfeProc"));
    doc.root().appendCopy(nfe);
    Parts { *this }.protocol(doc.root(), DocumentKind::Nfe, key, status, {});
    return compact(doc);
}

QString Builder::resNFe(const NoteSummary& s)
{
    xml::Document doc = rooted(DocumentKind::Nfe, QStringLiteral("resNFe"), QStringLiteral("1.01"));
    xml::Node root = doc.root();
    root.appendElement(QStringLiteral("chNFe"), s.key);
    root.appendElement(QStringLiteral("CNPJ"), s.cnpj);
    root.appendElement(QStringLiteral("xNome"), s.name);
    root.appendElement(QStringLiteral("IE"), s.stateRegistration);
    root.appendElement(QStringLiteral("dhEmi"), timestamp());
    root.appendElement(QStringLiteral("tpNF"), QStringLiteral("1"));
    root.appendElement(QStringLiteral("vNF"), s.amount);
    root.appendElement(QStringLiteral("digVal"), QStringLiteral("bm9ydmEtZGlnZXN0LXZhbHVlLTE="));
    root.appendElement(QStringLiteral("dhRecbto"), timestamp());
    root.appendElement(QStringLiteral("nProt"), nextProtocol());
    root.appendElement(QStringLiteral("cSitNFe"), QString::number(s.situation));
    return compact(doc);
}

} // namespace fiscal::replies
