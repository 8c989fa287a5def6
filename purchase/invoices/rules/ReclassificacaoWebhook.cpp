/*
 * Sends the product reclassification of an incoming invoice to the webhook as JSON and reduces the
 * outcome to a text. The public method reads header and items, builds the body, looks up the
 * destination in the catalogue and posts; helpers signal a refusal by throwing, and that method
 * turns the exception into its message. Callers therefore have to compare the result with "OK"
 * instead of expecting an exception. "OK" also covers the cases where there is nothing to send.
 */
#include "purchase/invoices/rules/ReclassificacaoWebhook.h"

#include <memory>
#include <optional>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "frame/U_NORVA.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/net/Client.h"
#include "platform/net/Error.h"

namespace {

// A refusal of the webhook API (its status text), or a reply outside its convention.
class Recusa : public core::ModuleError {
public:
    using core::ModuleError::ModuleError;
};

// The header of the reclassification: one row for an incoming invoice that reclassifies the
// products its reception received into the composition parents found among its items.
std::unique_ptr<db::Query> leCabecalho(double id, const QString& tipo)
{
    // The query is returned unopened. Its quoted lower-case aliases become the JSON keys through
    // linhaJson, so renaming one changes what the webhook receives. Invoice 1234 gets the document
    // "NE1234". A type other than 'NF' yields no row. The reception is matched by note number,
    // series and the supplier's entity, and the received product may be the composition's child or
    // its parent.
    return NovaQuery(
        {
            "SELECT /*PRG #1753*/ N.CODIGO_EMPRESA \"codigo_empresa\", N.DATA_ENTRADA \"data\",",
            "       'NE' || N.SEQUENCIAL_NOTA_ENTRADA \"documento\"",
            "  FROM NORVA_MAT.NOTA_ENTRADA N",
            " WHERE :tipo = 'NF'",
            "   AND N.SEQUENCIAL_NOTA_ENTRADA = :id_reclassificacao",
            "   AND EXISTS (SELECT 1",
            "                 FROM NORVA_VEN.RECEPCAO_PRODUTO R, NORVA_VEN.ITEM_RECEPCAO_PRODUTO IR,",
            "                      NORVA_MAT.FORNECEDOR F, NORVA_VEN.PRODUTO P, NORVA_VEN.COMPOSICAO C,",
            "                      NORVA_VEN.PRODUTO PP, NORVA_MAT.ITEM_ENTRADA I",
            "                WHERE R.NOTA_FISCAL = N.NOTA_ENTRADA",
            "                  AND R.SERIE = N.SERIE",
            "                  AND F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR",
            "                  AND R.ID_ENTIDADE = F.ID_ENTIDADE",
            "                  AND IR.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO",
            "                  AND P.CODIGO_PRODUTO = IR.CODIGO_PRODUTO",
            "                  AND (C.CODIGO_PRODUTO_FILHO = P.CODIGO_PRODUTO OR C.CODIGO_PRODUTO = "
            "P.CODIGO_PRODUTO)",
            "                  AND PP.CODIGO_PRODUTO = C.CODIGO_PRODUTO",
            "                  AND I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA",
            "                  AND I.CODIGO_MATERIAL = PP.CODIGO_MATERIAL)",
            " ORDER BY 2, 3",
        },
        { { "tipo", tipo }, { "id_reclassificacao", id } });
}

// The movements: from the composition parent among the invoice's items to the received product,
// in the reception item's warehouse; a product moved to itself is dropped.
std::unique_ptr<db::Query> leItens(double id, const QString& tipo)
{
    // The quantity is chosen per joined row and then summed by parent, product and warehouse.
    // Without the composition flag, rows with quantities 5, 0 and null count 3 when
    // APURACAO_QUANTIDADE_EXPEDIDA is 0 or null, and 5 + 1 + 1 = 7 otherwise. The addresses are a
    // single blank because Oracle treats '' as null, which would be sent as JSON null. The outer
    // SELECT is needed to filter on the aliases, which a WHERE at the same level cannot see.
    return NovaQuery(
        {
            "SELECT /*PRG #1753*/ X.*",
            "  FROM (SELECT TO_CHAR(PP.CODIGO_MATERIAL) \"codigo_produto_origem\",",
            "               IR.CODIGO_ALMOXARIFADO \"codigo_almoxarifado_origem\", ' ' "
            "\"id_endereco_origem\",",
            "               TO_CHAR(P.CODIGO_MATERIAL) \"codigo_produto_destino\",",
            "               IR.CODIGO_ALMOXARIFADO \"codigo_almoxarifado_destino\", ' ' "
            "\"id_endereco_destino\",",
            "               SUM(CASE WHEN P.ROMANEIO_COMPOSICAO = 1 THEN C.QUANTIDADE_TOTAL",
            "                        WHEN NVL(P.APURACAO_QUANTIDADE_EXPEDIDA, 0) = 0 THEN 1",
            "                        ELSE DECODE(NVL(IR.QUANTIDADE, 0), 0, 1, IR.QUANTIDADE) END) "
            "\"quantidade\",",
            "               SUM(IR.PESO) \"peso\"",
            "          FROM NORVA_MAT.NOTA_ENTRADA N, NORVA_MAT.FORNECEDOR F, NORVA_VEN.RECEPCAO_PRODUTO R,",
            "               NORVA_VEN.ITEM_RECEPCAO_PRODUTO IR, NORVA_VEN.PRODUTO P, NORVA_VEN.COMPOSICAO C,",
            "               NORVA_VEN.PRODUTO PP",
            "         WHERE :tipo = 'NF'",
            "           AND N.SEQUENCIAL_NOTA_ENTRADA = :id_reclassificacao",
            "           AND R.NOTA_FISCAL = N.NOTA_ENTRADA",
            "           AND R.SERIE = N.SERIE",
            "           AND F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR",
            "           AND R.ID_ENTIDADE = F.ID_ENTIDADE",
            "           AND IR.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO",
            "           AND P.CODIGO_PRODUTO = IR.CODIGO_PRODUTO",
            "           AND (C.CODIGO_PRODUTO_FILHO = P.CODIGO_PRODUTO OR C.CODIGO_PRODUTO = "
            "P.CODIGO_PRODUTO)",
            "           AND PP.CODIGO_PRODUTO = C.CODIGO_PRODUTO",
            "           AND EXISTS (SELECT 1 FROM NORVA_MAT.ITEM_ENTRADA I",
            "                        WHERE I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA",
            "                          AND I.CODIGO_MATERIAL = PP.CODIGO_MATERIAL)",
            "         GROUP BY PP.CODIGO_MATERIAL, P.CODIGO_MATERIAL, IR.CODIGO_ALMOXARIFADO) X",
            " WHERE X.\"codigo_produto_origem\" <> X.\"codigo_produto_destino\"",
            " ORDER BY 1, 4",
        },
        { { "tipo", tipo }, { "id_reclassificacao", id } });
}

// Numbers as JSON numbers, texts as strings, dates and times as "yyyy-MM-dd hh:mm:ss".
QJsonValue valorJson(const db::Field& campo)
{
    // Tested before the type, so that a null number or date is sent as null and not as a zero or
    // an empty text.
    if (campo.IsNull())
        return QJsonValue::Null;
    switch (campo.DataType()) {
    case db::FieldType::Integer:
    case db::FieldType::SmallInt:
    case db::FieldType::Float:
    case db::FieldType::Currency:
    case db::FieldType::BCD:
    case db::FieldType::LargeInt:
        return campo.AsFloat();
    case db::FieldType::Date:
    case db::FieldType::DateTime:
        // A date without a time is sent with midnight, as in "2024-05-03 00:00:00"; hh without an
        // AM/PM mark is the 24-hour clock in Qt.
        return campo.AsDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    default:
        return campo.AsString();
    }
}

QJsonObject linhaJson(const db::Dataset& q)
{
    QJsonObject linha;
    // The field name is the key, so two columns with the same alias would leave only the later
    // one. QJsonObject sorts its keys, so column order does not reach the JSON.
    for (int i = 0; i < q.FieldCount(); ++i)
        linha.insert(q.Fields(i)->FieldName(), valorJson(*q.Fields(i)));
    return linha;
}

QString operacaoJson(const QString& letra)
{
    // Only the first letter counts, and only in upper case: "D" and "DELETE" both give "delete".
    // Any other text, including an empty one, becomes "update".
    if (letra.startsWith(QLatin1Char('D')))
        return QStringLiteral("delete");
    if (letra.startsWith(QLatin1Char('I')))
        return QStringLiteral("insert");
    return QStringLiteral("update");
}

// The API's address and credentials and the resource's service path, from the catalogue.
struct DestinoWebhook {
    QString url;
    QString usuario;
    QString senha;
    QString servico;
};

// None when the catalogue has no address for the resource.
std::optional<DestinoWebhook> leDestino()
{
    // The API's name only has to contain kApi, while the resource's name has to match in full;
    // both ignore case. The first row found is used.
    auto q = NovaQuery(
        {
            "SELECT /*PRG #1753*/ API.URL, TRIM(API.USUARIO) USUARIO, TRIM(API.SENHA) SENHA, "
            "REC.STORED_PROCEDURE",
            "  FROM NORVA_MAT.INTEGRACAO_API API, NORVA_MAT.INTEGRACAO_RECURSO REC",
            " WHERE REC.ID_INTEGRACAO_API = API.ID_INTEGRACAO_API",
            "   AND UPPER(API.NOME) LIKE ('%'||UPPER(:nome_api)||'%')",
            "   AND API.URL IS NOT NULL",
            "   AND UPPER(REC.NOME_RECURSO) = UPPER(:nome_recurso)",
        },
        { { "nome_api", QString(ReclassificacaoWebhook::kApi) },
            { "nome_recurso", QString(ReclassificacaoWebhook::kRecurso) } });
    q->Open();
    if (q->IsEmpty())
        return std::nullopt;
    DestinoWebhook d;
    d.url = q->FieldByName(QStringLiteral("URL"))->AsString();
    // Removes one trailing slash, so the base address has the same form whichever way the
    // catalogue stores it.
    if (d.url.endsWith(QLatin1Char('/')))
        d.url.chop(1);
    d.usuario = q->FieldByName(QStringLiteral("USUARIO"))->AsString();
    d.senha = q->FieldByName(QStringLiteral("SENHA"))->AsString();
    d.servico = q->FieldByName(QStringLiteral("STORED_PROCEDURE"))->AsString();
    // Without a service path in the catalogue, the resource's own name serves as the path.
    if (d.servico.isEmpty())
        d.servico = QString(ReclassificacaoWebhook::kRecurso);
    return d;
}

// The standard error object of the integration, as text, its pairs in the integration's order.
QString erroJson(const QString& mensagem)
{
    // Qt escapes the message as the only element of an array, and the brackets are then cut off:
    // ["a"] has 5 characters, and the 3 from position 1 are "a" with its quotes. The object is put
    // together by hand because QJsonObject would sort "message" before "status".
    const QByteArray texto = QJsonDocument(QJsonArray { mensagem }).toJson(QJsonDocument::Compact);
    return QStringLiteral("{\"errorCode\":\"404\",\"status\":\"Erro\",\"message\":")
        + QString::fromUtf8(texto.mid(1, texto.size() - 2)) + QLatin1Char('}');
}

// A reply counts only with both "status" and "message" (the Portuguese key read as the English
// one); with "N" the result is "OK" for the status "OK" and a refusal with the message otherwise.
QString leResposta(QString resposta, const QString& jsonRetorno)
{
    // Has to run before the test below, or a reply with the Portuguese key would be rejected. The
    // quotes in the pattern keep the word untouched inside longer texts.
    resposta.replace(QStringLiteral("\"mensagem\""), QStringLiteral("\"message\""));
    if (!resposta.contains(QLatin1String("status")) || !resposta.contains(QLatin1String("message")))
        throw Recusa(
            QStringLiteral("Atenção Json fora do padrão esperado pelo Velmarto ERP! Campos esperados: "
                           "status e message, por favor verifique!"));
    // With any value other than "N" the caller gets the whole reply, after the key replacement,
    // and judges the status itself.
    if (jsonRetorno != QLatin1String("N"))
        return resposta;
    const QJsonObject objeto = QJsonDocument::fromJson(resposta.toUtf8()).object();
    // The test above looks at the raw text, so a reply that is not a JSON object, or has "status"
    // only at a deeper level, can get this far. It is returned as it is.
    if (!objeto.contains(QLatin1String("status")))
        return resposta;
    // The comparison is case-sensitive: "ok" is treated as a refusal.
    if (objeto.value(QLatin1String("status")).toString() == QLatin1String("OK"))
        return QStringLiteral("OK");
    throw Recusa(objeto.value(QLatin1String("message")).toString());
}

QString posta(
    const DestinoWebhook& destino, const QJsonObject& corpo, const QString& jsonRetorno, int timeoutMs)
{
    net::Client cliente(destino.url);
    cliente.setHttpVersion(net::HttpVersion::Http11);
    cliente.setTimeout(timeoutMs);
    cliente.setBasicAuthentication(destino.usuario, destino.senha);
    net::Request pedido = net::Request::post(destino.servico);
    pedido.setJson(QJsonDocument(corpo))
        .setContentType("application/json")
        .setHeader("Content-Encoding", "UTF-8")
        .setAccept("text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    try {
        return leResposta(cliente.send(pedido).text(), jsonRetorno);
    } catch (const net::Error& e) {
        // Only HTTP status errors are answered here. Timeouts and connection failures go on to
        // Post_Reclassificacao, which returns their text.
        if (e.kind() != net::Error::Kind::HttpStatus)
            throw;
        // A protocol error answers with the server's own text.
        const QString corpoErro = QString::fromUtf8(e.body()).trimmed();
        // An empty body tells the user nothing, so 403 gets a standard error object and other
        // statuses the client's own description.
        if (corpoErro.isEmpty())
            return e.status() == 403 ? erroJson(QStringLiteral("403 : Permissão negada")) : e.text();
        return corpoErro;
    }
}

} // namespace

