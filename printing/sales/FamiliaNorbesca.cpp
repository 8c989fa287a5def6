/*
 * Prints a sales document by walking the report query from first to last record, with a constant
 * layout entry supplying every line, column and variation. The edibility test picks one of the
 * entry's two page geometries, and the values that hold for the whole document are read from the
 * first record before the loop starts. Each record then prints as one line, adds to the page's
 * totals and leaves a copy for the data block that closes the page. Observation chunks share the
 * item area, so the room for items shrinks by the lines the current page reserves for text.
 */
#include "printing/sales/FamiliaNorbesca.h"

#include <algorithm>
#include <optional>

#include "frame/Rotinas.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/dotmatrix/Printer.h"
#include "platform/ui/Clock.h"
#include "printing/sales/Convencoes.h"

using namespace layout;

namespace {

using Bloco = decltype(GeometriaNorbesca::bloco);
using Item = decltype(GeometriaNorbesca::item);

// A guide's data block: eight lines (notes, boarding point, brand, origin, plates, seal, copies,
// city and date) and the columns its table gives.
struct ColunasGuia {
    // These five share the block's first line, l[0] in guia().
    int notas, serie, peso, quantidade, grau;
    int pessoas; // sender, consignee, shipper, destination and seal number
    // embarqueMarca serves two lines: the boarding point on l[1] and the brand on l[2].
    int embarqueMarca, origem, placas, horaLacre, vias;
    int cidade, dia, mes, ano;
};

constexpr GeometriaNorbesca guia(int primeira, int n, Item item, const int (&l)[8], ColunasGuia c)
{
    return { primeira, n, item,
        Bloco { { l[0], c.notas }, { l[0], c.serie }, { l[0], c.peso }, { l[0], c.quantidade },
            { l[0], c.grau }, { l[1], c.embarqueMarca }, { l[1], c.pessoas }, { l[2], c.embarqueMarca },
            { l[2], c.pessoas }, { l[3], c.origem }, { l[3], c.pessoas }, { l[4], c.placas },
            { l[4], c.pessoas }, { l[5], c.horaLacre }, { l[5], c.pessoas }, { l[6], c.vias },
            { l[7], c.cidade }, { l[7], c.dia }, { l[7], c.mes }, { l[7], c.ano } },
        {} };
}

// Read in the member order of ColunasGuia: 107 is pessoas, the left edge shared by five values,
// while the plates start at 37 and the seal time at 49.
constexpr ColunasGuia kColunasNorbesca { 30, 60, 80, 103, 122, 107, 37, 49, 37, 49, 104, 64, 101, 115, 150 };
constexpr ColunasGuia kColunasCobrelli { 30, 60, 85, 106, 132, 107, 37, 40, 34, 49, 85, 64, 101, 117, 150 };
constexpr ColunasGuia kColunasDravo { 30, 60, 80, 103, 122, 106, 37, 49, 36, 49, 99, 64, 101, 115, 150 };
constexpr int kLinhasCobrelli[8] = { 29, 33, 35, 37, 39, 41, 43, 47 };
constexpr int kLinhasDravo[8] = { 35, 37, 39, 41, 43, 45, 47, 50 };

// The certificates' footer layouts, in the block's order: notes, series, weight, quantity,
// temperature, boarding point, sender, brand, consignee, origin, shipper, transport, destination,
// seal time, seal number, copies, city, day, month, year.
constexpr Bloco kRodapeA { { 35, 30 }, { 35, 60 }, { 35, 80 }, { 35, 103 }, { 35, 122 }, { 37, 37 },
    { 37, 106 }, { 39, 37 }, { 39, 106 }, { 41, 49 }, { 41, 106 }, { 43, 36 }, { 43, 106 }, { 45, 49 },
    { 45, 106 }, { 47, 99 }, { 50, 64 }, { 50, 101 }, { 50, 115 }, { 50, 150 } };
constexpr Bloco kRodapeB { { 34, 30 }, { 34, 60 }, { 34, 78 }, { 34, 100 }, { 34, 120 }, { 36, 37 },
    { 36, 106 }, { 38, 37 }, { 38, 106 }, { 40, 49 }, { 40, 106 }, { 42, 36 }, { 42, 106 }, { 45, 49 },
    { 45, 106 }, { 47, 95 }, { 49, 62 }, { 49, 101 }, { 49, 115 }, { 49, 150 } };
// The city's column is the one place that differs between the loads, 64 for edible and 62 for
// inedible.
constexpr Bloco rodapeC(int colunaCidade)
{
    return { { 29, 30 }, { 29, 60 }, { 29, 85 }, { 29, 106 }, { 29, 132 }, { 33, 37 }, { 33, 106 },
        { 35, 37 }, { 35, 106 }, { 37, 40 }, { 37, 106 }, { 39, 34 }, { 39, 106 }, { 41, 49 }, { 41, 106 },
        { 43, 85 }, { 47, colunaCidade }, { 47, 101 }, { 47, 117 }, { 47, 150 } };
}
// Temperature and city are the two columns that differ between the loads; as arguments they leave
// the other eighteen places written once.
constexpr Bloco rodapeD(int colunaGrau, int colunaCidade)
{
    return { { 38, 30 }, { 38, 60 }, { 38, 77 }, { 38, 100 }, { 38, colunaGrau }, { 40, 37 }, { 40, 110 },
        { 42, 37 }, { 42, 112 }, { 44, 40 }, { 44, 112 }, { 46, 34 }, { 46, 112 }, { 48, 49 }, { 48, 112 },
        { 50, 90 }, { 53, colunaCidade }, { 53, 101 }, { 53, 117 }, { 53, 150 } };
}

// Works on a copy, so an entry can move the plates for one kind of load while the other keeps the
// shared table.
constexpr ColunasGuia comPlacas(ColunasGuia c, int coluna)
{
    c.placas = coluna;
    return c;
}

// The first number is the description's column, which the observation and fill lines use too, so
// changing it moves all three.
constexpr Item kItensNorbesca { 8, 80, 103, 122 };
constexpr Item kItensCobrelli { 8, 85, 106, 130 };

} // namespace

