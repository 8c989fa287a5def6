/*
 * Builds the letter's detail window and passes its OK action to the list form that opened it. The
 * button and the menu entry share one handler, which gives this form to Lista->enviarCCE and then
 * reads the outcome back from Lista. Lista starts as null, so the opener must set it before that
 * handler can run.
 */
#include "sales/cce/U_CartaCorrecaoEletronicaDetalhe.h"

#include "edoc/support/ParametrosEdoc.h"
#include "platform/core/ModuleError.h"
#include "platform/ui/Dialogs.h"
#include "sales/cce/IImplementsCCe.h"

TF_CartaCorrecaoEletronicaDetalhe* F_CartaCorrecaoEletronicaDetalhe = nullptr;

TF_CartaCorrecaoEletronicaDetalhe::TF_CartaCorrecaoEletronicaDetalhe(ui::Component* AOwner)
    : TF_DetailGrid5(AOwner, QStringLiteral("TF_CartaCorrecaoEletronicaDetalhe"))
{
    SetName(QStringLiteral("F_CartaCorrecaoEletronicaDetalhe"));
    SetCaption(QStringLiteral("Carta de Correcao Eletrônica Detalhe"));
    SetBounds(0, 0, 640, 480);
    SetPosition(ui::poScreenCenter);
    B_Novo.SetVisible(false);
    Novo1.SetVisible(false);
    B_Grava.SetCaption(QStringLiteral("&OK"));
    B_Grava.OnClick = ui::bind(this, &TF_CartaCorrecaoEletronicaDetalhe::B_GravaClick);
    Grava1.OnClick = ui::bind(this, &TF_CartaCorrecaoEletronicaDetalhe::B_GravaClick);

    pnlTexto.SetAlign(ui::alTop);
    pnlTexto.SetHeight(170);
    lblTextoCorrecao.SetCaption(QStringLiteral("Texto da Correção"));
    lblTextoCorrecao.SetAlign(ui::alTop);
    cxMemoTextoCorrecao.SetAlign(ui::alClient);
    pnlProgresso.SetAlign(ui::alClient);
    lblProgresso.SetCaption(kCaptionProgresso.toString());
    lblProgresso.SetAlign(ui::alTop);
    logProgresso.SetAlign(ui::alClient);
    SetActiveControl(&cxMemoTextoCorrecao);
    DoCreate();
}

void TF_CartaCorrecaoEletronicaDetalhe::limparFormulario()
{
    cxMemoTextoCorrecao.Clear();
    logProgresso.Clear();
}

// Takes the exit button along with the OK button, so a caller that passes false has to pass true
// again before the user can leave by B_Sair.
void TF_CartaCorrecaoEletronicaDetalhe::habilitarControles(bool habilitar)
{
    B_Grava.SetEnabled(habilitar);
    B_Sair.SetEnabled(habilitar);
    cxMemoTextoCorrecao.SetEnabled(habilitar);
}

void TF_CartaCorrecaoEletronicaDetalhe::B_GravaClick(ui::Component*)
{
    Lista->enviarCCE(this);
    // With any status other than 135 the window stays open and nothing is announced here.
    if (Lista->getcStat() != QLatin1String("135"))
        return;
    const QString enviada = QStringLiteral("Carta de Correção enviada com sucesso! ");
    // The letter has gone through by this point, so the e-mail result only picks the message, and
    // the window closes either way.
    if (Lista->getcStatusEmail())
        ui::MessageDlg(enviada, ui::mtInformation, ui::mbOK);
    else
        ui::MessageDlg(enviada + u'\r'
                + QStringLiteral("ATENÇÃO: Ocorreu um erro de envio de e-mail do xml ao destinatário. Por "
                                 "favor execute o reenvio de e-mail manualmente na tela anterior."),
            ui::mtWarning, ui::mbOK);
    Close();
}
