/*
 * Runs the payment-link and card operations of a sales order through one shared sequence, Executa.
 * The public methods only choose an Operacao; switches turn it into a catalogue resource, an
 * operation letter and a path tail. The order is read once into a Pedido and checked, and only
 * then is a token obtained and the request sent. The reply goes to the recorder in the cielo
 * namespace that fits the operation. Amounts travel in cents, and failures come back as text
 * because exceptions are caught inside Executa.
 */
#include "integrations/api/U_CieloCheckout.h"

#include <optional>

#include "integrations/api/U_CieloCheckoutGravacao.h"
#include "integrations/api/U_VelmartoCheckoutConn.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/text/Decimal.h"

namespace {

using Operacao = TCieloCheckout::Operacao;
using text::Decimal;

QString textoErro(const char* texto)
{
    return QString::fromUtf8(texto);
}

// The order with its collection kind and the amounts in cents (texts of digits), the weight in
// grams and the descriptions of its items.
constexpr const char* kSqlPedido[] = {
    "SELECT P.NUMERO_PEDIDO, P.SEQUENCIAL_PEDIDO, P.ID_LINK, P.ORDER_NUMBER_LINK, P.CARTAO_SITUACAO,",
    "       E.TIPO_INTEGRACAO_API, E.ID_INTEGRACAO_API,",
    "       TO_CHAR(ROUND(NVL(NORVA_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO(P.SEQUENCIAL_PEDIDO), 0), 2) "
    "* 100,",
    "               'FM999999999999990') VALOR_TOTAL,",
    "       TO_CHAR(ROUND(NVL(H.VALOR, 0), 2) * 100, 'FM999999999999990') VALOR_ENVIADO,",
    "       TO_CHAR(ROUND(NVL(T.VALOR, NVL(H.VALOR, 0)), 2) * 100, 'FM999999999999990') VALOR_TOTAL_NOTA,",
    "       TO_CHAR(ROUND(NVL(I.PESO, 0), 3) * 1000, 'FM999999999999990') PESO,",
    "       REPLACE(SUBSTR(I.DESCRICAO_PRODUTOS, 1, 512), '|,', '|') DESCRICAO_PRODUTOS,",
    "       REPLACE(SUBSTR(I.DESCRICAO_SOMENTE_PRODUTO, 1, 512), '|,', '|') DESCRICAO_SOMENTE_PRODUTO",
    "  FROM NORVA_VEN.PEDIDO P",
    "  JOIN NORVA_FIN.ESPECIE_COBRANCA E ON E.CODIGO_ESPECIE_COBRANCA = P.CODIGO_ESPECIE_COBRANCA",
    "  LEFT JOIN (SELECT HT.SEQUENCIAL_PEDIDO, HT.VALOR,",
    "                    ROW_NUMBER() OVER (PARTITION BY HT.SEQUENCIAL_PEDIDO",
    "                                       ORDER BY HT.ID_HISTORICO_TRANSACAO_CARTAO DESC) ORDEM",
    "               FROM NORVA_VEN.HISTORICO_TRANSACAO_CARTAO HT) H",
    "         ON H.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND H.ORDEM = 1",
    "  LEFT JOIN (SELECT R.SEQUENCIAL_PEDIDO, SUM(TR.VALOR) VALOR",
    "               FROM NORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R",
    "               JOIN NORVA_FIN.TITULO_RECEBER TR ON TR.SEQUENCIAL_TITULO = R.SEQUENCIAL_TITULO",
    "              GROUP BY R.SEQUENCIAL_PEDIDO) T ON T.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
    "  LEFT JOIN (SELECT IT.SEQUENCIAL_PEDIDO,",
    "                    SUM(CASE WHEN IT.EMBARCADO = 'S' THEN DECODE(IT.QUANTIDADE_PESO, 0, IT.QUANTIDADE,",
    "                                                                 IT.QUANTIDADE_PESO)",
    "                             WHEN IT.UNIDADE = 'U' THEN IT.QUANTIDADE * NVL(PR.PESO_MEDIO_ESTOQUE,",
    "                                                                            PR.PESO_LIQUIDO)",
    "                             ELSE IT.QUANTIDADE END) PESO,",
    "                    LISTAGG(RPAD(SUBSTR(PR.DESCRICAO, 1, 20), 20) || ' - '",
    "                            || TO_CHAR(CASE WHEN IT.EMBARCADO = 'S' AND IT.EMBALAGEM = 'L'",
    "                                            THEN DECODE(IT.QUANTIDADE_PESO, 0, IT.QUANTIDADE, "
    "IT.QUANTIDADE_PESO)",
    "                                            WHEN IT.UNIDADE = 'U' THEN IT.QUANTIDADE * "
    "NVL(PR.PESO_MEDIO_ESTOQUE,",
    "                                                                                           "
    "PR.PESO_LIQUIDO)",
    "                                            ELSE IT.QUANTIDADE END, 'FM999999990.000') || '(KG) - '",
    "                            || TO_CHAR(ROUND(IT.VALOR_UNITARIO",
    "                                   * CASE WHEN IT.UNIDADE = 'U' AND PR.UNIDADE_PESO = 'KG' THEN",
    "                                               DECODE(IT.QUANTIDADE_PESO, 0,",
    "                                                      IT.QUANTIDADE * PR.PESO_MEDIO_ESTOQUE, "
    "IT.QUANTIDADE_PESO)",
    "                                          WHEN IT.EMBARCADO = 'S' AND IT.UNIDADE = 'U' THEN",
    "                                               DECODE(IT.QUANTIDADE_EMBARCADA, 0, IT.QUANTIDADE,",
    "                                                      IT.QUANTIDADE_EMBARCADA)",
    "                                          WHEN IT.EMBARCADO = 'S' THEN",
    "                                               DECODE(IT.QUANTIDADE_PESO, 0, IT.QUANTIDADE, "
    "IT.QUANTIDADE_PESO)",
    "                                          ELSE IT.QUANTIDADE END, 2), 'FML999999990.00') || '|', ',')",
    "                      WITHIN GROUP (ORDER BY IT.SEQUENCIAL_ITEM_PEDIDO) DESCRICAO_PRODUTOS,",
    "                    LISTAGG(RPAD(SUBSTR(PR.DESCRICAO, 1, 20), 20) || '|', ',')",
    "                      WITHIN GROUP (ORDER BY IT.SEQUENCIAL_ITEM_PEDIDO) DESCRICAO_SOMENTE_PRODUTO",
    "               FROM NORVA_VEN.ITEM_PEDIDO IT",
    "               JOIN NORVA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO",
    "              GROUP BY IT.SEQUENCIAL_PEDIDO) I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
    " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
};

// The order as the operations read it; amounts in cents.
struct Pedido {
    QString numero;
    QString idLink;
    // Filled by recording a payment query by link; capture, cancellation and the query by order
    // number cannot go on without it.
    QString orderNumberLink;
    QString cartaoSituacao;
    int tipoIntegracao = 0;
    QString idApi;
    QString valorTotal;
    // Value of the newest card-history row, the one with the highest ID; zero when the order has
    // no history.
    Decimal valorEnviado;
    // Sum of the order's receivable titles, or the newest history value when there are none. Kept
    // as text because it goes into the request's query string.
    QString valorTotalNota;
    Decimal valorTotalNotaCentavos;
    QString peso;
    // Entries of name, weight and value, each closed by "|"; the joined text is cut to 512
    // characters before the "|," separators shrink to "|".
    QString descricaoProdutos;
    QString descricaoSomenteProduto;
};

// Text that does not read as a number becomes 0, which is then looked up like any other key.
double numeroPedido(const QString& AIdPedido)
{
    bool ok = false;
    const double n = AIdPedido.trimmed().toDouble(&ok);
    return ok ? n : 0;
}

Decimal centavos(const QString& texto)
{
    const std::optional<Decimal> d = Decimal::fromPlainText(texto.trimmed());
    return d ? *d : Decimal();
}

// Loads the order in one query, or nothing when no row matches. History, titles and items are
// outer-joined, so an order lacking them still loads with zero amounts; the collection kind is an
// inner join, so an order without one counts as not found.
std::optional<Pedido> lePedido(db::Database& base, double sequencial)
{
    db::Query q(base.DatabaseName());
    for (const char* linha : kSqlPedido)
        q.SQL().Add(QString::fromUtf8(linha));
    q.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(sequencial);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    const auto campo
        = [&q](const char* nome) { return q.FieldByName(QString::fromLatin1(nome))->AsString(); };
    Pedido p;
    p.numero = campo("NUMERO_PEDIDO");
    // Trimmed so that a column holding only blanks counts as missing in confere.
    p.idLink = campo("ID_LINK").trimmed();
    p.orderNumberLink = campo("ORDER_NUMBER_LINK").trimmed();
    p.cartaoSituacao = campo("CARTAO_SITUACAO");
    p.tipoIntegracao = q.FieldByName(QStringLiteral("TIPO_INTEGRACAO_API"))->AsInteger();
    p.idApi = campo("ID_INTEGRACAO_API");
    p.valorTotal = campo("VALOR_TOTAL");
    p.valorEnviado = centavos(campo("VALOR_ENVIADO"));
    p.valorTotalNota = campo("VALOR_TOTAL_NOTA");
    p.valorTotalNotaCentavos = centavos(p.valorTotalNota);
    p.peso = campo("PESO");
    p.descricaoProdutos = campo("DESCRICAO_PRODUTOS");
    p.descricaoSomenteProduto = campo("DESCRICAO_SOMENTE_PRODUTO");
    return p;
}

// What each operation calls and how it records the reply.
struct Definicao {
    const char* recurso;
    // Operation letter given to the request; GravaRetornoLinkPagamento also tells a deletion by
    // its "D".
    const char* letra;
};

Definicao definicao(Operacao op)
{
    switch (op) {
    case Operacao::CriarLink:
        return { "CriarLinkPagamento", "I" };
    case Operacao::AtualizarLink:
        return { "AtualizarLinkPagamento", "U" };
    case Operacao::ConsultarLink:
        return { "ConsultarLinkPagamento", "G" };
    case Operacao::ExcluirLink:
        return { "ExcluirLinkPagamento", "D" };
    case Operacao::PagamentoIDLink:
        return { "ConsultarPagamentoIDLink", "G" };
    case Operacao::PagamentoOrderNumber:
        return { "ConsultarPagamentoCheckoutOrderNumber", "G" };
    case Operacao::Capturar:
        return { "CapturarTransacao", "U" };
    case Operacao::Cancelar:
        return { "CancelarTransacao", "U" };
    }
    return { "", "" };
}

// The operation's own checks on the order; empty when it may go on.
QString confere(Operacao op, const Pedido& p)
{
    // These address the link itself, so they need the ID stored when it was created.
    const bool porLink = op == Operacao::AtualizarLink || op == Operacao::ConsultarLink
        || op == Operacao::ExcluirLink || op == Operacao::PagamentoIDLink;
    if (porLink && p.idLink.isEmpty())
        return textoErro("ID Link Checkout Cielo não localizado, Verifique.");
    const bool transacao = op == Operacao::Capturar || op == Operacao::Cancelar;
    // These address the payment rather than the link, by the order number that a payment query
    // through the link stores.
    if ((transacao || op == Operacao::PagamentoOrderNumber) && p.orderNumberLink.isEmpty())
        return textoErro("Order Number Link não gerado para o pedido, Verifique.");
    if (op == Operacao::Cancelar && p.cartaoSituacao == u"C")
        return textoErro("A Transação já está cancelado no sistema Cielo, Verifique.");
    // The invoice may be lower than the amount sent, but not higher: 15000 sent against 12000
    // invoiced passes, 10000 against 12000 is refused. With no titles both figures come from the
    // same history row and are equal.
    if (transacao && p.valorEnviado < p.valorTotalNotaCentavos)
        return textoErro("O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento Cartão de "
                         "Crédito, Verifique.");
    return {};
}

QString caudaDoCaminho(Operacao op, const Pedido& p)
{
    switch (op) {
    case Operacao::CriarLink:
        return {};
    case Operacao::AtualizarLink:
    case Operacao::ConsultarLink:
    case Operacao::ExcluirLink:
        return p.idLink;
    case Operacao::PagamentoIDLink:
        return p.idLink + QStringLiteral("/payments");
    case Operacao::PagamentoOrderNumber:
        return p.orderNumberLink;
    case Operacao::Capturar:
    case Operacao::Cancelar: {
        // Only a partial amount is named; the whole pre-authorisation needs none.
        const QString cauda = p.orderNumberLink
            + (op == Operacao::Capturar ? QStringLiteral("/capture") : QStringLiteral("/void"));
        // confere has already refused an invoice above the amount sent, so a difference here means
        // a smaller one: 15000 sent and 12000 invoiced give "/capture?amount=12000" after the
        // order number, while 15000 and 15000 give plain "/capture".
        return p.valorEnviado == p.valorTotalNotaCentavos
            ? cauda
            : cauda + QStringLiteral("?amount=") + p.valorTotalNota;
    }
    }
    return {};
}

// Creation and update share this body; showDescription is the one field sent on creation alone.
// Price and weight go as the digit texts read from the order, so 150.00 is "15000" and 2.5 kg is
// "2500".
net::json::Value corpoDoLink(const Pedido& p, bool criacao, const QString& descricao)
{
    net::json::Value v = net::json::Value::object();
    v.add("Type", "Asset");
    v.add("name", QStringLiteral("Pedido (") + p.numero + u')');
    v.add("description", descricao);
    if (criacao)
        v.add("showDescription", "true");
    v.add("price", p.valorTotal);
    v.add("weight", p.peso);
    net::json::Value frete = net::json::Value::object();
    frete.add("type", "Free");
    v.add("shipping", std::move(frete));
    v.add("SoftDescriptor", QStringLiteral("Pedido") + p.numero);
    return v;
}

} // namespace

