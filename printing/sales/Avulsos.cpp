/*
 * Prints a certificate or guide at fixed lines and columns of a dot-matrix form, driven by a
 * layout table. ImprimeAvulso runs one Avulso over the form's item query, which prints the
 * products downwards, then a row of asterisks, the observation and the layout's block at the foot.
 * The current line and the page's totals are shared by these steps, so a page break must print the
 * block before it resets them.
 */
#include "printing/sales/Avulsos.h"

#include "frame/Rotinas.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/dotmatrix/Printer.h"
#include "platform/ui/Clock.h"
#include "printing/sales/Convencoes.h"
#include "sales/RotinasVendas.h"

using namespace layout;

namespace {

constexpr int kLarguraObservacao = 126;

void imp(
    ICertificadoInspecaoAvulsa& form, int linha, int coluna, const QString& texto, TFonte fonte = kComp17)
{
    form.ImpressoraMatricial1().ImpF(linha, coluna, texto, fonte);
}

QString temperatura(const ICertificadoInspecaoAvulsa& form)
{
    // The blank between the two fields is printed even when one of them is empty.
    return form.Edit10() + QLatin1Char(' ') + form.Edit11();
}

// Lines 24 to 34; the date is today's on the local clock.
void blocoCertificado(ICertificadoInspecaoAvulsa& form, const TotaisAvulso& totais, bool)
{
    imp(form, 24, 22, form.Edit8());
    imp(form, 24, 52, form.Edit9());
    // These totals cover the products of the current page alone, because each page break clears
    // them.
    imp(form, 24, 76, Peso(totais.peso, 15));
    imp(form, 24, 97, Quantidade(totais.volume, 10));
    imp(form, 24, 116, temperatura(form));
    imp(form, 26, 86, form.Edit13());
    imp(form, 27, 86, form.Edit2());
    imp(form, 28, 36, form.Edit14());
    imp(form, 28, 86, form.Edit15());
    imp(form, 29, 29, form.Edit3());
    imp(form, 29, 86, form.Edit4());
    imp(form, 30, 30, form.Edit5());
    imp(form, 30, 86, form.Edit6() + QStringLiteral(" / ") + form.Edit14());
    imp(form, 31, 61, form.Edit7());
    // The date is read once, so that day, month and year agree even when printing runs across
    // midnight.
    const PartesData data = DecompoeData(ui::Date());
    imp(form, 34, 76, data.dia, kNormal);
    imp(form, 34, 86, data.mes, kNormal);
    imp(form, 34, 126, data.anoCurto, kNormal);
}

// Lines 27 to 39.
void blocoGuia(ICertificadoInspecaoAvulsa& form, const TotaisAvulso& totais, bool comCidade)
{
    imp(form, 27, 18, form.Edit8());
    imp(form, 27, 58, form.Edit9());
    imp(form, 27, 76, Peso(totais.peso, 15));
    imp(form, 27, 96, Quantidade(totais.volume, 9));
    imp(form, 27, 122, temperatura(form));
    imp(form, 29, 28, form.Edit12());
    imp(form, 29, 84, form.Edit13());
    imp(form, 31, 28, QStringLiteral("CARIMBO OFICIAL"));
    imp(form, 31, 84, form.Edit2());
    imp(form, 32, 35, form.Edit14());
    imp(form, 32, 86, form.Edit15());
    imp(form, 34, 33, form.Edit3());
    imp(form, 34, 84, form.Edit4());
    imp(form, 35, 35, form.Edit5());
    imp(form, 35, 84, form.Edit6() + QStringLiteral(" / ") + form.Edit14());
    imp(form, 37, 74, form.Edit7());
    // The city is left out on just one kind of page: the one closed because its products fill the
    // area and the end of the form moves to the next page.
    if (comCidade)
        imp(form, 39, 72, form.Q_Empresa().FieldByName(QStringLiteral("DESCRICAO_CIDADE"))->AsString());
    const PartesData data = DecompoeData(ui::Date());
    imp(form, 39, 98, data.dia, kNormal);
    imp(form, 39, 110, data.mes, kNormal);
    imp(form, 39, 128, data.ano, kNormal);
}

} // namespace

const LayoutAvulso kCertificadoAvulsoOstravel {
    .primeiraLinha = 11,
    .linhasItens = 12,
    .linhasObservacao = 12,
    .coluna = { 9, 76, 97, 110 },
    .larguraVolume = 10,
    .colunaFecho = 9,
    .asteriscos = 73,
    .rotuloObservacao = "",
    .colunaContinua = 124,
    .quebraSemObservacao = true,
    .bloco = blocoCertificado,
};

// The observation stops one line above the products' last one: line 26 stays free.
const LayoutAvulso kGuiaAvulsaOstravel {
    .primeiraLinha = 12,
    .linhasItens = 15,
    .linhasObservacao = 14,
    .coluna = { 5, 76, 96, 115 },
    .larguraVolume = 9,
    .colunaFecho = 5,
    .asteriscos = 74,
    .rotuloObservacao = "OBS:",
    .colunaContinua = 0,
    .quebraSemObservacao = false,
    .bloco = blocoGuia,
};

