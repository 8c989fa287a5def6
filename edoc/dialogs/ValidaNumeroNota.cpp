/*
 * Asks for the number of the first paper form and lets the confirmation through only if it equals
 * v_numero_nota. The opener sets that number before showing the dialog, and SpeedButton2Click
 * compares it with the typed text.
 */
#include "edoc/dialogs/ValidaNumeroNota.h"

#include "platform/core/Abort.h"
#include "platform/text/Decimal.h"
#include "platform/ui/Dialogs.h"

TF_eDocValidaNumeroNota::TF_eDocValidaNumeroNota(ui::Component* AOwner)
    : TFilter5(AOwner, QStringLiteral("TF_eDocValidaNumeroNota"))
{
    SetCaption(QStringLiteral("Formulário de Confirmação"));
    SetWidth(320);
    SetHeight(150);
    GroupBox1.SetCaption(QStringLiteral("Informe o Número da Nota"));
    GroupBox1.SetBounds(8, 36, 304, 64);
    Label1.SetCaption(QStringLiteral("Número"));
    Label1.SetBounds(12, 28, 48, 16);
    Edit1.SetBounds(68, 24, 220, 24);
    Label1.SetFocusControl(&Edit1);
    DoCreate();
}

// An empty or different number returns before the base handler is called, so the user can correct
// it and try again.
void TF_eDocValidaNumeroNota::SpeedButton2Click(ui::Component* Sender)
{
    const QString digitado = Edit1.Text();
    if (digitado.isEmpty()) {
        ui::MessageDlg(QStringLiteral("É necessário informar o número da Nota!"), ui::mtError, ui::mbOK);
        Edit1.SetFocus();
        return;
    }
    // Compared as decimal numbers, so leading zeros are accepted; a text that is no number
    // raises the conversion error.
    const text::Decimal esperado = text::Decimal::fromDouble(v_numero_nota);
    // With 1234 expected, 001234 is accepted and 1235 is refused with a message showing both
    // numbers.
    if (text::Decimal::parse(digitado) != esperado) {
        ui::MessageDlg(QStringLiteral("O Número de Documento informado (") + digitado
                + QStringLiteral(") não corresponde com a Sequencia correta de Numeração das Notas (")
                + esperado.toString() + QStringLiteral("). Por favor, verifique!"),
            ui::mtError, ui::mbOK);
        return;
    }
    TFilter5::SpeedButton2Click(Sender);
}
