#pragma once

// The integration catalogue of the product's own web APIs and its call log: an API is a row of
// NORVA_MAT.INTEGRACAO_API with its address and credentials, each operation a resource row of it,
// and each call one row of NORVA_MAT.INTEGRACAO_LOG whose situation follows the reply's status.
// TConexao is the webhook API's client: created for one call, it connects by itself as the
// session's user, and frees its connection with it.

#include <QDateTime>
#include <QString>
#include <QUrl>

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/net/Json.h"
#include "platform/ui/Component.h"

namespace api {

// A status code's band in the log: the row's situation, the resource's last message and whether
// the call stays pending (1) until a later call for the same document succeeds.
struct FaixaStatus {
    QString situacao;
    QString ultimaMensagem;
    int resolve = 1;
};

// Credentials and tokens go only over https or to an address of this machine (http to localhost or
// a loopback address).
bool EnderecoSeguro(const QUrl& url);

// 200-299 concluded; 300-414 pending on the client's side; 500-511 on the server's; 10061 a
// refused connection; any other code an unknown error.
FaixaStatus FaixaDoStatus(int codigo);

// The log word of an operation letter (its first character): "INCLUSÃO", "ALTERAÇÃO", "CONSULTA",
// "EXCLUSÃO", else "PATCH"; after the prefix and a blank when one is given.
QString PalavraLog(const QString& letra, const QString& prefixo = {});

// Moves the resource's pointer to `quando` with the band's last message, on that database.
void MovePonteiroRecurso(
    db::Database& base, double idRecurso, const QDateTime& quando, const QString& ultimaMensagem);

// The code a failure of the transport is logged with: 10061 for a refused connection, else 404.
inline constexpr int kCodigoConexaoRecusada = 10061;
inline constexpr int kCodigoFalha = 404;

} // namespace api

// "delete" for "D", "insert" for "I", "update" for anything else.
QString RetornaOperacao(const QString& AOperacao);
// {"documento": ..., "operacao": ..., "id_integracao": <number>}, in this order; an id that is no
// number is sent as 0.
net::json::Value RetornaHeadJson(
    const QString& ADocumento, const QString& AOperacao, const QString& Aid_integracao);
// {"errorCode": "404", "status": "Erro", "message": <text>} as text.
QString RetornaJsonErro(const QString& mensagem);

class TConexao : public ui::Component {
public:
    // Its own session, logged in with the module database's "SERVER NAME", "USER NAME",
    // "PASSWORD" and "DEFAULT COMPANY" and the application role; no NLS or company call.
    db::Database Conexao;
    db::Query TDadosAPI;
    db::Query TIntegracaoRecurso;

    // Connects; db::Error when the session cannot be had.
    explicit TConexao(ui::Component* AOwner = nullptr);
    ~TConexao() override;

    // The catalogue look-ups, on the module's database: a resource of that name (any case) of an
    // API whose name contains ANomeApi and whose url is set.
    bool RecursoHabilitado(const QString& ANomeApi, const QString& ANomeRecurso);
    // The resource's service path; the resource's name when there is none.
    QString RetornaNomeServico(const QString& ANomeApi, const QString& ANomeRecurso);
    // The resource whose service path is AServico (any case); AServico when there is none.
    QString RetornaNomeRecurso(const QString& ANomeApi, const QString& AServico);

    // Sends AJson to the API named ANomeApi (its upper-cased name) at url + "/" + AServico: POST
    // for "I", PUT for "U", DELETE for "D"; another letter sends nothing. AStatusCode receives the
    // HTTP status; the time-out and trusted authorities are the outside services' settings
    // (NetTimeout, NetCaBundle). Every call that reached the API is logged under the word of AMetodoLog and
    // the key Aid_integracao. With AJsonRetorno "N" the result is "OK" for an accepted reply, else the
    // reply's text. An HTTP error answers with the server's text (or "403 : Permissão negada")
    // without raising; a refusal, a reply outside the convention or a failure of the transport is
    // logged and raised as core::ModuleError with its text. A missing url, or credentials that
    // would travel in the clear, give the error object without a request or a row.
    QString RequestJson(const QString& ANomeApi, const QString& AOperacao, const QString& AServico,
        const QString& Aid_integracao, const net::json::Value& AJson, int& AStatusCode,
        const QString& AMetodoLog, const QString& AJsonRetorno);

    // Writes the call's row (when the catalogue knows the resource), resolving the earlier pending
    // rows of the same resource, word and key, in one transaction of the own session.
    void GravaLogIntegracao(const QString& AServico, const QString& AMetodoLog, const QString& AMensagem,
        const QString& ANomeApi, const QString& APrefixo, const QString& ARetorno, const QString& AEnvio,
        const QString& AChave, int ACodigo);
    // The next value of the log's sequence, on the module's database.
    double RetornaSequencial(const QString& ASequencia);
};
