#pragma once

// Rules of a payable title's cost lines ("Distribuição Financeira") that need no window: who may
// change them, the value a new line proposes, the warning of what is left to distribute, the check
// that the lines add up to the title, the due-date release and the lock of an invoice's lines.

#include <optional>

#include <QDate>
#include <QString>

#include "platform/text/Decimal.h"

namespace titulos {

enum class OperacaoDistribuicao { Adicionar = 0, Alterar = 1, Excluir = 2 };

// The current user's employee row, empty when the database user has none.
struct FuncionarioDistribuicao {
    std::optional<int> permiteExcluirDistribuicao;
    std::optional<int> alterarDistribuicao;
};

struct TituloDistribuicao {
    bool aprovacaoPagamento = false;
    QString situacaoAprovacao;
    QString origem;
};

// The refusal of an operation on the cost lines, empty when it is allowed. The one right column
// checked for every operation is the delete right; an approved or visa'd title (outside forecasts,
// under payment approval) also needs the right to alter a distribution.
std::optional<QString> recusaDistribuicao(OperacaoDistribuicao operacao,
    const std::optional<FuncionarioDistribuicao>& funcionario, const TituloDistribuicao& titulo);

// The value a new line proposes: what is left to distribute once the title has a stored line, the
// whole title value before.
text::Decimal valorPropostoLinha(
    const text::Decimal& valorTitulo, const std::optional<text::Decimal>& aDistribuir);

// The warning after a delete when something is left to distribute, with the amount in `mascara`.
std::optional<QString> avisoFaltaDistribuir(const text::Decimal& valorTitulo,
    const std::optional<text::Decimal>& aDistribuir, const QString& mascara);

// The refusal of a title whose lines do not add up to its value, compared as texts to the cent.
std::optional<QString> recusaRateio(const text::Decimal& valorTitulo, const text::Decimal& somaLinhas);

// What the due-date release of a cost line depends on.
struct PrazoLinha {
    // `dias_minimo_vencimento` of the billing location's parameters, empty without a row.
    std::optional<int> diasMinimoEmpresa;
    // The smallest minimum of the line's account, empty when the account has none.
    std::optional<int> diasMinimoEmpenho;
    bool baixado = false;
    QDate emissao;
    QDate vencimento;
};

// The minimum term the line's post checks, 0 when none applies.
int diasMinimoVencimento(const PrazoLinha& prazo);

// Whether a line's post must ask for the due-date release: the title's term, counted from its own
// dates whether or not its location has parameters, is shorter than the minimum.
bool pedeLiberacaoVencimento(const PrazoLinha& prazo);

// What the lock of an invoice's cost lines depends on.
struct NotaDoTitulo {
    bool temNota = false;
    QString origemTitulo;
    QString origemNota;
    std::optional<QDate> dataSistemaCusto;
    std::optional<QDate> dataEntrada;
};

// Whether the title's lines come from its invoice's distribution and may change only in value,
// observation and history.
bool rateioTravadoPelaNota(const NotaDoTitulo& nota);

} // namespace titulos
