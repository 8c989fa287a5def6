// The single-page layouts: one invoice on one pre-printed page, refused when its item and
// observation lines do not fit. They differ only in statements, geometry and positions, held in one
// table each; one routine prints them all. Norbesca's, Brevisto's and Pelunda's layouts first hand
// the companies that have a form of their own to it.

#include <vector>

#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/dotmatrix/Printer.h"
#include "printing/purchase/LayoutNotaEntradaComum.h"
#include "printing/purchase/LayoutsNotaEntrada.h"

namespace {

using dotmatrix::TLpp;
using dotmatrix::TTamanhoFonte;
using dotmatrix::TTipoFonte;
using layout_nota::Destinatario;

// A place on the page; line 0 is a field the layout does not print.
struct Pos {
    // An empty pair in a table leaves this at 0, and Pagina then skips the field. That is how a
    // form without a district or an hour box is described.
    int linha = 0;
    int coluna = 0;
};

// A title's number, due date and value (right-justified) on one line.
struct PosTitulo {
    // A line of 0 does not switch a title off; the slots in a table are expected to carry real
    // lines.
    int linha;
    int numero;
    int vencimento;
    int valor;
};

// The tables below name members with designated initialisers, which have to follow the declaration
// order, so moving a member here means moving it in each table. A number left out of a table
// becomes 0, which for an item column means that it is not printed.
struct PaginaUnica {
    // Goes into the header statement and into the call that marks the invoice as printed; the
    // items statement uses it too unless tagItens is filled.
    QString tag;
    // Chooses whether the header statement addresses the client or the supplier. The printing code
    // reads the same ..._FORNECEDOR columns in both cases, so it has no branch for this.
    Destinatario destinatario;
    // When false, the titles statement is built with an empty tag.
    bool tituloComTag;
    // Extra lines for the items' select list. A column printed by imprimeItens that the common
    // statement lacks has to be added here, as brevistoEmpresa3 does for the classification.
    QStringList colunasItem;
    layout_nota::Geometria geometria;

    // Header block.
    Pos xx, numero, natureza, codigoNatureza, razaoSocial, cgc, emissao, endereco, bairro, cep, entrada,
        cidade, fone, uf, ie, hora;
    Pos extenso; // the total in words, first piece of 80

    // Titles: a grid of slots, or one running text from `tituloCorrido`.
    std::vector<PosTitulo> titulos;
    // When its line is filled, the running text wins and the slots in `titulos` are not looked at.
    Pos tituloCorrido;

    // Item lines.
    int primeiraLinhaItem;
    // A column of 0 is not printed. `classificacao` also switches `situacao`: with the first at 0,
    // the second has no effect whatever its value.
    int codigo, descricao, classificacao, situacao, unidade, quantidade, unitario, total, aliquota;
    int larguraObservacao, colunaObservacao, limite;

    // Totals, carrier and volumes.
    Pos baseIcms, valorIcms, zero1, zero2, totalProdutos;
    // The zero fields, here and in the line above, are boxes that print the constant "0,00".
    Pos frete, zero3, zero4, valorIpi, valorTotal;
    Pos transportadora, tipoFrete, placa, cgcTransportadora;
    Pos enderecoTransportadora, cidadeTransportadora, ufTransportadora, ieTransportadora;
    Pos volumes, especie, pesoBruto, pesoLiquido;

    // Foot part: the number again and, from `linhaItensRodape`, every item again.
    Pos numeroRodape;
    int linhaItensRodape = 0;

