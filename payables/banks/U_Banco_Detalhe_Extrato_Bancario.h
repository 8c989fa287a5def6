#pragma once

// "Banco Extrato Bancário": one text of the bank's statement and the bank histories it stands for,
// one for credits and one for debits, over the bank detail form's mapping list.

#include "framework/C_DetailGrid2.h"
#include "payables/banks/ExtratoBancario.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/Keys.h"

namespace db {
class DataSource;
}

class TF_Banco_Detalhe_Extrato_Bancario : public TF_DetailGrid2 {
public:
    TF_Banco_Detalhe_Extrato_Bancario(ui::Component* AOwner, db::DataSource& mapeamentos);

    ui::Panel Panel1 { this, QStringLiteral("Panel1") };
    ui::Label Label1 { this, QStringLiteral("Label1"), &Panel1 };
    ui::DBEdit DBEdit1 { this, QStringLiteral("DBEdit1"), &Panel1 };
    ui::Label Label2 { this, QStringLiteral("Label2"), &Panel1 };
    ui::DBEdit DBEdit2 { this, QStringLiteral("DBEdit2"), &Panel1 };
    ui::SpeedButton b_historicoCredito { this, QStringLiteral("b_historicoCredito"), &Panel1 };
    ui::DBText DBText1 { this, QStringLiteral("DBText1"), &Panel1 };
    ui::Label Label3 { this, QStringLiteral("Label3"), &Panel1 };
    ui::DBEdit DBEdit3 { this, QStringLiteral("DBEdit3"), &Panel1 };
    ui::SpeedButton b_historicoDebito { this, QStringLiteral("b_historicoDebito"), &Panel1 };
    ui::DBText DBText2 { this, QStringLiteral("DBText2"), &Panel1 };
    ui::DBCheckBox DBCheckBox1 { this, QStringLiteral("DBCheckBox1"), &Panel1 };
    ui::DBRadioGroup DBRadioGroup1 { this, QStringLiteral("DBRadioGroup1"), &Panel1 };

    // Leaving a history code: it must exist and be of the field's movement kind; its description
    // is shown beside it.
    void DBEdit2Exit(ui::Component* Sender);
    void DBEdit3Exit(ui::Component* Sender);
    // The look-up of the histories of the field's kind; a choice fills the field and runs its exit.
    void b_historicoCreditoClick(ui::Component* Sender);
    void b_historicoDebitoClick(ui::Component* Sender);
    void EditKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);

private:
    void historicoExit(banco::Movimento movimento);
    void pesquisaHistorico(banco::Movimento movimento);
};
