#pragma once

// The Lintarro and Ostravel certificates and guides: product lines on ImpressoraMatricial2 over the
// host's item query or an item statement of the layout's own, optionally one document per invoice,
// the observation in one of three ways, and a data block of the layout's own at every page break and
// at the end. One routine driven by an entry per layout.

#include <QDate>
#include <QHash>

#include "printing/sales/ChamadaCertificado.h"
#include "printing/sales/ItensProprios.h"

// How the observation is printed.
enum class ObservacaoLintarro {
    // A row of 126 "*", "Obs:" and the memo, in lines of 126, at the foot of every page that reaches
    // its count; the last page's free lines filled with what is left and lines of "X".
    BlocoNasPaginas,
    // The same block with the order's certificate observation, after the invoice's last product or
    // at the foot of a page that leaves just its lines; the rest of the area in lines of "X".
    BlocoPorNota,
    // The memo's first ten lines after its text got a fill of " X": "OBS:" and slices of 126.
    LinhasMemo,
    // The memo's first eight lines after its text got a fill of " X", each justified to 74.
    LinhasJustificadas,
    // Up to three slices of 126 of the memo's trimmed text.
    Fatias,
};

// Why a data block is printed.
enum class QuebraLintarro {
    Itens, // the products filled the page
    AposItens, // the products filled the last page and the observation follows on a new one
    Observacao, // the observation filled the page
    Nota, // the invoice changed
    Final,
};

// The sender and shipper when the first row's sender is not the plant's city.
enum class RemetenteLintarro {
    EditsOuLinha, // the edits when not blank, else the first row's
    Linha, // the first row's
};

// The date of the data block.
enum class DataLintarro { Hoje, DigitadaOuHoje, DigitadaOuServidor };

// The values of the row a data block reads, kept as text.
class LinhaLintarro {
public:
    static LinhaLintarro de(const db::Query& itens);
    QString valor(const char* coluna) const;

private:
    QHash<QString, QString> m_valores;
};

// What a data block prints from.
struct BlocoLintarro {
    ICertificadoInspecao& form;
    const LinhaLintarro& linha;
    double peso;
    double quantidade;
    QString consignatario;
    QString remetente;
    QString embarcador;
    QDate data;
    QuebraLintarro quebra;
};

struct LinhaEstrelas {
    int asteriscos;
    int coluna;
    bool normal; // in the normal font, else condensed
};

// The product area of a page and its product line.
struct PaginaLintarro {
    int primeiraLinha;
    int linhasPagina;
    struct {
        int descricao, peso, quantidade, natureza;
    } coluna;
    int larguraQuantidade;
};

// The installation setting holding the plant's city; a sender equal to it is replaced by the name
// of company `empresa` and the shipper by `embarcador`. No setting, or an empty one, never matches.
struct CidadePlanta {
    const char* variavel = "";
    const char* chave = "";
    int empresa = 0;
    const char* embarcador = "";
};

struct LayoutLintarro {
    ItensLayout itens = ItensLayout::DoHost;
    bool selecionaPedidos = false; // key 0 filled from the orders selected in DBGrid2 first
    bool porNota = false; // a new document at every change of NOTAS
    PaginaLintarro pagina;
    int colunaContinua = 0; // "CONTINUA..." on a page that breaks; 0: none
    bool continuaNaUltimaLinha = false; // on the page's last product line, else on the line below the area
    int colunaObservacao = 9;
    LinhaEstrelas estrelas;
    ObservacaoLintarro observacao;
    RemetenteLintarro remetente = RemetenteLintarro::Linha;
    bool consignatarioDigitado = false; // edit_consignatario when not blank, before the first row's
    DataLintarro data = DataLintarro::Hoje;
    CidadePlanta cidade = {};
    void (*bloco)(const BlocoLintarro& bloco); // at a page break and at the end
    void (*blocoNota)(const BlocoLintarro& bloco) = nullptr; // at an invoice change
};

extern const LayoutLintarro kGuiaLintarro;
extern const LayoutLintarro kGuiaOstravel;
extern const LayoutLintarro kCertificadoOstravel;
extern const LayoutLintarro kCertificadoLintarro;
extern const LayoutLintarro kCertificadoLintarroNorte;
extern const LayoutLintarro kGuiaLintarroNorte;

void ImprimeLintarro(ChamadaCertificado& chamada, const LayoutLintarro& layout);
