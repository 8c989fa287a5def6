#include <memory>

#include "edoc/support/ManagerCallbacks.h"
#include "frame/U_NORVA.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "platform/core/ModuleError.h"
#include "workbench/Rotinas.h"

namespace workbench {

namespace {

double primeiroDocumento(const Entradas& entradas, const QString& falta)
{
    bool ok = false;
    const double valor = entradas.documentos.isEmpty() ? 0 : entradas.documentos.front().toDouble(&ok);
    if (!ok || valor <= 0)
        throw core::ModuleError(falta);
    return valor;
}

// As the order-routing form opens the trip-monitoring form for one of its hidden buttons: the
// company and what it hands over set, the form shown without a window and the button pressed; the
// form's log goes to the manager's, line by line in its colours.
void pressiona(const Entradas& entradas, IManagerCallbacks& gerenciador,
    const std::function<void(TF_IntegracaoMonitoramentoViagens&)>& preparaEAperta)
{
    auto form = std::make_unique<TF_IntegracaoMonitoramentoViagens>(nullptr);
    F_IntegracaoMonitoramentoViagens = form.get();
    form->vCodigoEmpresa = int(entradas.empresa);
    form->FormShow(nullptr);
    preparaEAperta(*form);
    for (int i = 0; i < form->memoRetorno.LineCount(); ++i)
        gerenciador.exibirLog(form->memoRetorno.Line(i), form->memoRetorno.LineColor(i));
}

} // namespace

void RoteirizacaoEnviaPedidos(const Entradas& entradas, IManagerCallbacks& gerenciador)
{
    if (entradas.pedidos.empty())
        throw core::ModuleError(QStringLiteral("Informe os pedidos."));
    // The orders selected in the opener's list, under key 1.
    NovaQuery({ "DELETE NORVA.CLAUSULA_IN WHERE CHAVE = 1" })->ExecSQL();
    for (const double pedido : entradas.pedidos)
        NovaQuery(
            { "INSERT INTO NORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, :NUMERO)" }, { { "NUMERO", pedido } })
            ->ExecSQL();
    pressiona(entradas, gerenciador, [&](TF_IntegracaoMonitoramentoViagens& f) {
        f.vDescricaoTipoCliente = entradas.operacao;
        f.btnEnviaPedidosClick(&f.btnEnviaPedidos);
    });
}

void RoteirizacaoEnviaCarga(const Entradas& entradas, IManagerCallbacks& gerenciador)
{
    const double equipamento
        = primeiroDocumento(entradas, QStringLiteral("Informe o código do veículo em \"Documentos\"."));
    pressiona(entradas, gerenciador, [&](TF_IntegracaoMonitoramentoViagens& f) {
        f.vCodigoEquipamento = equipamento;
        f.btnEnviaCargaClick(&f.btnEnviaCarga);
    });
}

void RoteirizacaoObterRotas(const Entradas& entradas, IManagerCallbacks& gerenciador)
{
    pressiona(entradas, gerenciador, [&](TF_IntegracaoMonitoramentoViagens& f) {
        f.vFretePadrao = entradas.operacao;
        f.btnProcessaRetornoClick(&f.btnProcessaRetorno);
    });
}

void RoteirizacaoCancelarRota(const Entradas& entradas, IManagerCallbacks& gerenciador)
{
    const double retorno = primeiroDocumento(
        entradas, QStringLiteral("Informe o retorno do roteirizador (id) em \"Documentos\"."));
    pressiona(entradas, gerenciador, [&](TF_IntegracaoMonitoramentoViagens& f) {
        f.vidRetornoRoteirizador = retorno;
        f.btnCancelaRotaClick(&f.btnCancelaRota);
    });
}

} // namespace workbench
