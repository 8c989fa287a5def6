#pragma once

// "Detalhes Divergências": the divergences of an incoming invoice that are open and tied to no item
// occurrence, shown by the divergence check when it finds some. The detail form creates one with
// itself and releases it when it is destroyed.

#include "frame/U_NORVA_Controles.h"
#include "framework/TF_Single_Form.h"
#include "platform/db/DataSource.h"
#include "platform/ui/GridView.h"

class TF_Consulta_Divergencia_Detalhe_Novo : public TF_Single_Form {
public:
    OwnedQuery Q_Compra { this, QStringLiteral("Q_Compra") };
    db::DataSource DS_Compra { &Q_Compra };
    ui::Grid grdDivergencias { this, QStringLiteral("grdDivergencias") };
    ui::GridDBTableView grdDivergenciasDBTableView1 { this, QStringLiteral("grdDivergenciasDBTableView1"),
        &grdDivergencias };
    ui::GridDBColumn grdDivergenciasTIPO { this, QStringLiteral("grdDivergenciasTIPO"),
        &grdDivergenciasDBTableView1 };
    ui::GridDBColumn grdDivergenciasOCORRENCIA { this, QStringLiteral("grdDivergenciasOCORRENCIA"),
        &grdDivergenciasDBTableView1 };
    ui::GridDBColumn grdDivergenciasVALOR_A { this, QStringLiteral("grdDivergenciasVALOR_A"),
        &grdDivergenciasDBTableView1 };
    ui::GridDBColumn grdDivergenciasVALOR_B { this, QStringLiteral("grdDivergenciasVALOR_B"),
        &grdDivergenciasDBTableView1 };
    ui::MemoEditProperties ocorrenciaMemo;

    explicit TF_Consulta_Divergencia_Detalhe_Novo(ui::Component* AOwner);
    ~TF_Consulta_Divergencia_Detalhe_Novo() override;

    void FormShow(ui::Component* Sender) override;
    // The selected row in white on the list's colour; mandatory divergences in red.
    void grdDivergenciasDBTableView1CustomDrawCell(ui::GridDBTableView* Sender, ui::GridCellDraw& Cell);
};

extern TF_Consulta_Divergencia_Detalhe_Novo* F_Consulta_Divergencia_Detalhe_Novo;
