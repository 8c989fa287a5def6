#pragma once

// "Notas de Entrada vinculadas ao Item da Ordem de Compra": for one purchase-order item, its values
// and quantities above and the incoming invoices that received the order below, newest number first.

#include <QString>
#include <QVariant>

#include "frame/U_NORVA.h"
#include "framework/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/GridView.h"

class TF_Nota_Entrada_Detalhe_OC_Novo : public TF_DetailGrid5 {
public:
    ui::Panel pnlItem { this, QStringLiteral("pnlItem") };
    ui::Label lblMaterial { this, QStringLiteral("lblMaterial"), &pnlItem };
    ui::DBText txtOrdemCompra { this, QStringLiteral("txtOrdemCompra"), &pnlItem };
    ui::DBText txtValorUnitario { this, QStringLiteral("txtValorUnitario"), &pnlItem };
    ui::DBText txtImpostos { this, QStringLiteral("txtImpostos"), &pnlItem };
    ui::DBText txtFrete { this, QStringLiteral("txtFrete"), &pnlItem };
    ui::DBText txtAcrescimos { this, QStringLiteral("txtAcrescimos"), &pnlItem };
    ui::DBText txtDescontos { this, QStringLiteral("txtDescontos"), &pnlItem };
    ui::DBText txtValorTotal { this, QStringLiteral("txtValorTotal"), &pnlItem };
    ui::GroupBox gbQuantidades { this, QStringLiteral("gbQuantidades"), &pnlItem };
    ui::DBText txtQuantidade { this, QStringLiteral("txtQuantidade"), &gbQuantidades };
    ui::DBText txtQuantidadeRecebida { this, QStringLiteral("txtQuantidadeRecebida"), &gbQuantidades };
    ui::DBText txtSaldo { this, QStringLiteral("txtSaldo"), &gbQuantidades };
    ui::GroupBox gbNotas { this, QStringLiteral("gbNotas") };
    ui::Grid grd_Notas { this, QStringLiteral("grd_Notas"), &gbNotas };
    ui::GridDBTableView view_Notas { this, QStringLiteral("view_Notas"), &grd_Notas };

    // The invoices that received the order item's order, for its material.
    db::Query Q_Notas { QString::fromLatin1(kDataBase) };
    db::DataSource DS_Notas { &Q_Notas };

    // item: the detail form's order items of the material, whose current row the header shows.
    TF_Nota_Entrada_Detalhe_OC_Novo(ui::Component* AOwner, db::DataSource& item);

    // Opens Q_Notas for the order and material; null values list nothing.
    void abreNotas(const QVariant& ano, const QVariant& numero, const QVariant& material);

private:
    void montaTela(db::DataSource& item);
};
