/*
 * Finds a print routine by its export name in a constant table built at compile time.
 */
#include "purchase/invoices/rules/ExportacoesImpressao.h"

#include <iterator>

#include "printing/purchase/LayoutsNotaEntrada.h"

namespace {

struct ExportacaoImpressao {
    const char* nome;
    RotinaImpressaoNota rotina;
};

// Each pair of the export list becomes one row: the name turned into text and the layout's
// address, so both come from one entry.
#define NORVA_PRINT_EXPORT_ENTRY(exportName, layout) { #exportName, &layout },
constexpr ExportacaoImpressao kExportacoes[] = { NORVA_PURCHASE_PRINT_EXPORTS(NORVA_PRINT_EXPORT_ENTRY) };
#undef NORVA_PRINT_EXPORT_ENTRY

} // namespace

RotinaImpressaoNota RotinaExportadaImpressao(const QString& nomeExportacao)
{
    for (const ExportacaoImpressao& e : kExportacoes)
        if (nomeExportacao == QLatin1String(e.nome))
            return e.rotina;
    return nullptr;
}