TCieloCheckout::TCieloCheckout(ui::Component* AOwner)
    : ui::Component(AOwner, QStringLiteral("CieloCheckout"), QStringLiteral("TCieloCheckout"))
{
}

// Compares the trimmed, upper-cased word with each Portuguese and English spelling, so " paid "
// gives 2 and "não finalizado" gives 6. The payment recorders rely on 0 for unknown words to
// record nothing.
int TCieloCheckout::RetornaCodigoStatus(const QString& AStatus)
{
    static const struct {
        int codigo;
        const char* palavras[4];
    } tabela[] = {
        { 1, { "PENDENTE", "PENDING" } },
        { 2, { "PAGO", "PAID" } },
        { 3, { "NEGADO", "DENIED" } },
        { 4, { "EXPIRADO", "EXPIRED" } },
        { 5, { "CANCELADO", "CANCELED", "ANULADO", "VOIDED" } },
        { 6, { "NÃO FINALIZADO", "NOT FINISHED" } },
        { 7, { "AUTORIZADO", "AUTHORIZED" } },
        { 8, { "CHARGEBACK" } },
    };
    const QString palavra = AStatus.trimmed().toUpper();
    for (const auto& linha : tabela) {
        for (const char* p : linha.palavras) {
            if (p && palavra == QString::fromUtf8(p))
                return linha.codigo;
        }
    }
    return 0;
}

