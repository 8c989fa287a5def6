#pragma once

// The base of the read-only consultation forms: the newer single-record dialog with a search
// button, detail, print and chart buttons for descendants, and the title-click ordering.

#include "framework/TF_Single_Form5.h"
#include "platform/report/Output.h"
#include "platform/ui/GridDB.h"

class TF_Consult_Form5 : public TF_Single_Form5 {
public:
    ui::ToolButton ToolButton1 { this, QStringLiteral("ToolButton1"), &ToolBar1 };
    ui::SpeedButton B_Localiza { this, QStringLiteral("B_Localiza"), &ToolBar1 };
    ui::SpeedButton b_detalhe { this, QStringLiteral("b_detalhe"), &ToolBar1 };
    ui::SpeedButton b_imprime { this, QStringLiteral("b_imprime"), &ToolBar1 };
    ui::SpeedButton b_grafico { this, QStringLiteral("b_grafico"), &ToolBar1 };
    report::PrintJob PrintDialog1;

    explicit TF_Consult_Form5(ui::Component* AOwner,
        const QString& className = QStringLiteral("TF_Consult_Form5"), const QString& name = QString());

    // Takes the focus from the active control, so that a pending edit runs its exit handler;
    // descendants go on with their search.
    virtual void B_LocalizaClick(ui::Component* Sender);
    // Title click on a DB grid: orders its query by the column, ascending.
    void CliqueTitulo(ui::DBGridColumn* Column);
};
