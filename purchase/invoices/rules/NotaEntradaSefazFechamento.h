#pragma once

// The tax authority's check of an incoming invoice's NF-e or CT-e before it is closed: the closing
// goes on only when the authority's reply shows the document authorised; a cancelled or denied
// document, or a reply that proves neither, refuses the close with the reason. For an authorised
// NF-e in the supplier-document queue that the company has not confirmed yet, the recipient's
// confirmation is sent (after the clerk agrees) under the CNPJ of the invoice's company.

#include <QString>

struct NotaSefazFechamento {
    int empresa = 0;
    QString chave;
    QString especie; // "NFE" or "CTE", upper-cased
    QString nota; // NOTA_ENTRADA, for the messages
};

namespace sefaz_fechamento {

// Returns when the close may go on; otherwise it has shown its message and throws ui::Abort. The
// queue's mark of a cancelled document and the history row of a confirmation sent are committed
// here, whatever happens to the close afterwards: they record what the authority holds.
void verifica(const NotaSefazFechamento& nota);

} // namespace sefaz_fechamento