// Takes one operation from order lookup to recorded reply. A step that fails returns its text and
// ends the run, so the order matters: checks come before the token, the token before the request,
// and recording only after an OK answer.
QString TCieloCheckout::Executa(Operacao operacao, const QString& AIdPedido, QString& AJsonRetorno)
{
    AJsonRetorno.clear();
    const Definicao def = definicao(operacao);
    const QString recurso = QString::fromLatin1(def.recurso);
    const QString letra = QString::fromLatin1(def.letra);
    const double sequencial = numeroPedido(AIdPedido);
    try {
        TVelmartoCheckoutConn conexao;
        conexao.Conecta();
        db::Database& base = conexao.FDConnection;
        // Runs before the order is read so that the amounts loaded next can see what it changed.
        // It commits on its own and therefore stays in place even when a later check refuses the
        // operation.
        if (operacao == Operacao::CriarLink)
            cielo::AtualizaPercentualPreAutorizacao(base, AIdPedido);

        const std::optional<Pedido> pedido = lePedido(base, sequencial);
        if (!pedido)
            return textoErro("Pedido não foi encontrado, Verifique.");
        if (pedido->tipoIntegracao != 1)
            return textoErro("Espécie de Cobrança não configurada para Checkout Cielo, Verifique.");
        if (const QString erro = confere(operacao, *pedido); !erro.isEmpty())
            return erro;

        // A resource the catalogue does not offer sends nothing and records nothing.
        if (!conexao.RecursoHabilitado(pedido->idApi, recurso))
            return QStringLiteral("OK");
        // Asked for only once the resource is known to be offered, so a disabled one costs no
        // token request. An empty answer means that the API's row holds a token.
        if (const QString erro = cielo::AtualizaToken(conexao, AIdPedido, pedido->idApi); !erro.isEmpty())
            return erro;

        const QString servico = conexao.RetornaNomeServico(pedido->idApi, recurso);
        net::json::Value corpo = net::json::Value::object();
        if (operacao == Operacao::CriarLink || operacao == Operacao::AtualizarLink) {
            // Names alone are for a link created by Travendo; every other body, its updates
            // included, lists weights and values too.
            const QString descricao = operacao == Operacao::CriarLink && SistemaOrigem == u"Travendo"
                ? pedido->descricaoSomenteProduto
                : pedido->descricaoProdutos;
            corpo = corpoDoLink(*pedido, operacao == Operacao::CriarLink, descricao);
        }
        // Only the payment query by link asks for the validity check; the others skip the database
        // lookup and pass true.
        const bool verificaVigencia = operacao == Operacao::PagamentoIDLink;
        const bool vigente = !verificaVigencia || cielo::AutorizacaoVigente(base, sequencial);
        int status = 0;
        // Fills AJsonRetorno with the reply. Success is judged by the returned text; the HTTP
        // status is not looked at here.
        const QString resultado = conexao.RequestJson(pedido->idApi, letra, servico, recurso, AIdPedido,
            corpo, caudaDoCaminho(operacao, *pedido), status, AJsonRetorno, letra, TAutenticacao::OAUTH2,
            verificaVigencia, vigente);
        if (resultado != u"OK")
            return resultado;

        // The API has already answered at this point, so a text other than OK from here on means
        // that its reply was refused or could not be recorded.
        switch (operacao) {
        case Operacao::CriarLink:
        case Operacao::AtualizarLink:
        case Operacao::ConsultarLink:
        case Operacao::ExcluirLink:
            cielo::GravaRetornoLinkPagamento(base, sequencial, letra, AJsonRetorno);
            break;
        case Operacao::PagamentoIDLink:
            cielo::GravaRetornoPagamentoLink(base, sequencial, AJsonRetorno);
            break;
        case Operacao::PagamentoOrderNumber:
            cielo::GravaRetornoPagamentoOrderNumber(base, sequencial, AJsonRetorno);
            break;
        case Operacao::Capturar:
        case Operacao::Cancelar:
            // The invoiced amount is what gets recorded, since that is the amount captured or
            // voided.
            cielo::GravaRetornoTransacao(base, sequencial, operacao == Operacao::Capturar,
                pedido->valorTotalNotaCentavos, AJsonRetorno);
            break;
        }
        // Also the answer when the recorder found nothing to record, such as a payment still
        // pending.
        return QStringLiteral("OK");
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return textoErro("Erro inesperado no Checkout Cielo.");
    }
}

