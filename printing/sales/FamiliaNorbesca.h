#pragma once

// The Norbesca family of certificates and transit guides as one routine driven by an entry per
// layout: the product lines in the body of a pre-printed form, the observation in the last lines of
// the item area, and one data block under the items of every page. The Kurvela and Pivanto
// certificates and the Gomblera guide print by the same routine with entries of their own.

#include <optional>
#include <span>

#include "platform/dotmatrix/Printer.h"
#include "printing/sales/ChamadaCertificado.h"

// Observation lines: at most eight a page, 120 characters each.
inline constexpr int kLarguraObservacaoNorbesca = 120;
inline constexpr int kLinhasObservacaoNorbesca = 8;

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

// A page set-up a layout sets on ImpressoraMatricial1 itself; it stays there after the call.
struct PaginaImpressora {
    int linhas;
    int colunas;
    dotmatrix::TLpp lpp;
    dotmatrix::TTamanhoFonte fonte;
    bool antesDoTeste; // before the edibility test, else only once it found a product
};

// The date of the data block's day, month and year: the issue date; the issue date when the
// company prints certificate data (IMPRIME_DADOS_CERTIFICADO = 1) and today otherwise; or that
// rule in the blocks ended by a page break and the issue date in the last block.
enum class DataCertificado { Emissao, Parametro, ParametroNasQuebras };

// A shipper a company always prints on an inedible load (unless the transfer edits are used).
struct EmbarcadorEmpresa {
    int empresa;
    const char* texto;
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
    int larguraObservacao = kLarguraObservacaoNorbesca; // also the fill lines' length
    // The memo trimmed before the certificate observation is joined to it (else only the joined text).
    bool aparaMemo = true;
    std::optional<PaginaImpressora> pagina = std::nullopt;
    DataCertificado dataComestivel = DataCertificado::Emissao;
    DataCertificado dataNaoComestivel = DataCertificado::Emissao;
    const char* remetenteFixo = ""; // the sender printed instead of the edit or REMETENTE
    bool origemSifDigitado = true; // the origin may come from EdtSIF
    std::span<const EmbarcadorEmpresa> embarcadoresNaoComestivel = {};
};

extern const LayoutNorbesca kGuiaNorbesca;
extern const LayoutNorbesca kGuiaNorbescaCobrelli;
extern const LayoutNorbesca kGuiaNorbescaDravo;
extern const LayoutNorbesca kCertificadoNorbesca;
extern const LayoutNorbesca kCertificadoNorbescaCobrelli;
extern const LayoutNorbesca kCertificadoNorbescaTolvessa;
extern const LayoutNorbesca kCertificadoNorbescaDravo;
extern const LayoutNorbesca kCertificadoKurvela;
extern const LayoutNorbesca kCertificadoPivanto;
extern const LayoutNorbesca kGuiaGomblera;

void ImprimeNorbesca(ChamadaCertificado& chamada, const LayoutNorbesca& layout);
