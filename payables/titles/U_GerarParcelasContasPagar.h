#pragma once

// "Gerar Parcelas Contas Pagar": creates further titles that repeat the title of the title form as
// instalments, each with its number, due date, value and a copy of the title's cost lines. The
// title itself stays as it is and counts as the first instalment.

#include <QString>

#include "framework/TF_Single_Form.h"
#include "platform/ui/Controls.h"

class TF_Titulo_Pagar_Detalhe;

class TF_GerarParcelasContasPagar : public TF_Single_Form {
public:
    TF_GerarParcelasContasPagar(ui::Component* AOwner, TF_Titulo_Pagar_Detalhe& detalhe);
    ~TF_GerarParcelasContasPagar() override;

    ui::SpeedButton B_OK { this, QStringLiteral("B_OK"), &ToolBar1 };
    ui::Panel Panel1 { this, QStringLiteral("Panel1") };
    ui::Label Label1 { this, QStringLiteral("Label1"), &Panel1 };
    ui::Edit Edit1 { this, QStringLiteral("Edit1"), &Panel1 };
    ui::Label Label4 { this, QStringLiteral("Label4"), &Panel1 };
    ui::Label Label7 { this, QStringLiteral("Label7"), &Panel1 };
    ui::RadioGroup AdrockRadioGroup1 { this, QStringLiteral("AdrockRadioGroup1"), &Panel1 };
    ui::Label Label2 { this, QStringLiteral("Label2"), &Panel1 };
    ui::DateTimePicker cxDateEdit1 { this, QStringLiteral("cxDateEdit1"), &Panel1 };
    ui::Label Label3 { this, QStringLiteral("Label3"), &Panel1 };
    ui::Edit Edit2 { this, QStringLiteral("Edit2"), &Panel1 };
    ui::Label Label9 { this, QStringLiteral("Label9"), &Panel1 };
    ui::Edit edtDiaFixo { this, QStringLiteral("edtDiaFixo"), &Panel1 };
    ui::Label Label5 { this, QStringLiteral("Label5"), &Panel1 };
    ui::Label Label6 { this, QStringLiteral("Label6"), &Panel1 };
    ui::Label Label8 { this, QStringLiteral("Label8"), &Panel1 };
    ui::Label DBText1 { this, QStringLiteral("DBText1"), &Panel1 };
    ui::RadioGroup cxRadioGroup1 { this, QStringLiteral("cxRadioGroup1"), &Panel1 };
    ui::Panel Panel2 { this, QStringLiteral("Panel2") };
    ui::Label Label11 { this, QStringLiteral("Label11"), &Panel2 };
    ui::Edit EditEmpresaLocal { this, QStringLiteral("EditEmpresaLocal"), &Panel2 };
    ui::SpeedButton B_Local { this, QStringLiteral("B_Local"), &Panel2 };
    ui::Label Label10 { this, QStringLiteral("Label10"), &Panel2 };
    ui::Label Label12 { this, QStringLiteral("Label12"), &Panel2 };
    ui::DateTimePicker cxDateEdit2 { this, QStringLiteral("cxDateEdit2"), &Panel2 };

    // The number of the instalment last created and the key of the last one (0 when none).
    QString v_numero_titulo;
    double v_new_sequencial = 0;
    // Contract mode: the contract's value spread over the count, the title being the first.
    bool contrato = false;
    double v_ValorContrato = 0;

    void FormShow(ui::Component* Sender) override;
    void Edit1Exit(ui::Component* Sender);
    void AdrockRadioGroup1Click(ui::Component* Sender);
    void cxRadioGroup1Click(ui::Component* Sender);
    void B_LocalClick(ui::Component* Sender);
    void EditEmpresaLocalExit(ui::Component* Sender);
    void B_OKClick(ui::Component* Sender);

private:
    TF_Titulo_Pagar_Detalhe& m_detalhe;
    void montaTela();
};
