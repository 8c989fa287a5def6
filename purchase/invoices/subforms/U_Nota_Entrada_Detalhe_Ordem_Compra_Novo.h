#pragma once

// "Detalhes Ordem Compra": the record form that links one purchase order to the invoice open in the
// detail form. The order is typed or looked up by its document number and checked against the
// invoice's supplier group and company; the server may then generate the invoice's items from it,
// and the header's totals are summed again over every order linked.

#include "framework/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/Menus.h"

class TF_Nota_Entrada_Detalhe_Novo;

class TF_Nota_Entrada_Detalhe_Ordem_Novo : public TF_DetailGrid2 {
public:
    ui::Panel Panel1 { this, QStringLiteral("Panel1") };
    ui::Label Label1 { this, QStringLiteral("Label1"), &Panel1 };
    ui::DBEdit DBEdit1 { this, QStringLiteral("DBEdit1"), &Panel1 };
    ui::SpeedButton b_pesquisa { this, QStringLiteral("b_pesquisa"), &Panel1 };
    ui::Label Label2 { this, QStringLiteral("Label2"), &Panel1 };
    ui::Label Edit1 { this, QStringLiteral("Edit1"), &Panel1 };
    ui::Label Label3 { this, QStringLiteral("Label3"), &Panel1 };
    ui::Label Edit2 { this, QStringLiteral("Edit2"), &Panel1 };
    ui::Label Label4 { this, QStringLiteral("Label4"), &Panel1 };
    ui::Label Edit4 { this, QStringLiteral("Edit4"), &Panel1 };
    ui::PopupMenu PopupEnter { this, QStringLiteral("PopupEnter") };
    ui::MenuItem Enter1 { this, QStringLiteral("Enter1"), &PopupEnter };

    // registro: the data source of the invoice's order links (Q_Ordem_Compra_Entregue).
    TF_Nota_Entrada_Detalhe_Ordem_Novo(
        ui::Component* AOwner, TF_Nota_Entrada_Detalhe_Novo& detalhe, db::DataSource& registro);

    void FormShow(ui::Component* Sender);
    void b_pesquisaClick(ui::Component* Sender);
    void DBEdit1Exit(ui::Component* Sender);
    void B_GravaClick(ui::Component* Sender);
    void B_NovoClick(ui::Component* Sender);
    // The invoice's items generated from the current order, when the system asks for it.
    void GeraItemEntrada();
    // The header's products, services, IPI, discount and accessory expenses summed over the orders.
    void atualizaDados();

private:
    TF_Nota_Entrada_Detalhe_Novo& m_detalhe;
    db::Query& ordens() const;
    void limpaRotulos();
    // The supplier group of the invoice is named by its head-office number, or else its own.
    QString fornecedor() const;
    // The server's block that generates the items of one order; a failure rolls back and passes on.
    void executaGeracao(const QVariant& nota, const QVariant& ano, const QVariant& numero);
};
