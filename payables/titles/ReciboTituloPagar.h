#pragma once

// The rules of the payment receipts that need no window: the layout the installation chose, the
// date handed to the receipt query, and layout C's wording and payment lines.

#include <optional>
#include <vector>

#include <QDate>
#include <QString>
#include <QStringList>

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

} // namespace recibos
