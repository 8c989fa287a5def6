#include "framework/TF_Global_Form5.h"

TF_Global_Form5::TF_Global_Form5(ui::Component* AOwner, const QString& className, const QString& name)
    : TF_Global_FormBase(AOwner, className, name)
{
}
