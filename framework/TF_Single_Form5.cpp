#include "framework/TF_Single_Form5.h"

TF_Single_Form5::TF_Single_Form5(ui::Component* AOwner, const QString& className, const QString& name)
    : TSingleFormBase(AOwner, className, name,
        {
            .dicaSair = QStringLiteral("Fechar a tela"),
            .legendaSair1 = QStringLiteral("&Sair"),
            .glifoAcima = true,
            .regraEnter = TRegraEnter::Single_Form5,
        })
{
}
