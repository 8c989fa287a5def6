#pragma once

// The payable-title detail form: the record form of one title of the list form's title query.

#include <QString>

#include "framework/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"

class TF_Titulo_Pagar_Detalhe : public TF_DetailGrid2 {
public:
    // registro: the data source of the list form's title query.
    TF_Titulo_Pagar_Detalhe(ui::Component* AOwner, db::DataSource& registro);

    // The caller sets it before showing the form for a title it created.
    bool AtivaOuDesativa = false;
    // Set when the person leaves with unsaved changes and answers No to the save question.
    bool nao_gravou = false;
    // While set, the title's fields stay read-only and the title is not put into edit mode.
    bool v_nota_entrada_fechado = false;

    ui::Label Label1 { this, QStringLiteral("Label1") };
    ui::DBEdit DBEdit1 { this, QStringLiteral("DBEdit1") };
    ui::Label Label2 { this, QStringLiteral("Label2") };
    ui::DBDateEdit DBDateEdit1 { this, QStringLiteral("DBDateEdit1") };
    ui::Label Label3 { this, QStringLiteral("Label3") };
    ui::DBEdit DBEdit2 { this, QStringLiteral("DBEdit2") };
    ui::DBRadioGroup RG_Origem { this, QStringLiteral("RG_Origem") };

    void FormShow(ui::Component* Sender);
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
};

extern TF_Titulo_Pagar_Detalhe* F_Titulo_Pagar_Detalhe;
