#pragma once

// The export invoices page of the incoming-invoice detail form: the export invoices to which parts of
// the invoice's value are charged as expenses, edited in the grid.

#include "frame/U_NORVA_Controles.h"
#include "platform/db/DataSource.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Menus.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Parte.h"

// The export invoices page, shown for categories of export purchases.
class DetalheNotaInvoices : public ParteDetalheNotaEm<ui::PageControl> {
public:
    ui::TabSheet TabInvoice { m_dono, QStringLiteral("TabInvoice"), m_pai };
    ui::Panel Panel26 { m_dono, QStringLiteral("Panel26"), &TabInvoice };
    ui::SpeedButton SpeedButton4 { m_dono, QStringLiteral("SpeedButton4"), &Panel26 };
    ui::SpeedButton SpeedButton6 { m_dono, QStringLiteral("SpeedButton6"), &Panel26 };
    ui::Grid grd_Invoice { m_dono, QStringLiteral("grd_Invoice"), &TabInvoice };
    ui::GridDBTableView view_NotaEntradaInvoice { m_dono, QStringLiteral("view_NotaEntradaInvoice"),
        &grd_Invoice };
    // The look-up of the export invoice of a row, on its "Número Invoice" cell.
    ui::ButtonEditProperties numeroInvoice;
    ui::PopupMenu PopupMenu11 { m_dono, QStringLiteral("PopupMenu11") };
    ui::MenuItem MenuItem12 { m_dono, QStringLiteral("MenuItem12"), &PopupMenu11 };
    ui::MenuItem MenuItem14 { m_dono, QStringLiteral("MenuItem14"), &PopupMenu11 };
    OwnedQuery Q_NotaEntradaInvoice { m_dono, QStringLiteral("Q_NotaEntradaInvoice") };
    db::DataSource DS_NotaEntradaInvoice { &Q_NotaEntradaInvoice };
    db::UpdateSQL Upd_NotaEntradaInvoice;
    OwnedQuery Q_Invoice { m_dono, QStringLiteral("Q_Invoice") };

    DetalheNotaInvoices(TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono, ui::PageControl* pai);
    // Positions of the part's controls.
    void posiciona();
    // Captions, data bindings, the SQL of the part's queries and its handlers.
    void monta();
    // The export invoices of the invoice.
    void abre();

    void SpeedButton4Click(ui::Component* Sender);
    void SpeedButton6Click(ui::Component* Sender);
    void numeroInvoiceButtonClick(ui::Component* Sender, int AButtonIndex);
    void Q_NotaEntradaInvoiceAfterOpen(db::Dataset& DataSet);
    void Q_NotaEntradaInvoiceAfterInsert(db::Dataset& DataSet);
    void Q_NotaEntradaInvoiceAfterPost(db::Dataset& DataSet);
    void Q_NotaEntradaInvoiceAfterDelete(db::Dataset& DataSet);

private:
    // The export-expense total of the form follows the rows' VALOR.
    void somaValores();
    // The pending change written through the update object and the cache cleared.
    void aplica();
};
