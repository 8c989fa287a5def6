#pragma once

// "Detalhes Imposto": the record form of one of the invoice's other taxes (withheld at source and
// the like): the tax type, the retention code a tax of the withholding return asks for, the base,
// the rate and the value, which a tick releases for typing.

#include "framework/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/text/Decimal.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"

class TF_Nota_Entrada_Detalhe_Novo;

class TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo : public TF_DetailGrid2 {
public:
    ui::Panel Panel1 { this, QStringLiteral("Panel1") };
    ui::Label Label1 { this, QStringLiteral("Label1"), &Panel1 };
    ui::DBEdit DBEdit4 { this, QStringLiteral("DBEdit4"), &Panel1 };
    ui::SpeedButton b_imposto { this, QStringLiteral("b_imposto"), &Panel1 };
    ui::DBText DBText3 { this, QStringLiteral("DBText3"), &Panel1 };
    ui::Panel PanelCodigoRetencao { this, QStringLiteral("PanelCodigoRetencao") };
    ui::Label Label2 { this, QStringLiteral("Label2"), &PanelCodigoRetencao };
    ui::DBEdit DBEdit5 { this, QStringLiteral("DBEdit5"), &PanelCodigoRetencao };
    ui::SpeedButton b_CodigoRetencao { this, QStringLiteral("b_CodigoRetencao"), &PanelCodigoRetencao };
    ui::DBText DBText1 { this, QStringLiteral("DBText1"), &PanelCodigoRetencao };
    ui::Panel Panel3 { this, QStringLiteral("Panel3") };
    ui::Label Label3 { this, QStringLiteral("Label3"), &Panel3 };
    ui::DBEdit DBEdit1 { this, QStringLiteral("DBEdit1"), &Panel3 };
    ui::Label Label4 { this, QStringLiteral("Label4"), &Panel3 };
    ui::DBEdit DBEdit2 { this, QStringLiteral("DBEdit2"), &Panel3 };
    ui::Label Label6 { this, QStringLiteral("Label6"), &Panel3 };
    ui::Label Label5 { this, QStringLiteral("Label5"), &Panel3 };
    ui::DBEdit DBEdit3 { this, QStringLiteral("DBEdit3"), &Panel3 };
    ui::DBCheckBox chkLiberadoImposto { this, QStringLiteral("chkLiberadoImposto"), &Panel3 };

    // The base and rate as the form was shown or the edit last left, and the ones just typed.
    text::Decimal baseCalculo_Old, baseCalculo_New, aliquota_Old, aliquota_New;

    // registro: the data source of the invoice's other taxes (Q_Outra_Tributacao).
    TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo(
        ui::Component* AOwner, TF_Nota_Entrada_Detalhe_Novo& detalhe, db::DataSource& registro);

    void FormShow(ui::Component* Sender);
    void DBEdit4Exit(ui::Component* Sender);
    void b_impostoClick(ui::Component* Sender);
    void DBEdit5Exit(ui::Component* Sender);
    void b_CodigoRetencaoClick(ui::Component* Sender);
    void chkLiberadoImpostoClick(ui::Component* Sender);
    void DBEdit1Exit(ui::Component* Sender);
    void DBEdit2Exit(ui::Component* Sender);

private:
    TF_Nota_Entrada_Detalhe_Novo& m_detalhe;
    db::Dataset& linha() const;
    bool notaEncerrada() const;
    // The tax types an invoice never takes here: 1 and 2 on a freight invoice, and also 3, 4, 8
    // and 11 on the others.
    QString excluidos() const;
    // The tax value from the base and rate, unless the value was released for typing.
    void recalcula(text::Decimal& novo, text::Decimal& antigo, const char* campo);
};
