#include "framework/TF_Single_Form5.h"

#include "framework/TF_Global_Form.h"
#include "framework/TeclaEnter.h"
#include "platform/ui/Application.h"

TF_Single_Form5::TF_Single_Form5(ui::Component* AOwner, const QString& className, const QString& name)
    : TF_Global_Form5(AOwner, className, name)
{
    SetBorderStyle(ui::bsSizeable);
    SetKeyPreview(true);
    B_Sair.SetCaption(QStringLiteral("&Sair"));
    B_Sair.SetHint(QStringLiteral("Fechar a tela"));
    B_Sair.SetShowHint(true);
    B_Sair.SetLayoutGlyphTop(true);
    Sair1.SetCaption(QStringLiteral("&Sair"));
    Sair1.SetShortCut(QStringLiteral("Esc"));
    SetPopupMenu(&PopupMenu3);

    B_Sair.OnClick = [this](ui::Component* Sender) { B_SairClick(Sender); };
    Sair1.OnClick = [this](ui::Component* Sender) { Sair1Click(Sender); };
    OnCreate = [this](ui::Component* Sender) { FormCreate(Sender); };
    OnShow = [this](ui::Component* Sender) { FormShow(Sender); };
    OnKeyPress = [this](ui::Component* Sender, QChar& Key) { FormKeyPress(Sender, Key); };
}

void TF_Single_Form5::B_SairClick(ui::Component*)
{
    Close();
}

void TF_Single_Form5::FormCreate(ui::Component*)
{
    ui::application().ProcessMessages();
}

void TF_Single_Form5::FormShow(ui::Component*)
{
    RegistraFormularioAtual(Name());
}

void TF_Single_Form5::FormDestroy(ui::Component*) { }

void TF_Single_Form5::FormKeyPress(ui::Component*, QChar& Key)
{
    TrataTeclaEnter(*this, Key, TRegraEnter::Single_Form5);
}

void TF_Single_Form5::Sair1Click(ui::Component*)
{
    B_Sair.Click();
}
