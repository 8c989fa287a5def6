// Talvineo's client-addressed form over as many pages as its items need: the set-up offered on
// every print, the invoice numbered at its first print (the number itself printed nowhere), every
// value printed, zeros included, and the tax numbers as stored.

#include <QRegularExpression>

#include "frame/Rotinas.h"
#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/dotmatrix/Printer.h"
#include "platform/text/Format.h"
#include "printing/purchase/FormularioNotaImpressao.h"
#include "printing/purchase/ItensComTransporte.h"
#include "printing/purchase/LayoutNotaEntradaComum.h"
#include "printing/purchase/LayoutsClienteLista.h"
#include "printing/purchase/LayoutsNotaEntrada.h"
#include "printing/purchase/NumeracaoPrimeiraImpressao.h"

namespace {

using layout_nota::numero;
using layout_nota::texto;

// 66 lines at six to the inch make an 11-inch page. The print manager is switched on regardless of
// the printer's current setting, which Mirvelo's layout keeps instead.
constexpr layout_nota::Geometria kGeometria { 66, 166, dotmatrix::TLpp::Seis,
    dotmatrix::TTamanhoFonte::S12cpp, true };
// Items from line 22, 14 on a page, 13 after a "DE TRANSPORTE" line on line 23.
constexpr layout_nota::FormaTransporte kTransporte { 21, 22, 14, 14, 1, 28 };
constexpr int kColunaObservacao = 20;
// The totals begin on line 42: observations end above it, leaving line 41 to the carry line of
// a page they continue from.
constexpr int kUltimaLinhaObservacao = 40;

// Separate from layout_nota::sqlItens, which it does not replace: this one takes the material's
// name without regard to the item's own details, and needs a second parameter, :UF. The state
// table supplies no column, and its outer join keeps the items even when no state matches.
QStringList sqlItens()
{
    return { QStringLiteral("SELECT I.QUANTIDADE_UND,"), QStringLiteral("       I.UNIDADE_ENTRADA,"),
        QStringLiteral("       I.VALOR_UNITARIO_ITEM VALOR_UNITARIO,"),
        QStringLiteral("       I.VALOR_TOTAL,"), QStringLiteral("       M.CODIGO_MATERIAL,"),
        QStringLiteral("       M.NOME,"), QStringLiteral("       C.CODIGO_NCM,"),
        QStringLiteral("       I.CODIGO_SITUACAO_TRIBUTARIA,"), QStringLiteral("       0 DESCONTO,"),
        QStringLiteral("       I.ICMS ALIQUOTA_ICMS "), QStringLiteral("  FROM NORVA_MAT.ITEM_ENTRADA I,"),
        QStringLiteral("       NORVA_MAT.MATERIAL M,"), QStringLiteral("       NORVA_MAT.ESTADO ES, "),
        QStringLiteral("       NORVA_FIS.CLASSIFICACAO_FISCAL C "),
        QStringLiteral(" WHERE M.CODIGO_MATERIAL = I.CODIGO_MATERIAL "),
        QStringLiteral("   AND I.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada "),
        QStringLiteral("   AND ES.UF (+) = :UF "),
        QStringLiteral("   AND C.ID_CLASSIFICACAO_FISCAL (+) = M.ID_CLASSIFICACAO_FISCAL "),
        QStringLiteral(" ORDER BY M.NOME ") };
}

QString valor(double v)
{
    return text::formatFloat(QStringLiteral("###,###,##0.00"), v);
}

// Prints one invoice through imprime, its only entry point besides the constructor. It holds
// references alone, so the printer and the opened header query must outlive it, and the query must
// stay on its row until the totals are out.
class ImpressaoTalvineo {
public:
    ImpressaoTalvineo(dotmatrix::Printer& impressora, db::Query& nota)
        : m_impressora(impressora)
        , m_nota(nota)
    {
    }
    void imprime(db::Query& itens);

private:
    void imp(int linha, int coluna, const QString& texto) { m_impressora.Imp(linha, coluna, texto); }
    QString campo(const char* nome) { return texto(m_nota, nome); }
    void imprimeCabecalho();
    void imprimeItem(db::Query& itens, int linha);
    void imprimeAsteriscos();
    void imprimeTotais();

