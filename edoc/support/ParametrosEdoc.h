#pragma once

// The company's electronic-document parameters (NORVA_NFE.PARAMETROS with the company's tax number
// and state). Each caller loads them for the company it works on and hands them on; nothing keeps
// a "last company loaded" between calls.

#include <QString>

#include "platform/fiscal/Secret.h"

struct TParametrosEdocEmpresa {
    QString MENSAGEIRO; // "M": the manager server variant
    QString CNPJ; // digits only
    QString UF;
    QString CaminhoCertificado;
    fiscal::Secret SenhaCertificado;
    QString arquivo_logo; // empty when the company has none
};

// The six values for a company; all empty when it has no parameter row.
TParametrosEdocEmpresa CarregaParametrosEdocEmpresa(double empresa);
// MENSAGEIRO alone.
QString RetornaParametroMensageiro(int empresa);
