#pragma once

// The commission and freight settlements an incoming invoice pays: the look-ups of the supplier's
// open settlements and the check of a typed settlement number. Both compare the creation date with
// the same start day, so that a settlement the look-up offers is never refused by the check.

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace liquidacao_nota {

// A typed settlement: accepted, of another supplier, or not found under the conditions.
enum class Resultado { Aceita, OutroFornecedor, NaoEncontrada };

// The settlement type of the entity panel: purchase commission ("CG") with its flag, else purchase
// freight ("FG").
QString tipoEntidade(bool comissaoCompra);

// The day a settlement process starts, read from the system configuration with its time of day
// dropped; null when the parameter is not set (then no settlement qualifies).
QVariant inicioProcesso(const QString& parametro);

// The look-up of the supplier's agent settlements, open for the invoice. Result column 4 is the
// settlement's id; the values are bound to the SQL's parameters.
QString sqlPesquisaAgente();
QVariantMap valoresPesquisaAgente(const QVariant& fornecedor, double sequencialNota);
// The agent settlement with the typed id, under the look-up's conditions but for any supplier.
Resultado validaAgente(const QVariant& id, const QVariant& fornecedor, double sequencialNota);
QString mensagemAgente(Resultado r);

// The same for the entity settlements of a type ("CG" or "FG").
QString sqlPesquisaEntidade();
QVariantMap valoresPesquisaEntidade(const QString& tipo, const QVariant& fornecedor, double sequencialNota);
Resultado validaEntidade(
    const QVariant& id, const QString& tipo, const QVariant& fornecedor, double sequencialNota);
QString mensagemEntidade(Resultado r, const QString& tipo);

} // namespace liquidacao_nota
