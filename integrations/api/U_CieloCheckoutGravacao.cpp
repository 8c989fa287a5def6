/*
 * Writes the checkout's replies to the order and its card history, and renews the API token when
 * it has run out. The recorders change the order and add a history row in one transaction, after
 * confirming that the reply is a JSON object; a link deletion is the exception, as its reply is
 * not read. Errors raised by the recorders are left for TCieloCheckout::Executa to turn into text.
 * The history is also read back: AutorizacaoVigente uses its validity dates, and the newest row's
 * value is what the next capture or cancellation is measured against.
 */
#include "integrations/api/U_CieloCheckoutGravacao.h"

#include <optional>

#include <QDateTime>

#include "integrations/api/U_CieloCheckout.h"
#include "integrations/api/U_VelmartoCheckoutConn.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/net/Error.h"
#include "platform/net/Json.h"
#include "platform/ui/Clock.h"

namespace cielo {

namespace {

using text::Decimal;

// 360 hours, or 1,296,000 seconds, which is 15 days. Used where a reply gives no end of validity
// of its own.
constexpr qint64 kValidadePadraoSegundos = 360LL * 3600;

[[noreturn]] void falha(const char* texto)
{
    throw core::ModuleError(QString::fromUtf8(texto));
}

// The reply must be a JSON object to be recorded.
void confereRetorno(const QString& retorno)
{
    if (retorno.trimmed().isEmpty())
        falha("Retorno da API vazio. Por favor verifique.");
    // Malformed text and valid JSON of another kind, such as a list, both end in the same message:
    // the parse error is swallowed and control falls through to the call below.
    try {
        if (net::json::read(retorno.toUtf8()).isObject())
            return;
    } catch (const net::Error&) {
    }
    falha("Retorno da API em formato inválido (JSON esperado). Por favor verifique.");
}

// A reply's ISO 8601 date as the local time it denotes; a date without zone is taken as local.
QDateTime dataDoRetorno(const QString& texto)
{
    // Tries the form with milliseconds first, then the plain one. A date that fits neither comes
    // out invalid, which bindData stores as null; 12:00 UTC reads as 09:00 where local time is
    // three hours behind.
    QDateTime d = QDateTime::fromString(texto.trimmed(), Qt::ISODateWithMs);
    if (!d.isValid())
        d = QDateTime::fromString(texto.trimmed(), Qt::ISODate);
    return d.isValid() ? d.toLocalTime() : QDateTime();
}

Decimal centavos(const QString& texto)
{
    const std::optional<Decimal> d = Decimal::fromPlainText(texto.trimmed());
    return d ? *d : Decimal();
}

Decimal emReais(const Decimal& centavos)
{
    return centavos * Decimal::fromCoefficient(1, 2);
}

void bindData(db::Query& q, const char* nome, const QDateTime& valor)
{
    if (valor.isValid())
        q.ParamByName(QString::fromLatin1(nome))->SetAsDateTime(valor);
    else
        q.ParamByName(QString::fromLatin1(nome))->Clear();
}

// Runs one statement in whatever transaction the caller holds. The order is bound only if the text
// names the parameter, because the replication-mode blocks have none.
void executa(db::Database& base, const QString& sql, double pedido)
{
    db::Query q(base.DatabaseName());
    q.SQL().Add(sql);
    if (sql.contains(QStringLiteral(":sequencial_pedido")))
        q.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(pedido);
    q.ExecSQL();
}

// One row of the order's card-transaction history.
struct Historico {
    // "A" for a link, "P" or "F" for a payment found by link or by order number, "V" for a
    // capture, "C" for a refusal or cancellation.
    QString operacao;
    QDateTime dataEvento;
    // End of the authorisation; AutorizacaoVigente reads it from the "A" rows. Left invalid, it is
    // stored as null.
    QDateTime vigencia;
    std::optional<Decimal> valor;
    int status = 0;
    QString bandeira;
    QString codigoAutorizacao;
    QString link;
};

// Adds a row and leaves earlier ones alone. The row with the highest ID supplies the amount sent
// when the order is next loaded, so the value written here affects later captures and
// cancellations. The caller holds the transaction and commits it.
void insereHistorico(db::Database& base, double pedido, const Historico& h)
{
    db::Query q(base.DatabaseName());
    q.SQL().Assign({
        QStringLiteral("INSERT INTO NORVA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO,"),
        QStringLiteral(
            "       SEQUENCIAL_PEDIDO, OPERACAO, DATA, DATA_EVENTO, VIGENCIA_AUTORIZACAO, VALOR, STATUS,"),
        QStringLiteral("       BANDEIRA, CODIGO_AUTORIZACAO, LINK_PREAUTORIZACAO)"),
        QStringLiteral(
            "VALUES (NORVA_VEN.SQ_HISTORICO_TRANSACAO_CARTAO.NEXTVAL, :sequencial_pedido, :operacao,"),
        QStringLiteral("       :data, :data_evento, :vigencia_autorizacao, :valor, :status, :bandeira,"),
        QStringLiteral("       :codigo_autorizacao, :link_preautorizacao)"),
    });
    q.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(pedido);
    q.ParamByName(QStringLiteral("operacao"))->SetAsString(h.operacao);
    q.ParamByName(QStringLiteral("data"))->SetAsDateTime(ui::Now());
    bindData(q, "data_evento", h.dataEvento);
    bindData(q, "vigencia_autorizacao", h.vigencia);
    if (h.valor)
        q.ParamByName(QStringLiteral("valor"))->SetAsDecimal(*h.valor);
    else
        q.ParamByName(QStringLiteral("valor"))->Clear();
    q.ParamByName(QStringLiteral("status"))->SetAsInteger(h.status);
    q.ParamByName(QStringLiteral("bandeira"))->SetAsString(h.bandeira);
    q.ParamByName(QStringLiteral("codigo_autorizacao"))->SetAsString(h.codigoAutorizacao);
    q.ParamByName(QStringLiteral("link_preautorizacao"))->SetAsString(h.link);
    q.ExecSQL();
}

void atualizaCartaoSituacao(db::Database& base, double pedido, const QString& situacao)
{
    db::Query q(base.DatabaseName());
    q.SQL().Assign({
        QStringLiteral("UPDATE NORVA_VEN.PEDIDO SET CARTAO_SITUACAO = :cartao_situacao"),
        QStringLiteral(" WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido"),
    });
    q.ParamByName(QStringLiteral("cartao_situacao"))->SetAsString(situacao);
    q.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(pedido);
    q.ExecSQL();
}

// The card situation and history operation a payment's status leads to; none for pending, not
// finished and unknown statuses, which record nothing.
struct Desfecho {
    QString situacaoPedido;
    QString cartao;
    QString operacao;
};

std::optional<Desfecho> desfecho(int status, const QString& operacaoPaga)
{
    switch (status) {
    case 3:
        // A denied card gets "R" rather than "C"; a cancellation is refused as already done only
        // when the order holds "C".
        return Desfecho { QStringLiteral("C"), QStringLiteral("R"), QStringLiteral("C") };
    case 4:
    case 5:
    case 8:
        return Desfecho { QStringLiteral("C"), QStringLiteral("C"), QStringLiteral("C") };
    case 2:
    case 7:
        return Desfecho { QStringLiteral("A"), QStringLiteral("A"), operacaoPaga };
    default:
        return std::nullopt;
    }
}

} // namespace

// Blank, "0" or non-numeric text is ignored without an error; the order lookup that follows deals
// with it. The procedure is committed at once, apart from the rest of the operation.
void AtualizaPercentualPreAutorizacao(db::Database& base, const QString& AIdPedido)
{
    const QString id = AIdPedido.trimmed();
    if (id.isEmpty() || id == u"0")
        return;
    bool ok = false;
    const double pedido = id.toDouble(&ok);
    if (!ok)
        return;
    db::Transaction transacao(base);
    executa(base,
        QStringLiteral("BEGIN norva_ven.pkg_pedido.atualiza_perc_pre_autorizacao(:sequencial_pedido); END;"),
        pedido);
    transacao.commit();
}

// Returns empty when the stored token is still valid or a new one has been saved, and otherwise
// the failure's text. The token itself is not handed back: it is left in the API's row.
QString AtualizaToken(TVelmartoCheckoutConn& conexao, const QString& AIdPedido, const QString& AIdAPI)
{
    db::Query dados(conexao.FDConnection.DatabaseName());
    dados.SQL().Assign({
        QStringLiteral("SELECT ID_INTEGRACAO_API, NOME, TRIM(TOKEN) TOKEN, VALIDADE_TOKEN"),
        QStringLiteral("  FROM NORVA_MAT.INTEGRACAO_API"),
        QStringLiteral(" WHERE ID_INTEGRACAO_API = :id_integracao_api"),
    });
    dados.ParamByName(QStringLiteral("id_integracao_api"))->SetAsString(AIdAPI);
    dados.Open();
    // Taken before the request, so the stored expiry errs on the early side: 3600 seconds asked
    // for at 10:00:00 and answered at 10:00:03 end at 11:00:00.
    const QDateTime agora = ui::Now();
    // Reuse needs all of it: a row, a token, an expiry and a moment strictly before that expiry.
    if (!dados.IsEmpty() && !dados.FieldByName(QStringLiteral("TOKEN"))->AsString().isEmpty()
        && !dados.FieldByName(QStringLiteral("VALIDADE_TOKEN"))->IsNull()
        && agora < dados.FieldByName(QStringLiteral("VALIDADE_TOKEN"))->AsDateTime())
        return {};
    dados.Close();

    const QString semToken = QStringLiteral("Falha ao gerar o Token de Autenticação.");
    const QString recurso = QStringLiteral("Token");
    try {
        if (!conexao.RecursoHabilitado(AIdAPI, recurso))
            return semToken;
        int status = 0;
        QString retorno;
        // No log resource: the token's reply is never written to the log.
        const QString resultado = conexao.RequestJson(AIdAPI, QStringLiteral("I"),
            conexao.RetornaNomeServico(AIdAPI, recurso), {}, AIdPedido, net::json::Value::object(), {},
            status, retorno, QStringLiteral("I"), TAutenticacao::BASIC, false, true);
        if (resultado != u"OK" || status < 200 || status > 299)
            return semToken;
        const QString token = getCamposJsonString(retorno, QStringLiteral("access_token"));
        bool ok = false;
        // A missing or non-numeric expires_in clears ok and drops the token, since no expiry could
        // be stored for it.
        const qint64 segundos = getCamposJsonString(retorno, QStringLiteral("expires_in")).toLongLong(&ok);
        if (token.isEmpty() || !ok)
            return QStringLiteral("Falha ao gerar novo token.");

        db::Transaction transacao(conexao.FDConnection);
        db::Query grava(conexao.FDConnection.DatabaseName());
        grava.SQL().Assign({
            QStringLiteral(
                "UPDATE NORVA_MAT.INTEGRACAO_API SET TOKEN = :token, VALIDADE_TOKEN = :validade_token"),
            QStringLiteral(" WHERE ID_INTEGRACAO_API = :id_integracao_api"),
        });
        grava.ParamByName(QStringLiteral("token"))->SetAsString(token);
        grava.ParamByName(QStringLiteral("validade_token"))->SetAsDateTime(agora.addSecs(segundos));
        grava.ParamByName(QStringLiteral("id_integracao_api"))->SetAsString(AIdAPI);
        grava.ExecSQL();
        transacao.commit();
    } catch (const std::exception&) {
        return QStringLiteral("Falha ao gerar novo token.");
    }
    return {};
}

// Looks for the latest validity among the order's "A" rows, with the delivery date standing in for
// a null one, and compares it with the database's clock. Without such rows MAX is null, the
// comparison is not true and the answer is false.
bool AutorizacaoVigente(db::Database& base, double pedido)
{
    db::Query q(base.DatabaseName());
    q.SQL().Assign({
        QStringLiteral("SELECT CASE WHEN MAX(NVL(H.VIGENCIA_AUTORIZACAO, P.DATA_ENTREGA)) >= SYSDATE"),
        QStringLiteral("            THEN 1 ELSE 0 END VIGENTE"),
        QStringLiteral("  FROM NORVA_VEN.HISTORICO_TRANSACAO_CARTAO H"),
        QStringLiteral("  JOIN NORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = H.SEQUENCIAL_PEDIDO"),
        QStringLiteral(" WHERE H.SEQUENCIAL_PEDIDO = :sequencial_pedido"),
        QStringLiteral("   AND H.OPERACAO = 'A'"),
    });
    q.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(pedido);
    q.Open();
    return !q.IsEmpty() && q.Fields(0)->AsInteger() == 1;
}

void GravaRetornoLinkPagamento(
    db::Database& base, double pedido, const QString& letra, const QString& retorno)
{
    const bool exclusao = letra == u"D";
    QString id;
    QString endereco;
    Decimal preco;
    QDateTime validade;
    // A deletion keeps id and endereco empty, which is what clears the link columns below.
    if (!exclusao) {
        confereRetorno(retorno);
        id = getCamposJsonString(retorno, QStringLiteral("id"));
        endereco = getCamposJsonString(retorno, QStringLiteral("shortUrl"));
        preco = centavos(getCamposJsonString(retorno, QStringLiteral("price")));
        validade = dataDoRetorno(getCamposJsonString(retorno, QStringLiteral("expirationDate")));
        // The reply may carry no readable expiration date; the history row then gets 15 days from
        // now.
        if (!validade.isValid())
            validade = ui::Now().addSecs(kValidadePadraoSegundos);
    }

    // One commit covers the order, the history row and the notification procedure, so none is made
    // final before the others have run.
    db::Transaction transacao(base);
    db::Query q(base.DatabaseName());
    q.SQL().Assign({
        QStringLiteral("UPDATE NORVA_VEN.PEDIDO"),
        exclusao ? QStringLiteral(
            "   SET ID_LINK = :id_link, URL_LINK = :url_link, CARTAO_SITUACAO = :cartao_situacao")
                 : QStringLiteral("   SET ID_LINK = :id_link, URL_LINK = :url_link, SITUACAO = 'E',"
                                  " CARTAO_SITUACAO = :cartao_situacao"),
        QStringLiteral(" WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido"),
    });
    q.ParamByName(QStringLiteral("id_link"))->SetAsString(id);
    q.ParamByName(QStringLiteral("url_link"))->SetAsString(endereco);
    q.ParamByName(QStringLiteral("cartao_situacao"))
        ->SetAsString(exclusao ? QStringLiteral("C") : QStringLiteral("P"));
    q.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(pedido);
    q.ExecSQL();

    Historico h;
    h.operacao = exclusao ? QStringLiteral("C") : QStringLiteral("A");
    h.dataEvento = ui::Now();
    h.vigencia = validade;
    if (!exclusao)
        h.valor = emReais(preco);
    h.status = exclusao ? 5 : 1;
    h.link = endereco;
    insereHistorico(base, pedido, h);
    if (!exclusao)
        executa(base,
            QStringLiteral(
                "BEGIN NORVA_VEN.PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO(:sequencial_pedido); END;"),
            pedido);
    transacao.commit();
}

// Records a payment found by its order number. Statuses without an outcome leave before the
// transaction opens, so a pending payment changes nothing however often it is queried.
void GravaRetornoPagamentoOrderNumber(db::Database& base, double pedido, const QString& retorno)
{
    confereRetorno(retorno);
    // The first item's price: the search goes through the first element of "items".
    QString preco = getCamposJsonString(
        getCamposJsonString(retorno, QStringLiteral("cart")), QStringLiteral("unitPrice"));
    if (preco.isEmpty())
        preco = QStringLiteral("0");
    const QString pagamento = getCamposJsonString(retorno, QStringLiteral("payment"));
    const int status
        = TCieloCheckout::RetornaCodigoStatus(getCamposJsonString(pagamento, QStringLiteral("status")));
    const std::optional<Desfecho> d = desfecho(status, QStringLiteral("F"));
    if (!d)
        return;
    const QDateTime fim = dataDoRetorno(getCamposJsonString(pagamento, QStringLiteral("finishedDate")));

    db::Transaction transacao(base);
    db::Query atual(base.DatabaseName());
    atual.SQL().Add(QStringLiteral(
        "SELECT CARTAO_SITUACAO FROM NORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido"));
    atual.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(pedido);
    atual.Open();
    // The situation is rewritten only if it differs, but the history row below is added on every
    // call with an outcome.
    if (atual.IsEmpty() || atual.Fields(0)->AsString() != d->cartao)
        atualizaCartaoSituacao(base, pedido, d->cartao);
    atual.Close();

    Historico h;
    h.operacao = d->operacao;
    h.dataEvento = dataDoRetorno(getCamposJsonString(pagamento, QStringLiteral("createdDate")));
    // Counted from the payment's finish, 15 days on; without a readable finish date the validity
    // stays null.
    h.vigencia = fim.isValid() ? fim.addSecs(kValidadePadraoSegundos) : QDateTime();
    h.valor = emReais(centavos(preco));
    h.status = status;
    h.bandeira = getCamposJsonString(pagamento, QStringLiteral("brand"));
    h.codigoAutorizacao = getCamposJsonString(pagamento, QStringLiteral("authorizationCode"));
    insereHistorico(base, pedido, h);
    transacao.commit();
}

// Records the first order listed under a link and stores its order number, which capture,
// cancellation and the query by order number depend on. An empty list returns quietly with nothing
// changed.
void GravaRetornoPagamentoLink(db::Database& base, double pedido, const QString& retorno)
{
    confereRetorno(retorno);
    const net::json::Value raiz = net::json::read(retorno.toUtf8());
    const net::json::Value* pedidos = raiz.find(QStringLiteral("orders"));
    if (!pedidos || !pedidos->isArray() || pedidos->size() == 0)
        return;
    const QString primeiro = QString::fromUtf8(net::json::write(pedidos->at(0)));
    const QString orderNumber = getCamposJsonString(primeiro, QStringLiteral("orderNumber"));
    const QString pagamento = getCamposJsonString(primeiro, QStringLiteral("payment"));
    const int status
        = TCieloCheckout::RetornaCodigoStatus(getCamposJsonString(pagamento, QStringLiteral("status")));
    const std::optional<Desfecho> d = desfecho(status, QStringLiteral("P"));
    if (!d)
        return;

    // The order's rows are written in replication mode, left again whatever happens.
    executa(base, QStringLiteral("BEGIN NORVA.PKG_RPL.ENABLE_REPLICATION_MODE; END;"), pedido);
    // The transaction lives inside the try, so it has ended before replication mode is switched
    // off, on the normal path and on a failure alike. The error is raised again after the switch.
    try {
        db::Transaction transacao(base);
        db::Query q(base.DatabaseName());
        q.SQL().Assign({
            QStringLiteral("UPDATE NORVA_VEN.PEDIDO"),
            QStringLiteral("   SET ORDER_NUMBER_LINK = NVL(:order_number_link, ORDER_NUMBER_LINK), SITUACAO "
                           "= :situacao,"),
            QStringLiteral("       CARTAO_SITUACAO = :cartao_situacao, DATA_ALTERACAO = :data_alteracao"),
            QStringLiteral(" WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido"),
        });
        // Null makes the NVL in the statement keep the order number already stored.
        if (orderNumber.isEmpty())
            q.ParamByName(QStringLiteral("order_number_link"))->Clear();
        else
            q.ParamByName(QStringLiteral("order_number_link"))->SetAsString(orderNumber);
        q.ParamByName(QStringLiteral("situacao"))->SetAsString(d->situacaoPedido);
        q.ParamByName(QStringLiteral("cartao_situacao"))->SetAsString(d->cartao);
        q.ParamByName(QStringLiteral("data_alteracao"))->SetAsDateTime(ui::Now());
        q.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(pedido);
        q.ExecSQL();

        Historico h;
        h.operacao = d->operacao;
        h.dataEvento = dataDoRetorno(getCamposJsonString(pagamento, QStringLiteral("createdDate")));
        h.vigencia = ui::Now().addSecs(kValidadePadraoSegundos);
        h.valor = emReais(centavos(getCamposJsonString(pagamento, QStringLiteral("price"))));
        h.status = status;
        insereHistorico(base, pedido, h);
        transacao.commit();
    } catch (...) {
        executa(base, QStringLiteral("BEGIN NORVA.PKG_RPL.DISABLE_REPLICATION_MODE; END;"), pedido);
        throw;
    }
    executa(base, QStringLiteral("BEGIN NORVA.PKG_RPL.DISABLE_REPLICATION_MODE; END;"), pedido);
}

// Records a capture or cancellation with the amount passed in, as this reply is read for its
// status only. A capture whose status means failure raises an error before anything is written.
void GravaRetornoTransacao(
    db::Database& base, double pedido, bool captura, const Decimal& valorCentavos, const QString& retorno)
{
    confereRetorno(retorno);
    // This reply carries the status as a number, not a word; text that is not a number gives 0.
    const int status = getCamposJsonString(retorno, QStringLiteral("status")).trimmed().toInt();
    if (captura) {
        // Stays null for paid (2) and authorised (7), so those captures go on to be recorded.
        const char* motivo = nullptr;
        switch (status) {
        case 1:
        case 6:
            motivo = "Transação em processamento";
            break;
        case 3:
            motivo = "Transação não autorizada";
            break;
        case 4:
            motivo = "Transação expirada";
            break;
        case 5:
            motivo = "Transação cancelada pelo logista";
            break;
        case 8:
            motivo = "Transação cancelada pelo cliente";
            break;
        default:
            break;
        }
        if (motivo)
            throw core::ModuleError(
                QStringLiteral("Erro ao capturar a transação: ") + QString::fromUtf8(motivo));
    }
    // Leaves with nothing recorded and no error, which also covers the 0 of an unreadable status.
    if (status < 1 || status > 8)
        return;
    db::Transaction transacao(base);
    atualizaCartaoSituacao(base, pedido, captura ? QStringLiteral("A") : QStringLiteral("C"));
    Historico h;
    // "V" marks a capture in the history, while the card situation is the same "A" that a paid or
    // authorised payment gets.
    h.operacao = captura ? QStringLiteral("V") : QStringLiteral("C");
    h.dataEvento = ui::Now();
    // Becomes the amount sent when the order is next loaded: after capturing 12000 of 15000 cents
    // the newest row holds 120.00, and a later check starts from 12000.
    h.valor = emReais(valorCentavos);
    h.status = status;
    insereHistorico(base, pedido, h);
    transacao.commit();
}

} // namespace cielo