const LayoutNorbesca kGuiaNorbesca {
    .comestivel = guia(17, 18, kItensNorbesca, { 36, 38, 40, 42, 44, 47, 49, 51 }, kColunasNorbesca),
    .naoComestivel
    = guia(17, 17, kItensNorbesca, { 35, 37, 39, 42, 44, 46, 48, 50 }, comPlacas(kColunasNorbesca, 36)),
    .colunaAnoDadosCertificado = 148,
};

// The plates column alone separates the loads, 34 for edible and 37 for inedible. The report query
// has to deliver PLACA_VEICULO here, as coluna() looks the field up by that name.
const LayoutNorbesca kGuiaNorbescaCobrelli {
    .comestivel = guia(17, 12, kItensCobrelli, kLinhasCobrelli, kColunasCobrelli),
    .naoComestivel = guia(17, 12, kItensCobrelli, kLinhasCobrelli, comPlacas(kColunasCobrelli, 37)),
    .campoPlacas = "PLACA_VEICULO",
    .colunaAnoDadosCertificado = 148,
};

// Both geometries are equal, so the edibility answer only decides whether the year may move to
// column 148.
const LayoutNorbesca kGuiaNorbescaDravo {
    .comestivel = guia(16, 18, kItensNorbesca, kLinhasDravo, kColunasDravo),
    .naoComestivel = guia(16, 18, kItensNorbesca, kLinhasDravo, kColunasDravo),
    .tagComestivel = "/*PRG# 8273*/",
    .tagCarimboSelect = "/*PRG# 8273*/",
    .tagCarimboUpdate = "/*PRG# 8273*/",
    .colunaAnoDadosCertificado = 148,
};

// Inedible loads start three lines lower, on 19, and have 14 item lines instead of 18, so the same
// number of items breaks the page sooner.
const LayoutNorbesca kCertificadoNorbesca {
    .comestivel = { 16, 18, kItensNorbesca, kRodapeA, {} },
    .naoComestivel = { 19, 14, { 8, 78, 100, 119 }, kRodapeB, {} },
    .tagCarimboSelect = "/*PRG# 6111*/",
    .dataDaPrimeiraLinha = true,
};

const LayoutNorbesca kCertificadoNorbescaCobrelli {
    .comestivel = { 17, 12, kItensCobrelli, rodapeC(64), {} },
    .naoComestivel = { 17, 12, kItensCobrelli, rodapeC(62), {} },
    .campoPlacas = "PLACA_VEICULO",
    .tagCarimboSelect = "/*PRG# 6111*/",
};

