#pragma once

// The supplier-XML dialog of the incoming-invoice list: one instance lives with the list form.

#include "platform/ui/Form.h"

class TF_Dados_XML_Novo : public ui::Form {
public:
    explicit TF_Dados_XML_Novo(ui::Component* AOwner);
};

extern TF_Dados_XML_Novo* F_Dados_XML_Novo;
