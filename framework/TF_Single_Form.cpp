#include "framework/TF_Single_Form.h"

#include "framework/TeclaEnter.h"
#include "platform/ui/Application.h"

TF_Single_Form::TF_Single_Form(ui::Component* AOwner, const QString& className, const QString& name)
    : TF_Global_Form(AOwner, className, name)
{
    SetBorderStyle(ui::bsSizeable);
    SetKeyPreview(true);
    B_Sair.SetCaption(QStringLiteral("&Sair"));
    B_Sair.SetHint(QStringLiteral("Cerra la pantalla"));
    B_Sair.SetShowHint(true);
    Sair1.SetCaption(QStringLiteral("&Salir"));
    Sair1.SetShortCut(QStringLiteral("Esc"));
    SetPopupMenu(&PopupMenu3);

    B_Sair.OnClick = [this](ui::Component* Sender) { B_SairClick(Sender); };
    Sair1.OnClick = [this](ui::Component* Sender) { Sair1Click(Sender); };
    OnCreate = [this](ui::Component* Sender) { FormCreate(Sender); };
    OnShow = [this](ui::Component* Sender) { FormShow(Sender); };
    OnKeyPress = [this](ui::Component* Sender, QChar& Key) { FormKeyPress(Sender, Key); };
}

void TF_Single_Form::FormCreate(ui::Component*)
{
    ui::application().ProcessMessages();
}

void TF_Single_Form::FormShow(ui::Component*)
{
    RegistraFormularioAtual(Name());
}

void TF_Single_Form::FormDestroy(ui::Component*) { }

void TF_Single_Form::FormKeyPress(ui::Component*, QChar& Key)
{
    TrataTeclaEnter(*this, Key, TRegraEnter::Single_Form);
}

void TF_Single_Form::Sair1Click(ui::Component*)
{
    B_Sair.Click();
}
