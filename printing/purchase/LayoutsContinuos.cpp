// The continuous forms of eleven inches (88 lines at 8 lpp, 20 cpp): one invoice over as many pages
// as its items need, the header on every page, the running total carried from the foot of a full
// page ("A TRANSPORTAR") to the head of the next ("DE TRANSPORTE", which takes an item slot), and
// the totals and carrier boxes of every page but the last voided with asterisks. The four forms
// share their statements and flow and differ in geometry, item slots and positions, held in one
// table each.

#include <array>
#include <utility>
#include <vector>

#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Texto.h"
#include "platform/core/Abort.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/dotmatrix/Printer.h"
#include "platform/text/Format.h"
#include "platform/ui/Application.h"
#include "printing/purchase/LayoutNotaEntradaComum.h"
#include "printing/purchase/LayoutsNotaEntrada.h"

namespace {

using dotmatrix::TFonte;
using dotmatrix::TLpp;
using dotmatrix::TTamanhoFonte;
using dotmatrix::TTipoFonte;
using layout_nota::numero;
using layout_nota::texto;

constexpr QLatin1StringView kTag { "/*PRG #7955*/" };
// Observations print in pieces of this many characters, one a line.
constexpr int kLarguraObservacao = 130;

// A place on the page with its font; line 0 is not printed. No font prints in the default pitch.
struct Campo {
    int linha = 0;
    int coluna = 0;
    TFonte fonte {};
};

// A starred box of a page that continues; no text is "********".
struct Asterisco {
    int linha;
    int coluna;
    const char* texto = "********";
};

struct FormaContinua {
    layout_nota::Geometria geometria;
    int primeiraLinha; // the line before a page's first item (or its "DE TRANSPORTE" line)
    int limiteItens; // item slots a page
    Campo xx, numero, numeroRodape, natureza, codigoNatureza, destinatario, cgc, emissao, endereco, bairro,
        cep, entrada, cidade, fone, uf, ie, hora;
    // Item columns on the item's line.
    int codigo, descricao, unidade, quantidade, unitario, total, aliquota, observacao;
    // BASE_CALCULO_ICMS, VALOR_ICMS, "0,00", "0,00", TOTAL_PRODUTOS.
    int linhaTotais1;
    std::array<int, 5> totais1;
    // FRETE, "0,00", "0,00", VALOR_IPI, VALOR_TOTAL.
    int linhaTotais2;
    std::array<int, 5> totais2;
    // Name, freight kind, plate (comp12), tax number.
    int linhaTransportadora1;
    std::array<int, 4> transportadora1;
    // Address, city, state, state registration.
    int linhaTransportadora2;
    std::array<int, 4> transportadora2;
    // Volumes, kind, gross and net weight.
    int linhaVolumes;
    std::array<int, 4> volumes;
    Campo numeroPe; // the invoice number at the foot
    Campo clientePe, valorPe; // "Cliente: ..." and "Valor Total: ..."
    std::vector<Asterisco> asteriscos;
};

constexpr TFonte kExpandido { TTipoFonte::expandido };
constexpr TFonte kComp12 { TTipoFonte::comp12 };
constexpr layout_nota::Geometria geometria(int colunas, bool gerenciador)
{
    return { 88, colunas, TLpp::Oito, TTamanhoFonte::S20cpp, gerenciador };
}

const FormaContinua& continuo()
{
    static const FormaContinua f {
        .geometria = geometria(160, true),
        .primeiraLinha = 27,
        .limiteItens = 25,
        .xx = { 3, 122 },
        .numero = { 4, 147, kExpandido },
        .numeroRodape = { 84, 147, kExpandido },
        .natureza = { 10, 2 },
        .codigoNatureza = { 10, 55 },
        .destinatario = { 13, 2 },
        .cgc = { 13, 104 },
        .emissao = { 13, 150 },
        .endereco = { 15, 2 },
        .bairro = {},
        .cep = { 15, 119 },
        .entrada = { 15, 150 },
        .cidade = { 17, 2 },
        .fone = { 17, 64 },
        .uf = { 17, 93 },
        .ie = { 17, 103 },
        .hora = { 17, 150 },
        .codigo = 2,
        .descricao = 14,
        .unidade = 89,
        .quantidade = 100,
        .unitario = 120,
        .total = 140,
        .aliquota = 153,
        .observacao = 11,
        .linhaTotais1 = 57,
        .totais1 = { 17, 50, 85, 115, 145 },
        .linhaTotais2 = 59,
        .totais2 = { 17, 50, 85, 115, 145 },
        .linhaTransportadora1 = 63,
        .transportadora1 = { 3, 99, 107, 133 },
        .linhaTransportadora2 = 65,
        .transportadora2 = { 2, 96, 126, 133 },
        .linhaVolumes = 67,
        .volumes = { 11, 23, 125, 149 },
        .numeroPe = {},
        .clientePe = {},
        .valorPe = {},
        .asteriscos
        = { { 57, 17 }, { 57, 50 }, { 57, 85 }, { 57, 115 }, { 57, 145 }, { 59, 17 }, { 59, 50 }, { 59, 85 },
            { 59, 115 }, { 59, 145 }, { 63, 2 }, { 63, 99, "*" }, { 63, 107 }, { 63, 133 }, { 65, 2 },
            { 65, 96 }, { 65, 126, "**" }, { 65, 133 }, { 67, 5 }, { 67, 23 }, { 67, 126 }, { 67, 151 } },
    };
    return f;
}

const FormaContinua& cobrelli()
{
    static const FormaContinua f {
        .geometria = geometria(165, true),
        .primeiraLinha = 27,
        .limiteItens = 24,
        .xx = { 3, 122 },
        .numero = { 1, 147, kExpandido },
        .numeroRodape = { 81, 147, kExpandido },
        .natureza = { 9, 2, TTipoFonte::comp20 },
        .codigoNatureza = { 9, 48 },
        .destinatario = { 13, 3 },
        .cgc = { 13, 104 },
        .emissao = { 13, 150 },
        .endereco = { 16, 3 },
        .bairro = {},
        .cep = { 16, 119 },
        .entrada = { 16, 150 },
        .cidade = { 19, 3 },
        .fone = { 19, 66 },
        .uf = { 19, 95 },
        .ie = { 19, 103 },
        .hora = { 19, 150 },
        .codigo = 1,
        .descricao = 10,
        .unidade = 75,
        .quantidade = 79,
        .unitario = 88,
        .total = 110,
        .aliquota = 132,
        .observacao = 10,
        .linhaTotais1 = 53,
        .totais1 = { 18, 45, 80, 110, 145 },
        .linhaTotais2 = 56,
        .totais2 = { 19, 45, 80, 110, 145 },
        .linhaTransportadora1 = 60,
        .transportadora1 = { 3, 92, 98, 135 },
        .linhaTransportadora2 = 62,
        .transportadora2 = { 3, 80, 119, 133 },
        .linhaVolumes = 65,
        .volumes = { 11, 23, 117, 145 },
        .numeroPe = {},
        .clientePe = {},
        .valorPe = {},
        .asteriscos
        = { { 53, 18 }, { 53, 45 }, { 53, 80 }, { 53, 110 }, { 53, 145 }, { 56, 19 }, { 56, 45 }, { 56, 80 },
            { 56, 110 }, { 56, 145 }, { 60, 2 }, { 60, 92, "*" }, { 60, 98 }, { 60, 133 }, { 62, 3 },
            { 62, 80 }, { 62, 119, "**" }, { 62, 133 }, { 65, 5 }, { 65, 23 }, { 65, 117 }, { 65, 145 } },
    };
    return f;
}

const FormaContinua& tolvessa()
{
    static const FormaContinua f {
        .geometria = geometria(165, false),
        .primeiraLinha = 25,
        .limiteItens = 25,
        .xx = { 2, 122 },
        .numero = { 3, 147, kExpandido },
        .numeroRodape = { 83, 147, kExpandido },
        .natureza = { 9, 3 },
        .codigoNatureza = { 9, 55 },
        .destinatario = { 12, 3 },
        .cgc = { 12, 108 },
        .emissao = { 12, 150 },
        .endereco = { 14, 3 },
        .bairro = {},
        .cep = { 14, 119 },
        .entrada = { 14, 150 },
        .cidade = { 16, 3 },
        .fone = { 16, 64 },
        .uf = { 16, 93 },
        .ie = { 16, 103 },
        .hora = { 16, 150 },
        .codigo = 2,
        .descricao = 14,
        .unidade = 89,
        .quantidade = 61,
        .unitario = 120,
        .total = 140,
        .aliquota = 153,
        .observacao = 11,
        .linhaTotais1 = 52,
        .totais1 = { 19, 50, 85, 115, 145 },
        .linhaTotais2 = 54,
        .totais2 = { 19, 50, 85, 115, 145 },
        .linhaTransportadora1 = 58,
        .transportadora1 = { 3, 99, 107, 133 },
        .linhaTransportadora2 = 60,
        .transportadora2 = { 2, 100, 132, 138 },
        .linhaVolumes = 62,
        .volumes = { 11, 23, 125, 149 },
        .numeroPe = { 69, 108 },
        .clientePe = {},
        .valorPe = {},
        .asteriscos
        = { { 52, 19 }, { 52, 50 }, { 52, 85 }, { 52, 115 }, { 52, 145 }, { 54, 19 }, { 54, 50 }, { 54, 85 },
            { 54, 115 }, { 54, 145 }, { 58, 2 }, { 58, 99, "*" }, { 58, 107 }, { 58, 133 }, { 60, 2 },
            { 60, 96 }, { 60, 126, "**" }, { 60, 133 }, { 62, 5 }, { 62, 23 }, { 62, 125 }, { 62, 149 } },
    };
    return f;
}

const FormaContinua& solvantaFerquine()
{
    static const FormaContinua f {
        .geometria = geometria(165, true),
        .primeiraLinha = 23,
        .limiteItens = 32,
        .xx = { 3, 126 },
        .numero = { 2, 147, { TTipoFonte::negrito, TTipoFonte::comp12 } },
        .numeroRodape = { 83, 147, kComp12 },
        .natureza = { 9, 1, TTipoFonte::comp17 },
        .codigoNatureza = { 9, 61 },
        .destinatario = { 12, 1 },
        .cgc = { 12, 108 },
        .emissao = { 12, 142 },
        .endereco = { 14, 1 },
        .bairro = { 14, 84 },
        .cep = { 14, 120 },
        .entrada = { 14, 142 },
        .cidade = { 16, 1 },
        .fone = { 16, 72 },
        .uf = { 16, 101 },
        .ie = { 16, 107 },
        .hora = { 16, 142 },
        .codigo = 2,
        .descricao = 11,
        .unidade = 79,
        .quantidade = 86,
        .unitario = 105,
        .total = 137,
        .aliquota = 149,
        .observacao = 11,
        .linhaTotais1 = 59,
        .totais1 = { 17, 45, 83, 115, 145 },
        .linhaTotais2 = 61,
        .totais2 = { 17, 45, 83, 115, 145 },
        .linhaTransportadora1 = 64,
        .transportadora1 = { 3, 101, 107, 135 },
        .linhaTransportadora2 = 66,
        .transportadora2 = { 3, 76, 129, 135 },
        .linhaVolumes = 68,
        .volumes = { 11, 27, 123, 149 },
        .numeroPe = {},
        .clientePe = { 83, 35 },
        .valorPe = { 83, 100 },
        .asteriscos = { { 59, 17 }, { 59, 50 }, { 59, 82 }, { 59, 115 }, { 59, 150 }, { 61, 17 }, { 61, 50 },
            { 61, 115 }, { 61, 150 }, { 64, 3 }, { 64, 101, "*" }, { 64, 107 }, { 64, 135 }, { 66, 3 },
            { 66, 76 }, { 66, 129, "**" }, { 66, 135 }, { 68, 5 }, { 68, 27 }, { 68, 55, "*****" },
            { 68, 76, "*****" }, { 68, 125 }, { 68, 150 } },
    };
    return f;
}

// The client variant of the header statement as one line: its select items separated by a comma
// and eight blanks, the rest of the statement after them.
QString sqlCabecalhoContinuo()
{
    const QStringList linhas = layout_nota::sqlCabecalho(layout_nota::Destinatario::Cliente, QString());
    QStringList itens;
    QString item;
    int i = 1; // after "SELECT"
    for (; i < linhas.size() && !linhas[i].startsWith(QLatin1String("  FROM")); ++i) {
        const QString parte = linhas[i].trimmed();
        item += item.isEmpty() ? parte : QLatin1Char(' ') + parte;
        if (item.endsWith(u',')) {
            item.chop(1);
            itens << item;
            item.clear();
        }
    }
    if (!item.isEmpty())
        itens << item;
    QString sql
        = QStringLiteral("SELECT ") + kTag + QLatin1Char(' ') + itens.join(QStringLiteral(",        "));
    for (; i < linhas.size(); ++i)
        sql += linhas[i];
    return sql;
}

class Pagina {
public:
    explicit Pagina(dotmatrix::Printer& impressora)
        : m_impressora(impressora)
    {
    }
    void imp(const Campo& c, const QString& texto)
    {
        if (c.linha > 0)
            imp(c.linha, c.coluna, texto, c.fonte);
    }
    void imp(int linha, int coluna, const QString& texto, TFonte fonte = {})
    {
        if (fonte.empty())
            m_impressora.Imp(linha, coluna, texto);
        else
            m_impressora.ImpF(linha, coluna, texto, fonte);
    }

private:
    dotmatrix::Printer& m_impressora;
};

QString transportado(double v)
{
    return text::formatFloat(QStringLiteral("##,###,##0.00"), v);
}

// The item columns the form prints, found once for the whole dataset.
struct CamposItem {
    explicit CamposItem(db::Query& itens)
        : codigo(campo(itens, "CODIGO_MATERIAL"))
        , descricao(campo(itens, "DESCRICAO"))
        , unidade(campo(itens, "UNIDADE_ENTRADA"))
        , quantidade(campo(itens, "QUANTIDADE_UND"))
        , unitario(campo(itens, "VALOR_UNITARIO"))
        , total(campo(itens, "VALOR_TOTAL"))
        , aliquota(campo(itens, "ALIQUOTA_ICMS"))
        , quantidadeItens(campo(itens, "QTD_ITENS"))
    {
    }
    static const db::Field* campo(db::Query& q, const char* nome)
    {
        return q.FieldByName(QString::fromLatin1(nome));
    }
    const db::Field *codigo, *descricao, *unidade, *quantidade, *unitario, *total, *aliquota,
        *quantidadeItens;
};

// One invoice's run over its pages: the working state of the item loop and the page breaks.
class ImpressaoContinua {
public:
    ImpressaoContinua(const FormaContinua& forma, dotmatrix::Printer& impressora, db::Query& nota)
        : m_forma(forma)
        , m_impressora(impressora)
        , m_pagina(impressora)
        , m_nota(nota)
    {
    }

