// The item form's hooks of the lots tab: the lower page change and the closed grid of each showing.

#include "purchase/items/U_Nota_Entrada_Detalhe_Item_Novo.h"

bool TF_Nota_Entrada_Detalhe_Item_Novo::ligaLotes()
{
    PageControl1.OnChange = ui::bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::PageControl1Change);
    const ui::NotifyEvent ativa = OnActivate;
    OnActivate = [this, ativa](ui::Component* Sender) {
        if (MainTable)
            LoteValidade.Prepara();
        if (ativa)
            ativa(Sender);
    };
    return true;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::PageControl1Change(ui::Component* Sender)
{
    LoteValidade.PageControl1Change(Sender);
}
