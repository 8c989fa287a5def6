#pragma once

#include "framework/ListagemComum.h"
#include "framework/U_Relatorio_Default5.h"
#include "platform/ui/GridDB.h"
#include "platform/ui/GridView.h"

// The newer listing (see TListagemBase): every grid column (hidden ones too), titles aligned as
// their texts; also the columns of a grid view.
class TF_Listagem5 : public TListagemBase<TF_Relatorio_Default5> {
public:
    TF_Listagem5();

    using TListagemBase::CriaRelatorio;
    // One listing column per column of the view; the views right-align texts and dates as well.
    void CriaRelatorio(ui::GridDBTableView& cxGridTV);
};
