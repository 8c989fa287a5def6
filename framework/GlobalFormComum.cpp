#include "framework/GlobalFormComum.h"

#include "platform/ui/Graphics.h"

TF_Global_FormBase::TF_Global_FormBase(ui::Component* AOwner, const QString& className, const QString& name)
    : ui::Form(AOwner, className, name)
{
    SetCaption(QStringLiteral("<Inserir um Título>"));
    SetBorderStyle(ui::bsSingle);
    SetPosition(ui::poScreenCenter);
    // The classic bar: a thin strip above the buttons, which would otherwise take the panel's
    // whole height and hide them.
    Panel_ToolBar.SetAlign(ui::alTop);
    Panel_ToolBar.SetHeight(37);
    Panel_ToolBar.SetColor(ui::clWhite);
    Bevel_Panel.SetAlign(ui::alBottom);
    Panel_TopToolBar.SetAlign(ui::alTop);
    Panel_TopToolBar.SetHeight(5);
    ToolBar1.SetAlign(ui::alClient);
    ToolBar1.SetButtonHeight(26);
}

void TF_Global_FormBase::B_SairClick(ui::Component*)
{
    Close();
}