    // The items statement's tag when it differs from the header's.
    QString tagItens = {};
    // Lines from the last item line to the first observation piece.
    int avancoObservacao = 1;
    // Pieces of 80 of the total in words, one a line from `extenso`.
    int pedacosExtenso = 1;
    // Titles one a line from the last line of the total in words, three at most; none when the
    // number's column is 0.
    PosTitulo titulosExtenso = {};
};

constexpr int kTitulosExtenso = 3;

// The right-hand running title text wraps before it would end past this column.
constexpr int kUltimaColunaTitulo = 146;

// The table is built on the first call and lives until the program ends, so the reference stays
// valid; the other layout functions work the same way.
const PaginaUnica& vantessa()
{
    static const PaginaUnica l {
        .tag = QStringLiteral("/*PRG#7783*/"),
        .destinatario = Destinatario::Cliente,
        .tituloComTag = false,
        .colunasItem = {},
        .geometria = { 96, 150, TLpp::Oito, TTamanhoFonte::S20cpp, true },
        .xx = { 3, 100 },
        .numero = { 3, 120 },
        .natureza = { 8, 5 },
        .codigoNatureza = { 8, 48 },
        .razaoSocial = { 11, 5 },
        .cgc = { 11, 92 },
        .emissao = { 11, 123 },
        .endereco = { 13, 5 },
        .bairro = {},
        .cep = { 13, 104 },
        .entrada = { 13, 123 },
        .cidade = { 15, 5 },
        .fone = { 15, 61 },
        .uf = { 15, 83 },
        .ie = { 15, 92 },
        .hora = { 15, 123 },
        .extenso = {},
        .titulos = { { 17, 12, 38, 57 }, { 17, 79, 104, 123 }, { 18, 12, 38, 57 }, { 18, 79, 104, 123 },
            { 19, 79, 104, 123 } },
        .tituloCorrido = {},
        .primeiraLinhaItem = 22,
        .codigo = 9,
        .descricao = 16,
        .classificacao = 0,
        .situacao = 0,
        .unidade = 82,
        .quantidade = 91,
        .unitario = 104,
        .total = 122,
        .aliquota = 134,
        .larguraObservacao = 122,
        .colunaObservacao = 16,
        .limite = 20,
        .baseIcms = { 43, 21 },
        .valorIcms = { 43, 46 },
        .zero1 = { 43, 75 },
        .zero2 = { 43, 101 },
        .totalProdutos = { 43, 126 },
        .frete = { 45, 21 },
        .zero3 = { 45, 46 },
        .zero4 = { 45, 75 },
        .valorIpi = { 45, 101 },
        .valorTotal = { 45, 126 },
        .transportadora = { 48, 5 },
        .tipoFrete = { 48, 89 },
        .placa = { 48, 92 },
        .cgcTransportadora = { 48, 120 },
        .enderecoTransportadora = { 50, 5 },
        .cidadeTransportadora = { 50, 74 },
        .ufTransportadora = { 50, 102 },
        .ieTransportadora = { 50, 120 },
        .volumes = { 52, 11 },
        .especie = { 52, 32 },
        .pesoBruto = { 52, 100 },
        .pesoLiquido = { 52, 120 },
        .numeroRodape = { 66, 118 },
        .linhaItensRodape = 72,
    };
    return l;
}

// Its titles statement carries the tag, unlike those of the other layouts here. Quantity stands
// left of the unit, at columns 72 and 87, and the foot repeats the number but not the items.
const PaginaUnica& marundi()
{
    static const PaginaUnica l {
        .tag = QStringLiteral("/*PRG#7921*/"),
        .destinatario = Destinatario::Cliente,
        .tituloComTag = true,
        .colunasItem = {},
        .geometria = { 96, 150, TLpp::Oito, TTamanhoFonte::S20cpp, true },
        .xx = { 2, 85 },
        .numero = { 2, 120 },
        .natureza = { 7, 5 },
        .codigoNatureza = { 7, 47 },
        .razaoSocial = { 10, 5 },
        .cgc = { 11, 88 },
        .emissao = { 11, 123 },
        .endereco = { 12, 5 },
        .bairro = { 13, 81 },
        .cep = { 13, 104 },
        .entrada = { 13, 123 },
        .cidade = { 14, 5 },
        .fone = { 15, 61 },
        .uf = { 15, 81 },
        .ie = { 15, 92 },
        .hora = { 15, 123 },
        .extenso = {},
        .titulos = { { 17, 12, 38, 57 }, { 17, 79, 104, 123 }, { 18, 12, 38, 57 }, { 18, 79, 104, 123 } },
        .tituloCorrido = {},
        .primeiraLinhaItem = 21,
        .codigo = 6,
        .descricao = 16,
        .classificacao = 0,
        .situacao = 0,
        .unidade = 87,
        .quantidade = 72,
        .unitario = 100,
        .total = 118,
        .aliquota = 133,
        .larguraObservacao = 122,
        .colunaObservacao = 16,
        .limite = 20,
        .baseIcms = { 39, 21 },
        .valorIcms = { 39, 46 },
        .zero1 = { 39, 75 },
        .zero2 = { 39, 101 },
        .totalProdutos = { 39, 126 },
        .frete = { 41, 21 },
        .zero3 = { 41, 46 },
        .zero4 = { 41, 75 },
        .valorIpi = { 41, 101 },
        .valorTotal = { 41, 126 },
        .transportadora = { 44, 5 },
        .tipoFrete = { 45, 89 },
        .placa = { 45, 92 },
        .cgcTransportadora = { 45, 118 },
        .enderecoTransportadora = { 46, 5 },
        .cidadeTransportadora = { 47, 74 },
        .ufTransportadora = { 47, 102 },
        .ieTransportadora = { 47, 120 },
        .volumes = { 48, 11 },
        .especie = { 48, 32 },
        .pesoBruto = { 49, 100 },
        .pesoLiquido = { 49, 120 },
        .numeroRodape = { 64, 118 },
        .linhaItensRodape = 0,
    };
    return l;
}

const PaginaUnica& lumbrisa()
{
    static const PaginaUnica l {
        .tag = QStringLiteral("/*PRG#7783*/"),
        .destinatario = Destinatario::Fornecedor,
        .tituloComTag = false,
        .colunasItem = {},
        .geometria = { 66, 160, TLpp::Seis, TTamanhoFonte::S20cpp, true },
        .xx = { 4, 111 },
        .numero = { 4, 128 },
        .natureza = { 9, 1 },
        .codigoNatureza = { 9, 52 },
        .razaoSocial = { 12, 1 },
        .cgc = { 12, 96 },
        .emissao = { 12, 138 },
        .endereco = { 14, 1 },
        .bairro = { 14, 83 },
        .cep = { 14, 111 },
        .entrada = { 14, 138 },
        .cidade = { 16, 1 },
        .fone = { 16, 68 },
        .uf = { 16, 89 },
        .ie = { 21, 96 },
        .hora = {},
        .extenso = {},
        .titulos = {},
        .tituloCorrido = { 18, 1 },
        .primeiraLinhaItem = 22,
        .codigo = 1,
        .descricao = 9,
        .classificacao = 0,
        .situacao = 0,
        .unidade = 93,
        .quantidade = 97,
        .unitario = 108,
        .total = 127,
        .aliquota = 145,
        .larguraObservacao = 80,
        .colunaObservacao = 9,
        .limite = 13,
        .baseIcms = { 41, 19 },
        .valorIcms = { 41, 50 },
        .zero1 = { 41, 85 },
        .zero2 = { 41, 115 },
        .totalProdutos = { 41, 140 },
        .frete = { 43, 19 },
        .zero3 = { 43, 50 },
        .zero4 = { 43, 85 },
        .valorIpi = { 43, 115 },
        .valorTotal = { 43, 140 },
        .transportadora = { 46, 2 },
        .tipoFrete = { 46, 73 },
        .placa = { 46, 79 },
        .cgcTransportadora = { 46, 105 },
        .enderecoTransportadora = { 48, 2 },
        .cidadeTransportadora = { 48, 70 },
        .ufTransportadora = { 48, 97 },
        .ieTransportadora = { 48, 105 },
        .volumes = { 50, 11 },
        .especie = { 50, 20 },
        .pesoBruto = { 50, 105 },
        .pesoLiquido = { 50, 138 },
        .numeroRodape = {},
        .linhaItensRodape = 0,
    };
    return l;
}

// The one table that fills `classificacao`, and therefore also the one that adds a column to the
// items statement; the two settings belong together. In its title slots the value, at column 22,
// stands between the number and the due date at 40.
const PaginaUnica& brevistoEmpresa3()
{
    static const PaginaUnica l {
        .tag = QStringLiteral("/*PRG#7783*/"),
        .destinatario = Destinatario::Fornecedor,
        .tituloComTag = false,
        .colunasItem = { QStringLiteral("       C.CODIGO_CLASSIFICACAO,") },
        .geometria = { 86, 160, TLpp::Oito, TTamanhoFonte::S20cpp, true },
        .xx = { 7, 116 },
        .numero = { 5, 116 },
        .natureza = { 12, 6 },
        .codigoNatureza = { 12, 1 },
        .razaoSocial = { 15, 1 },
        .cgc = { 15, 96 },
        .emissao = { 15, 136 },
        .endereco = { 17, 1 },
        .bairro = {},
        .cep = { 17, 112 },
        .entrada = { 17, 136 },
        .cidade = { 19, 1 },
        .fone = { 19, 63 },
        .uf = { 19, 89 },
        .ie = { 19, 96 },
        .hora = {},
        .extenso = { 22, 58 },
        .titulos = { { 22, 1, 40, 22 }, { 23, 1, 40, 22 } },
        .tituloCorrido = {},
        .primeiraLinhaItem = 30,
        .codigo = 1,
        .descricao = 11,
        .classificacao = 65,
        .situacao = 70,
        .unidade = 77,
        .quantidade = 87,
        .unitario = 97,
        .total = 119,
        .aliquota = 131,
        .larguraObservacao = 80,
        .colunaObservacao = 11,
        .limite = 20,
        .baseIcms = { 66, 19 },
        .valorIcms = { 66, 48 },
        .zero1 = { 66, 77 },
        .zero2 = { 66, 104 },
        .totalProdutos = { 66, 133 },
        .frete = { 68, 19 },
        .zero3 = { 68, 48 },
        .zero4 = { 68, 77 },
        .valorIpi = { 68, 104 },
        .valorTotal = { 68, 133 },
        .transportadora = { 71, 2 },
        .tipoFrete = { 71, 85 },
        .placa = { 71, 90 },
        .cgcTransportadora = { 71, 126 },
        .enderecoTransportadora = { 73, 2 },
        .cidadeTransportadora = { 73, 90 },
        .ufTransportadora = { 73, 105 },
        .ieTransportadora = { 73, 126 },
        .volumes = { 75, 11 },
        .especie = { 75, 20 },
        .pesoBruto = { 75, 106 },
        .pesoLiquido = { 75, 133 },
        .numeroRodape = {},
        .linhaItensRodape = 0,
    };
    return l;
}

const PaginaUnica& norbesca()
{
    static const PaginaUnica l {
        .tag = QStringLiteral("/*PRG#7783*/"),
        .destinatario = Destinatario::Cliente,
        .tituloComTag = false,
        .colunasItem = {},
        .geometria = { 86, 160, TLpp::Oito, TTamanhoFonte::S20cpp, true },
        .xx = { 6, 116 },
        .numero = { 4, 117 },
        .natureza = { 12, 1 },
        .codigoNatureza = { 12, 51 },
        .razaoSocial = { 16, 1 },
        .cgc = { 16, 96 },
        .emissao = { 16, 140 },
        .endereco = { 19, 1 },
        .bairro = {},
        .cep = { 19, 112 },
        .entrada = { 19, 140 },
        .cidade = { 21, 1 },
        .fone = { 21, 61 },
        .uf = { 21, 89 },
        .ie = { 21, 96 },
        .hora = { 21, 140 },
        .extenso = { 27, 14 },
        .titulos = {},
        .tituloCorrido = {},
        .primeiraLinhaItem = 33,
        .codigo = 1,
        .descricao = 11,
        .classificacao = 0,
        .situacao = 0,
        .unidade = 84,
        .quantidade = 97,
        .unitario = 113,
        .total = 135,
        .aliquota = 149,
        .larguraObservacao = 80,
        .colunaObservacao = 11,
        .limite = 20,
        .baseIcms = { 56, 19 },
        .valorIcms = { 56, 50 },
        .zero1 = { 56, 85 },
        .zero2 = { 56, 115 },
        .totalProdutos = { 56, 145 },
        .frete = { 59, 19 },
        .zero3 = { 59, 50 },
        .zero4 = { 59, 85 },
        .valorIpi = { 59, 115 },
        .valorTotal = { 59, 145 },
        .transportadora = { 63, 2 },
        .tipoFrete = { 63, 95 },
        .placa = { 63, 100 },
        .cgcTransportadora = { 63, 126 },
        .enderecoTransportadora = { 65, 2 },
        .cidadeTransportadora = { 65, 90 },
        .ufTransportadora = { 65, 120 },
        .ieTransportadora = { 65, 126 },
        .volumes = { 68, 11 },
        .especie = { 68, 20 },
        .pesoBruto = { 68, 120 },
        .pesoLiquido = { 68, 146 },
        .numeroRodape = {},
        .linhaItensRodape = 0,
        .tagItens = {},
        .avancoObservacao = 1,
        .pedacosExtenso = 3,
        .titulosExtenso = { 0, 101, 123, 145 },
    };
    return l;
}

// Brevisto's and Pelunda's forms: the supplier, items tagged apart from the header, observations
// in pieces of 133 after a blank line.
const PaginaUnica& brevisto()
{
    static const PaginaUnica l {
        .tag = QStringLiteral("/*PRG#7873*/"),
        .destinatario = Destinatario::Fornecedor,
        .tituloComTag = false,
        .colunasItem = {},
        .geometria = { 86, 160, TLpp::Oito, TTamanhoFonte::S20cpp, true },
        .xx = {},
        .numero = { 6, 113 },
        .natureza = { 14, 12 },
        .codigoNatureza = { 14, 56 },
        .razaoSocial = { 18, 12 },
        .cgc = { 18, 101 },
        .emissao = { 18, 140 },
        .endereco = { 20, 12 },
        .bairro = {},
        .cep = { 20, 112 },
        .entrada = { 20, 140 },
        .cidade = { 23, 12 },
        .fone = { 23, 65 },
        .uf = { 23, 91 },
        .ie = { 23, 98 },
        .hora = {},
        .extenso = {},
        .titulos = {},
        .tituloCorrido = {},
        .primeiraLinhaItem = 29,
        .codigo = 12,
        .descricao = 22,
        .classificacao = 0,
        .situacao = 0,
        .unidade = 91,
        .quantidade = 96,
        .unitario = 109,
        .total = 133,
        .aliquota = 147,
        .larguraObservacao = 133,
        .colunaObservacao = 22,
        .limite = 20,
        .baseIcms = { 57, 23 },
        .valorIcms = { 57, 52 },
        .zero1 = { 57, 83 },
        .zero2 = { 57, 111 },
        .totalProdutos = { 57, 141 },
        .frete = { 59, 23 },
        .zero3 = { 59, 52 },
        .zero4 = { 59, 83 },
        .valorIpi = { 59, 111 },
        .valorTotal = { 59, 141 },
        .transportadora = { 63, 12 },
        .tipoFrete = { 63, 93 },
        .placa = { 63, 100 },
        .cgcTransportadora = { 63, 126 },
        .enderecoTransportadora = { 65, 12 },
        .cidadeTransportadora = { 65, 85 },
        .ufTransportadora = { 65, 118 },
        .ieTransportadora = { 65, 124 },
        .volumes = { 68, 15 },
        .especie = { 68, 38 },
        .pesoBruto = { 68, 120 },
        .pesoLiquido = { 68, 141 },
        .numeroRodape = {},
        .linhaItensRodape = 0,
        .tagItens = QStringLiteral("/*PRG#7783*/"),
        .avancoObservacao = 2,
        .pedacosExtenso = 1,
        .titulosExtenso = {},
    };
    return l;
}

const PaginaUnica& pelunda()
{
    static const PaginaUnica l {
        .tag = QStringLiteral("/*PRG#7873*/"),
        .destinatario = Destinatario::Fornecedor,
        .tituloComTag = false,
        .colunasItem = {},
        .geometria = { 100, 160, TLpp::Oito, TTamanhoFonte::S20cpp, true },
        .xx = {},
        .numero = { 1, 127 },
        .natureza = { 11, 12 },
        .codigoNatureza = { 11, 59 },
        .razaoSocial = { 15, 12 },
        .cgc = { 15, 114 },
        .emissao = { 15, 149 },
        .endereco = { 17, 12 },
        .bairro = { 17, 89 },
        .cep = { 17, 121 },
        .entrada = { 17, 149 },
        .cidade = { 20, 12 },
        .fone = { 20, 66 },
        .uf = { 20, 98 },
        .ie = { 20, 106 },
        .hora = {},
        .extenso = {},
        .titulos = {},
        .tituloCorrido = {},
        .primeiraLinhaItem = 26,
        .codigo = 11,
        .descricao = 21,
        .classificacao = 0,
        .situacao = 0,
        .unidade = 99,
        .quantidade = 109,
        .unitario = 124,
        .total = 145,
        .aliquota = 157,
        .larguraObservacao = 133,
        .colunaObservacao = 22,
        .limite = 20,
        .baseIcms = { 58, 23 },
        .valorIcms = { 58, 52 },
        .zero1 = { 58, 83 },
        .zero2 = { 58, 111 },
        .totalProdutos = { 58, 141 },
        .frete = { 61, 23 },
        .zero3 = { 61, 52 },
        .zero4 = { 61, 83 },
        .valorIpi = { 61, 111 },
        .valorTotal = { 61, 141 },
        .transportadora = { 65, 12 },
        .tipoFrete = { 65, 102 },
        .placa = { 65, 107 },
        .cgcTransportadora = { 65, 133 },
        .enderecoTransportadora = { 67, 12 },
        .cidadeTransportadora = { 67, 87 },
        .ufTransportadora = { 67, 128 },
        .ieTransportadora = { 67, 133 },
        .volumes = { 70, 15 },
        .especie = { 70, 28 },
        .pesoBruto = { 70, 120 },
        .pesoLiquido = { 70, 145 },
        .numeroRodape = {},
        .linhaItensRodape = 0,
        .tagItens = QStringLiteral("/*PRG#7783*/"),
        .avancoObservacao = 2,
        .pedacosExtenso = 1,
        .titulosExtenso = {},
    };
    return l;
}

// Places texts on the job's page by a layout's positions.
class Pagina {
public:
    explicit Pagina(dotmatrix::Printer& impressora)
        : m_impressora(impressora)
    {
    }

