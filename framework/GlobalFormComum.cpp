#include "framework/GlobalFormComum.h"

#include "platform/ui/Graphics.h"

TF_Global_FormBase::TF_Global_FormBase(ui::Component* AOwner, const QString& className, const QString& name)
    : ui::Form(AOwner, className, name)
{
    SetCaption(QStringLiteral("<Inserir um Título>"));
    SetBorderStyle(ui::bsSingle);
    SetPosition(ui::poScreenCenter);
    Panel_ToolBar.SetAlign(ui::alTop);
    Panel_ToolBar.SetColor(ui::clWhite);
    Bevel_Panel.SetAlign(ui::alBottom);
    Panel_TopToolBar.SetAlign(ui::alTop);
    ToolBar1.SetAlign(ui::alClient);
}

void TF_Global_FormBase::B_SairClick(ui::Component*)
{
    Close();
}
