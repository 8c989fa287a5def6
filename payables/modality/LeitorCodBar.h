#pragma once

// The serial bar-code reader of the modality form: the station's port settings mapped onto the port,
// and the bar-code entry a read code goes into for the paying bank and the payment kind.

#include <QString>
#include <QVariant>

#include "platform/sys/Serial.h"

namespace modalidade {

// The reader's columns of the station's row in norva_pcp.parametro_balanca.
struct ParametroLeitor {
    QVariant porta;
    QVariant bitsSegundos;
    QVariant bitsDados;
    QVariant bitsParada;
    QVariant paridade;
    QVariant controleFluxo;
};

// The port's settings after the station's row: a speed or data bits the port does not offer, and a
// flow control it does not name, keep the current ones.
sys::SerialSettings configuraLeitor(sys::SerialSettings atual, const ParametroLeitor& p);

// The entry a read code goes into for the paying bank (Bradesco by its layout name) and the payment
// kind; null for a bank without one.
const char* entradaDoLeitor(int banco, const QString& leiautePagfor, const QString& tipo);

} // namespace modalidade
