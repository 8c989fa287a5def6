#pragma once

// The accounting page of the incoming-invoice detail form: the commitment (or ledger account) and
// the cost object of the invoice.

#include "frame/U_NORVA_Controles.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Menus.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Parte.h"

// The accounting page of the upper page control.
class DetalheNotaContabil : public ParteDetalheNotaEm<ui::PageControl> {
public:
    ui::TabSheet tbsContabil { m_dono, QStringLiteral("tbsContabil"), m_pai };
    ui::Panel PnlOBjCustoEmpenho { m_dono, QStringLiteral("PnlOBjCustoEmpenho"), &tbsContabil };
    ui::Label L_Empenho { m_dono, QStringLiteral("L_Empenho"), &PnlOBjCustoEmpenho };
    ui::DBEdit DBEdit23 { m_dono, QStringLiteral("DBEdit23"), &PnlOBjCustoEmpenho };
    ui::SpeedButton b_empenho { m_dono, QStringLiteral("b_empenho"), &PnlOBjCustoEmpenho };
    ui::DBText DBText4 { m_dono, QStringLiteral("DBText4"), &PnlOBjCustoEmpenho };
    ui::Label Label18 { m_dono, QStringLiteral("Label18"), &PnlOBjCustoEmpenho };
    ui::DBEdit DBEdit24 { m_dono, QStringLiteral("DBEdit24"), &PnlOBjCustoEmpenho };
    ui::SpeedButton b_objeto_custo { m_dono, QStringLiteral("b_objeto_custo"), &PnlOBjCustoEmpenho };
    ui::DBText DBText5 { m_dono, QStringLiteral("DBText5"), &PnlOBjCustoEmpenho };
    OwnedQuery Q_ContaContabil { m_dono, QStringLiteral("Q_ContaContabil") };

    DetalheNotaContabil(TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono, ui::PageControl* pai);
    // Positions of the part's controls.
    void posiciona();
    // Captions, data bindings, the SQL of the part's queries and its handlers.
    void monta();
    // Reads the commitment's ledger account for the invoice's company into Q_ContaContabil.
    void verifica_conta_contabil(const QVariant& codigoEmpenho);
    void DBEdit23Exit(ui::Component* Sender);
    void DBEdit24Exit(ui::Component* Sender);
    // The look-up of the active financial commitments (in the unified chart, of the leaf ledger
    // accounts of the invoice's company and of the companies it is a branch of).
    void b_empenhoClick(ui::Component* Sender);
    // The look-up of the active cost objects (in the unified chart, those the ledger account allows
    // when it restricts them).
    void b_objeto_custoClick(ui::Component* Sender);
};
