#pragma once

// The certificates and guides of a fixed body: every page holds a body of a fixed number of lines
// (item rows, then the observation, then rows of "*") and a data block of the layout's own, printed
// from the working state of the print and the form and placed from the line where the body ends.
// The selected orders' batches are stamped once when the item query has rows, and the consignee,
// destination and page totals are handed to the form after every item. One routine driven by an
// entry per layout.

#include <QDate>
#include <QString>

#include "printing/sales/ChamadaCertificado.h"

// The working state a data block prints from. A block may move the current line.
struct EstadoCorpo {
    ICertificadoInspecao& form;
    int& linha;
    double peso;
    double quantidade;
    QString consignatario;
    QString remetente;
    QString embarcador;
    QDate emissao;
    bool comestivel;
    bool linhaExtra; // the second page model, chosen by the form's OpcaoGuia
};

// What the edibility selection over key 0 decides.
enum class TesteComestivel {
    Nenhum,
    Recusa, // only an empty selection matters
    Geometria, // edible when every product is, else inedible
};

// Which geometry a print takes.
enum class EscolhaGeometria {
    Unica, // the first
    Comestivel, // the first for an edible load, else the second
    OpcaoGuia, // the first when the form's OpcaoGuia is 0, else the second
};

// Which texts make the observation.
enum class FontesObservacao {
    GeralMemoPedido, // edObsGeral, Memo1 and DBMemo1 trimmed and joined without a separator
    GeralMemoPedidoEspacados, // the same with a blank between them
    Memo, // Memo1 trimmed
};

enum class ObservacaoFixa {
    Pedacos, // "OBS: " and the text in pieces padded with "*", then rows of "*" to the body's end
    LinhasMemo, // a closing row of "*", then the memo's lines after "OBS : ", each whole
};

struct GeometriaCorpo {
    int primeiraLinha;
    int linhasCorpo;
    struct {
        int descricao, peso, quantidade, natureza;
    } coluna;
};

struct LayoutCorpoFixo {
    TesteComestivel teste;
    const char* tagComestivel;
    EscolhaGeometria escolha;
    GeometriaCorpo primeira;
    GeometriaCorpo segunda;
    int larguraQuantidade;
    // Item rows start only on lines where fewer than this many body lines are used (the body's
    // length when 0): an item's validity line may take the body's last line.
    int limiteItens;
    bool linhaValidade; // producao_validade_produto under an item when CheckBox1 is checked
    // "CONTINUA..." of a page that the items filled on the last line they used, else on the current line.
    bool continuaNaUltimaLinha;
    const char* tagCarimbo; // of the stamping select
    bool editsFixos; // consignee, sender and shipper from the edits when not blank, else the first row's
    int larguraConsignatario; // the consignee cut to it; 0: whole
    ObservacaoFixa observacao;
    FontesObservacao fontes;
    int larguraPedaco; // of a piece and of a row of "*"
    int colunaPedaco;
    int colunaContinua; // "CONTINUA..." on the current line after a page's block; 0: none
    void (*bloco)(EstadoCorpo& estado);
};

extern const LayoutCorpoFixo kCertificadoCeltrine;
extern const LayoutCorpoFixo kGuiaCeltrine;
extern const LayoutCorpoFixo kCertificadoSkeldavor;
extern const LayoutCorpoFixo kCertificadoPimbor;
extern const LayoutCorpoFixo kGuiaMirveloBrumeira;
extern const LayoutCorpoFixo kGuiaOrquendo;
extern const LayoutCorpoFixo kCertificadoOrquendo;
extern const LayoutCorpoFixo kGuiaSkeldavor;
extern const LayoutCorpoFixo kGuiaPimbor;

void ImprimeCorpoFixo(ChamadaCertificado& chamada, const LayoutCorpoFixo& layout);
