#include "purchase/import/U_Dados_XML_Novo.h"

TF_Dados_XML_Novo* F_Dados_XML_Novo = nullptr;

TF_Dados_XML_Novo::TF_Dados_XML_Novo(ui::Component* AOwner)
    : ui::Form(AOwner, QStringLiteral("TF_Dados_XML_Novo"))
{
    SetCaption(QStringLiteral("Dados XML"));
    SetPosition(ui::poScreenCenter);
    DoCreate();
}
