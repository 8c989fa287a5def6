#pragma once

// The entry to an invoice's correction letters, for the invoice list.

#include <QtGlobal>

namespace ui {
class Component;
}

// Opens the letters of the invoice in the form its company's MENSAGEIRO chooses, owned by `dono`
// and released afterwards, and gives back the number of letters stored. An invoice whose NF-e is
// not authorised ends in a silent abort after its message.
qint16 GerenciaCartasCorrecao(ui::Component* dono, int empresa, int idNotaFiscal);
