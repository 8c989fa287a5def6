#pragma once

// The situation of the invoice's access key at the central XML document service, shown in the
// access-key panel of the header: the query, its icons and result line, and the synchronisation
// with the manager when the service does not know the key yet.

#include <functional>
#include <memory>

#include "integrations/sdm/U_SDM.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Parte.h"

class DetalheNotaSefaz : public ParteDetalheNota {
public:
    // The service asked; the configured one unless a test gives another.
    std::function<std::shared_ptr<ISDM>()> servico = [] { return GetISDM(false, QString(), nullptr); };

    DetalheNotaSefaz(TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono);

    // Asks the service for the key's situation. An authorised key shows the OK icon; any other
    // situation its own line and the refusal; a key the service does not know asks the manager for
    // a synchronisation once, and a second miss marks the key "NÃO LOCALIZADA". Only the panel and
    // ErroChaveAcessoSefaz change; errors go to the caller, the cursor and timer restored.
    void ConsultaNotaDestinada();
    void SBConsultaSEFAZClick(ui::Component* Sender);
    // The document model: its look-up (F3) and its exit, which shows the transport page for
    // transport documents, gives a CT-e its carrier and offers the key's check for an NF-e.
    void B_ModeloDocumentoClick(ui::Component* Sender);
    void DBEdtModeloDocumentoExit(ui::Component* Sender);
    // The typed series in the model's series format (1 becomes 001), when the model has one.
    void DBEdit3Exit(ui::Component* Sender);
    // After the other parts' wiring: the model exit follows the energy page's own.
    void monta();

private:
    void mostraAutorizada();
    void mostraRecusada(const QString& situacao);
    void mostraNaoLocalizada();
    void mostraErro(const QString& linha);
};
