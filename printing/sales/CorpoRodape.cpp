/*
 * Prints the page bodies of small guides and of one certificate, and leaves the foot of each page
 * to a data block that receives only the form. A print reads the consignee and the observation
 * once, then runs items, closing row and observation over one line counter. Each of these checks
 * for a full page before it prints and, if needed, closes the page with its foot. Consignee,
 * destination and running totals reach the form through ProximoItem after each item, so they are
 * in place before the foot prints.
 */
#include "printing/sales/CorpoRodape.h"

#include "frame/Rotinas.h"
#include "frame/U_NORVA.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/dotmatrix/Printer.h"
#include "printing/sales/Convencoes.h"
#include "printing/sales/RodapesCertificado.h"

using namespace layout;

// Item lines are 11 to 22. As the closing limit equals the page length, a page that is not yet
// full can still take the closing row.
const LayoutCorpo kGuiaMirvelo {
    .primeiraLinha = 11,
    .linhasPagina = 12,
    .linhasFecho = 12,
    .coluna = { 10, 68, 92, 108 },
    .larguraQuantidade = 9,
    .colunaFecho = 8,
    .asteriscos = 73,
    .consignatario = ConsignatarioCorpo::PrimeiraLinha,
    .rodape = ImprimeRodapeGuiaMirvelo,
    .simples = ImprimeRodapeGuiaSimples,
};

// Its rows end on line 26, above the data block on line 27: a page takes 12 items. The closing row
// prints only while fewer than 9 lines are used.
const LayoutCorpo kGuiaDravo {
    .primeiraLinha = 15,
    .linhasPagina = 12,
    .linhasFecho = 9,
    .coluna = { 7, 80, 101, 117 },
    .larguraQuantidade = 9,
    .colunaFecho = 6,
    .asteriscos = 73,
    .consignatario = ConsignatarioCorpo::EditAparado,
    .rodape = ImprimeRodapeGuiaDravo,
    .observacaoDoPedido = true,
};

const LayoutCorpo kGuiaMendraxa {
    .primeiraLinha = 13,
    .linhasPagina = 9,
    .linhasFecho = 9,
    .coluna = { 10, 71, 92, 108 },
    .larguraQuantidade = 9,
    .colunaFecho = 8,
    .asteriscos = 73,
    .consignatario = ConsignatarioCorpo::EditDigitado,
    .rodape = ImprimeRodapeGuiaMendraxa,
    .simples = ImprimeRodapeGuiaSimples,
};

// No alternative foot is set, so the certificate prints its own block on every page. Under
// "METODO_C" the whole body moves ten columns left: the description goes from 20 to 10, the marks
// from 140 to 130.
const LayoutCorpo kCertificadoMendraxa {
    .primeiraLinha = 12,
    .linhasPagina = 10,
    .linhasFecho = 10,
    .coluna = { 20, 98, 117, 137 },
    .larguraQuantidade = 12,
    .colunaFecho = 15,
    .asteriscos = 89,
    .consignatario = ConsignatarioCorpo::PrimeiraLinha,
    .rodape = ImprimeRodapeCertificadoMendraxa,
    .observacao = ObservacaoCorpo::Pedacos,
    .colunaMarcas = 140,
    .deslocamentoMetodoC = -10,
    .tagCarimbo = "/*PRG# 6111*/",
};

namespace {

constexpr int kLarguraPedaco = 126;
// Counted over the whole print, not per page.
constexpr int kItensFinalizado = 10;

class Corpo {
public:
    Corpo(ChamadaCertificado& chamada, const LayoutCorpo& layout)
        : m_chamada(chamada)
        , m_form(chamada.form())
        , m_layout(layout)
    {
    }

