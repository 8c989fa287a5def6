#pragma once

// The amounts and dates of the payable titles an incoming invoice generates, kept apart from the
// detail form so that the rules can be checked without a window: what remains to be turned into
// titles, how a carrier's instalment plan shares it, and the due date a payment term gives.

#include <optional>
#include <vector>

#include <QDate>
#include <QString>

#include "platform/text/Decimal.h"

class ParcelasTituloEntrada {
public:
    // What the invoice still leaves to payable titles, or why no title can be added.
    struct Restante {
        enum class Recusa { Nenhuma, TotalZero, Superior };
        Recusa recusa = Recusa::Nenhuma;
        text::Decimal valor;
    };
    // total: the invoice's total; titulos: what its due dates without a tax row already carry.
    static Restante restante(const text::Decimal& total, const text::Decimal& titulos);
    // The warning of a refusal; empty for none.
    static QString mensagem(Restante::Recusa recusa);

    // One instalment of a carrier's plan, in the plan's order.
    struct Parcela {
        int numero = 0;
        text::Decimal percentual;
        int diasVencimento = 0;
    };
    // The value of every instalment. The withheld total is taken off the remaining value once and
    // what is left is shared by the percentages, rounded to cents; the last instalment of the plan
    // takes the residue, so the values add up to exactly round2(restante) - round2(retido).
    static std::vector<text::Decimal> valores(
        const std::vector<Parcela>& plano, const text::Decimal& restante, const text::Decimal& retido);
    // round2(restante) - round2(retido): the value of a single title, and what the instalments share.
    static text::Decimal liquido(const text::Decimal& restante, const text::Decimal& retido);

    // The date a payment term answered ("dd/mm/yyyy", or ISO "yyyy-mm-dd"); empty when it cannot
    // be read.
    static std::optional<QDate> dataCondicao(const QString& texto);
    // The warning for a payment-term date that cannot be read.
    static QString mensagemDataInvalida(const QString& texto);
    // The due date of a title: the later of the minimum due date and the payment term's date.
    static QDate vencimento(const QDate& minimo, const std::optional<QDate>& condicao);
};
