#pragma once

// The rules of the payment receipts that need no window: the layout the installation chose, the
// date handed to the receipt query, and layout C's wording and payment lines.

#include <optional>
#include <vector>

#include <QDate>
#include <QString>
#include <QStringList>

#include "payables/titles/RegrasCampoTitulo.h"
#include "platform/text/Decimal.h"

namespace recibos {

enum class Layout { A, B, C, D, E, F };

// IMPRIME_RECIBO_PAGAR: "LAYOUT_B" to "LAYOUT_F"; anything else is layout A.
Layout layout(const QString& parametro);
// Layouts C and D print the payments of one day, asked for first.
bool pedeData(Layout l);

// The receipt query's date: the one given from 01/01/1970 up to today plus 3650 days, else none
// (the receipt is then dated today).
std::optional<QDate> dataRecibo(const QDate& data, const QDate& hoje);

// "referente ao pagamento ... do(s):" by the title's number of payments and whether its settlement
// date is the payment's; empty for no payment.
QString textoReferente(int qtdBaixas, const QDate& dataBaixa, const QDate& dataPagamento);

// A payment of the day as layout C lists it.
struct PagamentoDia {
    QString descricao;
    QString observacao;
    QString numeroTitulo; // "Título No. n: "
};

struct LinhasLayoutC {
    QStringList formas; // the first four payments' descriptions
    // The first four observations, each with its title's text when the title differs from that of
    // the previous line with an observation, else a blank.
    QStringList titulos;
    QStringList observacoes;
};
LinhasLayoutC linhasLayoutC(const std::vector<PagamentoDia>& pagamentos);

// Layout A's additions and deductions of a title. The fine and the discount follow the title's
// net-value rule (the fine once when overdue, the discount as an amount or a percentage of the
// value up to its date), judged on the settlement day or, for an open title, on `hoje`; both are
// 0 when the title's value equals its net value. The late interest counts the days from the
// original due date to `hoje`, the daily discount the days still ahead of it.
struct AjusteLayoutA {
    text::Decimal acrescimos;
    text::Decimal descontos;
};
AjusteLayoutA ajusteLayoutA(
    const titulos::ValoresTitulo& t, const text::Decimal& valorLiquido, const QDate& hoje);

} // namespace recibos
