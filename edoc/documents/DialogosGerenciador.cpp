/*
 * Registers three callbacks, each of which builds its form, runs it and destroys it when the call
 * ends, so no form is kept between uses.
 */
#include "edoc/documents/DialogosGerenciador.h"

#include <memory>

#include "edoc/documents/ImpressaoDocumentos.h"
#include "edoc/documents/ImprimeDocumento.h"
#include "edoc/server/DialogosDocumentos.h"
#include "edoc/support/ManagerCallbacks.h"

void RegistraDialogosGerenciador(TabelaExportacoesModulo exportacoes)
{
    // The certificate callback holds its own copy of the export table, so it does not depend on
    // this function's parameter staying alive.
    RegistraDialogosDocumentos({
        [](IManagerCallbacks& gerenciador) {
            // A manager that is not a component gives a null owner.
            const auto form = std::make_unique<TF_eDocImpressaoDocumentos>(
                dynamic_cast<ui::Component*>(&gerenciador), &gerenciador);
            form->ShowModal();
        },
        [exportacoes](const TNotaCertificado& nota) {
            const auto dialogo = std::make_unique<TF_Rel_Nota_Avulsa_Certificado_Inspecao>(nullptr,
                NotaAvulsaCertificado { nota.sequencialNotaSaida, nota.numero, nota.codigoEmpresa },
                exportacoes);
            dialogo->ShowModal();
        },
        [](double modelo, const QVariantMap& parametros) {
            const auto form = std::make_unique<TF_ImprimeDocumento>(nullptr);
            form->ImprimeDocumentoSemTela(modelo, parametros, &form->B_Visualiza);
        },
    });
}
