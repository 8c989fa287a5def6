#pragma once

// "Impressão Comprovantes": which receipts of the selected sales invoices the manager prints (the
// delivery receipt, the list of invoice stubs) and whether it previews or prints them. The dialog
// only records the choice; the manager prints.

#include "framework/C_Print_Form5.h"
#include "platform/ui/Controls.h"

class TF_eDoc_Impressao_Comprovantes : public TF_Print_Form5 {
public:
    explicit TF_eDoc_Impressao_Comprovantes(ui::Component* AOwner);

    ui::CheckBox cbxComprovanteEntrega { this, QStringLiteral("cbxComprovanteEntrega") };
    ui::CheckBox cbxRelacaoCanhotos { this, QStringLiteral("cbxRelacaoCanhotos") };

    // True when the clerk chose the preview, false when he chose to print.
    bool vVisualiza = false;

    void FormShow(ui::Component* Sender) override;
    void B_ImprimeClick(ui::Component* Sender) override;
    void B_VisualizaClick(ui::Component* Sender) override;

private:
    void escolhe(bool visualiza);
};
