// Vescolar's form, over as many pages as the invoice needs: products (10 lines a page from line 26)
// and services (13 from line 42) in two blocks, each carrying its running total to the next page;
// a page that continues has its totals and carrier boxes starred and its number cut to six digits.
// The last page prints the observations below its products, the services total and the ISS.

#include <QRegularExpression>

#include "frame/U_NORVA.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/dotmatrix/Printer.h"
#include "platform/text/Format.h"
#include "printing/purchase/LayoutNotaEntradaComum.h"
#include "printing/purchase/LayoutsNotaEntrada.h"

namespace {

using layout_nota::CompletaBrancosEsquerda;
using layout_nota::numero;
using layout_nota::texto;

// Drives one invoice through a single printing object whose line cursors, remaining counts and
// running totals are shared by the product, service and page-break steps. The entry point opens
// the header, product and service queries, runs two sum statements and hands the results over. A
// loop then takes products one at a time and services in blocks, and breaks the page while either
// query still has rows. Observations follow the loop and can break pages too, which is why the
// totals come after them and land on the final page.
constexpr QLatin1StringView kTag { "/*PRG #8153*/" };
constexpr layout_nota::Geometria kGeometria { 88, 166, dotmatrix::TLpp::Oito,
    dotmatrix::TTamanhoFonte::S12cpp, true };
constexpr int kLinhaProdutos = 26;
constexpr int kLinhaServicos = 42;
constexpr int kProdutosPorPagina = 10;
constexpr int kServicosPorBloco = 13;
// Observations end above the services block.
constexpr int kUltimaLinhaObservacao = kLinhaServicos - 1;

// Products ("P", "M") or services ("S") of the invoice by the material's name, the classification
// through the sales product.
QStringList sqlItens(bool servicos)
{
    // The flag changes two things: the type filter, and the description, where products prefer the
    // item's own DETALHES and services take the material's name. The (+) outer joins keep an item
    // whose material has no sales product or no classification; with plain joins it would vanish
    // from the form. The PRG mark is spelled out here, so changing kTag does not reach it.
    return { QStringLiteral("SELECT /*PRG #8153*/ I.QUANTIDADE_UND,"),
        QStringLiteral("       I.UNIDADE_ENTRADA,"),
        QStringLiteral("       I.VALOR_UNITARIO_ITEM VALOR_UNITARIO,"),
        QStringLiteral("       I.VALOR_TOTAL,"), QStringLiteral("       M.CODIGO_MATERIAL,"),
        servicos ? QStringLiteral("       M.NOME DESCRICAO,")
                 : QStringLiteral("       DECODE(I.DETALHES,NULL,M.NOME,I.DETALHES) DESCRICAO,"),
        QStringLiteral("       C.CODIGO_NCM,"), QStringLiteral("       I.CODIGO_SITUACAO_TRIBUTARIA,"),
        QStringLiteral("       0 DESCONTO,"), QStringLiteral("       I.ICMS ALIQUOTA_ICMS,"),
        QStringLiteral("       M.TIPO_MATERIAL,"), QStringLiteral("       C.CODIGO_CLASSIFICACAO"),
        QStringLiteral("  FROM NORVA_MAT.ITEM_ENTRADA I,"), QStringLiteral("       NORVA_MAT.MATERIAL M,"),
        QStringLiteral("       NORVA_VEN.PRODUTO P,"),
        QStringLiteral("       NORVA_FIS.CLASSIFICACAO_FISCAL C"),
        QStringLiteral(" WHERE M.CODIGO_MATERIAL = I.CODIGO_MATERIAL"),
        QStringLiteral("   AND I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral("   AND P.CODIGO_MATERIAL(+) = M.CODIGO_MATERIAL"),
        QStringLiteral("   AND C.ID_CLASSIFICACAO_FISCAL(+) = P.ID_CLASSIFICACAO_FISCAL"),
        servicos ? QStringLiteral("   AND M.TIPO_MATERIAL = 'S'")
                 : QStringLiteral("   AND M.TIPO_MATERIAL IN ('P', 'M')"),
        QStringLiteral(" ORDER BY M.NOME") };
}

double somaDaNota(const QStringList& sql, const char* campo, double notaEntrada)
{
    // The query is a temporary that lives until the end of this statement, so the field is read
    // before it is released.
    return numero(*layout_nota::abreConsultaNota(sql, notaEntrada), campo);
}

QString valor(double v)
{
    return layout_nota::valor(v);
}

// The caller formats the value before this test runs, so the text is built even when it is
// dropped. Zero and negative values both come out blank.
QString seMaiorQueZero(double v, const QString& formatado)
{
    return v > 0 ? formatado : QString();
}

// Prints one invoice per object, since the counts and running totals are set at construction and
// not reset by imprime. It keeps references, so the printer and the three queries must outlive it,
// and the item queries must be open beforehand because the constructor takes their record counts.
class ImpressaoVescolar {
public:
    ImpressaoVescolar(
        dotmatrix::Printer& impressora, db::Query& nota, db::Query& produtos, db::Query& servicos)
        : m_impressora(impressora)
        , m_nota(nota)
        , m_produtos(produtos)
        , m_servicos(servicos)
        , m_produtosRestantes(produtos.RecordCount())
        , m_servicosRestantes(servicos.RecordCount())
        , m_temServicos(servicos.RecordCount() > 0)
    {
    }
    void imprime(double totalServicos, double iss);

private:
    void imp(int linha, int coluna, const QString& texto) { m_impressora.Imp(linha, coluna, texto); }
    QString campo(const char* nome) { return texto(m_nota, nome); }
    void imprimeCabecalho();
    bool passoProduto();
    void blocoServicos();
    void quebraPagina();
    void imprimeObservacoes();
    void imprimeEstrelas();
    void imprimeTotais();

    dotmatrix::Printer& m_impressora;
    db::Query& m_nota;
    db::Query& m_produtos;
    db::Query& m_servicos;
    // Next free line of the product area. The carry line, the brought-forward line and the
    // observations use the same cursor, so they follow the last product without a gap.
    int m_linhaProduto = kLinhaProdutos;
    int m_linhaServico = kLinhaServicos;
    int m_produtosPagina = 0;
    int m_servicosPagina = 0;
    // Rows still to print, lowered together with Next(). The rules that hold back a last product
    // or a last service compare these counts with 1, so they must stay in step with the queries.
    int m_produtosRestantes;
    int m_servicosRestantes;
    // Fixed at construction: it stays true after the last service has printed, so later pages
    // still get their stars and the last page its service totals.
    bool m_temServicos;
    // Sum of VALOR_TOTAL over the products printed so far, on all pages, not just the current one.
    double m_transporteProdutos = 0;
    double m_transporteServicos = 0;
};

// Runs once for the first page and again after each page break, reading the same header record.
// The calls do not follow line order (4 comes before 3), so the layout relies on Imp taking
// positions in any order within a page.
void ImpressaoVescolar::imprimeCabecalho()
{
    imp(4, 74, QStringLiteral("XX"));
    imp(3, 86, layout_nota::numeroNota(numero(m_nota, "NOTA_ENTRADA")));
    imp(11, 1, campo("DESCRICAO_NATUREZA_OPERACAO").left(40));
    imp(11, 33, campo("CODIGO_NATUREZA_OPERACAO"));
    imp(14, 2, campo("RAZAO_SOCIAL_FORNECEDOR"));
    imp(14, 63, layout_nota::cnpjCpf(campo("CGC_FORNECEDOR")));
    imp(14, 86, campo("DATA_EMISSAO"));
    imp(16, 2, campo("ENDERECO_FORNECEDOR"));
    imp(16, 49, campo("BAIRRO_FORNECEDOR"));
    imp(16, 73, campo("CEP_FORNECEDOR"));
    imp(16, 86, campo("DATA_ENTRADA"));
    imp(18, 2, campo("CIDADE_FORNECEDOR"));
    imp(18, 45, campo("FONE_FORNECEDOR"));
    imp(18, 59, campo("UF_FORNECEDOR"));
    imp(18, 63, campo("IE_FORNECEDOR"));
}

// Prints the next product unless it is the last one and more than 12 services remain, which then
// go first; whether a product printed.
bool ImpressaoVescolar::passoProduto()
{
    // With 1 product and 13 services, the product is held. The block prints 12 services and keeps
    // the thirteenth back, the page breaks, and the second page takes the product and the last
    // service together. With 12 services the product prints at once and one page is enough.
    if (m_produtos.Eof() || (m_produtosRestantes == 1 && m_servicosRestantes > 12))
        return false;
    const int l = m_linhaProduto;
    const double q = numero(m_produtos, "QUANTIDADE_UND");
    const double u = numero(m_produtos, "VALOR_UNITARIO");
    const double t = numero(m_produtos, "VALOR_TOTAL");
    const double a = numero(m_produtos, "ALIQUOTA_ICMS");
    m_transporteProdutos += t;
    imp(l, 1, CompletaBrancosEsquerda(texto(m_produtos, "CODIGO_MATERIAL"), 5));
    imp(l, 11, texto(m_produtos, "DESCRICAO").left(28));
    imp(l, 57, texto(m_produtos, "CODIGO_SITUACAO_TRIBUTARIA"));
    imp(l, 62, texto(m_produtos, "UNIDADE_ENTRADA"));
    imp(l, 65,
        seMaiorQueZero(q, CompletaBrancosEsquerda(text::formatFloat(QStringLiteral("#,##0.00"), q), 7)));
    imp(l, 74, seMaiorQueZero(u, CompletaBrancosEsquerda(valor(u), 7)));
    imp(l, 84, seMaiorQueZero(t, CompletaBrancosEsquerda(valor(t), 10)));
    imp(l, 95, seMaiorQueZero(a, text::formatFloat(QStringLiteral("#0"), a)));
    ++m_produtosPagina;
    ++m_linhaProduto;
    --m_produtosRestantes;
    // Moves on before returning, so the caller's Eof() test already tells whether another product
    // follows.
    m_produtos.Next();
    return true;
}

// Up to 13 services; the last one waits while a product remains.
void ImpressaoVescolar::blocoServicos()
{
    m_servicosPagina = 0;
    while (!m_servicos.Eof() && m_servicosPagina < kServicosPorBloco) {
        // Keeps a service for the page that ends the products. With 11 products and 3 services,
        // the first page prints 10 products and 2 services, the second the last product and the
        // third service.
        if (!m_produtos.Eof() && m_servicosRestantes == 1)
            break;
        const int l = m_linhaServico;
        const double q = numero(m_servicos, "QUANTIDADE_UND");
        const double u = numero(m_servicos, "VALOR_UNITARIO");
        const double t = numero(m_servicos, "VALOR_TOTAL");
        ++m_servicosPagina;
        m_transporteServicos += t;
        imp(l, 5, texto(m_servicos, "DESCRICAO").left(28));
        imp(l, 50,
            seMaiorQueZero(q, CompletaBrancosEsquerda(text::formatFloat(QStringLiteral("#,##0.00"), q), 7)));
        imp(l, 65, seMaiorQueZero(u, CompletaBrancosEsquerda(valor(u), 7)));
        imp(l, 74, seMaiorQueZero(t, CompletaBrancosEsquerda(valor(t), 10)));
        ++m_linhaServico;
        --m_servicosRestantes;
        m_servicos.Next();
    }
}

// Covers the boxes that imprimeTotais fills on the last page, so a box moved there has to move
// here too. The positions 60/50 and 63/60 are starred without a counterpart there.
void ImpressaoVescolar::imprimeEstrelas()
{
    const QString seis = QStringLiteral("******");
    for (int linha : { 58, 60 })
        for (int coluna : { 8, 24, 50, 70, 82 })
            imp(linha, coluna, seis);
    const QString dezesseis = QStringLiteral("****************");
    imp(63, 4, dezesseis);
    imp(63, 56, QStringLiteral("*"));
    imp(63, 60, QStringLiteral("********"));
    imp(63, 75, QStringLiteral("********"));
    imp(65, 4, dezesseis);
    imp(65, 48, dezesseis);
    imp(65, 70, QStringLiteral("**"));
    imp(65, 75, QStringLiteral("*********"));
    imp(67, 10, QStringLiteral("***"));
    imp(67, 20, QStringLiteral("*****"));
    imp(67, 72, QStringLiteral("*******"));
    imp(67, 85, QStringLiteral("*******"));
}

// Closes the page with its carry-forward lines, stars and cut number, and opens the next with the
// brought-forward lines.
void ImpressaoVescolar::quebraPagina()
{
    const QString transportar = QStringLiteral("A TRANSPORTAR....    ");
    const QString mascara = QStringLiteral("##,###,##0.00");
    // The carry lines need the old cursors and therefore come before the reset below. A total of
    // zero prints no line, neither here nor at the top of the next page.
    if (m_transporteProdutos > 0)
        imp(m_linhaProduto, 28, transportar + text::formatFloat(mascara, m_transporteProdutos));
    if (m_transporteServicos > 0)
        imp(m_linhaServico, 28, transportar + text::formatFloat(mascara, m_transporteServicos));
    // The same two boxes that receive the services total (53) and the ISS (48) on the last page.
    if (m_temServicos) {
        imp(53, 86, QStringLiteral("******"));
        imp(48, 86, QStringLiteral("******"));
    }
    imprimeEstrelas();
    // Belongs to the page being closed, so it must precede Novapagina. The last page gets the
    // number from imprimeTotais instead, through numeroNota.
    imp(84, 87, layout_nota::numeroSeisDigitos(numero(m_nota, "NOTA_ENTRADA")));
    m_impressora.Novapagina();
    imprimeCabecalho();
    m_linhaProduto = kLinhaProdutos;
    m_linhaServico = kLinhaServicos;
    m_produtosPagina = 0;
    const QString transporte = QStringLiteral("DE TRANSPORTE ..... ");
    if (m_transporteProdutos > 0) {
        imp(m_linhaProduto, 2, transporte + valor(m_transporteProdutos));
        // The brought-forward line uses up one of the ten product lines, leaving nine for
        // products.
        m_produtosPagina = 1;
        ++m_linhaProduto;
    }
    if (m_transporteServicos > 0) {
        imp(m_linhaServico, 2, transporte + valor(m_transporteServicos));
        m_servicosPagina = 1;
        ++m_linhaServico;
    }
}

// One text line a line from below the last product line; lines past the product area's free lines
// (above the services block) go on to a further page.
void ImpressaoVescolar::imprimeObservacoes()
{
    const QString observacoes = campo("OBSERVACOES");
    if (observacoes.isEmpty())
        return;
    // The pair \r\n stands first in the pattern so that it counts as one break; otherwise it would
    // split twice and add an empty line. Blank lines in the text are kept and take up a line of
    // the form.
    for (const QString& linha : observacoes.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        if (m_linhaProduto > kUltimaLinhaObservacao)
            quebraPagina();
        imp(m_linhaProduto++, 2, linha);
    }
}

void ImpressaoVescolar::imprimeTotais()
{
    const QString zero = QStringLiteral("0,00");
    imp(58, 8, valor(numero(m_nota, "BASE_CALCULO_ICMS")));
    imp(58, 24, valor(numero(m_nota, "VALOR_ICMS")));
    imp(58, 50, zero);
    imp(58, 70, zero);
    imp(58, 82, layout_nota::valorDireita(numero(m_nota, "TOTAL_PRODUTOS")));
    imp(60, 8, valor(numero(m_nota, "FRETE")));
    imp(60, 24, zero);
    imp(60, 70, valor(numero(m_nota, "VALOR_IPI")));
    imp(60, 82, layout_nota::valorDireita(numero(m_nota, "VALOR_TOTAL")));
    imp(63, 4, campo("RAZAO_SOCIAL_TRANSPORTADORA"));
    imp(63, 56, campo("TIPO_FRETE"));
    imp(63, 75, layout_nota::cnpjCpf(campo("CGC_TRANSPORTADORA")));
    imp(65, 4, campo("ENDERECO_TRANSPORTADORA"));
    imp(65, 48, campo("CIDADE_TRANSPORTADORA"));
    imp(65, 70, campo("UF_TRANSPORTADORA"));
    imp(65, 75, campo("IE_TRANSPORTADORA"));
    imp(67, 10, campo("QUANTIDADE_VOLUMES"));
    imp(67, 20, campo("ESPECIE_VOLUMES"));
    imp(67, 72, layout_nota::valorDireita(numero(m_nota, "PESO_BRUTO")));
    imp(67, 85, layout_nota::valorDireita(numero(m_nota, "PESO_LIQUIDO")));
    imp(84, 87, layout_nota::numeroNota(numero(m_nota, "NOTA_ENTRADA")));
}

// The products print first; the services block prints once the products are done, a page holds 10
// product lines, or the last product waits for the services (which would otherwise never print).
void ImpressaoVescolar::imprime(double totalServicos, double iss)
{
    imprimeCabecalho();
    m_produtos.First();
    m_servicos.First();
    while (!m_produtos.Eof() || !m_servicos.Eof()) {
        // Tells a held product from a finished list, as passoProduto returns false for both. The
        // call must come first, because it moves the query that Eof() then looks at. A held
        // product leaves more than 12 services, so the block below prints at least 12 and the loop
        // advances.
        const bool produtoRetido = !passoProduto() && !m_produtos.Eof();
        // Goes on with products while the page has room; the block and a possible page break wait
        // until the products end, the page is full or the last product is held.
        if (!m_produtos.Eof() && m_produtosPagina < kProdutosPorPagina && !produtoRetido)
            continue;
        blocoServicos();
        if (!m_produtos.Eof() || !m_servicos.Eof())
            quebraPagina();
    }
    // Has to precede the totals: a break in here closes the page with stars, and the totals must
    // go on the page that remains open.
    imprimeObservacoes();
    if (m_temServicos) {
        imp(53, 84, CompletaBrancosEsquerda(valor(totalServicos), 10));
        imp(48, 84, CompletaBrancosEsquerda(valor(iss), 10));
    }
    imprimeTotais();
}

} // namespace

void ImprimeNotaEntradaVescolar(QObject*, dotmatrix::Printer* printer, double notaEntrada)
{
    auto nota = layout_nota::abreConsultaNota(
        layout_nota::sqlCabecalho(layout_nota::Destinatario::Fornecedor, QString(kTag)), notaEntrada);
    printer->OpcoesPreview.Preview = true;
    layout_nota::TrabalhoNota trabalho(*printer, kGeometria);
    // Leaves before fecha and marcaImpressa, so an invoice without a header row is not marked as
    // printed.
    if (nota->IsEmpty())
        return;
    auto produtos = layout_nota::abreConsultaNota(sqlItens(false), notaEntrada);
    auto servicos = layout_nota::abreConsultaNota(sqlItens(true), notaEntrada);
    // Uses the same type filter as the services list, so the two must change together for the
    // printed total to match the lines.
    const double totalServicos = somaDaNota(
        { QStringLiteral("SELECT SUM(I.VALOR_TOTAL) TOTAL_SERVICO"),
            QStringLiteral("  FROM NORVA_MAT.ITEM_ENTRADA I, NORVA_MAT.MATERIAL M"),
            QStringLiteral(" WHERE M.CODIGO_MATERIAL = I.CODIGO_MATERIAL AND M.TIPO_MATERIAL = 'S'"),
            QStringLiteral("   AND I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA") },
        "TOTAL_SERVICO", notaEntrada);
    // NVL turns null credits into zero, so rows that are all null add up to 0. An invoice without
    // any row of type 11 still yields a null sum.
    const double iss
        = somaDaNota({ QStringLiteral("SELECT SUM(NVL(T.IMPOSTO_CREDITADO,0)) VALOR_ISS"),
                         QStringLiteral("  FROM NORVA_MAT.TRIBUTACAO_ENTRADA T"),
                         QStringLiteral(" WHERE T.CODIGO_TIPO_IMPOSTO = 11"),
                         QStringLiteral("   AND T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA") },
            "VALOR_ISS", notaEntrada);
    ImpressaoVescolar(*printer, *nota, *produtos, *servicos).imprime(totalServicos, iss);
    trabalho.fecha();
    layout_nota::marcaImpressa(notaEntrada, QString(kTag));
}