    void imprime()
    {
        // The setting is read only for a layout that has a shift. It must be known before the
        // first imp(), which adds it to every column of the body, marks included.
        if (m_layout.deslocamentoMetodoC != 0
            && BuscaConfiguracao(QStringLiteral("calculo_faturamento")).toString()
                == QLatin1String("METODO_C"))
            m_desloca = m_layout.deslocamentoMetodoC;
        itens().First();
        leFixos();
        if (!itens().IsEmpty())
            m_chamada.CarimbaImpressao({ QString::fromLatin1(m_layout.tagCarimbo), QString() });
        m_linha = m_layout.primeiraLinha;
        while (!itens().Eof()) {
            if (cheia())
                trocaPagina();
            imprimeItem();
        }
        if (m_layout.colunaMarcas > 0 && m_contagem >= kItensFinalizado) {
            imp(m_ultimaLinha, m_layout.colunaMarcas, QStringLiteral("FINALIZADO   "), kComp17);
            m_finalizado = true;
        }
        imprimeFecho();
        if (m_layout.observacao == ObservacaoCorpo::LinhasMemo)
            imprimeLinhasMemo();
        else
            imprimePedacos();
        rodape();
    }

private:
    db::Query& itens() { return m_form.Q_RelatorioFrig(); }
    QString coluna(const char* nome) { return itens().FieldByName(QString::fromLatin1(nome))->AsString(); }
    void imp(int linha, int coluna, const QString& texto, TFonte fonte)
    {
        m_form.ImpressoraMatricial1().ImpF(linha, coluna + m_desloca, texto, fonte);
    }
    // The exact comparison holds because each printing step checks first and then advances by a
    // single line. A step that took two lines could jump past the limit and the page would never
    // turn.
    bool cheia() const { return m_linha - m_layout.primeiraLinha == m_layout.linhasPagina; }

    void leFixos()
    {
        const QString edit = m_form.edit_consignatario();
        const QString primeiro = coluna("CONSIGNATARIO");
        switch (m_layout.consignatario) {
        case ConsignatarioCorpo::PrimeiraLinha:
            m_consignatario = primeiro;
            break;
        case ConsignatarioCorpo::EditAparado:
            m_consignatario = PreenchidoA(edit) ? Apara(edit) : primeiro;
            break;
        case ConsignatarioCorpo::EditDigitado:
            m_consignatario = EditOuA(edit, primeiro);
            break;
        }
        m_destino = coluna("DESTINO");
        ICertificadoMemo& memo = m_form.Memo1();
        const QString observacao = m_layout.observacaoDoPedido ? coluna("OBSERVACAO_CERTIFICADO") : QString();
        m_texto = MemoComObservacao(memo.Text(), observacao);
        // Needed by layouts that print pieces too, since imprimeFecho() asks whether there are any
        // memo lines.
        m_linhasMemo = LinhasMemoPara(memo, m_texto);
    }

    void rodape()
    {
        // Decided anew for each page. Without an alternative block the company query is not read
        // at all; with one, both conditions must hold, else the layout's own block prints.
        if (m_layout.simples) {
            db::Query& p = m_form.Q_Verifica_Imprime_Dados();
            if (p.FieldByName(QStringLiteral("IMPRIME_DADOS_CERTIFICADO"))->AsFloat() == 1
                && p.FieldByName(QStringLiteral("SOMA_FRETE_NOTA"))->AsFloat() == 0) {
                m_layout.simples(m_form);
                return;
            }
        }
        m_layout.rodape(m_form);
    }

    // The data block, the continued mark, and the next page from its first item line.
    void trocaPagina()
    {
        // The foot belongs to the page being closed, so it prints before the feed. The mark goes
        // beside the last item rather than on the current line, so a closing row or observation
        // below that item does not move it.
        rodape();
        m_linha = m_layout.primeiraLinha;
        if (m_layout.colunaMarcas > 0 && !m_finalizado)
            imp(m_ultimaLinha, m_layout.colunaMarcas, QStringLiteral("CONTINUA..."), kComp17);
        m_form.ImpressoraMatricial1().Novapagina();
        m_quantidade = 0;
        m_peso = 0;
    }

