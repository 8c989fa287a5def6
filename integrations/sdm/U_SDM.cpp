/*
 * Queries the XML document service over SOAP 1.1 and turns its replies into NFeStruct records.
 * GetISDM settles the endpoint address, has the transport split it into a base address and a path,
 * and wraps that transport in the proxy it returns. A query then writes one typed element per
 * argument, posts the tree through the transport's client and reads the array in the reply. The
 * time-out and certificate bundle are read when a transport is constructed, the configured server
 * when GetISDM gets a blank address.
 */
#include "integrations/sdm/U_SDM.h"

#include <QUrl>

#include "platform/net/Error.h"
#include "platform/net/Soap.h"
#include "platform/sys/Installation.h"
#include "platform/xml/Document.h"

namespace {

QString leConfiguracao(const char* variavel, const QString& chave, const QString& padrao)
{
    return sys::installationSetting(variavel, chave, padrao);
}

constexpr QLatin1StringView kXsi { "http://www.w3.org/2001/XMLSchema-instance" };
constexpr QLatin1StringView kEncoding { "http://schemas.xmlsoap.org/soap/encoding/" };

// Appends at the end of the operation, so the order of the calls is the order of the arguments in
// the request.
void parametro(xml::Node& operacao, const char* nome, const QString& tipo, const QString& valor)
{
    // The accessors of a remote-procedure call are unqualified.
    xml::Node p = operacao.appendElementNS(QString(), QString::fromLatin1(nome), valor);
    p.setAttributeNS(kXsi, QStringLiteral("xsi:type"), tipo);
}

// Text that is empty, not a number or too large for an int gives 0, as toInt does on failure; "
// 1501 " gives 1501.
int inteiro(const xml::Node& registro, const char* nome)
{
    return registro.childText(QString::fromLatin1(nome)).trimmed().toInt();
}

// Texts are kept exactly as received, dates included; only the three counters are parsed.
NFeStruct leRegistro(const xml::Node& r)
{
    NFeStruct d;
    d.chave = r.childText(QStringLiteral("chave"));
    d.situacao = r.childText(QStringLiteral("situacao"));
    d.serie = r.childText(QStringLiteral("serie"));
    d.dtautorizacao = r.childText(QStringLiteral("dtautorizacao"));
    d.dtemissao = r.childText(QStringLiteral("dtemissao"));
    d.dtcancelamento = r.childText(QStringLiteral("dtcancelamento"));
    d.docdestinatario = r.childText(QStringLiteral("docdestinatario"));
    d.nomedestinatario = r.childText(QStringLiteral("nomedestinatario"));
    d.cnpj = r.childText(QStringLiteral("cnpj"));
    d.nnf = inteiro(r, "nnf");
    d.codnf = inteiro(r, "codnf");
    d.xmldestinatario = r.childText(QStringLiteral("xmldestinatario"));
    d.eventos = inteiro(r, "eventos");
    d.email = r.childText(QStringLiteral("email"));
    return d;
}

class SDMProxy : public ISDM {
public:
    explicit SDMProxy(std::shared_ptr<THTTPRIO> rio)
        : m_rio(std::move(rio))
    {
    }

