#pragma once

// The product-mapping form of the current document layouts (NF-e 4.00, CT-e 3.00 and 4.00): what
// the supplier-document queue sets before showing it, and the reading of the document's parties.
// The mapping of the lines and the saving of the invoice belong to the form's own pages.

#include <QString>
#include <QStringList>

#include "platform/ui/Controls.h"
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
    // The account and cost object a multi-CT-e import gives every line.
    double MultiCte_CONTA = 0;
    double MultiCte_OBJETO_CUSTO = 0;
    QString MultiCte_DESCR_CONTA_CONTABIL_MC;
    QString MultiCte_DESCR_OBJETO_CUSTO_MC;

    ui::Panel pnlCabecalho { this, QStringLiteral("pnlCabecalho") };
    ui::DateTimePicker edt_DataEmi { this, QStringLiteral("edt_DataEmi"), &pnlCabecalho };
    ui::DateTimePicker edt_Data { this, QStringLiteral("edt_Data"), &pnlCabecalho };
    ui::Edit edt_CategoriaEntrada { this, QStringLiteral("edt_CategoriaEntrada"), &pnlCabecalho };

    explicit TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(ui::Component* AOwner);
    ~TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo() override = default;

    // Activates the document and reads it as an NF-e ("NFE") or, for any other kind, a CT-e
    // process document; a document that is no such process raises core::ModuleError.
    void ExecutaWS(const QString& sEspecie);

    // The form's own loading, category rules and saving: the driven import calls them in this
    // order. Their mapping pages are the form's own; until they are here, saving refuses with an
    // error, so that an import never reports an invoice that was not written.
    virtual void HabilitaDesabilitaImpostoEntradaAutomatico();
    virtual void CarregaDadosNotaFiscal();
    virtual void edt_CategoriaEntradaExit(ui::Component* Sender);
    virtual void B_GravaClick(ui::Component* Sender);
};

extern TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo* F_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
