#pragma once

// The DIFAL of an incoming item, as rules that need no window: the calculation form, the rate
// differential with its base and value on the ICMS tab, and the split of the DIFAL tab between the
// state where the operation starts and the one where it ends, with the poverty fund.

#include <QString>

#include "platform/db/Dataset.h"
#include "platform/text/Decimal.h"

class DifalItemEntrada {
public:
    // The item row and its invoice header; both belong to the caller.
    DifalItemEntrada(db::Dataset& item, db::Dataset& cabecalho);

    // The calculation form ("U" single base, "D" double base): the item's own on a return with an
    // occurrence bulletin, else the one the rules, the material and the supplier give, written into
    // the item.
    QString FormaCalculoDifal(bool retornoComBoletim);

    // The ICMS tab's DIFAL base and value from the item's ICMS base and rates; nothing for an item
    // without goods value or a single-phase one.
    void CalculaDifalItem(bool retornoComBoletim, bool monofasica, bool baseLiberada);

    enum class Partilha {
        Calculada,
        SemMercadoria, // no goods value: nothing changed
        SemAliquotaDestino, // no destination rate: the results are 0
        SemAliquota, // no interstate rate or split: the results are 0
        AliquotasInvalidas, // destination rate and poverty fund leave no base: nothing changed
    };
    Partilha CalculaDifalPartilha(bool retornoComBoletim);

    // The values of the split, from the item's figures; the DIFAL base and value of the single form
    // are the database's.
    struct EntradaPartilha {
        QString forma;
        text::Decimal destino; // D
        text::Decimal interestadual; // I
        text::Decimal partilha; // P
        text::Decimal pobreza; // Q
        text::Decimal reducao; // Rd
        text::Decimal baseIcms; // B
        text::Decimal baseCalculada;
        text::Decimal valorCalculado;
    };
    struct ResultadoPartilha {
        text::Decimal base;
        text::Decimal inicio;
        text::Decimal destino;
        text::Decimal pobreza;
    };
    // The double-base divisor (1 − j) of these rates is above 0.
    static bool AliquotasValidas(const text::Decimal& destino, const text::Decimal& pobreza);
    static ResultadoPartilha Reparte(const EntradaPartilha& e);

private:
    db::Dataset& m_item;
    db::Dataset& m_cabecalho;

    text::Decimal valor(const char* campo) const;
    void poe(const char* campo, const text::Decimal& v);
};