    NFeStructArray ConsultaNotasDestinadas(const QString& grupo, const QString& cnpj,
        const QString& datainicial, const QString& datafinal, int limit, const QString& customwhere) override
    {
        const QString operacao = QStringLiteral("ConsultaNotasDestinadas");
        xml::Document doc
            = xml::Document::createNS(QString(sdm::kNamespace), QStringLiteral("NS1:") + operacao);
        xml::Node raiz = doc.root();
        raiz.declareNamespace(QStringLiteral("xsi"), kXsi);
        // The xsd prefix is used only inside attribute values such as "xsd:string", so it must be
        // declared by hand for the receiver to resolve it.
        raiz.declareNamespace(QStringLiteral("xsd"), QStringLiteral("http://www.w3.org/2001/XMLSchema"));
        raiz.setAttributeNS(
            net::soapNamespace(net::SoapVersion::Soap11), QStringLiteral("soap:encodingStyle"), kEncoding);
        const QString texto = QStringLiteral("xsd:string");
        parametro(raiz, "grupo", texto, grupo);
        parametro(raiz, "cnpj", texto, cnpj);
        parametro(raiz, "datainicial", texto, datainicial);
        parametro(raiz, "datafinal", texto, datafinal);
        parametro(raiz, "limit", QStringLiteral("xsd:int"), QString::number(limit));
        parametro(raiz, "customwhere", texto, customwhere);
        const xml::Node resposta = net::callSoap(m_rio->client(), m_rio->path(), net::SoapVersion::Soap11,
            QString(sdm::kNamespace) + QLatin1Char('#') + operacao, raiz);
        // A null response node gives the same empty list as an array without items.
        NFeStructArray lista;
        if (resposta.isNull())
            return lista;
        // An encoded array comes either inline or as references to elements beside the response.
        for (const xml::Node& r : net::encodedArrayItems(resposta.child(QStringLiteral("return"))))
            lista.push_back(leRegistro(r));
        return lista;
    }

private:
    // Shared with whoever passed it in. Its path and client are read at each query, so a later
    // SetURL on the same transport redirects this proxy too.
    std::shared_ptr<THTTPRIO> m_rio;
};

} // namespace

THTTPRIO::THTTPRIO()
{
    m_client.setTimeout(sdm::tempoLimiteMs());
    net::TlsSettings tls;
    tls.caBundle = sdm::autoridadesConfiaveis();
    m_client.setTls(tls);
}

void THTTPRIO::SetURL(const QString& url)
{
    const QUrl endereco(url);
    if (endereco.path().isEmpty())
        throw net::Error(net::Error::Kind::Setup,
            QStringLiteral("Endereço do serviço de documentos XML sem caminho: %1").arg(url));
    QUrl base = endereco;
    base.setPath(QString());
    base.setQuery(QString());
    m_client.setBaseUrl(base.toString());
    m_path = endereco.path();
    m_url = url;
}

namespace sdm {

QString enderecoServidor()
{
    return leConfiguracao("NORVA_SDM_URL", QStringLiteral("SdmUrl"), QStringLiteral("https://localhost"));
}

int tempoLimiteMs()
{
    // "4500" gives 4500; "abc", "0" and "-1" all fall back to 30000, so the client never gets a
    // zero or negative time-out from here.
    bool ok = false;
    const int ms = leConfiguracao("NORVA_SDM_TIMEOUT", QStringLiteral("SdmTimeout"), QStringLiteral("30000"))
                       .toInt(&ok);
    return ok && ms > 0 ? ms : 30000;
}

QString autoridadesConfiaveis()
{
    return leConfiguracao("NORVA_SDM_CA_BUNDLE", QStringLiteral("SdmCaBundle"), QString());
}

} // namespace sdm

// The service description is not read: its location would name the same endpoint, so both ways
// reach the configured server's SOAP path.
std::shared_ptr<ISDM> GetISDM(bool, const QString& Addr, std::shared_ptr<THTTPRIO> HTTPRIO)
{
    QString endereco = Addr.trimmed();
    if (endereco.isEmpty()) {
        QString servidor = sdm::enderecoServidor().trimmed();
        while (servidor.endsWith(QLatin1Char('/')))
            servidor.chop(1);
        endereco = servidor + sdm::kSoapPath;
    }
    // A transport passed in is reused but its address is replaced, which also moves any proxy
    // already bound to it.
    std::shared_ptr<THTTPRIO> rio = HTTPRIO ? std::move(HTTPRIO) : std::make_shared<THTTPRIO>();
    rio->SetURL(endereco);
    return std::make_shared<SDMProxy>(std::move(rio));
}
