#pragma once

// The detail form of one incoming invoice. It edits the list form's invoice dataset through the
// list's data source; one instance lives with the list form and is reused for every invoice.

#include <QString>
#include <QVariant>

#include "framework/C_DetailGrid2.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"

class TF_Nota_Entrada_Novo;

// Set while an import creates and opens a new invoice without a user; the list form's alter
// clears it.
extern bool NotaGeradaPorImportacao;

class TF_Nota_Entrada_Detalhe_Novo : public TF_DetailGrid2 {
public:
    explicit TF_Nota_Entrada_Detalhe_Novo(TF_Nota_Entrada_Novo* lista);
    ~TF_Nota_Entrada_Detalhe_Novo() override;

    // The list form whose invoice dataset this form edits.
    TF_Nota_Entrada_Novo& Lista;

    ui::SpeedButton b_conferir_nota { this, QStringLiteral("b_conferir_nota"), &ToolBar1 };
    ui::SpeedButton btnProtocolo { this, QStringLiteral("btnProtocolo"), &ToolBar1 };

    ui::Panel Panel1 { this, QStringLiteral("Panel1") };
    ui::Label Label5 { this, QStringLiteral("Label5"), &Panel1 };
    ui::DBEdit DBEdit5 { this, QStringLiteral("DBEdit5"), &Panel1 };
    ui::SpeedButton b_empresa { this, QStringLiteral("b_empresa"), &Panel1 };
    ui::DBText DBText2 { this, QStringLiteral("DBText2"), &Panel1 };
    ui::Label Label1 { this, QStringLiteral("Label1"), &Panel1 };
    ui::DBEdit DBEdit1 { this, QStringLiteral("DBEdit1"), &Panel1 };
    ui::SpeedButton b_fornecedor { this, QStringLiteral("b_fornecedor"), &Panel1 };
    ui::DBEdit DBEdtCNPJPessoa { this, QStringLiteral("DBEdtCNPJPessoa"), &Panel1 };
    ui::DBText DBText1 { this, QStringLiteral("DBText1"), &Panel1 };
    ui::Label Label2 { this, QStringLiteral("Label2"), &Panel1 };
    ui::DBDateEdit DBDateEdit1 { this, QStringLiteral("DBDateEdit1"), &Panel1 };
    ui::Label Label28 { this, QStringLiteral("Label28"), &Panel1 };
    ui::DBEdit DBEdit28 { this, QStringLiteral("DBEdit28"), &Panel1 };
    ui::SpeedButton b_categoria { this, QStringLiteral("b_categoria"), &Panel1 };
    ui::DBText dbcategoria { this, QStringLiteral("dbcategoria"), &Panel1 };
    ui::Label Label30 { this, QStringLiteral("Label30"), &Panel1 };
    ui::DBEdit DBEdit_ChaveAcessoNFe { this, QStringLiteral("DBEdit_ChaveAcessoNFe"), &Panel1 };
    // Shown while the invoice's key was validated at the tax authority (an imported invoice).
    ui::Label imgChaveValidaSefaz { this, QStringLiteral("imgChaveValidaSefaz"), &Panel1 };
    ui::Label Label6 { this, QStringLiteral("Label6"), &Panel1 };
    ui::DBEdit DBEdtModeloDocumento { this, QStringLiteral("DBEdtModeloDocumento"), &Panel1 };
    ui::Label Label3 { this, QStringLiteral("Label3"), &Panel1 };
    ui::DBEdit DBEdit2 { this, QStringLiteral("DBEdit2"), &Panel1 };
    ui::Label Label4 { this, QStringLiteral("Label4"), &Panel1 };
    ui::DBEdit DBEdit3 { this, QStringLiteral("DBEdit3"), &Panel1 };
    ui::Label Label7 { this, QStringLiteral("Label7"), &Panel1 };
    ui::DBDateEdit dbDataEmissao { this, QStringLiteral("dbDataEmissao"), &Panel1 };
    ui::Label Label8 { this, QStringLiteral("Label8"), &Panel1 };
    ui::DBEdit DBEdit4 { this, QStringLiteral("DBEdit4"), &Panel1 };
    ui::DBText DBText6 { this, QStringLiteral("DBText6"), &Panel1 };
    ui::DBText DBText7 { this, QStringLiteral("DBText7"), &Panel1 };

    ui::PageControl PageControl1 { this, QStringLiteral("PageControl1") };
    ui::TabSheet TabSheetItens { this, QStringLiteral("TabSheetItens"), &PageControl1 };
    ui::TabSheet TabSheetImpostos { this, QStringLiteral("TabSheetImpostos"), &PageControl1 };
    ui::TabSheet TabSheetCusto { this, QStringLiteral("TabSheetCusto"), &PageControl1 };
    ui::TabSheet TabSheetConferencia { this, QStringLiteral("TabSheetConferencia"), &PageControl1 };

    // The invoice's cattle purchase orders, the commitment's ledger account and the next own NF-e
    // number, read by the checks before a post.
    db::Query qryOrdCompAnimais { QStringLiteral("Data_Base") };
    db::Query Q_ContaContabil { QStringLiteral("Data_Base") };
    db::Query Q_NumeroNFe { QStringLiteral("Data_Base") };

    // The tax authority's situation word from the last key query.
    QString ErroChaveAcessoSefaz = QStringLiteral("N");
    int vNFE_Produtor_Rural = 0;
    int plano_contas_unificado = 0;
    int contrato_despesa = 0;
    bool valida_ordem_compra_animais = true;

    // Switches the partner fields to the customer (1) or to the supplier (anything else).
    void HabilitaFornecedorOuCliente(int devolucao);
    // True when the invoice's category asks for purchase orders issued before the invoice.
    bool validar_emissao_compra();
    // Reads the commitment's ledger account for the invoice's company into Q_ContaContabil.
    void verifica_conta_contabil(const QVariant& codigoEmpenho);
    // The situation letter of the invoice's own NF-e; empty when it has none.
    QString retornaSituacaoNfe(double sequencialNotaEntrada);

private:
    void ligaCampo(ui::DataBinding& controle, const QString& campo);
};

extern TF_Nota_Entrada_Detalhe_Novo* F_Nota_Entrada_Detalhe_Novo;
