#include "framework/TF_Global_Form5.h"

TF_Global_Form5::TF_Global_Form5(ui::Component* AOwner, const QString& className, const QString& name)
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