    void imprime(db::Query& itens)
    {
        imprimeCabecalho();
        m_itemAtual = 0;
        m_transportado = 0;
        const QString observacoes = JuntaLinhas(texto(m_nota, "OBSERVACOES"));
        const int linhasObservacao = int((observacoes.size() + kLarguraObservacao - 1) / kLarguraObservacao);
        const CamposItem campos(itens);
        for (itens.First(); !itens.Eof();) {
            ++m_linha;
            ++m_itemAtual;
            ++m_itensPagina;
            const bool ultimo = m_itemAtual == int(campos.quantidadeItens->AsFloat());
            if (m_itensPagina > m_forma.limiteItens
                || (ultimo && m_itensPagina + linhasObservacao > m_forma.limiteItens))
                quebraPagina();
            imprimeItem(campos);
            m_transportado += campos.total->AsFloat();
            itens.Next();
            if (itens.Eof())
                imprimeObservacoes(observacoes);
        }
        imprimeTotais();
        imprimeRodape();
    }

private:
    // The header of every page: its texts are read from the invoice for the first page and kept
    // for the pages after it.
    void imprimeCabecalho()
    {
        const FormaContinua& f = m_forma;
        if (m_cabecalho.empty()) {
            const QString numeroNota = layout_nota::numeroNota(numero(m_nota, "NOTA_ENTRADA"));
            m_cabecalho = {
                { f.xx, QStringLiteral("XX") },
                { f.numero, numeroNota },
                { f.numeroRodape, numeroNota },
                { f.natureza, texto(m_nota, "DESCRICAO_NATUREZA_OPERACAO").left(40) },
                { f.codigoNatureza, texto(m_nota, "CODIGO_NATUREZA_OPERACAO") },
                { f.destinatario, texto(m_nota, "RAZAO_SOCIAL_FORNECEDOR") },
                { f.cgc, layout_nota::cnpjCpf(texto(m_nota, "CGC_FORNECEDOR")) },
                { f.emissao, texto(m_nota, "DATA_EMISSAO") },
                { f.endereco, texto(m_nota, "ENDERECO_FORNECEDOR") },
                { f.bairro, texto(m_nota, "BAIRRO_FORNECEDOR") },
                { f.cep, texto(m_nota, "CEP_FORNECEDOR") },
                { f.entrada, texto(m_nota, "DATA_ENTRADA") },
                { f.cidade, texto(m_nota, "CIDADE_FORNECEDOR") },
                { f.fone, texto(m_nota, "FONE_FORNECEDOR") },
                { f.uf, texto(m_nota, "UF_FORNECEDOR") },
                { f.ie, texto(m_nota, "IE_FORNECEDOR") },
                { f.hora, texto(m_nota, "HORA_ENTRADA") },
            };
        }
        for (const auto& [campo, textoCampo] : m_cabecalho)
            m_pagina.imp(campo, textoCampo);
        m_linha = f.primeiraLinha;
        m_itensPagina = 0;
    }

