#pragma once

#include "framework/ListagemComum.h"
#include "framework/U_Relatorio_Default.h"

// The older listing (see TListagemBase): the visible grid columns only, titles left-aligned.
class TF_Listagem : public TListagemBase<TF_Relatorio_Default> {
public:
    TF_Listagem();
};
