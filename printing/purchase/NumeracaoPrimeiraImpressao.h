#pragma once

// The number an own-issue invoice takes at its first print: the next of its company's outgoing
// sequence, drawn under the sequence table's exclusive lock in a transaction of its own that also
// marks the invoice printed and numbers its stock-ledger rows, so that two workstations never draw
// the same number.

#include <functional>
#include <optional>

#include <QString>
#include <QStringList>
#include <QVariant>

class IFormularioNotaImpressao;

namespace layout_nota {

struct PedidoNumeracao {
    double notaEntrada = 0;
    double empresa = 0;
    // The rural property stored on the invoice with its number; null stores none.
    QVariant propriedade;
    // The tag of the next-number select and of the sequence update; empty for none.
    QString tag;
};

// Draws, stores and returns the invoice's number, posting it into the list form's invoice record
// (when there is a list) whose cached updates are committed after the transaction, or cancelled when
// it fails. A transaction already open on the connection is someone else's work: refused with an
// error, nothing written. A company without a sequence row is refused with a message naming it,
// then the silent abort.
double numeraNaPrimeiraImpressao(IFormularioNotaImpressao* lista, const PedidoNumeracao& pedido);

// The shared step: under the lock of `trava`, in a transaction of its own, `sorteia` draws a number
// (none ends the step, nothing written) and `grava` stores it; the number is posted into the list
// form's record before `grava`, its cached updates committed after the commit and cancelled when the
// step fails or draws none. Refused with an error when a transaction is already open.
std::optional<double> reservaNumero(IFormularioNotaImpressao* lista, const QStringList& trava,
    const std::function<std::optional<double>()>& sorteia, const std::function<void(double)>& grava);

// The statements in the order they are sent, for the layouts' tests and the sandbox's rules.
QStringList sqlTravaSequencia();
QStringList sqlProximoNumero(const QString& tag);
QStringList sqlGravaNumero(const QString& tag, bool comPropriedade);

} // namespace layout_nota
