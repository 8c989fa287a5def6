#pragma once

// The ICMS relief of an invoiced item: which amount, motive and adjustment code the billing
// method, the customer's SUFRAMA registration and public-body flag, the ICMS situation and the
// fiscal benefit call for. The amounts are kept unrounded.

#include <optional>

#include <QDate>
#include <QString>

#include "platform/text/Decimal.h"

namespace desoneracao_icms {

using text::Decimal;

struct Entrada {
    QString metodo; // "calculo_faturamento"
    Decimal aliquota; // A: ALIQUOTA_DESONERACAO
    Decimal base; // B: BASE_CALCULO_ICMS
    Decimal preco; // P: PRECO_NOTA_FISCAL
    Decimal reducao; // R: ALIQUOTA_REDUCAO
    int tipoTributacao = 0; // T
    int possuiResolucao = 0; // V_PossuiResolucaoSefaz_33
    int diferimento = 0; // DIF
    int tipoReducao = 0; // TR
    QString suframa;
    QDate dataSaida;
    QDate validadeSuframa;
    QString operacao; // of the order category
    bool orgaoPublico = false;
    // The company requires a benefit, the rate is above 0 and the company has one for the CST.
    bool beneficio = false;
};

// What the calculation does to the item's three relief fields.
struct Resultado {
    // Zero the amount and clear motive and code.
    bool limpa = false;
    // The amount to write, when one is written.
    std::optional<Decimal> valor;
    // Written when the item's amount is then above 0 (0: none).
    int motivo = 0;
    // The benefit's adjustment code goes with the motive.
    bool codigo = false;
};

// A SUFRAMA registration valid on the exit date (operation other than "B") or a public body.
bool DestinatarioEspecial(const Entrada& e);

// The simple amount, the gross-up and the reduced gross-up of the relief.
Decimal Simples(const Entrada& e);
Decimal PorDentro(const Entrada& e);
Decimal PorDentroReduzido(const Entrada& e);

// A rate of 100 or more leaves the gross-up without a value: it is refused before any calculation.
bool AliquotaValida(const Decimal& aliquota);

Resultado Calcula(const Entrada& e);

} // namespace desoneracao_icms
