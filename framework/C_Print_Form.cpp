#include "framework/C_Print_Form.h"

#include "frame/U_NORVA.h"
#include "framework/TeclaEnter.h"
#include "platform/core/Abort.h"
#include "platform/ui/Application.h"

void ExecutaBotaoProtegido(
    ui::Form& form, bool& BotaoClicado, const ui::NotifyEvent& handler, ui::Component* Sender)
{
    if (!form.SetActiveControl(nullptr))
        throw ui::Abort();
    if (BotaoClicado)
        return;
    BotaoClicado = true;
    struct Release {
        bool& flag;
        ~Release() { flag = false; }
    } release { BotaoClicado };
    if (handler)
        handler(Sender);
}

TF_Print_Form::TF_Print_Form(ui::Component* AOwner, const QString& className, const QString& name)
    : TF_Global_Form(AOwner, className, name)
{
    SetCaption(QStringLiteral("Relatorio"));
    SetBorderStyle(ui::bsSingle);
    SetPosition(ui::poScreenCenter);
    SetKeyPreview(true);
    B_Visualiza.SetCaption(QStringLiteral("&Visualiza"));
    B_Visualiza.SetHint(QStringLiteral("Exibe o relatório no vídeo"));
    B_Imprime.SetCaption(QStringLiteral("&Imprime"));
    B_Imprime.SetHint(QStringLiteral("Imprime o relatório"));
    ToolButton7.SetStyle(ui::tbsDivider);
    B_Sair.SetCaption(QStringLiteral("&Sair"));
    B_Sair.SetHint(QStringLiteral("Fecha a tela"));
    for (ui::ToolButton* b : { &B_Visualiza, &B_Imprime, &B_Sair }) {
        b->SetWidth(80);
        b->SetShowHint(true);
    }
    Visualiza1.SetCaption(QStringLiteral("Visualiza"));
    Visualiza1.SetShortCut(QStringLiteral("Ctrl+L"));
    Imprime1.SetCaption(QStringLiteral("Imprime"));
    Imprime1.SetShortCut(QStringLiteral("Ctrl+P"));
    N1.SetCaption(QStringLiteral("-"));
    Sair1.SetCaption(QStringLiteral("Sair"));
    Sair1.SetShortCut(QStringLiteral("Esc"));
    SetPopupMenu(&PopupMenu1);

    B_Visualiza.OnClick = [this](ui::Component* Sender) { B_VisualizaClick(Sender); };
    B_Imprime.OnClick = [this](ui::Component* Sender) { B_ImprimeClick(Sender); };
    B_Sair.OnClick = [this](ui::Component* Sender) { B_SairClick(Sender); };
    OnCreate = [this](ui::Component* Sender) { FormCreate(Sender); };
    OnShow = [this](ui::Component* Sender) { FormShow(Sender); };
    OnKeyPress = [this](ui::Component* Sender, QChar& Key) { FormKeyPress(Sender, Key); };
}

void TF_Print_Form::FormCreate(ui::Component*)
{
    ui::application().ProcessMessages();
    EventoVisualizaFilho = B_Visualiza.OnClick;
    EventoImprimeFilho = B_Imprime.OnClick;
    B_Visualiza.OnClick = [this](ui::Component* Sender) { VisualizaProtegido(Sender); };
    B_Imprime.OnClick = [this](ui::Component* Sender) { ImprimeProtegido(Sender); };
}

void TF_Print_Form::VisualizaProtegido(ui::Component*)
{
    ExecutaBotaoProtegido(*this, BotaoClicado, EventoVisualizaFilho, &B_Visualiza);
}

void TF_Print_Form::ImprimeProtegido(ui::Component*)
{
    ExecutaBotaoProtegido(*this, BotaoClicado, EventoImprimeFilho, &B_Imprime);
}

void TF_Print_Form::FormShow(ui::Component*)
{
    B_Imprime.SetEnabled(PossuiPermissao(QStringLiteral("print"), Name()));
    B_Visualiza.SetEnabled(PossuiPermissao(QStringLiteral("print"), Name()));
}

void TF_Print_Form::FormKeyPress(ui::Component*, QChar& Key)
{
    TrataTeclaEnter(*this, Key, TRegraEnter::Single_Form);
}

void TF_Print_Form::B_SairClick(ui::Component*)
{
    Close();
}

void TF_Print_Form::B_ConfiguraClick(ui::Component*)
{
    report::printHost().askPrinter(PrintDialog1, 0);
}

void TF_Print_Form::B_VisualizaClick(ui::Component*)
{
}

void TF_Print_Form::B_ImprimeClick(ui::Component*)
{
}
