// The client-addressed single-page layouts: the client and, for an invoice without a carrier of its
// own, the carrier come from the list form's current record as the print options left them. The two
// forms share statements and flow and differ in geometry, positions, fonts and item limit, held in
// one table each.

#include "printing/purchase/LayoutsClienteLista.h"

#include <QRegularExpression>

#include "frame/U_NORVA.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/dotmatrix/Printer.h"
#include "platform/text/Format.h"
#include "printing/purchase/FormularioNotaImpressao.h"
#include "printing/purchase/LayoutNotaEntradaComum.h"
#include "printing/purchase/LayoutsNotaEntrada.h"

namespace {

using dotmatrix::TFonte;
using dotmatrix::TLpp;
using dotmatrix::TTamanhoFonte;
using dotmatrix::TTipoFonte;

// Prints an invoice on one page from a table of positions. The two entry points at the end pass
// their table to one shared routine, which opens the header for the client and carrier chosen in
// the list form, then prints header, items, observations and totals in that order. Each text goes
// through a small page object that turns a table entry into a printer call, or into none when the
// entry has no line. The item count drives both the capacity check and the line where the
// observations start. The header statement and its opening have external names and also serve a
// second set of column aliases.
constexpr QLatin1StringView kTag { "/*PRG #7653*/" };

// A place on the page with its font; no font prints in the default pitch, line 0 not at all.
struct Campo {
    int linha = 0;
    int coluna = 0;
    TFonte fonte {};
    int corte = 0; // the first characters printed; 0 prints the text whole
};

struct LayoutCliente {
    layout_nota::Geometria geometria;
    int primeiraLinhaItem;
    int limiteItens;
    int colunaObservacao;
    Campo xx, numero, natureza, codigoNatureza, cliente, cgc, emissao, endereco, bairro, cep, entrada, cidade,
        fone, uf, ie;
    // Item columns on the current line.
    Campo codigo, descricao, classificacao, situacao, unidade, quantidade, unitario, total, aliquota;
    Campo baseIcms, valorIcms, totalProdutos, frete, seguro, valorIpi, valorTotal;
    Campo transportadora, tipoFrete, cgcTransportadora, enderecoTransportadora, cidadeTransportadora,
        ufTransportadora, ieTransportadora;
    Campo volumes, especie, pesoBruto, pesoLiquido, numeroRodape;
};

// Named fonts for the tables. An entry without one keeps an empty TFonte and goes through the
// printer's plain Imp call.
constexpr TFonte kComp12 { TTipoFonte::comp12 };
constexpr TFonte kComp17 { TTipoFonte::comp17 };
constexpr TFonte kComp20 { TTipoFonte::comp20 };
constexpr TFonte kExpandido { TTipoFonte::expandido };

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. The empty bairro entry means this form prints no district. Its fields mix fonts, so
// a column number alone does not tell how much text fits before the next field.
const LayoutCliente& zantorel()
{
    static const LayoutCliente l {
        .geometria = { 72, 83, TLpp::Seis, TTamanhoFonte::S10cpp, true },
        .primeiraLinhaItem = 25,
        .limiteItens = 11,
        .colunaObservacao = 8,
        .xx = { 6, 61 },
        .numero = { 6, 70, kExpandido },
        .natureza = { 11, 2, kComp17, 40 },
        .codigoNatureza = { 11, 28, kComp20 },
        .cliente = { 14, 2, kComp17, 94 },
        .cgc = { 14, 53 },
        .emissao = { 14, 73 },
        .endereco = { 16, 2, kComp17, 77 },
        .bairro = {},
        .cep = { 16, 62 },
        .entrada = { 16, 73 },
        .cidade = { 18, 2 },
        .fone = { 18, 38, kComp17 },
        .uf = { 18, 49 },
        .ie = { 18, 53 },
        .codigo = { 0, 2, kComp12 },
        .descricao = { 0, 8, kComp12, 28 },
        .classificacao = { 0, 36, kComp12, 4 },
        .situacao = { 0, 40, kComp12 },
        .unidade = { 0, 44, kComp12 },
        .quantidade = { 0, 46, kComp12 },
        .unitario = { 0, 57, kComp12 },
        .total = { 0, 65, kComp12 },
        .aliquota = { 0, 76, kComp12 },
        .baseIcms = { 47, 3 },
        .valorIcms = { 47, 20 },
        .totalProdutos = { 47, 70 },
        .frete = { 49, 3 },
        .seguro = { 49, 36 },
        .valorIpi = { 49, 50 },
        .valorTotal = { 49, 70 },
        .transportadora = { 52, 2 },
        .tipoFrete = { 52, 50 },
        .cgcTransportadora = { 52, 65 },
        .enderecoTransportadora = { 54, 2 },
        .cidadeTransportadora = { 54, 44 },
        .ufTransportadora = { 54, 62 },
        .ieTransportadora = { 54, 66 },
        .volumes = { 56, 6 },
        .especie = { 56, 19 },
        .pesoBruto = { 56, 56 },
        .pesoLiquido = { 56, 70 },
        .numeroRodape = { 69, 71, kExpandido },
    };
    return l;
}

// Built once, like the other table. It sets no fonts, so every field goes out in the default
// pitch. The empty seguro entry drops the insurance box, and the district, which the other form
// leaves out, has a place here.
const LayoutCliente& quorbilt()
{
    static const LayoutCliente l {
        .geometria = { 96, 175, TLpp::Oito, TTamanhoFonte::S20cpp, true },
        .primeiraLinhaItem = 32,
        .limiteItens = 20,
        .colunaObservacao = 2,
        .xx = { 4, 125 },
        .numero = { 4, 155 },
        .natureza = { 11, 2, {}, 40 },
        .codigoNatureza = { 11, 62 },
        .cliente = { 15, 2 },
        .cgc = { 15, 110 },
        .emissao = { 15, 151 },
        .endereco = { 17, 2 },
        .bairro = { 17, 90 },
        .cep = { 17, 130 },
        .entrada = { 17, 151 },
        .cidade = { 20, 2 },
        .fone = { 20, 75 },
        .uf = { 20, 103 },
        .ie = { 20, 115 },
        .codigo = { 0, 1 },
        .descricao = { 0, 11, {}, 28 },
        .classificacao = { 0, 87, {}, 4 },
        .situacao = { 0, 93 },
        .unidade = { 0, 100 },
        .quantidade = { 0, 100 },
        .unitario = { 0, 122 },
        .total = { 0, 145 },
        .aliquota = { 0, 160 },
        .baseIcms = { 60, 3 },
        .valorIcms = { 60, 40 },
        .totalProdutos = { 60, 145 },
        .frete = { 63, 3 },
        .seguro = {},
        .valorIpi = { 63, 110 },
        .valorTotal = { 63, 145 },
        .transportadora = { 67, 2 },
        .tipoFrete = { 67, 89 },
        .cgcTransportadora = { 67, 135 },
        .enderecoTransportadora = { 69, 2 },
        .cidadeTransportadora = { 69, 75 },
        .ufTransportadora = { 69, 124 },
        .ieTransportadora = { 69, 135 },
        .volumes = { 72, 6 },
        .especie = { 72, 30 },
        .pesoBruto = { 72, 128 },
        .pesoLiquido = { 72, 150 },
        .numeroRodape = { 90, 151 },
    };
    return l;
}

} // namespace

