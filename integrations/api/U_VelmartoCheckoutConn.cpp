/*
 * Sends JSON requests to APIs registered in the integration tables and logs the outcome there.
 * RequestJson is the centre: it reads the address and credentials by API id, sends the request,
 * turns failures into an error JSON instead of raising them, and hands the masked texts to
 * GravaLog. The database methods call Conecta first, which opens the object's own connection on
 * first use and does nothing afterwards. RecursoHabilitado and RetornaNomeServico are lookups a
 * caller can make before a request, and unlike RequestJson they let exceptions through. The free
 * functions build the reply for an expired link and pick single values out of a JSON text.
 */
#include "integrations/api/U_VelmartoCheckoutConn.h"

#include <QUrl>

#include "frame/DataModule_Library.h"
#include "integrations/api/U_Conexao.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/net/Client.h"
#include "platform/net/Error.h"
#include "platform/net/Masking.h"
#include "platform/net/Settings.h"
#include "platform/ui/Clock.h"

namespace {

constexpr auto kConexao = "TVelmartoCheckoutConn.FDConnection";

QByteArray verbo(const QString& letra)
{
    // Only the first letter counts, and its case matters: "I" gives POST, while "i", an empty text
    // or any other letter falls to PATCH.
    switch (letra.isEmpty() ? char16_t(0) : letra.front().unicode()) {
    case u'I':
        return "POST";
    case u'G':
        return "GET";
    case u'U':
        return "PUT";
    case u'D':
        return "DELETE";
    default:
        return "PATCH";
    }
}

QString textoDe(const net::json::Value& v)
{
    // Scalars come back as plain text, a string without its quotes; an object or array comes back
    // as its JSON. Null gives an empty text, so a caller cannot tell it from a member that is
    // absent.
    switch (v.type()) {
    case net::json::Value::Type::Null:
        return {};
    case net::json::Value::Type::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case net::json::Value::Type::Number:
    case net::json::Value::Type::String:
        return v.text();
    default:
        return QString::fromUtf8(net::json::write(v));
    }
}

const net::json::Value* procura(const net::json::Value& v, const QString& nome)
{
    // Of an array only the first element is searched, so a name that occurs only in the second one
    // is not found.
    if (v.isArray())
        return v.size() > 0 ? procura(v.at(0), nome) : nullptr;
    if (!v.isObject())
        return nullptr;
    for (qsizetype i = 0; i < v.size(); ++i) {
        // The search goes depth first in document order, testing a member's name before looking
        // inside its value. In {"a":{"id":1},"id":2} a search for "id" gives 1, because the
        // content of "a" is visited before the later sibling.
        if (v.nameAt(i).compare(nome, Qt::CaseInsensitive) == 0)
            return &v.at(i);
        if (const net::json::Value* achado = procura(v.at(i), nome))
            return achado;
    }
    return nullptr;
}

// The id as the catalogue's key: a text that is no whole number is refused.
int idApi(const QString& AIdAPI)
{
    // Blanks around the number are accepted, so " 12 " gives 12; an empty text, "12a" or a number
    // too large for an int throws. RequestJson turns that into its error JSON, while GravaLog
    // drops it and writes no log.
    bool ok = false;
    const int id = AIdAPI.trimmed().toInt(&ok);
    if (!ok)
        throw core::ModuleError(QStringLiteral("'%1' não é um identificador de API válido.").arg(AIdAPI));
    return id;
}

} // namespace

QString RetornaJsonLinkExpirado(const QDateTime& agora)
{
    // Converted to UTC before the "Z" is appended, otherwise local time would be labelled as UTC:
    // 09:00 at UTC-3 becomes 12:00:00.000Z.
    const QString quando = agora.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + u'Z';
    // Built from the inside out, since each value is moved into its parent: payment into order,
    // order into the list, list into the root. The "$id" numbers still follow the reading order
    // from the root, 1 to 3.
    net::json::Value pagamento = net::json::Value::object();
    pagamento.add("$id", "3");
    pagamento.add("price", "0");
    pagamento.add("numberOfPayments", "1");
    pagamento.add("createdDate", quando);
    pagamento.add("status", "EXPIRED");
    net::json::Value pedido = net::json::Value::object();
    pedido.add("$id", "2");
    pedido.add("orderNumber", "");
    pedido.add("createdDate", quando);
    pedido.add("payment", std::move(pagamento));
    net::json::Value pedidos = net::json::Value::array();
    pedidos.append(std::move(pedido));
    net::json::Value raiz = net::json::Value::object();
    raiz.add("$id", "1");
    raiz.add("productId", "");
    raiz.add("createdDate", quando);
    raiz.add("orders", std::move(pedidos));
    return QString::fromUtf8(net::json::write(raiz));
}

