#pragma once

// The correction letters' side of the manager server's HTTP API: the address and login line built
// from a company's parameters, the requests with their paths, queries and bodies, and the readers of
// the server's delimited replies. No window: the server variant of the letters' list uses these.

#include <memory>

#include <QString>
#include <QStringList>

#include "platform/fiscal/Component.h"
#include "platform/fiscal/Secret.h"

namespace net {
class Client;
class Request;
} // namespace net

namespace cce {

// The company's manager parameters (NORVA_NFE.PARAMETROS), the password a secret from the query on.
struct ParametrosManager {
    QString host;
    QString porta;
    QString grupo;
    QString usuario;
    fiscal::Secret senha;
    QString delimitador;
    QString cnpj; // digits only
};

// A host given as an address ("http://…", "https://…") keeps its scheme; any other gets "http://".
// The port follows after ":".
QString enderecoServidor(const QString& host, const QString& porta);

// The reply's fields split at every occurrence of the delimiter, empty fields kept in their place.
QStringList camposResposta(const QString& resposta, const QString& delimitador);

// A reply holding "EXCEPTION" becomes an error: the reply without its first two fields, its
// characters taken as bytes of the Windows code page and read as UTF-8.
void validaException(const QString& resposta, const QString& delimitador);

// The situation query's reply: "Nenhum registro encontrado." and no situation for a key the server
// does not hold; otherwise the third field is the motive and the fourth the situation.
struct RetornoSituacao {
    QString motivo;
    QString situacao;
    bool encontrado = true;
};
RetornoSituacao leSituacao(const QString& resposta, const QString& delimitador);

// The event send's reply: the situation word, then (registered) the protocol and the status code,
// or (refused) the status code in the situation's place; `resto` is what follows the third field.
struct RetornoEvento {
    bool encontrado = true;
    QString situacaoServidor; // the first field ("AUTORIZADA", "REJEITADA", …)
    QString protocolo;
    QString cStat;
    QString resto;
    bool registrado() const { return situacaoServidor == u"AUTORIZADA"; }
};
RetornoEvento leEvento(const QString& resposta, const QString& delimitador);

// Paths and queries of the requests (the query after "?").
QString consultaSituacao(const QString& chave);
QString consultaPdf(const QString& chave);
QString consultaImpressora(const QString& chave, const QString& impressora);
inline constexpr QLatin1StringView kCaminhoConsulta { "/ManagerAPIWeb/nfe/consulta" };
inline constexpr QLatin1StringView kCaminhoEnvio { "/ManagerAPIWeb/nfe/envia" };
inline constexpr QLatin1StringView kCaminhoEmail { "/ManagerAPIWeb/nfe/email" };
inline constexpr QLatin1StringView kCaminhoImpressao { "/ManagerAPIWeb/nfe/imprime" };

// The bodies, as form lines already encoded: the same text on every call.
QStringList corpoEvento(const fiscal::CorrectionLetter& carta);
QStringList corpoEmail(const QString& destinatario, const QString& chave);

// One connection to the manager server, rebuilt from the parameters before each request.
class ConexaoCCe {
public:
    ConexaoCCe();
    ~ConexaoCCe();
    ConexaoCCe(const ConexaoCCe&) = delete;
    ConexaoCCe& operator=(const ConexaoCCe&) = delete;

    // Sets the address, the one login line (every value encoded) and the delimiter.
    void configura(const ParametrosManager& parametros);
    const QString& ServerURL() const { return m_serverUrl; }
    const QString& delimitador() const { return m_delimitador; }

    QString consulta(const QString& caminho, const QString& query);
    QString posta(const QString& caminho, const QStringList& linhas);
    // Fetches a PDF the server names; only an address of the configured host and port and a body
    // that is a PDF are accepted.
    void baixaPdf(const QString& endereco, const QString& arquivo);

private:
    QString envia(net::Request pedido);

    std::unique_ptr<net::Client> m_client;
    QString m_serverUrl;
    QString m_delimitador;
    QStringList m_segredos;
};

} // namespace cce
