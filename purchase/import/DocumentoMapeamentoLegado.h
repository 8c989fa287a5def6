#pragma once

// What the older generations of the mapping form read of the older layouts (NF-e 2.00 and 3.10,
// CT-e 1.04 and 2.00) where they differ from the current ones: the CT-e's taker, the NF-e 2.00's
// issue date and the documents a CT-e lists as paper invoices or NF-e. Reading never changes the document; an
// element that is missing reads as an empty text.

#include <vector>

#include <QString>

#include "platform/xml/Document.h"
#include "purchase/import/DocumentoMapeamento.h"

namespace mapeamento {

// The CT-e's taker: its CNPJ and role ("Remetente", "Expedidor", "Recebedor", "Destinatario" or
// "Tomador").
struct TomadorCTe {
    QString cnpj;
    QString papel;
};

// By ide/toma03/toma, or ide/toma3/toma when that one is filled: 0 the sender, 1 the dispatcher,
// 2 the receiver, 3 the recipient, 4 the other party of ide/toma4; any other value the sender.
TomadorCTe LeTomadorCTe(const xml::Node& infCte);

// The header of the older layouts: as LeCabecalho, with an NF-e 2.00's issue date read from
// ide/dEmi when it carries no ide/dhEmi.
CabecalhoDocumento LeCabecalhoLegado(const xml::Node& info, bool nfe);

// A document a CT-e 1.04 carries: a paper invoice (infNF) or an NF-e (infNFe, by its key).
struct DocumentoRemetente {
    bool nfe = false;
    QString chave; // an NF-e's key
    QString DataEmissao; // "dd/mm/yyyy" of a paper invoice
    QString serie, numero, modelo, valor;
    QString especie; // "NF" for model 1, "NFP" for model 4, "NFe"; empty for another model
};

// The infNF elements under rem (or, when rem has none, under infCTeNorm), then the infNFe under rem.
std::vector<DocumentoRemetente> DocumentosRemetente(const xml::Node& infCte);
// A CT-e 2.00's: the infNF elements of infCTeNorm/infDoc, then its infNFe.
std::vector<DocumentoRemetente> DocumentosInfDoc(const xml::Node& infCte);

} // namespace mapeamento
