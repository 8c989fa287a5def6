#pragma once

// The print parameters of an incoming invoice: client, carrier and, by the installation's billing
// method, the rural property, written into the list form's current invoice and applied on OK.
// Created for one print by the list form, which must outlive it.

#include "framework/TFilter.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "printing/purchase/FormularioNotaImpressao.h"

class TF_Nota_Entrada_Impressao : public TFilter {
private:
    IFormularioNotaImpressao& m_lista;

public:
    ui::Label Label1 { this, QStringLiteral("Label1") };
    ui::DBEdit DBEdit1 { this, QStringLiteral("DBEdit1") };
    ui::SpeedButton b_Cliente { this, QStringLiteral("b_Cliente") };
    ui::DBText DBText1 { this, QStringLiteral("DBText1") };
    ui::Label Label2 { this, QStringLiteral("Label2") };
    ui::DBEdit DBEdit2 { this, QStringLiteral("DBEdit2") };
    ui::SpeedButton b_transportadora { this, QStringLiteral("b_transportadora") };
    ui::Label Lb_Transportadora { this, QStringLiteral("Lb_Transportadora") };
    ui::Label Label3 { this, QStringLiteral("Label3") };
    ui::Edit Edit_Propriedade { this, QStringLiteral("Edit_Propriedade") };
    ui::SpeedButton b_propriedade { this, QStringLiteral("b_propriedade") };
    ui::Label Lb_Propriedade { this, QStringLiteral("Lb_Propriedade") };

    explicit TF_Nota_Entrada_Impressao(IFormularioNotaImpressao& lista);

    void FormShow(ui::Component* Sender);
    void b_ClienteClick(ui::Component* Sender);
    void DBEdit1Exit(ui::Component* Sender);
    void DBEdit1KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void b_transportadoraClick(ui::Component* Sender);
    void DBEdit2Exit(ui::Component* Sender);
    void DBEdit2KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void b_propriedadeClick(ui::Component* Sender);
    void Edit_PropriedadeExit(ui::Component* Sender);
    void Edit_PropriedadeKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void B_OKClick(ui::Component* Sender) override;
    void B_CancelaClick(ui::Component* Sender) override;

private:
    db::Query& nota();
    void mostraLinhaCliente(bool mostra);
    void mostraLinhaPropriedade(bool mostra);
    // The property code of the edit; none for an empty edit.
    QVariant propriedadeDigitada() const;
    void preencheCgcCliente();
    void gravaNota();
};