    // The tests for an absent field sit in this class so that the printing routines can name each
    // field without asking whether the form has it. The text is still built by the caller, and its
    // field still looked up, even when nothing prints.
    void imp(Pos p, const QString& texto)
    {
        if (p.linha > 0)
            m_impressora.Imp(p.linha, p.coluna, texto);
    }
    // Same rule as imp, for the texts that need a font of their own: the invoice number and the
    // carrier's plate.
    void impF(Pos p, const QString& texto, dotmatrix::TFonte fonte)
    {
        if (p.linha > 0)
            m_impressora.ImpF(p.linha, p.coluna, texto, fonte);
    }
    // A column of the current line; column 0 is one the layout does not print.
    void imp(int linha, int coluna, const QString& texto)
    {
        if (coluna > 0)
            m_impressora.Imp(linha, coluna, texto);
    }

private:
    // Borrowed from the caller; a Pagina lives inside one imprimePaginaUnica call.
    dotmatrix::Printer& m_impressora;
};

using layout_nota::numero;
using layout_nota::texto;

// A quantity, price, total or rate that is not above zero leaves its column blank.
QString seMaiorQueZero(double v, QString (*formato)(double))
{
    // Negative values are left blank as well as zero, and the formatter is not called for them. A
    // rate of 0 therefore leaves its column empty and does not print a zero.
    return v > 0 ? formato(v) : QString();
}

// The total in words from its line, one piece of 80 a line; the last line it took.
int imprimeExtenso(const PaginaUnica& l, Pagina& pagina, db::Query& nota)
{
    // A copy, since the line moves while the table itself is shared and constant.
    Pos linha = l.extenso;
    // A layout that places titles beside the words needs a filled `extenso`, because
    // imprimeTitulos would otherwise start them from this 0.
    if (linha.linha == 0)
        return 0;
    const QStringList extenso = layout_nota::extensoEmPedacos(numero(nota, "VALOR_TOTAL"));
    for (int i = 0; i < l.pedacosExtenso && i < extenso.size(); ++i) {
        // An empty piece takes no line, so no gap appears and the returned line does not move past
        // the last printed text.
        if (extenso[i].isEmpty())
            continue;
        if (i > 0)
            ++linha.linha;
        pagina.imp(linha, extenso[i]);
    }
    return linha.linha;
}

// The header block; the last line of the total in words (0 when the form prints none).
int imprimeCabecalho(const PaginaUnica& l, Pagina& pagina, db::Query& nota)
{
    // Absent fields are dropped by their positions: brevisto and pelunda leave `xx` empty and
    // print no mark.
    pagina.imp(l.xx, QStringLiteral("XX"));
    pagina.impF(l.numero, layout_nota::numeroNota(numero(nota, "NOTA_ENTRADA")), TTipoFonte::expandido);
    pagina.imp(l.natureza, texto(nota, "DESCRICAO_NATUREZA_OPERACAO").left(40));
    pagina.imp(l.codigoNatureza, texto(nota, "CODIGO_NATUREZA_OPERACAO"));
    // The ..._FORNECEDOR columns carry whichever party the layout's `destinatario` asked the
    // statement for, so for vantessa, marundi and norbesca these are the client's data.
    pagina.imp(l.razaoSocial, texto(nota, "RAZAO_SOCIAL_FORNECEDOR"));
    pagina.imp(l.cgc, layout_nota::cnpjCpf(texto(nota, "CGC_FORNECEDOR")));
    pagina.imp(l.emissao, texto(nota, "DATA_EMISSAO"));
    pagina.imp(l.endereco, texto(nota, "ENDERECO_FORNECEDOR"));
    pagina.imp(l.bairro, texto(nota, "BAIRRO_FORNECEDOR"));
    pagina.imp(l.cep, texto(nota, "CEP_FORNECEDOR"));
    pagina.imp(l.entrada, texto(nota, "DATA_ENTRADA"));
    pagina.imp(l.cidade, texto(nota, "CIDADE_FORNECEDOR"));
    pagina.imp(l.fone, texto(nota, "FONE_FORNECEDOR"));
    pagina.imp(l.uf, texto(nota, "UF_FORNECEDOR"));
    pagina.imp(l.ie, texto(nota, "IE_FORNECEDOR"));
    // imp would skip the text by itself, but the field would still be looked up. The check avoids
    // that for the layouts without an hour box, among them the four that print the supplier.
    if (l.hora.linha > 0)
        pagina.imp(l.hora, texto(nota, "HORA_ENTRADA"));
    return imprimeExtenso(l, pagina, nota);
}

// Chooses one of three ways by what the table fills: beside the total in words, as running text,
// or in slots. Each way rewinds the statement first, so the titles print from the first row in the
// statement's order.
void imprimeTitulos(const PaginaUnica& l, Pagina& pagina, db::Query& titulos, int linhaExtenso)
{
    if (l.titulosExtenso.numero > 0) {
        int linha = linhaExtenso;
        for (titulos.First(); !titulos.Eof() && linha < linhaExtenso + kTitulosExtenso;
             titulos.Next(), ++linha) {
            pagina.imp(linha, l.titulosExtenso.numero, texto(titulos, "NUMERO_TITULO"));
            pagina.imp(linha, l.titulosExtenso.vencimento, texto(titulos, "DATA_VENCIMENTO"));
            pagina.imp(linha, l.titulosExtenso.valor, layout_nota::valorDireita(numero(titulos, "VALOR")));
        }
        return;
    }
    // Counts the titles to pair them with slots; the running text has no use for it.
    std::size_t ordem = 0;
    // A working copy that moves along the line and down the page as titles are placed.
    Pos corrido = l.tituloCorrido;
    for (titulos.First(); !titulos.Eof(); titulos.Next(), ++ordem) {
        if (corrido.linha > 0) {
            const QString titulo = texto(titulos, "NUMERO_TITULO") + QStringLiteral("  ")
                + texto(titulos, "DATA_VENCIMENTO") + QStringLiteral("  ")
                + layout_nota::valor(numero(titulos, "VALOR"));
            // Checked before printing, so a title is not split over two lines. From column 1,
            // titles of 30 characters go at 1, 41 and 81; the next would start at 121, and 30 +
            // 121 is 151, past 146, so it goes to column 1 of the next line.
            if (titulo.size() + corrido.coluna > kUltimaColunaTitulo)
                corrido = { corrido.linha + 1, 1 };
            pagina.imp(corrido, titulo);
            // The extra 10 leaves ten blank columns between two titles.
            corrido.coluna += int(titulo.size()) + 10;
            continue;
        }
        // Titles past the last slot are not printed: vantessa shows five, marundi four. With an
        // empty slot list this ends the loop at the first title.
        if (ordem >= l.titulos.size())
            break;
        const PosTitulo& p = l.titulos[ordem];
        pagina.imp(p.linha, p.numero, texto(titulos, "NUMERO_TITULO"));
        pagina.imp(p.linha, p.vencimento, texto(titulos, "DATA_VENCIMENTO"));
        pagina.imp(p.linha, p.valor, layout_nota::valorDireita(numero(titulos, "VALOR")));
    }
}

// The item lines, then the observation pieces below them; the count of both lines.
int imprimeItens(const PaginaUnica& l, Pagina& pagina, db::Query& itens, const QString& observacoes)
{
    // Starts one line above the first item because the loop steps down before it prints. After the
    // loop it holds the last item line, or this same value when there were no items.
    int linha = l.primeiraLinhaItem - 1;
    int contagem = 0;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        ++linha;
        ++contagem;
        pagina.imp(linha, l.codigo, texto(itens, "CODIGO_MATERIAL"));
        // The cut at 40 keeps the description within its own column: in brevistoEmpresa3 it runs
        // from 11 to 50, before the classification at 65.
        pagina.imp(linha, l.descricao, texto(itens, "DESCRICAO").left(40));
        // Only company 3's statement reads the fiscal classification.
        if (l.classificacao > 0) {
            // Read inside the check because the other layouts do not ask for this column in their
            // items statement.
            pagina.imp(linha, l.classificacao, texto(itens, "CODIGO_CLASSIFICACAO"));
            pagina.imp(linha, l.situacao, texto(itens, "CODIGO_SITUACAO_TRIBUTARIA"));
        }
        pagina.imp(linha, l.unidade, texto(itens, "UNIDADE_ENTRADA"));
        pagina.imp(
            linha, l.quantidade, seMaiorQueZero(numero(itens, "QUANTIDADE_UND"), layout_nota::quantidade));
        pagina.imp(
            linha, l.unitario, seMaiorQueZero(numero(itens, "VALOR_UNITARIO"), layout_nota::valorDireita));
        pagina.imp(linha, l.total, seMaiorQueZero(numero(itens, "VALOR_TOTAL"), layout_nota::valorDireita));
        pagina.imp(linha, l.aliquota, seMaiorQueZero(numero(itens, "ALIQUOTA_ICMS"), layout_nota::aliquota));
    }
    linha += l.avancoObservacao;
    for (const QString& pedaco : layout_nota::pedacosObservacao(observacoes, l.larguraObservacao)) {
        // Empty pieces take no line and are not counted, so an invoice without observations is
        // measured by its items alone.
        if (pedaco.isEmpty())
            continue;
        pagina.imp(linha, l.colunaObservacao, pedaco);
        ++linha;
        ++contagem;
    }
    // Counts printed lines, not the distance covered, so the blank line before the observations is
    // left out. The caller compares it with the layout's limit.
    return contagem;
}