// Footer D moves a few values on some pages: on the last page of an edible print the destination
// and the seal number, on a page ended by a break of an inedible print the seal number, and on its
// last page the consignee.
const LayoutNorbesca kCertificadoNorbescaTolvessa {
    .comestivel = { 20, 16, { 8, 77, 100, 130 }, rodapeD(132, 64), { 115, 115, 0, 0 } },
    .naoComestivel = { 20, 16, { 8, 77, 100, 130 }, rodapeD(130, 62), { 0, 0, 115, 115 } },
    .tagCarimboSelect = "/*PRG# 6111*/",
    .larguraConsignatario = 36,
    .semHoraLacre = "XXXXXX",
    .anoCurto = true,
};

// Geometry and date rule are the same for both loads and no shipper list is set, so the edibility
// answer does not change what is printed.
const LayoutNorbesca kCertificadoNorbescaDravo {
    .comestivel = { 16, 18, kItensNorbesca, kRodapeA, {} },
    .naoComestivel = { 16, 18, kItensNorbesca, kRodapeA, {} },
    .tagCarimboSelect = "/*PRG# 8274*/",
    .tagCarimboUpdate = "/*PRG# 8274*/",
};

// Kurvela prints its inedible loads of two companies with their own shipper.
constexpr EmbarcadorEmpresa kEmbarcadoresKurvela[]
    = { { 2, "FRIGORIFICO DROVANTIS S/A" }, { 6, "IND. COM. ALIM. PELMARUNE LTDA" } };

// Both loads date the block by the company's parameter, so today's date can appear on every page,
// the last included. The shipper list is held as a span and not copied: the array behind it has to
// live as long as this entry.
const LayoutNorbesca kCertificadoKurvela {
    .comestivel = { 18, 16, { 12, 84, 107, 126 },
        { { 35, 34 }, { 35, 64 }, { 35, 84 }, { 35, 107 }, { 35, 126 }, { 37, 41 }, { 37, 110 }, { 39, 41 },
            { 39, 110 }, { 41, 53 }, { 41, 110 }, { 43, 40 }, { 43, 110 }, { 45, 53 }, { 45, 110 },
            { 47, 103 }, { 49, 57 }, { 49, 96 }, { 49, 112 }, { 49, 146 } },
        {} },
    .naoComestivel = { 18, 14, { 12, 82, 104, 123 },
        { { 34, 34 }, { 34, 64 }, { 34, 82 }, { 34, 104 }, { 34, 124 }, { 36, 41 }, { 36, 110 }, { 38, 41 },
            { 38, 110 }, { 40, 53 }, { 40, 110 }, { 42, 40 }, { 42, 110 }, { 45, 53 }, { 45, 110 },
            { 47, 99 }, { 49, 66 }, { 49, 105 }, { 49, 119 }, { 49, 154 } },
        {} },
    .tagCarimboSelect = "/*PRG# 8159*/",
    .dataDaPrimeiraLinha = true,
    .aparaMemo = false,
    .dataComestivel = DataCertificado::Parametro,
    .dataNaoComestivel = DataCertificado::Parametro,
    .embarcadoresNaoComestivel = kEmbarcadoresKurvela,
};

// The plate and the seal time share a line: the plate from column 36, the time from 49.
const LayoutNorbesca kCertificadoPivanto {
    .comestivel = { 20, 16, kItensNorbesca,
        { { 37, 30 }, { 37, 60 }, { 37, 80 }, { 37, 103 }, { 37, 122 }, { 40, 37 }, { 40, 106 }, { 41, 37 },
            { 41, 110 }, { 43, 49 }, { 43, 110 }, { 44, 36 }, { 44, 106 }, { 44, 49 }, { 45, 106 },
            { 47, 88 }, { 53, 64 }, { 53, 101 }, { 53, 115 }, { 53, 150 } },
        {} },
    .naoComestivel = { 24, 11, { 8, 78, 100, 119 },
        { { 36, 30 }, { 36, 60 }, { 36, 78 }, { 36, 100 }, { 39, 120 }, { 39, 37 }, { 39, 106 }, { 41, 37 },
            { 41, 106 }, { 43, 49 }, { 43, 106 }, { 45, 36 }, { 45, 106 }, { 45, 49 }, { 47, 110 },
            { 50, 88 }, { 53, 52 }, { 53, 86 }, { 53, 105 }, { 53, 140 } },
        {} },
    .campoPlacas = "PLACA_VEICULO",
    .tagCarimboSelect = "/*PRG# 8165*/",
    .dataDaPrimeiraLinha = true,
    .aparaMemo = false,
    .pagina = PaginaImpressora { 57, 155, dotmatrix::TLpp::Oito, dotmatrix::TTamanhoFonte::S20cpp, false },
    .dataComestivel = DataCertificado::ParametroNasQuebras,
    .remetenteFixo = "FRIGORIFICO PIVANTO LTDA",
    .origemSifDigitado = false,
};

