#pragma once

// The rules of the NF-e send's integration steps that need no window.

#include <optional>

#include <QDateTime>
#include <QString>

#include "platform/text/Decimal.h"

// Whether Supplier Pay invoices (and asks the slips of) an invoice of a customer it analyses:
// authorised and not in FS-DA; authorised in FS-DA when its analysis type does not send FS-DA
// invoices; in processing or authorised in FS-DA when it does.
bool notaFaturavelSupplierPay(const QString& situacao, int formaEmissao, int enviaFSDA);

// The newest pre-authorisation of an order's card payment.
struct TPreAutorizacaoCartao {
    bool existe = false;
    QDateTime vigencia;
    text::Decimal valor;
    int status = 0;
    QString descricaoStatus;
};

// Empty when the pre-authorisation covers the invoice: valid at `agora`, paid (2) or authorised (7),
// and not below the invoice's total; otherwise the refusal's text. An order without one has expired.
QString avaliaPreAutorizacaoCartao(const TPreAutorizacaoCartao& autorizacao, const QDateTime& agora,
    const text::Decimal& totalNota, const QString& pedido);

// The monitoring layouts whose trips go through the trip-monitoring form: Trafegus and ApisulLog.
bool layoutFormularioMonitoramento(const QString& layout);

// A load's monitoring status for the trip-monitoring form: true to send ("P" or a number equal to
// 0), false to skip (another number); none for a text that is neither.
std::optional<bool> statusMonitoramentoEnvia(const QString& status);

// The remittance type of an account as the slips read it: an empty type is "SM".
QString tipoRemessaBoleto(const QString& tipo);