// Reads the header row alone and uses fixed positions, so it does not depend on how far down the
// items went; the limit check before it keeps the two apart.
void imprimeTotais(const PaginaUnica& l, Pagina& pagina, db::Query& nota)
{
    // Shared by the four boxes whose value does not come from the invoice.
    const QString zero = QStringLiteral("0,00");
    pagina.imp(l.baseIcms, layout_nota::valor(numero(nota, "BASE_CALCULO_ICMS")));
    pagina.imp(l.valorIcms, layout_nota::valor(numero(nota, "VALOR_ICMS")));
    pagina.imp(l.zero1, zero);
    pagina.imp(l.zero2, zero);
    pagina.imp(l.totalProdutos, layout_nota::valorDireita(numero(nota, "TOTAL_PRODUTOS")));
    pagina.imp(l.frete, layout_nota::valor(numero(nota, "FRETE")));
    pagina.imp(l.zero3, zero);
    pagina.imp(l.zero4, zero);
    pagina.imp(l.valorIpi, layout_nota::valor(numero(nota, "VALOR_IPI")));
    pagina.imp(l.valorTotal, layout_nota::valorDireita(numero(nota, "VALOR_TOTAL")));

    pagina.imp(l.transportadora, texto(nota, "RAZAO_SOCIAL_TRANSPORTADORA"));
    pagina.imp(l.tipoFrete, texto(nota, "TIPO_FRETE"));
    // The plate has a font of its own, which is why it goes through impF.
    pagina.impF(l.placa, texto(nota, "PLACA_CAMINHAO"), TTipoFonte::comp12);
    pagina.imp(l.cgcTransportadora, layout_nota::cnpjCpf(texto(nota, "CGC_TRANSPORTADORA")));
    pagina.imp(l.enderecoTransportadora, texto(nota, "ENDERECO_TRANSPORTADORA"));
    pagina.imp(l.cidadeTransportadora, texto(nota, "CIDADE_TRANSPORTADORA"));
    pagina.imp(l.ufTransportadora, texto(nota, "UF_TRANSPORTADORA"));
    pagina.imp(l.ieTransportadora, texto(nota, "IE_TRANSPORTADORA"));

    pagina.imp(l.volumes, texto(nota, "QUANTIDADE_VOLUMES"));
    pagina.imp(l.especie, texto(nota, "ESPECIE_VOLUMES"));
    pagina.imp(l.pesoBruto, layout_nota::valorDireita(numero(nota, "PESO_BRUTO")));
    pagina.imp(l.pesoLiquido, layout_nota::valorDireita(numero(nota, "PESO_LIQUIDO")));
}