// Returns "OK" when the notice was accepted under "N" or there was nothing to send, and otherwise
// the reply or the reason for the failure. The catch blocks at the end turn errors from the
// database, the network and the helpers into text.
QString ReclassificacaoWebhook::Post_Reclassificacao(const QString& AId_Reclassificacao,
    const QString& AOperacao, const QString& ATipoReclassificacao, const QString& AJsonRetorno)
{
    try {
        if (!ExisteIntegracaoRecurso(QString(kApi), QString(kRecurso)))
            return QStringLiteral("OK");
        bool numero = false;
        // An id that is not a number is searched as 0 instead of being refused.
        double id = AId_Reclassificacao.trimmed().toDouble(&numero);
        if (!numero)
            id = 0;
        auto cabecalho = leCabecalho(id, ATipoReclassificacao);
        cabecalho->Open();
        // No header means the invoice reclassifies nothing, which counts as success and not as an
        // error.
        if (cabecalho->IsEmpty())
            return QStringLiteral("OK");
        auto itens = leItens(id, ATipoReclassificacao);
        itens->Open();
        // A header without movements is refused. The header query also accepts a received product
        // that is itself the composition parent, but leItens drops such a move onto itself, so an
        // invoice with only those pairs ends here.
        if (itens->IsEmpty())
            throw Recusa(QStringLiteral("Não foi encontrado o item para a Reclassificacao informada: ")
                + AId_Reclassificacao);

        QJsonObject dados = linhaJson(*cabecalho);
        QJsonArray linhas;
        for (itens->First(); !itens->Eof(); itens->Next())
            linhas.append(linhaJson(*itens));
        // The items are nested inside the header's object, so "itens" must not be used as an alias
        // in the header query.
        dados.insert(QStringLiteral("itens"), linhas);
        QJsonObject corpo;
        corpo.insert(QStringLiteral("documento"), QStringLiteral("Reclassificacao"));
        corpo.insert(QStringLiteral("operacao"), operacaoJson(AOperacao));
        corpo.insert(QStringLiteral("id_integracao"), id);
        corpo.insert(QStringLiteral("dados"), dados);
        // Looked up only once there is something to send, so a missing address does not disturb
        // invoices without a reclassification. The error object returned is not "OK", and the
        // caller sees a failure.
        const std::optional<DestinoWebhook> destino = leDestino();
        if (!destino)
            return erroJson(QStringLiteral("URL API não informado."));
        return posta(*destino, corpo, AJsonRetorno, m_timeoutMs);
    } catch (const net::Error& e) {
        return e.text();
    } catch (const core::ModuleError& e) {
        // Refusals thrown by leResposta and by the item check above arrive here, and only their
        // message goes back.
        return e.text();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}
