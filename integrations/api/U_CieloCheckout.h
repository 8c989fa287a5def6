#pragma once

// Card payment of sales orders through the checkout's payment links: each operation loads the
// order, calls the checkout API through a fresh TVelmartoCheckoutConn with the API's bearer token,
// and records the answer in the order and its card-transaction history
// (NORVA_VEN.HISTORICO_TRANSACAO_CARTAO). Every operation takes the order's SEQUENCIAL_PEDIDO as
// text, leaves the API's reply in AJsonRetorno and answers "OK" or the failure's text; nothing is
// raised. An operation whose resource the catalogue does not offer is a no-op answering "OK".

#include <QString>

#include "platform/ui/Component.h"

class TCieloCheckout : public ui::Component {
public:
    // The calling system; "Travendo" describes the link by the products' names alone.
    QString SistemaOrigem;

    explicit TCieloCheckout(ui::Component* AOwner = nullptr);

    QString CriarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno);
    QString AtualizarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno);
    QString ConsultarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno);
    QString ExcluirLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno);
    QString ConsultarPagamentoIDLink(const QString& AIdPedido, QString& AJsonRetorno);
    QString ConsultarPagamentoCheckoutOrderNumber(const QString& AIdPedido, QString& AJsonRetorno);
    QString CapturarTransacao(const QString& AIdPedido, QString& AJsonRetorno);
    QString CancelarTransacao(const QString& AIdPedido, QString& AJsonRetorno);

    // The checkout's status word as its number: 1 pending, 2 paid, 3 denied, 4 expired, 5 cancelled
    // or voided, 6 not finished, 7 authorised, 8 chargeback; 0 for any other word.
    static int RetornaCodigoStatus(const QString& AStatus);

    enum class Operacao {
        CriarLink,
        AtualizarLink,
        ConsultarLink,
        ExcluirLink,
        PagamentoIDLink,
        PagamentoOrderNumber,
        Capturar,
        Cancelar,
    };

private:
    QString Executa(Operacao operacao, const QString& AIdPedido, QString& AJsonRetorno);
};
