// Closing and reopening an incoming invoice from the detail form, and the settlement of its
// warnings.

#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo.h"

void TF_Nota_Entrada_Detalhe_Novo::b_conferir_notaClick(ui::Component*)
{
}

void TF_Nota_Entrada_Detalhe_Novo::b_baixarClick(ui::Component*)
{
}
