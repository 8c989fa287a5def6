#pragma once

// Rules of the instalment generator that need no window: the numbers, due dates and values of the
// titles that repeat a payable title, and the copy of its cost lines onto each of them.

#include <optional>
#include <vector>

#include <QDate>
#include <QString>

#include "platform/text/Decimal.h"

namespace titulos {

// The parts of a title number that its instalments are numbered from.
struct NumeracaoParcela {
    QString prefixo;
    // The sequence number of the first instalment created; each further one adds 1.
    int primeira = 2;
    // Written after a "/" when not empty.
    QString sufixo;
};

// Splits a title number, "/" counting as "-": "1234-1" and "1234/1" give base "1234" and next 2,
// "1234-1/3" gives "1234", 2 and suffix "3". A number whose instalment part is not an integer
// ("NF-A") or that has no separator ("1234") keeps its whole text as base and its instalments
// count from 2, the title itself being the first.
NumeracaoParcela numeracaoParcelas(const QString& numeroTitulo);

// The number of the instalment `indice` (from 1) of the set.
QString numeroParcela(const NumeracaoParcela& numeracao, int indice);

enum class RegraVencimento { DataFixa = 0, DiaFixo = 1, ProjecaoDias = 2 };

// The due date of the instalment `indice` (from 1): the start date for every one with a fixed
// date; with a fixed day, `indice` whole months after the start on the typed day (the start's day
// when none is typed), the month's last day when the day does not exist there or the start is the
// last day of its month and no day is typed; with a step, `indice` steps of `dias` after the start.
QDate vencimentoParcela(RegraVencimento regra, const QDate& inicio, int indice, int dias,
    std::optional<int> diaFixo = std::nullopt);

// What the values of a set of instalments depend on.
struct ValoresParcelas {
    int quantidade = 0;
    text::Decimal valor;
    // The incoming invoice's total and the sum of its titles' values before the set is created;
    // empty for a title without invoice or a set with another origin.
    std::optional<text::Decimal> totalNota;
    text::Decimal somaTitulosNota;
};

// The value of each instalment: the title's value, except that the last one takes the invoice's
// remainder (its total less every title of it, the set's earlier instalments included) when that is
// above 0.
std::vector<text::Decimal> valoresParcelas(const ValoresParcelas& v);

// The cost lines of an instalment of value `total`: the title's lines at their values, the last one
// taking the difference so that they add up to `total`.
std::vector<text::Decimal> rateioParcela(
    const std::vector<text::Decimal>& linhas, const text::Decimal& total);

} // namespace titulos