    void imprimeAsteriscos()
    {
        for (const Asterisco& a : m_forma.asteriscos)
            m_pagina.imp(a.linha, a.coluna, QString::fromLatin1(a.texto));
    }

    // Closes the page at the current line with the running total and opens the next with it; the
    // carry line takes the new page's first slot.
    void quebraPagina()
    {
        const QString valor = transportado(m_transportado);
        m_pagina.imp(m_linha, 10, QStringLiteral("A TRANSPORTAR....           ") + valor);
        imprimeAsteriscos();
        m_impressora.Novapagina();
        imprimeCabecalho();
        ++m_linha;
        m_pagina.imp(m_linha, 10, QStringLiteral("DE TRANSPORTE....           ") + valor);
        m_itensPagina = 2;
        ++m_linha;
    }

    void imprimeItem(const CamposItem& c)
    {
        const FormaContinua& f = m_forma;
        m_pagina.imp(m_linha, f.codigo, c.codigo->AsString());
        m_pagina.imp(m_linha, f.descricao, c.descricao->AsString().left(40));
        m_pagina.imp(m_linha, f.unidade, c.unidade->AsString());
        m_pagina.imp(m_linha, f.quantidade, m_numeros.quantidade(c.quantidade->AsFloat()));
        m_pagina.imp(m_linha, f.unitario, m_numeros.valorDireita(c.unitario->AsFloat()));
        m_pagina.imp(m_linha, f.total, m_numeros.valorDireita(c.total->AsFloat()));
        m_pagina.imp(m_linha, f.aliquota, m_numeros.aliquota(c.aliquota->AsFloat()));
    }

