/*
 * Builds a modal alert that asks how to treat pending payment slips and hands back one of three
 * answers. Each button goes through one method that stores the answer and then ends the modal
 * display; the close check reads the stored answer and refuses to close while it is 0.
 */
#include "edoc/dialogs/MensagemBoleto.h"

// Starts null and is not set by the constructor below, so whoever creates the dialog has to assign
// it before using it.
TF_eDoc_MensagemBoleto* F_eDoc_MensagemBoleto = nullptr;

namespace {

// Top and size are fixed so that the three buttons line up; only the left edge varies. At 113
// pixels wide, the first one placed at 112 ends at 225, well before the next at 292.
void botao(ui::Button& b, const QString& caption, int left, const QString& hint)
{
    b.SetCaption(caption);
    b.SetBounds(left, 24, 113, 25);
    b.Font().SetName(QStringLiteral("Tahoma"));
    // Font sizes are in points: at 96 dots per inch, 12 * 96 / 72 = 16 pixels.
    b.Font().SetSize(12); // 16 pixels high
    b.Font().SetStyle(ui::fsBold);
    b.SetHint(hint);
}

} // namespace

TF_eDoc_MensagemBoleto::TF_eDoc_MensagemBoleto(ui::Component* AOwner)
    : ui::Form(AOwner, QStringLiteral("TF_eDoc_MensagemBoleto"))
{
    SetCaption(QStringLiteral("Alerta"));
    SetBounds(0, 0, 709, 257);
    SetPosition(ui::poScreenCenter);
    SetBorderStyle(ui::bsDialog);
    // Hints are off for the form and switched on again for single buttons below.
    SetShowHint(false);

    Panel2.SetAlign(ui::alBottom);
    Panel2.SetHeight(71);
    // Fills what the bottom panel leaves free.
    Panel1.SetAlign(ui::alClient);
    Label1.SetAlign(ui::alClient);
    Label1.SetAlignment(ui::taCenter);
    Label1.SetLayout(ui::tlCenter);
    Label1.SetShowAccelChar(false);
    Label1.Font().SetName(QStringLiteral("Tahoma"));
    Label1.Font().SetSize(14); // 19 pixels high
    Label1.Font().SetColor(ui::clNavy);
    Label1.SetCaption(
        QStringLiteral("As notas selecionadas possuem Boletos Pendentes. \r\n"
                       "Deseja Imprimir Boletos Prontos, Gerar e Imprimir Boletos Pendentes?\r\n"
                       "\r\n"
                       " Sim = Imprime Boletos Prontos, Gera e Imprime Boletos Pendentes\r\n"
                       " Não = Imprime Boletos Prontos e Gera Boletos Pendentes Posteriormente\r\n"
                       " Cancela = Cancela Operação. Não Gera e Não Imprime."));

    botao(btnSim, QStringLiteral("Sim"), 112,
        QStringLiteral(
            "Imprimir Boletos já gerados anteriormente, executar automaticamente o processo do botão "
            "\"Gerar Boleto\" e Imprimir Boletos Pendentes (se o processo for bem sucedido)"));
    btnSim.SetShowHint(true);
    botao(btnNao, QStringLiteral("Não"), 292, QStringLiteral("Imprimir Boletos Prontos"));
    btnNao.SetShowHint(true);
    // Takes the form's hint setting, which is off.
    botao(btnCancela, QStringLiteral("Cancela"), 469,
        QStringLiteral("Cancelar a Operação. Não Gerar e Não Imprimir boletos. Fechar tela"));

    btnSim.OnClick = ui::bind(this, &TF_eDoc_MensagemBoleto::btnSimClick);
    btnNao.OnClick = ui::bind(this, &TF_eDoc_MensagemBoleto::btnNaoClick);
    btnCancela.OnClick = ui::bind(this, &TF_eDoc_MensagemBoleto::btnCancelaClick);
    // No border icons: the dialog closes only through its buttons, since a closing without an
    // answer would read as "Sim" to the caller.
    OnCloseQuery = [this](ui::Component*, bool& CanClose) { CanClose = RespostaTela != 0; };
    DoCreate();
}

void TF_eDoc_MensagemBoleto::btnSimClick(ui::Component*)
{
    responde(ui::mrYes);
}

void TF_eDoc_MensagemBoleto::btnNaoClick(ui::Component*)
{
    responde(ui::mrNo);
}

void TF_eDoc_MensagemBoleto::btnCancelaClick(ui::Component*)
{
    responde(ui::mrCancel);
}

void TF_eDoc_MensagemBoleto::responde(int resposta)
{
    // The order matters: the answer must be stored before the modal result starts the closing, or
    // the close check would still see 0 and keep the dialog open. The three results passed here
    // are all non-zero.
    RespostaTela = resposta;
    SetModalResult(resposta);
}