// Needs no earlier step. On success the order holds the link's ID and address with card situation
// "P", which the other link operations build on.
QString TCieloCheckout::CriarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno)
{
    return Executa(Operacao::CriarLink, AIdPedido, AJsonRetorno);
}
QString TCieloCheckout::AtualizarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno)
{
    return Executa(Operacao::AtualizarLink, AIdPedido, AJsonRetorno);
}
// Not a pure query: the reply is recorded as for a creation, so each recorded call adds a history
// row and runs the notification procedure.
QString TCieloCheckout::ConsultarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno)
{
    return Executa(Operacao::ConsultarLink, AIdPedido, AJsonRetorno);
}
// Empties the order's link columns once the API has answered OK; the content of the reply is not
// read.
QString TCieloCheckout::ExcluirLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno)
{
    return Executa(Operacao::ExcluirLink, AIdPedido, AJsonRetorno);
}
// The step that brings in the order number needed for capture and cancellation, so it has to come
// before them. Nothing is stored while the payment is pending.
QString TCieloCheckout::ConsultarPagamentoIDLink(const QString& AIdPedido, QString& AJsonRetorno)
{
    return Executa(Operacao::PagamentoIDLink, AIdPedido, AJsonRetorno);
}
QString TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber(const QString& AIdPedido, QString& AJsonRetorno)
{
    return Executa(Operacao::PagamentoOrderNumber, AIdPedido, AJsonRetorno);
}
QString TCieloCheckout::CapturarTransacao(const QString& AIdPedido, QString& AJsonRetorno)
{
    return Executa(Operacao::Capturar, AIdPedido, AJsonRetorno);
}
QString TCieloCheckout::CancelarTransacao(const QString& AIdPedido, QString& AJsonRetorno)
{
    return Executa(Operacao::Cancelar, AIdPedido, AJsonRetorno);
}