    // The observations in pieces below the last item, until what remains is blank. Pieces that
    // would pass the item area go on the next page, after the carry lines, so that none lands on
    // the totals or past the form's length.
    void imprimeObservacoes(QString resto)
    {
        while (!resto.trimmed().isEmpty()) {
            ++m_linha;
            if (m_linha > m_forma.primeiraLinha + m_forma.limiteItens)
                quebraPagina();
            m_pagina.imp(m_linha, m_forma.observacao, resto.left(kLarguraObservacao));
            resto.remove(0, kLarguraObservacao);
        }
    }

    void imprimeTotais()
    {
        const FormaContinua& f = m_forma;
        const QString zero = QStringLiteral("0,00");
        const std::array<QString, 5> linha1 { layout_nota::valor(numero(m_nota, "BASE_CALCULO_ICMS")),
            layout_nota::valor(numero(m_nota, "VALOR_ICMS")), zero, zero,
            layout_nota::valorDireita(numero(m_nota, "TOTAL_PRODUTOS")) };
        const std::array<QString, 5> linha2 { layout_nota::valor(numero(m_nota, "FRETE")), zero, zero,
            layout_nota::valor(numero(m_nota, "VALOR_IPI")),
            layout_nota::valorDireita(numero(m_nota, "VALOR_TOTAL")) };
        for (std::size_t i = 0; i < 5; ++i) {
            m_pagina.imp(f.linhaTotais1, f.totais1[i], linha1[i]);
            m_pagina.imp(f.linhaTotais2, f.totais2[i], linha2[i]);
        }

        m_pagina.imp(
            f.linhaTransportadora1, f.transportadora1[0], texto(m_nota, "RAZAO_SOCIAL_TRANSPORTADORA"));
        m_pagina.imp(f.linhaTransportadora1, f.transportadora1[1], texto(m_nota, "TIPO_FRETE"));
        m_pagina.imp(f.linhaTransportadora1, f.transportadora1[2], texto(m_nota, "PLACA_CAMINHAO"), kComp12);
        m_pagina.imp(f.linhaTransportadora1, f.transportadora1[3],
            layout_nota::cnpjCpf(texto(m_nota, "CGC_TRANSPORTADORA")));
        m_pagina.imp(f.linhaTransportadora2, f.transportadora2[0], texto(m_nota, "ENDERECO_TRANSPORTADORA"));
        m_pagina.imp(f.linhaTransportadora2, f.transportadora2[1], texto(m_nota, "CIDADE_TRANSPORTADORA"));
        m_pagina.imp(f.linhaTransportadora2, f.transportadora2[2], texto(m_nota, "UF_TRANSPORTADORA"));
        m_pagina.imp(f.linhaTransportadora2, f.transportadora2[3], texto(m_nota, "IE_TRANSPORTADORA"));

        m_pagina.imp(f.linhaVolumes, f.volumes[0], texto(m_nota, "QUANTIDADE_VOLUMES"));
        m_pagina.imp(f.linhaVolumes, f.volumes[1], texto(m_nota, "ESPECIE_VOLUMES"));
        m_pagina.imp(f.linhaVolumes, f.volumes[2], layout_nota::valorDireita(numero(m_nota, "PESO_BRUTO")));
        m_pagina.imp(f.linhaVolumes, f.volumes[3], layout_nota::valorDireita(numero(m_nota, "PESO_LIQUIDO")));
    }

