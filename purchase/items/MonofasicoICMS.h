#pragma once

// Single-phase ICMS of a fuel item, as rules that need no window: the ad rem defaults an item takes
// by the last two digits of its ICMS situation, and its taxable quantities and values. Quantities
// and amounts are decimals; every rounding is the database's (halves away from zero).

#include <optional>

#include <QString>

#include "platform/db/Dataset.h"
#include "platform/text/Decimal.h"

class MonofasicoICMS {
public:
    // The item row; it belongs to the caller.
    explicit MonofasicoICMS(db::Dataset& item);

    // The ad rem rates, reduction, deferral, destination percentage, blend index and reduction
    // motive an item takes: from the fuel table or, on a return, from the product's sales tax group.
    struct ValoresAdRem {
        text::Decimal adRem;
        text::Decimal retencao;
        text::Decimal retencaoAnterior;
        text::Decimal reducao;
        text::Decimal diferimento;
        text::Decimal destino;
        text::Decimal mistura;
        int motivo = 9;
    };
    // The sales tax group row of the material's product for the destination region and situation;
    // none without a row.
    static std::optional<ValoresAdRem> BuscaGrupoICMS(
        double codigoMaterial, const QString& regiao, const QString& situacao);

    // A blend of 100 % or more leaves no fuel to tax and no divisor for the retained quantity.
    static bool MisturaValida(const text::Decimal& mistura);

    // Writes the defaults by the situation's last two digits; monofasica is whether the situation
    // table marks the situation as single-phase. Only while the row is being edited. False when the
    // blend index is refused (it is then written as 0).
    bool AplicaValoresAdRem(const QString& situacao, bool monofasica, const ValoresAdRem& v);

    // Which computed values the person typed and keeps.
    struct Liberados {
        bool base = false;
        bool valor = false;
        bool qBCMonoReten = false;
        bool vICMSMonoReten = false;
        bool qBCMonoRet = false;
        bool vICMSMonoRet = false;
    };
    // The single-phase base, value and retained quantities of the item from its quantity q in the
    // taxable unit, by the situation's last two digits.
    void Calcula(const QString& situacao, const text::Decimal& q, const Liberados& liberados);

private:
    db::Dataset& m_item;

    text::Decimal valor(const char* campo) const;
    void poe(const char* campo, const text::Decimal& v);
    void zera(std::initializer_list<const char*> campos);
};