// One geometry for both kinds of load. Its closing block ends on line 49, below the 48 lines it
// sets: the printer breaks no page by itself, so the line stays on its page.
constexpr GeometriaNorbesca kGeometriaGomblera { 17, 14, { 1, 68, 86, 108 },
    { { 33, 18 }, { 33, 41 }, { 33, 68 }, { 33, 86 }, { 33, 115 }, { 36, 22 }, { 36, 83 }, { 38, 22 },
        { 38, 83 }, { 40, 32 }, { 40, 83 }, { 42, 25 }, { 42, 83 }, { 44, 42 }, { 44, 83 }, { 46, 81 },
        { 49, 33 }, { 49, 73 }, { 49, 83 }, { 49, 123 } },
    {} };

// Observation and fill lines are 131 characters wide here: from column 1 they reach column 131,
// inside the 136 columns set for the printer.
const LayoutNorbesca kGuiaGomblera {
    .comestivel = kGeometriaGomblera,
    .naoComestivel = kGeometriaGomblera,
    .dataDaPrimeiraLinha = true,
    .larguraObservacao = 131,
    .pagina = PaginaImpressora { 48, 136, dotmatrix::TLpp::Oito, dotmatrix::TTamanhoFonte::S17cpp, true },
};

namespace {

// The columns of a printed item that its page's data block shows: the block of a page always
// shows the page's own last item, also when the page was ended by a page break.
struct LinhaItem {
    QString notas;
    QString pontoEmbarque;
    QString marca;
    QString estabelecimentoOrigem;
    QString sif;
    // Comes from the field named by campoPlacas, so PLACAS or PLACA_VEICULO depending on the
    // layout.
    QString placas;
    QString destino;
    QString numeroLacre;
};

// What stays fixed for the whole document, read from the first record and the edits.
struct Fixos {
    QString consignatario;
    QString remetente;
    QString embarcador;
    QDate emissao;
    // The length follows larguraObservacao, which is 120 by default and 131 for the Gomblera
    // guide.
    QStringList observacao; // the 120-character chunks
};

// One object serves one document: the count of used chunks and the totals are not reset when
// imprime() starts. It keeps references to the call and the layout, so both must outlive it.
class Documento {
public:
    Documento(ChamadaCertificado& chamada, const LayoutNorbesca& layout)
        : m_chamada(chamada)
        , m_form(chamada.form())
        , m_layout(layout)
    {
    }

    // The order of steps matters. The geometry must be known before a line number is computed,
    // First() must precede leFixos() because that reads the current record, and the reserve can be
    // computed only once the observation is cut into chunks.
    void imprime()
    {
        if (m_layout.pagina && m_layout.pagina->antesDoTeste)
            configuraPagina();
        m_comestivel = ComestivelPedidoAtual(m_form, QString::fromLatin1(m_layout.tagComestivel));
        if (m_layout.pagina && !m_layout.pagina->antesDoTeste)
            configuraPagina();
        m_geo = m_comestivel ? &m_layout.comestivel : &m_layout.naoComestivel;
        itens().First();
        leFixos();
        m_linha = m_geo->primeiraLinha;
        m_reserva = reserva();
        while (!itens().Eof()) {
            if (m_linha == limiteItens())
                quebraPagina();
            imprimeItem();
        }
        fechaUltimaPagina();
    }

private:
    // The caller must have checked that pagina holds a value, as it is dereferenced here without a
    // test.
    void configuraPagina()
    {
        dotmatrix::Printer& p = m_form.ImpressoraMatricial1();
        p.TamanhoQteLinhas = m_layout.pagina->linhas;
        p.TamanhoQteColunas = m_layout.pagina->colunas;
        p.TamanhoQteLPP = m_layout.pagina->lpp;
        p.FonteTamanhoPadrao = m_layout.pagina->fonte;
    }