    void imprimeItem()
    {
        db::Query& q = itens();
        const double quantidade = q.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
        const double peso = q.FieldByName(QStringLiteral("PESO"))->AsFloat();
        imp(m_linha, m_layout.coluna.descricao, coluna("DESCRICAO"), kComp17);
        imp(m_linha, m_layout.coluna.peso, Peso(peso, 15), kComp17);
        imp(m_linha, m_layout.coluna.quantidade, Quantidade(quantidade, m_layout.larguraQuantidade), kComp17);
        imp(m_linha, m_layout.coluna.natureza, coluna("NATUREZA_VOLUME"), kComp17);
        m_quantidade += quantidade;
        m_peso += peso;
        m_ultimaLinha = m_linha++;
        ++m_contagem;
        // Moves the query on, so the record's fields have to be read above. The totals restart at
        // each page change, which makes the values handed over those of the current page.
        ProximoItem(m_form, Passagem { m_consignatario, m_destino, m_quantidade, m_peso });
    }

    void imprimeFecho()
    {
        // The limit counts only without memo lines. With a limit of 9, eight items and no memo
        // still get the row and nine do not; with a memo, ten items get it as well.
        if (m_linhasMemo.isEmpty() && m_linha - m_layout.primeiraLinha >= m_layout.linhasFecho)
            return;
        if (cheia())
            trocaPagina();
        // On a fresh page there is nothing above to close, so the row is skipped, as it is for a
        // print without items.
        if (m_linha != m_layout.primeiraLinha)
            imp(m_linha++, m_layout.colunaFecho, ReplicaCaractere(u'*', m_layout.asteriscos), kNormal);
    }

    // "OBS : " before the first line and before the first line of a page; the lines as they are,
    // after six blanks that leave the label readable.
    void imprimeLinhasMemo()
    {
        // With nine lines to a page, 5 items and the closing row leave room for three memo lines;
        // the fourth turns the page and gets the label again on its first line.
        for (qsizetype i = 0; i < m_linhasMemo.size(); ++i) {
            if (cheia())
                trocaPagina();
            if (i == 0 || m_linha == m_layout.primeiraLinha)
                imp(m_linha, 6, QStringLiteral("OBS : "), kNormal);
            imp(m_linha++, 6, QStringLiteral("      ") + m_linhasMemo.at(i), kNormal);
        }
    }

    // Up to three pieces of 126 characters of the memo's text, the whole of a text of 253.
    void imprimePedacos()
    {
        const qsizetype tamanho = Apara(m_texto).size();
        // Piece i prints only when the trimmed length exceeds limiares[i]. A length of 200 passes
        // 1 and 126 but not 252, so two pieces print; a single character prints none, and nothing
        // past character 378 is printed.
        const qsizetype limiares[] = { 1, kLarguraPedaco, 2 * kLarguraPedaco };
        for (int i = 0; i < 3; ++i) {
            if (tamanho <= limiares[i])
                break;
            if (cheia())
                trocaPagina();
            const QString pedaco = RetiraQuebrasLinha(Apara(m_texto.mid(i * kLarguraPedaco, kLarguraPedaco)));
            imp(m_linha++, m_layout.colunaFecho, pedaco, kComp17);
        }
    }

    ChamadaCertificado& m_chamada;
    ICertificadoInspecao& m_form;
    const LayoutCorpo& m_layout;
    int m_desloca = 0;
    QString m_consignatario;
    QString m_destino;
    QString m_texto; // the observation's text: the memo's, with the order's when joined
    QStringList m_linhasMemo;
    int m_linha = 0;
    // Line of the latest item, where both marks go; the closing row and the observation leave it
    // alone.
    int m_ultimaLinha = 0;
    int m_contagem = 0;
    bool m_finalizado = false;
    double m_quantidade = 0;
    double m_peso = 0;
};

} // namespace

// The working state lasts for one call, while the layout entry is only referenced and stays
// unchanged.
void ImprimeCorpo(ChamadaCertificado& chamada, const LayoutCorpo& layout)
{
    Corpo(chamada, layout).imprime();
}