namespace {

// Meant for a single run: imprime sets the line but not the totals, which start at zero only with
// a new object. The form and the layout are held by reference and must outlive it.
class Avulso {
public:
    Avulso(ChamadaCertificado& chamada, const LayoutAvulso& layout)
        : m_form(chamada.formAvulsa())
        , m_layout(layout)
    {
    }

    void imprime()
    {
        itens().First();
        m_linha = m_layout.primeiraLinha;
        while (!itens().Eof()) {
            // Tested before a product is printed, so a page breaks only when another one is
            // waiting: with 12 lines, the twelfth product leaves the page open and the thirteenth
            // breaks it.
            if (usadas() == m_layout.linhasItens)
                quebra(true);
            imprimeItem();
        }
        const bool comMemo = !m_form.Memo1().Lines().isEmpty();
        // Skipped only when the layout allows it, the memo has no lines and the products fill the
        // area exactly; the form then ends on this page without asterisks.
        if (m_layout.quebraSemObservacao || comMemo || usadas() < m_layout.linhasItens) {
            if (usadas() == m_layout.linhasItens)
                quebraComContinua(false);
            // A page without products gets no asterisks, be it a fresh one after the break above
            // or the first one of an empty query.
            if (m_linha != m_layout.primeiraLinha)
                imp(m_form, m_linha++, m_layout.colunaFecho, ReplicaCaractere(u'*', m_layout.asteriscos),
                    kNormal);
        }
        imprimeObservacao();
        m_layout.bloco(m_form, m_totais, true);
    }

private:
    db::Query& itens() { return m_form.Q_Certificado_Avulsa(); }
    int usadas() const { return m_linha - m_layout.primeiraLinha; }

    void imprimeItem()
    {
        db::Query& q = itens();
        const double peso = q.FieldByName(QStringLiteral("PESO"))->AsFloat();
        const double volume = q.FieldByName(QStringLiteral("VOLUME"))->AsFloat();
        imp(m_form, m_linha, m_layout.coluna.descricao,
            q.FieldByName(QStringLiteral("DESCRICAO"))->AsString());
        imp(m_form, m_linha, m_layout.coluna.peso, Peso(peso, 15));
        imp(m_form, m_linha, m_layout.coluna.volume, Quantidade(volume, m_layout.larguraVolume));
        imp(m_form, m_linha, m_layout.coluna.natureza, q.FieldByName(QStringLiteral("NATUREZA"))->AsString());
        m_totais.peso += peso;
        m_totais.volume += volume;
        // The line of the latest product is remembered because "CONTINUA..." is printed beside it.
        m_ultimaLinha = m_linha++;
        // The loop in imprime relies on this step to reach the end of the query.
        q.Next();
    }

    // The block of the full page, and the next page from its first line.
    void quebra(bool comCidade)
    {
        m_layout.bloco(m_form, m_totais, comCidade);
        m_form.ImpressoraMatricial1().Novapagina();
        m_linha = m_layout.primeiraLinha;
        m_totais = {};
    }
    void quebraComContinua(bool comCidade)
    {
        m_layout.bloco(m_form, m_totais, comCidade);
        // A column of 0 means that the layout has no continuation mark.
        if (m_layout.colunaContinua > 0)
            imp(m_form, m_ultimaLinha, m_layout.colunaContinua, QStringLiteral("CONTINUA..."));
        m_form.ImpressoraMatricial1().Novapagina();
        m_linha = m_layout.primeiraLinha;
        m_totais = {};
    }

    // The observation after the products in lines of 126, the last one padded with "X", and lines
    // of "X" down to the end of the area. An observation that finds no free line left by the
    // products starts on a further page, so that no typed text is lost.
    void imprimeObservacao()
    {
        QString texto = Apara(m_form.Memo1().Text());
        // The label is added before the text is cut, so "OBS:" uses 4 of the first line's 126
        // characters. An empty observation gets no label.
        if (!texto.isEmpty())
            texto.prepend(QString::fromLatin1(m_layout.rotuloObservacao));
        if (texto.isEmpty() && usadas() >= m_layout.linhasObservacao)
            return;
        while (!texto.isEmpty() || usadas() < m_layout.linhasObservacao) {
            // On the guide, 14 products and the asterisks use 15 lines, more than the
            // observation's 14, so a typed text starts on the next page.
            if (usadas() >= m_layout.linhasObservacao)
                quebraComContinua(true);
            if (texto.size() < kLarguraObservacao)
                texto += ReplicaTexto(QStringLiteral("X"), int(kLarguraObservacao - texto.size()));
            // Line breaks are handled after the cut, so they count towards the 126 characters.
            imp(m_form, m_linha++, m_layout.colunaFecho,
                RetiraQuebrasLinha(Apara(texto.left(kLarguraObservacao))));
            texto.remove(0, kLarguraObservacao);
        }
    }

    ICertificadoInspecaoAvulsa& m_form;
    const LayoutAvulso& m_layout;
    int m_linha = 0;
    int m_ultimaLinha = 0;
    TotaisAvulso m_totais;
};

} // namespace

void ImprimeAvulso(ChamadaCertificado& chamada, const LayoutAvulso& layout)
{
    Avulso(chamada, layout).imprime();
}
