#pragma once

// The product-mapping form of the current document layouts (NF-e 4.00, CT-e 3.00 and 4.00): what
// the supplier-document queue sets before showing it, and the reading of the document's parties.
// The mapping of the lines and the saving of the invoice belong to the form's own pages.

#include <QString>
#include <QStringList>

#include "platform/ui/Form.h"

// The form's XML document: its text as lines, read when activated.
struct DocumentoXMLMapeamento {
    bool Active = false;
    QStringList XML;

    void SetActive(bool ativo) { Active = ativo; }
    QString texto() const { return XML.join(QLatin1Char('\n')); }
};

class TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo : public ui::Form {
public:
    double CodigoEmpresa = 0;
    QString UfEmpresa;
    QString nChaveAcesso;
    QString nEspecie;
    double codigo_fornecedor = 0;
    // Set by ExecutaWS: the issuer's and the recipient's CNPJ (or CPF).
    QString CNPJEmitente;
    QString CNPJDestinatario;
    DocumentoXMLMapeamento XMLDocument1;

    explicit TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(ui::Component* AOwner);

    // Activates the document and reads it as an NF-e ("NFE") or, for any other kind, a CT-e
    // process document; a document that is no such process raises core::ModuleError.
    void ExecutaWS(const QString& sEspecie);
};

extern TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo* F_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
