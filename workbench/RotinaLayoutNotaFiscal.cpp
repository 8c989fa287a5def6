// The invoice layouts' list, shown as no module shows it, and the paper form the manager forms
// choose before a dot-matrix print ("Custom", 18 by 18 centimetres).

#include <memory>

#include "edoc/documents/LayoutNotaFiscal.h"
#include "edoc/support/ManagerCallbacks.h"
#include "platform/report/Output.h"
#include "workbench/Rotinas.h"

namespace workbench {

void LayoutNotaFiscal(const Entradas&, IManagerCallbacks& gerenciador)
{
    const auto lista = std::make_unique<TF_LayoutNotaFiscal>(dynamic_cast<ui::Component*>(&gerenciador));
    lista->ShowModal();
}

void SetCustomForm(const Entradas&, IManagerCallbacks& gerenciador)
{
    // As the managers do: the list made for this alone, the form set, the list freed.
    {
        const auto lista = std::make_unique<TF_LayoutNotaFiscal>(dynamic_cast<ui::Component*>(&gerenciador));
        lista->SetCustomForm(QStringLiteral("Custom"), 18, 18);
    }
    const QString escolhido = report::chosenForm(QString());
    const auto tamanho = report::customForm(escolhido);
    if (escolhido.isEmpty() || !tamanho)
        gerenciador.exibirLog(
            QStringLiteral("Nenhuma impressora instalada: nenhum formulário escolhido."), ui::clBlack);
    else
        gerenciador.exibirLog(
            QStringLiteral("Formulário \"%1\" de %2 x %3 mm escolhido para a impressora padrão.")
                .arg(escolhido)
                .arg(tamanho->width())
                .arg(tamanho->height()),
            ui::clBlack);
}

} // namespace workbench
