/*
 * Prints a transit guide onto a pre-printed form from the report query, using an edible or an
 * inedible geometry of a constant layout. The first record and the edits supply what stays fixed;
 * each record then prints one line, feeds the page totals and is remembered for the block at the
 * foot of the page. The observation fills reserved lines at the end of the item area and runs on
 * to further pages if needed. A page always closes in the same order: observation, block, form
 * feed, then reset of line, totals and reserve.
 */
#include "printing/sales/GuiaNorbesca.h"

#include <algorithm>
#include <optional>

#include "frame/Rotinas.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/dotmatrix/Printer.h"
#include "printing/sales/Convencoes.h"

using namespace layout;

// The values are positional, so a new member in the type means a new value at the same place in
// all entries. In a geometry the first two numbers add up to the line after the item area: 17 + 18
// gives 35, and the block starts on 36.
const LayoutGuiaNorbesca kGuiaNorbesca {
    "",
    { 17, 18, { 36, 38, 40, 42, 44, 47, 49, 51 }, 37 },
    { 17, 17, { 35, 37, 39, 42, 44, 46, 48, 50 }, 36 },
    { 8, 80, 103, 122 },
    { 30, 60, 80, 103, 122 },
    107,
    37,
    49,
    "PLACAS",
    49,
    104,
    { 64, 101, 115, 150 },
    148,
};

// Here 17 + 12 gives 29, which is also the first block line, so items run right down to the totals
// and one more item line would print over them.
const LayoutGuiaNorbesca kGuiaNorbescaCobrelli {
    "",
    { 17, 12, { 29, 33, 35, 37, 39, 41, 43, 47 }, 34 },
    { 17, 12, { 29, 33, 35, 37, 39, 41, 43, 47 }, 37 },
    { 8, 85, 106, 130 },
    { 30, 60, 85, 106, 132 },
    107,
    37,
    40,
    "PLACA_VEICULO",
    49,
    85,
    { 64, 101, 117, 150 },
    148,
};

// The tag is used twice, for the edibility test and for stamping each record. Both geometries are
// equal, so the edibility answer only affects the year's column.
const LayoutGuiaNorbesca kGuiaNorbescaDravo {
    "/*PRG# 8273*/",
    { 16, 18, { 35, 37, 39, 41, 43, 45, 47, 50 }, 36 },
    { 16, 18, { 35, 37, 39, 41, 43, 45, 47, 50 }, 36 },
    { 8, 80, 103, 122 },
    { 30, 60, 80, 103, 122 },
    106,
    37,
    49,
    "PLACAS",
    49,
    99,
    { 64, 101, 115, 150 },
    148,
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
    QStringList observacao; // the 120-character chunks
};

// Meant for a single imprime() call: the chunk counter and the totals start at zero with the
// object and are not reset at the start of a run. The call and the layout are held by reference
// and must outlive it.
class Guia {
public:
    Guia(ChamadaCertificado& chamada, const LayoutGuiaNorbesca& layout)
        : m_chamada(chamada)
        , m_form(chamada.form())
        , m_layout(layout)
    {
    }

    void imprime()
    {
        m_comestivel = ComestivelPedidoAtual(m_form, QString::fromLatin1(m_layout.tag));
        m_geo = m_comestivel ? &m_layout.comestivel : &m_layout.naoComestivel;
        // leFixos() reads the current record, so the query has to stand on the first one. The
        // reserve below in turn needs the chunks leFixos() makes.
        itens().First();
        leFixos();
        m_linha = m_geo->primeiraLinha;
        m_reserva = reserva();
        while (!itens().Eof()) {
            // An equality test, so the reserve must never exceed the page's item lines, or the
            // line would start past the limit and never meet it. A full page breaks only if
            // another record follows.
            if (m_linha == limiteItens())
                quebraPagina();
            imprimeItem();
        }
        fechaUltimaPagina();
    }

private:
    db::Query& itens() { return m_form.Q_RelatorioFrig(); }
    QString coluna(const char* nome) { return itens().FieldByName(QString::fromLatin1(nome))->AsString(); }
    void imp(int linha, int coluna, const QString& texto)
    {
        m_form.ImpressoraMatricial1().ImpF(linha, coluna, texto, kComp17);
    }
    int fimArea() const { return m_geo->primeiraLinha + m_geo->itensPorPagina; }
    // The line below the last one the page leaves for items.
    int limiteItens() const { return fimArea() - m_reserva; }
    // Observation lines the current page keeps at the bottom of its item area.
    int reserva() const
    {
        // Counts only chunks not yet printed, so a page after the end of the text reserves nothing
        // and gives all its lines to items.
        return std::min<int>(kLinhasObservacaoGuia, int(m_fixos.observacao.size() - m_usados));
    }

