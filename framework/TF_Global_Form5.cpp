#include "framework/TF_Global_Form5.h"

#include "platform/ui/Graphics.h"

TF_Global_Form5::TF_Global_Form5(ui::Component* AOwner, const QString& className, const QString& name)
    : TF_Global_FormBase(AOwner, className, name)
{
    // A narrow gap in the bar, not a panel of the default size.
    Panel_Separator_1.SetWidth(8);
    Panel_Separator_1.SetColor(ui::clWhite);
}
