/*
 * Runs one Cielo checkout operation, chosen by name, for the first order given. The name is looked
 * up in a table of member function pointers that share one signature, so a single call site serves
 * them all. A separate list offers the same names to callers, and the two have to agree. Results
 * travel as text: "OK" is success and anything else becomes the exception's message.
 */
#include "edoc/support/ManagerCallbacks.h"
#include "integrations/api/U_CieloCheckout.h"
#include "platform/core/ModuleError.h"
#include "workbench/Rotinas.h"

namespace workbench {

namespace {

using Metodo = QString (TCieloCheckout::*)(const QString&, QString&);

// The match is exact and case-sensitive; an unknown name gives null, which the caller must test
// before calling through it.
Metodo metodo(const QString& operacao)
{
    // A name added here also belongs in OperacoesCieloCheckout, or it would work without being
    // listed; a name only in that list would be refused as unknown.
    static const std::pair<const char*, Metodo> tabela[] = {
        { "CriarLinkPagamento", &TCieloCheckout::CriarLinkPagamento },
        { "AtualizarLinkPagamento", &TCieloCheckout::AtualizarLinkPagamento },
        { "ConsultarLinkPagamento", &TCieloCheckout::ConsultarLinkPagamento },
        { "ExcluirLinkPagamento", &TCieloCheckout::ExcluirLinkPagamento },
        { "ConsultarPagamentoIDLink", &TCieloCheckout::ConsultarPagamentoIDLink },
        { "ConsultarPagamentoCheckoutOrderNumber", &TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber },
        { "CapturarTransacao", &TCieloCheckout::CapturarTransacao },
        { "CancelarTransacao", &TCieloCheckout::CancelarTransacao },
    };
    for (const auto& [nome, m] : tabela) {
        if (operacao == QLatin1String(nome))
            return m;
    }
    return nullptr;
}

} // namespace

const QStringList& OperacoesCieloCheckout()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const QStringList lista = { QStringLiteral("CriarLinkPagamento"),
        QStringLiteral("AtualizarLinkPagamento"), QStringLiteral("ConsultarLinkPagamento"),
        QStringLiteral("ExcluirLinkPagamento"), QStringLiteral("ConsultarPagamentoIDLink"),
        QStringLiteral("ConsultarPagamentoCheckoutOrderNumber"), QStringLiteral("CapturarTransacao"),
        QStringLiteral("CancelarTransacao") };
    return lista;
}

// As the manager forms call the checkout for an order of their documents: any result but "OK" is
// an error to show; the checkout's reply goes to the log.
void CieloCheckout(const Entradas& entradas, IManagerCallbacks& gerenciador, const QString& operacao)
{
    if (entradas.pedidos.empty())
        throw core::ModuleError(QStringLiteral("Informe o pedido."));
    const Metodo m = metodo(operacao);
    // Checked before anything is logged or the checkout object is made.
    if (!m)
        throw core::ModuleError(QStringLiteral("Operação do checkout desconhecida: %1").arg(operacao));
    // Fixed format without decimals: the default keeps six significant digits and would turn order
    // 12345678 into exponent notation.
    const QString pedido = QString::number(entradas.pedidos.front(), 'f', 0);
    gerenciador.exibirLog(
        QStringLiteral("Checkout Cielo: %1 do pedido %2").arg(operacao, pedido), ui::clBlack);
    TCieloCheckout checkout;
    QString retorno;
    const QString resultado = (checkout.*m)(pedido, retorno);
    // The reply is logged before the result is judged, so it also reaches the log when the
    // operation fails.
    if (!retorno.isEmpty())
        gerenciador.exibirLog(QStringLiteral("Retorno: ") + retorno, ui::clBlack);
    if (resultado != u"OK")
        throw core::ModuleError(resultado);
    gerenciador.exibirLog(QStringLiteral("%1 do pedido %2 concluída.").arg(operacao, pedido), ui::clGreen);
}

} // namespace workbench
