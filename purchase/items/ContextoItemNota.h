#pragma once

// What the item form and the item rules need of the invoice that holds the item: the header row and
// the flags the invoice detail form loads with the entry category. The detail form implements it;
// the supplier-document import may implement it over its own header.

#include "platform/db/Dataset.h"

namespace ui {
class DBEdit;
}

// CODIGO_PAIS_EMPRESA of a company in IVA mode.
inline constexpr int kPaisIVA = 5860;

class ContextoItemNota {
public:
    virtual ~ContextoItemNota() = default;

    // The invoice header (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, SITUACAO, IMPORTADA, ORIGEM, ...).
    virtual db::Dataset& Cabecalho() = 0;
    // CODIGO_PAIS_EMPRESA of the system configuration; 5860 is IVA mode.
    virtual int CodigoPaisEmpresa() const = 0;
    // The category moves stock (ESTOQUE = 1).
    virtual int Estoque() const = 0;
    virtual int InformarQtdeAuxMovEstoque() const = 0;
    virtual int RealizaApontamentoRetornoNotaRemessa() const = 0;
    // 1 while the detail form fills the stock room of the items from the occurrence bulletins.
    virtual int SolicitaBoletimOcorrencia() const = 0;
    // Purchase orders delivered on the invoice, and its occurrence bulletins.
    virtual bool PossuiOrdemCompraEntregue() = 0;
    virtual bool PossuiBoletimOcorrencia() = 0;
    // The invoice's occurrence bulletins have order items shipped loose.
    virtual bool PossuiItemBoletimEmbarqueSolto() = 0;
    // The cost distribution of the current item matches its value; false after its own message.
    virtual bool VerificaRateioItem() = 0;
    // The invoice's discount edit (bound to the header's DESCONTOS), which the items' discounts
    // open or close; none where the invoice is not shown.
    virtual ui::DBEdit* DescontoNota() { return nullptr; }
};