// Needs the items statement still open, since the copy reads it a second time.
void imprimeRodape(const PaginaUnica& l, Pagina& pagina, db::Query& nota, db::Query& itens)
{
    // Layouts without a foot number leave the position empty, and the call does nothing.
    pagina.impF(l.numeroRodape, layout_nota::numeroNota(numero(nota, "NOTA_ENTRADA")), TTipoFonte::expandido);
    if (l.linhaItensRodape == 0)
        return;
    int linha = l.linhaItensRodape;
    // Goes back to the first row, because imprimeItens left the statement at its end. Without the
    // rewind the copy would come out empty.
    for (itens.First(); !itens.Eof(); itens.Next(), ++linha) {
        // These columns are written in the code and not in the table. They suit vantessa, the one
        // layout with a copy; another layout that sets linhaItensRodape would print in the same
        // columns.
        pagina.imp(linha, 9, texto(itens, "CODIGO_MATERIAL"));
        pagina.imp(linha, 17, texto(itens, "DESCRICAO").left(40));
        pagina.imp(linha, 101, seMaiorQueZero(numero(itens, "QUANTIDADE_UND"), layout_nota::quantidade));
        pagina.imp(linha, 108, seMaiorQueZero(numero(itens, "VALOR_UNITARIO"), layout_nota::valorDireita));
        pagina.imp(linha, 122, seMaiorQueZero(numero(itens, "VALOR_TOTAL"), layout_nota::valorDireita));
    }
}

