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
    // A banded view: only the columns it shows, in the order it shows them (bands fixed at the left
    // first, then band by band).
    void CriaRelatorio(ui::GridDBBandedTableView& cxGridBDTV);
    // The same for a view with bands that the list form holds as its banded view.
    void CriaRelatorioBandas(ui::GridDBTableView& cxGridBDTV);

private:
    void CriaDaVisao(ui::GridDBTableView& visao, const std::vector<ui::GridDBColumn*>& colunasDaVisao);
};
