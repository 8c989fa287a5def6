#pragma once

// "Nota Entrada Tributação Detalhe ": the record form that adds a line by hand to the invoice's
// ICMS/IPI summary: an exempt or "other" amount with its base, the corresponding ICMS rate and an
// observation. A freight invoice takes no such line, and a line the system generated is not edited.

#include "framework/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"

class TF_Nota_Entrada_Detalhe_Novo;

class TF_Nota_Entrada_Detalhe_Tributacao_Novo : public TF_DetailGrid2 {
public:
    ui::Panel PnlTributacao { this, QStringLiteral("PnlTributacao") };
    ui::DBRadioGroup rtipoimposto { this, QStringLiteral("rtipoimposto"), &PnlTributacao };
    ui::DBRadioGroup cx { this, QStringLiteral("cx"), &PnlTributacao };
    ui::Label Label1 { this, QStringLiteral("Label1"), &PnlTributacao };
    ui::DBEdit DBEdit1 { this, QStringLiteral("DBEdit1"), &PnlTributacao };
    ui::Label Label2 { this, QStringLiteral("Label2"), &PnlTributacao };
    ui::DBEdit DBEdit2 { this, QStringLiteral("DBEdit2"), &PnlTributacao };
    ui::Label Label3 { this, QStringLiteral("Label3"), &PnlTributacao };
    ui::DBEdit DBEdit3 { this, QStringLiteral("DBEdit3"), &PnlTributacao };
    ui::Label Label4 { this, QStringLiteral("Label4"), &PnlTributacao };
    ui::DBEdit DBEdit4 { this, QStringLiteral("DBEdit4"), &PnlTributacao };
    ui::Label Label5 { this, QStringLiteral("Label5"), &PnlTributacao };
    ui::DBEdit DBEdit5 { this, QStringLiteral("DBEdit5"), &PnlTributacao };

    // registro: the data source of the invoice's summary lines (Q_Grid_Tributacao).
    TF_Nota_Entrada_Detalhe_Tributacao_Novo(
        ui::Component* AOwner, TF_Nota_Entrada_Detalhe_Novo& detalhe, db::DataSource& registro);

    void FormShow(ui::Component* Sender);
    // A line is edited only on an invoice that is no freight invoice: a new one, or one entered by hand.
    void HabilitaDesabilita();
    void rtipoimpostoClick(ui::Component* Sender);
    void DBEdit2Exit(ui::Component* Sender);
    void cxExit(ui::Component* Sender);
    void B_NovoClick(ui::Component* Sender);

private:
    TF_Nota_Entrada_Detalhe_Novo& m_detalhe;
    db::Dataset& linha() const;
};