// The invoice on one page: header, titles, items with observations (refused past the limit),
// totals and foot part; marked printed once the job was handed over. The statements are released
// when the call ends.
void imprimePaginaUnica(const PaginaUnica& l, dotmatrix::Printer& impressora, double notaEntrada)
{
    // Header and titles are opened before the job object is created, so a failing statement stops
    // the call before there is a job.
    auto nota = layout_nota::abreConsultaNota(layout_nota::sqlCabecalho(l.destinatario, l.tag), notaEntrada);
    auto titulos = layout_nota::abreConsultaNota(
        layout_nota::sqlTitulos(l.tituloComTag ? l.tag : QString()), notaEntrada);
    layout_nota::TrabalhoNota trabalho(impressora, l.geometria);
    // Without a header row nothing is placed on the page and the invoice is not marked as printed.
    if (nota->IsEmpty())
        return;
    Pagina pagina(impressora);
    // The header goes first because it returns the line from which norbesca's titles start.
    const int linhaExtenso = imprimeCabecalho(l, pagina, *nota);
    imprimeTitulos(l, pagina, *titulos, linhaExtenso);
    // The titles are done with, so their statement is released before the items are opened instead
    // of staying open until the call ends.
    titulos.reset();
    // The items take a tag of their own where the table has one, as in brevisto and pelunda; the
    // others reuse the header's.
    auto itens = layout_nota::abreConsultaNota(
        layout_nota::sqlItens(l.tagItens.isEmpty() ? l.tag : l.tagItens, l.colunasItem), notaEntrada);
    // The count is known only after the lines were placed, so the refusal comes here, before the
    // totals and before the job is concluded. Exactly `limite` lines pass: with 20, a count of 21
    // is refused.
    if (imprimeItens(l, pagina, *itens, texto(*nota, "OBSERVACOES")) > l.limite)
        layout_nota::recusaCapacidade();
    imprimeTotais(l, pagina, *nota);
    imprimeRodape(l, pagina, *nota, *itens);
    // Marking depends on what conclui() returns, so a job that was not handed over leaves the
    // invoice unmarked.
    if (trabalho.conclui())
        layout_nota::marcaImpressa(notaEntrada, l.tag);
}