QString getCamposJsonString(const QString& AJson, const QString& ANome)
{
    QString texto = AJson;
    // Each character above 127 becomes "?", leaving pure ASCII for the parser. The value returned
    // carries the same change: "São" comes back as "S?o".
    for (QChar& c : texto) {
        if (c.unicode() > 127)
            c = u'?';
    }
    const QByteArray ascii = texto.toLatin1();
    try {
        const net::json::Value v = net::json::read(ascii);
        // Only an object is accepted at the root; an array, a bare value or a text that cannot be
        // parsed gives an empty result, the same as a name not found.
        if (!v.isObject())
            return {};
        const net::json::Value* achado = procura(v, ANome);
        return achado ? textoDe(*achado) : QString();
    } catch (const net::Error&) {
        return {};
    }
}

TVelmartoCheckoutConn::TVelmartoCheckoutConn(ui::Component* AOwner)
    : ui::Component(AOwner, QStringLiteral("VelmartoCheckoutConn"), QStringLiteral("TVelmartoCheckoutConn"))
    , FDConnection(QString::fromLatin1(kConexao))
{
}

TVelmartoCheckoutConn::~TVelmartoCheckoutConn()
{
    FDConnection.Close();
}

void TVelmartoCheckoutConn::Conecta()
{
    // Makes the call cheap to repeat, so each method can begin with it whatever ran before.
    if (FDConnection.Connected())
        return;
    // The credentials come from the module's own database: the desktop host has neither an
    // application-server session nor another shared connection to take them from.
    if (!DataModule_Library)
        throw core::ModuleError(QStringLiteral("Não foi possível conectar ao banco de dados."));
    const db::Lines& principal = DataModule_Library->Database1.Params();
    for (const char* nome : { "SERVER NAME", "USER NAME", "PASSWORD" })
        FDConnection.Params().SetValues(
            QString::fromLatin1(nome), principal.Values(QString::fromLatin1(nome)));
    FDConnection.connector = DataModule_Library->ConectorProprio(QStringLiteral("FDConnection"));
    // Assigned before Open so that it runs for this very connection: it enables the application
    // role and then sets the session's NLS parameters, ahead of the first query of this class.
    FDConnection.AfterConnect = [](db::Database& sender) {
        HabilitaPapelAplicacao(sender);
        db::Query nls(sender.DatabaseName());
        nls.SQL().Add(QStringLiteral(" BEGIN NORVA.SET_NLS_PARAMETERS; END;"));
        nls.ExecSQL();
    };
    FDConnection.Open();
}

bool TVelmartoCheckoutConn::RecursoHabilitado(const QString& AIdAPI, const QString& ANomeRecurso)
{
    // A resource counts as enabled when it is registered under the API and that API has a URL. The
    // name is compared without regard to case; an id that is no number throws rather than
    // answering false.
    Conecta();
    db::Query q(FDConnection.DatabaseName());
    q.SQL().Assign({
        QStringLiteral("SELECT REC.ID_INTEGRACAO_RECURSO"),
        QStringLiteral("  FROM NORVA_MAT.INTEGRACAO_API API, NORVA_MAT.INTEGRACAO_RECURSO REC"),
        QStringLiteral(" WHERE REC.ID_INTEGRACAO_API = API.ID_INTEGRACAO_API"),
        QStringLiteral("   AND API.ID_INTEGRACAO_API = :id_integracao_api"),
        QStringLiteral("   AND API.URL IS NOT NULL"),
        QStringLiteral("   AND UPPER(REC.NOME_RECURSO) = UPPER(:nome_recurso)"),
    });
    q.ParamByName(QStringLiteral("id_integracao_api"))->SetAsInteger(idApi(AIdAPI));
    q.ParamByName(QStringLiteral("nome_recurso"))->SetAsString(ANomeRecurso);
    q.Open();
    return !q.IsEmpty();
}

