#pragma once

// The Norbesca family of certificates and transit guides as one routine driven by an entry per
// layout: the product lines in the body of a pre-printed form, the observation in the last lines of
// the item area, and one data block under the items of every page.

#include "printing/sales/ChamadaCertificado.h"

// A place of the data block; line 0 prints nothing.
struct PosicaoBloco {
    int linha = 0;
    int coluna = 0;
};

// A page geometry: the edible or the inedible one of a layout.
struct GeometriaNorbesca {
    int primeiraLinha;
    int itensPorPagina;
    struct {
        int descricao, peso, quantidade, natureza;
    } item;
    struct {
        PosicaoBloco notas, serie, peso, quantidade, grau, embarque, remetente, marca, consignatario, origem,
            embarcador, placas, destino, horaLacre, lacre, vias, cidade, dia, mes, ano;
    } bloco;
    // Columns that move on some pages; 0 where none moves. The consignee and destination move only
    // when they were not typed.
    struct {
        int destinoUltima, lacreUltima, lacreQuebra, consignatarioUltima;
    } excecoes;
};

struct LayoutNorbesca {
    GeometriaNorbesca comestivel;
    GeometriaNorbesca naoComestivel;
    const char* campoPlacas = "PLACAS";
    // Program tags of the edibility query and of the stamping block; empty for none.
    const char* tagComestivel = "";
    const char* tagCarimboSelect = "";
    const char* tagCarimboUpdate = "";
    // The issue date without a typed one: DATA_EMISSAO of the first row rather than today.
    bool dataDaPrimeiraLinha = false;
    int larguraConsignatario = 0; // 0: whole
    const char* semHoraLacre = ""; // printed for no seal time
    bool anoCurto = false;
    // The year's column in the last block of an edible print when the company prints certificate
    // data (IMPRIME_DADOS_CERTIFICADO = 1); 0 where it never moves.
    int colunaAnoDadosCertificado = 0;
};

extern const LayoutNorbesca kGuiaNorbesca;
extern const LayoutNorbesca kGuiaNorbescaCobrelli;
extern const LayoutNorbesca kGuiaNorbescaDravo;
extern const LayoutNorbesca kCertificadoNorbesca;
extern const LayoutNorbesca kCertificadoNorbescaCobrelli;
extern const LayoutNorbesca kCertificadoNorbescaTolvessa;
extern const LayoutNorbesca kCertificadoNorbescaDravo;

// Observation lines: at most eight a page, 120 characters each.
inline constexpr int kLarguraObservacaoNorbesca = 120;
inline constexpr int kLinhasObservacaoNorbesca = 8;

void ImprimeNorbesca(ChamadaCertificado& chamada, const LayoutNorbesca& layout);
