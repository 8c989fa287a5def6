#include "framework/TF_Global_Form.h"

#include "platform/ui/Graphics.h"

namespace {

QString& formularioAtual()
{
    static QString nome;
    return nome;
}

} // namespace

TF_Global_Form::TF_Global_Form(ui::Component* AOwner, const QString& className, const QString& name)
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

void TF_Global_Form::B_SairClick(ui::Component*)
{
    Close();
}

const QString& FormularioAtual()
{
    return formularioAtual();
}

void RegistraFormularioAtual(const QString& nome)
{
    formularioAtual() = nome;
}
