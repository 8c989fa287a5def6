// The item form's part in the financial distribution: the tab's datasets are read once the form is
// up, after its show has read the category and opened the rows.

#include "purchase/items/U_Nota_Entrada_Detalhe_Item_Novo.h"

bool TF_Nota_Entrada_Detalhe_Item_Novo::ligaDistribuicao()
{
    const ui::NotifyEvent ativa = OnActivate;
    OnActivate = [this, ativa](ui::Component* Sender) {
        if (MainTable)
            Distribuicao.Abre();
        if (ativa)
            ativa(Sender);
    };
    return true;
}
