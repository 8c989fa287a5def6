// The cancellation dialog of the manager variant chosen, over the invoices of "Documentos", logging
// what the manager receives from it.

#include <memory>

#include "edoc/dialogs/CancelamentoEdoc.h"
#include "edoc/support/GerenciadorSubstituto.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "workbench/Rotinas.h"

namespace workbench {

// The invoices come from the manager's own selection query, which is why the entries parameter is
// unnamed. The company of its current row decides the sales parameters; the dialog then reports to
// the manager, whose record is copied into d for the log line.
void Cancelamento(const Entradas&, IManagerCallbacks& gerenciador)
{
    // A cast to a reference: any other kind of manager raises std::bad_cast here instead of giving
    // null.
    auto& manager = dynamic_cast<TGerenciadorSubstituto&>(gerenciador);
    db::Query& selecao = *manager.selecionarNFe();
    if (selecao.IsEmpty())
        throw core::ModuleError(QStringLiteral("Informe as notas (ids) selecionadas em \"Documentos\"."));
    db::Query& parametros = gerenciador.Q_ParametrosVendas();
    // The query belongs to the manager and may still be open for another company, so it is closed
    // before the new parameter is set and reopened to read that company's row.
    parametros.Close();
    parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        ->SetAsFloat(selecao.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    parametros.Open();

    bool varios = false;
    TDadosCancelamento d;
    // The native variant is handed both queries and a callback; the other dialog gets only the
    // manager.
    if (manager.variante() == TGerenciadorSubstituto::Variante::Nativo) {
        const auto dialogo = std::make_unique<TF_eDocNFeCancelamento>(&manager, selecao, parametros,
            gerenciador.TabSheetRomaneioVisivel(),
            [&gerenciador](ui::Component* sender) { gerenciador.InformacoesDoCancelamento(sender); });
        dialogo->MemoJustificativaCancelamento.SetText(QString());
        dialogo->validaReimpressao(QStringLiteral("NFE"));
        dialogo->ShowModal();
        // The manager takes what it acts on before the dialog goes, whose destruction reports again.
        d = manager.cancelamento();
        varios = dialogo->vVariosDocumentosComLeitor;
    } else {
        const auto dialogo = std::make_unique<TF_eDocCancelamento>(gerenciador);
        dialogo->validaReimpressao(QStringLiteral("NFE"));
        dialogo->ShowModal();
        d = manager.cancelamento();
        // Read inside the block because the dialog is destroyed at its closing brace.
        varios = dialogo->vVariosDocumentosComLeitor;
    }
    // Green marks a confirmed cancellation, black one given up. The last placeholder stays empty
    // unless varios is set, when the line ends in ", por documento.".
    gerenciador.exibirLog(
        QStringLiteral("Cancelamento %1: justificativa \"%2\", motivo %3, reimprime %4, recepção %5, "
                       "pedido destino %6%7.")
            .arg(d.cancelamento_nota ? QStringLiteral("confirmado") : QStringLiteral("desistido"),
                d.justificativa, d.motivo)
            .arg(d.reimprime)
            .arg(d.id_recepcao_produto)
            .arg(d.sequencial_pedido_destino)
            .arg(varios ? QStringLiteral(", por documento") : QString()),
        d.cancelamento_nota ? ui::clGreen : ui::clBlack);
}

} // namespace workbench
