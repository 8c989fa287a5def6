#pragma once

// The RPS of one service invoice (NFS-e) as TX2 text, in the manager's standard layout or in the
// layout of the special NFS-e city: the print data, the RPS fields, the instalments and service
// groups of the special city, the printer and e-mail lines the form adds, the text stored with the
// invoice.

#include <functional>

#include <QString>
#include <QVariant>

#include "edoc/support/EdocTipos.h"

namespace tx2 {

// What the form gives the builder.
struct AmbienteTX2NFSe {
    // The special NFS-e city in capitals; empty: every company takes the standard layout.
    QString cidadeEspecial;
    // The company's city as stored: the company is in the special city when it equals it exactly.
    QString cidadeEmpresa;
    // The printer line and the e-mail lines of the form.
    std::function<void(TNFe&)> adicionarImpressora;
    std::function<void(TNFe&)> adicionarEmail;
    // A red log line (the text not stored with the invoice).
    std::function<void(const QString&)> logErro;
};

// Whether the company takes the special city's layout.
bool cidadeEspecialNFSe(const AmbienteTX2NFSe& ambiente);

// The print data of the invoice: "NumeroFatura=…|ValorTotalLiquido=…|DataVencimentoFatura=…|
// PrestacaoServ=xxxxx|ValorExtenso=…|EndCobranca=…"; null when it has no receivable title.
QVariant dadosImpressaoNFSe(double id_nota_fiscal);

// The TX2 of the invoice nfe.id_nota into nfe.NFe (a new list), stored in ARQUIVO_TX2.
void gerarNFSe(TNFe& nfe, const AmbienteTX2NFSe& ambiente);

} // namespace tx2
