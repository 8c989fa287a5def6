/*
 * Holds the current form's name in one function-local static, created on first use and shared by
 * all callers; it is empty until a form registers.
 */
#include "framework/TF_Global_Form.h"

namespace {

QString& formularioAtual()
{
    static QString nome;
    return nome;
}

} // namespace

TF_Global_Form::TF_Global_Form(ui::Component* AOwner, const QString& className, const QString& name)
    : TF_Global_FormBase(AOwner, className, name)
{
}

const QString& FormularioAtual()
{
    return formularioAtual();
}

void RegistraFormularioAtual(const QString& nome)
{
    formularioAtual() = nome;
}