    db::Query& itens() { return m_form.Q_RelatorioFrig(); }
    // Reads the current record, so the same name gives another value after ProximoItem().
    QString coluna(const char* nome) { return itens().FieldByName(QString::fromLatin1(nome))->AsString(); }
    void imp(int linha, int coluna, const QString& texto)
    {
        m_form.ImpressoraMatricial1().ImpF(linha, coluna, texto, kComp17);
    }
    // One past the last line of the item area: 17 + 18 gives 35, with 34 the last usable line.
    int fimArea() const { return m_geo->primeiraLinha + m_geo->itensPorPagina; }
    // The line below the last one the page leaves for items.
    int limiteItens() const { return fimArea() - m_reserva; }
    // Observation lines the current page keeps at the bottom of its item area.
    int reserva() const
    {
        // With 20 chunks the pages reserve 8, 8, 4 and then 0 lines, as m_usados grows.
        return std::min<int>(kLinhasObservacaoNorbesca, int(m_fixos.observacao.size() - m_usados));
    }

    void leFixos()
    {
        m_fixos.consignatario = EditOuA(m_form.edit_consignatario(), coluna("CONSIGNATARIO"));
        m_fixos.remetente = EditOuA(m_form.edit_remetente(), coluna("REMETENTE"));
        m_fixos.embarcador = EditOuA(m_form.edit_embarcador(), coluna("EMBARCADOR"));
        // Assigned after the edit was read, so the company's text also replaces a typed shipper. A
        // company missing from the list keeps the value from above.
        if (!m_comestivel && !m_layout.embarcadoresNaoComestivel.empty()) {
            const int empresa = itens().FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger();
            for (const EmbarcadorEmpresa& e : m_layout.embarcadoresNaoComestivel)
                if (e.empresa == empresa)
                    m_fixos.embarcador = QString::fromUtf8(e.texto);
        }
        m_fixos.emissao = m_layout.dataDaPrimeiraLinha && !m_form.edit_data_emissao().isValid()
            ? itens().FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime().date()
            : DataEmissao(m_form);
        const QString memo = m_form.Memo1().Text();
        // The joined text is trimmed whatever aparaMemo says; otherwise an empty memo and an empty
        // field would leave the joining space as text.
        const QString texto = Apara(
            (m_layout.aparaMemo ? Apara(memo) : memo) + QLatin1Char(' ') + coluna("OBSERVACAO_CERTIFICADO"));
        m_fixos.observacao = ObservacaoEmPedacos(texto, m_layout.larguraObservacao);
    }

    void imprimeItem()
    {
        db::Query& q = itens();
        const double quantidade = q.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
        const double peso = q.FieldByName(QStringLiteral("PESO"))->AsFloat();
        imp(m_linha, m_geo->item.descricao, coluna("DESCRICAO"));
        imp(m_linha, m_geo->item.peso, Peso(peso, 15));
        imp(m_linha, m_geo->item.quantidade, Quantidade(quantidade, 10));
        imp(m_linha, m_geo->item.natureza, coluna("NATUREZA_VOLUME"));
        // Sums for the current page only; novaPagina() sets them back to zero.
        m_quantidade += quantidade;
        m_peso += peso;
        // Copied now because the block prints after the query has moved on, when the current
        // record is already the next page's first item or there is none.
        m_ultima = LinhaItem { coluna("NOTAS"), coluna("PONTO_EMBARQUE"), coluna("MARCA"),
            coluna("ESTABELECIMENTO_ORIGEM"), coluna("SIF"), coluna(m_layout.campoPlacas), coluna("DESTINO"),
            coluna("NUMERO_LACRE") };
        // The keys come from the current record, so the stamp has to precede ProximoItem(). The
        // tags are passed separately because a layout may set only the one for the select.
        m_chamada.CarimbaLinha(q.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsInteger(),
            q.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->AsInteger(),
            { QString::fromLatin1(m_layout.tagCarimboSelect),
                QString::fromLatin1(m_layout.tagCarimboUpdate) });
        // The only step forward in the loop of imprime(), which would otherwise never reach Eof.
        ProximoItem(m_form, std::nullopt);
        ++m_linha;
    }

