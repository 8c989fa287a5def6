/*
 * Opens the manager's document dialogs one at a time: observations, EPEC contingency, receipt
 * printing and slip message. Each routine makes its dialog with the manager as owner, shows it
 * modally and destroys it on return. What a dialog leaves behind is read from its members after it
 * closes and before it is destroyed. Only the observations routine needs a selection; it also
 * prepares the query the dialog edits.
 */
#include <memory>

#include "edoc/dialogs/ContingenciaEPEC.h"
#include "edoc/dialogs/ImpressaoComprovantes.h"
#include "edoc/dialogs/MensagemBoleto.h"
#include "edoc/dialogs/Observacao.h"
#include "edoc/support/EdocTipos.h"
#include "frame/U_NORVA.h"
#include "platform/core/ModuleError.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "workbench/Rotinas.h"

namespace workbench {

namespace {

// The manager of the workbench is a form of the module: the dialogs are owned by it and reach it as
// the manager forms would hand themselves over.
ui::Component* formulario(IManagerCallbacks& gerenciador)
{
    // A cast across to the component side of the same object; it gives null when the manager is
    // not a component.
    return dynamic_cast<ui::Component*>(&gerenciador);
}

// The first selected document's text as the manager's record of it shows it.
std::unique_ptr<db::Query> textoDoDocumento(const QString& tipo, double id)
{
    // Each query renames its own column to OBSERVACOES, so the dialog meets one field name
    // whatever the table. "ne" reads the incoming invoice, "ct" the CT-e, and any other type the
    // outgoing invoice.
    std::unique_ptr<db::Query> q;
    if (tipo == u"ne")
        q = NovaQuery({ "SELECT OBSERVACOES_ADICIONAIS OBSERVACOES FROM NORVA_MAT.NOTA_ENTRADA",
                          " WHERE ID_NOTA_FISCAL = :ID" },
            { { "ID", id } });
    else if (tipo == u"ct")
        q = NovaQuery({ "SELECT OBSERVACOES_GERAIS OBSERVACOES FROM NORVA_FIS.CTE WHERE ID_CTE = :ID" },
            { { "ID", id } });
    else
        q = NovaQuery({ "SELECT OBSERVACOES_CORPO OBSERVACOES FROM NORVA_MAT.NOTA_SAIDA",
                          " WHERE ID_NOTA_FISCAL = :ID" },
            { { "ID", id } });
    // What the clerk types stays in the record until the dialog writes it.
    q->SetCachedUpdates(true);
    q->Open();
    // Handed over already open; the caller owns it and must keep it alive while a data source
    // points at it.
    return q;
}

QString simNao(bool valor)
{
    return valor ? QStringLiteral("sim") : QStringLiteral("não");
}

} // namespace

// Shows the observations of the first selected document, then logs the type, the size of the
// selection and the status.
void ObservacaoDocumento(const Entradas& entradas, IManagerCallbacks& gerenciador)
{
    // Lowercased because the comparisons below use lowercase: "CT" becomes "ct". An empty
    // operation counts as "ne".
    const QString tipo = entradas.operacao.isEmpty() ? QStringLiteral("ne") : entradas.operacao.toLower();
    auto* manager = dynamic_cast<IImplementsEdoc*>(&gerenciador);
    // Only "ct" uses the CT-e selection; both invoice types share the other one, and the key field
    // below follows the same split.
    db::Query* selecao = tipo == u"ct" ? manager->selecionarCTe() : manager->selecionarNFe();
    if (selecao->IsEmpty())
        throw core::ModuleError(
            QStringLiteral("Informe os documentos (ids) selecionados em \"Documentos\"."));
    selecao->First();
    const QString situacao = selecao->FieldByName(QStringLiteral("SITUACAO"))->AsString();
    const double id
        = selecao->FieldByName(tipo == u"ct" ? QStringLiteral("ID_CTE") : QStringLiteral("ID_NOTA_FISCAL"))
              ->AsFloat();
    // Count and status are taken before the dialog opens, so the log describes the selection as it
    // stood then.
    const int selecionados = selecao->RecordCount();
    const std::unique_ptr<db::Query> texto = textoDoDocumento(tipo, id);
    // Query, data source and dialog are declared in this order so that they are destroyed in
    // reverse: the dialog goes first, while what it points at still exists.
    db::DataSource dsTexto(texto.get());

    const auto dialogo = std::make_unique<TF_eDocObservacao>(formulario(gerenciador));
    dialogo->prc_set_situacaoDocumento(situacao);
    dialogo->prc_set_tipoObservacao(tipo);
    dialogo->prc_set_database(db::Database::byName(QString::fromLatin1(kDataBase)));
    dialogo->prc_set_dsObservacoes(&dsTexto);
    dialogo->prc_set_telaEdoc(manager);
    dialogo->ShowModal();
    gerenciador.exibirLog(QStringLiteral("Observações (%1) de %2 documento(s) selecionado(s), situação %3.")
                              .arg(tipo)
                              .arg(selecionados)
                              .arg(situacao),
        ui::clBlack);
}

// The modal result is ignored and nothing is logged here, whichever way the dialog closes.
void ContingenciaEPEC(const Entradas&, IManagerCallbacks& gerenciador)
{
    const auto dialogo = std::make_unique<TF_eDocContingenciaEPEC>(formulario(gerenciador));
    dialogo->ShowModal();
}

void ImpressaoComprovantes(const Entradas&, IManagerCallbacks& gerenciador)
{
    const auto dialogo = std::make_unique<TF_eDoc_Impressao_Comprovantes>(formulario(gerenciador));
    // Any result but mrOk counts as cancelled, and the choices in the dialog are then not read.
    if (dialogo->ShowModal() != ui::mrOk) {
        gerenciador.exibirLog(QStringLiteral("Impressão de comprovantes cancelada."), ui::clBlack);
        return;
    }
    // The closed dialog still holds its controls. With only the delivery receipt ticked and
    // vVisualiza set, the line reads "Comprovante de Entrega: sim; Relação de Canhotos: não;
    // visualizar."
    gerenciador.exibirLog(
        QStringLiteral("Comprovante de Entrega: %1; Relação de Canhotos: %2; %3.")
            .arg(simNao(dialogo->cbxComprovanteEntrega.Checked()),
                simNao(dialogo->cbxRelacaoCanhotos.Checked()),
                dialogo->vVisualiza ? QStringLiteral("visualizar") : QStringLiteral("imprimir")),
        ui::clBlack);
}

void MensagemBoleto(const Entradas&, IManagerCallbacks& gerenciador)
{
    const auto dialogo = std::make_unique<TF_eDoc_MensagemBoleto>(formulario(gerenciador));
    // The global points at this dialog while it is shown. Declared after the dialog, this guard is
    // destroyed before it, so its scope ends while the dialog still exists.
    const core::ScopedValue<TF_eDoc_MensagemBoleto*> global(F_eDoc_MensagemBoleto, dialogo.get());
    dialogo->ShowModal();
    gerenciador.exibirLog(QStringLiteral("RespostaTela = %1").arg(dialogo->RespostaTela), ui::clBlack);
}

} // namespace workbench