    dotmatrix::Printer& m_impressora;
    db::Query& m_nota;
};

// Runs for the first page and is also handed to the paginator as a callback, so it depends on
// nothing but the header row and can be repeated on further pages.
void ImpressaoTalvineo::imprimeCabecalho()
{
    // Printed unconditionally, whereas Mirvelo's mark depends on the company's parameters.
    imp(2, 75, QStringLiteral("XX"));
    imp(7, 1, campo("descricao_natureza_operacao").left(25));
    imp(7, 33, campo("codigo_natureza_operacao"));
    imp(10, 2, campo("razao_social_cliente"));
    imp(10, 63, campo("cgc_cliente"));
    imp(10, 86, campo("data_emissao"));
    imp(12, 2, campo("endereco_cliente"));
    imp(12, 48, campo("bairro_cliente"));
    imp(12, 73, campo("cep_cliente"));
    // Ten characters are exactly DD/MM/YYYY, so anything behind the date is cut off.
    imp(12, 86, campo("data_entrada").left(10));
    imp(14, 2, campo("cidade_cliente"));
    imp(14, 45, campo("fone_cliente"));
    imp(14, 59, campo("uf_cliente"));
    imp(14, 63, campo("inscricao_estadual_cliente"));
}

void ImpressaoTalvineo::imprimeItem(db::Query& itens, int linha)
{
    imp(linha, 1, AlinhaDireita(texto(itens, "codigo_material"), 5));
    // 35 characters from column 7 end at column 41, clear of the tax situation at column 48.
    imp(linha, 7, texto(itens, "nome").left(35));
    imp(linha, 48, texto(itens, "codigo_situacao_tributaria"));
    imp(linha, 52, texto(itens, "unidade_entrada"));
    imp(linha, 55,
        AlinhaDireita(text::formatFloat(QStringLiteral("00#.###"), numero(itens, "quantidade_und")), 6));
    // Four decimals for the unit value against two for the total: 12.5 prints as "12,5000", padded
    // to ten characters so that the last digit falls on column 74.
    imp(linha, 65,
        AlinhaDireita(text::formatFloat(QStringLiteral(",##0.0000"), numero(itens, "valor_unitario")), 10));
    imp(linha, 79,
        AlinhaDireita(text::formatFloat(QStringLiteral(",##0.00"), numero(itens, "valor_total")), 11));
    // A null rate prints as 0%.
    imp(linha, 91,
        AlinhaDireita(text::formatFloat(QStringLiteral("0"), numero(itens, "aliquota_icms")) + u'%', 6));
}

void ImpressaoTalvineo::imprimeAsteriscos()
{
    const QString seis = QStringLiteral("******");
    // Two lines of five boxes each, the same two lines on which imprimeTotais puts the tax bases,
    // taxes and totals.
    for (int linha : { 42, 44 })
        for (int coluna : { 8, 24, 50, 70, 82 })
            imp(linha, coluna, seis);
    const QString dezesseis = QStringLiteral("****************");
    imp(47, 4, dezesseis);
    imp(47, 58, QStringLiteral("***"));
    imp(47, 60, QStringLiteral("********"));
    imp(47, 75, QStringLiteral("***"));
    imp(49, 4, dezesseis);
    imp(49, 48, dezesseis);
    imp(49, 71, QStringLiteral("***"));
    imp(49, 75, QStringLiteral("*********"));
    imp(51, 10, QStringLiteral("***"));
    imp(51, 20, QStringLiteral("*****"));
    imp(51, 72, QStringLiteral("*******"));
    imp(51, 85, QStringLiteral("*******"));
}

void ImpressaoTalvineo::imprimeTotais()
{
    // Right-justifies in the box, so the decimals line up whatever the amount. With width 12 at
    // column 8, 1234.56 is eight characters, gets four blanks and ends at column 19.
    const auto quantia = [this](const char* nome, int largura) {
        return AlinhaDireita(valor(numero(m_nota, nome)), largura);
    };
    // Weights carry three decimals: 12.5 becomes "12,500" with five blanks in front.
    const auto peso = [this](const char* nome) {
        return AlinhaDireita(text::formatFloat(QStringLiteral("#,##0.000"), numero(m_nota, nome)), 11);
    };
    // A fixed text for the boxes this form does not fill from the invoice; no column is read for
    // them.
    const QString zero = QStringLiteral("0,00");
    imp(42, 8, quantia("base_icms", 12));
    imp(42, 24, quantia("imposto_icms", 11));
    imp(42, 50, zero);
    imp(42, 70, zero);
    imp(42, 80, quantia("total_produtos", 16));
    imp(44, 8, quantia("frete", 12));
    imp(44, 24, zero);
    imp(44, 50, zero);
    imp(44, 70, zero);
    imp(44, 80, quantia("valor_total", 16));
    imp(47, 4, campo("razao_social_transportadora"));
    imp(47, 58, campo("tipo_frete"));
    imp(47, 75, campo("cgc_transportadora"));
    imp(49, 4, campo("endereco_transportadora"));
    imp(49, 48, campo("cidade_transportadora"));
    imp(49, 71, campo("uf_transportadora"));
    imp(49, 75, campo("inscricao_estadual_transp"));
    imp(51, 10, campo("quantidade_volumes"));
    imp(51, 20, campo("especie_volumes"));
    imp(51, 72, peso("Peso_Bruto"));
    imp(51, 85, peso("Peso_Liquido"));
}

// The observations follow the last item line, one text line a line, whole; when they do not fit
// above the totals they begin on a page of their own, and go on to further pages when even that
// holds too few lines.
void ImpressaoTalvineo::imprime(db::Query& itens)
{
    // The first header is printed here, before the paginator exists; the callback covers only the
    // later ones. The order matters from here on, because the observations start where the items
    // end and the totals must close the last page.
    imprimeCabecalho();
    // The callbacks capture this object, which is sound because the paginator is local and goes
    // before the method returns.
    layout_nota::ItensComTransporte paginas(m_impressora, kTransporte,
        { [this](db::Query& q, int linha) { imprimeItem(q, linha); }, [this] { imprimeAsteriscos(); },
            [this] { imprimeCabecalho(); } });
    paginas.imprime(itens);
    const QString observacoes = campo("observacoes_corpo");
    if (!observacoes.isEmpty()) {
        // The two-character break comes first in the pattern so that it counts once; otherwise
        // each would leave an extra empty line. Empty lines the user typed are kept and take a
        // printed line each.
        const QStringList linhas = observacoes.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
        int linha = paginas.linha();
        if (linha + linhas.size() > kUltimaLinhaObservacao && linha > kTransporte.linhaAntesItensSeguintes) {
            paginas.quebraPagina(linha);
            linha = paginas.linha();
        }
        for (const QString& texto : linhas) {
            if (linha == kUltimaLinhaObservacao) {
                paginas.quebraPagina(linha);
                linha = paginas.linha();
            }
            // Advances first, since linha names a line already used.
            imp(++linha, kColunaObservacao, texto);
        }
    }
    imprimeTotais();
}

} // namespace

