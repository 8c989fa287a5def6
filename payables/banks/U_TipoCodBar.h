#pragma once

// "Tipo de CodBar": one bar-code type of a bank, over the bank detail form's list of types, with the
// fields of its slip layout. A bank has at most one default type.

#include <memory>

#include "frame/U_NORVA_Controles.h"
#include "framework/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/GridDB.h"

class TF_Config_Boleto;

class TF_TipoCodBar : public TF_DetailGrid2 {
public:
    TF_TipoCodBar(ui::Component* AOwner, db::DataSource& tipos);
    ~TF_TipoCodBar() override;

    ui::Panel Panel1 { this, QStringLiteral("Panel1") };
    ui::Label Label1 { this, QStringLiteral("Label1"), &Panel1 };
    ui::DBText DBText1 { this, QStringLiteral("DBText1"), &Panel1 };
    ui::Label Label2 { this, QStringLiteral("Label2"), &Panel1 };
    ui::DBEdit DBEdit1 { this, QStringLiteral("DBEdit1"), &Panel1 };
    ui::DBCheckBox DBCheckBox1 { this, QStringLiteral("DBCheckBox1"), &Panel1 };
    ui::Panel Panel2 { this, QStringLiteral("Panel2") };
    ui::SpeedButton b_adiciona { this, QStringLiteral("b_adiciona"), &Panel2 };
    ui::SpeedButton b_modifica { this, QStringLiteral("b_modifica"), &Panel2 };
    ui::SpeedButton b_exclui { this, QStringLiteral("b_exclui"), &Panel2 };
    ui::DBGrid DBGrid1 { this, QStringLiteral("DBGrid1") };

    // The type's fields, bar code first, each in its order.
    OwnedQuery Q_ConfigBoleto { this, QStringLiteral("Q_ConfigBoleto") };
    db::UpdateSQL Upd_ConfigBoleto;
    db::DataSource DS_ConfigBoleto { &Q_ConfigBoleto };

    void FormShow(ui::Component* Sender);
    // The field buttons: a type being edited is saved first and stays in edit.
    void ChamaCadastroConfigBoleto(ui::Component* Sender);
    // A new field: the next key, the type, the bar code, the next bar-code order.
    void Q_ConfigBoletoAfterInsert(db::Dataset& DataSet);
    // A field that names no usable modality column is not stored.
    void Q_ConfigBoletoBeforePost(db::Dataset& DataSet);
    TF_Config_Boleto& configBoleto() { return *F_Config_Boleto; }

private:
    std::unique_ptr<TF_Config_Boleto> F_Config_Boleto;

    double idTipo() const;
    void reabreCampos();
};