// A company with a layout of its own has it print the invoice, and the call ends there; any other
// company (0 for a key without invoice) goes on with the calling layout's own print.
struct Despacho {
    int empresa;
    // Has the signature of the public print functions, so any of them can be a target.
    void (*layout)(QObject*, dotmatrix::Printer*, double);
};

// Returns to the caller only when no target matches the invoice's company; the callers rely on
// that and go on with their own form right after it.
void despacha(
    std::initializer_list<Despacho> alvos, QObject* owner, dotmatrix::Printer* printer, double notaEntrada)
{
    // Looked up once from the invoice key, before any target is tried.
    const int empresa = layout_nota::empresaDaNota(notaEntrada);
    for (const Despacho& alvo : alvos) {
        if (alvo.empresa != empresa)
            continue;
        alvo.layout(owner, printer, notaEntrada);
        // The exception ends the calling layout too. With a plain return the caller would carry on
        // and print the same invoice a second time on its own form. An error raised by the target
        // passes through before this line is reached.
        throw ui::Abort();
    }
}

} // namespace

// Company 4 prints on vantessa's form and company 5 on marundi's; the others use norbesca's. The
// owner is merely passed along, and the target layouts ignore it.
void ImprimeNotaEntradaNorbesca(QObject* owner, dotmatrix::Printer* printer, double notaEntrada)
{
    despacha({ { 4, ImprimeNotaEntradaNorbescaVantessa }, { 5, ImprimeNotaEntradaNorbescaMarundi } }, owner,
        printer, notaEntrada);
    imprimePaginaUnica(norbesca(), *printer, notaEntrada);
}

