#pragma once

// The central XML document service: it stores the XML of electronic documents and answers which
// NF-e addressed to a company it holds, with their situation at the tax authority. Reached over
// SOAP 1.1, remote-procedure style with SOAP encoding.

#include <memory>
#include <vector>

#include <QString>

#include "platform/net/Client.h"

// One document known to the service.
struct NFeStruct {
    QString chave;
    QString situacao; // "AUTORIZADA" for an authorised NF-e
    QString serie;
    QString dtautorizacao;
    QString dtemissao;
    QString dtcancelamento;
    QString docdestinatario;
    QString nomedestinatario;
    QString cnpj;
    int nnf = 0;
    int codnf = 0;
    QString xmldestinatario;
    int eventos = 0;
    QString email;
};

using NFeStructArray = std::vector<NFeStruct>;

class ISDM {
public:
    virtual ~ISDM() = default;
    // The documents of `grupo` destined to `cnpj` between the two dates ("dd/mm/yyyy"), at most
    // `limit` of them, further restricted by `customwhere`, a condition the service adds to its own
    // selection. The list is returned as the service sends it; an empty one means it knows none.
    virtual NFeStructArray ConsultaNotasDestinadas(const QString& grupo, const QString& cnpj,
        const QString& datainicial, const QString& datafinal, int limit, const QString& customwhere)
        = 0;
};

// The HTTP transport of the SOAP calls: the address of the endpoint and the client that reaches it.
class THTTPRIO {
public:
    THTTPRIO();
    // An http or https address with a path; an Error (Setup) otherwise.
    void SetURL(const QString& url);
    const QString& URL() const { return m_url; }
    net::Client& client() { return m_client; }
    const QString& path() const { return m_path; }

private:
    QString m_url;
    QString m_path;
    net::Client m_client;
};

namespace sdm {

inline constexpr QLatin1StringView kNamespace { "urn:U_SDM-ISDM" };
inline constexpr QLatin1StringView kTypesNamespace { "urn:U_SDM" };
inline constexpr QLatin1StringView kSoapPath { "/XmlDbWS.dll/soap/ISDM" };
inline constexpr QLatin1StringView kWsdlPath { "/XmlDbWS.dll/wsdl/ISDM" };

// The installation's settings of the service: NORVA_SDM_URL or SdmUrl in norva.ini (the server's
// address, scheme, host and port; the endpoint's path is added), NORVA_SDM_TIMEOUT or SdmTimeout
// (milliseconds, 30000 unless set) and NORVA_SDM_CA_BUNDLE or SdmCaBundle (a PEM file of the
// authorities trusted for an https server; the system's when empty). Certificates are always
// verified.
QString enderecoServidor();
int tempoLimiteMs();
QString autoridadesConfiaveis();

} // namespace sdm

// The service bound to a transport. Without the service description (the only use here) an empty
// address takes the configured server with the endpoint's path; a given address is the endpoint
// itself. Without a transport a new one is made; it lives as long as the returned interface.
std::shared_ptr<ISDM> GetISDM(
    bool UseWSDL = false, const QString& Addr = {}, std::shared_ptr<THTTPRIO> HTTPRIO = nullptr);
