#pragma once

// The roads of the workbench: each drives one routine or form that only a manager form's tab would
// otherwise call, doing exactly what that caller does with the inputs the workbench gives it.

#include <functional>
#include <vector>

#include <QString>
#include <QStringList>

class IManagerCallbacks;

namespace workbench {

// What a person typed into the workbench, read once for the run.
struct Entradas {
    double empresa = 0;
    double romaneio = 0;
    std::vector<double> pedidos;
    std::vector<double> titulos;
    QStringList documentos;
    QString operacao;
};

struct Rotina {
    QString nome; // the routine or form it drives
    // The manager tabs the road's caller has on show.
    bool abaRomaneio = false;
    bool abaNFe = false;
    bool abaNFSe = false;
    // Runs the road; what its caller would log goes to the manager's log.
    std::function<void(const Entradas&, IManagerCallbacks&)> executa;
};

// In the order the workbench lists them.
const std::vector<Rotina>& rotinas();

// The roads themselves.
void ConsultaNotasDestinadas(const Entradas& entradas, IManagerCallbacks& gerenciador);
// `tipo` "FAT" posts the shipping list given, "OP" and "EP" the production table in "Documentos".
void Post_Reclassificacao(const Entradas& entradas, IManagerCallbacks& gerenciador, const QString& tipo);
// The CF-e client: the coupon id is the first of "Documentos", its access key the second (cancel and
// print).
void SatEnviar(const Entradas& entradas, IManagerCallbacks& gerenciador);
void SatConsultar(const Entradas& entradas, IManagerCallbacks& gerenciador);
void SatCancelar(const Entradas& entradas, IManagerCallbacks& gerenciador);
void SatImprimir(const Entradas& entradas, IManagerCallbacks& gerenciador);
// The disablement dialog of NF-e (0) or NFS-e (1), opened by the manager of the chosen variant.
void Inutilizacao(const Entradas& entradas, IManagerCallbacks& gerenciador, double notaServico);
// The CT-e disablement dialog, for the emitter id in "Documentos" (the company's own carrier when
// empty); only the server variant opens it.
void InutilizacaoCTe(const Entradas& entradas, IManagerCallbacks& gerenciador);
// The NFS-e key dialog for the RPS in "Documentos"; the number confirmation for the next number there.
void SetaChaveNFSe(const Entradas& entradas, IManagerCallbacks& gerenciador);
void ValidaNumeroNota(const Entradas& entradas, IManagerCallbacks& gerenciador);
// The endorsement of the CT-e in "Documentos" at its insurer; "C" in "Operação" cancels it.
void EnviaAverbacao(const Entradas& entradas, IManagerCallbacks& gerenciador);
// The bank-slip worker over the stored slips of the titles given, and a bank account's slip-number
// range check.
void ImpressaoBoleto(const Entradas& entradas, IManagerCallbacks& gerenciador);
void FaixaNossoNumero(const Entradas& entradas, IManagerCallbacks& gerenciador);
// One title's slip filled, checked and written to a PDF, the first of the titles given.
void PreencheTituloBoleto(const Entradas& entradas, IManagerCallbacks& gerenciador);
// The generation run with the operation and its flags in "Operação".
void GerenciarGeracaoBoleto(const Entradas& entradas, IManagerCallbacks& gerenciador);
void DivergenciaHomologacao(const Entradas& entradas, IManagerCallbacks& gerenciador);
void Duplicata(const Entradas& entradas, IManagerCallbacks& gerenciador);
// The outgoing invoice's key in "Documentos"; the caller kind ("E-DOC" unless given) in "Operação".
void IncluiBoletosPlugBoleto(const Entradas& entradas, IManagerCallbacks& gerenciador);

// The trip-monitoring form over the company and the list: as the manager forms send it, and shown
// for a person to press its buttons.
void IntegracaoMonitoramentoViagens(const Entradas& entradas, IManagerCallbacks& gerenciador);
void IntegracaoMonitoramentoViagensTela(const Entradas& entradas, IManagerCallbacks& gerenciador);
// The same form's order-routing buttons, as the order-routing form presses them: "Envia Pedidos"
// over the orders given (the customer type's name in "Operação"), "Envia Carga" for the vehicle
// first in "Documentos", "Processa Retorno" (the default freight modality in "Operação") and
// "Cancelar Rotas" for the routing return first in "Documentos".
void RoteirizacaoEnviaPedidos(const Entradas& entradas, IManagerCallbacks& gerenciador);
void RoteirizacaoEnviaCarga(const Entradas& entradas, IManagerCallbacks& gerenciador);
void RoteirizacaoObterRotas(const Entradas& entradas, IManagerCallbacks& gerenciador);
void RoteirizacaoCancelarRota(const Entradas& entradas, IManagerCallbacks& gerenciador);

// The SOAP trip send of a list of layout "R", its cancellation with the protocol the list holds,
// and the traceability send of the list's orders, each logged as the manager forms log them.
void EnviaViagemMonitoramentoRoad(const Entradas& entradas, IManagerCallbacks& gerenciador);
void CancelaViagemMonitoramentoRoad(const Entradas& entradas, IManagerCallbacks& gerenciador);
void EnviaRomaneioSafeTraceRoad(const Entradas& entradas, IManagerCallbacks& gerenciador);

// One card-checkout operation (by its name, OperacoesCieloCheckout) on the first order given.
const QStringList& OperacoesCieloCheckout();
void CieloCheckout(const Entradas& entradas, IManagerCallbacks& gerenciador, const QString& operacao);

// The manager's small dialogs, opened as the manager forms open them. The observations take the
// selected documents' ids in "Documentos" and the observation type ("ne", "ct", "ns") in "Operação".
void ObservacaoDocumento(const Entradas& entradas, IManagerCallbacks& gerenciador);
void ContingenciaEPEC(const Entradas& entradas, IManagerCallbacks& gerenciador);
void ImpressaoComprovantes(const Entradas& entradas, IManagerCallbacks& gerenciador);
void MensagemBoleto(const Entradas& entradas, IManagerCallbacks& gerenciador);
// The cancellation dialog of the manager variant for the invoices (ids) in "Documentos".
void Cancelamento(const Entradas& entradas, IManagerCallbacks& gerenciador);
// The CT-e documents print over the CT-e ids in "Documentos" (key 16 of NORVA.CLAUSULA_IN).
void ImpressaoDocumentos(const Entradas& entradas, IManagerCallbacks& gerenciador);
// The template print: shown; or, with a template and shipping lists in "Documentos" ("9 101 102"),
// the commitment term printed without the form, the lists one per line in SEQUENCIAL_ROMANEIO.
void ImprimeDocumento(const Entradas& entradas, IManagerCallbacks& gerenciador);
// The certificate and guide print of the standalone invoice whose key and number are in "Documentos"
// ("501 9001"), of the company in "Empresa".
void CertificadoNotaAvulsa(const Entradas& entradas, IManagerCallbacks& gerenciador);
// The invoice layouts' list; the paper form "Custom" of 18 by 18 centimetres the managers choose.
void LayoutNotaFiscal(const Entradas& entradas, IManagerCallbacks& gerenciador);
void SetCustomForm(const Entradas& entradas, IManagerCallbacks& gerenciador);

} // namespace workbench