    void leFixos()
    {
        m_fixos.consignatario = EditOuA(m_form.edit_consignatario(), coluna("CONSIGNATARIO"));
        m_fixos.remetente = EditOuA(m_form.edit_remetente(), coluna("REMETENTE"));
        m_fixos.embarcador = EditOuA(m_form.edit_embarcador(), coluna("EMBARCADOR"));
        m_fixos.emissao = DataEmissao(m_form);
        const QString texto
            = Apara(Apara(m_form.Memo1().Text()) + QLatin1Char(' ') + coluna("OBSERVACAO_CERTIFICADO"));
        m_fixos.observacao = ObservacaoEmPedacos(texto, kLarguraObservacaoGuia);
    }

    void imprimeItem()
    {
        db::Query& q = itens();
        const double quantidade = q.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
        const double peso = q.FieldByName(QStringLiteral("PESO"))->AsFloat();
        imp(m_linha, m_layout.item.descricao, coluna("DESCRICAO"));
        imp(m_linha, m_layout.item.peso, Peso(peso, 15));
        imp(m_linha, m_layout.item.quantidade, Quantidade(quantidade, 10));
        imp(m_linha, m_layout.item.natureza, coluna("NATUREZA_VOLUME"));
        m_quantidade += quantidade;
        m_peso += peso;
        // The block is printed after the query has moved on, so everything it needs from the item
        // is copied here, before ProximoItem().
        m_ultima = LinhaItem { coluna("NOTAS"), coluna("PONTO_EMBARQUE"), coluna("MARCA"),
            coluna("ESTABELECIMENTO_ORIGEM"), coluna("SIF"), coluna(m_layout.campoPlacas), coluna("DESTINO"),
            coluna("NUMERO_LACRE") };
        m_chamada.CarimbaLinha(q.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsInteger(),
            q.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->AsInteger(),
            QString::fromLatin1(m_layout.tag));
        ProximoItem(m_form, std::nullopt);
        ++m_linha;
    }

    // The page's reserved lines take the next observation chunks; lines the text does not reach
    // stay empty.
    void imprimeObservacao()
    {
        // m_usados is kept between pages and makes the next one continue where this text stopped.
        for (int i = 0; i < m_reserva && m_usados < m_fixos.observacao.size(); ++i, ++m_linha)
            imp(m_linha, m_layout.item.descricao, m_fixos.observacao.at(m_usados++));
        m_linha = fimArea();
    }

    void quebraPagina()
    {
        // The block needs the sums, so it prints before they are cleared, and the reserve is taken
        // after the chunks are used. fechaUltimaPagina() repeats these steps, so a new per-page
        // counter has to be reset in both places.
        imprimeObservacao();
        imprimeBloco(false);
        m_form.ImpressoraMatricial1().Novapagina();
        m_linha = m_geo->primeiraLinha;
        m_quantidade = 0;
        m_peso = 0;
        m_reserva = reserva();
    }

    // Fill lines down to the observation, the observation, and further pages while it lasts.
    void fechaUltimaPagina()
    {
        for (;;) {
            // The fill length is a literal 120, separate from the kLarguraObservacaoGuia that cuts
            // the text; a change of width concerns both.
            for (; m_linha < limiteItens(); ++m_linha)
                imp(m_linha, m_layout.item.descricao, LinhaPreenchimento(QLatin1Char('x'), 120));
            imprimeObservacao();
            // Without any observation this ends the loop on its first pass. Pages added for
            // leftover text have no items, so their blocks get totals of 0 with the last record's
            // other values.
            if (m_usados >= m_fixos.observacao.size())
                break;
            imprimeBloco(false);
            m_form.ImpressoraMatricial1().Novapagina();
            m_linha = m_geo->primeiraLinha;
            m_quantidade = 0;
            m_peso = 0;
            m_reserva = reserva();
        }
        imprimeBloco(true);
    }

