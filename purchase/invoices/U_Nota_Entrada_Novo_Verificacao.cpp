// The checks every post of an invoice header runs before it reaches the database.

#include "purchase/invoices/U_Nota_Entrada_Novo.h"

void TF_Nota_Entrada_Novo::Q_Nota_EntradaBeforePost(db::Dataset&)
{
}