    // The page's reserved lines take the next observation chunks; lines the text does not reach
    // stay empty.
    void imprimeObservacao()
    {
        // m_usados carries over, so the next page goes on with the following chunk. The text
        // starts on the first reserved line because m_linha has reached the limit by now, through
        // items on a break or through fill lines at the end.
        for (int i = 0; i < m_reserva && m_usados < m_fixos.observacao.size(); ++i, ++m_linha)
            imp(m_linha, m_geo->item.descricao, m_fixos.observacao.at(m_usados++));
        m_linha = fimArea();
    }

    // Ends the page with its block and starts the next one from its first item line.
    void novaPagina()
    {
        // The block must print before the form feed and before the totals are cleared, since it
        // shows this page's sums. The new reserve depends on the chunks already used, so this runs
        // after imprimeObservacao().
        imprimeBloco(false);
        m_form.ImpressoraMatricial1().Novapagina();
        m_linha = m_geo->primeiraLinha;
        m_quantidade = 0;
        m_peso = 0;
        m_reserva = reserva();
    }

    void quebraPagina()
    {
        imprimeObservacao();
        novaPagina();
    }

    // Fill lines down to the observation, the observation, and further pages while it lasts.
    void fechaUltimaPagina()
    {
        // The body runs at least once, so a document without observation still gets its fill lines
        // and closing block. With 20 chunks and all items on one page, the text takes three pages
        // of 8, 8 and 4 chunks. The added pages have no items: their blocks get totals of 0 but
        // keep the other values of the last record.
        for (;;) {
            for (; m_linha < limiteItens(); ++m_linha)
                imp(m_linha, m_geo->item.descricao,
                    LinhaPreenchimento(QLatin1Char('x'), m_layout.larguraObservacao));
            imprimeObservacao();
            if (m_usados >= m_fixos.observacao.size())
                break;
            novaPagina();
        }
        imprimeBloco(true);
    }

    void imp(PosicaoBloco p, const QString& texto)
    {
        if (p.linha > 0)
            imp(p.linha, p.coluna, texto);
    }
    // The place with the column that a page of this kind moves it to.
    static PosicaoBloco em(PosicaoBloco p, int coluna)
    {
        return coluna > 0 ? PosicaoBloco { p.linha, coluna } : p;
    }

    // The data block of the page being closed: the last one, or one ended by a page break.
    void imprimeBloco(bool ultimo)
    {
        const auto& b = m_geo->bloco;
        const auto& e = m_geo->excecoes;
        // Transfer replaces boarding point, sender, brand, origin and shipper with their edits;
        // consignee, destination, plates and seal number ignore it.
        const bool transferencia = m_form.CheckBox2_Checked();
        imp(b.notas, EditOuB(m_form.edit_notas(), m_ultima.notas));
        imp(b.serie, m_form.edSerie());
        imp(b.peso, Peso(m_peso, 15));
        imp(b.quantidade, Quantidade(m_quantidade, 10));
        // A text comparison: exactly "0" leaves the temperature out, while an empty edit still
        // prints the joining space and the second value.
        if (m_form.edGrau1() != QLatin1String("0"))
            imp(b.grau, m_form.edGrau1() + QLatin1Char(' ') + m_form.edGrau2());
        imp(b.embarque, transferencia ? m_form.edtPontoEmbarque() : m_ultima.pontoEmbarque);
        imp(b.remetente, transferencia ? m_form.edtRemetente() : remetente());
        imp(b.marca, transferencia ? m_form.edtMarca() : m_ultima.marca);
        QString consignatario = EditOuDiversos(m_form, m_form.edit_consignatario(), m_fixos.consignatario);
        // The cut applies to a typed name as well; a shorter name stays whole.
        if (m_layout.larguraConsignatario > 0)
            consignatario.truncate(m_layout.larguraConsignatario);
        const bool digitado = PreenchidoB(m_form.edit_consignatario());
        imp(em(b.consignatario, ultimo && !digitado ? e.consignatarioUltima : 0), consignatario);
        imp(b.origem, origem(transferencia));
        imp(b.embarcador, transferencia ? m_form.edtEmbarcador() : m_fixos.embarcador);
        imp(b.placas, QStringLiteral("ROD: ") + m_ultima.placas);
        const bool destinoDigitado = PreenchidoB(m_form.edit_destino());
        imp(em(b.destino, ultimo && !destinoDigitado ? e.destinoUltima : 0),
            EditOuDiversos(m_form, m_form.edit_destino(), m_ultima.destino));
        const QString hora = HoraLacre(m_form.AdrockDateTimeEdit3());
        imp(b.horaLacre, hora.isEmpty() ? QString::fromLatin1(m_layout.semHoraLacre) : hora);
        // The seal number moves by the kind of block alone, typed values playing no part, and a 0
        // keeps the column of the geometry.
        imp(em(b.lacre, ultimo ? e.lacreUltima : e.lacreQuebra), m_ultima.numeroLacre);
        if (m_form.edVias() > 0)
            imp(b.vias, Contagem(double(m_form.edVias())));
        const PartesData data = DecompoeData(dataBloco(ultimo));
        imp(b.cidade,
            AlinhaDireita(m_form.Q_Empresa().FieldByName(QStringLiteral("CIDADE"))->AsString(), 30));
        imp(b.dia, data.dia);
        imp(b.mes, data.mes);
        imp(em(b.ano, colunaAno(ultimo)), m_layout.anoCurto ? data.anoCurto : data.ano);
    }

