#include "framework/TFilter5.h"

#include "framework/TeclaEnter.h"
#include "platform/core/Abort.h"

TFilter5::TFilter5(ui::Component* AOwner, const QString& className, const QString& name)
    : ui::Form(AOwner, className, name)
{
    SetCaption(QStringLiteral("Filter5"));
    SetKeyPreview(true);
    ToolBar1.SetAlign(ui::alTop);
    SpeedButton2.SetCaption(QStringLiteral("&OK"));
    SpeedButton1.SetCaption(QStringLiteral("&Cancela"));
    // Wide enough for a glyph beside either caption.
    SpeedButton2.SetWidth(75);
    SpeedButton1.SetWidth(75);

    SpeedButton2.OnClick = [this](ui::Component* Sender) { SpeedButton2Click(Sender); };
    SpeedButton1.OnClick = [this](ui::Component* Sender) { SpeedButton1Click(Sender); };
    OnKeyPress = [this](ui::Component* Sender, QChar& Key) { FormKeyPress(Sender, Key); };
}

void TFilter5::encerra(int resultado)
{
    // An exit check that refuses keeps the focus where it was: the dialog stays open.
    if (!SetActiveControl(nullptr))
        throw ui::Abort();
    SetModalResult(resultado);
}

void TFilter5::SpeedButton2Click(ui::Component*)
{
    encerra(ui::mrOk);
}

void TFilter5::SpeedButton1Click(ui::Component*)
{
    encerra(ui::mrCancel);
}

void TFilter5::FormKeyPress(ui::Component*, QChar& Key)
{
    TrataTeclaEnter(*this, Key, TRegraEnter::Filter5);
}
