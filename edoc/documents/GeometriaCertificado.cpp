/*
 * Finds the page size for a customer's dot-matrix layout by its exact name, in two constant
 * tables: one for transit guides, one for sanitary certificates. A name missing from its table
 * gets a fallback built in the lookup function. The guide lookup treats one layout apart, since
 * its size depends on whether the products are edible. The result is a plain value, which aplica
 * then writes to the print component.
 */
#include "edoc/documents/GeometriaCertificado.h"

#include <initializer_list>

#include "platform/dotmatrix/Printer.h"

using dotmatrix::TLpp;
using dotmatrix::TTamanhoFonte;

namespace {

struct Linha {
    // The list does not own its array of names. It stays valid because the rows are initialised in
    // place inside tables of static lifetime; a Linha built in a function and returned would point
    // to a dead array.
    std::initializer_list<const char*> nomes;
    GeometriaPagina geometria;
};

constexpr auto kSeis = TLpp::Seis;
constexpr auto kOito = TLpp::Oito;
constexpr auto k17 = TTamanhoFonte::S17cpp;
constexpr auto k20 = TTamanhoFonte::S20cpp;

const Linha kGuias[] = {
    { { "ex_impressao_guia_transito_calunde_para" }, { 51, 136, {}, {} } },
    { { "ex_impressao_guia_transito_norbesca", "ex_ImpressaoGuiaTransitoNorbescaDravo",
          "ex_impressao_guia_transito_norbesca_cobrelli" },
        { 57, 155, kOito, k20 } },
    { { "ex_impressao_guia_transito_dravo" }, { 44, 136, kSeis, k20 } },
    { { "ex_impressao_guia_transito_orquendo" }, { 64, 160, kOito, k17 } },
    { { "ex_impressao_guia_transito_gessaldo" }, { 51, 136, kSeis, k17 } },
    { { "ex_ImpressaoGuiaTransitoCeltrine" }, { 48, 133, kSeis, k17 } },
    { { "ex_impressao_guia_transito_fram_boa" }, { 64, 133, kOito, k17 } },
    { { "ex_impressao_guia_transito_mirvelo_brumeira" }, { 48, 136, {}, {} } },
    { { "ex_impressao_guia_transito_pimbor_alimentos" }, { 44, 136, kSeis, k17 } },
};

// This layout has no row in kGuias, because its size varies; the Pimbor guide has one, so its 44
// lines hold for edible products too.
const char kGuiaSkelDavor[] = "ex_impressao_guia_transito_skel_davor";
const char kGuiaPimbor[] = "ex_impressao_guia_transito_pimbor_alimentos";

const Linha kCertificados[] = {
    { { "ex_impressao_certificado_sanitario_vespralo", "ex_impressao_certificado_sanitario_calunde_para" },
        { 51, {}, {}, {} } },
    { { "ex_impressao_certificado_sanitario_norbesca", "ex_impressao_certificado_sanitario_kurvela",
          "ex_impressao_certificado_sanitario_norbesca_cobrelli",
          "ex_ImpressaoCertificadoSanitarioNorbescaDravo",
          "ex_impressao_certificado_sanitario_norbesca_tolvessa" },
        { 57, 155, kOito, k20 } },
    { { "ex_impressao_certificado_sanitario_orquendo" }, { 64, 160, kOito, k17 } },
    { { "ex_ImpressaoCertificadoSanitarioCeltrine" }, { 48, 133, kSeis, k17 } },
    { { "ex_impressao_certificado_sanitario_fram_boa" }, { 64, 133, kOito, k17 } },
    { { "ex_impressao_certificado_sanitario_skel_davor" }, { 44, 136, kSeis, k17 } },
    { { "ex_impressao_certificado_sanitario_pimbor_alimentos" }, { 48, 136, kSeis, k17 } },
};

// The returned pointer leads into the constant table, so it outlives the call; null means that the
// name has no row.
template<std::size_t N> const GeometriaPagina* procura(const Linha (&tabela)[N], const QString& layout)
{
    for (const Linha& linha : tabela)
        for (const char* nome : linha.nomes)
            if (layout == QLatin1String(nome))
                return &linha.geometria;
    return nullptr;
}

} // namespace

// With { 51, {}, {}, {} } only the line count changes, and columns, pitch and font stay as the
// component held them.
void GeometriaPagina::aplica(dotmatrix::Printer& impressora) const
{
    if (linhas)
        impressora.TamanhoQteLinhas = *linhas;
    if (colunas)
        impressora.TamanhoQteColunas = *colunas;
    if (linhasPolegada)
        impressora.TamanhoQteLPP = *linhasPolegada;
    if (fonte)
        impressora.FonteTamanhoPadrao = *fonte;
}

bool GuiaVerificaComestivel(const QString& layout)
{
    return layout == QLatin1String(kGuiaSkelDavor) || layout == QLatin1String(kGuiaPimbor);
}

GeometriaPagina GeometriaGuia(const QString& layout, bool comestivel)
{
    if (layout == QLatin1String(kGuiaSkelDavor))
        return comestivel ? GeometriaPagina { 63, 140, kOito, k17 } : GeometriaPagina { 44, 136, kSeis, k17 };
    if (const GeometriaPagina* g = procura(kGuias, layout))
        return *g;
    return { 44, 136, {}, {} };
}

GeometriaPagina GeometriaCertificado(const QString& layout)
{
    if (const GeometriaPagina* g = procura(kCertificados, layout))
        return *g;
    // Unlike the guide's fallback, this sets no columns.
    return { 44, {}, {}, {} };
}