    void imprimeBloco(bool ultimo)
    {
        const int* l = m_geo->linhasBloco;
        const bool transferencia = m_form.CheckBox2_Checked();
        const LayoutGuiaNorbesca& c = m_layout;
        imp(l[0], c.totais.notas, EditOuB(m_form.edit_notas(), m_ultima.notas));
        imp(l[0], c.totais.serie, m_form.edSerie());
        imp(l[0], c.totais.peso, Peso(m_peso, 15));
        imp(l[0], c.totais.quantidade, Quantidade(m_quantidade, 10));
        // Only the exact text "0" suppresses the temperature.
        if (m_form.edGrau1() != QLatin1String("0"))
            imp(l[0], c.totais.grau, m_form.edGrau1() + QLatin1Char(' ') + m_form.edGrau2());
        imp(l[1], c.colunaEmbarqueMarca, transferencia ? m_form.edtPontoEmbarque() : m_ultima.pontoEmbarque);
        imp(l[1], c.colunaPessoas, transferencia ? m_form.edtRemetente() : m_fixos.remetente);
        imp(l[2], c.colunaEmbarqueMarca, transferencia ? m_form.edtMarca() : m_ultima.marca);
        // The transfer box does not touch the consignee or the destination; both come from their
        // own edits or the data.
        imp(l[2], c.colunaPessoas,
            EditOuDiversos(m_form, m_form.edit_consignatario(), m_fixos.consignatario));
        imp(l[3], c.colunaOrigem, origem(transferencia));
        imp(l[3], c.colunaPessoas, transferencia ? m_form.edtEmbarcador() : m_fixos.embarcador);
        imp(l[4], m_geo->colunaPlacas, QStringLiteral("ROD: ") + m_ultima.placas);
        imp(l[4], c.colunaPessoas, EditOuDiversos(m_form, m_form.edit_destino(), m_ultima.destino));
        imp(l[5], c.colunaHoraLacre, HoraLacre(m_form.AdrockDateTimeEdit3()));
        imp(l[5], c.colunaPessoas, m_ultima.numeroLacre);
        if (m_form.edVias() > 0)
            imp(l[6], c.colunaVias, Contagem(double(m_form.edVias())));
        // Every block carries the issue date, whether it ends a page or the document.
        const PartesData data = DecompoeData(m_fixos.emissao);
        imp(l[7], c.data.cidade,
            AlinhaDireita(m_form.Q_Empresa().FieldByName(QStringLiteral("CIDADE"))->AsString(), 30));
        imp(l[7], c.data.dia, data.dia);
        imp(l[7], c.data.mes, data.mes);
        imp(l[7], colunaAno(ultimo), data.ano);
    }

    QString origem(bool transferencia)
    {
        if (transferencia)
            return m_form.edtEstabelecimentoOrigem();
        if (!m_ultima.estabelecimentoOrigem.isEmpty())
            return m_ultima.estabelecimentoOrigem;
        // A typed SIF counts only when the last item names no establishment, and it goes before
        // the item's own SIF.
        if (PreenchidoA(m_form.EdtSIF()))
            return QStringLiteral("SIF - ") + m_form.EdtSIF();
        return QStringLiteral("SIF - ") + m_ultima.sif;
    }

    // The company's parameter is read for every block; it moves the year only in the last block
    // of an edible guide.
    int colunaAno(bool ultimo)
    {
        const bool imprimeDados = m_form.Q_Verifica_Imprime_Dados()
                                      .FieldByName(QStringLiteral("IMPRIME_DADOS_CERTIFICADO"))
                                      ->AsInteger()
            == 1;
        // With the parameter at 1, an edible guide of two pages prints the year at data.ano on
        // page one and at colunaAnoUltimoBloco on page two.
        return ultimo && m_comestivel && imprimeDados ? m_layout.colunaAnoUltimoBloco : m_layout.data.ano;
    }

    ChamadaCertificado& m_chamada;
    ICertificadoInspecao& m_form;
    const LayoutGuiaNorbesca& m_layout;
    // Set by imprime() to one of the layout's two geometries; null before that, so no line may be
    // computed earlier.
    const GeometriaGuia* m_geo = nullptr;
    bool m_comestivel = false;
    Fixos m_fixos;
    qsizetype m_usados = 0; // observation chunks printed
    int m_reserva = 0;
    int m_linha = 0;
    double m_quantidade = 0;
    double m_peso = 0;
    LinhaItem m_ultima;
};

} // namespace

void ImprimeGuiaNorbesca(ChamadaCertificado& chamada, const LayoutGuiaNorbesca& layout)
{
    Guia(chamada, layout).imprime();
}
