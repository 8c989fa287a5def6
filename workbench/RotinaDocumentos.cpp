// The template prints a manager form opens: the CT-e documents print over the selected CT-e, and
// the template print, shown or printing the commitment term without the form.

#include <memory>

#include "edoc/documents/ImpressaoDocumentos.h"
#include "edoc/documents/ImprimeDocumento.h"
#include "edoc/support/ManagerCallbacks.h"
#include "frame/U_NORVA.h"
#include "platform/core/ModuleError.h"
#include "workbench/Rotinas.h"

namespace workbench {

void ImpressaoDocumentos(const Entradas& entradas, IManagerCallbacks& gerenciador)
{
    std::vector<double> ctes;
    for (const QString& texto : entradas.documentos) {
        bool ok = false;
        const double id = texto.toDouble(&ok);
        if (ok && id > 0)
            ctes.push_back(id);
    }
    if (ctes.empty())
        throw core::ModuleError(QStringLiteral("Informe os CT-e (ids) selecionados em \"Documentos\"."));
    // As the manager forms open it: the selected CT-e under key 16.
    NovaQuery({ "DELETE NORVA.CLAUSULA_IN WHERE CHAVE = 16" })->ExecSQL();
    for (const double id : ctes)
        NovaQuery(
            { "INSERT INTO NORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (16, :NUMERO)" }, { { "NUMERO", id } })
            ->ExecSQL();
    const auto form = std::make_unique<TF_eDocImpressaoDocumentos>(
        dynamic_cast<ui::Component*>(&gerenciador), &gerenciador);
    form->ShowModal();
    gerenciador.exibirLog(
        QStringLiteral("Impressão de documentos de %1 CT-e.").arg(ctes.size()), ui::clBlack);
}

void ImprimeDocumento(const Entradas& entradas, IManagerCallbacks& gerenciador)
{
    const auto form = std::make_unique<TF_ImprimeDocumento>(dynamic_cast<ui::Component*>(&gerenciador));
    if (entradas.documentos.size() < 2) {
        form->ShowModal();
        return;
    }
    // As the manager forms print the commitment term: the shipping lists one to a line.
    const double modelo = entradas.documentos.first().toDouble();
    const QString romaneios = entradas.documentos.mid(1).join(QStringLiteral("\r\n"));
    form->ImprimeDocumentoSemTela(
        modelo, { { QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneios } }, &form->B_Visualiza);
    gerenciador.exibirLog(QStringLiteral("Termo de compromisso (modelo %1) de %2 romaneio(s).")
                              .arg(modelo)
                              .arg(entradas.documentos.size() - 1),
        ui::clBlack);
}

} // namespace workbench
