/*
 * Prints a whole certificate or guide, page by page, from one Layout entry. Imprime builds a
 * Documento for the call, which sets up the printer, reads the fixed values and the observation,
 * then prints the items, the fill line, the observation rows and the temperature row, closing each
 * page with the layout's own footer function. These body parts share one line counter, and a row
 * that finds the page full breaks it first. The footer function receives a Rodape that carries the
 * page's totals and the reason for the footer, and can draw through its print helpers.
 */
#include "printing/sales/PaginaPropria.h"

#include <algorithm>

#include "frame/Rotinas.h"
#include "frame/U_NORVA.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/dotmatrix/Printer.h"
#include "platform/sys/Installation.h"
#include "platform/text/Format.h"
#include "platform/ui/Clock.h"
#include "printing/sales/Convencoes.h"
#include "sales/RotinasVendas.h"

using namespace layout;

namespace pagina {

QString Rodape::coluna(const char* nome) const
{
    return form.Q_RelatorioFrig().FieldByName(QString::fromLatin1(nome))->AsString();
}

void Rodape::imp(int linha, int coluna, const QString& texto, dotmatrix::TFonte fonte)
{
    impressora.ImpF(linha, coluna, texto, fonte);
}

void Rodape::imp(int linha, int coluna, const QString& texto)
{
    impressora.ImpF(linha, coluna, texto, kComp17);
}

void Rodape::padrao(int linha, int coluna, const QString& texto)
{
    impressora.Imp(linha, coluna, texto);
}

bool Rodape::transferencia() const
{
    return form.CheckBox2_Checked();
}

QString Rodape::consignatario() const
{
    return form.ImprimeDiversos && !fixos.consignatarioDigitado ? QStringLiteral("DIVERSOS")
                                                                : fixos.consignatario;
}

// No typed value is consulted here, unlike for the consignee. Without ImprimeDiversos the text
// follows the query's position, so at a break before an item it is the destination of the item
// that opens the next page.
QString Rodape::destino() const
{
    return form.ImprimeDiversos ? QStringLiteral("DIVERSOS") : coluna("DESTINO");
}

QString Rodape::temperatura() const
{
    return QStringLiteral("Temp.: ") + form.edGrau1() + QLatin1Char(' ') + form.edGrau2();
}

// The mask drops unused decimals, so 2 copies come out as "2" and not "2.00".
QString Rodape::vias() const
{
    return text::formatFloat(QStringLiteral("0.##"), double(form.edVias()), text::FormatSettings());
}

QDate DataFaturamento(db::Query& itens)
{
    // The company's code goes bound, as the text the first record holds.
    const auto q = NovaQuery({ "SELECT Norva_ven.pkg_nota_saida.data_faturamento(:empresa) Data_Faturamento "
                               "  FROM dual " },
        { { "empresa", itens.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsString() } });
    q->Open();
    // No row and a null column both end here, before AsDateTime is reached, so a null is never
    // turned into a date.
    if (q->IsEmpty() || q->FieldByName(QStringLiteral("Data_Faturamento"))->IsNull())
        return ui::Date();
    return q->FieldByName(QStringLiteral("Data_Faturamento"))->AsDateTime().date();
}

QString SifPlanta(const char* variavel, const char* chave, const char* planta, int digitos)
{
    const QString numero = sys::installationSetting(variavel, QString::fromLatin1(chave)).trimmed();
    // all_of is true for an empty string, so the length test has to refuse emptiness. With digitos
    // 4 only four characters pass; with digitos 0 "1" and "123456" pass, while "" and "1234567"
    // throw.
    const bool soDigitos
        = std::all_of(numero.begin(), numero.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    const bool tamanho = digitos > 0 ? numero.size() == digitos : !numero.isEmpty() && numero.size() <= 6;
    if (!soDigitos || !tamanho)
        throw core::ModuleError(
            QStringLiteral("O número S.I.F. da planta %1 não está configurado: informe-o em "
                           "%2 (norva.ini) ou %3. Nada foi impresso.")
                .arg(QString::fromLatin1(planta), QString::fromLatin1(chave), QString::fromLatin1(variavel)));
    return numero;
}

namespace {

// One print job. m_linha is the next free body line and m_ultimaLinha the line of the last item,
// and both are absolute printer lines. An instance serves a single call, since nothing resets the
// observation rows or the page totals for a second one.
class Documento {
public:
    Documento(ICertificadoInspecao& form, const Layout& layout)
        : m_form(form)
        , m_layout(layout)
        , m_impressora(layout.componente == Componente::Matricial1 ? form.ImpressoraMatricial1()
                                                                   : form.ImpressoraMatricial2())
        , m_rodape(form, m_impressora, m_fixos)
    {
    }

    void imprime()
    {
        configura();
        // The rewind comes before leFixos and leObservacao because both may read columns of the
        // current record and mean the first one.
        itens().First();
        leFixos();
        leObservacao();
        m_linha = m_layout.primeiraLinha;
        // Until an item prints, a "CONTINUA..." of the last item line goes on the last body line.
        m_ultimaLinha = m_layout.primeiraLinha + m_layout.linhasPagina - 1;
        // A page is broken only when another item is waiting, so items that exactly fill a page
        // leave its footer to the steps after the loop. There is no Next here: the loop ends
        // because ProximoItem, at the end of imprimeItem, moves the query.
        while (!itens().Eof()) {
            if (cheia())
                quebra(Motivo::Item);
            imprimeItem();
        }
        imprimeFecho();
        imprimeObservacao();
        imprimeTemperatura();
        fecha(Motivo::Ultima);
        // This must follow the last fecha, because Rodape::consignatario and Rodape::destino read
        // ImprimeDiversos while the footer prints. An exception earlier in the job leaves both
        // flags as they were.
        if (m_layout.limpaVerificacao) {
            m_form.DiversosVerificado = false;
            m_form.ImprimeDiversos = false;
        }
    }

private:
    db::Query& itens() { return m_form.Q_RelatorioFrig(); }
    QString coluna(const char* nome) { return itens().FieldByName(QString::fromLatin1(nome))->AsString(); }
    bool cheia() const { return m_linha - m_layout.primeiraLinha == m_layout.linhasPagina; }
    void imp(int linha, int coluna, const QString& texto, Fonte fonte)
    {
        if (fonte.padrao)
            m_impressora.Imp(linha, coluna, texto);
        else
            m_impressora.ImpF(linha, coluna, texto, fonte.fonte);
    }
    void imp(int linha, Celula celula, const QString& texto)
    {
        imp(linha, celula.coluna, texto, Fonte { celula.padrao, kComp17 });
    }

    void configura()
    {
        const Configuracao& c = m_layout.configuracao;
        if (c.fonte)
            m_impressora.FonteTamanhoPadrao = *c.fonte;
        if (c.lpp)
            m_impressora.TamanhoQteLPP = *c.lpp;
        if (c.linhas > 0)
            m_impressora.TamanhoQteLinhas = c.linhas;
        if (c.colunas > 0)
            m_impressora.TamanhoQteColunas = c.colunas;
    }

    // Everything a footer prints from outside the item query is read before the first text, so
    // that a failing statement or setting leaves the job empty.
    void leFixos()
    {
        // The layout's function replaces the whole structure, so the issue date has to be set
        // after it or it would be lost.
        m_fixos = m_layout.fixos(itens(), m_form);
        const QDate digitada = m_form.edit_data_emissao();
        switch (m_layout.emissao) {
        case Emissao::DigitadaOuPrimeiraLinha:
            m_fixos.emissao = digitada.isValid()
                ? digitada
                : itens().FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime().date();
            break;
        case Emissao::DigitadaOuFaturamento:
            m_fixos.emissao = digitada.isValid() ? digitada : DataFaturamento(itens());
            break;
        case Emissao::Faturamento:
            m_fixos.emissao = DataFaturamento(itens());
            break;
        }
    }

    // The observation's rows and whether the fill line prints for it. The memo lines come from the
    // memo's text with the order's observation appended, read without changing the form's memo.
    void leObservacao()
    {
        ICertificadoMemo& memo = m_form.Memo1();
        switch (m_layout.observacao) {
        case Observacao::Pedacos: {
            const QString texto = observacaoPedido();
            if (texto.size() >= 2)
                m_linhas = ObservacaoEmPedacos(texto, m_layout.larguraObservacao);
            // The flag follows the memo's lines alone, while the rows also hold the order's text.
            // An order observation with an empty memo therefore prints its rows but does not force
            // a fill line on a full page.
            m_temObservacao = !memo.Lines().isEmpty();
            break;
        }
        case Observacao::Fatias: {
            const QString texto = observacaoPedido();
            m_linhas = ObservacaoEmFatias(texto, m_layout.larguraObservacao, m_layout.limiares);
            m_temObservacao = !texto.isEmpty();
            break;
        }
        case Observacao::LinhasMemo:
            m_linhas = LinhasMemoPara(
                memo, MemoComObservacao(memo.Text(), coluna("OBSERVACAO_CERTIFICADO"), m_layout.aparaMemo));
            m_temObservacao = !m_linhas.isEmpty();
            break;
        }
    }

    // Memo1, one blank and the order's OBSERVACAO_CERTIFICADO of Q_Pedidos, trimmed.
    QString observacaoPedido()
    {
        // Trimming the joined text also removes the joining blank, so two empty sources give an
        // empty string, which the size and emptiness tests in leObservacao rely on.
        return Apara(m_form.Memo1().Text() + QLatin1Char(' ')
            + m_form.Q_Pedidos().FieldByName(QStringLiteral("OBSERVACAO_CERTIFICADO"))->AsString());
    }

    void imprimeItem()
    {
        db::Query& q = itens();
        const double quantidade = q.FieldByName(QString::fromLatin1(m_layout.campoQuantidade))->AsFloat();
        const double peso = q.FieldByName(QStringLiteral("PESO"))->AsFloat();
        QString descricao = coluna("DESCRICAO");
        if (m_layout.larguraDescricao > 0)
            descricao.truncate(m_layout.larguraDescricao);
        imp(m_linha, m_layout.item.descricao, descricao);
        imp(m_linha, m_layout.item.peso, Peso(peso, m_layout.larguraPeso));
        imp(m_linha, m_layout.item.quantidade, Quantidade(quantidade, m_layout.larguraQuantidade));
        imp(m_linha, m_layout.item.natureza, coluna(m_layout.campoNatureza));
        // The totals add the field values, not the formatted texts, and cover the current page
        // only, since quebra sets them back to zero.
        m_rodape.peso += peso;
        m_rodape.quantidade += quantidade;
        m_ultimaLinha = m_linha++;
        // This goes last because the cells above read the current record. A footer printed after
        // it already sees the following one.
        ProximoItem(m_form, std::nullopt);
    }

    void fecha(Motivo motivo)
    {
        m_rodape.motivo = motivo;
        m_layout.rodape(m_rodape);
    }

    // The footer of the page, its "CONTINUA...", and the next page from the first line.
    void quebra(Motivo motivo)
    {
        // The footer comes before the reset because it reads this page's totals, and "CONTINUA..."
        // comes before Novapagina because it belongs to the page being left.
        fecha(motivo);
        if (m_layout.continua.coluna > 0)
            imp(m_layout.continua.linha > 0 ? m_layout.continua.linha : m_ultimaLinha,
                m_layout.continua.coluna, QStringLiteral("CONTINUA..."), m_layout.continua.fonte);
        m_impressora.Novapagina();
        m_linha = m_layout.primeiraLinha;
        m_rodape.peso = 0;
        m_rodape.quantidade = 0;
    }

    void quebraCheia(Motivo motivo)
    {
        if (cheia())
            quebra(motivo);
    }

    // The fill line under the last item: when there is an observation or room on the page, never
    // at the top of a page.
    void imprimeFecho()
    {
        // On a full page without an observation the fill line is dropped rather than opening a
        // page for itself. With an observation the page is broken, but m_linha is then the first
        // line, so the test below skips the asterisks and the observation starts at the top.
        if (!m_temObservacao && cheia())
            return;
        quebraCheia(Motivo::Fecho);
        if (m_linha != m_layout.primeiraLinha)
            imp(m_linha++, m_layout.fecho.coluna, ReplicaCaractere(u'*', m_layout.fecho.asteriscos),
                m_layout.fecho.fonte);
    }

    void imprimeObservacao()
    {
        const auto& memo = m_layout.linhasMemo;
        for (qsizetype i = 0; i < m_linhas.size(); ++i) {
            quebraCheia(Motivo::Observacao);
            if (m_layout.observacao != Observacao::LinhasMemo) {
                imp(m_linha++, m_layout.colunaObservacao, m_linhas.at(i), m_layout.fonteObservacao);
                continue;
            }
            // The label shares the line with the text, so m_linha is not advanced here. It is
            // repeated on the first row after a page break.
            if (i == 0 || m_linha == m_layout.primeiraLinha)
                imp(m_linha, memo.rotulo, QStringLiteral("OBS:"), memo.fonte);
            const QString& linha = m_linhas.at(i);
            // The leading blank is not counted in the width: a line cut to 126 characters takes up
            // to 127 columns from memo.texto.
            imp(m_linha++, memo.texto,
                QLatin1Char(' ')
                    + (memo.justifica ? JustificaTexto(linha, m_layout.larguraObservacao)
                                      : linha.left(m_layout.larguraObservacao)),
                memo.fonte);
        }
    }

    // The temperature row takes a body line like any other: on a full page it opens the next one
    // rather than printing over the footer.
    void imprimeTemperatura()
    {
        if (m_layout.colunaTemperatura == 0)
            return;
        quebraCheia(Motivo::Temperatura);
        imp(m_linha++, m_layout.colunaTemperatura, m_rodape.temperatura(), Fonte { false, kComp17 });
    }

    ICertificadoInspecao& m_form;
    const Layout& m_layout;
    dotmatrix::Printer& m_impressora;
    Fixos m_fixos;
    // Must stay declared after m_impressora and m_fixos, since members are initialised in
    // declaration order and this one is built from both. It keeps a reference to m_fixos, so the
    // values leFixos assigns later reach the footers.
    Rodape m_rodape;
    QStringList m_linhas; // the observation's rows
    bool m_temObservacao = false;
    int m_linha = 0;
    int m_ultimaLinha = 0;
};

} // namespace

void Imprime(ChamadaCertificado& chamada, const Layout& layout)
{
    Documento(chamada.form(), layout).imprime();
}

} // namespace pagina
