#pragma once

#include "framework/U_Relatorio_Default5.h"
#include "platform/ui/GridDB.h"
#include "platform/ui/GridView.h"

// The newer listing: one column per grid column (hidden ones too), laid out at run time.
class TF_Listagem5 : public TF_Relatorio_Default5 {
public:
    TF_Listagem5();
    void CriaRelatorio(ui::DBGrid& Grid);
    void CriaRelatorio(ui::GridDBTableView& cxGridTV);

    report::Band* DetailBand1 = nullptr;
    report::Band* ColumnHeaderBand1 = nullptr;
};
