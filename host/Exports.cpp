#include "host/Exports.h"

#include <QSet>

namespace host {

std::optional<CallForm> callForm(const QString& exportName)
{
    // The purchase module's customer print exports.
    static const QSet<QString> printExports = {
        "ex_imprime_nota_entrada_talvineo",
        "ex_imprime_nota_entrada_mirvelo",
        "ex_imprime_nota_entrada_quorbilt",
        "ex_ImprimeNotaEntradaPelunda",
        "ex_imprime_nota_entrada_zantorel",
        "ex_imprime_nota_entrada_brevisto",
        "ex_imprime_nota_entrada_calundeCP",
        "ex_imprime_nota_entrada_norbesca_tolvessa",
        "ex_imprime_nota_entrada_norbesca_marundi",
        "ex_imprime_nota_entrada_norbesca_cobrelli",
        "ex_imprime_nota_entrada_norbesca_vantessa",
        "ex_imprime_nota_entrada_norbesca_continuo",
        "ex_imprime_nota_entrada_norbesca",
        "ex_ImprimeNotaEntradaDitreviaNovo",
        "ex_imprime_nota_entrada_ditrevia",
        "ex_ImpressaoNotaEntradaSolvantaFerquine",
        "ex_imprime_nota_entrada_vescolar",
        "ex_ImpressaoNotaEntradaLumbrisa",
    };
    if (exportName == QLatin1String("DBSync"))
        return CallForm::Bind;
    if (exportName == QLatin1String("LibExit"))
        return CallForm::Unbind;
    if (exportName == QLatin1String("Ex_F_Nota_Entrada_Novo"))
        return CallForm::MainForm;
    if (printExports.contains(exportName))
        return CallForm::Print;
    return std::nullopt;
}

} // namespace host
