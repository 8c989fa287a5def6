#pragma once

// The export invoices page of the incoming-invoice detail form.

#include "frame/U_NORVA_Controles.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Menus.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo_Parte.h"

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

    DetalheNotaInvoices(TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono, ui::PageControl* pai);
    // Positions of the part's controls.
    void posiciona();
    // Captions, data bindings, the SQL of the part's queries and its handlers.
    void monta();
    // The export invoices of the invoice.
    void abre();
};