namespace layout_cliente_lista {

QStringList sqlCabecalho(Cabecalho forma)
{
    // Talvineo changes five lines: it has no PRG mark, and it gives other aliases to the two state
    // registrations, the ICMS value and the IPI value. The printing code below reads IE_CLIENTE,
    // IE_TRANSPORTADORA, VALOR_ICMS and VALOR_IPI, so it needs the other form.
    const bool talvineo = forma == Cabecalho::Talvineo;
    // The client is tied to the parameter alone, not to the invoice, so whichever client the list
    // form holds is printed. The carrier is the invoice's own or, when that is null, the one in
    // :TRANSPORTADORA. Neither join is an outer one: an unknown client, or no matching carrier,
    // gives no row at all. A client with UF 'EX' gets empty state registration, CEP and UF.
    // QUANTIDADE_VOLUMES is the sum of the item quantities, and TIPO_FRETE is the constant '2'.
    return { talvineo ? QStringLiteral("SELECT NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA,")
                      : QStringLiteral("SELECT /*PRG #7653*/ NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA,"),
        QStringLiteral("       NOTA_ENTRADA.NOTA_ENTRADA,"),
        QStringLiteral("       NOTA_ENTRADA.CODIGO_FORNECEDOR,"),
        QStringLiteral("       NOTA_ENTRADA.CODIGO_EMPRESA,"), QStringLiteral("       NOTA_ENTRADA.ESPECIE,"),
        QStringLiteral("       NOTA_ENTRADA.SERIE,"), QStringLiteral("       NOTA_ENTRADA.DATA_ENTRADA,"),
        QStringLiteral("       NOTA_ENTRADA.DATA_EMISSAO,"),
        QStringLiteral("       NOTA_ENTRADA.TOTAL_PRODUTOS,"),
        QStringLiteral("       NOTA_ENTRADA.VALOR_TOTAL,"),
        QStringLiteral("       NOTA_ENTRADA.OBSERVACOES observacoes_corpo,"),
        QStringLiteral("       NOTA_ENTRADA.DESCONTOS DESCONTO,"),
        QStringLiteral("       NOTA_ENTRADA.FRETE,"),
        QStringLiteral("       NOTA_ENTRADA.DESPESAS_ACESSORIAS,"),
        QStringLiteral("       NOTA_ENTRADA.USO_INTERNO,"),
        QStringLiteral(
            "       DECODE(TRANSPORTADORA.RAZAO_SOCIAL,NULL,'O Mesmo', TRANSPORTADORA.RAZAO_SOCIAL) "
            "RAZAO_SOCIAL_TRANSPORTADORA,"),
        QStringLiteral("       TRANSPORTADORA.UF UF_TRANSPORTADORA,"),
        QStringLiteral("       TRANSPORTADORA.CGC CGC_TRANSPORTADORA,"),
        QStringLiteral(
            "       TRANSPORTADORA.ENDERECO ||' '||TRANSPORTADORA.NUMERO ENDERECO_TRANSPORTADORA,"),
        QStringLiteral("       TRANSPORTADORA.BAIRRO BAIRRO_TRANSPORTADORA,"),
        QStringLiteral("       TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA,"),
        talvineo ? QStringLiteral("       TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP, ")
                 : QStringLiteral("       TRANSPORTADORA.INSCRICAO_ESTADUAL IE_TRANSPORTADORA,"),
        QStringLiteral(
            "       (select sum(quantidade_und) from norva_mat.item_entrada where sequencial_nota_entrada "
            "= nota_entrada.sequencial_nota_entrada ) QUANTIDADE_VOLUMES,"),
        QStringLiteral("       NOTA_ENTRADA.ESPECIE_VOLUMES,"),
        QStringLiteral("       NOTA_ENTRADA.SITUACAO,"), QStringLiteral("       '2' TIPO_FRETE,"),
        QStringLiteral("       NOTA_ENTRADA.SEQUENCIAL_LANCAMENTO,"),
        QStringLiteral("       NOTA_ENTRADA.PESO_BRUTO,"),
        QStringLiteral("       NOTA_ENTRADA.PESO_LIQUIDO,"), QStringLiteral("       CLIENTE.CODIGO_CLIENTE,"),
        QStringLiteral("       CLIENTE.RAZAO_SOCIAL  RAZAO_SOCIAL_CLIENTE,"),
        QStringLiteral("       CLIENTE.NOME_FANTAZIA,"),
        QStringLiteral("       CLIENTE.ENDERECO ||' '|| CLIENTE.NUMERO ENDERECO_CLIENTE, "),
        QStringLiteral("       CLIENTE.BAIRRO BAIRRO_CLIENTE,"),
        talvineo ? QStringLiteral(
            "       DECODE(CLIENTE.UF,'EX','',CLIENTE.INSCRICAO_ESTADUAL) INSCRICAO_ESTADUAL_CLIENTE, ")
                 : QStringLiteral("       DECODE(CLIENTE.UF,'EX','',CLIENTE.INSCRICAO_ESTADUAL) IE_CLIENTE,"),
        QStringLiteral("       CLIENTE.CIDADE CIDADE_CLIENTE,"),
        QStringLiteral("       DECODE(CLIENTE.UF,'EX','',CLIENTE.CEP) CEP_CLIENTE,"),
        QStringLiteral("       DECODE(CLIENTE.UF,'EX','',CLIENTE.UF) UF_CLIENTE,"),
        QStringLiteral("       CLIENTE.CGC    CGC_CLIENTE,"),
        QStringLiteral("       CLIENTE.FONE FONE_CLIENTE,"),
        QStringLiteral("       CLIENTE.FAX FAX_CLIENTE,"), QStringLiteral("       CLIENTE.TIPO_PESSOA,"),
        QStringLiteral("       NOTA_ENTRADA.OBSERVACOES OBSERVACAO_NOTA,"),
        QStringLiteral("       NORVA_MAT.F_NATUREZA_OPERACAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) "
                       "CODIGO_NATUREZA_OPERACAO,"),
        QStringLiteral("       NATUREZA_OPERACAO.NOME DESCRICAO_NATUREZA_OPERACAO,"),
        QStringLiteral(
            "       NORVA_MAT.F_ALIQUOTA_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) ALIQUOTA_ICMS,"),
        QStringLiteral("       NORVA_MAT.F_BASE_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) BASE_ICMS,"),
        talvineo ? QStringLiteral(
            "       NORVA_MAT.F_VALOR_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) IMPOSTO_ICMS,")
                 : QStringLiteral(
                     "       NORVA_MAT.F_VALOR_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) VALOR_ICMS,"),
        talvineo
            ? QStringLiteral(
                "       NORVA_MAT.F_VALOR_IPI(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) VALOR_TOTAL_IPI")
            : QStringLiteral("       NORVA_MAT.F_VALOR_IPI(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) VALOR_IPI"),
        QStringLiteral("  FROM NORVA_MAT.NOTA_ENTRADA,"), QStringLiteral("       NORVA_FIN.CLIENTE,"),
        QStringLiteral("       NORVA_MAT.NATUREZA_OPERACAO,"),
        QStringLiteral("       NORVA_VEN.TRANSPORTADORA"),
        QStringLiteral(" WHERE CLIENTE.CODIGO_CLIENTE =  :CODIGO_CLIENTE"),
        QStringLiteral("   AND NATUREZA_OPERACAO.CODIGO_NATUREZA_OPERACAO(+) = "
                       "NORVA_MAT.NATUREZA_DEVOLUCAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA)"),
        QStringLiteral("   AND NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada "),
        QStringLiteral("   AND ( (NOTA_ENTRADA.SEQUENCIAL_TRANSPORTADORA = "
                       "TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA) OR "),
        QStringLiteral("         ( (NOTA_ENTRADA.SEQUENCIAL_TRANSPORTADORA IS NULL) and "
                       "(TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA = :TRANSPORTADORA) ) "),
        QStringLiteral("       ) ") };
}

// Returns an open query that the caller owns. The invoice is found by its sequential key, not by
// the number printed on the form, which comes from the NOTA_ENTRADA column.
std::unique_ptr<db::Query> abreCabecalho(Cabecalho forma, IFormularioNotaImpressao* lista, double notaEntrada)
{
    auto nota = NovaQuery();
    for (const QString& linha : sqlCabecalho(forma))
        nota->SQL().Add(linha);
    // The three parameters must be set before Open(), which runs the statement with them. The
    // names are written in lower case here but partly in upper case in the statement, so the
    // lookup has to ignore case.
    nota->ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetAsFloat(notaEntrada);
    nota->ParamByName(QStringLiteral("codigo_cliente"))
        ->SetAsFloat(layout_nota::numeroDaLista(lista, "codigo_cliente"));
    // Bound in every case, but it matters only for an invoice whose own carrier is null.
    nota->ParamByName(QStringLiteral("transportadora"))
        ->SetAsFloat(layout_nota::numeroDaLista(lista, "sequencial_transportadora"));
    nota->Open();
    return nota;
}

} // namespace layout_cliente_lista

