#include "framework/TF_Single_Form.h"

TF_Single_Form::TF_Single_Form(ui::Component* AOwner, const QString& className, const QString& name)
    : TSingleFormBase(AOwner, className, name,
        {
            .dicaSair = QStringLiteral("Cerra la pantalla"),
            .legendaSair1 = QStringLiteral("&Salir"),
            .regraEnter = TRegraEnter::Single_Form,
        })
{
}
