#pragma once

// What the outgoing invoice's item and taxation forms need of the detail form that opens them: the
// invoice row, the clerk's right over values, the document model's CFOP validation and the flag
// that has the database validate the invoice when the detail form closes.

namespace db {
class Dataset;
}

class ContextoNotaSaida {
public:
    virtual ~ContextoNotaSaida() = default;

    // The invoice row (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, UF_EMPRESA, ESTADO_CLIENTE, ...).
    virtual db::Dataset& NotaSaida() = 0;
    // The clerk may change quantities and values of the invoice.
    virtual bool UsuarioAutorizadoAlterarNotas() = 0;
    // VALIDA_CFOP of the invoice's document model: 1 checks a CFOP against the states.
    virtual int ValidaCfop() const = 0;
    // The clerk changed taxation rows by hand.
    virtual void MarcaTributacaoAlterada() = 0;
};
