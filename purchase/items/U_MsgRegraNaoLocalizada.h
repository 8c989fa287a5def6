#pragma once

// The dialog of an incoming item whose automatic entry-tax rules are not all found: one group per
// missing rule with the invoice's and the item's keys the rules are matched by.

#include "platform/db/Dataset.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

class TF_MsgRegraNaoLocalizada : public ui::Form {
public:
    // The invoice header and the item row whose keys the dialog shows; both belong to the caller.
    TF_MsgRegraNaoLocalizada(ui::Component* AOwner, db::Dataset& cabecalho, db::Dataset& item);

    ui::Panel PanelTopo { this, QStringLiteral("PanelTopo"), this };
    ui::Label LabelMensagem { this, QStringLiteral("LabelMensagem"), &PanelTopo };
    ui::Panel PanelDados { this, QStringLiteral("PanelDados"), this };
    ui::Edit EdtDataEntrada { this, QStringLiteral("EdtDataEntrada"), &PanelDados };
    ui::Edit EdtCategoria { this, QStringLiteral("EdtCategoria"), &PanelDados };
    ui::Edit EdtMaterial { this, QStringLiteral("EdtMaterial"), &PanelDados };
    ui::Edit EdtFornecedor { this, QStringLiteral("EdtFornecedor"), &PanelDados };
    ui::Edit EdtNCM { this, QStringLiteral("EdtNCM"), &PanelDados };
    ui::GroupBox GBICMS { this, QStringLiteral("GBICMS"), this };
    ui::Edit EdtUFOrigem { this, QStringLiteral("EdtUFOrigem"), &GBICMS };
    ui::Edit EdtUFDestino { this, QStringLiteral("EdtUFDestino"), &GBICMS };
    ui::Edit EdtNatureza { this, QStringLiteral("EdtNatureza"), &GBICMS };
    ui::Edit EdtEnquadramentoICMS { this, QStringLiteral("EdtEnquadramentoICMS"), &GBICMS };
    ui::GroupBox GBIPI { this, QStringLiteral("GBIPI"), this };
    ui::GroupBox GBPISCOFINS { this, QStringLiteral("GBPISCOFINS"), this };
    ui::Edit EdtEnquadramentoPISCOFINS { this, QStringLiteral("EdtEnquadramentoPISCOFINS"), &GBPISCOFINS };
    ui::Panel PanelBotoes { this, QStringLiteral("PanelBotoes"), this };
    ui::BitBtn BtnOK { this, QStringLiteral("BtnOK"), &PanelBotoes };

    // Shows the groups of the missing rules, modally.
    void ChamaTela(bool FaltaICMS, bool FaltaIPI, bool FaltaPISCOFINS);

    // The texts of the establishment's nature and framing codes; empty for any other code.
    static QString NaturezaEstabelecimento(int codigo);
    static QString EnquadramentoICMS(int codigo);
    static QString EnquadramentoPISCOFINS(int codigo);

private:
    db::Dataset& m_cabecalho;
    db::Dataset& m_item;

    void preencheDados();
};