// Company 3 prints on its own form; other companies go on to brevisto's table.
void ImprimeNotaEntradaBrevisto(QObject* owner, dotmatrix::Printer* printer, double notaEntrada)
{
    despacha({ { 3, ImprimeNotaEntradaBrevistoEmpresa3 } }, owner, printer, notaEntrada);
    imprimePaginaUnica(brevisto(), *printer, notaEntrada);
}

// Company 3 gets the same form here as under ImprimeNotaEntradaBrevisto, so a change to
// brevistoEmpresa3 affects both layouts.
void ImprimeNotaEntradaPelunda(QObject* owner, dotmatrix::Printer* printer, double notaEntrada)
{
    despacha({ { 3, ImprimeNotaEntradaBrevistoEmpresa3 } }, owner, printer, notaEntrada);
    imprimePaginaUnica(pelunda(), *printer, notaEntrada);
}

// Reached directly or through the dispatch for company 4. It does not look at the company itself,
// so a direct call prints any invoice on this form.
void ImprimeNotaEntradaNorbescaVantessa(QObject*, dotmatrix::Printer* printer, double notaEntrada)
{
    imprimePaginaUnica(vantessa(), *printer, notaEntrada);
}

// Like vantessa's, it makes no company check of its own; ImprimeNotaEntradaNorbesca sends company
// 5 here.
void ImprimeNotaEntradaNorbescaMarundi(QObject*, dotmatrix::Printer* printer, double notaEntrada)
{
    imprimePaginaUnica(marundi(), *printer, notaEntrada);
}

// Has no dispatch, so invoices of any company print on this form.
void ImprimeNotaEntradaLumbrisa(QObject*, dotmatrix::Printer* printer, double notaEntrada)
{
    imprimePaginaUnica(lumbrisa(), *printer, notaEntrada);
}

// The target of two dispatches, Brevisto's and Pelunda's, each for company 3. It must not dispatch
// back to them, or the calls would go round without end.
void ImprimeNotaEntradaBrevistoEmpresa3(QObject*, dotmatrix::Printer* printer, double notaEntrada)
{
    imprimePaginaUnica(brevistoEmpresa3(), *printer, notaEntrada);
}
