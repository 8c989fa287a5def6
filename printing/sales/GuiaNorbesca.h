#pragma once

// The Norbesca family of transit guides as one routine driven by an entry per guide: the product
// lines in the body of a pre-printed form, the observation in the last lines of the item area, and
// one data block under the items of every page.

#include "printing/sales/ChamadaCertificado.h"

// A page geometry: edible or inedible load.
struct GeometriaGuia {
    int primeiraLinha;
    int itensPorPagina;
    // Notes, boarding point, brand, origin, plates, seal, copies, city and date.
    int linhasBloco[8];
    int colunaPlacas;
};

struct LayoutGuiaNorbesca {
    const char* tag; // program tag of the guide's SQL; empty for none
    GeometriaGuia comestivel;
    GeometriaGuia naoComestivel;
    struct {
        int descricao, peso, quantidade, natureza;
    } item;
    struct {
        int notas, serie, peso, quantidade, grau;
    } totais;
    int colunaPessoas; // sender, consignee, shipper, destination and seal number
    int colunaEmbarqueMarca;
    int colunaOrigem;
    const char* campoPlacas;
    int colunaHoraLacre;
    int colunaVias;
    struct {
        int cidade, dia, mes, ano;
    } data;
    // The year in the last data block of an edible guide when the company prints certificate data.
    int colunaAnoUltimoBloco;
};

extern const LayoutGuiaNorbesca kGuiaNorbesca;
extern const LayoutGuiaNorbesca kGuiaNorbescaCobrelli;
extern const LayoutGuiaNorbesca kGuiaNorbescaDravo;

// Observation lines: at most eight, 120 characters each.
inline constexpr int kLarguraObservacaoGuia = 120;
inline constexpr int kLinhasObservacaoGuia = 8;

void ImprimeGuiaNorbesca(ChamadaCertificado& chamada, const LayoutGuiaNorbesca& layout);
