#pragma once

// The exchanges of the incoming-invoice detail form with the services outside the database: the
// synchronisation of the company's destined documents through the electronic-document manager
// (shown in the access-key panel of the header) and the product-reclassification notice posted to
// the webhook integration inside the save.

#include <functional>

#include "frame/U_NORVA_Controles.h"
#include "platform/net/Client.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Parte.h"
#include "purchase/invoices/rules/NotificacaoReclassificacao.h"
#include "purchase/invoices/rules/SincronizacaoDFe.h"

class DetalheNotaSincronizacao : public ParteDetalheNota {
public:
    // The electronic-document settings of the session's current company (one row).
    OwnedQuery Q_ParametrosEDoc { m_dono, QStringLiteral("Q_ParametrosEDoc") };
    // The manager server's client, prepared before every request.
    net::Client IdHTTP1;
    // How long the result line stays empty before a reply is written, so that a repeated result
    // is seen to change.
    int pausaResultadoMs = 300;
    // The notice sent by the commit hook of every save.
    NotificacaoReclassificacao Reclassificacao;

    DetalheNotaSincronizacao(TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono);

    // Reads the company's manager settings and prepares IdHTTP1; raises when a setting is missing.
    void ConfiguraCookieEDoc();
    // Asks the manager to fetch the company's newest destined documents and shows its answer; a
    // reply that fetched documents runs the key query again. Errors go to the caller.
    void SincronizaDFe();
    void SBSinconizaSEFAZClick(ui::Component* Sender);

    // The commit hook: posts the reclassification of a closed or reopened invoice (a save only).
    void EnviaReclassificacao(bool exclusao);
    // The save, telling plainly when the commit failed after the webhook accepted the notice.
    void gravaNotificando(const std::function<void()>& grava);

private:
    void mostraResultado(const RespostaSincronizacao& resposta);
    void pausa();

    // Set while a save runs once the webhook has accepted its notice.
    bool m_notificada = false;
};
