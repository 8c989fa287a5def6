/*
 * Asks for a justification in a memo and reports the outcome through the modal result: OK sets
 * mrOk only when the memo has text, and cancelling sets mrCancel without looking at it.
 */
#include "purchase/invoices/subforms/U_Consulta_Divergencia_Baixar.h"

#include "platform/ui/Dialogs.h"

TF_Consulta_Divergencia_Baixar::TF_Consulta_Divergencia_Baixar(ui::Component* AOwner)
    : TFilter(AOwner, QStringLiteral("TF_Consulta_Divergencia_Baixar"),
        QStringLiteral("F_Consulta_Divergencia_Baixar"))
{
    SetCaption(QStringLiteral("Informe uma Justificativa..."));
    SetWidth(420);
    SetHeight(190);
    Memo1.SetAlign(ui::alClient);
    Memo1.SetMaxLength(250);
    Memo1.SetWordWrap(true);
    Cancela1.SetCaption(QStringLiteral("&Cancela"));
    Cancela1.SetShortCut(QStringLiteral("Esc"));
    Cancela1.SetVisible(false);
    // The menu item, with its Esc shortcut, ends in the same handler as the cancel button.
    Cancela1.OnClick = [this](ui::Component* Sender) { B_CancelaClick(Sender); };
    OnShow = [this](ui::Component*) {
        if (Memo1.CanFocus())
            Memo1.SetFocus();
    };
}

void TF_Consulta_Divergencia_Baixar::B_OKClick(ui::Component*)
{
    if (Memo1.Text().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Justificativa inválida !"), ui::mtError, ui::mbOK);
        if (Memo1.CanFocus())
            Memo1.SetFocus();
        // Leaving without a modal result keeps the dialog open for another try.
        return;
    }
    SetModalResult(ui::mrOk);
}

void TF_Consulta_Divergencia_Baixar::B_CancelaClick(ui::Component*)
{
    SetModalResult(ui::mrCancel);
}
