#pragma once

// The page geometry of the dot-matrix print component for the customer layout that prints a
// standalone invoice's transit guide or sanitary certificate. A layout is known by the name its
// system parameter holds, compared exactly (case included): a site types the name of the export it
// uses, and a name of another spelling gets the default geometry.

#include <optional>

#include <QString>

#include "platform/dotmatrix/Fonts.h"

namespace dotmatrix {
class Printer;
}

// What one layout sets; an empty value leaves the component's current one.
struct GeometriaPagina {
    std::optional<int> linhas;
    std::optional<int> colunas;
    std::optional<dotmatrix::TLpp> linhasPolegada;
    std::optional<dotmatrix::TTamanhoFonte> fonte;

    bool operator==(const GeometriaPagina&) const = default;
    void aplica(dotmatrix::Printer& impressora) const;
};

// The guide layouts whose geometry depends on whether the invoice's products are edible.
bool GuiaVerificaComestivel(const QString& layout);

// The guide's geometry, applied after 44 lines and 136 columns; `comestivel` counts only for the
// layouts GuiaVerificaComestivel names.
GeometriaPagina GeometriaGuia(const QString& layout, bool comestivel);

// The certificate's geometry, applied over whatever the component holds.
GeometriaPagina GeometriaCertificado(const QString& layout);
