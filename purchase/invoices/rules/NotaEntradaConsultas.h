#pragma once

// Routines of the incoming invoice that only read the database: the situation of its NF-e, the
// company's rules, the state codes of the tax authority, inventories closed after its entry, the
// first due date of its payment, tax observations. No window is needed, so the form, the closing
// and an import read them the same way.

#include <QDateTime>
#include <QString>
#include <QVariant>

class NotaEntradaConsultas {
public:
    // The situation letter of the invoice's own NF-e; "D" when it has none.
    static QString situacaoNfe(double sequencialNotaEntrada);
    // The company's rule of automatic reimbursement ("N" when unset); empty for no company row.
    static QString ressarcimentoAutomatico(double empresa);
    // True when the category asks for purchase orders issued before the invoice.
    static bool validarEmissaoCompra(const QVariant& categoria);
    // True when a return bulletin of the invoice comes from an order paid by card.
    static bool possuiBoletimPedidoCartao(double sequencialNotaEntrada);
    // The tax authority's code of a state, and the state of a code.
    static QString codigoOrgaoSefaz(const QString& uf);
    static QString ufOrgaoSefaz(int codigo);
    // The first inventory, finished after the invoice's entry, that blocks closing (or reopening)
    // the invoice; empty when none does.
    static QString inventarioFinalizado(const QVariant& sequencialNotaEntrada, bool fechar);
    // The first due date, as text, from the purchase orders' payment terms (mode 1, falling back
    // on the company's minimum days) or from the orders' payment condition; empty when none.
    static QString vencimentoCondicaoPagamento(
        int modo, const QDateTime& emissao, const QVariant& sequencialNotaEntrada, const QVariant& empresa);
    // The observation of a nature of operation, tax and taxation for the company; empty when none.
    static QVariant observacaoImposto(double cfop, double tipoImposto, double tipoTributacao, double empresa);
};
