#pragma once

// The product-reclassification notice of an incoming invoice: when the webhook integration offers
// the resource, a closed or reopened invoice with composite items is posted to it inside the
// saving transaction, so that a refused notice rolls the save back.

#include <QString>

class NotificacaoReclassificacao {
public:
    // Posts the notice (TReclassificacao, kind "NF") when it is due: a save (not a delete) of an invoice
    // closed ("I") or reopened
    // ("D") with a notice pending ("S"), composite items and the integration active. An accepted
    // notice sets EnviaWebHooks to "N" and returns true. A refused or failed one raises "Erro ao
    // comunicar com o WebHooks " + the reason and leaves EnviaWebHooks as it was.
    bool envia(
        bool exclusao, const QString& Tipo_Operacao, QString& EnviaWebHooks, double sequencialNotaEntrada);

    // True when the invoice has an item composed of others whose materials are products, with the
    // component's stock account and tax item kind.
    static bool PossuiItemComposto(double sequencialNotaEntrada);

    // The error of a commit that failed after the webhook accepted the notice.
    static QString falhaAposNotificacao(const QString& erro);
};