    void imprimeRodape()
    {
        const FormaContinua& f = m_forma;
        m_pagina.imp(f.numeroPe, layout_nota::numeroNota(numero(m_nota, "NOTA_ENTRADA")));
        m_pagina.imp(
            f.clientePe, (QStringLiteral("Cliente: ") + texto(m_nota, "RAZAO_SOCIAL_FORNECEDOR")).left(60));
        m_pagina.imp(
            f.valorPe, QStringLiteral("Valor Total: ") + layout_nota::valor(numero(m_nota, "VALOR_TOTAL")));
    }

    const FormaContinua& m_forma;
    dotmatrix::Printer& m_impressora;
    Pagina m_pagina;
    layout_nota::NumerosItem m_numeros;
    std::vector<std::pair<Campo, QString>> m_cabecalho;
    db::Query& m_nota;
    int m_linha = 0; // the page line of the current item
    int m_itensPagina = 0; // slots used on the page, its "DE TRANSPORTE" line included
    int m_itemAtual = 0;
    double m_transportado = 0;
};

// The invoice's company; a failed lookup tells the clerk and ends the print, since printing on a
// guess would put a company with a form of its own on this one.
int empresaOuPara(double notaEntrada)
{
    try {
        return layout_nota::empresaDaNota(notaEntrada, QString(kTag));
    } catch (const db::Error&) {
        ui::application().MessageBox(QStringLiteral("Nota Fiscal não encontrada para impressão."),
            QStringLiteral(".:: Advertência ::."), ui::MB_OK | ui::MB_ICONWARNING);
        throw ui::Abort();
    }
}

// Companies 4 and 5 print on their own forms, and the call ends there in the silent abort.
void despachaNorbesca(QObject* owner, dotmatrix::Printer* printer, double notaEntrada)
{
    const int empresa = empresaOuPara(notaEntrada);
    if (empresa == 4)
        ImprimeNotaEntradaNorbescaVantessa(owner, printer, notaEntrada);
    else if (empresa == 5)
        ImprimeNotaEntradaNorbescaMarundi(owner, printer, notaEntrada);
    else
        return;
    throw ui::Abort();
}

// The invoice of the key on the form; marked printed once the job was handed over. A job that an
// error or a refusal leaves is abandoned, so that no partial invoice prints.
void imprimeContinuo(const FormaContinua& forma, dotmatrix::Printer& impressora, double notaEntrada)
{
    auto nota = NovaQuery();
    nota->SQL().Add(sqlCabecalhoContinuo());
    nota->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(notaEntrada);
    nota->Open();
    layout_nota::TrabalhoNota trabalho(impressora, forma.geometria);
    if (nota->IsEmpty())
        return;
    const QStringList sqlItens
        = layout_nota::sqlItens(QString(kTag), {}, { QStringLiteral("       COUNT(1) OVER() QTD_ITENS") });
    for (nota->First(); !nota->Eof();) {
        auto itens = layout_nota::abreConsultaNota(sqlItens, notaEntrada);
        ImpressaoContinua(forma, impressora, *nota).imprime(*itens);
        nota->Next();
        if (!nota->Eof())
            impressora.Novapagina();
    }
    if (trabalho.conclui())
        layout_nota::marcaImpressa(notaEntrada, QString(kTag));
}

} // namespace

void ImprimeNotaEntradaNorbescaContinuo(QObject* owner, dotmatrix::Printer* printer, double notaEntrada)
{
    despachaNorbesca(owner, printer, notaEntrada);
    imprimeContinuo(continuo(), *printer, notaEntrada);
}

void ImprimeNotaEntradaNorbescaCobrelli(QObject* owner, dotmatrix::Printer* printer, double notaEntrada)
{
    despachaNorbesca(owner, printer, notaEntrada);
    imprimeContinuo(cobrelli(), *printer, notaEntrada);
}

void ImprimeNotaEntradaNorbescaTolvessa(QObject* owner, dotmatrix::Printer* printer, double notaEntrada)
{
    despachaNorbesca(owner, printer, notaEntrada);
    imprimeContinuo(tolvessa(), *printer, notaEntrada);
}

void ImprimeNotaEntradaSolvantaFerquine(QObject*, dotmatrix::Printer* printer, double notaEntrada)
{
    empresaOuPara(notaEntrada);
    imprimeContinuo(solvantaFerquine(), *printer, notaEntrada);
}
