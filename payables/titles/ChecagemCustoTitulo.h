#pragma once

// The checks of a payable title's cost line before it is posted: the account and the cost object
// allowed to the user, belonging together and to an expense group, with or without the unified
// chart of accounts, and the lines an incoming invoice's distribution locks. Each check reads the
// database with every value bound and gives the refusal to show, or nothing when the line passes.

#include <optional>

#include <QString>

#include "platform/ui/Dialogs.h"

namespace titulos {

struct RecusaLinhaCusto {
    QString mensagem;
    ui::MsgDlgType tipo = ui::mtWarning;
};

struct LinhaCustoTitulo {
    double empenho = 0;
    // Empty when the line names no cost object; it takes part in the look-ups as 0.
    std::optional<double> objeto;
    // The title's company.
    double empresa = 0;
    bool unificado = false;
    // The cost objects configured for the account's ledger account, as the line form last read.
    int objetosConfigurados = 0;
    // False under "METODO_C": the account and object need not be the user's.
    bool porUsuario = true;
};

// The account, object and group checks, in their order; the first refusal.
std::optional<RecusaLinhaCusto> recusaLinhaCusto(const LinhaCustoTitulo& linha);

// With the unified chart: the object configured for the ledger account when it has any, and the
// account a visible, active leaf ledger account of the company or its parent company.
std::optional<RecusaLinhaCusto> recusaContaContabil(const LinhaCustoTitulo& linha);

// The refusal of a new line, a deleted line or a changed account or cost object on a title whose
// lines come from its invoice's distribution.
QString mensagemRateioDaNota();

// The condition "the ledger account's company is the title's company or its parent company", over
// the column given and the bound :CODIGO_EMPRESA.
QString empresaOuMatriz(const QString& coluna);

} // namespace titulos