    // The first source with a value wins: the transfer edit, the last item's establishment, the
    // typed SIF where the layout allows it, then the item's own SIF. An item with SIF 123 and
    // nothing else gives "SIF - 123".
    QString origem(bool transferencia)
    {
        if (transferencia)
            return m_form.edtEstabelecimentoOrigem();
        if (!m_ultima.estabelecimentoOrigem.isEmpty())
            return m_ultima.estabelecimentoOrigem;
        if (m_layout.origemSifDigitado && PreenchidoA(m_form.EdtSIF()))
            return QStringLiteral("SIF - ") + m_form.EdtSIF();
        return QStringLiteral("SIF - ") + m_ultima.sif;
    }

    QString remetente() const
    {
        // Tests the first character, so remetenteFixo must point to a string, empty for none, and
        // never be null.
        return *m_layout.remetenteFixo ? QString::fromUtf8(m_layout.remetenteFixo) : m_fixos.remetente;
    }

    bool imprimeDadosCertificado()
    {
        return m_form.Q_Verifica_Imprime_Dados()
                   .FieldByName(QStringLiteral("IMPRIME_DADOS_CERTIFICADO"))
                   ->AsInteger()
            == 1;
    }

    QDate dataBloco(bool ultimo)
    {
        const DataCertificado regra = m_comestivel ? m_layout.dataComestivel : m_layout.dataNaoComestivel;
        // On a two-page edible Pivanto print with the parameter at 0, page one gets today's date
        // and page two the issue date. Under the Emissao rule the parameter is not read here at
        // all.
        if (regra == DataCertificado::Emissao || (regra == DataCertificado::ParametroNasQuebras && ultimo))
            return m_fixos.emissao;
        return imprimeDadosCertificado() ? m_fixos.emissao : ui::Date();
    }

    // The year's column when it moves, else 0. The guides read the company's parameter for every
    // block; it moves the year only in the last block of an edible guide.
    int colunaAno(bool ultimo)
    {
        if (m_layout.colunaAnoDadosCertificado == 0)
            return 0;
        // The conditions stop at the first false one, so the parameter is read here only for the
        // last block of an edible print.
        return ultimo && m_comestivel && imprimeDadosCertificado() ? m_layout.colunaAnoDadosCertificado : 0;
    }

    ChamadaCertificado& m_chamada;
    ICertificadoInspecao& m_form;
    const LayoutNorbesca& m_layout;
    // Points into m_layout and is set by imprime(); the line arithmetic and the block dereference
    // it, so none of them may run earlier.
    const GeometriaNorbesca* m_geo = nullptr;
    bool m_comestivel = false;
    Fixos m_fixos;
    qsizetype m_usados = 0; // observation chunks printed
    // Recomputed only after a page's chunks are printed, so the limit cannot shift while items are
    // still being placed.
    int m_reserva = 0;
    int m_linha = 0;
    double m_quantidade = 0;
    double m_peso = 0;
    LinhaItem m_ultima;
};

} // namespace

void ImprimeNorbesca(ChamadaCertificado& chamada, const LayoutNorbesca& layout)
{
    Documento(chamada, layout).imprime();
}
