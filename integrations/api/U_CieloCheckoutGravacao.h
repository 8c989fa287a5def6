#pragma once

// The card checkout's steps around a call: the bearer token's renewal and the recording of each
// kind of reply in the order and its card-transaction history, on the operation's own session.

#include <QString>

#include "platform/db/Database.h"
#include "platform/text/Decimal.h"

class TVelmartoCheckoutConn;

namespace cielo {

// Runs the order's pre-authorisation percentage update and commits (ids other than "" and "0").
void AtualizaPercentualPreAutorizacao(db::Database& base, const QString& AIdPedido);

// Renews the API's token unless the stored one is set and still valid: "Token" resource by basic
// authentication, the new token and now + expires_in stored in the catalogue row. Empty on
// success, else the failure's text.
QString AtualizaToken(TVelmartoCheckoutConn& conexao, const QString& AIdPedido, const QString& AIdAPI);

// Whether the latest validity of the order's link authorisations (its delivery date when unset)
// is not past the database's current time.
bool AutorizacaoVigente(db::Database& base, double pedido);

// Link created, updated or read ("I", "U", "G"): the order takes the link, "E" and "P"; deleted
// ("D"): the link cleared and "C". One history row each.
void GravaRetornoLinkPagamento(
    db::Database& base, double pedido, const QString& letra, const QString& retorno);
// A payment found by the checkout's order number.
void GravaRetornoPagamentoOrderNumber(db::Database& base, double pedido, const QString& retorno);
// A payment found by the link's id, in replication mode.
void GravaRetornoPagamentoLink(db::Database& base, double pedido, const QString& retorno);
// A capture or a void of valorCentavos.
void GravaRetornoTransacao(db::Database& base, double pedido, bool captura,
    const text::Decimal& valorCentavos, const QString& retorno);

} // namespace cielo
