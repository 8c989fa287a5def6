#pragma once

// The record dialog of one distribution row of an incoming item outside trip mode. It keeps no data
// of its own: its controls are bound to the item form's rows and totals, and the checks on storing
// a row are the distribution page's. Which lines it offers follows the invoice's category and the
// item's material.

#include <QString>

#include "framework/C_DetailGrid2.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"

class PaginaDistribuicaoItem;

class TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo : public TF_DetailGrid2 {
private:
    PaginaDistribuicaoItem& m_pagina;

public:
    ui::Panel PNtopo { this, QStringLiteral("PNtopo") };
    ui::Label Label4 { this, QStringLiteral("Label4"), &PNtopo };
    ui::DBText DBText3 { this, QStringLiteral("DBText3"), &PNtopo };
    ui::Label Label5 { this, QStringLiteral("Label5"), &PNtopo };
    ui::DBText DBText4 { this, QStringLiteral("DBText4"), &PNtopo };
    ui::Label Label3 { this, QStringLiteral("Label3"), &PNtopo };
    ui::DBEdit DBEdit3 { this, QStringLiteral("DBEdit3"), &PNtopo };

    ui::GroupBox GroupBox1 { this, QStringLiteral("GroupBox1") };
    ui::Label Label2 { this, QStringLiteral("Label2"), &GroupBox1 };
    ui::DBEdit DBEdit2 { this, QStringLiteral("DBEdit2"), &GroupBox1 };
    ui::SpeedButton b_empenho { this, QStringLiteral("b_empenho"), &GroupBox1 };
    ui::DBText DBText2 { this, QStringLiteral("DBText2"), &GroupBox1 };
    ui::Label Label6 { this, QStringLiteral("Label6"), &GroupBox1 };
    ui::DBEdit DBEdit4 { this, QStringLiteral("DBEdit4"), &GroupBox1 };
    ui::SpeedButton b_equipamento { this, QStringLiteral("b_equipamento"), &GroupBox1 };
    ui::DBText DBText5 { this, QStringLiteral("DBText5"), &GroupBox1 };
    ui::Label Label1 { this, QStringLiteral("Label1"), &GroupBox1 };
    ui::DBEdit DBEdit1 { this, QStringLiteral("DBEdit1"), &GroupBox1 };
    ui::SpeedButton b_objeto_custo { this, QStringLiteral("b_objeto_custo"), &GroupBox1 };
    ui::DBText DBText1 { this, QStringLiteral("DBText1"), &GroupBox1 };

    ui::GroupBox gpbFrotas { this, QStringLiteral("gpbFrotas") };
    ui::Label Label7 { this, QStringLiteral("Label7"), &gpbFrotas };
    ui::DBEdit edtQuantidadeComb { this, QStringLiteral("edtQuantidadeComb"), &gpbFrotas };
    ui::Label Label8 { this, QStringLiteral("Label8"), &gpbFrotas };
    ui::DBEdit edtKMAtual { this, QStringLiteral("edtKMAtual"), &gpbFrotas };

    ui::GroupBox grpManutencaoIndustrial { this, QStringLiteral("grpManutencaoIndustrial") };
    ui::Label Label9 { this, QStringLiteral("Label9"), &grpManutencaoIndustrial };
    ui::DBEdit DBEditQTOS { this, QStringLiteral("DBEditQTOS"), &grpManutencaoIndustrial };
    ui::Label Label10 { this, QStringLiteral("Label10"), &grpManutencaoIndustrial };
    ui::DBEdit DBEditNROS { this, QStringLiteral("DBEditNROS"), &grpManutencaoIndustrial };
    ui::SpeedButton b_pesquisaOrdemServicoFrotas { this, QStringLiteral("b_pesquisaOrdemServicoFrotas"),
        &grpManutencaoIndustrial };
    ui::DBText DBTextDescOS { this, QStringLiteral("DBTextDescOS"), &grpManutencaoIndustrial };

    ui::GroupBox gpOrdemServicoFrotas { this, QStringLiteral("gpOrdemServicoFrotas") };
    ui::Label Label11 { this, QStringLiteral("Label11"), &gpOrdemServicoFrotas };
    ui::DBEdit DBEdit5 { this, QStringLiteral("DBEdit5"), &gpOrdemServicoFrotas };
    ui::Label Label12 { this, QStringLiteral("Label12"), &gpOrdemServicoFrotas };
    ui::DBEdit DBEdit6 { this, QStringLiteral("DBEdit6"), &gpOrdemServicoFrotas };
    ui::SpeedButton b_OrdemServicoFrotas { this, QStringLiteral("b_OrdemServicoFrotas"),
        &gpOrdemServicoFrotas };
    ui::DBText DBText6 { this, QStringLiteral("DBText6"), &gpOrdemServicoFrotas };

    // The system parameter, read by every show; 1: the unified chart of accounts.
    int plano_contas_unificado = 0;

    TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo(
        ui::Component* AOwner, PaginaDistribuicaoItem& pagina);

    void FormShow(ui::Component* Sender);
    // Fixes, frees or clears the row's cost object from the ledger account's setup.
    void verifica_conta_contabil(const QString& codigoEmpenho);
    void Atualiza_Valores();

    void DBEdit2Exit(ui::Component* Sender);
    void DBEdit1Exit(ui::Component* Sender);
    void DBEdit4Exit(ui::Component* Sender);
    void DBEditNROSExit(ui::Component* Sender);
    void DBEdit6Exit(ui::Component* Sender);
    void b_OrdemServicoFrotasClick(ui::Component* Sender);
    void b_empenhoClick(ui::Component* Sender);
    void b_objeto_custoClick(ui::Component* Sender);
    void b_equipamentoClick(ui::Component* Sender);
    void b_pesquisaOrdemServicoFrotasClick(ui::Component* Sender);
    // F3 in an edit clicks the look-up beside it (the cost object's only while it is enabled).
    void EditKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void ValorExit(ui::Component* Sender);
    void B_NovoClick(ui::Component* Sender);

private:
    db::Dataset& linha() const;
    void montaTela();
    void arranjaBem(bool informarEquipamento);
    void arranjaGrupos(bool informarEquipamento);
    void bloqueia(bool despesaViagem);
    void editavel(ui::DBEdit& edit, bool sim);
    // The row's asset code, needed before a fleet service order.
    void exigeBem();
    // A chosen value goes into the field and the field's exit runs; a cancelled look-up changes
    // nothing.
    void escolhe(const QVariant& valor, const char* campo, ui::DBEdit& edit,
        void (TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::*saida)(ui::Component*));
};
