#pragma once

// "Nota de Entrada": the single-invoice report of the list's current invoice, with the destination
// company the clerk types or looks up; previews or prints it.

#include "framework/C_Print_Form.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"

class TF_Rel_Nota_Entrada_Unica : public TF_Print_Form {
private:
    const db::Dataset& m_nota;

public:
    ui::Label Label1 { this, QStringLiteral("Label1") };
    ui::Edit NotaEntradaID { this, QStringLiteral("NotaEntradaID") };
    ui::GroupBox GroupBox1 { this, QStringLiteral("GroupBox1") };
    ui::Label Label2 { this, QStringLiteral("Label2"), &GroupBox1 };
    ui::Edit EmpresaOrigemID { this, QStringLiteral("EmpresaOrigemID"), &GroupBox1 };
    ui::Edit EmpresaOrigemRazaoSocial { this, QStringLiteral("EmpresaOrigemRazaoSocial"), &GroupBox1 };
    ui::Label Label3 { this, QStringLiteral("Label3"), &GroupBox1 };
    ui::Edit EmpresaDestinoID { this, QStringLiteral("EmpresaDestinoID"), &GroupBox1 };
    ui::SpeedButton BtnPesquisaEmpresaDestino { this, QStringLiteral("BtnPesquisaEmpresaDestino"),
        &GroupBox1 };
    ui::Edit EmpresaDestinoRazaoSocial { this, QStringLiteral("EmpresaDestinoRazaoSocial"), &GroupBox1 };

    db::Query BuscaEmpresa;
    bool EmpresaDestinoOK = false;

    // The invoice is the current row of `nota`, the list's dataset.
    TF_Rel_Nota_Entrada_Unica(ui::Component* AOwner, const db::Dataset& nota);

    void FormShow(ui::Component* Sender) override;
    void BtnPesquisaEmpresaDestinoClick(ui::Component* Sender);
    void EmpresaDestinoIDExit(ui::Component* Sender);
    void B_VisualizaClick(ui::Component* Sender) override;
    void B_ImprimeClick(ui::Component* Sender) override;
};