// Opens the header, then the job, and lets the user confirm the set-up before anything is numbered
// or printed. Every exit ahead of the final fecha, by return or by exception, leaves the job to
// TrabalhoNota's destructor, which abandons it.
void ImprimeNotaEntradaTalvineo(QObject* owner, dotmatrix::Printer* printer, double notaEntrada)
{
    IFormularioNotaImpressao* lista = layout_nota::listaDe(owner);
    auto nota
        = layout_cliente_lista::abreCabecalho(layout_cliente_lista::Cabecalho::Talvineo, lista, notaEntrada);
    layout_nota::TrabalhoNota trabalho(*printer, kGeometria);
    // Cancelling throws instead of returning, so the caller's own remaining steps are skipped as
    // well; an invoice without a header row merely returns.
    if (!printer->Setup())
        throw ui::Abort();
    if (nota->IsEmpty())
        return;
    // A null USO_INTERNO marks the first print. The numbering waits until the set-up is accepted
    // and the row is known to exist, so a cancelled print takes no number.
    if (nota->FieldByName(QStringLiteral("USO_INTERNO"))->IsNull())
        layout_nota::numeraNaPrimeiraImpressao(
            lista, { notaEntrada, numero(*nota, "CODIGO_EMPRESA"), QVariant(), QString() });
    // Opened by hand because abreConsultaNota binds the invoice key alone, and this statement also
    // needs the customer's state from the header row.
    auto itens = NovaQuery();
    for (const QString& linha : sqlItens())
        itens->SQL().Add(linha);
    itens->ParamByName(QStringLiteral("sequencial_nota_entrada"))
        ->SetAsFloat(numero(*nota, "sequencial_nota_entrada"));
    itens->ParamByName(QStringLiteral("UF"))->SetAsString(texto(*nota, "uf_cliente"));
    itens->Open();
    ImpressaoTalvineo(*printer, *nota).imprime(*itens);
    // Closed only now, because header, asterisk pages and totals are printed while this row is
    // being read.
    nota->Close();
    // fecha and not conclui: the set-up was already offered above, and conclui would add a page
    // end and might ask for it again.
    trabalho.fecha();
}