QString TVelmartoCheckoutConn::RetornaNomeServico(const QString& AIdAPI, const QString& ANomeRecurso)
{
    Conecta();
    db::Query q(FDConnection.DatabaseName());
    q.SQL().Assign({
        QStringLiteral("SELECT STORED_PROCEDURE"),
        QStringLiteral("  FROM NORVA_MAT.INTEGRACAO_RECURSO"),
        QStringLiteral(" WHERE ID_INTEGRACAO_API = :id_integracao_api"),
        QStringLiteral("   AND UPPER(NOME_RECURSO) = UPPER(:nome_recurso)"),
    });
    q.ParamByName(QStringLiteral("id_integracao_api"))->SetAsInteger(idApi(AIdAPI));
    q.ParamByName(QStringLiteral("nome_recurso"))->SetAsString(ANomeRecurso);
    q.Open();
    // Without a row, or with the procedure column empty, the resource's own name serves as the
    // service name, so the result is empty only if the caller passed an empty name.
    const QString servico = q.IsEmpty() ? QString() : q.Fields(0)->AsString();
    return servico.isEmpty() ? ANomeRecurso : servico;
}

QString TVelmartoCheckoutConn::RequestJson(const QString& AIdAPI, const QString& AOperacao,
    const QString& AServico, const QString& ARecurso, const QString& Aid_integracao,
    const net::json::Value& AJson, const QString& AParametro, int& AStatusCode, QString& AJsonRetorno,
    const QString& AMetodoLog, TAutenticacao AAutenticacao, bool AVerificaVigencia, bool ADataVigente)
{
    // Cleared at once so that a failure before any reply does not leave the text of an earlier
    // call. AStatusCode is not reset: it is written when the URL is missing or a reply arrives,
    // and otherwise the caller's starting value is what gets logged.
    AJsonRetorno.clear();
    const QByteArray corpo = net::json::write(AJson);
    QStringList segredos;
    QString falha;
    QString recebido;
    bool respondeu = false;
    try {
        Conecta();
        db::Query dados(FDConnection.DatabaseName());
        dados.SQL().Assign({
            QStringLiteral("SELECT ID_INTEGRACAO_API, NOME, URL, TRIM(USUARIO) USUARIO, TRIM(SENHA) SENHA,"),
            QStringLiteral("       TRIM(TOKEN) TOKEN"),
            QStringLiteral("  FROM NORVA_MAT.INTEGRACAO_API"),
            QStringLiteral(" WHERE ID_INTEGRACAO_API = :id_integracao_api"),
        });
        dados.ParamByName(QStringLiteral("id_integracao_api"))->SetAsInteger(idApi(AIdAPI));
        dados.Open();
        QString url = dados.IsEmpty() ? QString() : dados.FieldByName(QStringLiteral("URL"))->AsString();
        // The path is joined with its own slash, so trailing ones are cut: "base//" with service
        // "pedido" and parameter "15" gives "base/pedido/15". A URL made only of slashes ends up
        // empty and is refused below.
        while (url.endsWith(u'/'))
            url.chop(1);
        // Covers both an unknown API id and a row without a URL. The error JSON set here stays in
        // AJsonRetorno, because the handler below touches that text only after a reply.
        if (url.isEmpty()) {
            AStatusCode = 500;
            AJsonRetorno = RetornaJsonErro(QStringLiteral("URL API não informado."));
            throw core::ModuleError(QStringLiteral("URL API não informado."));
        }
        const QString usuario = dados.FieldByName(QStringLiteral("USUARIO"))->AsString();
        const QString senha = dados.FieldByName(QStringLiteral("SENHA"))->AsString();
        const QString token = dados.FieldByName(QStringLiteral("TOKEN"))->AsString();
        // Collected before anything is sent, so that later failure texts and log entries can have
        // these values masked. Empty ones have nothing to mask.
        for (const QString& s : { senha, token }) {
            if (!s.isEmpty())
                segredos << s;
        }
        const QString caminho = AParametro.isEmpty() ? AServico : AServico + u'/' + AParametro;
        // Checked on the complete address before the client exists, so a refusal means that no
        // credential has left the program.
        if (!api::EnderecoSeguro(QUrl(url + u'/' + caminho)))
            throw core::ModuleError(
                QStringLiteral("A API %1 não tem endereço seguro (https): as credenciais não são enviadas.")
                    .arg(dados.FieldByName(QStringLiteral("NOME"))->AsString()));

        net::Client cliente;
        net::applyOutsideSettings(cliente);
        cliente.setBaseUrl(url);
        net::Request pedido(verbo(AOperacao), u'/' + caminho);
        // Anything other than BASIC is sent as a bearer token, which is also declared to the
        // request as a secret.
        if (AAutenticacao == TAutenticacao::BASIC) {
            pedido.setBasicAuthentication(usuario, senha);
        } else {
            pedido.setHeader("Authorization", "Bearer " + token.toUtf8());
            pedido.addSecret(token);
        }
        pedido.setBody(corpo, "application/json");
        try {
            const net::Response r = cliente.send(pedido);
            AStatusCode = r.status;
            recebido = r.text();
            respondeu = true;
        } catch (const net::Error& e) {
            // An error status still counts as a reply: its code and body are kept and judged below
            // like any other. Other kinds of error have no reply to keep, so they become a failure
            // text.
            if (e.kind() != net::Error::Kind::HttpStatus)
                throw core::ModuleError(QStringLiteral("Erro ao executar ") + e.text());
            AStatusCode = e.status();
            recebido = QString::fromUtf8(e.body());
            respondeu = true;
        }
        AJsonRetorno = recebido;
        if (AStatusCode > 299) {
            // A 404 with a blank body, when the caller asked for the validity check and says the
            // date is no longer valid, means an expired link and not a failure. The caller gets
            // the expired-link JSON and "OK"; the log still receives the empty reply and the 404.
            if (AVerificaVigencia && recebido.trimmed().isEmpty() && AStatusCode == 404 && !ADataVigente)
                AJsonRetorno = RetornaJsonLinkExpirado(ui::Now());
            else
                throw core::ModuleError(QStringLiteral("Erro ao executar ") + recebido);
        }
    } catch (const std::exception& e) {
        falha = QString::fromUtf8(e.what());
    } catch (...) {
        falha = QStringLiteral("Erro ao executar ");
    }
    const QString envio = QString::fromUtf8(corpo);
    if (falha.isEmpty()) {
        // On success AJsonRetorno keeps the reply as received, since the caller works with it;
        // masking applies to the logged copies.
        GravaLog(AIdAPI, ARecurso, AMetodoLog, Aid_integracao, net::maskValues(envio, segredos),
            net::maskValues(recebido, segredos), AStatusCode);
        return QStringLiteral("OK");
    }
    // The failure text may contain the server's reply, so it is masked before it reaches either
    // the log or the caller.
    falha = net::maskValues(falha, segredos);
    if (respondeu)
        AJsonRetorno = net::maskValues(AJsonRetorno, segredos);
    GravaLog(
        AIdAPI, ARecurso, AMetodoLog, Aid_integracao, net::maskValues(envio, segredos), falha, AStatusCode);
    return RetornaJsonErro(falha);
}

