/*
 * Offers two receipts, both ticked at first, and closes with mrOk once at least one stays ticked.
 * Both buttons meet in escolhe, which sets vVisualiza before the modal result, so the opener can
 * read it together with the check boxes.
 */
#include "edoc/dialogs/ImpressaoComprovantes.h"

#include "platform/ui/Dialogs.h"

TF_eDoc_Impressao_Comprovantes::TF_eDoc_Impressao_Comprovantes(ui::Component* AOwner)
    : TF_Print_Form5(AOwner, QStringLiteral("TF_eDoc_Impressao_Comprovantes"))
{
    SetCaption(QStringLiteral("Impressão Comprovantes"));
    SetBounds(0, 0, 320, 150);
    SetPosition(ui::poScreenCenter);
    B_Imprime.SetCaption(QStringLiteral("Im&prime"));
    cbxComprovanteEntrega.SetCaption(QStringLiteral("Comprovante de Entrega"));
    cbxComprovanteEntrega.SetBounds(24, 56, 260, 20);
    cbxComprovanteEntrega.SetChecked(true);
    cbxRelacaoCanhotos.SetCaption(QStringLiteral("Relação de Canhotos"));
    cbxRelacaoCanhotos.SetBounds(24, 84, 260, 20);
    cbxRelacaoCanhotos.SetChecked(true);
    DoCreate();
}

// A close through the window's frame answers Cancel, so nothing is printed.
void TF_eDoc_Impressao_Comprovantes::FormShow(ui::Component* Sender)
{
    TF_Print_Form5::FormShow(Sender);
    // Cleared on every show, so a form shown again does not start with the preview choice of the
    // time before.
    vVisualiza = false;
}

void TF_eDoc_Impressao_Comprovantes::B_ImprimeClick(ui::Component*)
{
    escolhe(false);
}

void TF_eDoc_Impressao_Comprovantes::B_VisualizaClick(ui::Component*)
{
    escolhe(true);
}

void TF_eDoc_Impressao_Comprovantes::escolhe(bool visualiza)
{
    // With nothing ticked no modal result is set, so the dialog stays open for another choice.
    if (!cbxComprovanteEntrega.Checked() && !cbxRelacaoCanhotos.Checked()) {
        ui::MessageDlg(
            QStringLiteral("Não foi selecionado uma opção para impressão!"), ui::mtWarning, ui::mbOK);
        return;
    }
    vVisualiza = visualiza;
    SetModalResult(ui::mrOk);
}
