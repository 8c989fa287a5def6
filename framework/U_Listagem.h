#pragma once

#include "framework/U_Relatorio_Default.h"
#include "platform/ui/GridDB.h"

// The older listing: one column per visible grid column, laid out at run time.
class TF_Listagem : public TF_Relatorio_Default {
public:
    TF_Listagem();
    void CriaRelatorio(ui::DBGrid& Grid);

    report::Band* ColumnHeaderBand1 = nullptr;
    report::Band* DetailBand1 = nullptr;
};