void TVelmartoCheckoutConn::GravaLog(const QString& AIdAPI, const QString& ARecurso,
    const QString& AMetodoLog, const QString& AChave, const QString& AEnvio, const QString& ARetorno,
    int ACodigo)
{
    if (ARecurso.isEmpty())
        return;
    // Logging never stops the operation: the call has been made whatever the log says.
    try {
        Conecta();
        const QString base = FDConnection.DatabaseName();
        db::Query recurso(base);
        recurso.SQL().Assign({
            QStringLiteral("SELECT ID_INTEGRACAO_RECURSO FROM NORVA_MAT.INTEGRACAO_RECURSO"),
            QStringLiteral(" WHERE UPPER(NOME_RECURSO) = UPPER(:nome_recurso)"),
            QStringLiteral("   AND ID_INTEGRACAO_API = :id_integracao_api"),
        });
        recurso.ParamByName(QStringLiteral("nome_recurso"))->SetAsString(ARecurso);
        recurso.ParamByName(QStringLiteral("id_integracao_api"))->SetAsInteger(idApi(AIdAPI));
        recurso.Open();
        // A resource not registered for this API is not logged, as the log row needs its id.
        if (recurso.IsEmpty())
            return;
        const double idRecurso = recurso.Fields(0)->AsFloat();
        recurso.Close();

        db::Query sequencia(base);
        // The id is fetched beforehand because the insert, the later update and the closing of the
        // method all refer to one log row, and the update finds it by this id.
        sequencia.SQL().Add(QStringLiteral("SELECT norva_mat.sq_integracao_log.NEXTVAL FROM DUAL"));
        sequencia.Open();
        const double id = sequencia.Fields(0)->AsFloat();
        sequencia.Close();

        // The status code decides three things at once: the situation stored in the row, its
        // resolve value, and the last-message value passed on with the resource's pointer.
        const api::FaixaStatus faixa = api::FaixaDoStatus(ACodigo);
        const QDateTime agora = ui::Now();
        const QByteArray json("application/json");
        // Opened after the lookups, so it spans just the writes: the row, its large texts and the
        // pointer move are committed together at the end.
        db::Transaction transacao(FDConnection);
        db::Query insere(base);
        insere.SQL().Assign({
            QStringLiteral("INSERT INTO NORVA_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO,"),
            QStringLiteral("       TIMESTAMP_LOG, IDENTIFICADOR, CHAVE, SITUACAO, RESOLVE_INTEGRACAO)"),
            QStringLiteral(
                "VALUES (:id_integracao_log, :id_integracao_recurso, :timestamp_log, :identificador,"),
            QStringLiteral("       :chave, :situacao, :resolve_integracao)"),
        });
        insere.ParamByName(QStringLiteral("id_integracao_log"))->SetAsFloat(id);
        insere.ParamByName(QStringLiteral("id_integracao_recurso"))->SetAsFloat(idRecurso);
        insere.ParamByName(QStringLiteral("timestamp_log"))->SetAsDateTime(agora);
        insere.ParamByName(QStringLiteral("identificador"))->SetAsString(api::PalavraLog(AMetodoLog));
        insere.ParamByName(QStringLiteral("chave"))->SetAsString(AChave);
        insere.ParamByName(QStringLiteral("situacao"))->SetAsString(faixa.situacao);
        insere.ParamByName(QStringLiteral("resolve_integracao"))->SetAsInteger(faixa.resolve);
        insere.ExecSQL();

        // The large texts, with the members named like a secret masked.
        const QString retorno = net::printableBody(ARetorno.toUtf8(), json);
        db::Query textos(base);
        textos.SQL().Assign({
            QStringLiteral("UPDATE NORVA_MAT.INTEGRACAO_LOG"),
            QStringLiteral("   SET JSON_ENVIO = :json_envio, JSON_RETORNO = :json_retorno,"),
            QStringLiteral("       MENSAGEM_RETORNO = :mensagem_retorno"),
            QStringLiteral(" WHERE ID_INTEGRACAO_LOG = :id_integracao_log"),
        });
        // The large texts are bound as memos in a separate update of the row just inserted, which
        // therefore has to run first.
        textos.ParamByName(QStringLiteral("json_envio"))
            ->SetAsMemo(net::printableBody(AEnvio.toUtf8(), json));
        textos.ParamByName(QStringLiteral("json_retorno"))->SetAsMemo(retorno);
        // Both columns take the same text. After a failed request that is the failure message
        // RequestJson composed, not necessarily the server's body alone.
        textos.ParamByName(QStringLiteral("mensagem_retorno"))->SetAsMemo(retorno);
        textos.ParamByName(QStringLiteral("id_integracao_log"))->SetAsFloat(id);
        textos.ExecSQL();

        // Uses the same time as the row's TIMESTAMP_LOG, and comes before the commit so that the
        // pointer does not move without its log row.
        api::MovePonteiroRecurso(FDConnection, idRecurso, agora, faixa.ultimaMensagem);
        transacao.commit();
    } catch (...) {
    }
}
