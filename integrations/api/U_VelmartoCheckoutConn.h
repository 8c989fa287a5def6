#pragma once

// The card checkout's client of the integration catalogue: the API is addressed by its id, calls
// go with basic or bearer authentication and any request kind, and RequestJson never raises: every
// failure is its result, the standard error object. Created unconnected for one operation; its
// own session opens on first use.

#include <QDateTime>
#include <QString>

#include "platform/db/Database.h"
#include "platform/net/Json.h"
#include "platform/ui/Component.h"

enum class TAutenticacao { BASIC, OAUTH2 };

// The reply a payment query gets for a link whose pre-authorisation expired (the API answers 404
// with no body): one order whose payment reads "EXPIRED" with price "0", stamped `agora` in UTC.
QString RetornaJsonLinkExpirado(const QDateTime& agora);

// The value, as text, of the first member named ANome (any case) found depth-first through nested
// objects and the first element of arrays; the text is read as 7-bit ASCII (other characters as
// "?"). Empty when there is none or the text is no JSON object.
QString getCamposJsonString(const QString& AJson, const QString& ANome);

class TVelmartoCheckoutConn : public ui::Component {
public:
    db::Database FDConnection;

    explicit TVelmartoCheckoutConn(ui::Component* AOwner = nullptr);
    ~TVelmartoCheckoutConn() override;

    // Opens the own session when it is not open: the module database's "SERVER NAME", "USER NAME"
    // and "PASSWORD", then the application role and the NLS parameters (no company). db::Error
    // "Não foi possível conectar ao banco de dados." when the module has no database.
    void Conecta();

    // A resource of that name (any case) of the API of that id, whose url is set.
    bool RecursoHabilitado(const QString& AIdAPI, const QString& ANomeRecurso);
    // The resource's service path; the resource's name when there is none.
    QString RetornaNomeServico(const QString& AIdAPI, const QString& ANomeRecurso);

    // Sends AJson to url + "/" + AServico (+ "/" + AParametro when given): POST "I", GET "G", PUT
    // "U", DELETE "D", PATCH for any other letter. The result is "OK" or the error object of the
    // failure ("Erro ao executar " + the reply); AJsonRetorno receives the reply. With
    // AVerificaVigencia and not ADataVigente, a 404 with no body answers the expired-link reply.
    // The call is logged under ARecurso when the catalogue knows it; nothing raises.
    QString RequestJson(const QString& AIdAPI, const QString& AOperacao, const QString& AServico,
        const QString& ARecurso, const QString& Aid_integracao, const net::json::Value& AJson,
        const QString& AParametro, int& AStatusCode, QString& AJsonRetorno, const QString& AMetodoLog,
        TAutenticacao AAutenticacao, bool AVerificaVigencia, bool ADataVigente);

private:
    void GravaLog(const QString& AIdAPI, const QString& ARecurso, const QString& AMetodoLog,
        const QString& AChave, const QString& AEnvio, const QString& ARetorno, int ACodigo);
};
