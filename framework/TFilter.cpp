#include "framework/TFilter.h"

#include "framework/TeclaEnter.h"

TFilter::TFilter(ui::Component* AOwner, const QString& className, const QString& name)
    : ui::Form(AOwner, className, name)
{
    SetCaption(QStringLiteral("Filter"));
    SetBorderStyle(ui::bsSingle);
    SetPosition(ui::poScreenCenter);
    SetKeyPreview(true);
    ToolBar1.SetAlign(ui::alTop);
    B_OK.SetCaption(QStringLiteral("&OK"));
    B_Cancela.SetCaption(QStringLiteral("&Cancela"));

    B_OK.OnClick = [this](ui::Component* Sender) { B_OKClick(Sender); };
    B_Cancela.OnClick = [this](ui::Component* Sender) { B_CancelaClick(Sender); };
    OnKeyPress = [this](ui::Component* Sender, QChar& Key) { FormKeyPress(Sender, Key); };
}

void TFilter::B_OKClick(ui::Component*)
{
    Close();
}

void TFilter::B_CancelaClick(ui::Component*)
{
    Close();
}

void TFilter::FormKeyPress(ui::Component*, QChar& Key)
{
    TrataTeclaEnter(*this, Key, TRegraEnter::Filter);
}