namespace {

QStringList sqlItens()
{
    // There is no filter on the material type, so products and services share one list sorted by
    // material name. DETALHES replaces that name in the description when filled, but does not
    // affect the order. The outer joins keep items whose material has no sales product or no
    // fiscal classification.
    return { QStringLiteral("SELECT /*PRG #7653*/ I.QUANTIDADE_UND,"),
        QStringLiteral("       I.UNIDADE_ENTRADA,"),
        QStringLiteral("       I.VALOR_UNITARIO_ITEM VALOR_UNITARIO,"),
        QStringLiteral("       I.VALOR_TOTAL,"), QStringLiteral("       M.CODIGO_MATERIAL,"),
        QStringLiteral("       DECODE(I.DETALHES,NULL,M.NOME,I.DETALHES) DESCRICAO,"),
        QStringLiteral("       C.CODIGO_NCM,"), QStringLiteral("       C.CODIGO_CLASSIFICACAO,"),
        QStringLiteral("       I.CODIGO_SITUACAO_TRIBUTARIA,"), QStringLiteral("       0 DESCONTO,"),
        QStringLiteral("       I.ICMS ALIQUOTA_ICMS"), QStringLiteral("  FROM NORVA_MAT.ITEM_ENTRADA I,"),
        QStringLiteral("       NORVA_MAT.MATERIAL M,"), QStringLiteral("       NORVA_VEN.PRODUTO P, "),
        QStringLiteral("       NORVA_FIS.CLASSIFICACAO_FISCAL C "),
        QStringLiteral(" WHERE M.CODIGO_MATERIAL             = I.CODIGO_MATERIAL"),
        QStringLiteral("   AND I.SEQUENCIAL_NOTA_ENTRADA     = :SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral("   AND P.CODIGO_MATERIAL(+)          = M.CODIGO_MATERIAL"),
        QStringLiteral("   AND C.ID_CLASSIFICACAO_FISCAL(+)  = P.ID_CLASSIFICACAO_FISCAL "),
        QStringLiteral(" ORDER BY M.NOME") };
}

using layout_nota::listaDe;

// Turns table entries into printer calls, so the printing functions below need not know which form
// they serve. It holds a reference and must not outlive the printer.
class Pagina {
public:
    explicit Pagina(dotmatrix::Printer& impressora)
        : m_impressora(impressora)
    {
    }
    void imp(const Campo& c, QString texto, int linha = 0)
    {
        const int l = linha > 0 ? linha : c.linha;
        // This is how a form leaves out a field: the caller passes the text regardless, and an
        // entry without a line drops it.
        if (l <= 0)
            return;
        if (c.corte > 0)
            texto = texto.left(c.corte);
        // ImpF is used only when the entry names a font; the plain call leaves the pitch as the
        // printer has it.
        if (c.fonte.empty())
            m_impressora.Imp(l, c.coluna, texto);
        else
            m_impressora.ImpF(l, c.coluna, texto, c.fonte);
    }

private:
    dotmatrix::Printer& m_impressora;
};

using layout_nota::numero;
using layout_nota::texto;

using layout_nota::CompletaBrancosEsquerda;

QString valorMascara(double v)
{
    return layout_nota::valor(v);
}

// An item value not above zero leaves its column blank.
QString positivo(double v, const QString& formatado)
{
    return v > 0 ? formatado : QString();
}

// Expects the query to stand on its row. The entries decide what appears: the district is read for
// both forms but printed only on Quorbilt's.
void imprimeCabecalho(const LayoutCliente& l, Pagina& p, db::Query& nota)
{
    p.imp(l.xx, QStringLiteral("XX"));
    p.imp(l.numero, layout_nota::numeroNota(numero(nota, "NOTA_ENTRADA")));
    p.imp(l.natureza, texto(nota, "DESCRICAO_NATUREZA_OPERACAO"));
    p.imp(l.codigoNatureza, texto(nota, "CODIGO_NATUREZA_OPERACAO"));
    p.imp(l.cliente, texto(nota, "RAZAO_SOCIAL_CLIENTE"));
    p.imp(l.cgc, layout_nota::cnpjCpf(texto(nota, "CGC_CLIENTE")));
    p.imp(l.emissao, texto(nota, "DATA_EMISSAO"));
    p.imp(l.endereco, texto(nota, "ENDERECO_CLIENTE"));
    p.imp(l.bairro, texto(nota, "BAIRRO_CLIENTE"));
    p.imp(l.cep, texto(nota, "CEP_CLIENTE"));
    p.imp(l.entrada, texto(nota, "DATA_ENTRADA"));
    p.imp(l.cidade, texto(nota, "CIDADE_CLIENTE"));
    p.imp(l.fone, texto(nota, "FONE_CLIENTE"));
    p.imp(l.uf, texto(nota, "UF_CLIENTE"));
    p.imp(l.ie, texto(nota, "IE_CLIENTE"));
}

// The item lines; the count of items.
int imprimeItens(const LayoutCliente& l, Pagina& p, db::Query& itens)
{
    int linha = l.primeiraLinhaItem;
    int contagem = 0;
    // Does not stop at the form's limit; the caller compares the returned count with it
    // afterwards.
    for (itens.First(); !itens.Eof(); itens.Next(), ++linha, ++contagem) {
        p.imp(l.codigo, CompletaBrancosEsquerda(texto(itens, "CODIGO_MATERIAL"), 5), linha);
        p.imp(l.descricao, texto(itens, "DESCRICAO"), linha);
        // Both tables cut the classification to its first four characters.
        p.imp(l.classificacao, texto(itens, "CODIGO_CLASSIFICACAO"), linha);
        p.imp(l.situacao, texto(itens, "CODIGO_SITUACAO_TRIBUTARIA"), linha);
        p.imp(l.unidade, texto(itens, "UNIDADE_ENTRADA"), linha);
        const double q = numero(itens, "QUANTIDADE_UND");
        p.imp(l.quantidade,
            positivo(q, CompletaBrancosEsquerda(text::formatFloat(QStringLiteral("#,##0.00"), q), 10)),
            linha);
        const double u = numero(itens, "VALOR_UNITARIO");
        p.imp(l.unitario, positivo(u, CompletaBrancosEsquerda(valorMascara(u), 7)), linha);
        const double t = numero(itens, "VALOR_TOTAL");
        p.imp(l.total, positivo(t, CompletaBrancosEsquerda(valorMascara(t), 10)), linha);
        const double a = numero(itens, "ALIQUOTA_ICMS");
        p.imp(l.aliquota, positivo(a, text::formatFloat(QStringLiteral("#0"), a)), linha);
    }
    return contagem;
}

// Reads the same header row as the top of the form. Amounts that are zero are printed here, unlike
// those of the items, which go through positivo.
void imprimeTotais(const LayoutCliente& l, Pagina& p, db::Query& nota)
{
    p.imp(l.baseIcms, valorMascara(numero(nota, "BASE_ICMS")));
    p.imp(l.valorIcms, valorMascara(numero(nota, "VALOR_ICMS")));
    p.imp(l.totalProdutos, layout_nota::valorDireita(numero(nota, "TOTAL_PRODUTOS")));
    p.imp(l.frete, valorMascara(numero(nota, "FRETE")));
    // A fixed text with no column behind it. Quorbilt's table has no line for it, so it appears on
    // Zantorel's form alone.
    p.imp(l.seguro, QStringLiteral("0,00"));
    p.imp(l.valorIpi, valorMascara(numero(nota, "VALOR_IPI")));
    p.imp(l.valorTotal, layout_nota::valorDireita(numero(nota, "VALOR_TOTAL")));
    p.imp(l.transportadora, texto(nota, "RAZAO_SOCIAL_TRANSPORTADORA"));
    p.imp(l.tipoFrete, texto(nota, "TIPO_FRETE"));
    p.imp(l.cgcTransportadora, layout_nota::cnpjCpf(texto(nota, "CGC_TRANSPORTADORA")));
    p.imp(l.enderecoTransportadora, texto(nota, "ENDERECO_TRANSPORTADORA"));
    p.imp(l.cidadeTransportadora, texto(nota, "CIDADE_TRANSPORTADORA"));
    p.imp(l.ufTransportadora, texto(nota, "UF_TRANSPORTADORA"));
    p.imp(l.ieTransportadora, texto(nota, "IE_TRANSPORTADORA"));
    p.imp(l.volumes, texto(nota, "QUANTIDADE_VOLUMES"));
    p.imp(l.especie, texto(nota, "ESPECIE_VOLUMES"));
    p.imp(l.pesoBruto, layout_nota::valorDireita(numero(nota, "PESO_BRUTO")));
    p.imp(l.pesoLiquido, layout_nota::valorDireita(numero(nota, "PESO_LIQUIDO")));
    // The same number and formatting as at the top of the form, at the foot position of the table.
    p.imp(l.numeroRodape, layout_nota::numeroNota(numero(nota, "NOTA_ENTRADA")));
}

// The invoice addressed to the list form's client: header, items (refused past the form's item
// lines, before the observations), the observation lines uncounted, totals and foot, with the
// preview on; marked printed once the job was handed over.
void imprimeLayoutCliente(
    const LayoutCliente& l, QObject* owner, dotmatrix::Printer& impressora, double notaEntrada)
{
    // The owner leads to the list form, whose current record supplies the client and the fallback
    // carrier. The header must be opened while that record is still the one being printed.
    IFormularioNotaImpressao* lista = listaDe(owner);
    auto nota = layout_cliente_lista::abreCabecalho(
        layout_cliente_lista::Cabecalho::ZantorelQuorbilt, lista, notaEntrada);
    impressora.OpcoesPreview.Preview = true;
    layout_nota::TrabalhoNota trabalho(impressora, l.geometria);
    // No row means that the invoice, the client or a matching carrier was not found. The function
    // leaves before any text is printed, and the invoice is not marked.
    if (nota->IsEmpty())
        return;
    Pagina pagina(impressora);
    imprimeCabecalho(l, pagina, *nota);
    auto itens = layout_nota::abreConsultaNota(sqlItens(), notaEntrada);
    const int quantidade = imprimeItens(l, pagina, *itens);
    // The count is known only after the items were sent to the printer, so the refusal comes with
    // their lines already placed. Zantorel accepts 11 items and refuses the twelfth; Quorbilt
    // accepts 20.
    if (quantidade > l.limiteItens)
        layout_nota::recusaCapacidade();
    const QString observacoes = texto(*nota, "observacoes_corpo");
    // Splitting an empty text would still give one empty line, so it is skipped here.
    if (!observacoes.isEmpty()) {
        // With \r\n first in the pattern, a Windows line end counts as one break instead of two.
        // Empty lines between paragraphs stay and take up a line on the form.
        const QStringList linhas = observacoes.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
        for (int i = 0; i < linhas.size(); ++i)
            pagina.imp({ 0, l.colunaObservacao }, linhas[i], l.primeiraLinhaItem + quantidade + i);
    }
    imprimeTotais(l, pagina, *nota);
    // The mark depends on the result of conclui, so a job that reports false leaves the invoice
    // unmarked.
    if (trabalho.conclui())
        layout_nota::marcaImpressa(notaEntrada, QString(kTag));
}

} // namespace

// The printer is dereferenced at once and must not be null. The last argument is the invoice's
// sequential key, the one the statements and the printed mark use.
void ImprimeNotaEntradaZantorel(QObject* owner, dotmatrix::Printer* printer, double notaEntrada)
{
    imprimeLayoutCliente(zantorel(), owner, *printer, notaEntrada);
}

// Differs from the function above in the table alone, so a change to the shared routine affects
// both forms.
void ImprimeNotaEntradaQuorbilt(QObject* owner, dotmatrix::Printer* printer, double notaEntrada)
{
    imprimeLayoutCliente(quorbilt(), owner, *printer, notaEntrada);
}
