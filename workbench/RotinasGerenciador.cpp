// The roads of the manager's own workers and dialogs: the CF-e client of the SAT manager, the
// number-range disablement, the NFS-e key and the next-number confirmation, each driven as the
// manager forms drive them.

#include <memory>

#include "edoc/dialogs/InutilizacaoCTe.h"
#include "edoc/dialogs/InutilizacaoEdoc.h"
#include "edoc/dialogs/SetaChaveNFSe.h"
#include "edoc/dialogs/ValidaNumeroNota.h"
#include "edoc/support/ComponentesEdoc.h"
#include "edoc/support/GerenciadorSubstituto.h"
#include "edoc/support/SAT.h"
#include "frame/U_NORVA.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "workbench/Rotinas.h"

namespace workbench {

namespace {

// A missing entry and a blank one count as the same: value() gives an empty string past the end of
// the list, so either way the road stops with a message naming what was expected. The index counts
// from 0.
QString documento(const Entradas& e, int indice, const char* nome)
{
    const QString valor = e.documentos.value(indice).trimmed();
    if (valor.isEmpty())
        throw core::ModuleError(QStringLiteral("Informe %1 em \"Documentos\".").arg(QString::fromUtf8(nome)));
    return valor;
}

// The coupon id is the first entry of "Documentos". The roads that use it read it before they
// build their TSAT, so text such as "12a" stops them before the SAT client exists.
double cupom(const Entradas& e)
{
    bool ok = false;
    const double id = documento(e, 0, "o id do cupom").toDouble(&ok);
    if (!ok)
        throw core::ModuleError(QStringLiteral("O id do cupom deve ser um número."));
    return id;
}

void registraRetorno(IManagerCallbacks& g, const QString& operacao, const TRetornoManager& r)
{
    // All six values go into one arg() call, so a percent sign inside a returned description is
    // not taken for a further placeholder. Situations "A" and "C" log green; any other value, an
    // empty one included, logs red.
    g.exibirLog(QStringLiteral("%1: situação \"%2\", %3 %4 (cupom %5, chave %6)")
                    .arg(operacao, r.situacao, r.codigoRetorno, r.descricaoRetorno, r.numero_documento,
                        r.chaveAcesso),
        r.situacao == u"A" || r.situacao == u"C" ? ui::clGreen : ui::clRed);
}

// The callbacks interface is not itself a component, so the owner is found by a cast at run time.
// A manager that is no component gives null, and the dialog is then built without an owner.
ui::Component* dono(IManagerCallbacks& g)
{
    return dynamic_cast<ui::Component*>(&g);
}

} // namespace

void SatEnviar(const Entradas& e, IManagerCallbacks& g)
{
    const double id = cupom(e);
    TSAT sat(id, tcDBE);
    // The print form and printer belong to the till, so the coupon is joined to its PDV row to
    // reach them.
    auto parametros = NovaQuery(
        {
            "SELECT P.FORMA_IMPRESSAO, P.NFCE_IMPRESSORA",
            "  FROM NORVA_PDV.CUPOM C, NORVA_PDV.PDV P",
            " WHERE P.SEQUENCIAL_PDV = C.SEQUENCIAL_PDV",
            "   AND C.ID_CUPOM = :ID_CUPOM",
        },
        { { "ID_CUPOM", id } });
    // Opened before the send, because enviarCFESat is handed the query itself and not the two
    // values.
    parametros->Open();
    TNFCe cfe;
    // The same id goes to both the client and the document record, so the two speak of one coupon.
    cfe.id_NFCe = id;
    cfe.TipoEnvio = TeCFE;
    registraRetorno(g, QStringLiteral("Envio do CF-e"), sat.enviarCFESat(0, cfe, *parametros, nullptr));
}

void SatConsultar(const Entradas& e, IManagerCallbacks& g)
{
    TSAT sat(cupom(e), tcDBE);
    // Only a record that is not found is answered here, with its own text as a red line. Any other
    // failure passes to the caller, which logs it with the road's name in front.
    try {
        registraRetorno(g, QStringLiteral("Consulta do CF-e"), sat.ConsultarCFeSAT());
    } catch (const TRegistroNaoEncontrado& naoEncontrado) {
        g.exibirLog(naoEncontrado.text(), ui::clRed);
    }
}

void SatCancelar(const Entradas& e, IManagerCallbacks& g)
{
    // The id is checked here and the key only in the call below, so when both are missing the
    // message asks for the id first.
    TSAT sat(cupom(e), tcDBE);
    registraRetorno(g, QStringLiteral("Cancelamento do CF-e"),
        sat.CancelarCFESAT(documento(e, 1, "a chave de acesso"), e.operacao));
}

void SatImprimir(const Entradas& e, IManagerCallbacks& g)
{
    TSAT sat(cupom(e), tcDBE);
    // The text that ImprimirCFE returns is logged as it comes, in black, since nothing here judges
    // it a success or a failure.
    g.exibirLog(QStringLiteral("Extrato do CF-e: ") + sat.ImprimirCFE(documento(e, 1, "a chave de acesso")),
        ui::clBlack);
}

// As the manager forms open it: owned by the manager, the kind set, shown modally. The in-process
// manager's NF-e component is set up for the company first, as its factory does.
void Inutilizacao(const Entradas& e, IManagerCallbacks& g, double notaServico)
{
    auto* substituto = dynamic_cast<TGerenciadorSubstituto*>(&g);
    // The component is created only when the in-process manager has none yet, so a second run on
    // the same manager keeps the first one. Other managers skip this step.
    if (substituto && substituto->variante() == TGerenciadorSubstituto::Variante::Nativo
        && !substituto->fcNFe)
        substituto->fcNFe = CriaComponenteNFe(static_cast<int>(e.empresa));
    const auto f = std::make_unique<TF_Inutilizacao_eDoc>(dono(g), &g);
    // The kind is set before the modal call, which does not return until the dialog is closed.
    f->setarTipoInutilizacao(notaServico);
    f->ShowModal();
}

// The server manager opens the CT-e dialog, with the emitter id of "Documentos" when given; the
// in-process manager answers that the tax authority switched the service off.
void InutilizacaoCTe(const Entradas& e, IManagerCallbacks& g)
{
    auto* substituto = dynamic_cast<TGerenciadorSubstituto*>(&g);
    if (substituto && substituto->variante() == TGerenciadorSubstituto::Variante::Nativo) {
        ui::MessageDlg(
            QStringLiteral("A partir de 24/04/2023 para ambientes de homologação e 26/06/2023 para "
                           "ambientes de produção o serviço de Inutilização de CT-e será "
                           "desativado pela SEFAZ conforme Norma Técnica 2023.001"),
            ui::mtError, ui::mbOK);
        return;
    }
    const auto f = std::make_unique<TF_Inutilizacao_CTe>(dono(g));
    // An empty "Documentos" reads as 0, so the emitter is optional here, unlike the entries
    // fetched through documento().
    f->fncSetEmitente(e.documentos.value(0).trimmed().toDouble());
    f->ShowModal();
}

void SetaChaveNFSe(const Entradas& e, IManagerCallbacks& g)
{
    const auto f = std::make_unique<TF_eDocSetaChaveNFSe>(dono(g));
    // The RPS number is required and is filled in before the dialog shows. The log line reads it
    // back from the field afterwards, so it names the number the dialog held when it closed.
    f->edNFSe.SetText(documento(e, 0, "o número do RPS"));
    const int resultado = f->ShowModal();
    g.exibirLog(resultado == ui::mrOk
            ? QStringLiteral("Chave aplicada à NFS-e do RPS %1.").arg(f->edNFSe.Text())
            : QStringLiteral("Nenhuma chave aplicada."),
        ui::clBlack);
}

void ValidaNumeroNota(const Entradas& e, IManagerCallbacks& g)
{
    const auto f = std::make_unique<TF_eDocValidaNumeroNota>(nullptr);
    f->v_numero_nota = documento(e, 0, "o próximo número da nota").toDouble();
    // Only mrOk counts as a confirmation; closing the dialog in any other way logs the red line.
    // Nothing is printed here, the answer is only logged.
    const bool imprime = f->ShowModal() == ui::mrOk;
    g.exibirLog(imprime ? QStringLiteral("Número confirmado: as notas seriam impressas.")
                        : QStringLiteral("Impressão cancelada."),
        imprime ? ui::clGreen : ui::clRed);
}

} // namespace workbench
